// Stored colours, the display styles of column weights on grid cells, and
// the column-pattern grid of the creation dialogs.
#include "core/globals.h"
#include "core/olefarbe.h"
#include "core/twips.h"
#include "platform/flexgrid.h"
#include "printing/diagramme.h"
#include "tests/hilfen/programmzustand.h"
#include "widgets/zellstile.h"

#include "tests/hilfen/stilhilfe.h"

#include <QApplication>
#include <QDialog>
#include <QPalette>
#include <QTest>

namespace {

// A creation dialog with its column-pattern grid: two rows, only the title column.
struct Musterdialog {
    QDialog dialog;
    FlexGrid *g1;
    // The object name is passed on because the grid's placement depends on the dialog's name, as
    // the lage test shows.
    explicit Musterdialog(const QString &name = QStringLiteral("NB_Selbstanlegen"))
    {
        dialog.setObjectName(name);
        dialog.resize(600, 400);
        g1 = new FlexGrid(&dialog);
        g1->setObjectName(QStringLiteral("G1"));
        // Column 0 is the title column. Pattern columns are added after it, so zeile and daten
        // start at column 1.
        g1->setRows(2);
        g1->setCols(1);
    }
    QStringList zeile(int r) const
    {
        QStringList texte;
        for (int c = 1; c < g1->Cols(); ++c)
            texte << g1->TextMatrix(r, c);
        return texte;
    }
    // The column data of each pattern column: in the rows below, S columns carry 201 and M columns
    // 101.
    QList<int> daten() const
    {
        QList<int> d;
        for (int c = 1; c < g1->Cols(); ++c)
            d << g1->ColData(c);
        return d;
    }
};

} // namespace

