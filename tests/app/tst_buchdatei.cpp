// The file a book window holds: after a save it holds the file it wrote,
// under whatever name it was opened; a file replaced from outside is not
// written over without a question, and the autosave leaves it and says so;
// the question before writing over a file names that file.
#include "app/hauptframe.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "correction/anmelden.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "gradebook/anmelden.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchmenue.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/hilfen/tippen.h"
#include "widgets/fensterliste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Weg { SpeichernNein, SpeichernJa, Autospeichern, Unveraendert };

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces datei as a sync client does: the new bytes go into a file beside
// it, which is then renamed over it. With gleicheZeit the new file carries
// the old one's time of last change, as a copy that keeps it does.
bool vonAussenErsetzen(const QString &datei, const QByteArray &inhalt, bool gleicheZeit = false)
{
    const QString neu = datei + QStringLiteral(".sync");
    QFile f(neu);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        return false;
    f.close();
    if (gleicheZeit) {
        struct stat alt {};
        if (::stat(QFile::encodeName(datei).constData(), &alt) != 0)
            return false;
        const struct timespec zeiten[2] = {alt.st_atim, alt.st_mtim};
        if (::utimensat(AT_FDCWD, QFile::encodeName(neu).constData(), zeiten, 0) != 0)
            return false;
    }
    return ::rename(QFile::encodeName(neu).constData(), QFile::encodeName(datei).constData()) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Weg)

