// The file a book window holds: after a save it holds the file it wrote,
// under whatever name it was opened; a file replaced from outside, or changed
// in place with its size and time kept, is not written over without a
// question, and the autosave leaves it and says so; one that holds the
// window's bytes is its own, whatever its time, and so is the file it wrote
// when it can no longer be read; what it writes its owner can read back; a
// file larger than any book counts as changed without being read; the
// question before writing over a file names that file. A grade book's
// portal marks are judged as its file is. What the autosave cannot write it
// says once; two windows of one label are told apart by their files. Saves
// on a share whose client sets a file's time when it is closed and refuses
// to rename an open file ask nothing.
#include "app/hauptframe.h"
#include "core/dateiersetzen.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "core/textdatei.h"
#include "correction/anmelden.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "gradebook/anmelden.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchmenue.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/implatz.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/namensraum.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/tippen.h"
#include "widgets/fensterliste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Weg { SpeichernNein, SpeichernJa, Autospeichern, Unveraendert };
// When a sync client puts its file in place: after the window read the book,
// or while the window saves it, right before the last look.
enum class Wann { Vorher, Waehrend };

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

// The question before a save writes over a file replaced from outside, and
// the autosave's notice that it left such a file (art "Notenbuch" or "Korrekturbuch").
QString aussenFrage(const QString &datei, const QString &art)
{
    return QStringLiteral("Die Datei\r\n%1\r\nwurde von außen geändert oder ersetzt (etwa beim Abgleich mit einem "
                          "anderen Computer),\r\nseit das %2 7a (Mathematik) sie gelesen oder gespeichert hat.\r\n"
                          "Soll sie überschrieben werden?")
        .arg(datei, art);
}
QString aussenHinweis(const QString &datei, const QString &art)
{
    return QStringLiteral("Das %1 7a (Mathematik) wurde nicht automatisch gespeichert.\r\nDie Datei\r\n%2\r\nwurde "
                          "von außen geändert oder ersetzt, seit es sie gelesen oder gespeichert hat.\r\nIhre "
                          "Änderungen sind nur in diesem Fenster; speichern Sie es selbst mit \"%1 speichern\".")
        .arg(art, datei);
}

// The question before a save writes over portal marks put there from
// outside, and the autosave's notice that it left them.
QString portalmarkenFrage(const QString &datei)
{
    return QStringLiteral("Die Datei\r\n%1\r\nmit den Portalmarken des Notenbuchs 7a (Mathematik)\r\nwurde von "
                          "außen geändert oder dorthin gelegt (etwa beim Abgleich mit einem anderen Computer),\r\n"
                          "seit das Notenbuch geöffnet oder gespeichert wurde.\r\nSoll sie überschrieben werden?")
        .arg(datei);
}
QString portalmarkenHinweis(const QString &datei)
{
    return QStringLiteral("Das Notenbuch 7a (Mathematik) wurde nicht automatisch gespeichert.\r\nDie Datei\r\n%1\r\n"
                          "mit seinen Portalmarken wurde von außen geändert oder dorthin gelegt,\r\nseit es "
                          "geöffnet oder gespeichert wurde.\r\nIhre Änderungen sind nur in diesem Fenster; "
                          "speichern Sie es selbst mit \"Notenbuch speichern\".")
        .arg(datei);
}

