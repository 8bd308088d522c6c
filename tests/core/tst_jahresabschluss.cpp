// The widget-free half of the year-end closing and the checked file copy:
// the school year's folder name, the file lists, moving one file, one file
// by two paths, and the permissions a copy keeps.
#include "core/dateikopie.h"
#include "core/jahresabschluss.h"
#include "tests/hilfen/namensraum.h"
#include "tests/hilfen/testdateien.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray buchinhalt("Zeile 1\r\n\x80\xfc\r\n");

// How often each file of some folders is opened for reading only and closed
// again, as the system reports it (inotify): how often it is read.
class Lesezaehler {
public:
    explicit Lesezaehler(const QStringList &ordner) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString &o : ordner)
            m_ordner.insert(m_fd < 0 ? -1 : ::inotify_add_watch(m_fd, QFile::encodeName(o).constData(), IN_CLOSE_NOWRITE),
                            o);
    }
    ~Lesezaehler()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Lesezaehler(const Lesezaehler &) = delete;
    Lesezaehler &operator=(const Lesezaehler &) = delete;

    bool bereit() const { return m_fd >= 0 && !m_ordner.contains(-1); }

    // The reads of each file (folder/name) so far.
    QMap<QString, int> lesungen()
    {
        alignas(inotify_event) char puffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, puffer, sizeof puffer);
            if (n <= 0)
                return m_zaehler;
            for (ssize_t i = 0; i < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(puffer + i);
                if (e->len > 0 && !(e->mask & IN_ISDIR))
                    ++m_zaehler[m_ordner.value(e->wd) + u'/' + QFile::decodeName(e->name)];
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int m_fd;
    QMap<int, QString> m_ordner;
    QMap<QString, int> m_zaehler;
};

} // namespace

class TstJahresabschluss : public QObject {
    Q_OBJECT

    // zweiter is the folder daten by another path: the book stays, whole,
    // and the reason says why.
    static void zweiterPfadVerschieben(const QString &daten, const QString &zweiter)
    {
        QFETCH(QString, grund);
        const QString name = QStringLiteral("5a-Mathe.dat");
        QString fehler;
        QCOMPARE(dateiverschieben(daten, name, zweiter, &fehler), Verschiebung::NichtKopiert);
        QVERIFY2(fehler.contains(grund), qPrintable(fehler));
        QCOMPARE(lesen(daten + u'/' + name), buchinhalt);
    }

    // A second view of wurzel at wurzel/weg (a link) as a FUSE or network
    // mount shows it: every path through weg has a device number of its own.
    static void zweiteSicht(const QString &wurzel)
    {
        QVERIFY(QFile::link(wurzel, wurzel + QStringLiteral("/weg")));
        const QString sicht = wurzel + QStringLiteral("/weg/");
        dateikennungsquellesetzen([sicht](const QString &pfad) {
            Dateikennung k = systemdateikennung(pfad);
            if (pfad.startsWith(sicht))
                k.geraet += 1000;
            return k;
        });
    }

private slots:
    void cleanup() { dateikennungsquellesetzen({}); }

