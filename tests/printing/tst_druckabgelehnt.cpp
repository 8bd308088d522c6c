// Printing while the CUPS queue that druck_cups.sh set up refuses jobs
// (cupsreject): the exam record, the grade list, the blank list and the
// preview's "Drucken" each report the refusal once, naming the printer, and
// the exam-record dialog keeps its copies and ticks. With the queue taking
// jobs again (cupsaccept) the exam record prints; the script reads it back.
#include "core/globals.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "gradebook/notenlistedruck.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "printing/druckvorschau.h"
#include "printing/kb_druck.h"
#include "printing/lelidruck.h"
#include "tests/hilfen/buchdruckhilfe.h"
#include "tests/hilfen/cupsdrucker.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testrahmen.h"

#include <QAction>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The queue takes jobs or refuses them, as its administrator sets it.
bool annehmen(bool an)
{
    return QProcess::execute(an ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"), {cupswarteschlange}) == 0;
}

// Presses "Drucken" in the preview once it is open.
void imVorschauDrucken(QObject *kontext)
{
    QTimer::singleShot(0, kontext, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<Druckvorschau *>(w); v && v->isVisible())
                v->Drucken->click();
    });
}

} // namespace

class TstDruckabgelehnt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void abgelehnt();

private:
    // The boxes since the last call: exactly one, the refusal.
    void eineAblehnung(const char *wo);

    std::unique_ptr<Testrahmen> haupt;
    Bestaetigen dialog;
    qsizetype gemeldet = 0;
};

void TstDruckabgelehnt::initTestCase()
{
    haupt = std::make_unique<Testrahmen>();
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 20), QTime(10, 0)); });
    QCOMPARE(druckerkatalog().standarddrucker(), cupswarteschlange);
    cupsdruckereinrichten();
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    einstellungen.Name = QStringLiteral("Herr Lehrer");
    druckerdialogsetzen(&dialog);
}

void TstDruckabgelehnt::cleanupTestCase()
{
    uhrsetzen({});
    druckerdialogsetzen(nullptr);
    meldungstest::beenden();
}

void TstDruckabgelehnt::eineAblehnung(const char *wo)
{
    const QList<Meldung> meldungen = meldungstest::protokoll().mid(gemeldet);
    gemeldet += meldungen.size();
    QVERIFY2(meldungen.size() == 1, wo);
    QVERIFY2(meldungen.first().text.startsWith(QStringLiteral("Der Drucker hat den Auftrag nicht angenommen")),
             qPrintable(meldungen.first().text));
    QVERIFY2(meldungen.first().text.contains(cupswarteschlange), wo);
    QVERIFY(!Printer().druckt());
}

void TstDruckabgelehnt::abgelehnt()
{
    kbuebergabe = korrekturbuchbauen(1, 3, 3);
    kbuebergabe.datum = kalenderzeit(QDate(2026, 3, 12));
    kbuebergabe.zeilen[0].eintraege[5] = QStringLiteral("2");
    kbuebergabe.zeilen[2].eintraege[5] = QStringLiteral("3");
    kbuebergabe.schnitt = QStringLiteral("2,50");

    QVERIFY(annehmen(false));
    // Each box stays open a moment, with its own event loop, before it is read.
    meldungstest::starten({1, 1, 1, 1});
    meldungstest::mitEreignisschleife(50);

    // The exam record: both lists, a label and the cover sheet, which ends
    // the document itself.
    einstellungen.Druckvorschau = 0;
    KB_Druck k;
    k.Knoepfe[0][1]->trigger();
    k.Knoepfe[1][2]->trigger();
    k.knoten().at(1)->setCheckState(0, Qt::Checked);
    k.Check2->setChecked(true);
    k.Ok->click();
    eineAblehnung("Korrekturbuch");
    // The printer is as the settings have it for whatever prints next.
    QVERIFY(!Printer().FontBold());
    QCOMPARE(Printer().FontSize(), 10.0f);
    QCOMPARE(Printer().Orientation(), 1);
    QCOMPARE(k.gedrueckt(0), 2);
    QCOMPARE(k.gedrueckt(1), 3);
    QCOMPARE(k.knoten().at(1)->checkState(0), Qt::Checked);
    QVERIFY(k.Ok->isEnabled() && !k.druckt());

    // The same job through the preview and its "Drucken".
    einstellungen.Druckvorschau = 1;
    imVorschauDrucken(this);
    k.Ok->click();
    eineAblehnung("Vorschau");
    QCOMPARE(k.gedrueckt(0), 2);
    QCOMPARE(k.gedrueckt(1), 3);
    QCOMPARE(k.knoten().at(1)->checkState(0), Qt::Checked);
    einstellungen.Druckvorschau = 0;

    // The grade list of a grade book.
    const Notenbuchdaten nb = testbuch({"Anna", "Bert"}, {"s2:SA1", "m1:Abfrage"}, {"2 |3 ", "4 |1 "});
    FlexGrid nf;
    nf.setRows(3);
    nf.setCols(8);
    nf.setFixedCols(6);
    for (int r = 1; r <= 2; ++r)
        nf.setTextMatrix(r, 1, nb.schueler[size_t(r - 1)].name);
    notenlistedrucken(haupt.get(), nb, nf, 1);
    eineAblehnung("Notenliste");

    // The blank list; its designer stays open for another try.
    nbuebergabe = nb;
    nbuebergabe.bezeichnung = QStringLiteral("7a (Mathematik)");
    LeLiDruck leer(haupt.get());
    leer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&leer));
    leer.Ok->click();
    eineAblehnung("Leerliste");
    QVERIFY(!leer.isHidden());
    leer.close();

    // Taking jobs again, the exam record prints and resets its choice.
    QVERIFY(annehmen(true));
    k.Ok->click();
    QCOMPARE(meldungstest::protokoll().size(), gemeldet);
    QCOMPARE(k.gedrueckt(0), 1);
    QCOMPARE(k.gedrueckt(1), 1);
    QCOMPARE(k.knoten().at(1)->checkState(0), Qt::Unchecked);
}

QTEST_MAIN(TstDruckabgelehnt)
#include "tst_druckabgelehnt.moc"
