// The year-end closing window: confirmation, the nothing-to-save message,
// the drive check, the backup folder, the overwrite questions per file and
// what stays where after each answer.
#include "app/jahresab.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/uhr.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/namensraum.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testrahmen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QStringList buecher{"5a-Mathe.dat", "6b-Deutsch.dat", "5a-Mathe.k01", "5a-Mathe.k02", "5a-Mathe.ueb"};

QByteArray inhaltVon(const QString &name) { return "Inhalt von " + name.toUtf8() + "\r\n"; }

QStringList texte()
{
    QStringList t;
    for (const Meldung &m : meldungstest::protokoll())
        t << QStringLiteral("%1|%2|%3").arg(m.stil).arg(m.titel, m.text);
    return t;
}

QString frage(const QString &name)
{
    if (name.endsWith(QStringLiteral(".dat")))
        return QStringLiteral("-307|Sicherheitsabfrage|Datei: %1 bereits vorhanden!\r\nÜberschreiben ?").arg(name);
    return QStringLiteral("-307|Sicherheitsabfrage|Datei:  %1  bereits vorhanden !\r\nÜberschreiben ?").arg(name);
}

const QString bestaetigung = QStringLiteral("-292|Sicherheitsabfrage|Jahresabschluss wirklich durchführen ?");
const QString gleicherordner = QStringLiteral("-16|Fehler|Verzeichnis für dieses Schuljahr ist das Datenverzeichnis "
                                              "selbst!\r\nEs wird nichts verschoben. Bitte wählen Sie einen anderen "
                                              "Speicherort.");
const QString ordnerfrage = QStringLiteral("-292|Fehler|Verzeichnis für dieses Schuljahr bereits vorhanden!\r\n"
                                           "Trotzdem Sicherung an diesen Speicherort durchführen?");

} // namespace

class TstJahresab : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> daten;
    std::unique_ptr<QTemporaryDir> ort;

    QString sicherung(const QString &name = QString()) const
    {
        const QString ordner = ort->filePath(QStringLiteral("SJ25_26"));
        return name.isEmpty() ? ordner : ordner + u'/' + name;
    }
    QStringList imDatenordner() const { return QDir(daten->path()).entryList(QDir::Files, QDir::Name); }

    // The dialog with the backup location chosen, shown, and dated July 2026.
    std::unique_ptr<Jahresab> dialog()
    {
        auto d = std::make_unique<Jahresab>(nullptr);
        uhrsetzen([] { return QDateTime(QDate(2026, 7, 24), QTime(10, 0)); });
        d->label1setzen(ort->path());
        d->show();
        return d;
    }
    // The closing into ortpfad, whose school-year folder is the data folder by
    // another path, answered "Ja" to every question it might ask: it says so,
    // asks nothing more, moves nothing, and stays open for another location.
    void nichtsverschoben(const QString &ortpfad)
    {
        meldungstest::starten(QList<qint32>(10, antwort::Ja));
        auto d = std::make_unique<Jahresab>(nullptr);
        uhrsetzen([] { return QDateTime(QDate(2026, 7, 24), QTime(10, 0)); });
        d->label1setzen(ortpfad);
        d->show();
        d->Ok_Click();
        QCOMPARE(texte(), (QStringList{bestaetigung, gleicherordner}));
        QVERIFY(d->isVisible());
        QCOMPARE(d->Label1->text(), ortpfad);
        for (const QString &n : buecher)
            QCOMPARE(lesen(einstellungen.Daten + n), inhaltVon(n));
    }

    // An older backup of each of namen.
    void alteSicherung(const QStringList &namen)
    {
        QVERIFY(QDir().mkpath(sicherung()));
        for (const QString &n : namen)
            schreiben(sicherung(n), "alte Sicherung");
    }

