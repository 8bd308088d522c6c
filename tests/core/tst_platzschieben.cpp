// Room for captions: controls grow to what their captions need and push what
// they would cover right or down; places stay where everything fits.
#include "core/platzschieben.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<Platzteil>)

class TstPlatzschieben : public QObject {
    Q_OBJECT
private slots:
    void schieben_data()
    {
        QTest::addColumn<QList<Platzteil>>("teile");
        QTest::addColumn<QList<QRect>>("erwartet");
        // Abstand 3 throughout.
        QTest::newRow("alles passt") << QList<Platzteil>{{{0, 0, 50, 16}, {40, 14}}, {{60, 0, 30, 16}, {30, 16}}}
                                     << QList<QRect>{{0, 0, 50, 16}, {60, 0, 30, 16}};
        // The label needs 70: its neighbour keeps 3 of its 10 pixels distance;
        // the box in the next row stays.
        QTest::newRow("breiter schiebt rechts")
            << QList<Platzteil>{{{0, 0, 50, 16}, {70, 16}}, {{60, 0, 30, 16}, {}}, {{0, 20, 90, 20}, {}}}
            << QList<QRect>{{0, 0, 70, 16}, {73, 0, 30, 16}, {0, 20, 90, 20}};
        // Only as far as needed: 2 of 10 pixels are enough.
        QTest::newRow("Luecke reicht") << QList<Platzteil>{{{0, 0, 50, 16}, {55, 16}}, {{60, 0, 30, 16}, {}}}
                                       << QList<QRect>{{0, 0, 55, 16}, {60, 0, 30, 16}};
        // Label over box over button: each row moves down in turn, touching
        // rows stay touching.
        QTest::newRow("hoeher schiebt Zeilen")
            << QList<Platzteil>{{{0, 0, 80, 16}, {60, 20}}, {{0, 16, 80, 21}, {0, 25}}, {{0, 45, 80, 30}, {}}}
            << QList<QRect>{{0, 0, 80, 20}, {0, 20, 80, 25}, {0, 48, 80, 30}};
        // Below and to the right at once: it moves down with its row.
        QTest::newRow("schraeg darunter")
            << QList<Platzteil>{{{0, 0, 50, 16}, {70, 20}}, {{60, 17, 30, 16}, {}}}
            << QList<QRect>{{0, 0, 70, 20}, {60, 21, 30, 16}};
        // What lies before or above a control never moves for it.
        QTest::newRow("davor bleibt")
            << QList<Platzteil>{{{100, 40, 50, 16}, {90, 30}}, {{0, 40, 90, 16}, {}}, {{100, 0, 90, 30}, {}}}
            << QList<QRect>{{100, 40, 90, 30}, {0, 40, 90, 16}, {100, 0, 90, 30}};
        // Two alternatives in one place grow alike and do not push each other.
        QTest::newRow("an einem Ort")
            << QList<Platzteil>{{{0, 0, 50, 16}, {70, 16}}, {{0, 0, 50, 16}, {60, 16}}, {{60, 0, 30, 16}, {}}}
            << QList<QRect>{{0, 0, 70, 16}, {0, 0, 70, 16}, {73, 0, 30, 16}};
        // A panel over two controls keeps covering them with its margin
        // when the second gives way to the first.
        QTest::newRow("Tafel waechst mit")
            << QList<Platzteil>{{{0, 0, 100, 30}, {}}, {{5, 5, 40, 16}, {60, 16}}, {{50, 5, 40, 16}, {}}}
            << QList<QRect>{{0, 0, 118, 30}, {5, 5, 60, 16}, {68, 5, 40, 16}};
        // A control that reaches out of the panel over it: the panel stays
        // while nothing changes, and covers it wholly once it grows.
        QTest::newRow("Tafel bleibt") << QList<Platzteil>{{{0, 0, 100, 30}, {}}, {{70, 5, 40, 16}, {}}}
                                      << QList<QRect>{{0, 0, 100, 30}, {70, 5, 40, 16}};
        QTest::newRow("Tafel deckt ganz") << QList<Platzteil>{{{0, 0, 100, 30}, {}}, {{70, 5, 40, 16}, {60, 16}}}
                                          << QList<QRect>{{0, 0, 130, 30}, {70, 5, 60, 16}};
        // A fixed control neither grows nor gives way.
        QTest::newRow("fest") << QList<Platzteil>{{{0, 0, 50, 16}, {70, 16}}, {{60, 0, 30, 16}, {40, 16}, true}}
                              << QList<QRect>{{0, 0, 70, 16}, {60, 0, 30, 16}};
        // A chain along the row: each keeps its distance.
        QTest::newRow("Kette") << QList<Platzteil>{{{0, 0, 50, 16}, {60, 16}}, {{52, 0, 30, 16}, {}},
                                                   {{82, 0, 30, 16}, {}}}
                               << QList<QRect>{{0, 0, 60, 16}, {62, 0, 30, 16}, {92, 0, 30, 16}};
    }
    void schieben()
    {
        QFETCH(QList<Platzteil>, teile);
        QFETCH(QList<QRect>, erwartet);
        QCOMPARE(platzschieben(teile, 3), erwartet);
    }

