// The cover sheet of a Schulaufgabe in both sizes: the PDF the printer
// writes (paper, orientation and the places of the texts within 0,1 cm),
// the sheet on a preview page, the list of missing works, the school year
// around the August switch, the working time and the printer's state after
// the sheet. List layouts are checked on recording pages with fixed text
// metrics (every character 0,2 cm wide).
#include "core/globals.h"
#include "core/startfehler.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "platform/druckerkatalog.h"
#include "printing/druckerziel.h"
#include "printing/fehlendeliste.h"
#include "printing/kbdeckblatt.h"
#include "printing/kbdeckblattangaben.h"
#include "tests/hilfen/druckhilfe.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/pdfwoerter.h"
#include "tests/hilfen/testkatalog.h"

#include <QtTest>

namespace {

constexpr double toleranz = 0.1;  // cm, in the PDF
constexpr double genau = 0.0015;  // cm, on recording pages

// An A4 portrait page of the preview with fixed text metrics: every
// character 0,2 cm wide, 0,05 cm of line height a point.
class Vorschauseite : public Aufzeichnungsziel {
public:
    explicit Vorschauseite(double breite = 21, double hoehe = 29.7)
        : Aufzeichnungsziel(QSizeF(breite * twipsJeCm, hoehe * twipsJeCm))
    {
        setScaleMode(7);
    }

protected:
    QSizeF textmass(const QString &zeile, const QFont &schrift) const override
    {
        return QSizeF(zeile.size() * 0.2 * twipsJeCm, schrift.pointSizeF() * 0.05 * twipsJeCm);
    }
};

// A face wider than the sheet's: a character is a quarter of its point size
// in millimetres wide, so a year at 20 points needs 2 cm.
class BreiteSchrift : public Vorschauseite {
protected:
    QSizeF textmass(const QString &zeile, const QFont &schrift) const override
    {
        return QSizeF(zeile.size() * schrift.pointSizeF() * 0.025 * twipsJeCm,
                      schrift.pointSizeF() * 0.035 * twipsJeCm);
    }
};

struct Text {
    QString text;
    double x, y;
};

QList<Text> texte(const Aufzeichnungsziel &ziel)
{
    QList<Text> liste;
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text)
            liste.append({b.text, b.a.x() / twipsJeCm, b.a.y() / twipsJeCm});
    return liste;
}

// The texts whose top lies between y1 and y2, in drawing order.
QStringList texteZwischen(const Aufzeichnungsziel &ziel, double x, double y1, double y2)
{
    QStringList liste;
    for (const Text &t : texte(ziel))
        if (std::abs(t.x - x) < genau && t.y > y1 - genau && t.y < y2 + genau)
            liste << QStringLiteral("%1@%2").arg(t.text).arg(t.y, 0, 'f', 2);
    return liste;
}

// The heights of the horizontal lines from x1 to x2 between y1 and y2.
QList<double> regeln(const Aufzeichnungsziel &ziel, double x1, double x2, double y1, double y2)
{
    QList<double> liste;
    for (const Zeichenbefehl &b : ziel.befehle()) {
        const QPointF a = b.a / twipsJeCm, e = b.b / twipsJeCm;
        if (b.art == Zeichenbefehl::Linie && std::abs(a.x() - x1) < genau && std::abs(e.x() - x2) < genau &&
            std::abs(a.y() - e.y()) < genau && a.y() > y1 && a.y() < y2)
            liste << std::round(a.y() * 100) / 100;
    }
    return liste;
}

bool linie(const Aufzeichnungsziel &ziel, double x1, double y1, double x2, double y2)
{
    for (const Zeichenbefehl &b : ziel.befehle()) {
        const QPointF a = b.a / twipsJeCm, e = b.b / twipsJeCm;
        if (b.art == Zeichenbefehl::Linie && std::abs(a.x() - x1) < genau && std::abs(a.y() - y1) < genau &&
            std::abs(e.x() - x2) < genau && std::abs(e.y() - y2) < genau)
            return true;
    }
    return false;
}

// The word of that text on page 1 nearest to soll.
Pdfwort naechstes(const QList<Pdfwort> &woerter, const QString &text, QPointF soll)
{
    Pdfwort beste{1, text, -1, -1};
    double abstand = 1e9;
    for (const Pdfwort &w : woerter) {
        const double d = std::hypot(w.x - soll.x(), w.y - soll.y());
        if (w.seite == 1 && w.text == text && d < abstand) {
            beste = w;
            abstand = d;
        }
    }
    return beste;
}

QString namen(int laenge, QChar zeichen) { return QString(laenge, zeichen); }

} // namespace

class TstKbdeckblatt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fehlendezeilen_data();
    void fehlendezeilen();
    void a5lage_data();
    void a5lage();
    void a4lage_data();
    void a4lage();
    void a5vorschau();
    void a5vorschauQuer();
    void fehlendeA5_data();
    void fehlendeA5();
    void fehlendeA4_data();
    void fehlendeA4();
    void schuljahr_data();
    void schuljahr();
    void gemachteWerteGanz_data();
    void gemachteWerteGanz();
    void arbeitszeit_data();
    void arbeitszeit();
    void zeilenkoepfe();
    void a4kleinesPapier();
    void abschluss_data();
    void abschluss();
    void pdfGanz_data();
    void pdfGanz();

