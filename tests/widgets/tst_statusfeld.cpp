// Status panels keep to their own room: a text that does not fit is cut and
// shown whole as the tooltip; in a narrow bar the panels never overlap.
#include "widgets/statusfeld.h"

#include <QStatusBar>
#include <QTest>
#include <algorithm>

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

    // A framed panel draws its text half an "x" from the frame: a panel only
    // as wide as text and frame cuts it, one as wide as it asks for does not.
    void rahmenabstand()
    {
        Statusfeld feld;
        feld.setFrameShape(QFrame::Panel);
        feld.setFrameShadow(QFrame::Sunken);
        feld.setText(QStringLiteral("Klasse"));
        feld.resize(feld.fontMetrics().horizontalAdvance(feld.text()) + 2 * feld.frameWidth() + 1, 20);
        QVERIFY(feld.abgeschnitten());
        feld.resize(feld.ganzebreite(), 20);
        QVERIFY(!feld.abgeschnitten());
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

    // Narrower than every panel's base width but wide enough for the texts:
    // the panels with short texts give their room and no text is cut.
    void leerraumZuerst()
    {
        QStatusBar leiste;
        leiste.setSizeGripEnabled(false);
        QList<Statusfeld *> felder;
        int texte = 0;
        for (const char *text : {"Klasse", "Klassl: Frau Schneider", "00:14", "schr/münd 2 : 1", "zählt 2x"}) {
            auto *f = new Statusfeld(&leiste);
            f->setFrameShape(QFrame::Panel);
            f->setText(QString::fromUtf8(text));
            f->setGrundbreite(f->text().size() > 8 ? 40 : 150);
            leiste.addWidget(f, felder.size() == 4 ? 1 : 0);
            felder << f;
            texte += f->ganzebreite();
        }
        statusfelderverteilen(&leiste, felder, 4);
        leiste.resize(texte + 6 * int(felder.size()) + 30, leiste.sizeHint().height());
        leiste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&leiste));
        QTRY_VERIFY(std::none_of(felder.begin(), felder.end(), [](const Statusfeld *f) { return f->abgeschnitten(); }));
        for (qsizetype i = 0; i + 1 < felder.size(); ++i)
            QVERIFY(felder[i]->geometry().right() < felder[i + 1]->geometry().left());
        QVERIFY(leiste.rect().contains(felder.back()->geometry()));
    }
};

QTEST_MAIN(TstStatusfeld)
#include "tst_statusfeld.moc"