    void buendig_data()
    {
        QTest::addColumn<QList<Platzteil>>("teile");
        QTest::addColumn<QList<QRect>>("erwartet");
        // Abstand 3, one column up to 8 pixels apart.
        // The first label grows and pushes the second; the box the second
        // names goes with it, the first label's box stays.
        QTest::newRow("Feld folgt Beschriftung")
            << QList<Platzteil>{{{0, 0, 50, 16}, {70, 16}}, {{60, 0, 40, 16}, {}}, {{0, 18, 50, 20}, {}},
                                {{60, 18, 40, 20}, {}}}
            << QList<QRect>{{0, 0, 70, 16}, {73, 0, 40, 16}, {0, 18, 50, 20}, {73, 18, 40, 20}};
        // A check box pushes the box beside it; the label over that box
        // goes with it, and so does the list under the box.
        QTest::newRow("Beschriftung folgt Feld")
            << QList<Platzteil>{{{0, 20, 50, 20}, {70, 20}}, {{60, 0, 40, 16}, {}}, {{60, 20, 40, 20}, {}},
                                {{60, 44, 40, 60}, {}}}
            << QList<QRect>{{0, 20, 70, 20}, {73, 0, 40, 16}, {73, 20, 40, 20}, {73, 44, 40, 60}};
        // Farther apart than a column's gap, or at another left edge: each
        // keeps its own place.
        QTest::newRow("zu weit")
            << QList<Platzteil>{{{0, 0, 50, 16}, {70, 16}}, {{60, 0, 40, 16}, {}}, {{60, 30, 40, 20}, {}},
                                {{61, 17, 40, 10}, {}}}
            << QList<QRect>{{0, 0, 70, 16}, {73, 0, 40, 16}, {60, 30, 40, 20}, {61, 17, 40, 10}};
        // A fixed control keeps its place under a label that moves.
        QTest::newRow("fest") << QList<Platzteil>{{{0, 0, 50, 16}, {70, 16}}, {{60, 0, 40, 16}, {}},
                                                  {{60, 18, 40, 20}, {}, true}}
                              << QList<QRect>{{0, 0, 70, 16}, {73, 0, 40, 16}, {60, 18, 40, 20}};
    }
    void buendig()
    {
        QFETCH(QList<Platzteil>, teile);
        QFETCH(QList<QRect>, erwartet);
        QCOMPARE(platzschieben(teile, 3, 8), erwartet);
    }

    void behaelter_data()
    {
        QTest::addColumn<QList<QRect>>("vorher");
        QTest::addColumn<QList<QRect>>("nachher");
        QTest::addColumn<QSize>("erwartet");
        const QRect a(10, 10, 100, 20);
        QTest::newRow("unveraendert") << QList<QRect>{a} << QList<QRect>{a} << QSize(200, 100);
        // Room enough inside: the container stays.
        QTest::newRow("Platz genug") << QList<QRect>{a} << QList<QRect>{a.adjusted(0, 0, 50, 0)} << QSize(200, 100);
        // Right edge at 179 wants 8 pixels margin: 188.
        QTest::newRow("rechts") << QList<QRect>{a} << QList<QRect>{a.adjusted(0, 0, 70, 0)} << QSize(200, 100);
        QTest::newRow("rechts knapp") << QList<QRect>{a} << QList<QRect>{a.adjusted(0, 0, 90, 0)} << QSize(208, 100);
        // A control that lay 2 pixels from the bottom keeps these 2.
        QTest::newRow("unten eng") << QList<QRect>{{10, 78, 50, 20}} << QList<QRect>{{10, 78, 50, 24}}
                                   << QSize(200, 104);
        // Unchanged controls beyond the edge do not count.
        QTest::newRow("draussen") << QList<QRect>{{190, 10, 50, 20}, a} << QList<QRect>{{190, 10, 50, 20}, a}
                                  << QSize(200, 100);
    }
    void behaelter()
    {
        QFETCH(QList<QRect>, vorher);
        QFETCH(QList<QRect>, nachher);
        QFETCH(QSize, erwartet);
        QCOMPARE(behaeltergroesse(QSize(200, 100), vorher, nachher, 8), erwartet);
    }
};

QTEST_GUILESS_MAIN(TstPlatzschieben)
#include "tst_platzschieben.moc"
