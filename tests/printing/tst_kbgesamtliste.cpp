// The list of overall results as the printer writes it, read back from the
// PDF (pdftotext -bbox): every row readable in a large class whatever the
// printer's font, and one count of missing works that the list, its key
// table and the cover sheet of the same job share. With KESTRO_PDFORDNER set
// the PDFs stay in a folder for a look.
#include "core/globals.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "printing/druckerziel.h"
#include "printing/kb_druck.h"
#include "printing/kbabgabelisten.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/pdfdialog.h"
#include "tests/hilfen/pdfwoerter.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// A graded book corrected by grades with these results, one pupil each.
void buchsetzen(const QStringList &ergebnisse)
{
    kbuebergabe = korrekturbuchbauen(1, 2, int(ergebnisse.size()));
    const int letzte = kbuebergabe.aufbau.spaltenzahl - 1;
    for (int p = 0; p < ergebnisse.size(); ++p)
        kbuebergabe.zeilen[size_t(p)].eintraege[size_t(letzte)] = ergebnisse[p];
    kbuebergabe.datum = kalenderzeit(QDate(2026, 3, 12));
}

// The words on page seite whose middle lies on the line of w, left to right.
QStringList zeile(const QList<Pdfwort> &woerter, const Pdfwort &w, int seite = 1)
{
    QList<Pdfwort> liste;
    const double mitte = (w.y + w.y2) / 2;
    for (const Pdfwort &v : woerter)
        if (v.seite == seite && std::abs((v.y + v.y2) / 2 - mitte) < (w.y2 - w.y) / 2)
            liste << v;
    std::sort(liste.begin(), liste.end(), [](const Pdfwort &a, const Pdfwort &b) { return a.x < b.x; });
    QStringList t;
    for (const Pdfwort &v : liste)
        t << v.text;
    return t;
}

} // namespace

class TstKbgesamtliste : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void grosseKlasse_data();
    void grosseKlasse();
    void fehlendeArbeiten_data();
    void fehlendeArbeiten();

private:
    std::unique_ptr<Testrahmen> haupt;
    Testkatalog katalog;
    Pdfdialog dialog;
    QTemporaryDir ordner;
};

void TstKbgesamtliste::initTestCase()
{
    QVERIFY(ordner.isValid());
    ordner.setAutoRemove(qEnvironmentVariableIsEmpty("KESTRO_PDFORDNER"));
    if (!ordner.autoRemove())
        qInfo("PDFs bleiben in %s", qPrintable(ordner.path()));
    haupt = std::make_unique<Testrahmen>();
    druckerkatalogsetzen(&katalog);
    druckerdialogsetzen(&dialog);
    Printer().setDeviceName(QStringLiteral("Laser"));
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 20), QTime(10, 0)); });
}