private:
    Deckblattangaben angaben() const;
    // The words of the sheet printed to a PDF, read back in the printer's
    // orientation of the sheet; the page sizes in points.
    QList<Pdfwort> pdfdrucken(int umschlag, QStringList &seiten);
    // Where the text service puts the top left corner of t in the printer's
    // current font; t becomes the text as printed (cut to its box).
    QPointF lage(QString &t, float x, float breite, float y, float hoehe, int code) const;
    // One row of a5lage or a4lage: the word printed where the row puts it
    // (hoehe -1: a text on a line, breite -1: to the page's right edge).
    void lagepruefen(int umschlag, const QString &seite);

    Testkatalog katalog;
    QTemporaryDir ordner;
    QMap<int, QList<Pdfwort>> m_woerter;
    QMap<int, QStringList> m_seiten;
};

void TstKbdeckblatt::initTestCase()
{
    QVERIFY(ordner.isValid());
    ordner.setAutoRemove(qEnvironmentVariableIsEmpty("KESTRO_PDFORDNER"));
    if (!ordner.autoRemove())
        qInfo("PDFs bleiben in %s", qPrintable(ordner.path()));
    druckerkatalogsetzen(&katalog);
    Printer().setDeviceName(QStringLiteral("Laser"));
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 20), QTime(10, 0)); });
}

void TstKbdeckblatt::init()
{
    einstellungen = Einstellungen{};
    einstellungen.drucker.Font = QStringLiteral("Arial"); // the sheet is laid out for its widths
    einstellungen.drucker.Size = 10;
    einstellungen.drucker.Orientation = 1;
    einstellungen.drucker.Linienbreite = 1;
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    einstellungen.Name = QStringLiteral("Herr Lehrer");
    kbuebergabe = korrekturbuchbauen(1, 3, 28);
    kbuebergabe.arbeit = QStringLiteral("2. Schulaufgabe");
    kbuebergabe.datum = kalenderzeit(QDate(2026, 3, 12));
    kbuebergabe.schnitt = QStringLiteral("2,85");
    Printer().setAusgabedatei(QString());
    Printer().setOrientation(1);
    Printer().setScaleMode(massstab::Zentimeter);
    Printer().setFontName(einstellungen.drucker.Font);
    Printer().setFontSize(10);
    Printer().setFontBold(false);
    Printer().DrawWidth = 1;
}

Deckblattangaben TstKbdeckblatt::angaben() const
{
    Deckblattangaben a;
    a.arbeitszeitvon = QStringLiteral("7:45");
    a.arbeitszeitbis = QStringLiteral("9:15");
    a.rueckgabe = QStringLiteral("26.03.2026");
    a.respizienz = QStringLiteral("27.03.2026");
    a.fehlende = {QStringLiteral("Bauer, Anna"), QStringLiteral("Zeller, Max")};
    a.heute = QDate(2026, 3, 20);
    return a;
}

QList<Pdfwort> TstKbdeckblatt::pdfdrucken(int umschlag, QStringList &seiten)
{
    if (!m_woerter.contains(umschlag)) {
        einstellungen.Umschlag = quint8(umschlag);
        const QString datei = ordner.filePath(QStringLiteral("umschlag%1.pdf").arg(umschlag));
        Printer().setAusgabedatei(datei);
        deckblattdrucken(Printer(), angaben());
        Printer().setOrientation(umschlag == 0 ? 2 : 1);
        m_woerter[umschlag] = pdfwoerter(datei);
        m_seiten[umschlag] = pdfseiten(datei);
    }
    seiten = m_seiten[umschlag];
    Printer().setOrientation(umschlag == 0 ? 2 : 1);
    return m_woerter[umschlag];
}

QPointF TstKbdeckblatt::lage(QString &t, float x, float breite, float y, float hoehe, int code) const
{
    const Druckerziel &p = Printer();
    if (breite == 0)
        breite = p.ScaleWidth() - x;
    if (hoehe == 0)
        hoehe = p.ScaleHeight() - y;
    while (p.TextWidth(t) > breite)
        t.chop(1);
    const float w = p.TextWidth(t);
    const float zeile = p.TextHeight(QStringLiteral("Mg")) * 1.1f;
    const float links = code / 3 == 0 ? x : code / 3 == 1 ? x + (breite - w) / 2 : x + breite - w;
    const float oben = code % 3 == 0 ? y : code % 3 == 1 ? y + (hoehe - zeile) / 2 : y + hoehe - p.TextHeight(t);
    return QPointF(links, oben);
}

