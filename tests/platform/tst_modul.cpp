// Modules load from the program's own folder only. The test runs a copy of
// itself from a folder of its own, so that this folder is the program folder,
// and puts a module whose constructor leaves a mark beside it or elsewhere.
#include "platform/modul.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr char probe[] = "kestromodulprobe";
constexpr char probeeinstieg[] = "modulprobe_einstieg";

} // namespace

class TstModul : public QObject {
    Q_OBJECT
private slots:
    void nurAusDemProgrammordner_data()
    {
        QTest::addColumn<QString>("ort"); // the module's folder inside the test folder
        QTest::addColumn<bool>("geladen");
        QTest::newRow("beim Programm") << "programm" << true;
        QTest::newRow("nur im bin-Ordner daneben") << "bin" << false;
        QTest::newRow("nur im Arbeitsordner") << "arbeit" << false;
    }
    void nurAusDemProgrammordner()
    {
        QFETCH(QString, ort);
        QFETCH(bool, geladen);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QDir ordner(tmp.path());
        for (const char *name : {"programm", "bin", "arbeit"})
            QVERIFY(ordner.mkdir(QLatin1String(name)));
        const QString programm = ordner.filePath(QStringLiteral("programm/tst_modul"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), programm));
        QVERIFY(QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString modul = QStringLiteral("lib%1.so").arg(QLatin1String(probe));
        QVERIFY(QFile::copy(QStringLiteral(KESTRO_MODULPROBE), ordner.filePath(ort + u'/' + modul)));

        const QString marke = ordner.filePath(QStringLiteral("marke"));
        const QString ergebnis = ordner.filePath(QStringLiteral("ergebnis"));
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("KESTRO_MODULMARKE"), marke);
        umgebung.insert(QStringLiteral("KESTRO_MODULERGEBNIS"), ergebnis);
        kind.setProcessEnvironment(umgebung);
        kind.setWorkingDirectory(ordner.filePath(QStringLiteral("arbeit")));
        kind.start(programm, {QStringLiteral("laden")});
        QVERIFY(kind.waitForFinished(60000));
        QCOMPARE(kind.exitCode(), 0);

        QFile f(ergebnis);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QCOMPARE(QFile::exists(marke), geladen);
        if (geladen) {
            QCOMPARE(text, QStringLiteral("42"));
        } else {
            // The message names the place where the module was looked for.
            QVERIFY2(text.startsWith(QStringLiteral("Das Modul \"%1\" kann nicht geladen werden: ")
                                         .arg(ordner.filePath(QStringLiteral("programm/")) + modul)),
                     qPrintable(text));
        }
    }

    // Run only in the copy that the test above starts.
    void laden()
    {
        const QString ergebnis = qEnvironmentVariable("KESTRO_MODULERGEBNIS");
        if (ergebnis.isEmpty())
            QSKIP("runs only in the copy the loader test starts");
        QString fehler;
        const QFunctionPointer einstieg = modulfunktion(QLatin1String(probe), probeeinstieg, &fehler);
        QFile f(ergebnis);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(einstieg ? QByteArray::number(reinterpret_cast<int (*)()>(einstieg)()) : fehler.toUtf8());
    }
};

QTEST_GUILESS_MAIN(TstModul)
#include "tst_modul.moc"
