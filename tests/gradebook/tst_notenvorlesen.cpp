#include "core/programmordner.h"
#include "gradebook/notenvorlesen.h"
#include "platform/klang.h"
#include "widgets/nb_soundabbruch.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// 3 pupils by 2 columns.
Notenbuchdaten buch()
{
    Notenbuchdaten nb;
    nb.schuelerzahl = 3;
    nb.aufbau.spaltenzahl = 2;
    const char *noten[3][2] = {{"2 ", "3-"}, {"  ", "1 "}, {"+4", "6 "}};
    for (size_t r = 0; r < 3; ++r)
        for (size_t k = 0; k < 2; ++k)
            nb.schueler[r].zellen[k].note = noten[r][k];
    return nb;
}

NB_Soundabbruch *stoppfenster()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *s = qobject_cast<NB_Soundabbruch *>(w))
            return s;
    }
    return nullptr;
}

QStringList dateinamen()
{
    QStringList namen;
    for (const QString &p : klangtest::gespielt())
        namen.append(QFileInfo(p).fileName());
    return namen;
}

// A grade-book window stand-in: a grid and two reading commands, the second
// one disabled already.
struct Fenster {
    std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
    QWidget *nf = new QWidget(fenster.get());
    QAction *lesen = new QAction(QStringLiteral("Aktuelle Spalte vorlesen"), fenster.get());
    QAction *aus = new QAction(QStringLiteral("Aktuelle Zeile vorlesen"), fenster.get());

    Fenster()
    {
        nf->setFocusPolicy(Qt::StrongFocus);
        aus->setEnabled(false);
        fenster->show();
    }
    bool lesenstarten(Vorleseart art = Vorleseart::Spalte, int spalte = 0)
    {
        return notenvorlesen(nf, {lesen, aus}, buch(), art, 0, spalte, 0);
    }
};

// Calls schritt each time the reading lets the message queue run.
std::unique_ptr<QTimer> beiJederRunde(const std::function<void()> &schritt)
{
    auto t = std::make_unique<QTimer>();
    t->setInterval(0);
    QObject::connect(t.get(), &QTimer::timeout, schritt);
    t->start();
    return t;
}

} // namespace

class TstNotenvorlesen : public QObject {
    Q_OBJECT
    int piepser = 0;

private slots:
    void initTestCase()
    {
        programmordnerSetzen(QStringLiteral(KESTRO_BIN_DIR));
        vorlesesignalton() = [this] { ++piepser; };
    }
    void cleanupTestCase() { programmordnerSetzen(QString()); }
    void init()
    {
        klangtest::starten(1);
        piepser = 0;
    }
    void cleanup() { klangtest::beenden(); }

    // While the sounds play, the stop window shows and the grid and the
    // reading commands take no input; afterwards all is as before and the
    // grid has the focus.
    void ablauf()
    {
        Fenster f;
        QVERIFY(QTest::qWaitForWindowActive(f.fenster.get()));
        int runden = 0;
        bool immerGesperrt = true;
        auto t = beiJederRunde([&] {
            ++runden;
            NB_Soundabbruch *s = stoppfenster();
            immerGesperrt = immerGesperrt && s && !s->isHidden() && !f.nf->isEnabled() && !f.lesen->isEnabled()
                            && vorleselaeuft();
        });
        QVERIFY(f.lesenstarten());
        t->stop();
        QCOMPARE(dateinamen(), (QStringList{"Frau2.wav", "Frauleer.wav", "Frau4.wav", "Frauf.wav"}));
        QVERIFY(runden >= 3);
        QVERIFY(immerGesperrt);
        QVERIFY(f.nf->isEnabled());
        QTRY_VERIFY(f.nf->hasFocus());
        QVERIFY(f.lesen->isEnabled());
        QVERIFY(!f.aus->isEnabled());
        QVERIFY(!vorleselaeuft());
        QVERIFY(!stoppfenster());
    }

    // "Abbruch" pressed during the second grade: the reading ends after it,
    // without the end sound.
    void abbruchNachDerZweitenNote()
    {
        Fenster f;
        auto t = beiJederRunde([] {
            NB_Soundabbruch *s = stoppfenster();
            if (s && klangtest::gespielt().size() == 2)
                s->Abbruch->click();
        });
        QVERIFY(!f.lesenstarten(Vorleseart::Spaltenweise));
        QCOMPARE(dateinamen(), (QStringList{"Frau2.wav", "Frauleer.wav"}));
        QVERIFY(f.nf->isEnabled());
        QVERIFY(!stoppfenster());
    }

    // A second reading command while one runs does nothing.
    void zweiteLesungWaehrendDerErsten()
    {
        Fenster f;
        int zweite = -1;
        auto t = beiJederRunde([&] {
            if (zweite < 0)
                zweite = f.lesenstarten(Vorleseart::Zeilenweise);
        });
        QVERIFY(f.lesenstarten());
        QCOMPARE(zweite, 0);
        QCOMPARE(dateinamen(), (QStringList{"Frau2.wav", "Frauleer.wav", "Frau4.wav", "Frauf.wav"}));
    }

    // A window that closes during the reading ends it first; its grid and
    // commands may be gone when the reading ends.
    void fensterSchliesstWaehrendDesLesens()
    {
        auto f = std::make_unique<Fenster>();
        QWidget *nf = f->nf;
        const QList<QAction *> befehle{f->lesen, f->aus};
        auto t = beiJederRunde([&] {
            if (f) {
                vorlesenbeenden();
                f.reset();
            }
        });
        QVERIFY(!notenvorlesen(nf, befehle, buch(), Vorleseart::Spaltenweise, 0, 0, 0));
        QCOMPARE(dateinamen(), QStringList{"Frau2.wav"});
        QVERIFY(!stoppfenster());
        QVERIFY(!vorleselaeuft());
    }

    // Outside the book there is nothing to read: no stop window, no sound.
    void nichtsZuLesen()
    {
        Fenster f;
        bool gezeigt = false;
        auto t = beiJederRunde([&] { gezeigt = gezeigt || stoppfenster(); });
        QVERIFY(!f.lesenstarten(Vorleseart::Spalte, 2));
        QVERIFY(!gezeigt);
        QVERIFY(klangtest::gespielt().isEmpty());
        QVERIFY(f.lesen->isEnabled());
    }

    // The real sound layer without a sound device: every sound becomes the
    // default sound and the reading ends without waiting.
    void echteKlangschichtOhneGeraet()
    {
        klangtest::beenden();
        if (ausgabegeraetezahl() > 0)
            QSKIP("This machine has a sound output.");
        Fenster f;
        QVERIFY(f.lesenstarten(Vorleseart::Spaltenweise));
        QCOMPARE(piepser, 8);
        QVERIFY(f.nf->isEnabled());
        QVERIFY(!stoppfenster());
    }
};

QTEST_MAIN(TstNotenvorlesen)
#include "tst_notenvorlesen.moc"