class TstZellstile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        programmzustandzuruecksetzen();
        teststileSetzen();
    }

    void olefarben_data()
    {
        QTest::addColumn<qint32>("wert");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("rot") << qint32(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("blau") << qint32(0xFF0000) << QColor(0, 0, 255);
        // The low byte is red and the third byte blue: 0x123456 gives red 0x56, green 0x34 and
        // blue 0x12.
        QTest::newRow("gemischt") << qint32(0x123456) << QColor(0x56, 0x34, 0x12);
        // These named system colours are expected to follow the application palette's roles.
        QTest::newRow("Fenster") << systemfarbeFenster << QApplication::palette().color(QPalette::Base);
        QTest::newRow("Fenstertext") << systemfarbeFenstertext << QApplication::palette().color(QPalette::Text);
        QTest::newRow("Schaltfläche") << systemfarbeSchaltflaeche << QApplication::palette().color(QPalette::Button);
        // This value with the high bit set is expected as a fixed grey of 171, 171, 171, not a
        // palette colour.
        QTest::newRow("Arbeitsbereich klassisch") << qint32(0x8000000Cu) << QColor(171, 171, 171);
        // A system-colour value with no known mapping falls back to black.
        QTest::newRow("unbekannte Systemfarbe") << qint32(0x80000063u) << QColor(Qt::black);
    }
    void olefarben()
    {
        QFETCH(qint32, wert);
        QFETCH(QColor, farbe);
        QCOMPARE(olefarbe(wert), farbe);
    }

    // Weights 2 to 6 take display styles 9 to 13 whatever their sign; weight
    // 1 takes the normal or the fixed background by the letter; others nothing.
    void zellefaerben_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("anzeigestil");   // -1: no display style
        QTest::addColumn<QString>("hintergrund"); // "normal", "fest", "unverändert"
        QTest::newRow("1 b") << 1 << "b" << -1 << "normal";
        QTest::newRow("1 f") << 1 << "f" << -1 << "fest";
        QTest::newRow("-1 b") << -1 << "b" << -1 << "normal";
        // An empty background text matches none of the three branches below, so for weights 2 to 6
        // the background is not checked.
        QTest::newRow("2") << 2 << "f" << 9 << "";
        QTest::newRow("-3") << -3 << "b" << 10 << "";
        QTest::newRow("6") << 6 << "b" << 13 << "";
        QTest::newRow("0") << 0 << "b" << -1 << "unverändert";
        QTest::newRow("7") << 7 << "f" << -1 << "unverändert";
    }
    void zellefaerben()
    {
        QFETCH(int, stil);
        QFETCH(QString, art);
        QFETCH(int, anzeigestil);
        QFETCH(QString, hintergrund);
        FlexGrid g;
        g.setRows(4);
        g.setCols(4);
        // Three distinct colours tell apart the normal background, the fixed background and the
        // cell's own colour.
        g.setBackColor(QColor(1, 2, 3));
        g.setBackColorFixed(QColor(4, 5, 6));
        g.setCellBackColor(2, 2, QColor(7, 8, 9));
        // The first zellefaerben overload acts on the current cell, so (2,2) is made current.
        g.setRowCol(2, 2);
        ::zellefaerben(g, stil, art);
        QCOMPARE(stilDerZelle(g, 2, 2), anzeigestil);
        if (hintergrund == u"normal")
            QCOMPARE(g.CellBackColor(2, 2), QColor(1, 2, 3));
        else if (hintergrund == u"fest")
            QCOMPARE(g.CellBackColor(2, 2), QColor(4, 5, 6));
        else if (hintergrund == u"unverändert")
            QCOMPARE(g.CellBackColor(2, 2), QColor(7, 8, 9));
        // By position: the same style, and the current cell stays.
        ::zellefaerben(g, 3, 1, stil, art);
        QCOMPARE(stilDerZelle(g, 3, 1), anzeigestil);
        // The overload by position must not move the current cell away from (2,2).
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 2);
    }

    void spaltenmuster_data()
    {
        QTest::addColumn<QList<int>>("schritte"); // pairs written, oral
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QList<int>>("daten");
        QTest::newRow("leer zu 2 + 2") << QList<int>{2, 2} << QStringList{"S1", "S2", "M1", "M2"}
                                       << QList<int>{201, 201, 101, 101};
        // Growing from 2 + 1 to 3 + 1 adds S3 among the written columns, before M1.
        QTest::newRow("2 + 1 zu 3 + 1") << QList<int>{2, 1, 3, 1} << QStringList{"S1", "S2", "S3", "M1"}
                                        << QList<int>{201, 201, 201, 101};
        // Shrinking 3 + 2 to 1 + 2 drops written columns; the oral columns keep their names M1 and
        // M2.
        QTest::newRow("3 + 2 zu 1 + 2") << QList<int>{3, 2, 1, 2} << QStringList{"S1", "M1", "M2"}
                                        << QList<int>{201, 101, 101};
        QTest::newRow("2 + 3 zu 2 + 1") << QList<int>{2, 3, 2, 1} << QStringList{"S1", "S2", "M1"}
                                        << QList<int>{201, 201, 101};
        // 0 + 0 leaves only the title column, so both lists are empty.
        QTest::newRow("alles weg") << QList<int>{2, 2, 0, 0} << QStringList{} << QList<int>{};
    }
    void spaltenmuster()
    {
        QFETCH(QList<int>, schritte);
        QFETCH(QStringList, namen);
        QFETCH(QList<int>, daten);
        Musterdialog d;
        // The current cell is set to (1,0) before building, and the checks below require it to be
        // there afterwards.
        d.g1->setRowCol(1, 0);
        // Each pair rebuilds the same grid, so a later pair starts from the columns an earlier
        // pair left.
        for (int i = 0; i + 1 < schritte.size(); i += 2)
            spaltenmusteraufbauen(&d.dialog, schritte[i], schritte[i + 1]);
        QCOMPARE(d.zeile(0), namen);
        QCOMPARE(d.daten(), daten);
        QCOMPARE(d.g1->TextMatrix(0, 0), QStringLiteral("Spalten"));
        QCOMPARE(d.g1->TextMatrix(1, 0), QStringLiteral("Wertung"));
        QCOMPARE(d.g1->Row(), 1);
        QCOMPARE(d.g1->Col(), 0);
        for (int c = 1; c < d.g1->Cols(); ++c) {
            // Every pattern column is 1000 wide and centred, both in its normal and in its fixed
            // cells.
            QCOMPARE(d.g1->ColWidth(c), 1000);
            QCOMPARE(d.g1->ColAlignment(c), int(FlexGrid::Mitte));
            QCOMPARE(d.g1->ColAlignmentFixed(c), int(FlexGrid::Mitte));
        }
    }

    // Names once given stay with their columns; only unnamed columns are named.
    void spaltennamenBleiben()
    {
        Musterdialog d;
        spaltenmusteraufbauen(&d.dialog, 2, 1);
        // Hand-set names go on column 1, the first written column, and column 3, the first oral
        // column of the 2 + 1 pattern.
        d.g1->setTextMatrix(0, 1, QStringLiteral("SA"));
        d.g1->setTextMatrix(0, 3, QStringLiteral("Ex"));
        spaltenmusteraufbauen(&d.dialog, 3, 2);
        // Growing to 3 + 2 moves "Ex" behind the new S3, and only the new columns get default
        // names.
        QCOMPARE(d.zeile(0), (QStringList{"SA", "S2", "S3", "Ex", "M2"}));
        spaltenmusteraufbauen(&d.dialog, 1, 1);
        // Shrinking to 1 + 1 keeps the first column of each kind, the ones with the hand-set
        // names.
        QCOMPARE(d.zeile(0), (QStringList{"SA", "Ex"}));
    }

    // Row 1: the weight and " fach" on the kind's colour, or on the weight's style.
    void gewichteUndFarben()
    {
        Musterdialog d;
        spaltenmusteraufbauen(&d.dialog, 2, 2);
        // Written column 2 gets data 203 and oral column 4 gets 106; the next rebuild reads these
        // back as weights 3 and 6.
        d.g1->setColData(2, 203);
        d.g1->setColData(4, 106);
        spaltenmusteraufbauen(&d.dialog, 2, 2);
        QCOMPARE(d.zeile(1), (QStringList{"1 fach", "3 fach", "1 fach", "6 fach"}));
        // With weight 1 the cell has the kind's colour: 12 for written, 14 for oral. Weights 3 and
        // 6 take display styles 10 and 13, as in zellefaerben.
        QCOMPARE(d.g1->CellBackColor(1, 1), palettenfarbe(12));
        QCOMPARE(stilDerZelle(*d.g1, 1, 2), 10);
        QCOMPARE(d.g1->CellBackColor(1, 3), palettenfarbe(14));
        QCOMPARE(stilDerZelle(*d.g1, 1, 4), 13);

        // Back to weight 1: the plain kind colour, without the weight's font and text colour.
        d.g1->setColData(2, 201);
        spaltenmusteraufbauen(&d.dialog, 2, 2);
        QCOMPARE(d.g1->TextMatrix(1, 2), QStringLiteral("1 fach"));
        // The rebuild must clear the bold, italic, underline and text colour left by style 10, not
        // only set the colour back.
        QCOMPARE(d.g1->CellBackColor(1, 2), palettenfarbe(12));
        QCOMPARE(d.g1->CellForeColor(1, 2), d.g1->ForeColor());
        QVERIFY(!d.g1->CellFontBold(1, 2) && !d.g1->CellFontItalic(1, 2) && !d.g1->CellFontUnderline(1, 2));

        // A value of neither kind is grey and counts for neither.
        d.g1->setColData(3, 200);
        spaltenmusteraufbauen(&d.dialog, 2, 1);
        // Data 200 is expected as grey, colour 7, with "100 fach" in row 1.
        QCOMPARE(d.g1->CellBackColor(1, 3), palettenfarbe(7));
        QCOMPARE(d.zeile(1).value(2), QStringLiteral("100 fach"));
    }

    void lage_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<double>("links");
        QTest::addColumn<double>("unten");
        // For NB_Selbstanlegen the left edge is int(600 · 0.05) = 30 and the bottom is int(400 ·
        // 0.99) = 396, so the top is 396 minus the height.
        QTest::newRow("NB_Selbstanlegen") << "NB_Selbstanlegen" << 0.05 << 0.99;
        QTest::newRow("NB_Vondisk") << "NB_Vondisk" << 0.025 << 0.94;
    }
    void lage()
    {
        QFETCH(QString, dialog);
        QFETCH(double, links);
        QFETCH(double, unten);
        Musterdialog d(dialog);
        spaltenmusteraufbauen(&d.dialog, 1, 1);
        const int hoehe = twipsZuPixel(800);
        // The grid is 540 wide and as high as 800 twips in pixels, placed by fractions of the
        // dialog's 600 × 400 size.
        QCOMPARE(d.g1->geometry(), QRect(int(600 * links), int(400 * unten) - hoehe, 540, hoehe));
    }
};

QTEST_MAIN(TstZellstile)
#include "tst_zellstile.moc"