void TstKbdeckblatt::fehlendezeilen_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<float>("breite");
    QTest::addColumn<float>("letzte");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<QStringList>("erwartet");
    const QString a = namen(20, u'a'), b = namen(20, u'b'), c = namen(20, u'c'), d = namen(20, u'd');
    QTest::newRow("keine") << QStringList{} << 10.0f << 10.5f << 3 << QStringList{"keine"};
    QTest::newRow("zwei kurze") << QStringList{"Anna", "Bert"} << 10.0f << 10.5f << 3 << QStringList{"Anna, Bert"};
    QTest::newRow("genau zwei Zeilen") << QStringList{a, b, c, d} << 10.0f << 10.5f << 3
                                       << QStringList{a + ", " + b + ",", c + ", " + d};
    // The mark stays whole: the name before it goes when both do not fit.
    const QStringList sieben{namen(22, u'a'), namen(22, u'b'), namen(22, u'c'), namen(22, u'd'),
                             namen(22, u'e'), namen(22, u'f'), namen(22, u'g')};
    QTest::newRow("zu viele") << sieben << 10.0f << 10.5f << 3
                              << QStringList{sieben[0] + ", " + sieben[1] + ",", sieben[2] + ", " + sieben[3] + ",",
                                             sieben[4] + ",  . . ."};
    QTest::newRow("erster zu breit") << QStringList{namen(60, u'x'), "Anna"} << 10.0f << 10.5f << 3
                                     << QStringList{"", namen(60, u'x') + ",", "Anna"};
    // A single name too wide for the mark is shortened.
    QTest::newRow("letzter Name zu breit") << QStringList{"A", namen(60, u'x'), "B"} << 10.0f << 10.5f << 2
                                           << QStringList{"A,", namen(44, u'x') + ",  . . ."};
    const QString e = namen(30, u'e'), f = namen(30, u'f'), g = namen(30, u'g'), h = namen(30, u'h');
    QTest::newRow("zwei Reihen abgeschnitten") << QStringList{e, f, g, h, a} << 15.0f << 15.0f << 2
                                               << QStringList{e + ", " + f + ",", g + ", " + h + ",  . . ."};
}

void TstKbdeckblatt::fehlendezeilen()
{
    QFETCH(QStringList, namen);
    QFETCH(float, breite);
    QFETCH(float, letzte);
    QFETCH(int, zeilen);
    QFETCH(QStringList, erwartet);
    const Festziel ziel;
    QCOMPARE(::fehlendezeilen(ziel, namen, breite, letzte, zeilen), erwartet);
}

namespace {

// One text of a sheet's table: its first word, font, box and placement; x is
// from the A5 area's left edge x0 (A5) or from the page's left edge (A4).
// breite -1: to the right edge of the page. ganz: a heading or made value,
// which gets smaller (down to 6 points) rather than being cut.
void zeile(const char *name, const char *text, float groesse, bool fett, float x, float breite, float y, float hoehe,
           int code, bool ganz = false)
{
    QTest::newRow(name) << QString::fromUtf8(text) << groesse << fett << x << breite << y << hoehe << code << ganz;
}

void spalten()
{
    QTest::addColumn<QString>("gedruckt");
    QTest::addColumn<float>("groesse");
    QTest::addColumn<bool>("fett");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("breite");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("hoehe");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("ganz");
}

} // namespace

void TstKbdeckblatt::a5lage_data()
{
    spalten();
    // Headings and years in their boxes less a gap of 0,1 cm, "Schuljahr"
    // ending before the first year's box.
    zeile("Schule", "Gymnasium Musterstadt", 30, true, 0, -1, 0.5f, 0, 3, true);
    zeile("Schuljahr", "Schuljahr", 22, true, 6.5f, 3.4f, 1.8f, 0, 0, true);
    zeile("erstes Jahr", "2025", 20, true, 10.05f, 1.65f, 1.8f, 0, 3, true);
    zeile("zweites Jahr", "2026", 20, true, 11.8f, 1.65f, 1.8f, 0, 3, true);
    zeile("Schülerzahl", "Schülerzahl:", 12, false, 0, 11.8f, 5.0f, 0, 6);
    zeile("Zahl", "28", 20, true, 12, 1.5f, 4.7f, 0, 3);
    zeile("Arbeit", "2. Schulaufgabe", 22, true, 0, -1, 6.6f, 0, 3);
    zeile("Gehalten", "Gehalten am:", 12, false, 2, 0, 9.0f, 0, 0);
    zeile("Datum", "12.03.2026", 13, true, 5.5f, 6, 8.9f, 0, 3);
    zeile("Arbeitszeit", "Arbeitszeit von:", 12, false, 2, 0, 9.6f, 0, 0);
    zeile("bis", "bis:", 12, false, 8, 1, 9.6f, 0, 3);
    zeile("von Uhr", "7:45 Uhr", 13, true, 5.5f, 2.5f, 9.5f, 0, 3);
    zeile("bis Uhr", "9:15 Uhr", 13, true, 9, 2.5f, 9.5f, 0, 3);
    zeile("Zurückgegeben", "Zurückgegeben am:", 12, false, 2, 0, 10.2f, 0, 0);
    zeile("Rückgabe", "26.03.2026", 13, true, 5.5f, 6, 10.1f, 0, 3);
    zeile("Respizienz am", "Zur Respizienz am:", 12, false, 2, 0, 10.8f, 0, 0);
    zeile("Respizienz", "27.03.2026", 13, true, 5.5f, 6, 10.7f, 0, 3);
    zeile("Fehlende", "Fehlende Arbeiten:", 12, false, 2, 0, 12.1f, 0, 0);
    zeile("Liste", "Bauer, Anna, Zeller, Max", 13, true, 2, 10.5f, 13.0f, 0, 0);
    zeile("Fachlehrer", "Name des Fachlehrers:", 12, false, 2, 0, 15.5f, 0, 0);
    zeile("Name", "Herr Lehrer", 12, false, 6, 5.5f, 16.0f, 0, 3);
    zeile("Datum:", "Datum:", 10, false, 0, 2.4f, 18.0f, 0.5f, 7);
    zeile("Signum", "Signum:", 10, false, 0, 2.4f, 18.5f, 1.0f, 7);
    zeile("Respizienz:", "Respizienz:", 10, false, 2.55f, 1.9f, 17.5f, 0.5f, 3, true);
    zeile("Sekretariat I", "Sekretariat I:", 10, false, 4.55f, 1.9f, 17.5f, 0.5f, 3, true);
    zeile("Direktorat", "Direktorat:", 10, false, 6.55f, 1.9f, 17.5f, 0.5f, 3, true);
    zeile("Sekretariat II", "Sekretariat II:", 10, false, 8.55f, 1.9f, 17.5f, 0.5f, 3, true);
    zeile("Noten-", "Noten-", 10, false, 10.55f, 1.9f, 16.6f, 0.5f, 3, true);
    zeile("durchschnitt", "durchschnitt:", 10, false, 10.55f, 1.9f, 17.0f, 0.5f, 3, true);
    zeile("R K", "R   K", 10, true, 2.5f, 1.9f, 18.5f, 0.5f, 7);
    zeile("S K", "S   K", 10, true, 6.5f, 1.9f, 18.5f, 0.5f, 7);
    zeile("S R", "S   R", 10, true, 6.5f, 1.9f, 19.0f, 0.5f, 7);
    zeile("Schnitt", "2,85", 20, true, 10.5f, 2, 17.5f, 2, 4);
}

