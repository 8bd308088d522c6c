// The portal marks the book windows take back from the web-portal export:
// a grade book and a correction book, each in a real window of the work
// area, the export window shown modally by their menu commands, keys typed
// into a stand-in display. Once grades went out, their marks stay however
// the export window is left; left before the countdown ends, or with no
// grade sent, nothing changes. A click or key press of the teacher during
// the typing stops it as a change of the focus does.
#include "core/dienste.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/notenbuchgitter.h"
#include "core/programmordner.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "exchange/anmelden.h"
#include "exchange/nb_export.h"
#include "gradebook/anmelden.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchmenue.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/beimdialog.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testfernsteuerung.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/hilfen/testrahmen.h"
#include "widgets/fensterliste.h"

#include <QAction>
#include <QDir>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TstPortalmarken : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;
    std::unique_ptr<Testfernsteuerung> fern;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    // Four pupils; the first two have grades, the third none, the fourth's
    // grade is in the portal already.
    Notenbuch *notenbuchoeffnen()
    {
        Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Deutsch"),
                                             {QStringLiteral("Amsel, Anna"), QStringLiteral("Bach, Ben"),
                                              QStringLiteral("Cordes, Cora"), QStringLiteral("Dorn, Dora")},
                                             {QStringLiteral("2 "), QStringLiteral("3-"), QStringLiteral("  "),
                                              QStringLiteral("4 ")});
        nb.schueler[3].zellen[0].portalmarke = true;
        if (notenbuchspeichern(nb, true, daten()) != Speicherergebnis::Gespeichert)
            return nullptr;
        haupt->Tag = daten() + QStringLiteral("7a-Deutsch.dat");
        Notenbuch *w = Notenbuch::erzeugen();
        if (w)
            w->nf->setRowCol(1, nfspalte::ErsteNote);
        return w;
    }
    // The same for an exam: results 13, 10, none and 2 points.
    Korrekturbuch *korrekturbuchoeffnen()
    {
        Korrekturbuchdaten kb = korrekturbuchbauen(1, 1, 4, true);
        kb.bezeichnung = QStringLiteral("7a");
        eintraegesetzen(kb, 0, {"13"});
        eintraegesetzen(kb, 1, {"10"});
        eintraegesetzen(kb, 3, {"2"});
        kb.zeilen[3].portalmarke = true;
        const QString pfad = daten() + QStringLiteral("7a-Mathematik.k00");
        if (korrekturbuchspeichern(kb, false, pfad) != 0)
            return nullptr;
        haupt->Tag = pfad;
        return qobject_cast<Korrekturbuch *>(dienste().korrekturbuchErzeugen());
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.KBuchSchriftgr = 8;
        einstellungen.NBuchSchriftgr = 8;
        teststileSetzen();
        notenbuchanmelden();
        dienste().korrekturbuchErzeugen = []() -> QWidget * { return Korrekturbuch::erzeugen(); };
        austauschanmelden();
        fern = std::make_unique<Testfernsteuerung>();
        fernsteuerungsetzen(fern.get());
        meldungstest::starten({});
        haupt = std::make_unique<Testrahmen>();
        haupt->setGeometry(50, 50, 1100, 800);
        haupt->show();
    }
    void cleanup()
    {
        for (QMdiSubWindow *f : haupt->bereich->subWindowList()) {
            if (auto *kb = qobject_cast<Korrekturbuch *>(f->widget()))
                kb->geaendert = false;
            if (auto *nb = qobject_cast<Notenbuch *>(f->widget()))
                nb->geaendert = false;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        haupt.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        meldungstest::beenden();
        fernsteuerungsetzen(nullptr);
        fern.reset();
        programmordnerSetzen(QString());
        ordner.reset();
    }

    // The focus leaves the portal after the second pupil ("angehalten"), the
    // teacher clicks or presses a key after the second pupil ("Eingriff") or
    // before the first ("sofort Eingriff"), every grade is in the portal
    // already ("schon im Portal"), or the window is left during the countdown
    // ("Countdown"); the window is left with "Abbruch", Escape, its close
    // button or "Fertig".
    void verlassen_data()
    {
        QTest::addColumn<bool>("korrektur");
        QTest::addColumn<QString>("wann");
        QTest::addColumn<QString>("wie");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("marken");
        QTest::addColumn<bool>("geaendert");
        for (const bool korrektur : {false, true}) {
            const char *buch = korrektur ? "Korrekturbuch" : "Notenbuch";
            const QString zwei = korrektur ? QStringLiteral("13|10|") : QStringLiteral("2|3|");
            for (const char *wie : {"Abbruch", "Escape", "Schliessen", "Fertig"})
                QTest::addRow("%s, angehalten, %s", buch, wie)
                    << korrektur << "angehalten" << wie << zwei << "xx.x" << true;
            for (const char *wie : {"Abbruch", "Fertig"}) {
                QTest::addRow("%s, Eingriff, %s", buch, wie) << korrektur << "Eingriff" << wie << zwei << "xx.x" << true;
                QTest::addRow("%s, sofort Eingriff, %s", buch, wie)
                    << korrektur << "sofort Eingriff" << wie << "" << "...x" << false;
            }
            QTest::addRow("%s, schon im Portal, Fertig", buch)
                << korrektur << "schon im Portal" << "Fertig" << "||||" << "xx.x" << false;
            for (const char *wie : {"Abbruch", "Escape", "Schliessen"})
                QTest::addRow("%s, Countdown, %s", buch, wie)
                    << korrektur << "Countdown" << wie << "" << "...x" << false;
        }
    }
    void verlassen()
    {
        QFETCH(bool, korrektur);
        QFETCH(QString, wann);
        QFETCH(QString, wie);
        QFETCH(QString, getippt);
        QFETCH(QString, marken);
        QFETCH(bool, geaendert);
        Notenbuch *nb = korrektur ? nullptr : notenbuchoeffnen();
        Korrekturbuch *kb = korrektur ? korrekturbuchoeffnen() : nullptr;
        QVERIFY(nb || kb);
        const bool countdown = wann == QStringLiteral("Countdown");
        const bool angehalten = wann == QStringLiteral("angehalten") || wann.endsWith(QStringLiteral("Eingriff"));
        if (wann.endsWith(QStringLiteral("Eingriff")))
            fern->eingriffnachtabs = wann == QStringLiteral("Eingriff") ? 2 : 0;
        else
            fern->fokuswegnachtabs = 2;
        if (wann == QStringLiteral("schon im Portal")) {
            fern->fokuswegnachtabs = -1;
            for (int j : {0, 1}) {
                if (nb) {
                    nb->buch.schueler[size_t(j)].zellen[0].portalmarke = true;
                    nb->notenzellegestalten(0, j);
                } else {
                    kb->buch.zeilen[size_t(j)].portalmarke = true;
                    kb->faerben(kb->kf->Cols() - 2, j);
                }
            }
        }
        if (angehalten)
            meldungstest::starten({antwort::Ok});
        bool gesehen = false;
        beimDialog([&](QWidget *w) {
            auto *d = qobject_cast<NB_Export *>(w);
            QVERIFY(d);
            gesehen = true;
            d->Ok->click();
            QVERIFY(d->Timer1->isActive());
            const int ticks = countdown ? exportsekunden / 2 : exportsekunden;
            for (int i = 0; i < ticks; ++i)
                d->NB_Export_Timer1_Timer();
            if (wie == QStringLiteral("Abbruch")) {
                d->Abbruch->click();
            } else if (wie == QStringLiteral("Escape")) {
                QWidget *fokus = d->focusWidget();
                QTest::keyClick(fokus ? fokus : d, Qt::Key_Escape);
            } else if (wie == QStringLiteral("Schliessen")) {
                d->close();
            } else {
                QCOMPARE(d->Ok->text(), QStringLiteral("Fertig"));
                d->Ok->click();
            }
            // The window must have gone; else the command below never returns.
            if (d->isVisible())
                d->reject();
        });
        if (nb)
            nb->Menueleiste->NB_Infoportalexport->trigger();
        else
            kb->Menueleiste->KB_Infoportalexport->trigger();
        QVERIFY(gesehen);
        QCOMPARE(fern->getippt, getippt);
        QCOMPARE(meldungstest::protokoll().size(), angehalten ? 1 : 0);
        if (angehalten)
            QVERIFY(meldungstest::protokoll()[0].text.contains(QStringLiteral("angehalten")));
        // The watch for the teacher's presses lasted as long as the typing.
        QVERIFY(!fern->beobachtet);
        QString gelesen;
        for (int j = 0; j < 4; ++j) {
            const bool marke =
                nb ? nb->buch.schueler[size_t(j)].zellen[0].portalmarke : kb->buch.zeilen[size_t(j)].portalmarke;
            gelesen += marke ? u'x' : u'.';
            // The mark shows as the cell's picture.
            const bool bild = nb ? !nb->nf->CellPicture(j + 1, nfspalte::ErsteNote).isNull()
                                 : !kb->kf->CellPicture(j + 3, kb->kf->Cols() - 1).isNull();
            QCOMPARE(bild, marke);
        }
        QCOMPARE(gelesen, marken);
        QCOMPARE(nb ? nb->geaendert : kb->geaendert, geaendert);
    }

    // The same class and subject open twice, from a stick and from the data
    // folder, with other oral grades: the oral averages typed are those of
    // the window the export was started from, whichever was opened first.
    void muendlichDesAufrufers_data()
    {
        QTest::addColumn<int>("aufrufer"); // 0: the window opened first
        // Each average followed by a Tab to the next pupil and, the browser not being Opera, one more.
        QTest::addColumn<QString>("getippt");
        QTest::newRow("zuerst geöffnetes Fenster") << 0 << "2,0||||1,0||";
        QTest::newRow("zuletzt geöffnetes Fenster") << 1 << "5,0||5,0||5,0||";
    }
    void muendlichDesAufrufers()
    {
        QFETCH(int, aufrufer);
        QFETCH(QString, getippt);
        const QString stick = ordner->filePath(QStringLiteral("Stick/"));
        QVERIFY(QDir().mkpath(stick));
        const QStringList namen{QStringLiteral("Amsel, Anna"), QStringLiteral("Bach, Ben"),
                                QStringLiteral("Cordes, Cora")};
        // Oral grades (column 1): on the stick 2, none, 1; in the data folder 5, 5, 5.
        const QList<std::pair<QString, QStringList>> buecher{
            {stick, {QStringLiteral("2 "), QStringLiteral("  "), QStringLiteral("1 ")}},
            {daten(), {QStringLiteral("5 "), QStringLiteral("5 "), QStringLiteral("5 ")}}};
        QList<Notenbuch *> fenster;
        for (const auto &[ort, muendlich] : buecher) {
            Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Deutsch"), namen);
            for (int j = 0; j < namen.size(); ++j)
                nb.schueler[size_t(j)].zellen[1].note = muendlich[j];
            QCOMPARE(notenbuchspeichern(nb, true, ort), Speicherergebnis::Gespeichert);
            haupt->Tag = ort + QStringLiteral("7a-Deutsch.dat");
            fenster << Notenbuch::erzeugen();
            QVERIFY(fenster.constLast());
        }
        QCOMPARE(fenster[0]->windowTitle(), fenster[1]->windowTitle());
        const auto schnitte = [](Notenbuch *w) {
            QString t;
            for (int r = 1; r <= 3; ++r)
                t += w->nf->TextMatrix(r, nfspalte::Muendlich) + u'|';
            return t;
        };
        QCOMPARE(schnitte(fenster[0]), QStringLiteral("2,0||1,0|"));
        QCOMPARE(schnitte(fenster[1]), QStringLiteral("5,0|5,0|5,0|"));

        Notenbuch *w = fenster[aufrufer];
        fensternachvorn(w);
        bool gesehen = false;
        beimDialog([&](QWidget *d) {
            auto *e = qobject_cast<NB_Export *>(d);
            QVERIFY(e);
            gesehen = true;
            e->Ok->click();
            for (int i = 0; i < exportsekunden; ++i)
                e->NB_Export_Timer1_Timer();
            QCOMPARE(e->Ok->text(), QStringLiteral("Fertig"));
            e->Ok->click();
            if (e->isVisible())
                e->reject();
        });
        w->Menueleiste->stichtag_m->trigger();
        QVERIFY(gesehen);
        QCOMPARE(fern->getippt, getippt);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }
};

QTEST_MAIN(TstPortalmarken)
#include "tst_portalmarken.moc"
