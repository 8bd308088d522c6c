// Qt's standard dialogs speak German whatever the system's language is.
#include "app/sprache.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TstSprache : public QObject {
    Q_OBJECT

    static QStringList knopftexte(QWidget *dialog)
    {
        QStringList texte;
        // findChildren searches all descendants. Removing '&' drops the mnemonic marker, so
        // "&Open" compares as "Open".
        for (const QPushButton *k : dialog->findChildren<QPushButton *>())
            texte << k->text().remove(u'&');
        return texte;
    }

private slots:
    // Every case depends on the German translation being loaded, so a failure here stops the run
    // early.
    void initTestCase() { QVERIFY(deutscheuebersetzungladen()); }

    void dialoge_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QStringList>("deutsch");
        QTest::addColumn<QStringList>("englisch");
        QTest::newRow("Datei öffnen") << 0 << QStringList{QStringLiteral("Öffnen"), QStringLiteral("Abbrechen")}
                                      << QStringList{QStringLiteral("Open"), QStringLiteral("Cancel")};
        QTest::newRow("Ordner wählen") << 1 << QStringList{QStringLiteral("Auswählen")}
                                       << QStringList{QStringLiteral("Choose")};
        QTest::newRow("Drucken") << 2 << QStringList{QStringLiteral("Drucken"), QStringLiteral("Abbrechen")}
                                 << QStringList{QStringLiteral("Print"), QStringLiteral("Cancel")};
    }
    void dialoge()
    {
        QFETCH(int, art);
        QFETCH(QStringList, deutsch);
        QFETCH(QStringList, englisch);
        QPrinter drucker;
        std::unique_ptr<QDialog> dialog;
        if (art == 2) {
            dialog = std::make_unique<QPrintDialog>(&drucker);
        } else {
            auto *d = new QFileDialog;
            dialog.reset(d);
            // Without a native dialog, Qt builds its own widgets, so the buttons exist as
            // QPushButton children that knopftexte can read.
            d->setOption(QFileDialog::DontUseNativeDialog);
            // ExistingFile and Directory give different accept buttons: "Öffnen" in the first
            // case, "Auswählen" in the second.
            d->setFileMode(art == 0 ? QFileDialog::ExistingFile : QFileDialog::Directory);
        }
        dialog->show();
        const QStringList texte = knopftexte(dialog.get());
        for (const QString &t : deutsch)
            QVERIFY2(texte.contains(t), qPrintable(texte.join(u'|')));
        // Checking that the English texts are absent catches a dialog that mixes both languages.
        for (const QString &t : englisch)
            QVERIFY2(!texte.contains(t), qPrintable(texte.join(u'|')));
    }

    // The file dialogs' date column: German day and month, no English month name.
    void datumsspalte()
    {
        QTemporaryDir ordner;
        QFile datei(ordner.filePath(QStringLiteral("7a-Mathematik.dat")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // A fixed modification time makes the expected "15.12." and "14:30" predictable.
        QVERIFY(datei.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(14, 30)), QFileDevice::FileModificationTime));
        datei.close();
        QFileSystemModel modell;
        QSignalSpy geladen(&modell, &QFileSystemModel::directoryLoaded);
        const QModelIndex wurzel = modell.setRootPath(ordner.path());
        // QFileSystemModel reads the folder in the background, so this waits until directoryLoaded
        // has fired and the single file is listed.
        QTRY_VERIFY(!geladen.isEmpty() && modell.rowCount(wurzel) == 1);
        // Column 3 of QFileSystemModel is the modification date.
        const QString datum = modell.index(0, 3, wurzel).data().toString();
        QVERIFY2(datum.startsWith(QStringLiteral("15.12.")) && datum.contains(QStringLiteral("14:30")), qPrintable(datum));
    }
};

int main(int argc, char *argv[])
{
    // A system without German settings: the tests run with LC_ALL=C.
    qunsetenv("LC_ALL");
    // Both variables are set before QApplication is built, so the process starts with the C
    // locale, as on a system without German settings.
    qputenv("LANG", "C");
    // Called before QApplication exists, in the same locale the test wants to overcome.
    deutschezeitformate();
    QApplication app(argc, argv);
    TstSprache test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sprache.moc"
