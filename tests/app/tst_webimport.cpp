// The web import: the accepted names, the copy into the data folder, the
// overwrite question with both dates, the dialog and its cancel, and the
// menu items the core's services enable.
#include "app/anmelden.h"
#include "app/hauptframe.h"
#include "app/webimport.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "platform/formliste.h"
#include "widgets/fensterliste.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testdateien.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A file with the date it was last changed.
void schreiben(const QString &pfad, const QByteArray &inhalt, const QDateTime &stand)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.flush();
    if (stand.isValid())
        QVERIFY(f.setFileTime(stand, QFileDevice::FileModificationTime));
}

// A book's bytes as downloaded: scrambled lines, CR LF, high bytes.
const QByteArray buch("3F41\r\n\x80\x81\xfe\xff\r\n414243\r\n");

} // namespace

class TstWebimport : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> daten;
    std::unique_ptr<QTemporaryDir> download;

    QString quelle(const QString &name) const { return download->filePath(name); }
    QString ziel(const QString &name) const { return daten->filePath(name); }
    QStringList imDatenordner() const { return QDir(daten->path()).entryList(QDir::Files | QDir::Hidden); }

    // Runs aktion on the open-file dialog once it is open.
    void mitDialog(const std::function<void(QFileDialog *)> &aktion)
    {
        auto *t = new QTimer(this);
        t->setInterval(10);
        connect(t, &QTimer::timeout, this, [t, aktion] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            t->deleteLater();
            aktion(dialog);
        });
        t->start();
    }