void TstKbdeckblatt::a5lage()
{
    // The A5 sheet on the right half of a landscape A4 sheet.
    lagepruefen(0, QStringLiteral("842x595"));
}

void TstKbdeckblatt::a4lage_data()
{
    // Texts that sit on a line have hoehe -1: their top is one "M" above y.
    spalten();
    zeile("Schule", "Gymnasium Musterstadt", 32, true, 0, -1, 1.2f, 0, 3);
    zeile("Schuljahr", "Schuljahr", 26, true, 6, 0, 4, -1, 0);
    zeile("erstes Jahr", "2025", 26, true, 11, 3, 4, -1, 3);
    zeile("zweites Jahr", "2026", 26, true, 15, 3, 4, -1, 3);
    zeile("Klasse", "Klasse:", 20, false, 12.5f, 0, 5.2f, 2, 1);
    zeile("Schülerzahl", "Schülerzahl:", 18, false, 12.5f, 0, 8, 1, 2);
    zeile("Zahl", "28", 28, true, 16.5f, 1.5f, 7.5f, 1.5f, 5);
    zeile("Arbeit", "2. Schulaufgabe", 24, true, 0, -1, 10.5f, 0, 3);
    zeile("Gehalten", "Gehalten am:", 18, false, 2, 0, 13, -1, 0);
    zeile("Datum", "12.03.2026", 20, true, 7.5f, 9.5f, 13, -1, 3);
    zeile("Arbeitszeit", "Arbeitszeit:", 18, false, 2, 0, 14, -1, 0);
    zeile("Zeit", "7:45 Uhr - 9:15 Uhr", 20, true, 7.5f, 9.5f, 14, -1, 3);
    zeile("Zurückgegeben", "Zurückgegeben am:", 18, false, 2, 0, 15, -1, 0);
    zeile("Rückgabe", "26.03.2026", 20, true, 7.5f, 9.5f, 15, -1, 3);
    zeile("Respizienz am", "Zur Respizienz am:", 18, false, 2, 0, 16, -1, 0);
    zeile("Respizienz", "27.03.2026", 20, true, 7.5f, 9.5f, 16, -1, 3);
    zeile("Fehlende", "Fehlende Arbeiten:", 18, false, 2, 0, 17.5f, -1, 0);
    zeile("Liste", "Bauer, Anna, Zeller, Max", 14, true, 2, 0, 18, -1, 0);
    zeile("Fachlehrer", "Name des Fachlehrers:", 18, false, 2, 0, 21, -1, 0);
    zeile("Name", "Herr Lehrer", 20, true, 8.5f, 8.5f, 21, -1, 3);
    zeile("Datum:", "Datum:", 12, true, 0, 2.4f, 25, 0.5f, 7);
    zeile("Signum", "Signum:", 12, true, 0, 2.4f, 25.5f, 1.5f, 7);
    // The grid's heads in their columns less a gap of 0,1 cm.
    zeile("Respizienz Kopf", "Respizienz", 12, true, 2.55f, 3.4f, 24, 0, 3, true);
    zeile("Sekretariat", "Sekretariat", 12, true, 6.05f, 2.9f, 24, 0, 3, true);
    zeile("I", "I", 12, true, 6.05f, 2.9f, 24.5f, 0, 3, true);
    zeile("Direktorat", "Direktorat", 12, true, 9.05f, 2.9f, 24, 0, 3, true);
    zeile("Sekretariat II", "Sekretariat", 12, true, 12.05f, 2.4f, 24, 0, 3, true);
    zeile("II", "II", 12, true, 12.05f, 2.4f, 24.5f, 0, 3, true);
    zeile("Noten-", "Noten-", 12, true, 14.55f, 2.9f, 22.8f, 0, 3, true);
    zeile("durchschnitt", "durchschnitt:", 12, true, 14.55f, 2.9f, 23.3f, 0, 3, true);
    zeile("R K", "R   K", 12, true, 2.5f, 3.4f, 25.5f, 0.75f, 7);
    zeile("S K", "S   K", 12, true, 6, 2.9f, 25.5f, 0.75f, 7);
    zeile("S R", "S   R", 12, true, 6, 2.9f, 26.25f, 0.75f, 7);
    zeile("Schnitt", "2,85", 22, true, 14.5f, 3, 24, 3, 4);
}

