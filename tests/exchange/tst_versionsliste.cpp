#include "exchange/versionsliste.h"

#include <QCoreApplication>
#include <QTest>

class TstVersionsliste : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("5.10.0")); }

    // A version text -> its number (-1: not a version).
    void nummer_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("nummer");
        QTest::newRow("Nebenversion zweistellig") << "5.10.0" << 5010000;
        QTest::newRow("Revision zweistellig") << "5.9.99" << 5009099;
        QTest::newRow("Leerzeichen um Teile") << " 5 . 1 . 0 " << 5001000;
        QTest::newRow("groesste") << "2147.483.647" << 2147483647;
        QTest::newRow("ueber 32 Bit") << "2147.483.648" << -1;
        QTest::newRow("zwei Teile") << "5.10" << -1;
        QTest::newRow("vier Teile") << "5.10.0.1" << -1;
        QTest::newRow("Buchstaben") << "5.x.0" << -1;
        QTest::newRow("negativ") << "5.-1.0" << -1;
        QTest::newRow("leerer Teil") << "5..0" << -1;
        QTest::newRow("leer") << "" << -1;
    }
    void nummer()
    {
        QFETCH(QString, version);
        QFETCH(int, nummer);
        QCOMPARE(versionsnummer(version).value_or(-1), nummer);
    }

    // The program is 5.10.0: a line -> up to date?
    void pruefen_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("aktuell");
        QTest::newRow("gleich") << "Kestro*5.10.0*setup.exe*5 MB" << true;
        QTest::newRow("aelter trotz groesserer Revision") << "Kestro*5.9.99*setup.exe*5 MB" << true;
        QTest::newRow("neuere Revision") << "Kestro*5.10.1*setup.exe*5 MB" << false;
        QTest::newRow("neuere Nebenversion") << "Kestro*5.11.0*setup.exe*5 MB" << false;
        QTest::newRow("neuere Hauptversion") << "Kestro*6.0.0*setup.exe*5 MB" << false;
        QTest::newRow("keine Zahl") << "Kestro*neu*setup.exe*5 MB" << true;
        QTest::newRow("ohne Feld 2") << "Kestro" << true;
    }
    void pruefen()
    {
        QFETCH(QString, zeile);
        QFETCH(bool, aktuell);
        QCOMPARE(versionpruefen(zeile), aktuell);
    }

    // A downloaded list -> the lines of this program, in order.
    void zeilen_data()
    {
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("CR LF, fremde Produkte")
            << QByteArray("KestroPDA*9.0.0*pda.exe*1 MB\r\nKestro*5.11.0*k.exe*5 MB\r\nAnderes*1.0.0*a.exe*1 MB\r\n")
            << QStringList{"Kestro*5.11.0*k.exe*5 MB"};
        QTest::newRow("nur das Handheld-Programm") << QByteArray("KestroPDA*9.0.0*pda.exe*1 MB\n") << QStringList{};
        QTest::newRow("Gross- und Kleinschreibung zaehlt") << QByteArray("kestro*9.0.0*k.exe*1 MB\n") << QStringList{};
        QTest::newRow("Name nur im Text") << QByteArray("Alt*1.0.0*Kestro.exe*Kestro\n") << QStringList{};
        QTest::newRow("Zeile ohne Zahlen uebersprungen")
            << QByteArray("Kestro*5.x.0*a.exe*1 MB\nKestro*5.12.0*b.exe*2 MB\n")
            << QStringList{"Kestro*5.12.0*b.exe*2 MB"};
        QTest::newRow("Windows-1252") << QByteArray("Kestro*5.12.0*b.exe*2 MB \x80\n")
                                      << QStringList{QStringLiteral("Kestro*5.12.0*b.exe*2 MB €")};
        QTest::newRow("Fehlerseite") << QByteArray("<html><h1>404 Not Found</h1></html>") << QStringList{};
        QTest::newRow("leer") << QByteArray() << QStringList{};
    }
    void zeilen()
    {
        QFETCH(QByteArray, liste);
        QFETCH(QStringList, zeilen);
        QCOMPARE(produktzeilen(liste, QStringLiteral("Kestro")), zeilen);
    }

    void fortschritt_data()
    {
        QTest::addColumn<int>("bloecke");
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<QString>("text");
        QTest::newRow("ohne Groesse") << 10 << "" << "20,48 kByte geladen";
        QTest::newRow("mit Groesse") << 20 << "50 KB" << "40,96 kByte von 50 KB geladen";
        QTest::newRow("gross") << 1000 << "2 MB" << "2048,00 kByte von 2 MB geladen";
    }
    void fortschritt()
    {
        QFETCH(int, bloecke);
        QFETCH(QString, groesse);
        QFETCH(QString, text);
        QCOMPARE(fortschrittstext(bloecke, groesse), text);
    }

    // The setting -> the server's address ("" refused).
    void server_data()
    {
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("https") << "https://www.kestro.de/update" << "https://www.kestro.de/update/";
        QTest::newRow("https mit Schluss-Schraegstrich") << " https://h.de/u/ " << "https://h.de/u/";
        QTest::newRow("http auf diesem Rechner") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/";
        QTest::newRow("http localhost") << "http://localhost/u/" << "http://localhost/u/";
        QTest::newRow("http IPv6 lokal") << "http://[::1]:81/" << "http://[::1]:81/";
        QTest::newRow("http im Netz") << "http://www.kestro.de/update/" << "";
        QTest::newRow("http mit 127 im Namen") << "http://127.0.0.1.example.com/" << "";
        QTest::newRow("ftp") << "ftp://www.kestro.de/" << "";
        QTest::newRow("mit Anmeldung") << "https://nutzer:geheim@h.de/" << "";
        QTest::newRow("mit Abfrage") << "https://h.de/u/?a=1" << "";
        QTest::newRow("ohne Rechner") << "https:///u/" << "";
        QTest::newRow("leer") << "" << "";
    }
    void server()
    {
        QFETCH(QString, einstellung);
        QFETCH(QString, adresse);
        QString fehler;
        const QUrl url = updateserver(einstellung, &fehler);
        QCOMPARE(url.toString(), adresse);
        QCOMPARE(fehler.isEmpty(), !adresse.isEmpty());
        if (!url.isEmpty())
            QCOMPARE(versionslistenadresse(url).toString(), adresse + "vlistneu.dat");
    }

    // The setup's name from the list -> its address ("" refused).
    void setup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("einfach") << "kestro-setup.exe" << "https://h.de/u/software/kestro-setup.exe";
        QTest::newRow("Fragezeichen bleibt im Namen") << "a?b.exe" << "https://h.de/u/software/a%3Fb.exe";
        QTest::newRow("Prozent bleibt im Namen") << "a%2e.exe" << "https://h.de/u/software/a%252e.exe";
        QTest::newRow("Leerzeichen") << "a b.exe" << "https://h.de/u/software/a%20b.exe";
        QTest::newRow("Ordner darueber") << "../boese.exe" << "";
        QTest::newRow("Unterordner") << "x/boese.exe" << "";
        QTest::newRow("Rueckstrich") << "..\\boese.exe" << "";
        QTest::newRow("Punktpunkt") << ".." << "";
        QTest::newRow("leer") << "" << "";
    }
    void setup()
    {
        QFETCH(QString, name);
        QFETCH(QString, adresse);
        QString fehler;
        QCOMPARE(setupadresse(QUrl(QStringLiteral("https://h.de/u/")), name, &fehler).toString(QUrl::FullyEncoded),
                 adresse);
        QCOMPARE(fehler.isEmpty(), !adresse.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstVersionsliste)
#include "tst_versionsliste.moc"