void TstKbgesamtliste::init()
{
    // The printer settings' defaults: A4 portrait, 1 cm and 0,7 cm offsets.
    einstellungen = Einstellungen{};
    einstellungen.drucker.Links = 1;
    einstellungen.drucker.Oben = 0.7f;
    einstellungen.drucker.Linienbreite = 1;
    einstellungen.drucker.Orientation = 1;
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    einstellungen.Name = QStringLiteral("Herr Lehrer");
    Druckerziel &p = Printer();
    p.setAusgabedatei(QString());
    p.setPapier(9);
    p.setOrientation(1);
    p.setScaleMode(massstab::Zentimeter);
    p.setFontBold(false);
    p.DrawWidth = 1;
    dialog.datei = ordner.filePath(QString::fromLatin1(QTest::currentTestFunction()) + u'_'
                                   + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
}

void TstKbgesamtliste::grosseKlasse_data()
{
    // "Arial" is the program's default face, printed in the system's
    // stand-in, whose line is taller than DejaVu Sans'.
    QTest::addColumn<int>("schueler");
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<float>("groesse");
    for (const int n : {28, 34, 40, 45})
        for (const char *schrift : {"Arial", "DejaVu Sans"})
            for (const float groesse : {10.0f, 12.0f})
                QTest::addRow("%d %s %g", n, schrift, double(groesse)) << n << QString::fromLatin1(schrift) << groesse;
}

void TstKbgesamtliste::grosseKlasse()
{
    // However many pupils the rows must share the page with, every number,
    // name and result stays readable, and so do both totals; nothing is
    // printed as "...". The page keeps the printer's font size afterwards.
    QFETCH(int, schueler);
    QFETCH(QString, schrift);
    QFETCH(float, groesse);
    QStringList ergebnisse;
    for (int i = 0; i < schueler; ++i)
        ergebnisse << (i % 7 == 3 ? QString() : QStringList{"1", "2-", "+3", "4", "5", "6"}.at(i % 6));
    buchsetzen(ergebnisse);
    einstellungen.drucker.Font = schrift;
    einstellungen.drucker.Size = groesse;
    Druckerziel &p = Printer();
    p.setFontName(schrift);
    p.setFontSize(groesse);
    p.setAusgabedatei(dialog.datei);
    gesamtnotenlistedrucken(p);
    QCOMPARE(p.FontSize(), groesse);
    p.EndDoc();
    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    QVERIFY(!w.isEmpty());
    for (const Pdfwort &v : w)
        QVERIFY2(!v.text.contains(QStringLiteral("...")), qPrintable(v.text));
    for (int i = 0; i < schueler; ++i) {
        const QString nummer = QStringLiteral("%1,").arg(i + 1, 2, 10, QChar(u'0'));
        const Pdfwort name = pdfwort(w, 1, nummer);
        QVERIFY2(name.x >= 0, qPrintable(nummer));
        const QString ergebnis = ergebnisse[i].isEmpty() ? QStringLiteral("---") : ergebnisse[i];
        QCOMPARE(zeile(w, name), (QStringList{QString::number(i + 1), QStringLiteral("Schüler"), nummer,
                                              QStringLiteral("Vorname"), ergebnis}));
    }
    const int fehlend = int(ergebnisse.count(QString()));
    const QStringList summen = zeile(w, pdfwort(w, 1, QStringLiteral("Gesamtschülerzahl:")));
    QCOMPARE(summen, (QStringList{"Gesamtschülerzahl:", QString::number(schueler), "Zahl", "der", "fehlenden",
                                  "Arbeiten:", QString::number(fehlend)}));
}

void TstKbgesamtliste::fehlendeArbeiten_data()
{
    QTest::addColumn<bool>("ex");
    QTest::newRow("Schulaufgabe") << false;
    QTest::newRow("Ex") << true;
}

void TstKbgesamtliste::fehlendeArbeiten()
{
    // A result without a digit ("-") is a missing work on every sheet of the
    // job: the list prints "---" for it and counts it with the empty one, its
    // key table and the Ex's grade table count only the two grades, the
    // average is theirs, and the cover sheet lists both pupils.
    QFETCH(bool, ex);
    buchsetzen({"2", "-", "3", ""});
    kbuebergabe.arbeit = ex ? QStringLiteral("1. Ex") : QStringLiteral("1. Schulaufgabe");
    kbuebergabe.schnitt = QStringLiteral("2,50");
    einstellungen.drucker.Font = QStringLiteral("DejaVu Sans");
    einstellungen.drucker.Size = 10;
    Printer().setFontName(einstellungen.drucker.Font);
    Printer().setFontSize(10);
    KB_Druck d;
    d.Knoepfe[1][1]->trigger();
    d.Check2->setChecked(true);
    QCOMPARE(d.Option2->isChecked(), ex);
    d.Ok->click();
    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    QCOMPARE(pdfseitentext(w, 3), QStringList{});

    QCOMPARE(zeile(w, pdfwort(w, 1, QStringLiteral("02,"))),
             (QStringList{"2", "Schüler", "02,", "Vorname", "---"}));
    QCOMPARE(zeile(w, pdfwort(w, 1, QStringLiteral("04,"))),
             (QStringList{"4", "Schüler", "04,", "Vorname", "---"}));
    QCOMPARE(zeile(w, pdfwort(w, 1, QStringLiteral("Gesamtschülerzahl:"))),
             (QStringList{"Gesamtschülerzahl:", "4", "Zahl", "der", "fehlenden", "Arbeiten:", "2"}));
    // The key table, grades 6 to 1: one pupil each with 3 and 2, their average.
    const QStringList schluessel = zeile(w, pdfwort(w, 1, QStringLiteral("Notenverteilung")));
    QCOMPARE(schluessel.mid(1, 6), (QStringList{"0", "0", "0", "1", "1", "0"}));
    QVERIFY2(pdfseitentext(w, 1).contains(QStringLiteral("2,50")), qPrintable(pdfseitentext(w, 1).join(u' ')));

    const QString deckblatt = pdfseitentext(w, 2).join(u' ');
    QVERIFY2(deckblatt.contains(QStringLiteral("Schüler 02, Vorname, Schüler 04, Vorname")), qPrintable(deckblatt));
    QVERIFY(deckblatt.contains(QStringLiteral("2,50")));
    if (ex) {
        // The Ex's grade table below its heads "Note 1" to "Note 6" (and
        // above the offices' grid), and the average beside it.
        const Pdfwort note = pdfwort(w, 2, QStringLiteral("Note"));
        const double unten = pdfwort(w, 2, QStringLiteral("Direktorat")).y;
        QList<Pdfwort> tabelle;
        for (const Pdfwort &v : w)
            if (v.seite == 2 && v.y > note.y2 && v.y2 < unten && v.x > note.x)
                tabelle << v;
        std::sort(tabelle.begin(), tabelle.end(), [](const Pdfwort &a, const Pdfwort &b) { return a.x < b.x; });
        QStringList zahlen;
        for (const Pdfwort &v : tabelle)
            zahlen << v.text;
        QCOMPARE(zahlen, (QStringList{"0", "1", "1", "0", "0", "0", "2,50"}));
    }
}

QTEST_MAIN(TstKbgesamtliste)
#include "tst_kbgesamtliste.moc"