void TstKbdeckblatt::a4lage()
{
    // The full portrait sheet.
    lagepruefen(1, QStringLiteral("595x842"));
}

void TstKbdeckblatt::lagepruefen(int umschlag, const QString &seite)
{
    QFETCH(QString, gedruckt);
    QFETCH(float, groesse);
    QFETCH(bool, fett);
    QFETCH(float, x);
    QFETCH(float, breite);
    QFETCH(float, y);
    QFETCH(float, hoehe);
    QFETCH(int, code);
    QFETCH(bool, ganz);
    QStringList seiten;
    const QList<Pdfwort> w = pdfdrucken(umschlag, seiten);
    QCOMPARE(seiten, QStringList{seite});
    Druckerziel &p = Printer();
    const float x0 = umschlag == 0 ? p.ScaleWidth() / 2 : 0;
    p.setFontSize(groesse);
    p.setFontBold(fett);
    if (hoehe < 0) {
        y -= p.TextHeight(QStringLiteral("M"));
        hoehe = 0;
    }
    if (breite < 0)
        breite = p.ScaleWidth() - x0 - x;
    const float b = breite == 0 ? p.ScaleWidth() - x0 - x : breite;
    for (float g = groesse - 1; ganz && g >= 6 && p.TextWidth(gedruckt) > b; --g)
        p.setFontSize(g);
    const QPointF soll = lage(gedruckt, x0 + x, breite, y, hoehe, code);
    const Pdfwort wort = naechstes(w, gedruckt.section(u' ', 0, 0), soll);
    QVERIFY2(std::abs(wort.x - soll.x()) < toleranz && std::abs(wort.y - soll.y()) < toleranz,
             qPrintable(QStringLiteral("%1 at %2|%3, expected %4|%5").arg(wort.text).arg(wort.x).arg(wort.y).arg(soll.x()).arg(soll.y())));
}

void TstKbdeckblatt::a5vorschauQuer()
{
    // A landscape preview page (the printer set up in landscape) shows the
    // sheet where the printer prints it: on the right half.
    Vorschauseite seite(29.7, 21);
    deckblattdrucken(seite, angaben());
    QVERIFY(linie(seite, 14.85, 1, 14.85, 20));
    QCOMPARE(texteZwischen(seite, 14.85 + 2, 12.5, 13.5), QStringList{"Bauer, Anna, Zeller, Max@13.00"});
}

void TstKbdeckblatt::a5vorschau()
{
    // On a portrait preview page the sheet is not turned: it stands at the
    // page's right edge, as wide as half the page's height. Nothing is ended.
    Vorschauseite seite;
    seite.setFontSize(10);
    seite.DrawWidth = 2;
    kbuebergabe.bezeichnung = QStringLiteral("7b");
    deckblattdrucken(seite, angaben());
    const double x0 = 21 - 29.7 / 2;
    QVERIFY(linie(seite, x0, 1, x0, 20));
    QVERIFY(linie(seite, x0 + 10, 2.6, x0 + 13.5, 2.6));
    QVERIFY(linie(seite, x0 + 11.6, 2.5, x0 + 11.8, 2.0));
    // The class ends at x0 + 13, its label one "M" (12 points) before it; the
    // frame 0,5 cm beyond both.
    const double w1 = 2 * 0.2, w = w1 + 8 * 0.2;
    QCOMPARE(texteZwischen(seite, x0 + 13 - w1, 3, 4.2), QStringList{"7b@3.05"});
    QCOMPARE(texteZwischen(seite, x0 + 13 - w, 3, 4.2), QStringList{"Klasse:@3.27"});
    bool rahmen = false;
    for (const Zeichenbefehl &b : seite.befehle())
        rahmen |= b.art == Zeichenbefehl::Rahmen && std::abs(b.a.x() / twipsJeCm - (x0 + 12.5 - w)) < genau &&
                  std::abs(b.b.x() / twipsJeCm - (x0 + 13.5)) < genau && std::abs(b.stiftbreite - 3 * 15) < 0.01;
    QVERIFY(rahmen);
    // The grid and the average's box, the arrows.
    for (const double y : {18.0, 18.5, 19.5})
        QVERIFY(linie(seite, x0 + 2.5, y, x0 + 10.5, y));
    QVERIFY(linie(seite, x0 + 12.5, 17.5, x0 + 12.5, 19.5));
    QVERIFY(linie(seite, x0 + 8.15, 19.25, x0 + 8.05, 19.15));
    QCOMPARE(texteZwischen(seite, x0 + 10.5 + (2 - 4 * 0.2) / 2, 17.5, 19), QStringList{"2,85@17.95"});
    QCOMPARE(seite.DrawWidth, qint16(2));
    QCOMPARE(seite.FontSize(), 10.0f);
}

