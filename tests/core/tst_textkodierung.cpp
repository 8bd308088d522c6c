// The code page of another program's text file, told by its bytes: UTF-16
// with its byte-order mark, UTF-8 with a byte-order mark or valid UTF-8
// beyond ASCII, else Windows-1252.
#include "core/textkodierung.h"

#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(Textkodierung)

namespace {

// UTF-16 code units as bytes in the given order, behind the byte-order mark
// (given as a unit too, so that a test may leave it out or put it wrong).
QByteArray utf16(std::initializer_list<char16_t> einheiten, bool grossEndian)
{
    QByteArray b;
    for (const char16_t e : einheiten) {
        const char hoch = char(e >> 8), tief = char(e & 0xFF);
        b += grossEndian ? hoch : tief;
        b += grossEndian ? tief : hoch;
    }
    return b;
}

} // namespace

class TstTextkodierung : public QObject {
    Q_OBJECT
private slots:
    void erkennen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Textkodierung>("kodierung");
        QTest::addColumn<QString>("text");
        const auto utf8 = Textkodierung::Utf8;
        const auto cp1252 = Textkodierung::Windows1252;
        QTest::newRow("leer") << QByteArray() << cp1252 << "";
        QTest::newRow("nur ASCII") << QByteArray("1,\"Mueller\",\"Hans\"\r\n") << cp1252 << "1,\"Mueller\",\"Hans\"\r\n";
        QTest::newRow("UTF-8 Umlaute") << QByteArray("M\xC3\xBCller J\xC3\xB6rg") << utf8 << "Müller Jörg";
        QTest::newRow("UTF-8 sz") << QByteArray("Wei\xC3\x9F Hans-Peter") << utf8 << "Weiß Hans-Peter";
        QTest::newRow("UTF-8 vier Bytes") << QByteArray("A\xF0\x9F\x98\x80") << utf8 << QStringLiteral("A\U0001F600");
        QTest::newRow("einzelnes 0xFC") << QByteArray("M\xFCller") << cp1252 << "Müller";
        QTest::newRow("0xFC nach gültigem UTF-8") << QByteArray("J\xC3\xB6rg M\xFCller") << cp1252 << "JÃ¶rg Müller";
        QTest::newRow("Windows-1252 0x80 bis 0x9F") << QByteArray("\x80 \x84Zitat\x93") << cp1252 << "€ „Zitat“";
        QTest::newRow("UTF-8 am Ende abgeschnitten") << QByteArray("M\xC3") << cp1252 << "MÃ";
        QTest::newRow("überlange Form") << QByteArray("\xC0\xBC") << cp1252 << "À¼";
        QTest::newRow("UTF-16-Ersatzwert") << QByteArray("\xED\xA0\x80") << cp1252 << "í\u00A0€";
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBFM\xC3\xBCller") << utf8 << "Müller";
        QTest::newRow("BOM nur ASCII") << QByteArray("\xEF\xBB\xBFKlasse: 5A") << utf8 << "Klasse: 5A";
        QTest::newRow("nur BOM") << QByteArray("\xEF\xBB\xBF") << utf8 << "";
        QTest::newRow("BOM mit ungültigem Rest") << QByteArray("\xEF\xBB\xBFM\xFCller") << utf8 << "M\uFFFDller";
        // A spreadsheet's "Unicode": UTF-16 with its byte-order mark, in either byte order.
        for (const bool be : {false, true}) {
            const auto utf16art = be ? Textkodierung::Utf16Be : Textkodierung::Utf16Le;
            const QByteArray art = be ? "UTF-16BE " : "UTF-16LE ";
            QTest::newRow(art + "Umlaute, Anführungszeichen, CR LF")
                << utf16({0xFEFF, u'"', u'M', u'\u00FC', u'l', u'l', u'e', u'r', u',', u' ', u'J', u'\u00F6', u'r', u'g',
                          u'"', u'\r', u'\n', u'W', u'e', u'i', u'\u00DF', u'\n'},
                         be)
                << utf16art << "\"Müller, Jörg\"\r\nWeiß\n";
            QTest::newRow(art + "nur ASCII") << utf16({0xFEFF, u'K', u'l', u'a', u's', u's', u'e', u':'}, be) << utf16art
                                             << "Klasse:";
            QTest::newRow(art + "nur BOM") << utf16({0xFEFF}, be) << utf16art << "";
            QTest::newRow(art + "vier Bytes") << utf16({0xFEFF, u'A', 0xD83D, 0xDE00}, be) << utf16art
                                              << QStringLiteral("A\U0001F600");
            QTest::newRow(art + "ungerade Bytezahl") << utf16({0xFEFF, u'A', u'B'}, be) + 'C' << utf16art
                                                     << "AB\uFFFD";
            QTest::newRow(art + "hohes Surrogat allein") << utf16({0xFEFF, u'A', 0xD83D, u'B'}, be) << utf16art
                                                         << "A\uFFFDB";
            QTest::newRow(art + "tiefes Surrogat allein") << utf16({0xFEFF, u'A', 0xDE00, u'B'}, be) << utf16art
                                                          << "A\uFFFDB";
            QTest::newRow(art + "hohes Surrogat am Ende") << utf16({0xFEFF, u'A', 0xD83D}, be) << utf16art
                                                          << "A\uFFFD";
            QTest::newRow(art + "Surrogate vertauscht") << utf16({0xFEFF, 0xDE00, 0xD83D}, be) << utf16art
                                                        << "\uFFFD\uFFFD";
        }
        QTest::newRow("ein Byte 0xFF") << QByteArray("\xFF") << cp1252 << "ÿ";
        QTest::newRow("0xFE 0xFF mitten im Text") << QByteArray("A\xFE\xFF") << cp1252 << "Aþÿ";
    }
    void erkennen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTEST(textkodierungerkennen(bytes), "kodierung");
        QCOMPARE(fremdtextDekodieren(bytes), text);
        // Pure ASCII reads the same in both code pages.
        if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) < 0x80; }))
            QCOMPARE(QString::fromUtf8(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TstTextkodierung)
#include "tst_textkodierung.moc"
