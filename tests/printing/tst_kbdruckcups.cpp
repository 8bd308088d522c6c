// An exam-record job through the preview and then, after "Drucken", through
// the CUPS queue that druck_cups.sh set up: a list of individual results, a
// list of overall results and one label, three pages.
#include "core/globals.h"
#include "core/einstellungen.h"
#include "core/werteformate.h"
#include "platform/druckerkatalog.h"
#include "printing/druckvorschau.h"
#include "printing/kb_druck.h"
#include "tests/hilfen/cupsdrucker.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testrahmen.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class TstKbdruckcups : public QObject {
    Q_OBJECT
private slots:
    void drucken();
};

void TstKbdruckcups::drucken()
{
    Testrahmen haupt;
    QCOMPARE(druckerkatalog().standarddrucker(), cupswarteschlange);
    cupsdruckereinrichten();
    einstellungen.Druckvorschau = 1;

    kbuebergabe = korrekturbuchbauen(1, 3, 2);
    kbuebergabe.datum = kalenderzeit(QDate(2026, 3, 12));
    kbuebergabe.zeilen[0].eintraege[5] = QStringLiteral("2");

    Bestaetigen dialog;
    druckerdialogsetzen(&dialog);
    KB_Druck k;
    k.Knoepfe[0][1]->trigger();
    k.Knoepfe[1][1]->trigger();
    k.knoten().at(1)->setCheckState(0, Qt::Checked);
    int vorschauseiten = 0;
    QTimer::singleShot(0, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<Druckvorschau *>(w); v && v->isVisible()) {
                vorschauseiten = v->Seite.Count();
                v->Drucken->click();
            }
    });
    k.Ok->click();
    druckerdialogsetzen(nullptr);
    QCOMPARE(vorschauseiten, 3);
    QCOMPARE(dialog.aufrufe, 1);
    QVERIFY(!Printer().druckt());
    QCOMPARE(k.gedrueckt(0), 1);
}

QTEST_MAIN(TstKbdruckcups)
#include "tst_kbdruckcups.moc"