void TstKbdeckblatt::fehlendeA5_data()
{
    QTest::addColumn<QStringList>("fehlende");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QList<double>>("regeln");
    const QString a = namen(20, u'a'), b = namen(20, u'b'), c = namen(20, u'c'), d = namen(20, u'd');
    QTest::newRow("niemand") << QStringList{} << QStringList{"keine@13.00"} << QList<double>{13.5, 14.3};
    QTest::newRow("zwei kurze") << QStringList{"Anna", "Bert"} << QStringList{"Anna, Bert@13.00"}
                                << QList<double>{13.5, 14.3};
    QTest::newRow("genau zwei Zeilen") << QStringList{a, b, c, d}
                                       << QStringList{a + ", " + b + ",@13.00", c + ", " + d + "@13.80"}
                                       << QList<double>{13.5, 14.3};
    QStringList viele;
    for (int i = 0; i < 9; ++i)
        viele << namen(22, QChar(u'a' + i));
    QTest::newRow("zu viele") << viele
                              << QStringList{viele[0] + ", " + viele[1] + ",@13.00", viele[2] + ", " + viele[3] + ",@13.80",
                                             viele[4] + ",  . . .@14.60"}
                              << QList<double>{13.5, 14.3, 15.1};
    QTest::newRow("erster zu breit") << QStringList{namen(60, u'x')} << QStringList{namen(52, u'x') + "@13.80"}
                                     << QList<double>{13.5, 14.3};
}

void TstKbdeckblatt::fehlendeA5()
{
    QFETCH(QStringList, fehlende);
    QFETCH(QStringList, zeilen);
    QFETCH(QList<double>, regeln);
    Vorschauseite seite;
    Deckblattangaben a = angaben();
    a.fehlende = fehlende;
    deckblattdrucken(seite, a);
    const double x0 = 21 - 29.7 / 2;
    QCOMPARE(texteZwischen(seite, x0 + 2, 12.5, 15), zeilen);
    QCOMPARE(::regeln(seite, x0 + 2, x0 + 12, 12.5, 15.5), regeln);
}

void TstKbdeckblatt::fehlendeA4_data()
{
    // Texts sit on 18 and 19: their top 0,7 cm (one "M" at 14 points) above.
    QTest::addColumn<QStringList>("fehlende");
    QTest::addColumn<QStringList>("zeilen");
    const QString e = namen(30, u'e'), f = namen(30, u'f'), g = namen(30, u'g'), h = namen(30, u'h');
    QTest::newRow("niemand") << QStringList{} << QStringList{"keine@17.30"};
    QTest::newRow("eine Reihe") << QStringList{"Anna", "Bert"} << QStringList{"Anna, Bert@17.30"};
    QTest::newRow("zwei Reihen") << QStringList{e, f, g} << QStringList{e + ", " + f + ",@17.30", g + "@18.30"};
    QTest::newRow("zu viele") << QStringList{e, f, g, h, namen(12, u'i')}
                              << QStringList{e + ", " + f + ",@17.30", g + ", " + h + ",  . . .@18.30"};
}

void TstKbdeckblatt::fehlendeA4()
{
    QFETCH(QStringList, fehlende);
    QFETCH(QStringList, zeilen);
    einstellungen.Umschlag = 1;
    Vorschauseite seite;
    Deckblattangaben a = angaben();
    a.fehlende = fehlende;
    deckblattdrucken(seite, a);
    QCOMPARE(texteZwischen(seite, 2, 17.2, 18.5), zeilen);
    QCOMPARE(regeln(seite, 2, 17, 17.5, 20), (QList<double>{18, 19}));
}

void TstKbdeckblatt::schuljahr_data()
{
    QTest::addColumn<int>("umschlag");
    QTest::addColumn<QDate>("heute");
    QTest::addColumn<QStringList>("jahre");
    for (int u = 0; u < 2; ++u) {
        const char *groesse = u == 0 ? "A5" : "A4";
        QTest::addRow("%s 31. Juli", groesse) << u << QDate(2026, 7, 31) << QStringList{"2025", "2026"};
        QTest::addRow("%s 1. August", groesse) << u << QDate(2026, 8, 1) << QStringList{"2026", "2027"};
        QTest::addRow("%s 20. März", groesse) << u << QDate(2019, 3, 20) << QStringList{"2018", "2019"};
        QTest::addRow("%s 1. September", groesse) << u << QDate(2019, 9, 1) << QStringList{"2019", "2020"};
    }
}

void TstKbdeckblatt::schuljahr()
{
    // Each year in its own box, no slash as text.
    QFETCH(int, umschlag);
    QFETCH(QDate, heute);
    QFETCH(QStringList, jahre);
    einstellungen.Umschlag = quint8(umschlag);
    Vorschauseite seite;
    Deckblattangaben a = angaben();
    a.heute = heute;
    deckblattdrucken(seite, a);
    const double x0 = umschlag == 0 ? 21 - 29.7 / 2 : 0;
    // Boxes at x0 + 10 and x0 + 11,75 (1,75 wide), or at 11 and 15 (3 wide).
    const double x1 = umschlag == 0 ? x0 + 10 + (1.75 - 0.8) / 2 : 11 + (3 - 0.8) / 2;
    const double x2 = umschlag == 0 ? x0 + 11.75 + (1.75 - 0.8) / 2 : 15 + (3 - 0.8) / 2;
    QCOMPARE(texteZwischen(seite, x1, 0, 5).value(0).section(u'@', 0, 0), jahre[0]);
    QCOMPARE(texteZwischen(seite, x2, 0, 5).value(0).section(u'@', 0, 0), jahre[1]);
    for (const Text &t : texte(seite))
        QVERIFY(!t.text.contains(u'/'));
    if (umschlag == 1)
        QVERIFY(linie(seite, 14.3, 4, 14.8, 3.2));
}

