// The component as the program meets it: created from its registration in
// the build's program folder, called through the interface and by name.
#include "core/ulmex_interface.h"
#include "platform/komponenten.h"

#include <QFile>
#include <QLibrary>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Resolves the class's module from the registration file in the program folder; test
// registriertImProgrammordner expects the relative "libulmex21.so" entry to come back joined to
// KESTRO_BIN_DIR.
QString ulmexmodul()
{
    return komponentenmodul(komponentendatei(QStringLiteral(KESTRO_BIN_DIR)), QLatin1String(ulmex21::klassenkennung));
}

// Unreadable or missing files give the marker "<fehlt>" instead of empty bytes, so a failed
// QCOMPARE shows why the content differs.
QByteArray dateiinhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

} // namespace

// All slots share one instance u, created once in initTestCase and released in cleanupTestCase, so
// the module stays loaded and holds a live object for the whole run.
class TstUlmexClass : public QObject {
    Q_OBJECT
    _ulmex_class *u = nullptr;
    QTemporaryDir ordner; // settings files, and the user's configuration folder

private slots:
    void initTestCase()
    {
        // Set before any component call, so configuration the tests write lands in the temporary
        // folder and never in the real user's one.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ordner.path()));
        QString fehler;
        // objekterzeugen takes the registration file, class id, interface id and an error text
        // out-parameter; a null result fails the run with that text.
        u = static_cast<_ulmex_class *>(objekterzeugen(komponentendatei(QStringLiteral(KESTRO_BIN_DIR)),
                                                       QLatin1String(ulmex21::klassenkennung),
                                                       QLatin1String(ulmex21::schnittstellenkennung), &fehler));
        QVERIFY2(u, qPrintable(fehler));
    }
    void cleanupTestCase()
    {
        // Freeing the dispatch object must drop the module's last live instance; DllCanUnloadNow
        // below checks exactly that.
        delete u->dispatch(); // a client may free its instance
        // Loading the already loaded library yields the same process-wide module, so its instance
        // count is the one the tests used.
        QLibrary modul(ulmexmodul());
        QVERIFY(modul.load());
        // resolve gives null for a missing export; the && keeps the null pointer from being
        // called.
        const auto entladbar = reinterpret_cast<bool (*)()>(modul.resolve("DllCanUnloadNow"));
        QVERIFY(entladbar && entladbar());
    }

    void registriertImProgrammordner()
    {
        QCOMPARE(ulmexmodul(), QStringLiteral(KESTRO_BIN_DIR "/libulmex21.so"));
        // Entered relative to the program folder, which may move as a whole.
        const QSettings eintraege(komponentendatei(QStringLiteral(KESTRO_BIN_DIR)), QSettings::IniFormat);
        QCOMPARE(eintraege.value(QLatin1String(ulmex21::klassenkennung) + QStringLiteral("/Modul")).toString(),
                 QStringLiteral("libulmex21.so"));
        QLibrary modul(ulmexmodul());
        QVERIFY(modul.load());
        const auto entladbar = reinterpret_cast<bool (*)()>(modul.resolve("DllCanUnloadNow"));
        // The instance from initTestCase still lives here, so the module must refuse to unload.
        QVERIFY(entladbar && !entladbar()); // our instance is alive
        // Only the one class with the one interface.
        const auto erzeugen = reinterpret_cast<void *(*)(const char *, const char *)>(modul.resolve("DllGetClassObject"));
        QVERIFY(erzeugen);
        // Only the registered class id with the registered interface id creates an object; any
        // other id on either side yields null.
        QVERIFY(!erzeugen(ulmex21::klassenkennung, "{00000000-0000-0000-0000-000000000000}"));
        QVERIFY(!erzeugen("{00000000-0000-0000-0000-000000000000}", ulmex21::schnittstellenkennung));
    }

