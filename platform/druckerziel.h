#pragma once
// The program's printer as a print target: a QPrinter (CUPS) behind the
// canvas operations of Druckziel. The document begins with the first thing
// drawn, so a job may still set the orientation before it draws; EndDoc
// sends it and may be called again without harm.
#include "core/druckziel.h"

#include <QPainter>
#include <QPrinter>

class Druckerziel : public Druckziel {
public:
    Druckerziel();
    ~Druckerziel() override;

    // The program's current printer (platform/druckerkatalog.h).
    QString DeviceName() const;
    void setDeviceName(const QString &name);

    int Orientation() const override;
    // 1 portrait, 2 landscape; any other value is ignored.
    void setOrientation(int orientation) override;
    // Windows paper code of the current paper.
    qint16 Papier() const;
    // False, with the paper unchanged, when the printer does not offer it.
    bool setPapier(qint16 code);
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
    void EndDoc() override;
    // Abandons the document under way; nothing is printed.
    void KillDoc();
    bool druckt() const { return m_maler.isActive(); }

protected:
    QSizeF flaeche() const override;
    double twipsProPixel() const override;
    QSizeF textmass(const QString &zeile, const QFont &schrift) const override;
    void malen(const Zeichenbefehl &befehl) override;

private:
    void abgleichen() const;
    void beginnen();

    mutable QPrinter m_printer;
    mutable QString m_angewandt; // device name last given to m_printer
    QString m_ausgabedatei;
    QPainter m_maler;
};

// The one printer object of the program.
Druckerziel &Printer();
