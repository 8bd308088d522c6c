// The key supplement sheet measured with real fonts on a recording A4 page:
// at the usual printer font sizes no text on it runs into another, least of
// all a key name into its bound legend, and where the key name and the legend
// fit side by side they keep their places in the key cell.
#include "core/globals.h"
#include "core/uhr.h"
#include "printing/aufzeichnungsziel.h"
#include "printing/kbzusatzblatt.h"
#include "printing/seitenfolge.h"
#include "tests/hilfen/korrekturbuecher.h"

#include <QPainter>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

constexpr double twipsJeCm = 1440.0 / 2.54;

// Pages of the given width (cm) and A4 height in one printer font.
class Seiten : public Seitenfolge {
public:
    Seiten(double breite, const QString &schrift, float groesse) : m_breite(breite), m_schrift(schrift), m_groesse(groesse)
    {
        neueSeite();
    }
    void neueSeite() override
    {
        seiten.push_back(std::make_unique<Aufzeichnungsziel>(QSizeF(m_breite * twipsJeCm, 29.7 * twipsJeCm)));
        Aufzeichnungsziel &s = *seiten.back();
        s.setScaleMode(7);
        s.setFontName(m_schrift);
        s.setFontSize(m_groesse);
        ziel = &s;
    }
    std::vector<std::unique_ptr<Aufzeichnungsziel>> seiten;

private:
    double m_breite;
    QString m_schrift;
    float m_groesse;
};

struct Textkasten {
    QString text;
    QRectF kasten; // cm
};

// Every text of the page with the box its font gives it, widened on both
// sides by half the gap that texts side by side must keep; lines that follow
// each other may share their edge (up to rounding).
QList<Textkasten> textkaesten(const Aufzeichnungsziel &seite)
{
    constexpr double luft = 0.05;
    constexpr double rundung = 0.001;
    QList<Textkasten> liste;
    Aufzeichnungsziel mass;
    for (const Zeichenbefehl &b : seite.befehle()) {
        if (b.art != Zeichenbefehl::Text)
            continue;
        mass.setFontName(b.schrift.family());
        mass.setFontSize(float(b.schrift.pointSizeF()));
        mass.setFontBold(b.schrift.bold());
        const QSizeF groesse(mass.TextWidth(b.text), mass.TextHeight(b.text));
        liste.append({b.text, QRectF(b.a / twipsJeCm, groesse / twipsJeCm).adjusted(-luft, rundung, luft, -rundung)});
    }
    return liste;
}

} // namespace

class TstKbzusatzblatt : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keineUeberlappung_data();
    void keineUeberlappung();
};

void TstKbzusatzblatt::init()
{
    einstellungen = Einstellungen{};
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    einstellungen.Name = QStringLiteral("Herr Lehrer");
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 20), QTime(10, 0)); });
}

void TstKbzusatzblatt::keineUeberlappung_data()
{
    QTest::addColumn<double>("breite");
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<int>("groesse");
    QTest::addColumn<int>("art");
    QTest::addColumn<bool>("punkte");
    // A4 whole, and the printable width of a printer with margins.
    for (double breite : {21.0, 20.0})
        for (const char *schrift : {"DejaVu Sans", "Nimbus Sans"})
            for (int groesse = 8; groesse <= 12; ++groesse) {
                QTest::addRow("BE %g %s %d", breite, schrift, groesse) << breite << schrift << groesse << 2 << false;
                QTest::addRow("F %g %s %d", breite, schrift, groesse) << breite << schrift << groesse << 3 << false;
                QTest::addRow("Punkte %g %s %d", breite, schrift, groesse) << breite << schrift << groesse << 2 << true;
            }
}

void TstKbzusatzblatt::keineUeberlappung()
{
    QFETCH(double, breite);
    QFETCH(QString, schrift);
    QFETCH(int, groesse);
    QFETCH(int, art);
    QFETCH(bool, punkte);
    kbuebergabe = korrekturbuchbauen(art, 2, 3, punkte);
    kbuebergabe.datum = QDateTime(QDate(2026, 3, 12), QTime());
    einstellungen.drucker.Size = groesse;
    Seiten folge(breite, schrift, float(groesse));
    zusatzblattdrucken(folge);
    QCOMPARE(int(folge.seiten.size()), 1);
    if (const QString bilder = qEnvironmentVariable("KESTRO_BILDER"); !bilder.isEmpty()) {
        QImage bild(1654, 2339, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        folge.seiten.front()->abspielen(maler, bild.size());
        maler.end();
        bild.save(bilder + QStringLiteral("/zusatzblatt_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
    }
    const QList<Textkasten> k = textkaesten(*folge.seiten.front());
    QStringList treffer;
    for (qsizetype i = 0; i < k.size(); ++i)
        for (qsizetype j = i + 1; j < k.size(); ++j)
            if (k[i].kasten.intersects(k[j].kasten))
                treffer << k[i].text + QStringLiteral(" / ") + k[j].text;
    QVERIFY2(treffer.isEmpty(), qPrintable(treffer.join(QStringLiteral("; "))));
    // Nothing was too tall for its box.
    for (const Textkasten &t : k)
        QVERIFY(t.text != QStringLiteral("..."));
}

QTEST_MAIN(TstKbzusatzblatt)
#include "tst_kbzusatzblatt.moc"