    // zahl is ignored by u_sl, is the field number for u_extrahiere (counted from 1, so "a;b;c"
    // field 2 is "b", field 3 of "a;b" is empty) and the part selector for u_pfadex (1 folder, 4
    // extension, 5 path without extension, 9 name without the "[1]" suffix).
    void pfadeUndFelder_data()
    {
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zahl");
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("u_sl Laufwerk") << "u_sl" << "C:" << 0 << "" << "C:";
        QTest::newRow("u_sl Ordner") << "u_sl" << "/home/lehrer/Daten" << 0 << "" << "/home/lehrer/Daten/";
        QTest::newRow("u_sl Trenner allein") << "u_sl" << "\\" << 0 << "" << "";
        QTest::newRow("u_extrahiere Mitte") << "u_extrahiere" << "a;b;c" << 2 << ";" << "b";
        QTest::newRow("u_extrahiere nur Blanks") << "u_extrahiere" << "   " << 1 << ";" << "   ";
        QTest::newRow("u_extrahiere hinter dem Ende") << "u_extrahiere" << "a;b" << 3 << ";" << "";
        QTest::newRow("u_pfadex Ordner") << "u_pfadex" << "C:\\Daten\\7a-Mathematik.k03" << 1 << "" << "C:/Daten/";
        QTest::newRow("u_pfadex ohne Endung")
            << "u_pfadex" << "C:\\Daten\\7a-Mathematik.k03" << 5 << "" << "C:/Daten/7a-Mathematik";
        QTest::newRow("u_pfadex Endung") << "u_pfadex" << "C:\\Daten\\7a-Mathematik.k03" << 4 << "" << "k03";
        QTest::newRow("u_pfadex Klammer") << "u_pfadex" << "7a-Mathematik[1].dat" << 9 << "" << "7a-Mathematik.dat";
    }
    // Each row calls the method directly and by name through the dispatch object; both results
    // must match, so the dispatch signatures need the exact argument types qint16 and quint8 or
    // invokeMethod returns false.
    void pfadeUndFelder()
    {
        QFETCH(QString, methode);
        QFETCH(QString, text);
        QFETCH(int, zahl);
        QFETCH(QString, trenner);
        QFETCH(QString, erwartet);
        QString direkt, namentlich;
        QObject *d = u->dispatch();
        if (methode == u"u_sl") {
            direkt = u->u_sl(text);
            QVERIFY(QMetaObject::invokeMethod(d, "u_sl", Q_RETURN_ARG(QString, namentlich), Q_ARG(QString, text)));
        } else if (methode == u"u_extrahiere") {
            direkt = u->u_extrahiere(text, qint16(zahl), trenner);
            QVERIFY(QMetaObject::invokeMethod(d, "u_extrahiere", Q_RETURN_ARG(QString, namentlich), Q_ARG(QString, text),
                                              Q_ARG(qint16, qint16(zahl)), Q_ARG(QString, trenner)));
        } else {
            direkt = u->u_pfadex(text, quint8(zahl));
            QVERIFY(QMetaObject::invokeMethod(d, "u_pfadex", Q_RETURN_ARG(QString, namentlich), Q_ARG(QString, text),
                                              Q_ARG(quint8, quint8(zahl))));
        }
        QCOMPARE(direkt, erwartet);
        QCOMPARE(namentlich, erwartet);
    }