private slots:
    void init()
    {
        daten = std::make_unique<QTemporaryDir>();
        download = std::make_unique<QTemporaryDir>();
        einstellungen.Daten = daten->path() + u'/';
        meldungstest::starten({});
    }
    void cleanup() { meldungstest::beenden(); }

    void namen_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("name");
        QTest::newRow("Klammer vor der Endung") << "/home/l/Downloads/7a-Mathe[1].dat" << "7a-Mathe.dat";
        QTest::newRow("ohne Klammer") << "/home/l/Downloads/7a-Mathe.dat" << "7a-Mathe.dat";
        QTest::newRow("Korrekturbuch") << "/home/l/Downloads/7a-Mathe[2].k03" << "7a-Mathe.k03";
        QTest::newRow("große Endung") << "/tmp/8B-DEUTSCH.DAT" << "8B-DEUTSCH.DAT";
        QTest::newRow("Klammer im Ordner bleibt") << "/tmp/[alt]/7a-Mathe.dat" << "7a-Mathe.dat";
        QTest::newRow("Bild") << "/tmp/bild[1].png" << "";
        QTest::newRow("eine Ziffer") << "/tmp/7a-Mathe.k1" << "";
        QTest::newRow("drei Ziffern") << "/tmp/7a-Mathe.k123" << "";
        QTest::newRow("Buchstaben statt Ziffern") << "/tmp/7a-Mathe.kab" << "";
        QTest::newRow("nur Klammer und Endung") << "/tmp/[1].dat" << "";
        QTest::newRow("Endung nicht am Ende") << "/tmp/7a-Mathe.dat.sh" << "";
        QTest::newRow("leer") << "/tmp/" << "";
        QTest::newRow("Punkt") << "/tmp/." << "";
        QTest::newRow("zwei Punkte") << "/tmp/.." << "";
        QTest::newRow("Klammer macht Punkte") << "/tmp/.[x]." << "";
    }
    void namen()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, name);
        QString fehler;
        QCOMPARE(webimportname(quelle, &fehler), name);
        QCOMPARE(fehler.isEmpty(), !name.isEmpty());
    }

    // Copied byte for byte without a question; the file is not opened.
    void importOhneZiel_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("name");
        QTest::newRow("Notenbuch") << "7a-Mathe[1].dat" << "7a-Mathe.dat";
        QTest::newRow("Korrekturbuch") << "7a-Mathe[1].k01" << "7a-Mathe.k01";
        QTest::newRow("ohne Klammer") << "7a-Mathe.dat" << "7a-Mathe.dat";
    }
    void importOhneZiel()
    {
        QFETCH(QString, datei);
        QFETCH(QString, name);
        schreiben(quelle(datei), buch);
        const int fenster = formliste::anzahl();
        webimportdatei(nullptr, quelle(datei));
        QVERIFY(meldungstest::protokoll().isEmpty());
        QCOMPARE(imDatenordner(), QStringList{name});
        QCOMPARE(lesen(ziel(name)), buch);
        QCOMPARE(lesen(quelle(datei)), buch);
        QCOMPARE(formliste::anzahl(), fenster);
    }

    // The question names the book and both dates; only Ja replaces.
    void zielVorhanden_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QByteArray>("danach");
        QTest::newRow("Ja") << 6 << buch;
        QTest::newRow("Nein") << 7 << QByteArray("altes Buch");
        QTest::newRow("geschlossen") << 0 << QByteArray("altes Buch");
    }
    void zielVorhanden()
    {
        QFETCH(int, antwort);
        QFETCH(QByteArray, danach);
        schreiben(ziel(QStringLiteral("7a-Mathe.dat")), "altes Buch", QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
        schreiben(quelle(QStringLiteral("7a-Mathe[1].dat")), buch, QDateTime(QDate(2025, 2, 10), QTime(8, 30)));
        meldungstest::starten({antwort});
        webimportdatei(nullptr, quelle(QStringLiteral("7a-Mathe[1].dat")));
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].text, QStringLiteral("Buch 7a-Mathe ( geändert am 03.02.2025 14:05:09)\r\nmit\r\n"
                                           "Buch 7a-Mathe ( geändert am 10.02.2025 08:30:00 )\r\nüberschreiben ?"));
        QCOMPARE(m[0].stil, -36);
        QCOMPARE(m[0].titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(lesen(ziel(QStringLiteral("7a-Mathe.dat"))), danach);
        QCOMPARE(imDatenordner(), QStringList{"7a-Mathe.dat"});
    }

    // A correction book of another exam (title or date) is kept under its
    // number, the import goes under the next free one and a note says so; one
    // of the same exam, also under another number, follows the answer to a
    // question that names both exams. Files: "k00=Titel@Datum".
    void korrekturbuch_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("import");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("ersetzt"); // the number the import went to; "" none
        QTest::addColumn<QString>("meldung");
        const QString frage = QStringLiteral("Buch 7a-Mathematik ( geändert am 03.02.2025 14:05:09)\r\n"
                                             "1. Schulaufgabe (12.03.2024)\r\nmit\r\nBuch 7a-Mathematik ( geändert am "
                                             "10.02.2025 08:30:00 )\r\n1. Schulaufgabe (12.03.2024)\r\nüberschreiben ?"
                                             "|-36|Sicherheitsabfrage");
        QTest::newRow("andere Arbeit") << QStringList{"k00=1. Schulaufgabe@12.03.2024"}
                                       << "k00=2. Stegreifaufgabe@05.05.2024" << 0 << "k01"
                                       << "Im Datenverzeichnis gibt es unter \"7a-Mathematik.k00\" schon das "
                                          "Korrekturbuch der Arbeit \"1. Schulaufgabe (12.03.2024)\".\r\nDas importierte "
                                          "Korrekturbuch der Arbeit \"2. Stegreifaufgabe (05.05.2024)\" wurde deshalb als "
                                          "\"7a-Mathematik.k01\" gespeichert.|-64|Hinweis";
        QTest::newRow("anderes Datum") << QStringList{"k00=1. Schulaufgabe@12.03.2024"}
                                       << "k00=1. Schulaufgabe@19.03.2024" << 0 << "k01" << "Im Datenverzeichnis";
        QTest::newRow("gleiche Arbeit, Ja") << QStringList{"k00=1. Schulaufgabe@12.03.2024"}
                                            << "k00=1. Schulaufgabe@12.03.2024" << 6 << "k00" << frage;
        QTest::newRow("gleiche Arbeit, Nein") << QStringList{"k00=1. Schulaufgabe@12.03.2024"}
                                              << "k00=1. Schulaufgabe@12.03.2024" << 7 << "" << frage;
        QTest::newRow("gleiche Arbeit unter anderer Nummer")
            << QStringList{"k00=2. Stegreifaufgabe@05.05.2024", "k01=1. Schulaufgabe@12.03.2024"}
            << "k00=1. Schulaufgabe@12.03.2024" << 6 << "k01" << frage;
    }
    void korrekturbuch()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, import);
        QFETCH(int, antwort);
        QFETCH(QString, ersetzt);
        QFETCH(QString, meldung);
        const auto pruefung = [](const QString &angabe, const QString &pfad, int schueler, const QDateTime &stand) {
            Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, schueler);
            kb.arbeit = angabe.section(u'=', 1).section(u'@', 0, 0);
            kb.datum = QDateTime(QDate::fromString(angabe.section(u'@', 1), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
            QCOMPARE(korrekturbuchspeichern(kb, false, pfad), 0);
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(stand, QFileDevice::FileModificationTime));
        };
        for (const QString &v : vorhanden)
            pruefung(v, ziel(QStringLiteral("7a-Mathematik.") + v.section(u'=', 0, 0)), 3,
                     QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
        const QString datei = quelle(QStringLiteral("7a-Mathematik[1].") + import.section(u'=', 0, 0));
        pruefung(import, datei, 2, QDateTime(QDate(2025, 2, 10), QTime(8, 30)));
        const auto vorher = bestand(daten->path());

        meldungstest::starten({antwort, 1});
        webimportdatei(nullptr, datei);
        QStringList gezeigt;
        for (const Meldung &m : meldungstest::protokoll())
            gezeigt << QStringLiteral("%1|%2|%3").arg(m.text).arg(m.stil).arg(m.titel);
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt.first().startsWith(meldung), qPrintable(gezeigt.first()));

        // Nothing else changes: no book of another exam is replaced.
        auto soll = vorher;
        if (!ersetzt.isEmpty())
            soll.insert(ziel(QStringLiteral("7a-Mathematik.") + ersetzt), lesen(datei));
        QCOMPARE(bestand(daten->path()), soll);
    }

    // Failures are reported and leave the data folder as it was.
    void fehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("kein Buch") << "bild" << "Die Datei \"bild[1].png\" kann nicht importiert werden.";
        QTest::newRow("Datenverzeichnis fehlt") << "daten" << "Das Datenverzeichnis";
        QTest::newRow("Quelle verschwunden") << "quelle" << "Der Webimport ist fehlgeschlagen.";
        // Its window's next save would undo the import.
        QTest::newRow("Buch in einem Fenster offen")
            << "offen"
            << "Der Webimport ist fehlgeschlagen.\r\nDas Buch \"7a-Mathe\" ist gerade geöffnet und wird nicht "
               "überschrieben.\r\nBitte schließen Sie es und importieren Sie es dann noch einmal.";
    }
    void fehler()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        schreiben(ziel(QStringLiteral("7a-Mathe.dat")), "altes Buch");
        QString datei = quelle(QStringLiteral("7a-Mathe[1].dat"));
        if (fall == u"bild") {
            datei = quelle(QStringLiteral("bild[1].png"));
            schreiben(datei, "PNG");
        } else if (fall == u"daten") {
            einstellungen.Daten = daten->filePath(QStringLiteral("fehlt/"));
            schreiben(datei, buch);
        }
        QWidget fenster;
        if (fall == u"offen") {
            schreiben(datei, buch);
            fenster.setProperty("Tag", daten->filePath(QStringLiteral("./7a-Mathe.dat")));
            formliste::anmelden(&fenster, QStringLiteral("Notenbuch"));
            buchdateimerken(&fenster);
        }
        meldungstest::starten({6, 1});
        webimportdatei(nullptr, datei);
        const QList<Meldung> m = meldungstest::protokoll();
        QVERIFY(!m.isEmpty());
        QVERIFY2(m.last().text.startsWith(meldung), qPrintable(m.last().text));
        QCOMPARE(m.last().stil, -16);
        QCOMPARE(m.last().titel, QStringLiteral("Fehler"));
        QCOMPARE(lesen(ziel(QStringLiteral("7a-Mathe.dat"))), QByteArray("altes Buch"));
        QCOMPARE(imDatenordner(), QStringList{"7a-Mathe.dat"});
    }

    // A link in the data folder under the book's name is never written
    // through, whether it leads to a file outside or nowhere; no question comes.
    void verknuepfungImDatenordner_data()
    {
        QTest::addColumn<bool>("insLeere");
        QTest::newRow("auf Datei draußen") << false;
        QTest::newRow("ins Leere") << true;
    }
    void verknuepfungImDatenordner()
    {
        QFETCH(bool, insLeere);
        QTemporaryDir draussen;
        const QString fremd = draussen.filePath(QStringLiteral("fremd.dat"));
        if (!insLeere)
            schreiben(fremd, "fremd");
        QVERIFY(QFile::link(fremd, ziel(QStringLiteral("7a-Mathe.dat"))));
        schreiben(quelle(QStringLiteral("7a-Mathe[1].dat")), buch);
        const auto vorher = bestand(draussen.path());
        meldungstest::starten({1});
        webimportdatei(nullptr, quelle(QStringLiteral("7a-Mathe[1].dat")));
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].text, QStringLiteral("Der Webimport ist fehlgeschlagen.\r\n\"%1\" ist eine Verknüpfung auf eine "
                                           "andere Stelle.\r\nKestro folgt ihr nicht und lässt sie, wie sie ist.")
                                .arg(ziel(QStringLiteral("7a-Mathe.dat"))));
        QCOMPARE(m[0].stil, -16);
        QCOMPARE(bestand(draussen.path()), vorher);
        QCOMPARE(QFileInfo(ziel(QStringLiteral("7a-Mathe.dat"))).symLinkTarget(), fremd);
    }

    void dialogAbbrechenSagtNichts()
    {
        schreiben(quelle(QStringLiteral("7a-Mathe[1].dat")), buch);
        QStringList filter;
        mitDialog([&](QFileDialog *dialog) {
            filter = dialog->nameFilters();
            dialog->reject();
        });
        webimport(nullptr);
        QCOMPARE(filter, QStringList{"Bücher (*.dat *.k?\?)"});
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(imDatenordner().isEmpty());
    }

    void dialogWaehltDatei()
    {
        schreiben(quelle(QStringLiteral("7a-Mathe[1].dat")), buch);
        mitDialog([&](QFileDialog *dialog) {
            dialog->setDirectory(download->path());
            dialog->selectFile(QStringLiteral("7a-Mathe[1].dat"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        webimport(nullptr);
        QVERIFY(meldungstest::protokoll().isEmpty());
        QCOMPARE(lesen(ziel(QStringLiteral("7a-Mathe.dat"))), buch);
    }

    void menueeintraegeFreigegeben()
    {
        dienste() = Dienste{};
        Hauptframe frame;
        frame.befehlefreigeben();
        QVERIFY(!frame.webimp_m->isEnabled());
        QVERIFY(!frame.jahresabschluss_hauptframe->isEnabled());
        kernanmelden();
        frame.befehlefreigeben();
        QVERIFY(frame.webimp_m->isEnabled());
        QVERIFY(frame.jahresabschluss_hauptframe->isEnabled());
        dienste() = Dienste{};
    }
};

QTEST_MAIN(TstWebimport)
#include "tst_webimport.moc"
