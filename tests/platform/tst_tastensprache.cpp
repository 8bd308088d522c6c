#include "platform/tastensprache.h"

#include <QHash>
#include <QSet>
#include <QTest>

namespace {

// A German-like layout: digits, small and capital letters, "," and "-" on
// their own keys, "ä" too, "@" and "€" with AltGr, and "~" with Ctrl and Alt
// held as some layouts answer for it. No F13 and no "ß".
class Testbelegung : public Tastenbelegung {
public:
    std::optional<Griff> zeichen(char32_t c) const override
    {
        if ((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || c == U',' || c == U'-' || c == U'ä')
            return Griff{quint32(c), 0};
        if (c >= U'A' && c <= U'Z')
            return Griff{quint32(c), umschaltung::Shift};
        if (c == U'@' || c == U'€')
            return Griff{c == U'@' ? 0x40u : 0x20acu, umschaltung::AltGr};
        if (c == U'~')
            return Griff{0x7e, quint8(umschaltung::Strg | umschaltung::Alt)};
        return std::nullopt;
    }
    bool vorhanden(quint32 taste) const override { return taste != 0xffca; }
};

QString tastenname(quint32 t)
{
    static const QHash<quint32, QString> namen{
        {taste::Shift, "Shift"}, {taste::Strg, "Strg"},  {taste::Alt, "Alt"},   {taste::AltGr, "AltGr"},
        {taste::Tab, "Tab"},     {0xffc7, "F10"},        {0xffbe, "F1"},        {0xffff, "Entf"},
        {0xff08, "Rück"},        {0x20ac, "€"},          {0xff0d, "Enter"}};
    return namen.value(t, t < 0x100 ? QString(QChar(t)) : QString::number(t, 16));
}

QString darstellen(const QList<Tastenereignis> &folge)
{
    QStringList teile;
    for (const Tastenereignis &e : folge)
        teile << tastenname(e.taste) + (e.gedrueckt ? u'↓' : u'↑');
    return teile.join(u' ');
}

} // namespace

class TstTastensprache : public QObject {
    Q_OBJECT

private slots:
    void folge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ereignisse");
        QTest::newRow("leer") << "" << "";
        QTest::newRow("Ziffer, Tab, Zahl") << "3{tab}12" << "3↓ 3↑ Tab↓ Tab↑ 1↓ 1↑ 2↓ 2↑";
        QTest::newRow("Schnitt mit Komma") << "2,5" << "2↓ 2↑ ,↓ ,↑ 5↓ 5↑";
        QTest::newRow("Umlaut und Minus") << "ä-" << "ä↓ ä↑ -↓ -↑";
        QTest::newRow("F10 vor F1") << "{F10}{f1}" << "F10↓ F10↑ F1↓ F1↑";
        QTest::newRow("DEL und DELETE") << "{del}{DELETE}" << "Entf↓ Entf↑ Entf↓ Entf↑";
        QTest::newRow("BACKSPACE einmal") << "{BACKSPACE}" << "Rück↓ Rück↑";
        QTest::newRow("Enter") << "{Enter}" << "Enter↓ Enter↑";
        // The character after a name counts as its closing brace, whatever it is.
        QTest::newRow("Ziffer statt Klammer") << "{TAB5" << "Tab↓ Tab↑";
        QTest::newRow("Plus tippt Shift allein") << "+1" << "Shift↓ Shift↑ 1↓ 1↑";
        QTest::newRow("Strg und Alt allein") << "^%" << "Strg↓ Strg↑ Alt↓ Alt↑";
        QTest::newRow("Großbuchstabe") << "A" << "Shift↓ A↓ A↑ Shift↑";
        QTest::newRow("AltGr") << "@€" << "AltGr↓ @↓ @↑ AltGr↑ AltGr↓ €↓ €↑ AltGr↑";
        // Modifiers come up in the order they went down.
        QTest::newRow("Strg und Alt gehalten") << "~" << "Strg↓ Alt↓ ~↓ ~↑ Strg↑ Alt↑";
    }
    void folge()
    {
        QFETCH(QString, text);
        QFETCH(QString, ereignisse);
        const Tastenfolge f = tastenfolgeplanen(text, Testbelegung());
        QCOMPARE(f.fehler, QString());
        QCOMPARE(darstellen(f.ereignisse), ereignisse);
    }

    // Nothing of a text is sent when a part of it cannot be typed; the
    // message names the part.
    void fehler_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("unbekannter Name") << "1{xyz}2" << "Die Tastenbezeichnung \"{xyz}\" ist unbekannt.";
        QTest::newRow("Klammer am Ende") << "1{" << "Die Tastenbezeichnung \"{\" ist unbekannt.";
        QTest::newRow("Taste fehlt") << "{F13}" << "Die Taste \"{F13}\" gibt es auf dieser Tastatur nicht.";
        QTest::newRow("Zeichen fehlt") << "2ß"
                                       << "Das Zeichen \"ß\" kann mit der Tastaturbelegung nicht eingegeben werden.";
    }
    void fehler()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        const Tastenfolge f = tastenfolgeplanen(text, Testbelegung());
        QCOMPARE(f.fehler, meldung);
        QVERIFY(f.ereignisse.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstTastensprache)
#include "tst_tastensprache.moc"
