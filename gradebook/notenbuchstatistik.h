#pragma once
// The statistics window of a grade book ("Notenstatistik"): the mean of
// every grade column, the weighted written, oral and overall means, and a
// three-dimensional bar chart of the column means; either tab can be
// printed. It reads the book from nbuebergabe once at load and changes
// nothing. The caller fills nbuebergabe and shows the window modally over
// the main window.
#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class Aufzeichnungsziel;
class FlexGrid;
class QLabel;
class QPushButton;
class QTabWidget;

// The chart surface: keeps its drawing as a list of operations in twips
// and shows it at the widget's size.
class Schnittbild : public QWidget {
public:
    explicit Schnittbild(QWidget *parent = nullptr);
    ~Schnittbild() override;
    Aufzeichnungsziel &ziel() { return *m_ziel; }
    // The drawing as a picture, skalierung times the screen size.
    QImage bild(int skalierung) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Aufzeichnungsziel> m_ziel;
};

class Notenbuchstatistik : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit Notenbuchstatistik(QWidget *parent = nullptr);

    QString Tag;

    // Controls; object names are the control names.
    QTabWidget *SSTab1 = nullptr;
    FlexGrid *Grid1 = nullptr; // column headings and mean texts; never shown
    FlexGrid *sz = nullptr;    // the list of written and oral columns
    QLabel *Bezeichnung1 = nullptr;
    QLabel *Bezeichnung2 = nullptr;
    QLabel *Bezeichnung3 = nullptr;
    std::array<QLabel *, 2> Label4{}; // title line on each tab
    std::array<QLabel *, 2> Label6{}; // date line on each tab
    Schnittbild *Picture1 = nullptr;
    QLabel *Image1 = nullptr; // hidden; holds the vertical axis title
    std::array<QPushButton *, 2> Ok{};      // print the list (0) or the chart (1)
    std::array<QPushButton *, 2> Abbruch{};

    // The help topic of the tab shown: 2120 numeric, 2121 chart.
    int hilfethema() const { return property("HelpContextID").toInt(); }

    void schnittgitteraufbauen();
    void grid1ausfuellen();
    void schnittlisteaufbauen();
    void bild1aufbauen();
    QString schnittberechnen(const QString &art) const;

    void Notenbuchstatistik_Form_Load();
    void Notenbuchstatistik_Form_Activate();
    void Notenbuchstatistik_Ok_Click(int index);
    void Notenbuchstatistik_Abbruch_Click(int index);
    void Notenbuchstatistik_SSTab1_Click(int vorher);

protected:
    void changeEvent(QEvent *event) override;

private:
    void steuerelementeanlegen();
    // Grid1's cells of row zeile from column 1 on: headings (0) or mean texts (1).
    QStringList grid1zeile(int zeile) const;

    int m_tab = 0;
};
