// Qt's standard dialogs speak German whatever the system's language is.
#include "app/sprache.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <memory>

class TstSprache : public QObject {
    Q_OBJECT

    static QStringList knopftexte(QWidget *dialog)
    {
        QStringList texte;
        for (const QPushButton *k : dialog->findChildren<QPushButton *>())
            texte << k->text().remove(u'&');
        return texte;
    }

private slots:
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
            d->setOption(QFileDialog::DontUseNativeDialog);
            d->setFileMode(art == 0 ? QFileDialog::ExistingFile : QFileDialog::Directory);
        }
        dialog->show();
        const QStringList texte = knopftexte(dialog.get());
        for (const QString &t : deutsch)
            QVERIFY2(texte.contains(t), qPrintable(texte.join(u'|')));
        for (const QString &t : englisch)
            QVERIFY2(!texte.contains(t), qPrintable(texte.join(u'|')));
    }
};

QTEST_MAIN(TstSprache)
#include "tst_sprache.moc"