class TstBuchdatei : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Hauptframe> haupt;
    Testkatalog katalog;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }
    QString notenbuchdatei() const { return daten() + QStringLiteral("7a-Mathematik.dat"); }
    QString korrekturbuchdatei() const { return daten() + QStringLiteral("7a-Mathematik.k00"); }

    Buchfenster *oeffnen(bool korrekturbuch, const QString &pfad)
    {
        haupt->Tag = pfad;
        if (korrekturbuch)
            return Korrekturbuch::erzeugen();
        return Notenbuch::erzeugen();
    }
    // An entry typed and finished, as the teacher types it: in a grade book
    // into the first column of pupil zeile, in a correction book where the
    // cursor stands (it moves on after each entry).
    static void eintragen(Buchfenster *b, const QString &text, int zeile = 1)
    {
        auto *nb = qobject_cast<Notenbuch *>(b);
        FlexGrid *gitter = nb ? nb->nf : qobject_cast<Korrekturbuch *>(b)->kf;
        if (nb)
            gitter->setRowCol(zeile, 6);
        tippen(gitter, text);
        QTest::keyClick(gitter, Qt::Key_Return);
        QVERIFY(b->geaendert);
    }
    // "Notenbuch speichern" or "Korrekturbuch speichern" from the window's menu.
    static void speichern(Buchfenster *b)
    {
        if (auto *nb = qobject_cast<Notenbuch *>(b))
            nb->Menueleiste->NB_Speichern->trigger();
        else
            qobject_cast<Korrekturbuch *>(b)->Menueleiste->KB_datei_steichern->trigger();
    }
    // Lets the window's autosave timer tick, every few milliseconds, n times.
    static void autospeichertakte(Buchfenster *b, int n)
    {
        int takte = 0;
        const QMetaObject::Connection zaehler = connect(b->autosp, &QTimer::timeout, [&takte] { ++takte; });
        b->autosp->start(5);
        QTRY_VERIFY(takte >= n);
        b->autosp->stop();
        disconnect(zaehler);
    }
    static void aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.NBuchSchriftgr = 8;
        einstellungen.Autospeichern = true;
        einstellungen.Speicherintervall = 1;
        teststileSetzen();
        notenbuchanmelden();
        korrekturbuchanmelden();
        druckerkatalogsetzen(&katalog);
        Hauptframe::programmende = [](int) {};
        const Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"),
                                                   {QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben")});
        QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
        QCOMPARE(korrekturbuchspeichern(korrekturbuchbauen(0, 3, 2), false, korrekturbuchdatei()), 0);
        meldungstest::starten({});
        haupt = std::make_unique<Hauptframe>();
        haupt->resize(1000, 700);
        haupt->show();
    }
    void cleanup()
    {
        aufraeumen();
        if (haupt)
            qDeleteAll(haupt->bereich->subWindowList());
        haupt.reset();
        aufraeumen();
        meldungstest::beenden();
        ordner.reset();
    }

    // A book opened under a hard link's second name: its save asks nothing,
    // and from then on the window holds the file it wrote (a grade book its
    // name in the data folder, a correction book the name it was opened
    // under), so that the autosave tick goes on saving it without a word and
    // a lookup of that file finds the window.
    void zweitnameHaeltGeschriebeneDatei_data()
    {
        QTest::addColumn<bool>("korrekturbuch");
        QTest::addColumn<QString>("gehalten"); // the file the window holds after its save
        QTest::newRow("Notenbuch") << false << "Daten/7a-Mathematik.dat";
        QTest::newRow("Korrekturbuch") << true << "Daten/Zweitname.k00";
    }
    void zweitnameHaeltGeschriebeneDatei()
    {
        QFETCH(bool, korrekturbuch);
        QFETCH(QString, gehalten);
        const QString buch = korrekturbuch ? korrekturbuchdatei() : notenbuchdatei();
        const QString zweitname = daten() + QStringLiteral("Zweitname") + buch.right(4);
        QCOMPARE(::link(QFile::encodeName(buch).constData(), QFile::encodeName(zweitname).constData()), 0);
        gehalten = ordner->filePath(gehalten);

        Buchfenster *b = oeffnen(korrekturbuch, zweitname);
        QVERIFY(b && b->autosp->isActive());
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));
        speichern(b);
        QVERIFY(!b->geaendert);
        QCOMPARE(b->Tag, gehalten);
        QCOMPARE(buchfensterzudatei(gehalten), b);
        const QByteArray gespeichert = lesen(gehalten);

        eintragen(b, QStringLiteral("2"), 2);
        autospeichertakte(b, 1);
        QVERIFY(!b->geaendert);
        QVERIFY(lesen(gehalten) != gespeichert);
        QVERIFY(meldungstest::protokoll().isEmpty());
        QCOMPARE(buchfensterzudatei(gehalten), b);
        if (!korrekturbuch) {
            Notenbuchdaten gelesen;
            QVERIFY(notenbuchladen(gelesen, gehalten, daten()));
            QCOMPARE(gelesen.schueler[0].zellen[0].note, QStringLiteral("4 "));
            QCOMPARE(gelesen.schueler[1].zellen[0].note, QStringLiteral("2 "));
        }
    }

    // The book's file replaced from outside while the window is open, as a
    // sync client puts the other computer's newer version in its place: a
    // save asks first, naming the file ("Nein" the default), and a tick of
    // the autosave leaves it and says so once, however often it ticks. A
    // file whose size and time of last change are still those the window saw
    // is its own, though renumbered; and after its own save the window asks
    // nothing.
    void vonAussenErsetzt_data()
    {
        QTest::addColumn<bool>("korrekturbuch");
        QTest::addColumn<Weg>("weg");
        for (const bool kb : {false, true}) {
            const char *art = kb ? "Korrekturbuch" : "Notenbuch";
            QTest::addRow("%s, speichern, Nein", art) << kb << Weg::SpeichernNein;
            QTest::addRow("%s, speichern, Ja", art) << kb << Weg::SpeichernJa;
            QTest::addRow("%s, Autospeichern", art) << kb << Weg::Autospeichern;
            QTest::addRow("%s, gleiche Größe und Zeit", art) << kb << Weg::Unveraendert;
        }
    }
    void vonAussenErsetzt()
    {
        QFETCH(bool, korrekturbuch);
        QFETCH(Weg, weg);
        const QString datei = korrekturbuch ? korrekturbuchdatei() : notenbuchdatei();
        const QString art = korrekturbuch ? QStringLiteral("Korrekturbuch") : QStringLiteral("Notenbuch");
        Buchfenster *b = oeffnen(korrekturbuch, datei);
        QVERIFY(b);
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));

        // The other computer's version: the same book with another entry.
        QByteArray fremd = lesen(datei);
        if (weg != Weg::Unveraendert) {
            QTemporaryDir anderer;
            if (korrekturbuch) {
                Korrekturbuchdaten kb = korrekturbuchbauen(0, 3, 2);
                kb.arbeit = QStringLiteral("Stegreifaufgabe");
                const QString pfad = anderer.filePath(QStringLiteral("x.k00"));
                QCOMPARE(korrekturbuchspeichern(kb, false, pfad), 0);
                fremd = lesen(pfad);
            } else {
                const QStringList namen{QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben")};
                const Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"), namen,
                                                           {QStringLiteral("1 ")});
                QCOMPARE(notenbuchspeichern(nb, true, anderer.path()), Speicherergebnis::Gespeichert);
                fremd = lesen(anderer.filePath(QStringLiteral("7a-Mathematik.dat")));
            }
        }
        QVERIFY(vonAussenErsetzen(datei, fremd, weg == Weg::Unveraendert));

        const QString frage = QStringLiteral("Die Datei\r\n%1\r\nwurde von außen geändert oder ersetzt (etwa beim "
                                             "Abgleich mit einem anderen Computer),\r\nseit das %2 7a (Mathematik) "
                                             "sie gelesen oder gespeichert hat.\r\nSoll sie überschrieben werden?")
                                  .arg(datei, art);
        switch (weg) {
        case Weg::SpeichernNein:
        case Weg::SpeichernJa: {
            const bool ja = weg == Weg::SpeichernJa;
            meldungstest::starten({ja ? antwort::Ja : antwort::Nein});
            meldungstest::mitEreignisschleife(20);
            speichern(b);
            QCOMPARE(meldungstest::protokoll().size(), 1);
            const Meldung m = meldungstest::protokoll().first();
            QCOMPARE(m.text, frage);
            QCOMPARE(m.stil, meldung::JaNeinMitNein);
            QCOMPARE(m.titel, QStringLiteral("Sicherheitsabfrage"));
            QCOMPARE(b->geaendert, !ja);
            QCOMPARE(lesen(datei) == fremd, !ja);
            if (!ja)
                return;
            // Written by the window itself: the next save asks nothing.
            meldungstest::starten({});
            eintragen(b, QStringLiteral("2"), 2);
            speichern(b);
            QVERIFY(!b->geaendert);
            QVERIFY(meldungstest::protokoll().isEmpty());
            break;
        }
        case Weg::Autospeichern: {
            meldungstest::starten({antwort::Ok});
            meldungstest::mitEreignisschleife(20);
            autospeichertakte(b, 6);
            QCOMPARE(meldungstest::protokoll().size(), 1);
            const Meldung m = meldungstest::protokoll().first();
            QCOMPARE(m.text, QStringLiteral("Das %1 7a (Mathematik) wurde nicht automatisch gespeichert.\r\n"
                                            "Die Datei\r\n%2\r\nwurde von außen geändert oder ersetzt, seit es "
                                            "sie gelesen oder gespeichert hat.\r\nIhre Änderungen sind nur in "
                                            "diesem Fenster; "
                                            "speichern Sie es selbst mit \"%1 speichern\".")
                                 .arg(art, datei));
            QCOMPARE(m.stil, meldung::Achtung);
            QCOMPARE(m.titel, QStringLiteral("Hinweis"));
            QVERIFY(b->geaendert);
            QCOMPARE(lesen(datei), fremd);
            break;
        }
        case Weg::Unveraendert:
            speichern(b);
            QVERIFY(meldungstest::protokoll().isEmpty());
            QVERIFY(!b->geaendert);
            QVERIFY(lesen(datei) != fremd);
            break;
        }
    }

    // A grade book saved into the data folder where another book's file of
    // that name lies: the question names the file it would replace, and for
    // a book read only in part says so; "Nein" (the default) leaves the file.
    void ueberschreibfrageNenntDatei_data()
    {
        QTest::addColumn<QString>("quelle"); // the book opened, in the program folder
        QTest::addColumn<bool>("teilweise");
        QTest::newRow("vom Stick") << "Stick/7a-Mathematik.dat" << false;
        QTest::newRow("nur zum Teil gelesene Kopie") << "Daten/Kopie.dat" << true;
    }
    void ueberschreibfrageNenntDatei()
    {
        QFETCH(QString, quelle);
        QFETCH(bool, teilweise);
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Stick")));
        const QByteArray heil = lesen(notenbuchdatei());
        QByteArray inhalt = heil;
        if (teilweise) // cut short in the middle of the pupils
            inhalt.truncate(heil.size() - 30);
        QFile f(ordner->filePath(quelle));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
        f.close();

        meldungstest::starten({antwort::Ok, antwort::Nein});
        Buchfenster *b = oeffnen(false, ordner->filePath(quelle));
        QVERIFY(b);
        QCOMPARE(b->beschaedigt(), teilweise);
        speichern(b);
        const QList<Meldung> meldungen = meldungstest::protokoll();
        QCOMPARE(meldungen.size(), teilweise ? 2 : 1);
        const Meldung m = meldungen.last();
        QCOMPARE(m.text, QStringLiteral("Es gibt schon ein Notenbuch 7a (Mathematik):\r\n") + notenbuchdatei()
                             + (teilweise ? QStringLiteral("\r\nDieses Notenbuch konnte nicht vollständig gelesen "
                                                           "werden;\r\ndie Datei enthielte danach nur, was davon "
                                                           "gelesen wurde.")
                                          : QString())
                             + QStringLiteral("\r\nSoll es überschrieben werden?"));
        QCOMPARE(m.stil, meldung::JaNeinMitNein);
        QCOMPARE(lesen(notenbuchdatei()), heil);
        QCOMPARE(b->Tag, ordner->filePath(quelle));
    }
};

QTEST_MAIN(TstBuchdatei)
#include "tst_buchdatei.moc"
