#include "core/globals.h"
#include "core/programmordner.h"
#include "core/ulmex_interface.h"
#include "platform/komponenten.h"
#include "platform/ulmexbindung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const char *ohneRegistrierung = "--ohne-registrierung";

// Presses the first button of the next message box that opens.
void ersteTasteDruecken(QObject *kontext)
{
    auto *t = new QTimer(kontext);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, kontext, [t] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || box->objectName() != u"f_msgbox" || !box->isVisible())
            return;
        t->deleteLater();
        box->findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
    });
    t->start();
}

// Closes the info dialog once it is open.
void infoSchliessen(QObject *kontext)
{
    auto *t = new QTimer(kontext);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, kontext, [t] {
        QWidget *info = QApplication::activeModalWidget();
        if (!info || info->objectName() != u"Info" || !info->isVisible())
            return;
        t->deleteLater();
        info->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    t->start();
}

} // namespace

class TstUlmexbindung : public QObject {
    Q_OBJECT
    QTemporaryDir ordner;

private slots:
    void cleanup() { meldungstest::beenden(); }

    // Runs first: test mode needs no component at all.
    void testmodusOhneFenster()
    {
        meldungstest::starten({6, 2});
        QCOMPARE(u_msgbox(QStringLiteral("Überschreiben?"), -36, QStringLiteral("Sicherheitsabfrage")), 6);
        QCOMPARE(u_msgbox(QStringLiteral("Weiter?"), -17, QStringLiteral("Rückfrage")), 2);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(!ulmexobjekt);

        meldungstest::beenden();
        QVERIFY(!meldungstest::aktiv());
        const QList<Meldung> p = meldungstest::protokoll();
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0].text, QStringLiteral("Überschreiben?"));
        QCOMPARE(p[0].stil, -36);
        QCOMPARE(p[0].titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(p[1].stil, -17);

        meldungstest::starten({});
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // The scripted box with a nested loop: what a real box lets happen
    // happens (timers fire, a deletion already pending is carried out, other
    // windows are blocked), and the answer still comes from the script.
    void testmodusMitEreignisschleife()
    {
        auto *fenster = new QWidget;
        fenster->show();
        QPointer<QWidget> beobachter = fenster;
        bool getickt = false;
        QTimer::singleShot(20, this, [&getickt] { getickt = true; });
        fenster->deleteLater();
        QString gesehen;
        bool gesperrt = false;
        meldungstest::starten({7});
        meldungstest::mitEreignisschleife(100, [&](const Meldung &m) {
            gesehen = m.text;
            gesperrt = QApplication::activeModalWidget() != nullptr;
        });
        QCOMPARE(u_msgbox(QStringLiteral("Schließen?"), -36, QStringLiteral("Frage"), fenster), 7);
        QVERIFY(getickt);
        QCOMPARE(gesehen, QStringLiteral("Schließen?"));
        QVERIFY(gesperrt);
        QVERIFY(beobachter.isNull());

        // A new script answers at once again: no loop runs.
        meldungstest::starten({1});
        bool gelaufen = false;
        QTimer::singleShot(0, this, [&gelaufen] { gelaufen = true; });
        QCOMPARE(u_msgbox(QStringLiteral("Gleich"), 0, QStringLiteral("T")), 1);
        QVERIFY(!gelaufen);
        QTRY_VERIFY(gelaufen);
    }

    void ersteMeldungErzeugtDieInstanz()
    {
        programmordnerSetzen(QStringLiteral(KESTRO_BIN_DIR));
        QVERIFY(!ulmexobjekt);
        QWidget hauptfenster;
        hauptfenster.setGeometry(100, 100, 600, 400);
        hauptfenster.show();
        ersteTasteDruecken(this);
        QCOMPARE(u_msgbox(QStringLiteral("Hallo"), -16, QStringLiteral("Fehler"), &hauptfenster), 1);
        _ulmex_class *const erste = ulmexobjekt;
        QVERIFY(erste);
        QCOMPARE(ulmexholen(), erste);

        // Later calls reach the same instance.
        QWidget hinweis;
        hinweis.resize(200, 100);
        u_zentrieren(&hauptfenster, &hinweis);
        hinweis.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hinweis));
        QCOMPARE(hinweis.frameGeometry().center(), hauptfenster.frameGeometry().center());
        infoSchliessen(this);
        show_infoform(&hauptfenster);
        ersteTasteDruecken(this);
        QCOMPARE(u_msgbox(QStringLiteral("Nein?"), -292, QStringLiteral("Sicherheitsabfrage"), &hauptfenster), 6);
        QCOMPARE(ulmexobjekt, erste);
        programmordnerSetzen(QString());
    }

    void ohneRegistrierungEndetDasProgramm()
    {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QLatin1String(ohneRegistrierung), ordner.path()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString meldung = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(meldung.contains(QStringLiteral("Die Komponente ulmex21 (Klasse ulmex21.ulmex_class) kann nicht "
                                                 "erzeugt werden.")),
                 qPrintable(meldung));
        QVERIFY2(meldung.contains(QStringLiteral("nicht registriert")), qPrintable(meldung));
    }

    void erzeugungScheitert_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<QString>("grund");
        const QString kennung = QLatin1String(ulmex21::klassenkennung);
        QTest::newRow("andere Klasse") << "{00000000-0000-0000-0000-000000000001}" << KESTRO_BIN_DIR "/libulmex21.so"
                                       << "ist nicht registriert";
        QTest::newRow("Modul fehlt") << kennung << "/gibt/es/nicht/libulmex21.so"
                                     << "Das Modul \"/gibt/es/nicht/libulmex21.so\" kann nicht geladen werden: "
                                        "Die Datei fehlt.";
        QTest::newRow("keine Komponente")
            << kennung << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6" << "ist keine Komponente";
    }
    void erzeugungScheitert()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, modul);
        const QString datei = ordner.filePath(QStringLiteral("komponenten.ini"));
        QFile::remove(datei);
        QVERIFY(komponenteEintragen(datei, klasse, QStringLiteral("ulmex21.ulmex_class"), modul));
        QString fehler;
        QVERIFY(!ulmexerzeugen(datei, &fehler));
        QFETCH(QString, grund);
        QVERIFY2(fehler.contains(grund), qPrintable(fehler));
        QVERIFY(ulmexfehlertext(fehler).contains(fehler));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The child process of ohneRegistrierungEndetDasProgramm: a program
    // folder without registration; test mode keeps the error window away.
    if (argc == 3 && qstrcmp(argv[1], ohneRegistrierung) == 0) {
        programmordnerSetzen(QString::fromLocal8Bit(argv[2]));
        meldungstest::starten({});
        ulmexholen();
        return 0;
    }
    TstUlmexbindung test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ulmexbindung.moc"