    void schuljahrordner_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QString>("name");
        QTest::newRow("2026") << QDate(2026, 7, 24) << "SJ25_26";
        QTest::newRow("Jahresanfang") << QDate(2026, 1, 1) << "SJ25_26";
        QTest::newRow("2001") << QDate(2001, 7, 27) << "SJ00_01";
        QTest::newRow("2010") << QDate(2010, 7, 30) << "SJ09_10";
        QTest::newRow("1999") << QDate(1999, 7, 30) << "SJ98_99";
        // Not a negative year at the turn of a century.
        QTest::newRow("2000") << QDate(2000, 7, 28) << "SJ99_00";
        QTest::newRow("2100") << QDate(2100, 7, 30) << "SJ99_00";
    }
    void schuljahrordner()
    {
        QFETCH(QDate, heute);
        QFETCH(QString, name);
        QCOMPARE(schuljahrordnername(heute), name);
    }

    void sicherungsordner_data()
    {
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("ordner");
        QTest::newRow("Wurzel eines Laufwerks") << "/media/E/" << "/media/E/SJ25_26";
        QTest::newRow("Ordner ohne Trenner") << "/media/E/Sicherung" << "/media/E/Sicherung/SJ25_26";
        QTest::newRow("Ordner mit Trenner") << "/media/E/Sicherung/" << "/media/E/Sicherung/SJ25_26";
        QTest::newRow("Dateisystemwurzel") << "/" << "/SJ25_26";
    }
    void sicherungsordner()
    {
        QFETCH(QString, ort);
        QFETCH(QString, ordner);
        QCOMPARE(::sicherungsordner(ort, QDate(2026, 7, 24)), ordner);
    }

    void dateilisten_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("Notenbücher") << "*.dat"
                                     << QStringList{".7b-Latein.dat", "10c-Physik.dat", "5a-Mathe.dat", "8B-Deutsch.DAT"};
        QTest::newRow("Korrekturbücher") << "*.k??" << QStringList{"5a-Mathe.k01", "5a-Mathe.K02"};
        QTest::newRow("Portalnoten") << "*.ueb" << QStringList{"5a-Mathe.ueb"};
    }
    void dateilisten()
    {
        QFETCH(QString, muster);
        QFETCH(QStringList, namen);
        QTemporaryDir daten;
        for (const char *name : {"5a-Mathe.dat", ".7b-Latein.dat", "10c-Physik.dat", "8B-Deutsch.DAT", "5a-Mathe.k01", "5a-Mathe.K02",
                                 "5a-Mathe.k1", "5a-Mathe.k123", "5a-Mathe.ueb", "notizen.txt", "5a-Mathe.dat.bak"})
            schreiben(daten.filePath(QLatin1String(name)), "x");
        // A folder is no book, whatever its name.
        QVERIFY(QDir(daten.path()).mkdir(QStringLiteral("alt.dat")));
        QCOMPARE(dateiliste(daten.path(), muster), namen);
    }

    void fehlenderOrdnerGibtLeereListe()
    {
        QVERIFY(dateiliste(QStringLiteral("/gibt/es/nicht"), QStringLiteral("*.dat")).isEmpty());
        QVERIFY(dateiliste(QString(), QStringLiteral("*.dat")).isEmpty());
    }

    // Moving one file, with and without an older backup of it.
    void verschieben_data()
    {
        QTest::addColumn<bool>("alteSicherung");
        QTest::newRow("neu") << false;
        QTest::newRow("ersetzt die alte Sicherung") << true;
    }
    void verschieben()
    {
        QFETCH(bool, alteSicherung);
        QTemporaryDir daten, ziel;
        const QByteArray inhalt("Zeile 1\r\n\x80\xfc\r\n");
        schreiben(daten.filePath(QStringLiteral("5a-Mathe.dat")), inhalt);
        const QDateTime stand(QDate(2026, 3, 1), QTime(10, 15, 0));
        QFile quelle(daten.filePath(QStringLiteral("5a-Mathe.dat")));
        QVERIFY(quelle.open(QIODevice::ReadWrite));
        QVERIFY(quelle.setFileTime(stand, QFileDevice::FileModificationTime));
        quelle.close();
        if (alteSicherung)
            schreiben(ziel.filePath(QStringLiteral("5a-Mathe.dat")), "alt und viel länger als das neue Buch");

        QString fehler;
        QCOMPARE(dateiverschieben(daten.path(), QStringLiteral("5a-Mathe.dat"), ziel.path(), &fehler),
                 Verschiebung::Verschoben);
        QVERIFY(fehler.isEmpty());
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("5a-Mathe.dat"))), inhalt);
        QVERIFY(!QFileInfo::exists(daten.filePath(QStringLiteral("5a-Mathe.dat"))));
        QCOMPARE(QFileInfo(ziel.filePath(QStringLiteral("5a-Mathe.dat"))).lastModified(), stand);
        // No temporary file is left behind.
        QCOMPARE(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"5a-Mathe.dat"});
    }

    // When the copy cannot be made the original stays, and so does the target.
    void kopierfehlerLaesstBeides()
    {
        QTemporaryDir daten, ziel;
        schreiben(daten.filePath(QStringLiteral("5a-Mathe.dat")), "Buch");
        QVERIFY(QDir(ziel.path()).mkdir(QStringLiteral("5a-Mathe.dat")));
        QString fehler;
        QCOMPARE(dateiverschieben(daten.path(), QStringLiteral("5a-Mathe.dat"), ziel.path(), &fehler),
                 Verschiebung::NichtKopiert);
        QVERIFY2(fehler.contains(QStringLiteral("kann nicht geschrieben werden")), qPrintable(fehler));
        QCOMPARE(lesen(daten.filePath(QStringLiteral("5a-Mathe.dat"))), QByteArray("Buch"));
        QVERIFY(QFileInfo(ziel.filePath(QStringLiteral("5a-Mathe.dat"))).isDir());

        QCOMPARE(dateiverschieben(daten.path(), QStringLiteral("5a-Mathe.dat"), ziel.filePath(QStringLiteral("fehlt")),
                                  &fehler),
                 Verschiebung::NichtKopiert);
        QCOMPARE(lesen(daten.filePath(QStringLiteral("5a-Mathe.dat"))), QByteArray("Buch"));
    }

    // A backup folder that is the data folder itself would copy each file
    // onto itself and then delete it.
    void zielGleichQuelleLoeschtNichts()
    {
        QTemporaryDir daten;
        schreiben(daten.filePath(QStringLiteral("5a-Mathe.dat")), "Buch");
        QString fehler;
        QCOMPARE(dateiverschieben(daten.path(), QStringLiteral("5a-Mathe.dat"), daten.path() + QStringLiteral("/."),
                                  &fehler),
                 Verschiebung::NichtKopiert);
        QVERIFY(fehler.contains(QStringLiteral("dieselbe Datei")));
        QCOMPARE(lesen(daten.filePath(QStringLiteral("5a-Mathe.dat"))), QByteArray("Buch"));
    }

    // The data folder reached by a second path or view, and the move into
    // that path: the book must not be copied onto itself and then deleted. A
    // bind mount (one server's share mounted twice) shows what path strings
    // cannot; a FUSE view (bindfs, as sshfs or a second NFS or CIFS mount) has
    // a device number of its own, so the copy replaces the book itself, and
    // the book then stays because the file at its path is another one.
    void zweiterPfadZumBuch_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("grund");
        const QString dieselbe = QStringLiteral("dieselbe Datei:");
        const QString ersetzt = QStringLiteral("ist nach dem Kopieren nicht mehr dieselbe wie davor");
        QTest::newRow("zweite Einhängung") << "einhaengung" << dieselbe;
        QTest::newRow("Verknüpfung auf dem Weg") << "verknuepfung" << dieselbe;
        QTest::newRow("derselbe Ordner") << "punkt" << dieselbe;
        QTest::newRow("FUSE-Sicht") << "fuse" << ersetzt;
        QTest::newRow("Sicht mit eigenem Gerät") << "sicht" << ersetzt;
    }
    void zweiterPfadZumBuch()
    {
        QFETCH(QString, weg);
        const QString name = QStringLiteral("5a-Mathe.dat");
        if (namensraum::innen()) {
            const QString daten = qEnvironmentVariable("KESTRO_TEST_DATEN");
            const QString zweiter = qEnvironmentVariable("KESTRO_TEST_ZWEITER");
            // The mount is there, and the two paths' canonical forms differ;
            // the FUSE view has a device of its own.
            QCOMPARE(lesen(zweiter + u'/' + name), buchinhalt);
            QVERIFY(QFileInfo(daten).canonicalFilePath() != QFileInfo(zweiter).canonicalFilePath());
            QCOMPARE(dieselbeDatei(daten, zweiter), weg != u"fuse");
            zweiterPfadVerschieben(daten, zweiter);
            return;
        }
        QTemporaryDir wurzel;
        const QString daten = wurzel.filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkdir(daten));
        schreiben(daten + u'/' + name, buchinhalt);
        const QString zweiter = wurzel.filePath(QStringLiteral("zweiter"));
        if (weg == u"einhaengung" || weg == u"fuse") {
            QVERIFY(QDir().mkdir(zweiter));
            const QList<QPair<QString, QString>> werte{{QStringLiteral("KESTRO_TEST_DATEN"), daten},
                                                      {QStringLiteral("KESTRO_TEST_ZWEITER"), zweiter}};
            IM_ZWEITEN_PFAD(daten, zweiter, werte,
                            weg == u"fuse" ? namensraum::Einhaengung::Fuse : namensraum::Einhaengung::Bind);
        } else if (weg == u"verknuepfung") {
            QVERIFY(QFile::link(wurzel.path(), wurzel.filePath(QStringLiteral("weg"))));
            zweiterPfadVerschieben(daten, wurzel.filePath(QStringLiteral("weg/Daten")));
        } else if (weg == u"sicht") {
            zweiteSicht(wurzel.path());
            QVERIFY(!dieselbeDatei(daten, wurzel.filePath(QStringLiteral("weg/Daten"))));
            zweiterPfadVerschieben(daten, wurzel.filePath(QStringLiteral("weg/Daten")));
        } else {
            zweiterPfadVerschieben(daten, daten + QStringLiteral("/."));
        }
        // Afterwards (from outside, for the mount): the book is whole, nothing beside it.
        QCOMPARE(lesen(daten + u'/' + name), buchinhalt);
        QCOMPARE(QDir(daten).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // A book written while it is copied stays too: its size or time has
    // changed since the copy began.
    void geaendertesBuchBleibt()
    {
        QTemporaryDir daten, ziel;
        const QString name = QStringLiteral("5a-Mathe.dat");
        schreiben(daten.filePath(name), buchinhalt);
        // Once its backup is there, the book gets another grade.
        bool geschrieben = false;
        dateikennungsquellesetzen([&](const QString &pfad) {
            if (pfad == daten.filePath(name) && QFileInfo::exists(ziel.filePath(name)) && !geschrieben) {
                geschrieben = true;
                schreiben(pfad, buchinhalt + "neue Note\r\n");
            }
            return systemdateikennung(pfad);
        });
        QString fehler;
        QCOMPARE(dateiverschieben(daten.path(), name, ziel.path(), &fehler), Verschiebung::NichtKopiert);
        QVERIFY2(fehler.contains(QStringLiteral("nicht mehr dieselbe")), qPrintable(fehler));
        QCOMPARE(lesen(daten.filePath(name)), buchinhalt + "neue Note\r\n");
    }

    // Each book and its backup are read once: the copy reads the book and
    // reads its backup back to compare them, and nothing reads them again.
    void jedeDateiEinmalGelesen()
    {
        QTemporaryDir daten, ziel;
        const QStringList namen{"5a-Mathe.dat", "6b-Deutsch.dat", "5a-Mathe.k01"};
        for (const QString &n : namen)
            schreiben(daten.filePath(n), buchinhalt + n.toLatin1());
        schreiben(ziel.filePath(namen.first()), "ältere Sicherung");
        Lesezaehler zaehler({daten.path(), ziel.path()});
        if (!zaehler.bereit())
            QSKIP("the system gives no inotify watch to count the reads");
        for (const QString &n : namen)
            QCOMPARE(dateiverschieben(daten.path(), n, ziel.path()), Verschiebung::Verschoben);
        QMap<QString, int> erwartet;
        for (const QString &n : namen) {
            erwartet.insert(daten.filePath(n), 1);
            erwartet.insert(ziel.filePath(n), 1);
        }
        QCOMPARE(zaehler.lesungen(), erwartet);
    }

    // The school year's folder is the data folder by whatever path or view,
    // told by a file made in the one and looked for in the other; nothing of
    // it is left in either.
    void derselbeOrdner_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("derselbe");
        QTest::newRow("derselbe Pfad") << "gleich" << true;
        QTest::newRow("Verknüpfung auf dem Weg") << "verknuepfung" << true;
        QTest::newRow("Sicht mit eigenem Gerät") << "sicht" << true;
        QTest::newRow("FUSE-Sicht") << "fuse" << true;
        QTest::newRow("anderer Ordner") << "anders" << false;
    }
    void derselbeOrdner()
    {
        QFETCH(QString, weg);
        QFETCH(bool, derselbe);
        if (namensraum::innen()) {
            const QString daten = qEnvironmentVariable("KESTRO_TEST_DATEN");
            const QString zweiter = qEnvironmentVariable("KESTRO_TEST_ZWEITER");
            QVERIFY(!dieselbeDatei(daten, zweiter));
            QCOMPARE(::derselbeOrdner(zweiter, daten), derselbe);
            return;
        }
        QTemporaryDir wurzel;
        const QString daten = wurzel.filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkdir(daten));
        QString ordner = daten;
        if (weg == u"verknuepfung") {
            QVERIFY(QFile::link(wurzel.path(), wurzel.filePath(QStringLiteral("weg"))));
            ordner = wurzel.filePath(QStringLiteral("weg/Daten"));
        } else if (weg == u"sicht") {
            zweiteSicht(wurzel.path());
            ordner = wurzel.filePath(QStringLiteral("weg/Daten"));
            QVERIFY(!dieselbeDatei(ordner, daten));
        } else if (weg == u"anders") {
            ordner = wurzel.filePath(QStringLiteral("SJ25_26"));
            QVERIFY(QDir().mkdir(ordner));
        }
        if (weg == u"fuse") {
            const QString zweiter = wurzel.filePath(QStringLiteral("zweiter"));
            QVERIFY(QDir().mkdir(zweiter));
            const QList<QPair<QString, QString>> werte{{QStringLiteral("KESTRO_TEST_DATEN"), daten},
                                                      {QStringLiteral("KESTRO_TEST_ZWEITER"), zweiter}};
            IM_ZWEITEN_PFAD(daten, zweiter, werte, namensraum::Einhaengung::Fuse);
        } else {
            QCOMPARE(::derselbeOrdner(ordner, daten), derselbe);
        }
        QDirIterator probe(wurzel.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        QVERIFY2(!probe.hasNext(), qPrintable(probe.hasNext() ? probe.next() : QString()));
    }

    // A copy keeps who may read the book as far as the umask allows: a book
    // only its owner may read stays so in the backup, and replacing a backup
    // never opens it to more people than it was. A book from a stick that
    // shows every file as 0777 (FAT, NTFS) is neither writable by all nor
    // executable. The owner may always read and write the copy.
    void kopieBehaeltRechte_data()
    {
        QTest::addColumn<QString>("weg"); // "kopieren" or "verschieben"
        QTest::addColumn<int>("umaske");
        QTest::addColumn<int>("quelle");
        QTest::addColumn<int>("alteSicherung"); // -1: none
        QTest::addColumn<int>("erwartet");
        QTest::newRow("nur Besitzer, Jahresabschluss") << "verschieben" << 022 << 0600 << -1 << 0600;
        QTest::newRow("nur Besitzer, über ältere Sicherung") << "verschieben" << 022 << 0600 << 0644 << 0600;
        QTest::newRow("nur Besitzer, kopiert") << "kopieren" << 022 << 0600 << -1 << 0600;
        QTest::newRow("Gruppe liest") << "kopieren" << 022 << 0640 << -1 << 0640;
        QTest::newRow("alle lesen, enge Umask") << "kopieren" << 077 << 0644 << -1 << 0600;
        QTest::newRow("vom FAT-Stick") << "kopieren" << 022 << 0777 << -1 << 0644;
        QTest::newRow("vom FAT-Stick, Jahresabschluss") << "verschieben" << 022 << 0777 << -1 << 0644;
        QTest::newRow("vom FAT-Stick, enge Umask") << "kopieren" << 077 << 0777 << -1 << 0600;
        QTest::newRow("ausführbar") << "kopieren" << 022 << 0750 << -1 << 0640;
        QTest::newRow("Umask nimmt dem Besitzer alles") << "kopieren" << 0777 << 0644 << -1 << 0600;
        QTest::newRow("schreibgeschützt") << "kopieren" << 022 << 0444 << -1 << 0644;
        QTest::newRow("ältere Sicherung nur für den Besitzer") << "verschieben" << 022 << 0644 << 0600 << 0600;
    }
    void kopieBehaeltRechte()
    {
        QFETCH(QString, weg);
        QFETCH(int, umaske);
        QFETCH(int, quelle);
        QFETCH(int, alteSicherung);
        QFETCH(int, erwartet);
        const Umask maske(umaske);
        QTemporaryDir daten, ziel;
        const QString name = QStringLiteral("5a-Mathe.dat");
        const QString buch = daten.filePath(name), kopie = ziel.filePath(name);
        schreiben(buch, buchinhalt);
        rechtesetzen(buch, quelle);
        if (alteSicherung >= 0) {
            schreiben(kopie, "alt");
            rechtesetzen(kopie, alteSicherung);
        }
        QString fehler;
        if (weg == u"verschieben") {
            QCOMPARE(dateiverschieben(daten.path(), name, ziel.path(), &fehler), Verschiebung::Verschoben);
        } else {
            QVERIFY2(dateikopieren(buch, kopie, &fehler), qPrintable(fehler));
            QCOMPARE(QString::number(rechtevon(buch), 8), QString::number(quelle, 8));
        }
        QCOMPARE(lesen(kopie), buchinhalt);
        QCOMPARE(QString::number(rechtevon(kopie), 8), QString::number(erwartet, 8));
    }

    // A copy written from bytes already read (a book taken over from the
    // companion app) takes the permissions it is given, those of its source,
    // as far as the umask allows; without them a replaced file keeps its own
    // and a new one gets what the umask allows. A book taken over keeps its
    // own; a new one is a copy of the received file.
    void kopieschreibenRechte()
    {
        const Umask maske(027);
        QTemporaryDir ordner;
        const QString quelle = ordner.filePath(QStringLiteral("quelle.dat"));
        const QString kopie = ordner.filePath(QStringLiteral("kopie.dat"));
        const QString neu = ordner.filePath(QStringLiteral("neu.dat")), alt = ordner.filePath(QStringLiteral("alt.dat"));
        schreiben(quelle, buchinhalt);
        rechtesetzen(quelle, 0644);
        QCOMPARE(kopierechte(quelle), 0644);
        QString fehler;
        QVERIFY2(kopieschreiben(kopie, buchinhalt, QDateTime(), &fehler, kopierechte(quelle)), qPrintable(fehler));
        QCOMPARE(QString::number(rechtevon(kopie), 8), QStringLiteral("640"));

        schreiben(alt, "alt");
        rechtesetzen(alt, 0600);
        QVERIFY(kopieschreiben(neu, buchinhalt, QDateTime()));
        QVERIFY(kopieschreiben(alt, buchinhalt, QDateTime()));
        QCOMPARE(QString::number(rechtevon(neu), 8), QStringLiteral("640"));
        QCOMPARE(QString::number(rechtevon(alt), 8), QStringLiteral("600"));
        QCOMPARE(kopierechte(ordner.filePath(QStringLiteral("fehlt.dat"))), -1);
        QCOMPARE(uebernahmerechte(alt, 0644), -1);
        QCOMPARE(uebernahmerechte(ordner.filePath(QStringLiteral("fehlt.dat")), 0644), 0644);
    }

    // One file or folder by two paths; two files with the same bytes are two.
    void dieselbeDateiErkennen()
    {
        QTemporaryDir wurzel;
        const QString a = wurzel.filePath(QStringLiteral("a.dat")), b = wurzel.filePath(QStringLiteral("b.dat"));
        schreiben(a, buchinhalt);
        schreiben(b, buchinhalt);
        QVERIFY(QFile::link(wurzel.path(), wurzel.filePath(QStringLiteral("weg"))));
        QVERIFY(dieselbeDatei(a, wurzel.filePath(QStringLiteral("weg/a.dat"))));
        QVERIFY(dieselbeDatei(wurzel.path(), wurzel.filePath(QStringLiteral("weg/."))));
        QVERIFY(!dieselbeDatei(a, b));
        QVERIFY(!dieselbeDatei(a, wurzel.filePath(QStringLiteral("fehlt.dat"))));
        QVERIFY(!dieselbeDatei(QString(), QString()));
    }

    // A symbolic link in the backup folder or in the data folder is never
    // followed: nothing is written outside, nothing deleted, and the reason
    // names the link.
    void verknuepfungen_data()
    {
        QTest::addColumn<QString>("wo");      // "ziel" or "daten": the folder holding the link
        QTest::addColumn<bool>("insLeere");   // the link leads nowhere
        QTest::newRow("Sicherung auf Datei draußen") << "ziel" << false;
        QTest::newRow("Sicherung ins Leere") << "ziel" << true;
        QTest::newRow("Daten auf Datei draußen") << "daten" << false;
        QTest::newRow("Daten ins Leere") << "daten" << true;
    }
    void verknuepfungen()
    {
        QFETCH(QString, wo);
        QFETCH(bool, insLeere);
        QTemporaryDir wurzel;
        const QString daten = wurzel.filePath(QStringLiteral("daten"));
        const QString ziel = wurzel.filePath(QStringLiteral("SJ25_26"));
        const QString draussen = wurzel.filePath(QStringLiteral("draussen"));
        for (const QString &o : {daten, ziel, draussen})
            QVERIFY(QDir().mkpath(o));
        const QString fremd = draussen + QStringLiteral("/geheim.txt");
        if (!insLeere)
            schreiben(fremd, "fremd");
        const QString link = (wo == u"ziel" ? ziel : daten) + QStringLiteral("/5a-Mathe.dat");
        if (wo == u"ziel")
            schreiben(daten + QStringLiteral("/5a-Mathe.dat"), "Buch");
        QVERIFY(QFile::link(fremd, link));
        const auto vorher = bestand(wurzel.path());

        QVERIFY(!verknuepfungImWeg(daten, QStringLiteral("5a-Mathe.dat"), ziel).isEmpty());
        QString fehler;
        QCOMPARE(dateiverschieben(daten, QStringLiteral("5a-Mathe.dat"), ziel, &fehler), Verschiebung::Verknuepfung);
        QVERIFY2(fehler.contains(link) && fehler.contains(QStringLiteral("Verknüpfung")), qPrintable(fehler));
        QCOMPARE(bestand(wurzel.path()), vorher);
        QCOMPARE(QFileInfo(link).symLinkTarget(), fremd);
        QCOMPARE(QFileInfo::exists(fremd), !insLeere);

        // The checked copy refuses a link as its target as well.
        if (wo == u"ziel") {
            QVERIFY(!dateikopieren(daten + QStringLiteral("/5a-Mathe.dat"), link, &fehler));
            QCOMPARE(bestand(wurzel.path()), vorher);
        }
    }

    // A backup folder that is a link is not written into; an existing one is reported.
    void sicherungsordnerAnlegen_data()
    {
        QTest::addColumn<QString>("vorhanden"); // what stands at the folder's name
        QTest::addColumn<Ordneranlage>("ergebnis");
        QTest::newRow("nichts") << "" << Ordneranlage::Angelegt;
        QTest::newRow("Ordner") << "ordner" << Ordneranlage::Vorhanden;
        QTest::newRow("Datei") << "datei" << Ordneranlage::Fehlgeschlagen;
        QTest::newRow("Verknüpfung auf Ordner") << "link" << Ordneranlage::Verknuepfung;
        QTest::newRow("Verknüpfung ins Leere") << "leer" << Ordneranlage::Verknuepfung;
    }
    void sicherungsordnerAnlegen()
    {
        QFETCH(QString, vorhanden);
        QFETCH(Ordneranlage, ergebnis);
        QTemporaryDir wurzel;
        const QString ordner = wurzel.filePath(QStringLiteral("SJ25_26"));
        const QString anderer = wurzel.filePath(QStringLiteral("anderer"));
        if (vorhanden == u"ordner")
            QVERIFY(QDir().mkdir(ordner));
        if (vorhanden == u"datei")
            schreiben(ordner, "x");
        if (vorhanden == u"link")
            QVERIFY(QDir().mkdir(anderer));
        if (vorhanden == u"link" || vorhanden == u"leer")
            QVERIFY(QFile::link(anderer, ordner));
        QCOMPARE(::sicherungsordnerAnlegen(ordner), ergebnis);
        QCOMPARE(QFileInfo::exists(anderer), vorhanden == u"link");
    }

    // No book comes near 16 MB: a larger file is refused before it is read.
    void zuGrosseQuelle()
    {
        QTemporaryDir ordner;
        QFile gross(ordner.filePath(QStringLiteral("gross.dat")));
        QVERIFY(gross.open(QIODevice::WriteOnly));
        QVERIFY(gross.resize(64 * 1024 * 1024));
        gross.close();
        QString fehler;
        QVERIFY(!dateikopieren(gross.fileName(), ordner.filePath(QStringLiteral("kopie.dat")), &fehler));
        QVERIFY2(fehler.contains(QStringLiteral("zu groß")), qPrintable(fehler));
        QVERIFY(!QFileInfo::exists(ordner.filePath(QStringLiteral("kopie.dat"))));
    }

    void kopierenOhneQuelle()
    {
        QTemporaryDir ziel;
        QString fehler;
        QVERIFY(!dateikopieren(ziel.filePath(QStringLiteral("fehlt.dat")), ziel.filePath(QStringLiteral("neu.dat")),
                               &fehler));
        QVERIFY(fehler.contains(QStringLiteral("nicht vorhanden")));
        QVERIFY(!QFileInfo::exists(ziel.filePath(QStringLiteral("neu.dat"))));
    }
};

QTEST_GUILESS_MAIN(TstJahresabschluss)
#include "tst_jahresabschluss.moc"
