#include "platform/flexgrid.h"

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// 10 rows x 8 columns, 1 fixed row and 2 fixed columns; every row 20 and
// every column 40 pixels (at 96 dpi); the visible area 200 x 100 pixels,
// so four scrolling rows and three scrolling columns show whole.
constexpr int zeilePx = 20;
constexpr int spaltePx = 40;

struct Raster {
    FlexGrid gitter;
    QStringList protokoll;

    Raster(int zeilen = 10, int spalten = 8)
    {
        gitter.setFrameShape(QFrame::NoFrame);
        gitter.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gitter.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gitter.setRows(zeilen);
        gitter.setCols(spalten);
        gitter.setFixedRows(1);
        gitter.setFixedCols(2);
        for (int s = 0; s < spalten; ++s)
            gitter.setColWidth(s, spaltePx * 15);
        for (int z = 0; z < zeilen; ++z)
            gitter.setRowHeight(z, zeilePx * 15);
        gitter.resize(200, 100);
        gitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gitter));
        gitter.setFocus();

        const auto mitZelle = [this](const char *was) {
            return [this, was] { protokoll << QStringLiteral("%1%2,%3").arg(was).arg(gitter.Row()).arg(gitter.Col()); };
        };
        QObject::connect(&gitter, &FlexGrid::LeaveCell, &gitter, mitZelle("L"));
        QObject::connect(&gitter, &FlexGrid::EnterCell, &gitter, mitZelle("E"));
        QObject::connect(&gitter, &FlexGrid::RowColChange, &gitter, mitZelle("R"));
        QObject::connect(&gitter, &FlexGrid::SelChange, &gitter, mitZelle("S"));
        QObject::connect(&gitter, &FlexGrid::Click, &gitter, mitZelle("K"));
        QObject::connect(&gitter, &FlexGrid::DblClick, &gitter, mitZelle("D"));
        QObject::connect(&gitter, &FlexGrid::MouseDown, &gitter,
                         [this](Qt::MouseButton knopf, Qt::KeyboardModifiers, const QPoint &) {
                             protokoll << QStringLiteral("M%1:%2,%3")
                                              .arg(knopf == Qt::RightButton ? "r" : "l")
                                              .arg(gitter.MouseRow())
                                              .arg(gitter.MouseCol());
                         });
    }

    // The middle of a cell on screen, with TopRow 1 and LeftCol 2.
    static QPoint mitte(int zeile, int spalte)
    {
        return QPoint(spalte * spaltePx + spaltePx / 2, zeile * zeilePx + zeilePx / 2);
    }
    QColor farbeBei(const QPoint &punkt) { return gitter.viewport()->grab().toImage().pixelColor(punkt); }
};

// The region the viewport painted since the last reset.
class Malprotokoll : public QObject {
public:
    QRegion gemalt;

protected:
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Paint)
            gemalt += static_cast<QPaintEvent *>(ereignis)->region();
        return false;
    }
};

// A cell's place on screen, with TopRow 1 and LeftCol 2.
QRect zellflaeche(int zeile, int spalte) { return QRect(spalte * spaltePx, zeile * zeilePx, spaltePx, zeilePx); }

using Aenderung = std::function<void(FlexGrid &)>;

QStringList bewegung(int vonZeile, int vonSpalte, int nachZeile, int nachSpalte)
{
    const QString nach = QStringLiteral("%1,%2").arg(nachZeile).arg(nachSpalte);
    return {QStringLiteral("L%1,%2").arg(vonZeile).arg(vonSpalte), "E" + nach, "R" + nach, "S" + nach};
}

} // namespace

Q_DECLARE_METATYPE(Aenderung)

