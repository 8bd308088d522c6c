#pragma once
// The statistics dialog of one correction book: the distribution of the
// results, the mean of every task and the frequency of the sums, each as a
// table and as a bar chart, tabs by the book's kind. In a points-correction
// book the frequency chart carries the bounds of part 0 as markers: a key
// template or a dragged marker changes them and every pupil is graded again.
// The caller fills kbuebergabe and shows the dialog modally; the main
// window's Tag then reads "E" (take kbuebergabe back) or "C".
#include <QCursor>
#include <QDialog>
#include <QString>

#include <QList>

#include <array>
#include <vector>

class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Reiterzeilen;
class Zeichenflaeche;

class KB_statistikform : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit KB_statistikform(QWidget *parent = nullptr);
    ~KB_statistikform() override;

    QString Tag;

    // Controls; object names are the control names, arrays indexed by the tab.
    QTabWidget *SSTab1 = nullptr;
    Reiterzeilen *Reiterkoepfe = nullptr; // the tab captions in two rows of three
    std::array<QLabel *, 6> Label6{}, Label7{}, Label8{}, Label9{}, Label10{}, Label11{};
    std::array<QLabel *, 3> Ueberschrift{}; // headings of the table tabs 0 to 2
    std::array<QPushButton *, 6> Abbruch{}, Ok{}, Drucken{};
    FlexGrid *Grid2 = nullptr;
    std::array<FlexGrid *, 4> Grid1{};
    FlexGrid *Grid3 = nullptr;
    Zeichenflaeche *Picture1 = nullptr; // grade chart
    Zeichenflaeche *Picture3 = nullptr; // task chart
    Zeichenflaeche *Picture5 = nullptr; // frequency chart
    QLabel *Picture2 = nullptr, *Picture9 = nullptr;                   // captions of the grade chart
    QLabel *Picture4 = nullptr, *Picture11 = nullptr, *Picture10 = nullptr; // of the task chart
    QLabel *Schuelertextp5 = nullptr, *Picture8 = nullptr;             // of the frequency chart
    QList<QWidget *> Picture6;          // bound markers, 0 to grenzenzahl once created
    Zeichenflaeche *Picture7 = nullptr; // band numbers
    Zeichenflaeche *Picture12 = nullptr; // value box while dragging
    QLabel *Label5 = nullptr;            // "Schlüssel:"
    QComboBox *Combo1 = nullptr;
    std::array<QRadioButton *, 2> Option1{};
    // 1 no drop here, 2 dragging a marker, 3 over a movable marker.
    std::array<QCursor, 3> ImageList1;

    bool grenzengeaendert = false;

    // Builders (they read kbuebergabe).
    void labelsfuellen();
    void gitter2ausfuellen();
    void gitter1ausfuellen();
    void gitter3ausfuellen();
    void bild1aufbauen();
    void bild2aufbauen();
    void bild3aufbauen();
    // ziel Picture5: markers and band numbers on the screen; any other
    // (Picture7): the bounds painted into the chart for the printout.
    void grenzenzeichnen(QWidget *ziel);
    void notenberechnen();
    void statistikwerteberechnen();

    void KB_statistikform_Form_Load();
    void KB_statistikform_Form_Activate();
    void KB_statistikform_Ok_Click(int index);
    void KB_statistikform_Abbruch_Click(int index);
    void KB_statistikform_Drucken_Click(int index);
    void KB_statistikform_SSTab1_Click();
    void KB_statistikform_Form_Unload();
    void KB_statistikform_Combo1_Click();
    void KB_statistikform_Option1_Click(int index);
    // Dragging marker Quelle; x and y in twips of the chart's drawing (the
    // chart) or of the marker under the pointer.
    void KB_statistikform_Picture5_DragOver(int Quelle, float X, float Y);
    void KB_statistikform_Picture6_DragOver(int Index, int Quelle, float X, float Y);
    void KB_statistikform_Picture5_DragDrop(int Quelle, float X, float Y);
    void KB_statistikform_Picture6_DragDrop(int Index, int Quelle, float X, float Y);

    // The marker being dragged, -1 while none is.
    int gezogenermarker() const { return m_gezogen; }
    // A marker's left edge in the chart's twips.
    float markerlinks(int index) const;
    // The help topic of the tab shown.
    int hilfethema() const;

    void done(int ergebnis) override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void steuerelementeanlegen();
    void schriftanpassen();
    void kopfanlegen(QWidget *seite, int t);
    void knoepfeanlegen(QWidget *seite, int t);
    void gitter2aufbauen();
    void gitter1aufbauen();
    void gitter3aufbauen();
    void markeranlegen();
    void markersetzen(int index, float links);
    void markerfaerben(int index, const QColor &farbe);
    void markerziehbar(bool automatisch);
    void combo1setzen(int index);
    void wertkastenzeigen(float x, float y);
    void ziehenbeenden();
    void antworten(const QString &antwort);

    std::vector<float> m_markerlinks;
    int m_gezogen = -1;
    bool m_ziehbar = false;
    bool m_beantwortet = false;
    bool m_entladen = false;
};
