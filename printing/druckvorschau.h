#pragma once
// The print preview: a job draws its pages on the preview's pages, the
// window shows them one at a time at a chosen zoom, and answers in the main
// window's Tag: "P" print the job on the printer, "" do not print. One window
// serves one job; closing it discards the pages.
#include "printing/aufzeichnungsziel.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

class Druckvorschau : public QDialog {
    Q_OBJECT
public:
    // Loads the window with page 1 shaped like the printer's page now: paper
    // size, scale, font and line width. Without a model, the program's printer.
    explicit Druckvorschau(QWidget *parent = nullptr);
    explicit Druckvorschau(const Druckziel &drucker, QWidget *parent = nullptr);
    ~Druckvorschau() override;

    // The pages: Seite(n - 1) is page n; page 1 always exists. laden() adds a
    // page shaped like page 1 as it stands and returns it.
    class Seitenfeld {
    public:
        int Count() const { return int(m_seiten.size()); }
        Aufzeichnungsziel *operator()(int index) const;
        Aufzeichnungsziel *laden();

    private:
        friend class Druckvorschau;
        std::vector<std::unique_ptr<Aufzeichnungsziel>> m_seiten;
    };
    Seitenfeld Seite;

    // Controls, named as the window's controls.
    QWidget *Picture1 = nullptr; // tool strip
    QPushButton *Drucken = nullptr;
    std::array<QToolButton *, 4> Image1{}; // first, previous, next, last page
    QLineEdit *text1 = nullptr;            // number of the page shown
    QComboBox *Combo1 = nullptr;           // zoom
    QPushButton *Abbruch = nullptr;
    QWidget *Anzeige = nullptr; // the view of the page shown
    QScrollBar *hroller = nullptr;
    QScrollBar *vroller = nullptr;
    QPushButton *fueller = nullptr; // corner square between the bars

    // Lays out the scroll bars for the window and view sizes and scrolls to
    // the top left corner.
    void rolleranpassen();
    // One wheel step up or down.
    void aufwaertsrollen();
    void abwaertsrollen();

    // The picture key a navigation picture shows ("FIRST", "FIRSTGREY", ...).
    QString bildschluessel(int index) const;
    // The page the view shows (1-based).
    int angezeigteSeite() const { return m_seite + 1; }
    // The view's position and size in twips, relative to the window.
    QRectF ansicht() const { return m_ansicht; }

    void Druckvorschau_Form_Activate();
    void Druckvorschau_Form_Resize();
    void Druckvorschau_Form_QueryUnload();
    void Druckvorschau_Combo1_Click();
    void Druckvorschau_text1_Change();
    void Druckvorschau_Image1_Click(int index);
    void Druckvorschau_hroller_Change();
    void Druckvorschau_vroller_Change();
    void Druckvorschau_fueller_Click();
    void Druckvorschau_Drucken_Click();
    void Druckvorschau_Abbruch_Click();

    void done(int ergebnis) override;

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void Druckvorschau_Form_Load(const Druckziel &drucker);
    void steuerelementeanlegen();
    void radeinhaengen();
    void radaushaengen();
    void zoomwaehlen(int index);
    void bildsetzen(int index, const QString &schluessel);
    void antworten(const QString &antwort);
    void ansichtsetzen();
    double innenbreite() const;
    double innenhoehe() const;

    QRectF m_ansicht; // twips
    int m_seite = 0;
    std::array<QString, 4> m_bilder;
    bool m_beantwortet = false;
    bool m_rad = false;
};
