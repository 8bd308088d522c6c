// The paper list of the settings' printer page on the CUPS queue that
// druck_cups.sh set up: every paper it offers is stored with "Fertig" and
// then is the printer's paper, and the next job prints on it. The queue's
// papers without a Windows code cannot be stored, so the list leaves them out.
#include "core/inidatei.h"
#include "printing/druckauftrag.h"
#include "tests/hilfen/cupsdrucker.h"
#include "tests/settings/optionenumgebung.h"

#include <QComboBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

class TstOptionendruckpapier : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void papiereGeltend();

private:
    Optionenumgebung u;
};

void TstOptionendruckpapier::init()
{
    u.einrichten();
    druckerkatalogsetzen(nullptr);
    standarddrucker = cupswarteschlange;
    aktuellendruckersetzen(cupswarteschlange);
}

void TstOptionendruckpapier::cleanup() { u.aufraeumen(); }

void TstOptionendruckpapier::papiereGeltend()
{
    // The queue offers papers without a code, which the list must leave out.
    int ohneCode = 0;
    for (const QPageSize &seite : QPrinterInfo::printerInfo(cupswarteschlange).supportedPageSizes())
        ohneCode += papiercodegueltig(seite.windowsId()) ? 0 : 1;
    QVERIFY(ohneCode > 0);

    QPageSize zuletzt;
    for (int i = 0;; ++i) {
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(3);
        QCOMPARE(d->Combo1->currentText(), cupswarteschlange);
        QVERIFY(d->Combo6->count() > 0);
        if (i == d->Combo6->count())
            break;
        d->Combo6->setCurrentIndex(i);
        const QString name = d->Combo6->currentText();
        const int code = d->Combo6->currentData().toInt();
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QString gespeichert;
        QVERIFY(inilesen(u.datei(), QStringLiteral("Drucker"), QStringLiteral("Papier"), gespeichert));
        QCOMPARE(gespeichert.toInt(), code);
        QVERIFY2(int(Printer().Papier()) == code,
                 qPrintable(QStringLiteral("%1 (%2): %3").arg(name).arg(code).arg(Printer().Papier())));
        zuletzt = Printer().seitenlayout().pageSize();
    }

    // The next job prints on the last paper stored.
    Bestaetigen dialog;
    druckerdialogsetzen(&dialog);
    einstellungen.Druckvorschau = 0;
    Printer().DocName = qEnvironmentVariable("KESTRO_CUPS_TITEL");
    const bool gedruckt = druckauftragausfuehren(nullptr, probeseiten);
    druckerdialogsetzen(nullptr);
    QVERIFY(gedruckt);
    const QSizeF soll = zuletzt.size(QPageSize::Point);
    const QSizeF seite(qRound(soll.width()), qRound(soll.height()));
    QCOMPARE(ausdruckholen(Printer().DocName).seiten, QList<QSizeF>({seite, seite}));
}

QTEST_MAIN(TstOptionendruckpapier)
#include "tst_optionendruckpapier.moc"