class TstFlexGrid : public QObject {
    Q_OBJECT
private slots:
    // LeaveCell comes before every move of the current cell, by the program
    // or by the user; the three events after it see the new cell.
    void ereignisfolge_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("Row gesetzt") << "Row" << bewegung(1, 2, 4, 2);
        QTest::newRow("Col auf feste Spalte") << "Col" << bewegung(1, 2, 1, 0);
        QTest::newRow("Zeile und Spalte in einem") << "RowCol" << bewegung(1, 2, 3, 4);
        QTest::newRow("dieselbe Zelle") << "gleich" << QStringList();
        QTest::newRow("Pfeil nach unten") << "Taste" << bewegung(1, 2, 2, 2);
        QTest::newRow("Klick") << "Klick"
                               << (QStringList{"Ml:3,4"} + bewegung(1, 2, 3, 4) + QStringList{"K3,4"});
        QTest::newRow("Klick auf feste Zelle") << "Kopfklick" << QStringList{"Ml:0,3", "K1,2"};
        QTest::newRow("Rechtsklick") << "Rechtsklick" << QStringList{"Mr:3,4"};
        QTest::newRow("Doppelklick") << "Doppelklick"
                                     << (QStringList{"Ml:3,4"} + bewegung(1, 2, 3, 4) + QStringList{"K3,4", "D3,4"});
        QTest::newRow("Klick neben die Zellen") << "daneben" << QStringList{"Ml:-1,-1", "K1,2"};
        QTest::newRow("weniger Zeilen") << "Rows" << QStringList();
    }
    void ereignisfolge()
    {
        QFETCH(QString, aktion);
        QFETCH(QStringList, erwartet);
        Raster r(10, 8);
        QTest::mouseClick(r.gitter.viewport(), Qt::LeftButton, {}, Raster::mitte(1, 2));
        QCOMPARE(r.gitter.Row(), 1);
        r.protokoll.clear();

        QWidget *flaeche = r.gitter.viewport();
        if (aktion == "Row")
            r.gitter.setRow(4);
        else if (aktion == "Col")
            r.gitter.setCol(0);
        else if (aktion == "RowCol")
            r.gitter.setRowCol(3, 4);
        else if (aktion == "gleich")
            r.gitter.setRowCol(1, 2);
        else if (aktion == "Taste")
            QTest::keyClick(&r.gitter, Qt::Key_Down);
        else if (aktion == "Klick")
            QTest::mouseClick(flaeche, Qt::LeftButton, {}, Raster::mitte(3, 4));
        else if (aktion == "Kopfklick")
            QTest::mouseClick(flaeche, Qt::LeftButton, {}, Raster::mitte(0, 3));
        else if (aktion == "Rechtsklick")
            QTest::mouseClick(flaeche, Qt::RightButton, {}, Raster::mitte(3, 4));
        else if (aktion == "Doppelklick") {
            // A user's double click: a click, then the double click.
            QTest::mouseClick(flaeche, Qt::LeftButton, {}, Raster::mitte(3, 4));
            QTest::mouseDClick(flaeche, Qt::LeftButton, {}, Raster::mitte(3, 4));
        }
        else if (aktion == "daneben") {
            r.gitter.setTopRow(9); // below the last row there are no cells
            QTest::mouseClick(flaeche, Qt::LeftButton, {}, Raster::mitte(3, 3));
        }
        else if (aktion == "Rows")
            r.gitter.setRows(1); // the current row goes, without events
        QCOMPARE(r.protokoll, erwartet);
    }

    // Handlers may move the cell while it moves; the nested moves settle.
    // Here EnterCell walks left off cells in the fixed-cell colour, as the
    // task grid of the correction-book set-up does.
    void verschachtelteBewegung()
    {
        Raster r;
        for (int s = 3; s <= 5; ++s)
            r.gitter.setCellBackColor(2, s, r.gitter.BackColorFixed());
        int eintritte = 0;
        QObject::connect(&r.gitter, &FlexGrid::EnterCell, &r.gitter, [&] {
            ++eintritte;
            if (r.gitter.CellBackColor() == r.gitter.BackColorFixed() && r.gitter.Col() > 2)
                r.gitter.setCol(r.gitter.Col() - 1);
        });
        r.gitter.setRowCol(2, 5);
        QCOMPARE(r.gitter.Col(), 2);
        QCOMPARE(eintritte, 4);
        QCOMPARE(r.protokoll.count(QStringLiteral("R2,2")), 4); // each nested move reports the end cell
    }

    // The user's keys move over scrolling cells only, past hidden rows and
    // columns; from a fixed cell they start at the first reachable cell.
    void tasten_data()
    {
        QTest::addColumn<int>("vonZeile");
        QTest::addColumn<int>("vonSpalte");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("strg");
        QTest::addColumn<int>("nachZeile");
        QTest::addColumn<int>("nachSpalte");
        QTest::newRow("runter") << 1 << 2 << int(Qt::Key_Down) << 0 << 2 << 2;
        QTest::newRow("rauf an der Kopfzeile") << 1 << 2 << int(Qt::Key_Up) << 0 << 1 << 2;
        QTest::newRow("links an den festen Spalten") << 1 << 2 << int(Qt::Key_Left) << 0 << 1 << 2;
        QTest::newRow("rechts über verborgene Spalte") << 1 << 3 << int(Qt::Key_Right) << 0 << 1 << 5;
        QTest::newRow("links über verborgene Spalte") << 1 << 5 << int(Qt::Key_Left) << 0 << 1 << 3;
        QTest::newRow("runter über verborgene Zeile") << 4 << 2 << int(Qt::Key_Down) << 0 << 6 << 2;
        QTest::newRow("runter in der letzten Zeile") << 9 << 2 << int(Qt::Key_Down) << 0 << 9 << 2;
        QTest::newRow("rechts in der letzten Spalte") << 1 << 7 << int(Qt::Key_Right) << 0 << 1 << 7;
        QTest::newRow("Ende") << 3 << 2 << int(Qt::Key_End) << 0 << 3 << 7;
        QTest::newRow("Pos1") << 3 << 6 << int(Qt::Key_Home) << 0 << 3 << 2;
        QTest::newRow("Strg+Ende") << 3 << 3 << int(Qt::Key_End) << 1 << 9 << 7;
        QTest::newRow("Strg+Pos1") << 7 << 6 << int(Qt::Key_Home) << 1 << 1 << 2;
        QTest::newRow("Bild runter") << 1 << 2 << int(Qt::Key_PageDown) << 0 << 6 << 2; // five rows in view, 5 hidden
        QTest::newRow("Bild rauf") << 9 << 2 << int(Qt::Key_PageUp) << 0 << 4 << 2;
        QTest::newRow("aus fester Zelle runter") << 0 << 0 << int(Qt::Key_Down) << 0 << 1 << 2;
        QTest::newRow("aus fester Zelle rechts") << 0 << 0 << int(Qt::Key_Right) << 0 << 1 << 2;
    }
    void tasten()
    {
        QFETCH(int, vonZeile);
        QFETCH(int, vonSpalte);
        QFETCH(int, taste);
        QFETCH(int, strg);
        QFETCH(int, nachZeile);
        QFETCH(int, nachSpalte);
        Raster r;
        r.gitter.setColWidth(4, 0);
        r.gitter.setRowHeight(5, 0);
        r.gitter.setRowCol(vonZeile, vonSpalte);
        QTest::keyClick(&r.gitter, Qt::Key(taste), strg ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(r.gitter.Row(), nachZeile);
        QCOMPARE(r.gitter.Col(), nachSpalte);
        // The user's move brings the cell into view.
        QVERIFY(r.gitter.RowIsVisible(nachZeile));
        QVERIFY(r.gitter.ColIsVisible(nachSpalte));
    }

    // Every key goes to the window first; the grid itself neither edits a
    // cell nor searches for typed text.
    void tastenAnDasFenster_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("zeichen");
        QTest::addColumn<int>("nachZeile");
        QTest::addColumn<int>("modifikatoren");
        QTest::newRow("Ziffer") << int(Qt::Key_3) << "3" << QList<int>{51} << 1 << 0;
        QTest::newRow("Buchstabe wie eine Zelle") << int(Qt::Key_M) << "m" << QList<int>{109} << 1 << 0;
        QTest::newRow("Plus") << int(Qt::Key_Plus) << "+" << QList<int>{43} << 1 << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << QList<int>{13} << 1 << 0;
        QTest::newRow("Rücktaste") << int(Qt::Key_Backspace) << "\b" << QList<int>{8} << 1 << 0;
        QTest::newRow("Leertaste") << int(Qt::Key_Space) << " " << QList<int>{32} << 1 << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << QList<int>{27} << 1 << 0;
        QTest::newRow("Entf") << int(Qt::Key_Delete) << "\x7f" << QList<int>{} << 1 << 0;
        QTest::newRow("Pfeil") << int(Qt::Key_Down) << "" << QList<int>{} << 2 << 0;
        // Alt with a letter is a menu key, never a typed character; Ctrl
        // still gives its control character.
        QTest::newRow("Alt+Buchstabe") << int(Qt::Key_D) << "d" << QList<int>{} << 1 << int(Qt::AltModifier);
        QTest::newRow("Strg+Buchstabe") << int(Qt::Key_C) << "\x03" << QList<int>{3} << 1 << int(Qt::ControlModifier);
    }
    void tastenAnDasFenster()
    {
        QFETCH(int, taste);
        QFETCH(QString, text);
        QFETCH(QList<int>, zeichen);
        QFETCH(int, nachZeile);
        QFETCH(int, modifikatoren);
        Raster r;
        r.gitter.setTextMatrix(1, 2, QStringLiteral("2-"));
        r.gitter.setTextMatrix(6, 2, QStringLiteral("Meier"));
        r.gitter.setRowCol(1, 2);
        QList<int> tastenDown;
        QList<int> erhalten;
        QObject::connect(&r.gitter, &FlexGrid::KeyDown, &r.gitter,
                         [&](int &code, Qt::KeyboardModifiers) { tastenDown << code; });
        QObject::connect(&r.gitter, &FlexGrid::KeyPress, &r.gitter, [&](int code) { erhalten << code; });
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::KeyboardModifiers(modifikatoren), text);
        QApplication::sendEvent(&r.gitter, &druck);
        QCOMPARE(tastenDown, QList<int>{taste});
        QCOMPARE(erhalten, zeichen);
        QCOMPARE(r.gitter.Row(), nachZeile);
        QCOMPARE(r.gitter.Col(), 2);
        QCOMPARE(r.gitter.TextMatrix(1, 2), QStringLiteral("2-"));
    }

    // KeyDown runs before the grid moves: a window may take the key (code 0)
    // or turn it into another one.
    void keyDownVorDerBewegung()
    {
        Raster r;
        int zeichen = 0;
        QObject::connect(&r.gitter, &FlexGrid::KeyPress, &r.gitter, [&](int) { ++zeichen; });
        QObject::connect(&r.gitter, &FlexGrid::KeyDown, &r.gitter, [&](int &code, Qt::KeyboardModifiers) {
            r.protokoll << QStringLiteral("T%1,%2").arg(r.gitter.Row()).arg(r.gitter.Col());
            if (code == Qt::Key_Down)
                code = 0;
            else if (code == Qt::Key_Return)
                code = Qt::Key_Right;
        });
        QTest::keyClick(&r.gitter, Qt::Key_Down);
        QTest::keyClick(&r.gitter, Qt::Key_Return);
        QCOMPARE(r.protokoll, (QStringList{"T1,2", "T1,2"} + bewegung(1, 2, 1, 3)));
        QCOMPARE(zeichen, 0);
    }

    // Enter and Escape also reach the dialog around the grid, whose default
    // button then acts as the dialogs of the set-up windows expect.
    void enterErreichtDenDialog()
    {
        QDialog dialog;
        auto *gitter = new FlexGrid(&dialog);
        auto *weiter = new QPushButton(QStringLiteral("weiter"), &dialog);
        auto *anordnung = new QVBoxLayout(&dialog);
        anordnung->addWidget(gitter);
        anordnung->addWidget(weiter);
        weiter->setDefault(true);
        int gedrueckt = 0;
        int enter = 0;
        connect(weiter, &QPushButton::clicked, weiter, [&] { ++gedrueckt; });
        connect(gitter, &FlexGrid::KeyPress, gitter, [&](int code) { enter += code == 13; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        gitter->setFocus();
        QTest::keyClick(gitter, Qt::Key_Return);
        QCOMPARE(enter, 1);
        QCOMPARE(gedrueckt, 1);
    }

    // A popup menu or a window on top takes the focus only for a while: the
    // grid neither loses nor gets it then, as the windows' focus handlers
    // (marking the pupil's name) expect.
    void fokus_data()
    {
        QTest::addColumn<int>("weg");
        QTest::addColumn<int>("zurueck");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("anderes Steuerelement")
            << int(Qt::TabFocusReason) << int(Qt::MouseFocusReason) << QStringList{"weg", "da"};
        QTest::newRow("Kontextmenü") << int(Qt::PopupFocusReason) << int(Qt::PopupFocusReason) << QStringList();
        QTest::newRow("Meldung darüber")
            << int(Qt::ActiveWindowFocusReason) << int(Qt::ActiveWindowFocusReason) << QStringList();
    }
    void fokus()
    {
        QFETCH(int, weg);
        QFETCH(int, zurueck);
        QFETCH(QStringList, erwartet);
        Raster r;
        QStringList fokus;
        QObject::connect(&r.gitter, &FlexGrid::LostFocus, &r.gitter, [&] { fokus << "weg"; });
        QObject::connect(&r.gitter, &FlexGrid::GotFocus, &r.gitter, [&] { fokus << "da"; });
        QFocusEvent aus(QEvent::FocusOut, Qt::FocusReason(weg));
        QApplication::sendEvent(&r.gitter, &aus);
        QFocusEvent ein(QEvent::FocusIn, Qt::FocusReason(zurueck));
        QApplication::sendEvent(&r.gitter, &ein);
        QCOMPARE(fokus, erwartet);
        // Afterwards a real change counts again.
        QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&r.gitter, &tab);
        QCOMPARE(fokus.last(), QStringLiteral("weg"));
    }

    // TopRow and LeftCol put a row or column at the top or left edge of the
    // scrolling part; the last row may stand at the top.
    void topRowLeftCol_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("leftCol");
        QTest::addColumn<int>("topRowDanach");
        QTest::addColumn<int>("leftColDanach");
        QTest::newRow("mitten") << 10 << 5 << 4 << 5 << 4;
        QTest::newRow("letzte Zeile und Spalte") << 10 << 9 << 7 << 9 << 7;
        QTest::newRow("zu weit") << 10 << 40 << 30 << 9 << 7;
        QTest::newRow("in die festen") << 10 << 0 << 0 << 1 << 2;
        QTest::newRow("alle Zeilen passen") << 4 << 3 << 2 << 1 << 2;
    }
    void topRowLeftCol()
    {
        QFETCH(int, zeilen);
        QFETCH(int, topRow);
        QFETCH(int, leftCol);
        QFETCH(int, topRowDanach);
        QFETCH(int, leftColDanach);
        Raster r(zeilen, 8);
        r.gitter.setTopRow(topRow);
        r.gitter.setLeftCol(leftCol);
        QCOMPARE(r.gitter.TopRow(), topRowDanach);
        QCOMPARE(r.gitter.LeftCol(), leftColDanach);
        // The cell at the corner of the scrolling part sits right below and
        // beside the fixed cells (twips from the grid's corner).
        r.gitter.setRowCol(topRowDanach, leftColDanach);
        QCOMPARE(r.gitter.CellTop(), zeilePx * 15);
        QCOMPARE(r.gitter.CellLeft(), 2 * spaltePx * 15);
        QCOMPARE(r.gitter.CellWidth(), spaltePx * 15);
        QCOMPARE(r.gitter.CellHeight(), zeilePx * 15);
        // A click there hits that cell.
        QTest::mouseClick(r.gitter.viewport(), Qt::RightButton, {}, Raster::mitte(1, 2));
        QCOMPARE(r.gitter.MouseRow(), topRowDanach);
        QCOMPARE(r.gitter.MouseCol(), leftColDanach);
    }

    // The program's moves leave the view alone (the windows scroll
    // themselves); the user's moves bring the cell into view.
    void sichtbarkeit()
    {
        Raster r;
        r.gitter.setRowCol(8, 6);
        QCOMPARE(r.gitter.TopRow(), 1);
        QCOMPARE(r.gitter.LeftCol(), 2);
        QVERIFY(!r.gitter.RowIsVisible(8));
        QVERIFY(!r.gitter.ColIsVisible(6));
        QVERIFY(r.gitter.RowIsVisible(4) && !r.gitter.RowIsVisible(5));
        QTest::keyClick(&r.gitter, Qt::Key_Down);
        QTest::keyClick(&r.gitter, Qt::Key_Right);
        QCOMPARE(r.gitter.TopRow(), 6); // rows 6 to 9 fill the view
        QCOMPARE(r.gitter.LeftCol(), 5);
        QTest::keyClick(&r.gitter, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(r.gitter.TopRow(), 1);
        QCOMPARE(r.gitter.LeftCol(), 2);
    }

    // One wheel message is one row, however far the wheel turned; the fixed
    // row stays, the current cell does not move.
    void mausrad_data()
    {
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("drehung");
        QTest::addColumn<int>("topRowDanach");
        QTest::newRow("zum Benutzer") << 1 << -120 << 2;
        QTest::newRow("feines Rad") << 1 << -15 << 2;
        QTest::newRow("weit gedreht") << 1 << -600 << 2;
        QTest::newRow("vom Benutzer weg") << 5 << 120 << 4;
        QTest::newRow("oben angekommen") << 1 << 120 << 1;
        QTest::newRow("letzte Zeile oben") << 9 << -120 << 9;
        QTest::newRow("nur waagerecht") << 5 << 0 << 5;
    }
    void mausrad()
    {
        QFETCH(int, topRow);
        QFETCH(int, drehung);
        QFETCH(int, topRowDanach);
        Raster r;
        r.gitter.setTopRow(topRow);
        r.gitter.setRowCol(3, 3);
        r.protokoll.clear();
        const QPoint punkt = Raster::mitte(2, 3);
        QWheelEvent rad(punkt, r.gitter.viewport()->mapToGlobal(punkt), QPoint(), QPoint(drehung == 0 ? 120 : 0, drehung),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(r.gitter.viewport(), &rad);
        QCOMPARE(r.gitter.TopRow(), topRowDanach);
        QCOMPARE(r.gitter.Row(), 3);
        QVERIFY(r.protokoll.isEmpty());
    }

    // Formats set by position leave the current cell and raise no events;
    // those without a position act on the current cell. Unset formats read
    // as the grid's own for that kind of cell.
    void formateOhneCursorbewegung()
    {
        Raster r;
        r.gitter.setRowCol(2, 3);
        r.protokoll.clear();
        QPixmap marke(8, 8);
        marke.fill(Qt::green);
        r.gitter.setCellBackColor(4, 5, Qt::red);
        r.gitter.setCellForeColor(4, 5, Qt::white);
        r.gitter.setCellFontBold(4, 5, true);
        r.gitter.setCellFontItalic(4, 5, true);
        r.gitter.setCellFontUnderline(4, 5, true);
        r.gitter.setCellPicture(4, 5, marke);
        QCOMPARE(r.gitter.Row(), 2);
        QCOMPARE(r.gitter.Col(), 3);
        QVERIFY(r.protokoll.isEmpty());
        QCOMPARE(r.gitter.CellBackColor(4, 5), QColor(Qt::red));
        QCOMPARE(r.gitter.CellForeColor(4, 5), QColor(Qt::white));
        QVERIFY(r.gitter.CellFontBold(4, 5) && r.gitter.CellFontItalic(4, 5) && r.gitter.CellFontUnderline(4, 5));
        QCOMPARE(r.gitter.CellPicture(4, 5).size(), QSize(8, 8));

        QCOMPARE(r.gitter.CellBackColor(), r.gitter.BackColor());
        QCOMPARE(r.gitter.CellForeColor(), r.gitter.ForeColor());
        QVERIFY(!r.gitter.CellFontBold());
        QVERIFY(r.gitter.CellPicture().isNull());
        QCOMPARE(r.gitter.CellBackColor(0, 3), r.gitter.BackColorFixed());
        QCOMPARE(r.gitter.CellBackColor(5, 1), r.gitter.BackColorFixed());
        QCOMPARE(r.gitter.CellForeColor(0, 3), r.gitter.ForeColorFixed());

        r.gitter.setCellBackColor(Qt::yellow);
        r.gitter.setCellFontBold(true);
        QCOMPARE(r.gitter.CellBackColor(2, 3), QColor(Qt::yellow));
        QVERIFY(r.gitter.CellFontBold(2, 3));
        r.gitter.setCellBackColor(QColor()); // back to the grid's colour
        r.gitter.setCellPicture(4, 5, QPixmap());
        QCOMPARE(r.gitter.CellBackColor(2, 3), r.gitter.BackColor());
        QVERIFY(r.gitter.CellPicture(4, 5).isNull());

        // Clear empties texts and formats but keeps the data and sizes.
        r.gitter.setTextMatrix(4, 5, QStringLiteral("3-"));
        r.gitter.setRowData(4, 4711);
        r.gitter.setColData(5, 203);
        r.gitter.Clear();
        QCOMPARE(r.gitter.TextMatrix(4, 5), QString());
        QCOMPARE(r.gitter.CellBackColor(4, 5), r.gitter.BackColor());
        QVERIFY(!r.gitter.CellFontBold(4, 5));
        QCOMPARE(r.gitter.RowData(4), 4711);
        QCOMPARE(r.gitter.ColData(5), 203);
        QCOMPARE(r.gitter.ColWidth(5), spaltePx * 15);
    }

    // Rows and columns change around the cells they keep; a column moves
    // with everything it carries.
    void aufbauAendern()
    {
        Raster r(3, 4);
        for (int s = 0; s < 4; ++s) {
            r.gitter.setTextMatrix(0, s, QStringLiteral("S%1").arg(s));
            r.gitter.setColData(s, 200 + s);
            r.gitter.setColAlignment(s, s);
        }
        r.gitter.setColWidth(1, 1000);
        r.gitter.setCellBackColor(2, 1, Qt::red);
        r.gitter.setRowCol(2, 3);
        r.protokoll.clear();

        r.gitter.setCols(6);
        QCOMPARE(r.gitter.TextMatrix(0, 3), QStringLiteral("S3"));
        QCOMPARE(r.gitter.TextMatrix(0, 5), QString());
        QCOMPARE(r.gitter.ColData(5), 0);
        QCOMPARE(r.gitter.ColWidth(5), 960);
        QCOMPARE(r.gitter.ColAlignment(5), int(FlexGrid::Allgemein));

        r.gitter.setColPosition(1, 4); // S0 S2 S3 _ S1 _
        QCOMPARE(r.gitter.TextMatrix(0, 1), QStringLiteral("S2"));
        QCOMPARE(r.gitter.TextMatrix(0, 4), QStringLiteral("S1"));
        QCOMPARE(r.gitter.ColData(4), 201);
        QCOMPARE(r.gitter.ColWidth(4), 1000);
        QCOMPARE(r.gitter.ColAlignment(4), 1);
        QCOMPARE(r.gitter.CellBackColor(2, 4), QColor(Qt::red));
        r.gitter.setColPosition(4, 2); // S0 S2 S1 S3 _ _
        QCOMPARE(r.gitter.TextMatrix(0, 2), QStringLiteral("S1"));
        QCOMPARE(r.gitter.TextMatrix(0, 3), QStringLiteral("S3"));

        r.gitter.setCols(3);
        r.gitter.setRows(2);
        QCOMPARE(r.gitter.Col(), 2);
        QCOMPARE(r.gitter.Row(), 1);
        QCOMPARE(r.gitter.TextMatrix(0, 2), QStringLiteral("S1"));
        QCOMPARE(r.gitter.TextMatrix(2, 0), QString()); // gone, and no crash
        r.gitter.setTextMatrix(5, 5, QStringLiteral("x"));
        QVERIFY(r.protokoll.isEmpty());

        r.gitter.setRows(5);
        QCOMPARE(r.gitter.TextMatrix(0, 1), QStringLiteral("S2"));
        QCOMPARE(r.gitter.TextMatrix(3, 1), QString());
        QCOMPARE(r.gitter.RowData(4), 0);
    }

    // Fixed rows and columns stay in place while the rest scrolls; a hidden
    // column takes no room; formats show.
    void zeichnen()
    {
        Raster r;
        r.gitter.setColWidth(4, 0);
        r.gitter.setCellBackColor(0, 3, Qt::red);
        r.gitter.setCellBackColor(6, 1, Qt::blue);
        r.gitter.setCellBackColor(6, 5, Qt::green);
        r.gitter.setCellBackColor(1, 2, Qt::magenta);
        QPixmap marke(6, 6);
        marke.fill(Qt::cyan);
        r.gitter.setCellPicture(1, 2, marke);
        r.gitter.setTopRow(6);
        QCoreApplication::processEvents();
        QCOMPARE(r.farbeBei(Raster::mitte(0, 3)), QColor(Qt::red));   // heading in place
        QCOMPARE(r.farbeBei(Raster::mitte(1, 1)), QColor(Qt::blue));  // fixed column scrolled down
        QCOMPARE(r.farbeBei(Raster::mitte(1, 4)), QColor(Qt::green)); // column 5 right after 3
        r.gitter.setTopRow(1);
        QCoreApplication::processEvents();
        QCOMPARE(r.farbeBei(Raster::mitte(1, 2) + QPoint(10, 0)), QColor(Qt::magenta));
        QCOMPARE(r.farbeBei(QPoint(2 * spaltePx + 3, zeilePx + zeilePx / 2)), QColor(Qt::cyan));
    }

    // A change repaints the cells it touches and nothing else; a change to
    // what a cell already shows, or to a cell out of view, paints nothing.
    void nurGeaenderteZellenMalen_data()
    {
        QTest::addColumn<Aenderung>("aenderung");
        QTest::addColumn<QRegion>("erwartet");
        QTest::newRow("Text") << Aenderung([](FlexGrid &g) { g.setTextMatrix(2, 3, "2-"); })
                              << QRegion(zellflaeche(2, 3));
        QTest::newRow("gleicher Text") << Aenderung([](FlexGrid &g) { g.setTextMatrix(2, 3, "1"); }) << QRegion();
        QTest::newRow("feste Zelle") << Aenderung([](FlexGrid &g) { g.setCellBackColor(1, 1, Qt::red); })
                                     << QRegion(zellflaeche(1, 1));
        QTest::newRow("gleiche Farbe") << Aenderung([](FlexGrid &g) { g.setCellForeColor(2, 3, Qt::blue); })
                                       << QRegion();
        QTest::newRow("Schrift") << Aenderung([](FlexGrid &g) {
            g.setCellFontBold(3, 2, true);
            g.setCellFontItalic(3, 2, true);
        }) << QRegion(zellflaeche(3, 2));
        QTest::newRow("Bild") << Aenderung([](FlexGrid &g) {
            QPixmap marke(6, 6);
            marke.fill(Qt::cyan);
            g.setCellPicture(4, 4, marke);
        }) << QRegion(zellflaeche(4, 4));
        QTest::newRow("ausserhalb") << Aenderung([](FlexGrid &g) { g.setTextMatrix(8, 3, "5"); }) << QRegion();
        QTest::newRow("Zelle wechseln") << Aenderung([](FlexGrid &g) { g.setRowCol(2, 3); })
                                        << (QRegion(zellflaeche(1, 2)) + zellflaeche(2, 3));
        QTest::newRow("rollen") << Aenderung([](FlexGrid &g) { g.setTopRow(3); }) << QRegion(0, 0, 200, 100);
    }
    void nurGeaenderteZellenMalen()
    {
        QFETCH(Aenderung, aenderung);
        QFETCH(QRegion, erwartet);
        Raster r;
        r.gitter.setTextMatrix(2, 3, "1");
        r.gitter.setCellForeColor(2, 3, Qt::blue);
        Malprotokoll protokoll;
        r.gitter.viewport()->installEventFilter(&protokoll);
        QCoreApplication::processEvents();
        protokoll.gemalt = QRegion();
        aenderung(r.gitter);
        QCoreApplication::processEvents();
        QCOMPARE(protokoll.gemalt, erwartet);
    }

    // After changes painted one by one, the screen shows what a grid given
    // only the final state shows: texts, formats and the grid's font.
    void schirmNachAenderungen()
    {
        const auto endstand = [](FlexGrid &g) {
            g.setTextMatrix(0, 3, "SA 1");
            g.setTextMatrix(1, 2, "2-");
            g.setTextMatrix(2, 3, "lange Zeile");
            g.setTextMatrix(3, 4, "1 ");
            g.setCellFontBold(1, 2, true);
            g.setCellFontUnderline(3, 4, true);
            g.setCellBackColor(2, 1, Qt::yellow);
            g.setRowCol(2, 3);
        };
        Raster gewachsen;
        gewachsen.gitter.setTextMatrix(1, 2, "6");
        gewachsen.gitter.setTextMatrix(2, 3, "kurz");
        gewachsen.gitter.setCellFontItalic(1, 2, true);
        QCoreApplication::processEvents();
        gewachsen.gitter.setCellFontItalic(1, 2, false);
        endstand(gewachsen.gitter);
        QCoreApplication::processEvents();
        QFont gross = gewachsen.gitter.font();
        gross.setPointSize(gross.pointSize() + 3);
        gewachsen.gitter.setFont(gross);
        QCoreApplication::processEvents();
        const QImage schirm = gewachsen.gitter.screen()->grabWindow(gewachsen.gitter.winId()).toImage();

        Raster frisch;
        frisch.gitter.setFont(gross);
        endstand(frisch.gitter);
        QCoreApplication::processEvents();
        const QImage erwartet = frisch.gitter.grab().toImage();
        QCOMPARE(schirm.convertToFormat(QImage::Format_RGB32), erwartet.convertToFormat(QImage::Format_RGB32));
    }

    // A heading its fixed cell cuts off is the cell's tooltip; scrolling cells have none.
    void abgeschnittenerKopf_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tipp");
        QTest::newRow("Kopf zu lang") << 0 << 3 << "Schulaufgabe 1" << true;
        QTest::newRow("Kopf passt") << 0 << 3 << "Ex" << false;
        QTest::newRow("feste Spalte zu lang") << 2 << 1 << "Müller-Lüdenscheidt" << true;
        QTest::newRow("bewegliche Zelle") << 2 << 3 << "Schulaufgabe 1" << false;
    }
    void abgeschnittenerKopf()
    {
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(QString, text);
        QFETCH(bool, tipp);
        Raster r;
        r.gitter.setTextMatrix(zeile, spalte, text);
        QCOMPARE(r.gitter.abgeschnittenerKopf(zeile, spalte), tipp ? text : QString());
        QHelpEvent frage(QEvent::ToolTip, Raster::mitte(zeile, spalte),
                         r.gitter.viewport()->mapToGlobal(Raster::mitte(zeile, spalte)));
        QCoreApplication::sendEvent(r.gitter.viewport(), &frage);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tipp ? text : QString());
        QToolTip::hideText();
    }
};

QTEST_MAIN(TstFlexGrid)
#include "tst_flexgrid.moc"