    void einstellungsdatei()
    {
        const QString datei = ordner.filePath(QStringLiteral("test.ini"));
        const QString allgemein = QStringLiteral("Allgemein");
        // Written by the program's writer: a new key goes right after its section line.
        QVERIFY(u->u_ifs(datei, allgemein, QStringLiteral("Startmusik"), true));
        QVERIFY(u->u_ifs(datei, QStringLiteral("Farben"), QStringLiteral("FBold0"), false));
        QVERIFY(u->u_ifs(datei, allgemein, QStringLiteral("Tipp"), 1.5));
        QCOMPARE(dateiinhalt(datei), QByteArray("[Allgemein]\r\nTipp = 1,5\r\nStartmusik = Wahr\r\n\r\n\r\n"
                                                "[Farben]\r\nFBold0 = Falsch\r\n"));

        QVariant wert = QStringLiteral("alt");
        // Section and key match without regard to case; the value comes back as the stored text,
        // not as a bool.
        QVERIFY(u->u_ifl(datei, QStringLiteral("ALLGEMEIN"), QStringLiteral("startmusik"), wert));
        QCOMPARE(wert, QVariant(QStringLiteral("Wahr")));
        wert = QStringLiteral("alt");
        // A key that exists only in another section is not found, and the out value keeps its old
        // content.
        QVERIFY(!u->u_ifl(datei, allgemein, QStringLiteral("FBold0"), wert));
        QCOMPARE(wert, QVariant(QStringLiteral("alt")));

        // A comment inside the section goes with it; the next section line stays.
        QFile f(datei);
        QVERIFY(f.open(QIODevice::Append));
        // Appends a section with a comment line, followed by another section, to check where a
        // section delete stops.
        f.write("[Drucker]\r\n; von Hand\r\nName = PDF\r\n[User]\r\nName = Huber\r\n");
        f.close();
        // An empty key is not the missing one: no such key, nothing deleted.
        QVERIFY(!u->u_ifd(datei, QStringLiteral("Drucker"), QVariant(QString())));
        // Without a key the whole section goes, its comment line included, up to the next section
        // line.
        QVERIFY(u->u_ifd(datei, QStringLiteral("Drucker")));
        QVERIFY(u->u_ifd(datei, allgemein, QVariant(QStringLiteral("TIPP"))));
        QCOMPARE(dateiinhalt(datei), QByteArray("[Allgemein]\r\nStartmusik = Wahr\r\n\r\n\r\n[Farben]\r\nFBold0 = Falsch\r\n"
                                                "[User]\r\nName = Huber\r\n"));

        // By name: without eintrag the whole section goes, too.
        bool geloescht = false;
        QVERIFY(QMetaObject::invokeMethod(u->dispatch(), "u_ifd", Q_RETURN_ARG(bool, geloescht), Q_ARG(QString, datei),
                                          Q_ARG(QString, QStringLiteral("Farben"))));
        QVERIFY(geloescht);
        QVariant namentlich;
        bool gefunden = false;
        // The QVariant reference argument lets the found value reach namentlich through
        // invokeMethod.
        QVERIFY(QMetaObject::invokeMethod(u->dispatch(), "u_ifl", Q_RETURN_ARG(bool, gefunden), Q_ARG(QString, datei),
                                          Q_ARG(QString, QStringLiteral("User")), Q_ARG(QString, QStringLiteral("Name")),
                                          Q_ARG(QVariant &, namentlich)));
        QVERIFY(gefunden);
        QCOMPARE(namentlich, QVariant(QStringLiteral("Huber")));
        QCOMPARE(dateiinhalt(datei), QByteArray("[Allgemein]\r\nStartmusik = Wahr\r\n\r\n\r\n[User]\r\nName = Huber\r\n"));
    }

    void registry()
    {
        const QString pfad = QStringLiteral("HKCU\\Software\\Kestro\\Test\\Zahl");
        // Removes leftovers from an earlier run; its result is ignored because the value may not
        // exist yet.
        u->u_RegDelete(pfad);
        // A missing value: the default as text, or nothing.
        QCOMPARE(u->u_RegRead(pfad, QVariant(5)), QStringLiteral("5"));
        QCOMPARE(u->u_RegRead(pfad), QString());
        // Without a type the value is written as text (a DWORD would be 2).
        QVERIFY(u->u_RegWrite(pfad, 2.5));
        QCOMPARE(u->u_RegRead(pfad, QVariant(5)), QStringLiteral("2,5"));
        // REG_DWORD stores an integer, so 2.5 reads back as "2".
        QVERIFY(u->u_RegWrite(pfad, 2.5, QStringLiteral("REG_DWORD")));
        QCOMPARE(u->u_RegRead(pfad), QStringLiteral("2"));
        QVERIFY(!u->u_RegWrite(pfad, 2.5, QString())); // an empty type is not the missing one

        QString namentlich;
        QVERIFY(QMetaObject::invokeMethod(u->dispatch(), "u_RegRead", Q_RETURN_ARG(QString, namentlich),
                                          Q_ARG(QString, pfad)));
        QCOMPARE(namentlich, QStringLiteral("2"));

        QVERIFY(u->u_RegDelete(pfad));
        // A second delete of the same value finds nothing and returns false.
        QVERIFY(!u->u_RegDelete(pfad));
        QCOMPARE(u->u_RegRead(pfad, QVariant(QStringLiteral("weg"))), QStringLiteral("weg"));
        // Ending the path with a backslash names the key itself, so the test's key is removed as
        // well.
        QVERIFY(u->u_RegDelete(QStringLiteral("HKCU\\Software\\Kestro\\Test\\")));
    }
};

// Runs without a GUI application, as the component is only called, never shown.
QTEST_GUILESS_MAIN(TstUlmexClass)
#include "tst_ulmex_class.moc"
