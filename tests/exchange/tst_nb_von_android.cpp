#include "core/cp1252.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/tagcodes.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"
#include "exchange/androidempfaenger.h"
#include "exchange/anmelden.h"
#include "exchange/nb_von_android.h"
#include "platform/ulmexbindung.h"
#include "tests/exchange/ftppeers.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testrahmen.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

const QString appordner = QStringLiteral("/Android/data/de.kestro.android/files/Kestro");

// A book file as the companion app sends it (see the receiver tests).
QByteArray buchtext(const QString &bezeichnung, const QString &fach, const QString &inhalt = {})
{
    QByteArray text;
    for (int i = 0; i < 30; ++i) {
        const QString klar = i == 0 ? fach : i == 8 ? bezeichnung : inhalt + QString::number(i);
        text += zeileverwuerfeln(klar, true).toLatin1() + "\r\n";
    }
    return text;
}

void senden(quint16 port, const QByteArray &text)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(s.waitForConnected(5000));
    s.write(text);
    QVERIFY(s.waitForBytesWritten(5000));
    s.disconnectFromHost();
}

QStringList meldungen()
{
    QStringList liste;
    for (const Meldung &m : meldungstest::protokoll())
        liste << QStringLiteral("%1|%2|%3").arg(m.text).arg(m.stil).arg(m.titel);
    return liste;
}

// "text:mark" of every book node in tree order.
QStringList baum(const NB_von_Android &d)
{
    QStringList liste;
    for (QTreeWidgetItemIterator it(d.TreeView1); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->parent() && (*it)->parent()->parent())
            liste << (*it)->text(0) + u':' + NB_von_Android::marke(*it);
    return liste;
}

QTreeWidgetItem *wurzel(const NB_von_Android &d)
{
    return d.TreeView1->topLevelItem(0);
}

} // namespace

class TstNbVonAndroid : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString daten, geraet;
    std::unique_ptr<Testrahmen> rahmen;

    void buecherlegen()
    {
        QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat");
        QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7b-Mathematik.dat");
        QFile::copy(vorlage("Q11ph1-Physik.dat"), daten + "Q11ph1-Physik.dat");
    }
    void aufgeraet(const QString &name, const QByteArray &inhalt, const QDateTime &zeit = {})
    {
        schreiben(geraet + appordner + u'/' + name, inhalt);
        if (zeit.isValid()) {
            QFile f(geraet + appordner + u'/' + name);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(zeit, QFileDevice::FileModificationTime));
        }
    }