void TstKbdeckblatt::gemachteWerteGanz_data()
{
    QTest::addColumn<int>("umschlag");
    QTest::newRow("A5") << 0;
    QTest::newRow("A4") << 1;
}

void TstKbdeckblatt::gemachteWerteGanz()
{
    // The years, the count and the average are never cut short in a wide
    // face (a cut "202" would be a wrong year); they get smaller instead.
    QFETCH(int, umschlag);
    einstellungen.Umschlag = quint8(umschlag);
    kbuebergabe.schuelerzahl = 128;
    kbuebergabe.schnitt = QStringLiteral("12,85");
    BreiteSchrift seite;
    Deckblattangaben a = angaben();
    a.heute = QDate(2025, 9, 1);
    deckblattdrucken(seite, a);
    QStringList gedruckt;
    for (const Text &t : texte(seite))
        gedruckt << t.text;
    for (const char *w : {"2025", "2026", "128", "12,85"})
        QVERIFY2(gedruckt.contains(QLatin1String(w)), qPrintable(gedruckt.join(u'|')));
}

void TstKbdeckblatt::arbeitszeit_data()
{
    QTest::addColumn<int>("umschlag");
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QStringList>("texte");
    QTest::newRow("A4 Zeiten") << 1 << "7:45" << "9:15" << QStringList{"7:45 Uhr - 9:15 Uhr"};
    QTest::newRow("A4 ohne Ende") << 1 << "7:45" << "" << QStringList{"-"};
    QTest::newRow("A4 ohne Anfang") << 1 << "" << "9:15" << QStringList{"-"};
    QTest::newRow("A4 Blanks") << 1 << "  " << "9:15" << QStringList{"Uhr - 9:15 Uhr"};
    QTest::newRow("A5 Zeiten") << 0 << "7:45" << "9:15" << QStringList{"7:45 Uhr", "9:15 Uhr"};
    QTest::newRow("A5 leer") << 0 << "" << "" << QStringList{"Uhr", "Uhr"};
}

void TstKbdeckblatt::arbeitszeit()
{
    QFETCH(int, umschlag);
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(QStringList, texte);
    einstellungen.Umschlag = quint8(umschlag);
    Vorschauseite seite;
    Deckblattangaben a = angaben();
    a.arbeitszeitvon = von;
    a.arbeitszeitbis = bis;
    deckblattdrucken(seite, a);
    // The A4 field sits on 14 (its top 1 cm above), the A5 slots at 9,5.
    QStringList gefunden;
    for (const Text &t : ::texte(seite))
        if (umschlag == 1 ? std::abs(t.y - 13) < genau && t.x > 7.4 : std::abs(t.y - 9.5) < genau)
            gefunden << t.text;
    QCOMPARE(gefunden, texte);
}

void TstKbdeckblatt::zeilenkoepfe()
{
    // The grid's row labels print whole even where the font's line is taller
    // than the row (here 0,6 cm at 12 points in a row of 0,5 cm).
    einstellungen.Umschlag = 1;
    Vorschauseite seite;
    deckblattdrucken(seite, angaben());
    const QList<Text> t = texte(seite);
    const auto bei = [&](const QString &s) {
        for (const Text &x : t)
            if (x.text == s)
                return QPointF(x.x, x.y);
        return QPointF(-1, -1);
    };
    const auto nahe = [](QPointF p, double x, double y) { return std::abs(p.x() - x) < genau && std::abs(p.y() - y) < genau; };
    QVERIFY(nahe(bei(QStringLiteral("Datum:")), 2.4 - 1.2, 25 + (0.5 - 0.66) / 2));
    QVERIFY(nahe(bei(QStringLiteral("Signum:")), 2.4 - 1.4, 25.5 + (1.5 - 0.66) / 2));
    QCOMPARE(bei(QStringLiteral("...")), QPointF(-1, -1));
}

void TstKbdeckblatt::a4kleinesPapier()
{
    // Paper smaller than A4 gets the sheet at its own size: nothing is
    // scaled to the page, nothing left out at its edge.
    einstellungen.Umschlag = 1;
    Vorschauseite seite(14.8, 21);
    deckblattdrucken(seite, angaben());
    QVERIFY(linie(seite, 7.5, 16, 17, 16));
    QVERIFY(linie(seite, 2.5, 27, 14.5, 27));
    QCOMPARE(texteZwischen(seite, 12.5, 5.2, 7.2), QStringList{"Klasse:@5.65"});
}

void TstKbdeckblatt::abschluss_data()
{
    QTest::addColumn<int>("umschlag");
    QTest::addColumn<bool>("fehler");
    QTest::addColumn<int>("einstellung");
    QTest::addColumn<int>("danach");
    QTest::newRow("A5") << 0 << false << 2 << 2;
    QTest::newRow("A4") << 1 << false << 2 << 2;
    QTest::newRow("A5 Drucker kann nicht") << 0 << true << 2 << 2;
    QTest::newRow("A5 ohne Einstellung") << 0 << false << 0 << 1;
}

