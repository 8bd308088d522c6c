// How a status bar shares its width: spare room first, then the longest texts give way.
#include "widgets/statusaufteilung.h"

#include <QTest>

class TstStatusaufteilung : public QObject {
    Q_OBJECT
private slots:
    void breiten_data()
    {
        QTest::addColumn<QList<int>>("werte"); // grund, ganz, minimum per panel
        QTest::addColumn<int>("verfuegbar");
        QTest::addColumn<int>("dehnbar");
        QTest::addColumn<QList<int>>("erwartet");
        // Three panels as (base, full text, minimum): (100, 50, 10), (60, 120, 10) and (50, 50,
        // 50).
        const QList<int> drei{100, 50, 10, 60, 120, 10, 50, 50, 50};
        // Each panel gets the larger of base and full width: 100 + 120 + 50 = 270, and the 30 left
        // over goes to panel 2, the stretchable one, giving 80.
        QTest::newRow("Platz für alle, Rest an das dehnbare") << drei << 300 << 2 << QList<int>{100, 120, 80};
        QTest::newRow("Platz für alle, ohne dehnbares") << drei << 300 << -1 << QList<int>{100, 120, 50};
        // 230 is 10 over the full texts' 220. Only panel 0 has room beyond its text (100 − 50), so
        // it keeps 10 of it: 60.
        QTest::newRow("Leerraum geht zuerst") << drei << 230 << 2 << QList<int>{60, 120, 50};
        QTest::newRow("genau die ganzen Texte") << drei << 220 << 2 << QList<int>{50, 120, 50};
        QTest::newRow("längster Text gibt nach") << drei << 200 << 2 << QList<int>{50, 100, 50};
        QTest::newRow("zwei lange Texte teilen") << QList<int>{60, 90, 10, 60, 90, 10} << 150 << -1
                                                  << QList<int>{75, 75};
        QTest::newRow("nicht unter das Minimum") << drei << 20 << 2 << QList<int>{10, 10, 50};
        // Full texts need 40 + 40 + 100 = 180, which leaves 60. Spare room is 60 and 30, shared 2
        // : 1 as 40 and 20, so the widths are 80 and 60.
        QTest::newRow("Leerraum im Verhältnis") << QList<int>{100, 40, 10, 70, 40, 10, 40, 100, 10} << 240 << -1
                                                 << QList<int>{80, 60, 100};
    }
    void breiten()
    {
        QFETCH(QList<int>, werte);
        QFETCH(int, verfuegbar);
        QFETCH(int, dehnbar);
        QFETCH(QList<int>, erwartet);
        QList<Statusbedarf> felder;
        // Only whole triples become panels; a trailing incomplete triple is ignored.
        for (qsizetype i = 0; i + 2 < werte.size(); i += 3)
            felder.append({werte[i], werte[i + 1], werte[i + 2]});
        QCOMPARE(statusbreiten(felder, verfuegbar, dehnbar), erwartet);
    }
};

// statusbreiten works on plain numbers, so the test runs without an application object.
QTEST_APPLESS_MAIN(TstStatusaufteilung)
#include "tst_statusaufteilung.moc"
