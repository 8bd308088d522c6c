// Status panels keep to their own room: a text that does not fit is cut and
// shown whole as the tooltip; in a narrow bar the panels never overlap.
#include "widgets/statusfeld.h"

#include <QStatusBar>
#include <QTest>

class TstStatusfeld : public QObject {
    Q_OBJECT
private slots:
    void tipp_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("abgeschnitten");
        QTest::newRow("breit genug") << 400 << false;
        QTest::newRow("zu schmal") << 40 << true;
    }
    void tipp()
    {
        QFETCH(int, breite);
        QFETCH(bool, abgeschnitten);
        Statusfeld feld;
        feld.setToolTip(QStringLiteral("Klassenleiter"));
        feld.setText(QStringLiteral("Klassl: Frau Schneider"));
        feld.resize(breite, 20);
        QCOMPARE(feld.abgeschnitten(), abgeschnitten);
        QCOMPARE(feld.tipp(), abgeschnitten ? feld.text() : QStringLiteral("Klassenleiter"));
    }

    void leisteUeberlapptNicht_data()
    {
        QTest::addColumn<int>("breite");
        QTest::newRow("schmal") << 300;
        QTest::newRow("breit") << 1200;
    }
    void leisteUeberlapptNicht()
    {
        QFETCH(int, breite);
        QStatusBar leiste;
        leiste.setSizeGripEnabled(false);
        QList<Statusfeld *> felder;
        for (const char *text : {"Klasse", "Klassl: Frau Schneider", "Müller-Lüdenscheidt, Maximilian",
                                 "Schulaufgabe 1", "schr/münd 2 : 1", "Kurs-Berechnung", "zählt 2x"}) {
            auto *f = new Statusfeld(&leiste);
            f->setGrundbreite(60);
            f->setText(QString::fromUtf8(text));
            leiste.addWidget(f, felder.size() == 6 ? 1 : 0);
            felder << f;
        }
        leiste.resize(breite, leiste.sizeHint().height());
        leiste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&leiste));
        for (qsizetype i = 0; i < felder.size(); ++i) {
            QVERIFY(leiste.rect().contains(felder[i]->geometry()));
            for (qsizetype j = i + 1; j < felder.size(); ++j)
                QVERIFY2(!felder[i]->geometry().intersects(felder[j]->geometry()),
                         qPrintable(felder[i]->text() + u'/' + felder[j]->text()));
            // What the panel cannot show, its tooltip shows.
            if (felder[i]->abgeschnitten())
                QCOMPARE(felder[i]->tipp(), felder[i]->text());
        }
        // Wide enough, every text is shown whole.
        if (breite >= leiste.sizeHint().width())
            for (const Statusfeld *f : felder)
                QVERIFY2(!f->abgeschnitten(), qPrintable(f->text()));
    }
};

QTEST_MAIN(TstStatusfeld)
#include "tst_statusfeld.moc"