private slots:
    void initTestCase()
    {
        rahmen = std::make_unique<Testrahmen>();
    }
    void cleanupTestCase()
    {
        rahmen.reset();
    }
    void init()
    {
        programmzustandzuruecksetzen();
        QDir(tmp.path()).removeRecursively();
        daten = tmp.path() + QStringLiteral("/Daten/");
        geraet = tmp.path() + QStringLiteral("/geraet");
        QVERIFY(QDir().mkpath(daten));
        QVERIFY(QDir().mkpath(geraet + appordner));
        einstellungen.Daten = daten;
        einstellungen.Paket = QStringLiteral("de.kestro.android");
        uhrsetzen([] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); });
        NB_von_Android::ftpzeitlimitMs = 5000;
        NB_von_Android::empfangsport = 0;
        rahmen->Tag.clear();
        meldungstest::starten({});
    }
    void cleanup()
    {
        meldungstest::beenden();
    }

    void sendemodus()
    {
        buecherlegen();
        Ftpserver server(geraet);
        QVERIFY(server.port);
        NB_von_Android::ftpport = server.port;
        aufgeraet("Q11ph1-Physik.dat", "alt", QDateTime(QDate(2019, 8, 28), QTime(10, 0), Qt::UTC));
        rahmen->Tag = tagcode::AndroidSenden;
        meldungstest::starten({antwort::Ja, antwort::Ok});
        NB_von_Android d;
        QVERIFY(!d.Senden->isHidden() && !d.ProgressBar1->isHidden() && d.Loeschen->isHidden() && d.Ok->isHidden());
        QVERIFY(d.TreeView1->isHidden());
        QVERIFY(d.Label1->text().endsWith("Wählen sie dann die Notenbücher zum Senden aus und klicken auf Senden."));
        d.text1->setText("127.0.0.");
        QVERIFY(d.TreeView1->isHidden());
        d.text1->setText("127.0.0.1");
        QVERIFY(!d.TreeView1->isHidden());
        QVERIFY(d.Senden->isEnabled());
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "7b-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
        QCOMPARE(d.ProgressBar1->maximum(), 7); // root, two subjects, three books, plus one
        // A double-click in this mode changes nothing.
        d.NB_von_Android_TreeView1_DblClick();
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_OFFEN", "7b-Mathematik:NB_OFFEN", "Q11ph1-Physik:NB_OFFEN"}));
        d.NB_von_Android_Senden_Click();

        const QString lokal = datumText(QFileInfo(daten + "Q11ph1-Physik.dat").lastModified());
        QCOMPARE(meldungen(), (QStringList{
                                  "Notenbuch Q11ph1-Physik ( geändert am 28.08.2019)\r\nmit\r\nNotenbuch Q11ph1-Physik "
                                  "( geändert am " + lokal + " )\r\nüberschreiben ?|-38|Sicherheitsabfrage",
                                  "Datenübertragung fertig|-16|Nachricht"}));
        for (const char *name : {"7a-Mathematik.dat", "7b-Mathematik.dat", "Q11ph1-Physik.dat"})
            QCOMPARE(lesen(geraet + appordner + u'/' + name), lesen(daten + name));
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "7b-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
        QVERIFY(!d.Senden->isEnabled());
        QCOMPARE(d.ProgressBar1->value(), 0);
    }

    void sendenabbrechen()
    {
        buecherlegen();
        Ftpserver server(geraet);
        NB_von_Android::ftpport = server.port;
        aufgeraet("7b-Mathematik.dat", "alt");
        rahmen->Tag = tagcode::AndroidSenden;
        meldungstest::starten({antwort::Abbrechen, antwort::Ok});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        d.text1->setText("127.0.0.1");
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_Senden_Click();
        QCOMPARE(meldungen().size(), 2);
        QCOMPARE(meldungen().last(), QStringLiteral("Datenübertragung fertig|-16|Nachricht"));
        QCOMPARE(zu.size(), 1);
        QCOMPARE(lesen(geraet + appordner + "/7a-Mathematik.dat"), lesen(daten + "7a-Mathematik.dat"));
        QCOMPARE(lesen(geraet + appordner + "/7b-Mathematik.dat"), QByteArray("alt"));
        QVERIFY(!QFile::exists(geraet + appordner + "/Q11ph1-Physik.dat"));
    }

    // A device that goes away in the middle of an upload, or that cannot be reached.
    void sendefehler_data()
    {
        QTest::addColumn<bool>("erreichbar");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Abbruch mitten im Senden")
            << true << "Datenübertragung fertig\r\n\r\nNicht übertragen: 7a-Mathematik|-16|Nachricht";
        QTest::newRow("keine Verbindung") << false << "Keine Verbindung zum Androidgerät 127.0.0.1 möglich.|-16|Fehlermeldung";
    }
    void sendefehler()
    {
        QFETCH(bool, erreichbar);
        QFETCH(QString, meldung);
        buecherlegen();
        Ftpserver server(geraet, {"--abbruch-nach", "100"});
        if (erreichbar) {
            NB_von_Android::ftpport = server.port;
        } else {
            QTcpServer frei;
            QVERIFY(frei.listen(QHostAddress::LocalHost));
            NB_von_Android::ftpport = frei.serverPort(); // closed again below
        }
        const auto vorher = bestand(daten);
        rahmen->Tag = tagcode::AndroidSenden;
        meldungstest::starten({antwort::Ok});
        NB_von_Android d;
        d.text1->setText("127.0.0.1");
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_Senden_Click();
        QCOMPARE(meldungen(), QStringList{meldung});
        QCOMPARE(bestand(daten), vorher);
        // The books that were not handled keep their marks.
        QCOMPARE(baum(d).last(), QStringLiteral("Q11ph1-Physik:NB_OFFEN"));
    }

    void loeschmodus()
    {
        buecherlegen();
        Ftpserver server(geraet);
        NB_von_Android::ftpport = server.port;
        aufgeraet("7a-Mathematik.dat", "a");
        aufgeraet("Q11ph1-Physik.dat", "q");
        aufgeraet("fremd.dat", "f");
        rahmen->Tag = tagcode::AndroidLoeschen;
        meldungstest::starten({antwort::JaFuerAlle, antwort::Ok});
        NB_von_Android d;
        QVERIFY(!d.Loeschen->isHidden() && d.Senden->isHidden() && d.ProgressBar1->isHidden());
        d.text1->setText("127.0.0.1");
        QVERIFY(d.Loeschen->isEnabled());
        // Only the books the device has too; the subject without books stays.
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
        d.NB_von_Android_TreeView1_DblClick();
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_DEL", "Q11ph1-Physik:NB_DEL"}));
        d.NB_von_Android_Loeschen_Click();
        QCOMPARE(meldungen(), (QStringList{"Notenbuch 7a-Mathematik auf Android wirklich löschen ?|-38|Sicherheitsabfrage",
                                           "Datenlöschung fertig|-16|Nachricht"}));
        QVERIFY(!QFile::exists(geraet + appordner + "/7a-Mathematik.dat"));
        QVERIFY(!QFile::exists(geraet + appordner + "/Q11ph1-Physik.dat"));
        QCOMPARE(lesen(geraet + appordner + "/fremd.dat"), QByteArray("f"));
        QCOMPARE(bestand(daten).size(), 3);
    }

    void markieren()
    {
        buecherlegen();
        rahmen->Tag = tagcode::AndroidSenden;
        NB_von_Android d;
        d.text1->setText("127.0.0.1");
        QTreeWidgetItem *mathe = wurzel(d)->child(0);
        d.NB_von_Android_TreeView1_NodeClick(mathe->child(1));
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "7b-Mathematik:NB_OFFEN", "Q11ph1-Physik:NB_ZU"}));
        // A subject toggles each of its books on its own; the root twice gives the marks back.
        d.NB_von_Android_TreeView1_NodeClick(mathe);
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_OFFEN", "7b-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_OFFEN", "7b-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
    }

    void adressfeld()
    {
        QVERIFY(QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat"));
        rahmen->Tag = tagcode::AndroidSenden;
        NB_von_Android d;
        QVERIFY(d.text1->text().isEmpty() || d.text1->text().endsWith(u'.'));
        for (const char *text : {"", "1.2.3", "10.0.0.255", "10.0.0.0"}) {
            d.text1->setText(QString::fromLatin1(text));
            QVERIFY2(d.TreeView1->isHidden(), text);
        }
        d.text1->setText("10.0.0.5");
        QVERIFY(!d.TreeView1->isHidden());
    }

    void keinebuecher()
    {
        rahmen->Tag = tagcode::AndroidSenden;
        meldungstest::starten({antwort::Ok});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        d.text1->setText("127.0.0.1");
        QCOMPARE(meldungen(), QStringList{"Keine Notenbücher vorhanden|-16|Fehlermeldung"});
        QCOMPARE(zu.size(), 1);
    }

    void empfangen()
    {
        // The data folder has an older 7a; an earlier receive left a file behind.
        QVERIFY(QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat"));
        QVERIFY(QDir().mkpath(daten + "Androidimport"));
        schreiben(daten + "Androidimport/alt.dat", "x");
        rahmen->Tag = tagcode::AndroidHolen;
        meldungstest::starten({antwort::Ok, antwort::Ja});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        QVERIFY(!d.Ok->isHidden() && !d.Ok->isEnabled() && d.text1->isHidden() && d.TreeView1->isHidden());
        QVERIFY(d.Label1->text().startsWith("Lassen sie dieses Fenster geöffnet\r\n\r\nIhre lokale IP-Adresse lautet\r\n\r\n"));
        QCOMPARE(bestand(daten + "Androidimport"), (QMap<QString, QByteArray>{}));

        const quint16 port = d.Winsock1->port();
        const QByteArray a = buchtext("7a", "Mathematik", "neu");
        const QByteArray b = buchtext("8a", "Mathematik");
        QSignalSpy buecher(d.Winsock1, &Androidempfaenger::buchempfangen);
        QSignalSpy abgelehnt(d.Winsock1, &Androidempfaenger::buchabgelehnt);
        senden(port, a);
        QVERIFY(buecher.wait(5000));
        senden(port, buchtext("../x", "Mathematik"));
        QVERIFY(abgelehnt.wait(5000));
        senden(port, b);
        QVERIFY(buecher.wait(5000));
        senden(port, cp1252Kodieren("18a-Mathematik.dat|01.01.2026\r\n7a-Mathematik.dat|03.04.2026 10:00\r\n"));
        QTRY_VERIFY(!d.TreeView1->isHidden());
        QVERIFY(d.Label1->isHidden() && d.Ok->isEnabled());
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "8a-Mathematik:NB_ZU"}));

        const QString desktop = datumText(QFileInfo(daten + "7a-Mathematik.dat").lastModified());
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_TreeView1_DblClick(); // the same as Einarbeiten here
        QCOMPARE(meldungen().size(), 2);
        QVERIFY(meldungen()[0].startsWith("Nicht alle Übertragungen konnten angenommen werden:"));
        QCOMPARE(meldungen()[1], "Notenbuch 7a-Mathematik\r\nNotenbuch auf Desktop (geändert am " + desktop
                                     + " )\r\nmit\r\nNotenbuch auf Android (geändert am 03.04.2026 10:00 )\r\n"
                                       "überschreiben ?|-38|Sicherheitsabfrage");
        QCOMPARE(zu.size(), 1);
        // 7a replaced, 8a new; nothing outside the data folder.
        QCOMPARE(lesen(daten + "7a-Mathematik.dat"), a);
        QCOMPARE(lesen(daten + "8a-Mathematik.dat"), b);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"Daten", "geraet"}));
        QCOMPARE(QDir(daten).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"7a-Mathematik.dat", "8a-Mathematik.dat", "Androidimport"}));
    }

    void abbruchwaehrendwarten()
    {
        // A device that never greets: "Abbruch" during the log-in's wait closes
        // the dialog once the wait has returned.
        QVERIFY(QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat"));
        Gegenstelle stumm;
        stumm.gruss.clear();
        NB_von_Android::ftpport = stumm.port();
        rahmen->Tag = tagcode::AndroidLoeschen;
        meldungstest::starten({});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        bool zuwaehrendwarten = true;
        QTimer::singleShot(0, &d, [&] {
            QTimer::singleShot(0, &d, [&] {
                QVERIFY(d.ftp.beschaeftigt());
                d.Abbruch->click();
                zuwaehrendwarten = !zu.isEmpty();
            });
            d.text1->setText("127.0.0.1");
        });
        d.exec();
        QVERIFY(!zuwaehrendwarten);
        QCOMPARE(zu.size(), 1);
        QCOMPARE(meldungen(), QStringList{});
        QVERIFY(d.TreeView1->isHidden());
    }

    void dienst()
    {
        // The main window's Android commands open the dialog in the mode of its Tag.
        QVERIFY(!dienste().NB_von_Android);
        austauschanmelden();
        QVERIFY(dienste().NB_von_Android);
        rahmen->Tag = tagcode::AndroidHolen;
        QString modus;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<NB_von_Android *>(QApplication::activeModalWidget());
            QVERIFY(d);
            modus = d->modus;
            d->Abbruch->click();
        });
        dienste().NB_von_Android();
        QCOMPARE(modus, tagcode::AndroidHolen);
        QCOMPARE(rahmen->Tag, QString());
    }

    // Shows the dialog for a look at it (KESTRO_ANSICHT=AO, AD or AI); skipped otherwise.
    void ansicht()
    {
        const QString modus = qEnvironmentVariable("KESTRO_ANSICHT");
        if (modus.isEmpty())
            QSKIP("only for a look at the dialog");
        buecherlegen();
        QFile::copy(vorlage("7a-Mathematik.dat"), daten + "9c-Deutsch.dat");
        Ftpserver server(geraet);
        NB_von_Android::ftpport = server.port;
        aufgeraet("7a-Mathematik.dat", "a");
        aufgeraet("Q11ph1-Physik.dat", "q");
        // The marks in the main window's pictures.
        struct Ansichtsrahmen : Testrahmen {
            QIcon IC(const QString &k) const override
            {
                return style()->standardIcon(k == u"NB_OFFEN" ? QStyle::SP_DirOpenIcon
                                             : k == u"NB_DEL" ? QStyle::SP_TrashIcon
                                             : k == u"NB_ZU"  ? QStyle::SP_FileIcon
                                                              : QStyle::SP_DirIcon);
            }
        };
        rahmen = std::make_unique<Ansichtsrahmen>();
        rahmen->setGeometry(0, 0, 1100, 800);
        rahmen->show();
        rahmen->Tag = modus;
        NB_von_Android d;
        d.show();
        if (modus != tagcode::AndroidHolen) {
            d.text1->setText("127.0.0.1");
            d.NB_von_Android_TreeView1_NodeClick(wurzel(d)->child(0)->child(0));
        } else if (qEnvironmentVariableIsSet("KESTRO_ANSICHT_INDEX")) {
            senden(d.Winsock1->port(), buchtext("7a", "Mathematik"));
            senden(d.Winsock1->port(), buchtext("Q11 Kurs", "Physik"));
            senden(d.Winsock1->port(), "7a-Mathematik.dat|03.04.2026\r\n");
            QTRY_VERIFY(!d.TreeView1->isHidden());
        }
        QTest::qWait(qEnvironmentVariableIntValue("KESTRO_ANSICHT_SEKUNDEN") * 1000);
    }
};

QTEST_MAIN(TstNbVonAndroid)
#include "tst_nb_von_android.moc"