private slots:
    void init()
    {
        daten = std::make_unique<QTemporaryDir>();
        ort = std::make_unique<QTemporaryDir>();
        einstellungen.Daten = daten->path() + u'/';
        for (const QString &n : buecher)
            schreiben(daten->filePath(n), inhaltVon(n));
        schreiben(daten->filePath(QStringLiteral("notizen.txt")), "bleibt");
    }
    void cleanup() { meldungstest::beenden(); }

    void laden()
    {
        Jahresab d(nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Jahresabschluss"));
        QCOMPARE(d.File1, (QStringList{"5a-Mathe.dat", "6b-Deutsch.dat"}));
        QCOMPARE(d.File2, (QStringList{"5a-Mathe.k01", "5a-Mathe.k02"}));
        QCOMPARE(d.File3, QStringList{"5a-Mathe.ueb"});
        QVERIFY(d.Label1->text().isEmpty());
        QVERIFY(!d.Ok->isEnabled());
        QCOMPARE(d.Anzeige->value(), 0);
        QCOMPARE(d.Timer1->interval(), 500);
        // The animation alternates its two pictures, starting with the first.
        QList<int> folge;
        for (int i = 0; i < 3; ++i) {
            d.Timer1_Timer();
            folge << d.bildzaehler();
        }
        QCOMPARE(folge, (QList<int>{1, 2, 1}));
    }

    void speicherortAbbrechenLeertLabel1()
    {
        Jahresab d(nullptr);
        d.label1setzen(QStringLiteral("/media/stick"));
        QVERIFY(d.Ok->isEnabled());
        QTimer t;
        t.setInterval(10);
        connect(&t, &QTimer::timeout, this, [&] {
            if (auto *wahl = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                t.stop();
                wahl->reject();
            }
        });
        t.start();
        d.Speicherort_Click();
        QVERIFY(d.Label1->text().isEmpty());
        QVERIFY(!d.Ok->isEnabled());
    }

    void alleBuecherWandernInDenJahresordner()
    {
        meldungstest::starten({6});
        auto d = dialog();
        d->Ok_Click();
        QCOMPARE(texte(), QStringList{bestaetigung});
        QCOMPARE(imDatenordner(), QStringList{"notizen.txt"});
        for (const QString &n : buecher)
            QCOMPARE(lesen(sicherung(n)), inhaltVon(n));
        QCOMPARE(d->Anzeige->maximum(), 5);
        QCOMPARE(d->Anzeige->value(), 4);
        QCOMPARE(d->Label1->text(), QStringLiteral("Lösche: 5a-Mathe.ueb"));
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    // A second run in the same school year: the folder question, then one
    // question per file in the order books, correction books, portal marks.
    // "Nein" skips only that file.
    void neinUeberspringtNurDieseDatei()
    {
        alteSicherung(buecher);
        meldungstest::starten({6, 6, 6, 7, 6, 6, 6});
        auto d = dialog();
        d->Ok_Click();
        QStringList erwartet{bestaetigung, ordnerfrage};
        for (const QString &n : buecher)
            erwartet << frage(n);
        QCOMPARE(texte(), erwartet);
        QCOMPARE(imDatenordner(), (QStringList{"6b-Deutsch.dat", "notizen.txt"}));
        QCOMPARE(lesen(daten->filePath(QStringLiteral("6b-Deutsch.dat"))), inhaltVon(QStringLiteral("6b-Deutsch.dat")));
        QCOMPARE(lesen(sicherung(QStringLiteral("6b-Deutsch.dat"))), QByteArray("alte Sicherung"));
        QCOMPARE(lesen(sicherung(QStringLiteral("5a-Mathe.k02"))), inhaltVon(QStringLiteral("5a-Mathe.k02")));
    }

    // "Abbrechen" ends at once; what was moved stays moved.
    void abbrechenBeiEinerDatei()
    {
        alteSicherung({QStringLiteral("6b-Deutsch.dat")});
        meldungstest::starten({6, 6, 2});
        auto d = dialog();
        d->Ok_Click();
        QCOMPARE(texte().size(), 3);
        QCOMPARE(texte().last(), frage(QStringLiteral("6b-Deutsch.dat")));
        QCOMPARE(lesen(sicherung(QStringLiteral("5a-Mathe.dat"))), inhaltVon(QStringLiteral("5a-Mathe.dat")));
        QCOMPARE(imDatenordner(),
                 (QStringList{"5a-Mathe.k01", "5a-Mathe.k02", "5a-Mathe.ueb", "6b-Deutsch.dat", "notizen.txt"}));
        QVERIFY(!d->isVisible());
    }

    void ordnerfrageNeinSchliesst()
    {
        alteSicherung({});
        meldungstest::starten({6, 7});
        auto d = dialog();
        d->Ok_Click();
        QCOMPARE(texte(), (QStringList{bestaetigung, ordnerfrage}));
        QCOMPARE(imDatenordner().size(), 6);
        QVERIFY(!d->isVisible());
    }

    void nurPortaldateienSindNichtsZuSichern()
    {
        for (const QString &n : buecher)
            if (!n.endsWith(QStringLiteral(".ueb")))
                QVERIFY(QFile::remove(daten->filePath(n)));
        meldungstest::starten({6, 1});
        auto d = dialog();
        d->Ok_Click();
        QCOMPARE(texte(), (QStringList{bestaetigung, QStringLiteral("-16|Fehler|Keine Daten zum sichern vorhanden!")}));
        QVERIFY(d->isVisible());
        QVERIFY(!QFileInfo::exists(sicherung()));
        QCOMPARE(imDatenordner(), (QStringList{"5a-Mathe.ueb", "notizen.txt"}));
    }

    void ohneBestaetigungBleibtAlles()
    {
        meldungstest::starten({7});
        auto d = dialog();
        d->Ok_Click();
        QCOMPARE(texte(), QStringList{bestaetigung});
        QVERIFY(!QFileInfo::exists(sicherung()));
        QCOMPARE(imDatenordner().size(), 6);
        QVERIFY(!d->isVisible());
    }

    // "Wiederholen" checks the location again; "Abbrechen" closes.
    void laufwerkNichtBereit()
    {
        meldungstest::starten({6, 4, 2});
        auto d = dialog();
        d->label1setzen(ort->filePath(QStringLiteral("Stick")));
        d->Ok_Click();
        const QString laufwerk = QStringLiteral("-277|Fehler|Laufwerk nicht bereit!\r\nBitte Medium einlegen!");
        QCOMPARE(texte(), (QStringList{bestaetigung, laufwerk, laufwerk}));
        QCOMPARE(imDatenordner().size(), 6);
        QVERIFY(!d->isVisible());
    }

    // A symbolic link in the data folder or in the backup folder is never
    // followed: the file is reported and skipped before any question, the
    // others are moved, nothing outside is written or removed.
    void verknuepfungenWerdenUebersprungen()
    {
        QTemporaryDir draussen;
        const QString geheim = draussen.filePath(QStringLiteral("geheim.dat"));
        const QString fremd = draussen.filePath(QStringLiteral("fremd.txt"));
        schreiben(geheim, "geheim");
        schreiben(fremd, "fremd");
        QVERIFY(QDir().mkpath(sicherung()));
        QVERIFY(QFile::link(geheim, sicherung(QStringLiteral("5a-Mathe.dat"))));
        QVERIFY(QFile::link(draussen.filePath(QStringLiteral("neu.dat")), sicherung(QStringLiteral("6b-Deutsch.dat"))));
        QVERIFY(QFile::remove(daten->filePath(QStringLiteral("5a-Mathe.k01"))));
        QVERIFY(QFile::link(fremd, daten->filePath(QStringLiteral("5a-Mathe.k01"))));
        const auto vorher = bestand(draussen.path());
        meldungstest::starten({6, 6, 1, 1, 1});
        auto d = dialog();
        d->Ok_Click();
        const auto warnung = [](const QString &name, const QString &link) {
            return QStringLiteral("-48|Warnung|Die Datei %1 wird nicht gesichert:\r\n\"%2\" ist eine Verknüpfung auf eine "
                                  "andere Stelle.\r\nKestro folgt ihr nicht und lässt sie, wie sie ist.\r\n\r\nDie anderen "
                                  "Dateien werden weiter gesichert.")
                .arg(name, link);
        };
        QCOMPARE(texte(), (QStringList{bestaetigung, ordnerfrage,
                                       warnung(QStringLiteral("5a-Mathe.dat"), sicherung(QStringLiteral("5a-Mathe.dat"))),
                                       warnung(QStringLiteral("6b-Deutsch.dat"), sicherung(QStringLiteral("6b-Deutsch.dat"))),
                                       warnung(QStringLiteral("5a-Mathe.k01"), daten->filePath(QStringLiteral("5a-Mathe.k01")))}));
        QCOMPARE(bestand(draussen.path()), vorher);
        QCOMPARE(imDatenordner(), (QStringList{"5a-Mathe.dat", "5a-Mathe.k01", "6b-Deutsch.dat", "notizen.txt"}));
        QCOMPARE(QFileInfo(daten->filePath(QStringLiteral("5a-Mathe.k01"))).symLinkTarget(), fremd);
        QCOMPARE(lesen(sicherung(QStringLiteral("5a-Mathe.k02"))), inhaltVon(QStringLiteral("5a-Mathe.k02")));
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    // A backup folder of this year that is a link: nothing is written there,
    // and the dialog stays open for the other location the message asks for.
    void sicherungsordnerIstVerknuepfung()
    {
        QTemporaryDir draussen;
        QVERIFY(QFile::link(draussen.path(), sicherung()));
        meldungstest::starten({6, 1});
        auto d = dialog();
        d->Ok_Click();
        QCOMPARE(texte().size(), 2);
        QVERIFY2(texte()[1].startsWith(QStringLiteral("-16|Fehler|\"%1\" ist eine Verknüpfung").arg(sicherung())),
                 qPrintable(texte()[1]));
        QVERIFY2(texte()[1].endsWith(QStringLiteral("Bitte wählen Sie einen anderen Speicherort.")), qPrintable(texte()[1]));
        QVERIFY(QDir(draussen.path()).isEmpty());
        QCOMPARE(imDatenordner().size(), 6);
        QVERIFY(d->isVisible());
        QCOMPARE(d->Label1->text(), ort->path());
    }

    // This year's folder cannot be created: the message says why; nothing moves.
    void ordnerNichtAnlegbar_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Datei im Weg") << "datei" << "An dieser Stelle steht schon eine Datei.";
        QTest::newRow("schreibgeschützt") << "nurlesen" << "Der Datenträger ist schreibgeschützt.";
    }
    void ordnerNichtAnlegbar()
    {
        QFETCH(QString, fall);
        QFETCH(QString, grund);
        QString stick = ort->path();
        if (namensraum::innen()) {
            stick = qEnvironmentVariable("KESTRO_TEST_ORT");
        } else if (fall == u"nurlesen") {
            // The location mounted write-protected at a second place.
            QTemporaryDir stickordner;
            const QList<QPair<QString, QString>> werte{{QStringLiteral("KESTRO_TEST_ORT"), stickordner.path()}};
            IM_ZWEITEN_PFAD(ort->path(), stickordner.path(), werte, namensraum::Einhaengung::NurLesen);
            QVERIFY(!QFileInfo::exists(sicherung()));
            return;
        } else {
            schreiben(sicherung(), "keine Sicherung");
        }
        meldungstest::starten({6, 1});
        auto d = dialog();
        d->label1setzen(stick);
        d->Ok_Click();
        const QString ordner = stick + QStringLiteral("/SJ25_26");
        QCOMPARE(texte(), (QStringList{bestaetigung, QStringLiteral("-16|Fehler|Das Verzeichnis \"%1\" kann nicht "
                                                                    "angelegt werden:\r\n%2")
                                                         .arg(ordner, grund)}));
        QCOMPARE(imDatenordner().size(), 6);
    }

    // The data folder reached by a second path or view, which is where this
    // year's backup folder lies: a bind mount (one server's share mounted
    // twice), a FUSE view with a device number of its own (bindfs, as sshfs
    // or a second NFS or CIFS mount), or a link on the way to the location.
    // Nothing is copied onto itself.
    void sicherungsordnerIstDatenordner_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("zweite Einhängung") << "einhaengung";
        QTest::newRow("FUSE-Sicht") << "fuse";
        QTest::newRow("Verknüpfung auf dem Weg") << "verknuepfung";
    }
    void sicherungsordnerIstDatenordner()
    {
        QFETCH(QString, weg);
        if (namensraum::innen()) {
            einstellungen.Daten = qEnvironmentVariable("KESTRO_TEST_DATEN") + u'/';
            nichtsverschoben(qEnvironmentVariable("KESTRO_TEST_ORT"));
            return;
        }
        if (weg == u"einhaengung" || weg == u"fuse") {
            QVERIFY(QDir().mkpath(sicherung()));
            const QList<QPair<QString, QString>> werte{{QStringLiteral("KESTRO_TEST_DATEN"), daten->path()},
                                                      {QStringLiteral("KESTRO_TEST_ORT"), ort->path()}};
            IM_ZWEITEN_PFAD(daten->path(), sicherung(), werte,
                            weg == u"fuse" ? namensraum::Einhaengung::Fuse : namensraum::Einhaengung::Bind);
            // Looked at from outside, the mount gone: every book whole where it was.
            QVERIFY(QDir(sicherung()).isEmpty());
            QCOMPARE(imDatenordner().size(), 6);
            for (const QString &n : buecher)
                QCOMPARE(lesen(daten->filePath(n)), inhaltVon(n));
            return;
        }
        // The data folder is called like this year's folder; the location leads
        // to its parent through a link.
        const QString datenordner = ort->filePath(QStringLiteral("SJ25_26"));
        QVERIFY(QDir().mkdir(datenordner));
        for (const QString &n : buecher)
            schreiben(datenordner + u'/' + n, inhaltVon(n));
        einstellungen.Daten = datenordner + u'/';
        QTemporaryDir anderswo;
        const QString link = anderswo.filePath(QStringLiteral("Sicherung"));
        QVERIFY(QFile::link(ort->path(), link));
        nichtsverschoben(link);
        QCOMPARE(QDir(datenordner).entryList(QDir::Files).size(), buecher.size());
    }

    // A book whose name starts with a dot is moved like any other.
    void versteckteBuecher()
    {
        schreiben(daten->filePath(QStringLiteral(".7c-Latein.dat")), "versteckt");
        meldungstest::starten({6});
        auto d = dialog();
        QVERIFY(d->File1.contains(QStringLiteral(".7c-Latein.dat")));
        d->Ok_Click();
        QCOMPARE(lesen(sicherung(QStringLiteral(".7c-Latein.dat"))), QByteArray("versteckt"));
        QVERIFY(!QFileInfo::exists(daten->filePath(QStringLiteral(".7c-Latein.dat"))));
    }

    // A file that cannot be copied is reported, stays in the data folder,
    // and the closing stops there.
    void kopierfehlerWirdGemeldet()
    {
        QVERIFY(QDir().mkpath(sicherung(QStringLiteral("6b-Deutsch.dat"))));
        meldungstest::starten({6, 6, 6, 1});
        auto d = dialog();
        d->Ok_Click();
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 4);
        QCOMPARE(m[3].stil, -16);
        QCOMPARE(m[3].titel, QStringLiteral("Fehler"));
        QVERIFY2(m[3].text.startsWith(QStringLiteral("Die Datei 6b-Deutsch.dat kann nicht gesichert werden:")),
                 qPrintable(m[3].text));
        QCOMPARE(lesen(daten->filePath(QStringLiteral("6b-Deutsch.dat"))), inhaltVon(QStringLiteral("6b-Deutsch.dat")));
        QCOMPARE(imDatenordner(),
                 (QStringList{"5a-Mathe.k01", "5a-Mathe.k02", "5a-Mathe.ueb", "6b-Deutsch.dat", "notizen.txt"}));
        QVERIFY(!d->isVisible());
    }

    void schriftpasst_data()
    {
        schriftzeilen({0, 11, 13});
    }
    void schriftpasst()
    {
        // The whole explanation down to its last line's descenders, every
        // caption whole, nothing on anything else.
        QFETCH(int, punkte);
        const Anwendungsschrift schrift(punkte);
        const Testrahmen haupt; // the buttons' pictures
        Jahresab d(nullptr);
        d.label1setzen(QStringLiteral("/media/stick"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        bildablegen(&d, QStringLiteral("jahresab"));
        const QStringList fehler = layoutfehler(&d);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }
};

QTEST_MAIN(TstJahresab)
#include "tst_jahresab.moc"
