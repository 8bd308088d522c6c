#pragma once
// The program's printer as a print target: a QPrinter (CUPS) behind the
// canvas operations of Druckziel. The pages are kept until EndDoc sends them
// all, so an abandoned job prints nothing at all; EndDoc may be called again
// without harm. A page takes the paper and orientation the printer has when
// the first thing is drawn on it, so a job may still turn the paper first.
#include "printing/druckziel.h"

#include <QList>
#include <functional>
#include <optional>
#include <QPageLayout>
#include <QPrinter>

class Druckerziel : public Druckziel {
public:
    Druckerziel();
    ~Druckerziel() override;

    // The program's current printer (platform/druckerkatalog.h) as it was
    // chosen, also one that is not installed now; the system's default
    // printer while none was chosen.
    QString DeviceName() const;
    void setDeviceName(const QString &name);
    // The printer the jobs go to, to be named where the printer is shown: the
    // current one, or the system's default while no installed printer has
    // the current one's name.
    QString benutzterdrucker() const;

    int Orientation() const override;
    // 1 portrait, 2 landscape; any other value is ignored.
    void setOrientation(int orientation) override;
    // Windows paper code of the current paper.
    qint16 Papier() const;
    // False, with the paper unchanged, when the printer does not offer it.
    bool setPapier(qint16 code);
    // The paper itself, also one without a Windows code (as the printer
    // dialog offers it); false, with the paper unchanged, when the printer
    // the jobs go to does not offer it. The paper stays with another printer
    // only where that one offers it too; else the settings' paper or that
    // printer's default takes its place.
    bool setSeitengroesse(const QPageSize &groesse);
    int Kopien() const { return m_printer.copyCount(); }
    void setKopien(int kopien) { m_printer.setCopyCount(std::max(1, kopien)); }
    // Not empty: the next documents go into this PDF file instead.
    QString Ausgabedatei() const { return m_ausgabedatei; }
    void setAusgabedatei(const QString &pfad);
    // The document's title in the printer queue.
    QString DocName = QStringLiteral("Kestro");

    float Width() const override;
    float Height() const override;
    void NewPage() override;
    // Sends the pages. Throws Druckerfehler when the printer cannot print or
    // its queue does not take the job; the pages are gone either way.
    void EndDoc() override;
    // Abandons the document under way; nothing is printed.
    void KillDoc();
    // A document is under way (something was drawn or a page begun).
    bool druckt() const { return !m_seiten.isEmpty(); }
    // Paper, margins and orientation as the printer has them now.
    QPageLayout seitenlayout() const;

protected:
    QSizeF flaeche() const override;
    double twipsProPixel() const override;
    QSizeF textmass(const QString &zeile, const QFont &schrift) const override;
    void malen(const Zeichenbefehl &befehl) override;

private:
    struct Seite {
        QPageLayout layout;
        bool begonnen = false;
        QList<Zeichenbefehl> befehle;
    };
    void abgleichen() const;
    Seite &aktuelleSeite();

    mutable QPrinter m_printer;
    // The current printer's name when m_printer last followed it; none:
    // m_printer follows it at the next use.
    mutable std::optional<QString> m_angewandt;
    QString m_ausgabedatei;
    QList<Seite> m_seiten;
};

// The one printer object of the program.
Druckerziel &Printer();

// Applies settings to the printer object; before the object exists (setting
// up a printer takes noticeable time) they wait for its first use.
void druckereinrichten(std::function<void(Druckerziel &)> einrichten);