void TstKbdeckblatt::abschluss()
{
    // On the printer the sheet ends the document and gives the printer its
    // set-up orientation (without one: the one it had) and font size back,
    // even when printing fails.
    QFETCH(int, umschlag);
    QFETCH(bool, fehler);
    QFETCH(int, einstellung);
    QFETCH(int, danach);
    einstellungen.Umschlag = quint8(umschlag);
    einstellungen.drucker.Orientation = quint8(einstellung);
    einstellungen.drucker.Size = 11;
    const QString datei = ordner.filePath(fehler ? QStringLiteral("fehlt/x.pdf") : QStringLiteral("abschluss.pdf"));
    Printer().setAusgabedatei(datei);
    bool geworfen = false;
    try {
        deckblattdrucken(Printer(), angaben());
    } catch (const Druckerfehler &) {
        geworfen = true;
        Printer().KillDoc();
    }
    QCOMPARE(geworfen, fehler);
    QCOMPARE(QFile::exists(datei), !fehler);
    QVERIFY(!Printer().druckt());
    QCOMPARE(Printer().Orientation(), danach);
    QCOMPARE(Printer().FontSize(), 11.0f);
    QVERIFY(fehler || Printer().FontBold());
    QCOMPARE(Printer().DrawWidth, qint16(1));
    if (!fehler)
        QCOMPARE(pdfseiten(datei), QStringList{umschlag == 0 ? "842x595" : "595x842"});
}

void TstKbdeckblatt::pdfGanz_data()
{
    QTest::addColumn<int>("umschlag");
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<float>("groesse");
    for (const int umschlag : {0, 1})
        for (const char *schrift : {"Arial", "DejaVu Sans"})
            for (const float groesse : {10.0f, 12.0f})
                QTest::addRow("%s %s %g", umschlag == 0 ? "A5" : "A4", schrift, double(groesse))
                    << umschlag << QString::fromLatin1(schrift) << groesse;
}

void TstKbdeckblatt::pdfGanz()
{
    // In the faces the printer offers, the sheet's headings and the values it
    // makes print whole and apart, and so does a school's usual name: a text
    // too large for its place gets smaller instead of being cut or running
    // into its neighbour. No two words of the sheet overprint each other.
    QFETCH(int, umschlag);
    QFETCH(QString, schrift);
    QFETCH(float, groesse);
    einstellungen.Umschlag = quint8(umschlag);
    einstellungen.drucker.Font = schrift;
    einstellungen.drucker.Size = groesse;
    einstellungen.Schule = QStringLiteral("Gymnasium Hintertupfing");
    Druckerziel &p = Printer();
    p.setFontName(schrift);
    p.setFontSize(groesse);
    const QString datei = ordner.filePath(QStringLiteral("ganz %1.pdf").arg(QString::fromLatin1(QTest::currentDataTag())));
    p.setAusgabedatei(datei);
    deckblattdrucken(p, angaben());
    p.setOrientation(umschlag == 0 ? 2 : 1);
    QList<Pdfwort> w = pdfwoerter(datei);
    p.setOrientation(1);
    QStringList woerter;
    for (Pdfwort &v : w) {
        v.text.replace(QChar(0xFB01), QStringLiteral("fi")); // the PDF may set "fi" as one ligature
        woerter << v.text;
    }
    const QStringList soll =
        umschlag == 0 ? QStringList{"Gymnasium", "Hintertupfing", "Schuljahr", "2025", "2026", "Respizienz:",
                                    "Sekretariat", "I:", "Direktorat:", "Sekretariat", "II:", "Noten-",
                                    "durchschnitt:", "2,85"}
                      : QStringList{"Gymnasium", "Hintertupfing", "Schuljahr", "2025", "2026", "Respizienz",
                                    "Sekretariat", "I", "Direktorat", "Sekretariat", "II", "Noten-",
                                    "durchschnitt:", "2,85"};
    for (const QString &t : soll)
        QVERIFY2(woerter.count(t) >= soll.count(t), qPrintable(t + QStringLiteral(" | ") + woerter.join(u' ')));
    QVERIFY2(!woerter.join(u' ').contains(QStringLiteral("...")), qPrintable(woerter.join(u' ')));
    // Lines of text one above the other may share a little of their boxes;
    // words on one line must not.
    QStringList ueber;
    for (qsizetype i = 0; i < w.size(); ++i)
        for (qsizetype j = i + 1; j < w.size(); ++j) {
            const Pdfwort &a = w[i], &b = w[j];
            const double breit = std::min(a.x2, b.x2) - std::max(a.x, b.x);
            const double hoch = std::min(a.y2, b.y2) - std::max(a.y, b.y);
            if (breit > 0 && hoch > std::min(a.y2 - a.y, b.y2 - b.y) / 3)
                ueber << QStringLiteral("%1/%2 (%3 x %4)").arg(a.text, b.text).arg(breit).arg(hoch);
        }
    QVERIFY2(ueber.isEmpty(), qPrintable(ueber.join(QStringLiteral(", "))));
}

QTEST_MAIN(TstKbdeckblatt)
#include "tst_kbdeckblatt.moc"