// The names in a folder, hidden ones included.
QStringList namen(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Which file of a book is changed from outside.
enum class Buchteil { Notenbuch, Portalmarken, Korrekturbuch };

Q_DECLARE_METATYPE(Weg)
Q_DECLARE_METATYPE(Buchteil)
Q_DECLARE_METATYPE(Wann)
Q_DECLARE_METATYPE(Ersetzstand)

class TstBuchdatei : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Hauptframe> haupt;
    Testkatalog katalog;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }
    QString notenbuchdatei() const { return daten() + QStringLiteral("7a-Mathematik.dat"); }
    QString korrekturbuchdatei() const { return daten() + QStringLiteral("7a-Mathematik.k00"); }
    QString portalmarkendatei() const { return daten() + QStringLiteral("7a-Mathematik.ueb"); }
    // The file of that part of the book.
    QString dateivon(Buchteil teil) const
    {
        return teil == Buchteil::Korrekturbuch  ? korrekturbuchdatei()
               : teil == Buchteil::Portalmarken ? portalmarkendatei()
                                                : notenbuchdatei();
    }
    // The kind of book the questions name.
    static QString artvon(Buchteil teil)
    {
        return teil == Buchteil::Korrekturbuch ? QStringLiteral("Korrekturbuch") : QStringLiteral("Notenbuch");
    }
    // One row for each part of a book.
    static void buchteilzeilen()
    {
        QTest::addColumn<Buchteil>("teil");
        QTest::newRow("Notenbuch") << Buchteil::Notenbuch;
        QTest::newRow("Portalmarken") << Buchteil::Portalmarken;
        QTest::newRow("Korrekturbuch") << Buchteil::Korrekturbuch;
    }
    // From now on the data folder behaves as a share whose client does what
    // art lists ("zeit", "sperre"; tests/hilfen/freigabeschicht.cpp). False
    // when that module is not preloaded into this program.
    bool freigabe(const char *art) const
    {
        qputenv("KESTRO_FREIGABE", QFile::encodeName(daten()));
        qputenv("KESTRO_FREIGABE_ART", art);
        return dlsym(RTLD_DEFAULT, "kestro_freigabeschicht") != nullptr;
    }

    Buchfenster *oeffnen(bool korrekturbuch, const QString &pfad)
    {
        haupt->Tag = pfad;
        if (korrekturbuch)
            return Korrekturbuch::erzeugen();
        return Notenbuch::erzeugen();
    }
    // An entry typed and finished, as the teacher types it: in a grade book
    // into the first column of pupil zeile (0: where the cursor stands), in a
    // correction book where the cursor stands (it moves on after each entry).
    static void eintragen(Buchfenster *b, const QString &text, int zeile = 1)
    {
        auto *nb = qobject_cast<Notenbuch *>(b);
        FlexGrid *gitter = nb ? nb->nf : qobject_cast<Korrekturbuch *>(b)->kf;
        if (nb && zeile > 0)
            gitter->setRowCol(zeile, 6);
        tippen(gitter, text);
        QTest::keyClick(gitter, Qt::Key_Return);
        QVERIFY(b->geaendert);
    }
    // The cursor on a grade book's first empty grade; a correction book's stays where it is.
    static void leereZelleWaehlen(Buchfenster *b)
    {
        auto *nb = qobject_cast<Notenbuch *>(b);
        for (int r = 1; nb && r < nb->nf->Rows(); ++r)
            for (int c = 6; c < nb->nf->Cols(); ++c)
                if (nb->nf->TextMatrix(r, c).trimmed().isEmpty()) {
                    nb->nf->setRowCol(r, c);
                    return;
                }
        QVERIFY(!nb);
    }
    // "Notenbuch speichern" or "Korrekturbuch speichern" from the window's menu.
    static void speichern(Buchfenster *b)
    {
        if (auto *nb = qobject_cast<Notenbuch *>(b))
            nb->Menueleiste->NB_Speichern->trigger();
        else
            qobject_cast<Korrekturbuch *>(b)->Menueleiste->KB_datei_steichern->trigger();
    }
    // After the window wrote its file itself: another entry, and its save
    // asks nothing.
    static void nochmalsSpeichern(Buchfenster *b)
    {
        meldungstest::starten({});
        eintragen(b, QStringLiteral("2"), 2);
        speichern(b);
        QVERIFY(!b->geaendert);
        QVERIFY(meldungstest::protokoll().isEmpty());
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
    // The other computer's version of the book: the same book with another entry.
    static QByteArray fremdeFassung(bool korrekturbuch)
    {
        QTemporaryDir anderer;
        if (korrekturbuch) {
            Korrekturbuchdaten kb = korrekturbuchbauen(0, 3, 2);
            kb.arbeit = QStringLiteral("Stegreifaufgabe");
            const QString pfad = anderer.filePath(QStringLiteral("x.k00"));
            return korrekturbuchspeichern(kb, false, pfad) == 0 ? lesen(pfad) : QByteArray();
        }
        const QStringList namen{QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben")};
        const Notenbuchdaten nb =
            kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"), namen, {QStringLiteral("1 ")});
        return notenbuchspeichern(nb, true, anderer.path()) == Speicherergebnis::Gespeichert
                   ? lesen(anderer.filePath(QStringLiteral("7a-Mathematik.dat")))
                   : QByteArray();
    }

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
        qunsetenv("KESTRO_FREIGABE");
        qunsetenv("KESTRO_FREIGABE_ART");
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

        const QByteArray fremd = weg == Weg::Unveraendert ? lesen(datei) : fremdeFassung(korrekturbuch);
        QVERIFY(!fremd.isEmpty());
        QVERIFY(vonAussenErsetzen(datei, fremd, weg == Weg::Unveraendert));

        const QString frage = aussenFrage(datei, art);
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
            nochmalsSpeichern(b);
            break;
        }
        case Weg::Autospeichern: {
            meldungstest::starten({antwort::Ok});
            meldungstest::mitEreignisschleife(20);
            autospeichertakte(b, 6);
            QCOMPARE(meldungstest::protokoll().size(), 1);
            const Meldung m = meldungstest::protokoll().first();
            QCOMPARE(m.text, aussenHinweis(datei, art));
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

    // A book's file, a grade book's portal marks among them, changed in place
    // from outside with its size and time kept (a share's client that serves
    // them from its cache, a stick's 2-second times, a copy that keeps the
    // time), after the window read it or while it saves it, right before the
    // last look: it holds other bytes, so a save asks first ("Nein" leaves
    // it; after "Ja" the next save asks nothing) and the autosave leaves it
    // and says so. A file that holds the window's bytes with its time moved
    // is the window's own: written without a question.
    void imPlatzGeaendert_data()
    {
        QTest::addColumn<Buchteil>("teil");
        QTest::addColumn<Wann>("wann");
        QTest::addColumn<Weg>("weg");
        const std::pair<Buchteil, const char *> teile[] = {{Buchteil::Notenbuch, "Notenbuch"},
                                                           {Buchteil::Portalmarken, "Portalmarken"},
                                                           {Buchteil::Korrekturbuch, "Korrekturbuch"}};
        for (const auto &[teil, name] : teile) {
            QTest::addRow("%s, speichern, Nein", name) << teil << Wann::Vorher << Weg::SpeichernNein;
            QTest::addRow("%s, speichern, Ja", name) << teil << Wann::Vorher << Weg::SpeichernJa;
            QTest::addRow("%s, Autospeichern", name) << teil << Wann::Vorher << Weg::Autospeichern;
            QTest::addRow("%s, gleicher Inhalt, neue Zeit", name) << teil << Wann::Vorher << Weg::Unveraendert;
            QTest::addRow("%s, beim Speichern, speichern, Nein", name) << teil << Wann::Waehrend << Weg::SpeichernNein;
            QTest::addRow("%s, beim Speichern, Autospeichern", name) << teil << Wann::Waehrend << Weg::Autospeichern;
            QTest::addRow("%s, beim Speichern, gleicher Inhalt, neue Zeit", name)
                << teil << Wann::Waehrend << Weg::Unveraendert;
        }
    }
    void imPlatzGeaendert()
    {
        QFETCH(Buchteil, teil);
        QFETCH(Wann, wann);
        QFETCH(Weg, weg);
        const bool korrekturbuch = teil == Buchteil::Korrekturbuch;
        const QString art = artvon(teil);
        const QString datei = dateivon(teil);
        // The book as the window reads it and another version of it of the
        // same size: another exam name, another grade, the portal mark on
        // another pupil.
        QByteArray fremd;
        {
            QTemporaryDir anderer;
            if (korrekturbuch) {
                Korrekturbuchdaten kb = korrekturbuchbauen(0, 3, 2);
                kb.arbeit = QStringLiteral("2. Schulaufgabe");
                const QString pfad = anderer.filePath(QStringLiteral("7a-Mathematik.k00"));
                QCOMPARE(korrekturbuchspeichern(kb, false, pfad), 0);
                fremd = lesen(pfad);
            } else {
                const QStringList namen{QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben")};
                Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"), namen);
                nb.schueler[0].zellen[1].portalmarke = true;
                QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
                nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"), namen,
                                      {QStringLiteral("1 ")});
                nb.schueler[1].zellen[1].portalmarke = true;
                QCOMPARE(notenbuchspeichern(nb, true, anderer.path()), Speicherergebnis::Gespeichert);
                fremd = lesen(anderer.filePath(QFileInfo(datei).fileName()));
            }
        }
        const QByteArray eigen = lesen(datei);
        QCOMPARE(fremd.size(), eigen.size());
        QVERIFY(fremd != eigen);
        const QByteArray buch = lesen(notenbuchdatei());

        Buchfenster *b = oeffnen(korrekturbuch, korrekturbuch ? datei : notenbuchdatei());
        QVERIFY(b);
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));
        const bool gleich = weg == Weg::Unveraendert;
        const QByteArray aussen = gleich ? eigen : fremd;
        if (wann == Wann::Vorher)
            QVERIFY(imPlatzSchreiben(datei, aussen, gleich));
        bool geschrieben = wann == Wann::Vorher;
        ersetzenbeobachten([&](const QString &ziel, Ersetzstand stand) {
            if (ziel == datei && stand == Ersetzstand::Geschrieben && !geschrieben)
                QVERIFY((geschrieben = imPlatzSchreiben(datei, aussen, gleich)));
        });

        const bool autospeichern = weg == Weg::Autospeichern;
        const bool ja = weg == Weg::SpeichernJa;
        meldungstest::starten(gleich ? QList<qint32>{}
                                     : QList<qint32>{autospeichern ? antwort::Ok : ja ? antwort::Ja : antwort::Nein});
        meldungstest::mitEreignisschleife(20);
        if (autospeichern)
            autospeichertakte(b, 3);
        else
            speichern(b);
        ersetzenbeobachten({});
        QVERIFY(geschrieben);
        const bool portalmarken = teil == Buchteil::Portalmarken;
        if (gleich) {
            QVERIFY(meldungstest::protokoll().isEmpty());
            QVERIFY(!b->geaendert);
            QVERIFY(lesen(korrekturbuch ? datei : notenbuchdatei()) != (korrekturbuch ? eigen : buch));
            return;
        }
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.text, autospeichern ? (portalmarken ? portalmarkenHinweis(datei) : aussenHinweis(datei, art))
                                       : (portalmarken ? portalmarkenFrage(datei) : aussenFrage(datei, art)));
        QCOMPARE(m.stil, autospeichern ? meldung::Achtung : meldung::JaNeinMitNein);
        QCOMPARE(b->geaendert, !ja);
        QCOMPARE(lesen(datei) == fremd, !ja);
        if (portalmarken)
            QCOMPARE(lesen(notenbuchdatei()) == buch, !ja);
        if (!ja)
            return;
        nochmalsSpeichern(b);
    }

    // A book's file, a grade book's portal marks among them, made unreadable
    // to the teacher (mode 000) while the window is open: the save asks, as
    // for a file changed from outside. After "Ja" the file it wrote is one
    // its owner can read back (nothing more than that), so the next
    // save by hand asks nothing, and the autosave saves. Its own write made
    // unreadable later is still its own by its identity, size and time: the
    // autosave saves it without a notice.
    void eigeneDateiUnlesbar_data()
    {
        buchteilzeilen();
    }
    void eigeneDateiUnlesbar()
    {
        QFETCH(Buchteil, teil);
        OHNE_VORRECHTE({});
        const bool korrekturbuch = teil == Buchteil::Korrekturbuch;
        const QString art = artvon(teil);
        const QString datei = dateivon(teil);
        const QByteArray name = QFile::encodeName(datei);
        Buchfenster *b = oeffnen(korrekturbuch, korrekturbuch ? datei : notenbuchdatei());
        QVERIFY(b);
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));
        QCOMPARE(::chmod(name.constData(), 0), 0);

        meldungstest::starten({antwort::Ja});
        speichern(b);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text, teil == Buchteil::Portalmarken
                                                             ? portalmarkenFrage(datei)
                                                             : aussenFrage(datei, art));
        QVERIFY(!b->geaendert);
        struct stat st {};
        QCOMPARE(::stat(name.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0400));

        nochmalsSpeichern(b);
        leereZelleWaehlen(b);
        eintragen(b, QStringLiteral("3"), 0);
        autospeichertakte(b, 1);
        QVERIFY(!b->geaendert);
        QVERIFY(meldungstest::protokoll().isEmpty());

        QCOMPARE(::chmod(name.constData(), 0), 0);
        leereZelleWaehlen(b);
        eintragen(b, QStringLiteral("1"), 0);
        autospeichertakte(b, 1);
        QVERIFY(!b->geaendert);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // A file of more than 16 MB in a book's place, a grade book's portal
    // marks among them (sparse: it takes no disk): larger than any book, it
    // counts as changed from outside, by its size alone. Neither the save by
    // hand, which asks ("Nein" leaves it), nor the autosave's ticks, which
    // leave it and say so once, read it.
    void grosseDateiUngelesen_data()
    {
        buchteilzeilen();
    }
    void grosseDateiUngelesen()
    {
        QFETCH(Buchteil, teil);
        const bool korrekturbuch = teil == Buchteil::Korrekturbuch;
        const bool portalmarken = teil == Buchteil::Portalmarken;
        const QString art = artvon(teil);
        const QString datei = dateivon(teil);
        Buchfenster *b = oeffnen(korrekturbuch, korrekturbuch ? datei : notenbuchdatei());
        QVERIFY(b);
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));
        const qint64 gross = hoechstBuchdateigroesse + 1024 * 1024;
        QVERIFY(QFile::resize(datei, gross));

        const qint64 vorher = gelesenebytes();
        QVERIFY2(vorher >= 0, "the kernel keeps no count of this process's reads (/proc/self/io)");
        meldungstest::starten({antwort::Nein, antwort::Ok});
        meldungstest::mitEreignisschleife(20);
        speichern(b);
        autospeichertakte(b, 3);
        // Not one of those looks read the file, nor a large part of it.
        QVERIFY2(gelesenebytes() - vorher < 1024 * 1024, qPrintable(QString::number(gelesenebytes() - vorher)));
        QCOMPARE(meldungstest::protokoll().size(), 2);
        QCOMPARE(meldungstest::protokoll()[0].text, portalmarken ? portalmarkenFrage(datei) : aussenFrage(datei, art));
        QCOMPARE(meldungstest::protokoll()[1].text,
                 portalmarken ? portalmarkenHinweis(datei) : aussenHinweis(datei, art));
        QVERIFY(b->geaendert);
        QCOMPARE(QFileInfo(datei).size(), gross);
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

    // The data folder made unwritable under a book with an entry typed (here
    // mounted read-only, as a write-protected stick): the autosave goes on
    // trying at every tick but says so once, naming the file, the reason and
    // that the entries are only in the window. A save the teacher asks for
    // reports each time.
    void autospeichernOhneSchreibrecht_data()
    {
        QTest::addColumn<bool>("korrekturbuch");
        QTest::newRow("Notenbuch") << false;
        QTest::newRow("Korrekturbuch") << true;
    }
    void autospeichernOhneSchreibrecht()
    {
        QFETCH(bool, korrekturbuch);
        const char *ort = "KESTRO_TEST_NURLESEN";
        if (!namensraum::innen()) {
            QTemporaryDir nurlesen;
            const QList<QPair<QString, QString>> werte{{QString::fromLatin1(ort), nurlesen.path()}};
            IM_ZWEITEN_PFAD(daten(), nurlesen.path(), werte, namensraum::Einhaengung::NurLesen);
            return;
        }
        einstellungen.Daten = qEnvironmentVariable(ort) + u'/';
        const QString datei = einstellungen.Daten + (korrekturbuch ? QStringLiteral("7a-Mathematik.k00")
                                                                   : QStringLiteral("7a-Mathematik.dat"));
        const QString art = korrekturbuch ? QStringLiteral("Korrekturbuch") : QStringLiteral("Notenbuch");
        Buchfenster *b = oeffnen(korrekturbuch, datei);
        QVERIFY(b);
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));
        const QString grund =
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: Der Datenträger ist schreibgeschützt.")
                .arg(datei);

        meldungstest::starten({antwort::Ok});
        meldungstest::mitEreignisschleife(20);
        autospeichertakte(b, 12);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.text, QStringLiteral("Das %1 7a (Mathematik) wurde nicht automatisch gespeichert.\r\n%2\r\n"
                                        "Ihre Änderungen sind nur in diesem Fenster.\r\nDie automatische Speicherung "
                                        "versucht es weiter und speichert, sobald wieder geschrieben werden kann.")
                             .arg(art, grund));
        QCOMPARE(m.stil, meldung::Achtung);
        QCOMPARE(m.titel, QStringLiteral("Hinweis"));
        QVERIFY(b->geaendert);

        meldungstest::starten({antwort::Ok, antwort::Ok});
        speichern(b);
        speichern(b);
        QCOMPARE(meldungstest::protokoll().size(), 2);
        for (const Meldung &fehler : meldungstest::protokoll()) {
            QCOMPARE(fehler.text,
                     QStringLiteral("Das %1 7a (Mathematik) wurde nicht gespeichert.\r\n%2").arg(art, grund));
            QCOMPARE(fehler.stil, meldung::Stopp);
            QCOMPARE(fehler.titel, QStringLiteral("Fehler"));
        }
        QVERIFY(b->geaendert);

        // Writable again: the next tick saves, without a word.
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,bind,rw"),
                                                             qEnvironmentVariable(ort)}),
                 0);
        meldungstest::starten({});
        autospeichertakte(b, 1);
        QVERIFY(!b->geaendert);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // A book that could be read only in part, an entry typed, saved by hand
    // over its own file: asked first, saying that what could not be read is
    // then lost ("Nein" the default). "Nein" leaves the file as it was; after
    // "Ja" the file holds all the window shows, and the next save asks nothing.
    void teilweiseGelesenSelbstGespeichert_data()
    {
        QTest::addColumn<bool>("korrekturbuch");
        QTest::addColumn<bool>("ja");
        for (const bool kb : {false, true}) {
            const char *art = kb ? "Korrekturbuch" : "Notenbuch";
            QTest::addRow("%s, Nein", art) << kb << false;
            QTest::addRow("%s, Ja", art) << kb << true;
        }
    }
    void teilweiseGelesenSelbstGespeichert()
    {
        QFETCH(bool, korrekturbuch);
        QFETCH(bool, ja);
        const QString datei = korrekturbuch ? korrekturbuchdatei() : notenbuchdatei();
        const QString art = korrekturbuch ? QStringLiteral("Korrekturbuch") : QStringLiteral("Notenbuch");
        QVERIFY(QFile::remove(datei));
        QVERIFY(QFile::copy(QStringLiteral(KESTRO_FIXTURES "/buchdateien/gekuerzt") + datei.right(4), datei));
        QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray vorher = lesen(datei);

        meldungstest::starten({antwort::Ok}); // the warning at the opening
        Buchfenster *b = oeffnen(korrekturbuch, datei);
        QVERIFY(b && b->beschaedigt());
        b->autosp->stop();
        leereZelleWaehlen(b);
        eintragen(b, QStringLiteral("4"), 0);
        meldungstest::starten({ja ? antwort::Ja : antwort::Nein});
        speichern(b);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.text, QStringLiteral("Das %1 7a (Mathematik) konnte beim Öffnen nicht vollständig gelesen werden."
                                        "\r\nWird es in\r\n%2\r\ngespeichert, geht verloren, was davon nicht gelesen "
                                        "werden konnte.\r\nSoll es trotzdem gespeichert werden?")
                             .arg(art, datei));
        QCOMPARE(m.stil, meldung::JaNeinMitNein);
        QCOMPARE(m.titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(b->geaendert, !ja);
        QCOMPARE(lesen(datei) == vorher, !ja);
        if (!ja)
            return;
        QVERIFY(!b->beschaedigt());
        meldungstest::starten({});
        leereZelleWaehlen(b);
        eintragen(b, QStringLiteral("2"), 0);
        speichern(b);
        QVERIFY(!b->geaendert);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // Portal marks that could not be read whole when the book opened (their
    // file refused to the teacher, or cut short) are judged as a book read
    // in part: the opening says that the book is not saved automatically,
    // and the autosave's ticks write nothing and say nothing; a save by hand
    // asks, naming that file. "Nein" writes neither file and leaves the book
    // changed; after "Ja" both are written, the marks load whole, and the
    // next save asks nothing and the autosave saves again.
    void portalmarkenTeilweiseGelesen_data()
    {
        QTest::addColumn<bool>("unlesbar"); // mode 000, else cut short after its first mark
        QTest::addColumn<bool>("ja");
        for (const bool unlesbar : {true, false}) {
            const char *art = unlesbar ? "unlesbar" : "gekuerzt";
            QTest::addRow("%s, Nein", art) << unlesbar << false;
            QTest::addRow("%s, Ja", art) << unlesbar << true;
        }
    }
    void portalmarkenTeilweiseGelesen()
    {
        QFETCH(bool, unlesbar);
        QFETCH(bool, ja);
        if (unlesbar)
            OHNE_VORRECHTE({});
        const QString ueb = portalmarkendatei();
        const QByteArray name = QFile::encodeName(ueb);
        // Every grade of the book already typed into the portal.
        Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"),
                                             {QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben")});
        for (Schuelerzeile &z : nb.schueler)
            for (Notenzelle &zelle : z.zellen)
                zelle.portalmarke = true;
        QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
        if (!unlesbar)
            QVERIFY(QFile::resize(ueb, lesen(ueb).indexOf('\n') + 1));
        const QByteArray marken = lesen(ueb);
        const QByteArray buch = lesen(notenbuchdatei());
        if (unlesbar)
            QCOMPARE(::chmod(name.constData(), 0), 0);
        const Dateiort vorher = dateiortbestimmen(ueb);
        // Neither file written: the portal marks' file is still the one read.
        const auto unberuehrt = [&] {
            const Dateiort jetzt = dateiortbestimmen(ueb);
            return jetzt.knoten == vorher.knoten && jetzt.groesse == vorher.groesse
                   && jetzt.geaendert == vorher.geaendert && lesen(notenbuchdatei()) == buch;
        };

        meldungstest::starten({antwort::Ok}); // the warning at the opening
        Buchfenster *b = oeffnen(false, notenbuchdatei());
        QVERIFY(b && !b->beschaedigt());
        b->autosp->stop();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text,
                 QStringLiteral("Die Datei \"%1\" %2\r\nDas Notenbuch wird deshalb nicht automatisch gespeichert.")
                     .arg(ueb, unlesbar ? QStringLiteral("kann nicht gelesen werden: Zugriff verweigert.")
                                        : QStringLiteral("ist beschädigt: sie endet nach Zeile 1.")));
        // A grade whose mark was read (cut short: the first pupil's first) takes no entry.
        eintragen(b, QStringLiteral("4"), 2);
        meldungstest::starten({});
        autospeichertakte(b, 3);
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(b->geaendert);
        QVERIFY(unberuehrt());

        meldungstest::starten({ja ? antwort::Ja : antwort::Nein});
        speichern(b);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.text, QStringLiteral("Die Portalmarken des Notenbuchs 7a (Mathematik) konnten beim Öffnen nicht "
                                        "vollständig gelesen werden.\r\nWird es gespeichert, gehen in\r\n%1\r\ndie "
                                        "Portalmarken verloren, die nicht gelesen werden konnten;\r\ndie Noten dazu "
                                        "gelten dann als noch nicht ins Portal übertragen.\r\nSoll es trotzdem "
                                        "gespeichert werden?")
                             .arg(ueb));
        QCOMPARE(m.stil, meldung::JaNeinMitNein);
        QCOMPARE(m.titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(b->geaendert, !ja);
        QCOMPARE(unberuehrt(), !ja);
        if (!ja) {
            QCOMPARE(::chmod(name.constData(), 0600), 0);
            QCOMPARE(lesen(ueb), marken);
            return;
        }
        Notenbuchdaten gelesen;
        bool unvollstaendig = true;
        QVERIFY(notenbuchladen(gelesen, notenbuchdatei(), daten(), nullptr, nullptr, nullptr, &unvollstaendig));
        QVERIFY(!unvollstaendig);
        meldungstest::starten({});
        for (const bool autospeichern : {false, true}) {
            // Free cells of the second column.
            qobject_cast<Notenbuch *>(b)->nf->setRowCol(autospeichern ? 2 : 1, 7);
            eintragen(b, autospeichern ? QStringLiteral("3") : QStringLiteral("2"), 0);
            if (autospeichern)
                autospeichertakte(b, 1);
            else
                speichern(b);
            QVERIFY(!b->geaendert);
        }
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // What lies where a grade book's portal marks belong may hold none: an
    // empty file, or a folder, there when the book opens or put there later.
    // Nothing can be lost there, so no save asks first. An empty file is read
    // as no marks: the opening says nothing and the book saves as any other.
    // A folder can be neither read (the opening says so) nor written: each
    // save by hand reports that, the autosave tells it once over its ticks,
    // and both files and the changed flag stay; once the folder is gone, the
    // autosave saves again.
    void portalmarkenOhneMarken_data()
    {
        QTest::addColumn<QString>("ueb");
        QTest::newRow("leer") << "leer";
        QTest::newRow("Ordner") << "Ordner";
        QTest::newRow("Ordner danach") << "Ordner danach";
    }
    void portalmarkenOhneMarken()
    {
        QFETCH(QString, ueb);
        const QString marken = portalmarkendatei();
        const auto ordnerlegen = [&marken] { return QFile::remove(marken) && QDir().mkdir(marken); };
        // Each box of the step just done, as text, style and title.
        const auto boxen = [] {
            QStringList b;
            for (const Meldung &m : meldungstest::protokoll())
                b << QStringLiteral("%1|%2|%3").arg(m.text).arg(m.stil).arg(m.titel);
            return b;
        };
        if (ueb == u"leer")
            QVERIFY(QFile::resize(marken, 0));
        else if (ueb == u"Ordner")
            QVERIFY(ordnerlegen());

        meldungstest::starten({antwort::Ok});
        Buchfenster *b = oeffnen(false, notenbuchdatei());
        QVERIFY(b && !b->beschaedigt());
        b->autosp->stop();
        QCOMPARE(boxen(), ueb == u"Ordner" ? QStringList{QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: "
                                                                        "Es ist ein Ordner.|%2|Warnung")
                                                             .arg(marken)
                                                             .arg(meldung::Achtung)}
                                           : QStringList());
        if (ueb == u"leer") {
            meldungstest::starten({});
            eintragen(b, QStringLiteral("4"));
            autospeichertakte(b, 1);
            QVERIFY(!b->geaendert);
            QVERIFY(meldungstest::protokoll().isEmpty());
            Notenbuchdaten gelesen;
            bool unvollstaendig = true;
            QVERIFY(notenbuchladen(gelesen, notenbuchdatei(), daten(), nullptr, nullptr, nullptr, &unvollstaendig));
            QVERIFY(!unvollstaendig && !lesen(marken).isEmpty());
            nochmalsSpeichern(b);
            return;
        }
        if (ueb == u"Ordner danach")
            QVERIFY(ordnerlegen());
        const QByteArray buch = lesen(notenbuchdatei());
        const QString grund =
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: An dieser Stelle steht ein Ordner.").arg(marken);
        eintragen(b, QStringLiteral("4"));
        meldungstest::starten({antwort::Ok});
        autospeichertakte(b, 3);
        QCOMPARE(boxen(), QStringList{QStringLiteral("Das Notenbuch 7a (Mathematik) wurde nicht automatisch "
                                                     "gespeichert.\r\n%1\r\nIhre Änderungen sind nur in diesem "
                                                     "Fenster.\r\nDie automatische Speicherung versucht es weiter und "
                                                     "speichert, sobald wieder geschrieben werden kann.|%2|Hinweis")
                                          .arg(grund)
                                          .arg(meldung::Achtung)});
        meldungstest::starten({antwort::Ok, antwort::Ok});
        speichern(b);
        speichern(b);
        // The box names the portal marks' file: it says first that the book was not saved either.
        const QString fehler = QStringLiteral("Das Notenbuch 7a (Mathematik) wurde nicht gespeichert.\r\n%1|%2|Fehler")
                                   .arg(grund)
                                   .arg(meldung::Stopp);
        QCOMPARE(boxen(), QStringList({fehler, fehler}));
        QVERIFY(b->geaendert);
        QCOMPARE(lesen(notenbuchdatei()), buch);
        QVERIFY(QFileInfo(marken).isDir());

        QVERIFY(QDir().rmdir(marken));
        meldungstest::starten({});
        autospeichertakte(b, 1);
        QVERIFY(!b->geaendert);
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(lesen(notenbuchdatei()) != buch);
        QVERIFY(!lesen(marken).isEmpty());
    }

    // The second file of a grade book's save, its portal marks, cannot take
    // its place once the first has: on a share, another program holds it
    // open. The window holds the file it wrote and stays marked changed; it
    // says that the grades were saved and the portal marks not, which are
    // only in the window. Nothing is left beside the book, and the old
    // portal marks are as they were. Once the other program lets go, the
    // next save writes both and asks nothing.
    void portalmarkenNichtErsetzt_data()
    {
        QTest::addColumn<bool>("autospeichern");
        QTest::newRow("Notenbuch speichern") << false;
        QTest::newRow("Autospeichern") << true;
    }
    void portalmarkenNichtErsetzt()
    {
        QFETCH(bool, autospeichern);
        QVERIFY2(freigabe("sperre"), "libkestro_freigabeschicht.so is not preloaded");
        const QString ueb = portalmarkendatei();
        const QByteArray alt = lesen(ueb);
        const Dateiort altort = dateiortbestimmen(ueb);
        Buchfenster *b = oeffnen(false, notenbuchdatei());
        QVERIFY(b);
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));
        auto leser = std::make_unique<QFile>(ueb);
        QVERIFY(leser->open(QIODevice::ReadOnly));
        meldungstest::starten({antwort::Ok});
        if (autospeichern)
            autospeichertakte(b, 1);
        else
            speichern(b);
        const QString grund = QStringLiteral("Die Noten sind in\r\n%1\r\ngespeichert, die Portalmarken aber nicht:\r\n"
                                             "Die Datei \"%2\" kann nicht geschrieben werden: Die Datei wird gerade "
                                             "benutzt.")
                                  .arg(notenbuchdatei(), ueb);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.text, autospeichern
                             ? QStringLiteral("Das Notenbuch 7a (Mathematik) wurde nur zum Teil automatisch "
                                              "gespeichert.\r\n%1\r\nDie Portalmarken sind nur in diesem Fenster.\r\n"
                                              "Die automatische Speicherung versucht es weiter und speichert, sobald "
                                              "wieder geschrieben werden kann.")
                                   .arg(grund)
                             : QStringLiteral("Das Notenbuch 7a (Mathematik) wurde nur zum Teil gespeichert.\r\n")
                                   + grund);
        QCOMPARE(m.stil, autospeichern ? meldung::Achtung : meldung::Stopp);
        QVERIFY(b->geaendert);
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, notenbuchdatei(), daten()));
        QCOMPARE(gelesen.schueler[0].zellen[0].note, QStringLiteral("4 "));
        QCOMPARE(lesen(ueb), alt);
        QVERIFY(nochdort(altort));
        QCOMPARE(namen(daten()), (QStringList{"7a-Mathematik.dat", "7a-Mathematik.k00", "7a-Mathematik.ueb"}));

        leser.reset();
        meldungstest::starten({});
        if (autospeichern)
            autospeichertakte(b, 1);
        else
            speichern(b);
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(!b->geaendert);
        QVERIFY(!nochdort(altort));
    }

    // A sync client puts the other computer's version in the book's place
    // while the window saves it. Before the rename the file is looked at
    // again: one put there meanwhile is not written over unasked (a question,
    // "Nein" here, or the autosave's notice). One put there right after the
    // rename is not taken for the window's own: the next save asks.
    void ersetztWaehrendDesSpeicherns_data()
    {
        QTest::addColumn<bool>("korrekturbuch");
        QTest::addColumn<Ersetzstand>("wann");
        QTest::addColumn<bool>("autospeichern");
        for (const bool kb : {false, true}) {
            const char *art = kb ? "Korrekturbuch" : "Notenbuch";
            QTest::addRow("%s, vor dem Umbenennen", art) << kb << Ersetzstand::Geschrieben << false;
            QTest::addRow("%s, vor dem Umbenennen, Autospeichern", art) << kb << Ersetzstand::Geschrieben << true;
            QTest::addRow("%s, nach dem Umbenennen", art) << kb << Ersetzstand::Ersetzt << false;
        }
    }
    void ersetztWaehrendDesSpeicherns()
    {
        QFETCH(bool, korrekturbuch);
        QFETCH(Ersetzstand, wann);
        QFETCH(bool, autospeichern);
        const QString datei = korrekturbuch ? korrekturbuchdatei() : notenbuchdatei();
        const QString art = korrekturbuch ? QStringLiteral("Korrekturbuch") : QStringLiteral("Notenbuch");
        const QByteArray fremd = fremdeFassung(korrekturbuch);
        QVERIFY(!fremd.isEmpty());
        Buchfenster *b = oeffnen(korrekturbuch, datei);
        QVERIFY(b);
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));
        bool ersetzt = false;
        ersetzenbeobachten([&](const QString &ziel, Ersetzstand stand) {
            if (ziel == datei && stand == wann && !ersetzt)
                QVERIFY((ersetzt = vonAussenErsetzen(datei, fremd)));
        });
        const bool danach = wann == Ersetzstand::Ersetzt;
        meldungstest::starten({autospeichern ? antwort::Ok : antwort::Nein});
        if (autospeichern)
            autospeichertakte(b, 1);
        else
            speichern(b);
        ersetzenbeobachten({});
        QVERIFY(ersetzt);
        QCOMPARE(b->geaendert, !danach);
        if (danach) {
            QVERIFY(meldungstest::protokoll().isEmpty());
            eintragen(b, QStringLiteral("2"), 2);
            speichern(b);
        }
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text,
                 autospeichern ? aussenHinweis(datei, art) : aussenFrage(datei, art));
        QVERIFY(b->geaendert);
        QCOMPARE(lesen(datei), fremd);
    }

    // Portal marks that a sync client delivers for an open grade book, after
    // the window read it or while it saves it, where there were some or
    // none: a save asks first, naming that file ("Nein" the default), and the
    // autosave leaves it and says so; neither writes the book then. After
    // "Ja" both files are written and the next save asks nothing. Where the
    // book's file was replaced too, its question covers its portal marks.
    void portalmarkenVonAussen_data()
    {
        QTest::addColumn<Wann>("wann");
        QTest::addColumn<Weg>("weg");
        QTest::addColumn<bool>("vorhanden"); // the book had portal marks when it was opened
        QTest::addColumn<bool>("buchauch");  // the book's file replaced as well
        QTest::newRow("ersetzt, speichern, Nein") << Wann::Vorher << Weg::SpeichernNein << true << false;
        QTest::newRow("ersetzt, speichern, Ja") << Wann::Vorher << Weg::SpeichernJa << true << false;
        QTest::newRow("ersetzt, Autospeichern") << Wann::Vorher << Weg::Autospeichern << true << false;
        QTest::newRow("angelegt, speichern, Nein") << Wann::Vorher << Weg::SpeichernNein << false << false;
        QTest::newRow("mit dem Buch ersetzt, speichern, Ja") << Wann::Vorher << Weg::SpeichernJa << true << true;
        QTest::newRow("beim Speichern ersetzt, speichern, Nein") << Wann::Waehrend << Weg::SpeichernNein << true << false;
        QTest::newRow("beim Speichern ersetzt, Autospeichern") << Wann::Waehrend << Weg::Autospeichern << true << false;
        QTest::newRow("beim Speichern angelegt, speichern, Nein") << Wann::Waehrend << Weg::SpeichernNein << false << false;
    }
    void portalmarkenVonAussen()
    {
        QFETCH(Wann, wann);
        QFETCH(Weg, weg);
        QFETCH(bool, vorhanden);
        QFETCH(bool, buchauch);
        const QString ueb = portalmarkendatei();
        QByteArray fremd;
        {
            QTemporaryDir anderer;
            Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"),
                                                 {QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben")},
                                                 {QStringLiteral("2 ")});
            nb.schueler[0].zellen[0].portalmarke = true;
            QCOMPARE(notenbuchspeichern(nb, true, anderer.path()), Speicherergebnis::Gespeichert);
            fremd = lesen(anderer.filePath(QStringLiteral("7a-Mathematik.ueb")));
        }
        if (!vorhanden)
            QVERIFY(QFile::remove(ueb));
        Buchfenster *b = oeffnen(false, notenbuchdatei());
        QVERIFY(b);
        b->autosp->stop();
        eintragen(b, QStringLiteral("4"));
        const QByteArray buch = buchauch ? fremdeFassung(false) : lesen(notenbuchdatei());
        if (wann == Wann::Vorher) {
            QVERIFY(vonAussenErsetzen(ueb, fremd));
            if (buchauch)
                QVERIFY(vonAussenErsetzen(notenbuchdatei(), buch));
        }
        bool geliefert = wann == Wann::Vorher;
        ersetzenbeobachten([&](const QString &ziel, Ersetzstand stand) {
            if (ziel == ueb && stand == Ersetzstand::Geschrieben && !geliefert)
                QVERIFY((geliefert = vonAussenErsetzen(ueb, fremd)));
        });
        const bool ja = weg == Weg::SpeichernJa;
        meldungstest::starten({weg == Weg::Autospeichern ? antwort::Ok : ja ? antwort::Ja : antwort::Nein});
        if (weg == Weg::Autospeichern)
            autospeichertakte(b, 1);
        else
            speichern(b);
        ersetzenbeobachten({});
        QVERIFY(geliefert);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text,
                 buchauch                        ? aussenFrage(notenbuchdatei(), QStringLiteral("Notenbuch"))
                 : weg == Weg::Autospeichern ? portalmarkenHinweis(ueb)
                                                 : portalmarkenFrage(ueb));
        QCOMPARE(b->geaendert, !ja);
        QCOMPARE(lesen(ueb) == fremd, !ja);
        QCOMPARE(lesen(notenbuchdatei()) == buch, !ja);
        if (!ja)
            return;
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, notenbuchdatei(), daten()));
        QVERIFY(!gelesen.schueler[0].zellen[0].portalmarke);
        nochmalsSpeichern(b);
    }

    // The data folder on a school's share, through a client that sets a
    // file's time of last change when it is closed, one that refuses to
    // rename a file still open, or both: the book's saves by hand, the
    // autosave's ticks and the save at its close write it and ask nothing
    // about the window's own file; nothing is left beside it.
    void aufDerFreigabe_data()
    {
        QTest::addColumn<bool>("korrekturbuch");
        QTest::addColumn<QString>("art");
        for (const bool kb : {false, true}) {
            const char *art = kb ? "Korrekturbuch" : "Notenbuch";
            QTest::addRow("%s, Zeit beim Schließen", art) << kb << "zeit";
            QTest::addRow("%s, offene Dateien gesperrt", art) << kb << "sperre";
            QTest::addRow("%s, beides", art) << kb << "zeit,sperre";
        }
    }
    void aufDerFreigabe()
    {
        QFETCH(bool, korrekturbuch);
        QFETCH(QString, art);
        const QString datei = korrekturbuch ? korrekturbuchdatei() : notenbuchdatei();
        // A grade book with room for five entries, each in a cell of its own.
        const Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"),
                                                   {QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben"),
                                                    QStringLiteral("Christ, Carla")});
        if (!korrekturbuch)
            QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
        QVERIFY2(freigabe(qPrintable(art)), "libkestro_freigabeschicht.so is not preloaded");
        const QStringList vorher = namen(daten());
        Buchfenster *b = oeffnen(korrekturbuch, datei);
        QVERIFY(b);
        b->autosp->stop();
        const auto neuerEintrag = [b](const char *text) {
            leereZelleWaehlen(b);
            eintragen(b, QString::fromLatin1(text), 0);
        };
        meldungstest::starten({});
        for (const char *note : {"1", "2"}) {
            neuerEintrag(note);
            speichern(b);
            QVERIFY(!b->geaendert);
        }
        for (const char *note : {"3", "4"}) {
            neuerEintrag(note);
            autospeichertakte(b, 1);
            QVERIFY(!b->geaendert);
        }
        QVERIFY(meldungstest::protokoll().isEmpty());

        neuerEintrag("5");
        meldungstest::starten({antwort::Ja});
        QVERIFY(b->rahmen()->close());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text,
                 korrekturbuch ? QStringLiteral("Korrekturbuch\r\n7a (Mathematik)\r\njetzt speichern ?")
                               : QStringLiteral("Notenbuch\r\n7a (Mathematik)\r\njetzt speichern?"));
        QCOMPARE(namen(daten()), vorher);
        // The last entry is in the file.
        QStringList eintraege;
        if (korrekturbuch) {
            Korrekturbuchdaten kb;
            QVERIFY(korrekturbuchladen(kb, datei));
            for (int r = 0; r < kb.schuelerzahl; ++r)
                for (int k = 1; k < kb.aufbau.spaltenzahl; ++k)
                    eintraege << kb.zeilen[size_t(r)].eintraege[size_t(k)].trimmed();
        } else {
            Notenbuchdaten gelesen;
            QVERIFY(notenbuchladen(gelesen, datei, daten()));
            for (int r = 0; r < gelesen.schuelerzahl; ++r)
                for (int k = 0; k < gelesen.aufbau.spaltenzahl; ++k)
                    eintraege << gelesen.schueler[size_t(r)].zellen[size_t(k)].note.trimmed();
        }
        QVERIFY2(eintraege.contains(QStringLiteral("5")), qPrintable(eintraege.join(u'|')));
    }

    // A stick's copy and the data folder's book, both "7a (Mathematik)", open
    // together; the stick book's save would write over the other window's
    // file. Its autosave says so once, naming its own file and the other
    // window, and advises what works: once that window is closed, the save
    // asks and writes. The teacher's save before is refused, naming both.
    void zweiFensterEinerBeschriftung()
    {
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Stick")));
        const QString stickbuch = ordner->filePath(QStringLiteral("Stick/7a-Mathematik.dat"));
        QVERIFY(QFile::copy(notenbuchdatei(), stickbuch));
        Buchfenster *stick = oeffnen(false, stickbuch);
        Buchfenster *datenbuch = oeffnen(false, notenbuchdatei());
        QVERIFY(stick && datenbuch && stick != datenbuch);
        stick->autosp->stop();
        datenbuch->autosp->stop();
        eintragen(stick, QStringLiteral("4"));
        const QString offen = QStringLiteral("Die Datei\r\n%1\r\nist im anderen Fenster \"Notenbuch: 7a (Mathematik)\" "
                                             "geöffnet.")
                                  .arg(notenbuchdatei());
        const QString buch = QStringLiteral("Das Notenbuch 7a (Mathematik) aus\r\n%1\r\n").arg(stickbuch);

        meldungstest::starten({antwort::Ok});
        meldungstest::mitEreignisschleife(20);
        autospeichertakte(stick, 12);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text,
                 buch + QStringLiteral("wurde nicht automatisch gespeichert.\r\n") + offen
                     + QStringLiteral("\r\nIhre Änderungen sind nur in diesem Fenster;\r\nschließen Sie jenes Fenster "
                                      "und speichern Sie dieses dann mit \"Notenbuch speichern\"."));

        meldungstest::starten({antwort::Ok});
        speichern(stick);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung abgelehnt = meldungstest::protokoll().first();
        QCOMPARE(abgelehnt.text, buch + QStringLiteral("wird nicht gespeichert.\r\n") + offen
                                     + QStringLiteral("\r\nBitte schließen Sie jenes Fenster und speichern Sie dann "
                                                      "noch einmal."));
        QCOMPARE(abgelehnt.stil, meldung::Stopp);

        QVERIFY(datenbuch->rahmen()->close());
        meldungstest::starten({antwort::Ja});
        speichern(stick);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text,
                 QStringLiteral("Es gibt schon ein Notenbuch 7a (Mathematik):\r\n%1\r\nSoll es überschrieben werden?")
                     .arg(notenbuchdatei()));
        QVERIFY(!stick->geaendert);
        QCOMPARE(stick->Tag, notenbuchdatei());
    }
};

QTEST_MAIN(TstBuchdatei)
#include "tst_buchdatei.moc"
