// The placements of the main window and of a book window survive start and
// exit unchanged under a real window manager, which frames the windows only
// after they are shown; a placement saved on a larger screen is brought into
// the work area; the books reopened at start show in the states their files
// keep.
#include "app/hauptframe.h"
#include "core/globals.h"
#include "core/inidatei.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "correction/anmelden.h"
#include "gradebook/anmelden.h"
#include "gradebook/notenbuch.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/geduld.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testkatalog.h"
#include "widgets/buchfenster.h"

#include <QDebug>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TstPlatzierung : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    Testkatalog katalog;

    QString ini() const { return ordner->filePath(QStringLiteral("kestro.ini")); }
    QString buch() const { return ordner->filePath(QStringLiteral("Daten/7a-Mathematik.dat")); }
    QString korrekturbuch() const { return ordner->filePath(QStringLiteral("Daten/7a-Mathematik.k00")); }

    QStringList position() const
    {
        QStringList werte;
        for (const char *s : {"Windowstate", "Left", "Top", "Width", "Height"}) {
            QString w = QStringLiteral("<fehlt>");
            inilesen(ini(), QStringLiteral("Position"), QString::fromLatin1(s), w);
            werte << w;
        }
        return werte;
    }
    QList<float> buchplatz() const
    {
        Notenbuchdaten nb;
        if (!notenbuchladen(nb, buch(), ordner->filePath(QStringLiteral("Daten/"))))
            return {};
        return {nb.fensterlinks, nb.fensteroben, nb.fensterbreite, nb.fensterhoehe, float(nb.fensterzustand)};
    }
    // The window state a book's file keeps, -1 when it cannot be read.
    int gespeicherterzustand(const QString &pfad) const
    {
        if (pfad == buch()) {
            Notenbuchdaten nb;
            return notenbuchladen(nb, pfad, ordner->filePath(QStringLiteral("Daten/"))) ? nb.fensterzustand : -1;
        }
        Korrekturbuchdaten kb;
        return korrekturbuchladen(kb, pfad) ? kb.fensterzustand : -1;
    }
    static Buchfenster *offen(const QString &pfad)
    {
        for (QWidget *w : formliste::fenster())
            if (auto *b = qobject_cast<Buchfenster *>(w); b && b->Tag == pfad)
                return b;
        return nullptr;
    }

    // One start of the program up to the framed, settled main window.
    static Hauptframe *starten()
    {
        auto *f = new Hauptframe;
        f->Hauptframe_MDIForm_Load();
        f->zustandanzeigen();
        // The window manager has taken the screen (tests/mit_openbox.sh waits
        // for it), but on a loaded machine it may take long to show and frame
        // a window: the waits stay well within the test's time limit.
        if (!QTest::qWaitForWindowExposed(f, geduld()))
            return f;
        // Framed or not, the caller checks.
        (void)QTest::qWaitFor([f] { return f->frameGeometry() != f->geometry(); }, geduld());
        // Whatever the window manager still sends after framing.
        QTest::qWait(300);
        return f;
    }
    static void beenden(Hauptframe *f)
    {
        QVERIFY(!f->Hauptframe_MDIForm_QueryUnload());
        delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        QVERIFY(QFile::copy(vorlage(QStringLiteral("7a-Mathematik.dat")), buch()));
        QFile(buch()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        katalog.namen = {QStringLiteral("Laser")};
        katalog.standard = QStringLiteral("Laser");
        druckerkatalogsetzen(&katalog);
        Hauptframe::programmende = [](int) {};
        programmzustandzuruecksetzen();
        notenbuchanmelden();
        korrekturbuchanmelden();
        meldungstest::starten({});
        klangtest::starten();
    }
    void cleanup()
    {
        meldungstest::beenden();
        klangtest::beenden();
        druckerkatalogsetzen(nullptr);
        programmordnerSetzen(QString());
        ordner.reset();
    }

    void hauptfensterZehnmal()
    {
        schreiben(ini(), crlfzeilen({QStringLiteral("[Position]"), QStringLiteral("Windowstate = 0"),
                                     QStringLiteral("Left = 1500"), QStringLiteral("Top = 1200"),
                                     QStringLiteral("Width = 12000"), QStringLiteral("Height = 9000")}));
        const QStringList vorher = position();
        QRect erstes;
        for (int i = 0; i < 10; ++i) {
            Hauptframe *f = starten();
            QVERIFY2(f->frameGeometry() != f->geometry(), "kein Fensterrahmen: läuft ein Fenstermanager?");
            if (i == 0) {
                erstes = f->frameGeometry();
                QCOMPARE(erstes.size(), QSize(800, 600));
            }
            QCOMPARE(f->frameGeometry(), erstes);
            beenden(f);
            QCOMPARE(position(), vorher);
        }
    }

    // Saved at 100 % on a screen of 1918 x 1175, started on this one of
    // 1280 x 1024: the main window and the book window stay whole in their
    // work areas. Maximised, the main window's work area is known only after
    // the window manager has maximised it; a book that fits it keeps its size.
    void zuGrossGespeichert_data()
    {
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QRect>("hauptfenster"); // twips
        QTest::addColumn<QRect>("buchfenster");  // twips
        QTest::addColumn<QRect>("erwartet");     // pixels; empty: inside the work area
        QTest::newRow("größer als der Bildschirm")
            << 0 << QRect(-1800, 450, 28770, 17625) << QRect(600, 300, 27000, 15000) << QRect();
        QTest::newRow("maximiert, das Buch passt")
            << 2 << QRect(1500, 1500, 9000, 6000) << QRect(150, 150, 15000, 10500) << QRect(10, 10, 1000, 700);
    }
    void zuGrossGespeichert()
    {
        QFETCH(int, zustand);
        QFETCH(QRect, hauptfenster);
        QFETCH(QRect, buchfenster);
        QFETCH(QRect, erwartet);
        Notenbuchdaten nb;
        QVERIFY(notenbuchladen(nb, buch(), ordner->filePath(QStringLiteral("Daten/"))));
        nb.fensterlinks = float(buchfenster.x());
        nb.fensteroben = float(buchfenster.y());
        nb.fensterbreite = float(buchfenster.width());
        nb.fensterhoehe = float(buchfenster.height());
        nb.fensterzustand = 0;
        QCOMPARE(notenbuchspeichern(nb, true, ordner->filePath(QStringLiteral("Daten/"))),
                 Speicherergebnis::Gespeichert);
        schreiben(ini(), crlfzeilen({QStringLiteral("[Position]"), QStringLiteral("Windowstate = %1").arg(zustand),
                                     QStringLiteral("Left = %1").arg(hauptfenster.x()),
                                     QStringLiteral("Top = %1").arg(hauptfenster.y()),
                                     QStringLiteral("Width = %1").arg(hauptfenster.width()),
                                     QStringLiteral("Height = %1").arg(hauptfenster.height()),
                                     QStringLiteral("[Allgemein]"), QStringLiteral("NBuchAutoload = 1"),
                                     QStringLiteral("[Notenbücher]"), QStringLiteral("Buch0 = ") + buch()}));
        Hauptframe *f = starten();
        QVERIFY2(f->frameGeometry() != f->geometry(), "kein Fensterrahmen: läuft ein Fenstermanager?");
        QCOMPARE(f->isMaximized(), zustand == 2);
        const QRect flaeche = f->screen()->availableGeometry();
        QVERIFY2(flaeche.contains(f->frameGeometry()),
                 qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(f->frameGeometry()), QDebug::toString(flaeche))));
        Notenbuch *b = nullptr;
        for (QWidget *w : formliste::fenster())
            if (auto *n = qobject_cast<Notenbuch *>(w))
                b = n;
        QVERIFY(b);
        const QRect bereich = b->rahmen()->mdiArea()->viewport()->rect();
        const QRect platz = b->rahmen()->geometry();
        QVERIFY2(bereich.contains(platz),
                 qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(platz), QDebug::toString(bereich))));
        if (!erwartet.isEmpty())
            QCOMPARE(platz, erwartet);
        beenden(f);
    }

    void buchfensterZehnmal()
    {
        schreiben(ini(), crlfzeilen({QStringLiteral("[Allgemein]"), QStringLiteral("NBuchAutoload = 1"),
                                     QStringLiteral("[Notenbücher]"), QStringLiteral("Buch0 = ") + buch()}));
        QList<float> vorher;
        QRect erstes;
        for (int i = 0; i < 10; ++i) {
            Hauptframe *f = starten();
            einstellungen.Daten = ordner->filePath(QStringLiteral("Daten/"));
            Notenbuch *nb = nullptr;
            for (QWidget *w : formliste::fenster())
                if (auto *b = qobject_cast<Notenbuch *>(w))
                    nb = b;
            QVERIFY(nb);
            if (i == 0) {
                // A placement of its own, then saved as the teacher does.
                nb->rahmen()->showNormal();
                nb->rahmen()->setGeometry(40, 30, 500, 320);
                erstes = nb->rahmen()->geometry();
            }
            QCOMPARE(nb->rahmen()->geometry(), erstes);
            QVERIFY(nb->Notenbuch_NB_Speichern_Click());
            if (i == 0)
                vorher = buchplatz();
            QCOMPARE(buchplatz(), vorher);
            beenden(f);
            QCOMPARE(buchplatz(), vorher);
        }
    }

    // The teacher maximises the grade book, changes a grade and answers "Ja"
    // at the exit; the correction book stays normal and unchanged. After the
    // restart the book opened last is in front, each book shows in the state
    // its file keeps (a maximised one does not hand its state on to the one
    // in front), and closing the front one shows the other as stored.
    void maximiertesBuchNachNeustart_data()
    {
        QTest::addColumn<bool>("notenbuchZuerst"); // the grade book first in the list of the exit
        QTest::newRow("Notenbuch zuerst") << true;
        QTest::newRow("Korrekturbuch zuerst") << false;
    }
    void maximiertesBuchNachNeustart()
    {
        QFETCH(bool, notenbuchZuerst);
        QVERIFY(QFile::copy(vorlage(QStringLiteral("7a-Mathematik.k00")), korrekturbuch()));
        QFile(korrekturbuch()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Notenbuchdaten normal;
        QVERIFY(notenbuchladen(normal, buch(), ordner->filePath(QStringLiteral("Daten/"))));
        normal.fensterzustand = 0;
        QCOMPARE(notenbuchspeichern(normal, true, ordner->filePath(QStringLiteral("Daten/"))),
                 Speicherergebnis::Gespeichert);
        const QStringList liste =
            notenbuchZuerst ? QStringList{buch(), korrekturbuch()} : QStringList{korrekturbuch(), buch()};
        schreiben(ini(), crlfzeilen({QStringLiteral("[Allgemein]"), QStringLiteral("NBuchAutoload = 1"),
                                     QStringLiteral("[Notenbücher]"), QStringLiteral("Buch0 = ") + liste[0],
                                     QStringLiteral("Buch1 = ") + liste[1]}));
        Hauptframe *f = starten();
        auto *nb = qobject_cast<Notenbuch *>(offen(buch()));
        Buchfenster *kb = offen(korrekturbuch());
        QVERIFY(nb && kb);
        QVERIFY(!nb->rahmen()->isMaximized() && !kb->rahmen()->isMaximized());
        const QHash<QString, QRect> normalerplatz{{buch(), nb->rahmen()->geometry()},
                                                  {korrekturbuch(), kb->rahmen()->geometry()}};
        nb->fokusnehmen();
        nb->rahmen()->showMaximized();
        QTest::keyClick(nb->nf, '3');
        QTest::keyClick(nb->nf, Qt::Key_Return);
        QVERIFY(nb->geaendert);
        QVERIFY(!kb->rahmen()->isMaximized());
        meldungstest::starten({antwort::Ja});
        meldungstest::mitEreignisschleife(50);
        beenden(f);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(gespeicherterzustand(buch()), 2);
        QCOMPARE(gespeicherterzustand(korrekturbuch()), 0);

        meldungstest::starten({});
        f = starten();
        const QList<Buchfenster *> buecher{offen(liste[0]), offen(liste[1])};
        QVERIFY(buecher[0] && buecher[1]);
        QMdiArea *bereich = f->bereich;
        QCOMPARE(bereich->activeSubWindow(), buecher[1]->rahmen());
        QCOMPARE(bereich->subWindowList(QMdiArea::StackingOrder).constLast(), buecher[1]->rahmen());
        // Maximised, a book fills the work area.
        const auto zeigt = [bereich](Buchfenster *b) {
            if (!b->rahmen()->isMaximized())
                return QStringLiteral("normal");
            return b->rahmen()->geometry() == bereich->viewport()->rect() ? QStringLiteral("maximiert")
                                                                          : QStringLiteral("maximiert, verschoben");
        };
        const auto gespeichert = [this](Buchfenster *b) {
            return gespeicherterzustand(b->Tag) == 2 ? QStringLiteral("maximiert") : QStringLiteral("normal");
        };
        for (Buchfenster *b : buecher)
            QCOMPARE(zeigt(b), gespeichert(b));
        QVERIFY(buecher[1]->rahmen()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bereich->activeSubWindow(), buecher[0]->rahmen());
        QCOMPARE(zeigt(buecher[0]), gespeichert(buecher[0]));
        // Back to normal, a book takes the placement it had before.
        buecher[0]->rahmen()->showNormal();
        QCOMPARE(buecher[0]->rahmen()->geometry(), normalerplatz.value(buecher[0]->Tag));
        beenden(f);
    }
};

QTEST_MAIN(TstPlatzierung)
#include "tst_platzierung.moc"
