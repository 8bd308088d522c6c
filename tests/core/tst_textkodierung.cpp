// The code page of another program's text file, told by its bytes: UTF-16
// or UTF-32 with its byte-order mark, UTF-8 with a byte-order mark or valid
// UTF-8 beyond ASCII, else Windows-1252; lists joined into one file each in
// its own code page, with or without a mark between them, and the lines
// whose code page the bytes do not tell.
#include "core/textkodierung.h"

#include "core/cp1252.h"
#include "tests/hilfen/testdateien.h"

#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(Textkodierung)

namespace {

// Code units as bytes in the given order, the byte-order mark given as a
// unit too, so that a test may leave it out or put it wrong.
template <class Einheit>
QByteArray einheiten(std::initializer_list<Einheit> werte, bool grossEndian)
{
    QByteArray b;
    for (const Einheit e : werte)
        for (size_t i = 0; i < sizeof(Einheit); ++i)
            b += char(quint32(e) >> (8 * (grossEndian ? sizeof(Einheit) - 1 - i : i)) & 0xFF);
    return b;
}
QByteArray utf16(std::initializer_list<char16_t> e, bool grossEndian) { return einheiten(e, grossEndian); }
QByteArray utf32(std::initializer_list<char32_t> e, bool grossEndian) { return einheiten(e, grossEndian); }

// text as a program saves it in the code page art: Windows-1252 and UTF-8
// without a byte-order mark, the Unicode code pages with one.
QByteArray gespeichert(const QString &text, const QString &art)
{
    if (art == u"Windows-1252")
        return cp1252Kodieren(text);
    if (art == u"UTF-8 ohne BOM")
        return text.toUtf8();
    return mitbom(text, qPrintable(art));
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
        // A line that is no UTF-8 behind the mark is a list of 8 bits joined to it.
        QTest::newRow("BOM mit ungültigem Rest") << QByteArray("\xEF\xBB\xBFM\xFCller") << utf8 << "Müller";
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
            QTest::newRow(art + "ein Byte nach dem BOM") << utf16({0xFEFF}, be) + 'A' << utf16art << "\uFFFD";
        }
        // UTF-32 with its mark, in either byte order; its LE mark begins like the UTF-16LE one.
        for (const bool be : {false, true}) {
            const auto utf32art = be ? Textkodierung::Utf32Be : Textkodierung::Utf32Le;
            const QByteArray art = be ? "UTF-32BE " : "UTF-32LE ";
            QTest::newRow(art + "Umlaut, vier Bytes, CR LF")
                << utf32({0xFEFF, U'K', U'\u00F6', U'\U0001F600', U'\r', U'\n', U'A'}, be) << utf32art
                << QStringLiteral("K\u00F6\U0001F600\r\nA");
            QTest::newRow(art + "nur BOM") << utf32({0xFEFF}, be) << utf32art << "";
            for (const int rest : {1, 2, 3})
                QTest::newRow(art + QByteArray::number(rest) + " Bytes übrig")
                    << utf32({0xFEFF, U'A'}, be) + QByteArray(rest, 'B') << utf32art << "A\uFFFD";
            QTest::newRow(art + "keine Zeichen") << utf32({0xFEFF, 0xD800, U'A', 0x110000, 0xFFFFFFFF}, be)
                                                 << utf32art << "\uFFFDA\uFFFD\uFFFD";
        }
        QTest::newRow("ein Byte 0xFF") << QByteArray("\xFF") << cp1252 << "ÿ";
        // Bytes no name holds: the mark of a list that follows one without a final line end.
        QTest::newRow("UTF-16BE-BOM nach Text") << QByteArray("A\xFE\xFF") << cp1252 << "A";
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

    // Lists joined into one file, each read whole in its own code page: from
    // a byte-order mark on, the text is read in the code page it names, and
    // the mark is no part of the text; without a mark, a line of 8 bits that
    // is valid UTF-8 is UTF-8 among Windows-1252 lines, and text of 8 bits
    // behind UTF-16 or UTF-32 text is told by its bytes, page breaks and
    // end-of-file codes (Ctrl-Z) in either. A list whose predecessor had no
    // final line end begins a line of its own. Each line's code page is told.
    void zusammengefuegt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString erste = QStringLiteral("Klasse: 5A\r\nMüller Jörg\r\n");
        const QString zweite = QStringLiteral("Klasse: 5B\r\nWeiß Anna\r\n");
        const QStringList arten = {"Windows-1252", "UTF-8 ohne BOM", "UTF-8",   "UTF-16LE",
                                   "UTF-16BE",     "UTF-32LE",       "UTF-32BE"};
        for (const QString &a : arten)
            for (const QString &b : arten)
                QTest::newRow(qPrintable(a + u'+' + b))
                    << gespeichert(erste, a) + gespeichert(zweite, b) << erste + zweite;
        const QString dritte = QStringLiteral("Klasse: 5C\r\nÖztürk Can\r\n");
        QTest::newRow("UTF-16LE+Windows-1252+UTF-16BE")
            << gespeichert(erste, "UTF-16LE") + gespeichert(zweite, "Windows-1252") + gespeichert(dritte, "UTF-16BE")
            << erste + zweite + dritte;
        QTest::newRow("UTF-32BE+Windows-1252+UTF-8 ohne BOM")
            << gespeichert(erste, "UTF-32BE") + gespeichert(zweite, "Windows-1252")
                   + gespeichert(dritte, "UTF-8 ohne BOM")
            << erste + zweite + dritte;
        // Wide text whose every line holds a zero byte, whatever its letters.
        QTest::newRow("UTF-16LE, Zeilen ohne lateinische Buchstaben")
            << gespeichert(QStringLiteral("Иван\r\nŁódź\r\n張偉\r\n"), "UTF-16LE") << "Иван\r\nŁódź\r\n張偉\r\n";
        QTest::newRow("UTF-16LE, letzte Zeile ohne Zeilenende") << gespeichert(QStringLiteral("A\r\nBarış"), "UTF-16LE")
                                                                << "A\r\nBarış";
        QTest::newRow("LF, UTF-16LE+UTF-8")
            << gespeichert("A\nB\n", "UTF-16LE") + gespeichert("Klasse: 5B\n", "UTF-8")
            << "A\nB\nKlasse: 5B\n";
        QTest::newRow("CR, UTF-8+UTF-16BE")
            << gespeichert("A\rB\r", "UTF-8") + gespeichert("Klasse: 5B\r", "UTF-16BE")
            << "A\rB\rKlasse: 5B\r";
        QTest::newRow("Leerzeile vor dem BOM")
            << gespeichert("A\r\n\r\n", "UTF-8 ohne BOM") + gespeichert("Ä\r\n", "UTF-16BE") << "A\r\n\r\nÄ\r\n";
        QTest::newRow("BOM doppelt") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "A\n\xEF\xBB\xBF\xFF\xFE" "B\0", 15)
                                     << "A\nB";
        QTest::newRow("UTF-8-BOM mitten in der Zeile") << QByteArray("A\xEF\xBB\xBF" "B") << "A\nB";

        // The first list without a final line end: the second one's mark, or
        // its text of 8 bits behind wide text, follows within a line.
        const QString ohneende = QStringLiteral("Klasse: 5A\r\nMüller Jörg");
        for (const QString &a : arten)
            for (const QString &b : arten) {
                // Two lists of 8 bits without a mark between them are one text.
                const bool marke = b.startsWith(u"UTF-") && b != u"UTF-8 ohne BOM";
                const bool breit = a.startsWith(u"UTF-16") || a.startsWith(u"UTF-32");
                if (marke || breit)
                    QTest::newRow(qPrintable(a + u'+' + b + QStringLiteral(" ohne Zeilenende")))
                        << gespeichert(ohneende, a) + gespeichert(zweite, b) << ohneende + u'\n' + zweite;
            }
        const QString ohneende2 = QStringLiteral("Weiß Anna");
        QTest::newRow("UTF-16LE+Windows-1252 ohne Zeilenende, ungerade lang+UTF-16BE")
            << gespeichert(erste, "UTF-16LE") + gespeichert(ohneende2, "Windows-1252") + gespeichert(zweite, "UTF-16BE")
            << erste + ohneende2 + u'\n' + zweite;
        QTest::newRow("UTF-16LE, Zeile ohne lateinische Buchstaben ohne Zeilenende+UTF-8")
            << gespeichert(QStringLiteral("A\r\n張偉"), "UTF-16LE") + gespeichert(zweite, "UTF-8")
            << QStringLiteral("A\r\n張偉\n") + zweite;
        // Sports-day lists: a line with the class field last.
        const QString bjs1 = QStringLiteral("1,\"Muster\",\"Max\",\"M\",\"01.02.2008\",\"2008\",\"\",\"7c\"");
        const QString bjs2 = QStringLiteral("2,\"Öztürk\",\"Deniz\",\"W\",\"03.04.2008\",\"2008\",\"\",\"7c\"\r\n");
        for (const char *art : {"UTF-16LE", "UTF-16BE"})
            QTest::newRow(qPrintable(QStringLiteral("BJS %1 ohne Zeilenende+Windows-1252").arg(art)))
                << gespeichert(bjs1, art) + gespeichert(bjs2, "Windows-1252") << bjs1 + u'\n' + bjs2;

        // A report's page break (form feed) and the end-of-file code (Ctrl-Z),
        // in the wide list or in the list of 8 bits behind it.
        const QString seiten = QStringLiteral("Klasse: 5A\r\nMüller Jörg\r\n\fKlasse: 5A\r\nZander Udo\r\n");
        QTest::newRow("UTF-16LE mit Seitenvorschub und Strg-Z+Windows-1252")
            << gespeichert(seiten + u'\x1A', "UTF-16LE") + gespeichert(zweite, "Windows-1252")
            << seiten + QStringLiteral("\x1A\n") + zweite;
        QTest::newRow("UTF-16BE mit Seitenvorschub am Ende+Windows-1252")
            << gespeichert(erste + u'\f', "UTF-16BE") + gespeichert(zweite, "Windows-1252")
            << erste + QStringLiteral("\f\n") + zweite;
        QTest::newRow("UTF-16LE+Windows-1252 mit Seitenvorschub")
            << gespeichert(erste, "UTF-16LE") + gespeichert(seiten, "Windows-1252") << erste + seiten;
        QTest::newRow("UTF-16BE+Windows-1252 mit Strg-Z")
            << gespeichert(erste, "UTF-16BE") + gespeichert(zweite + u'\x1A', "Windows-1252")
            << erste + zweite + u'\x1A';
        QTest::newRow("UTF-32LE+UTF-8 mit Seitenvorschub und Strg-Z")
            << gespeichert(erste, "UTF-32LE") + gespeichert(seiten + u'\x1A', "UTF-8 ohne BOM")
            << erste + seiten + u'\x1A';
    }
    void zusammengefuegt()
    {
        QFETCH(QByteArray, bytes);
        QList<qsizetype> unklar{-1};
        QTEST(fremdtextDekodieren(bytes, &unklar), "text");
        QCOMPARE(unklar, QList<qsizetype>());
    }

    // Lines that cannot be read for sure are read all the same and named:
    // UTF-8 characters in a line that is no UTF-8 (two lists joined within a
    // line), a code that Windows-1252 leaves undefined, a zero byte in text
    // of 8 bits, what no code page can read, text of 8 bits behind a wide
    // letter that may have been its own first bytes. The other lines of the
    // lists read whole. Lines are counted as the file's line ends (CR LF, LF,
    // CR) split them, not the line ends put between two lists.
    void unklar_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("zeilen");
        QTest::newRow("UTF-8 und Windows-1252 in einer Zeile")
            << gespeichert("Klasse: 5A\r\nMüller", "Windows-1252") + gespeichert("Süß\r\nWeiß\r\n", "UTF-8 ohne BOM")
            << "Klasse: 5A\r\nMüllerSÃ¼ÃŸ\r\nWeiß\r\n" << QList<qsizetype>{2};
        QTest::newRow("zweimal, Zeilenenden gemischt")
            << QByteArray("J\xC3\xB6rg M\xFCller\rA\n\r\nB\r\n\xC3\xA4\xE4") << "JÃ¶rg Müller\rA\n\r\nB\r\nÃ¤ä"
            << QList<qsizetype>{1, 5};
        QTest::newRow("Code, den Windows-1252 nicht kennt")
            << QByteArray("A\r\nM\x81ller\r\n") << "A\r\nM\u0081ller\r\n" << QList<qsizetype>{2};
        QTest::newRow("UTF-16BE ohne Zeilenende, dann UTF-8")
            << gespeichert("A\nBarış", "UTF-16BE") + gespeichert("Klasse: 5B\nSüß\n", "UTF-8 ohne BOM")
            << "A\nBarış\nKlasse: 5B\nSüß\n" << QList<qsizetype>{2};
        QTest::newRow("Nullbyte in Windows-1252")
            << QByteArray("Klasse: 5A\r\nM") + '\0' + "ller\r\nZander\r\n" << "Klasse: 5A\r\nM\uFFFDller\r\nZander\r\n"
            << QList<qsizetype>{2};
        QTest::newRow("UTF-16LE, dann Windows-1252 mit Nullbyte")
            << gespeichert("A\r\n", "UTF-16LE") + QByteArray("Klasse: 5B\r\nM") + '\0' + "ller\r\nZander\r\n"
            << "A\r\nKlasse: 5B\r\nM\uFFFDller\r\nZander\r\n" << QList<qsizetype>{3};
        // A zero byte in the first line of text of 8 bits behind wide text
        // is a damaged byte of that line: the text begins where it would
        // without it, at the line's start or behind the wide text that a
        // list without a final line end left on the line.
        const QByteArray achtNull = QByteArray("Klasse: 8") + '\0' + "a\r\nBach Ben\r\n";
        for (const char *art : {"UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"}) {
            QTest::addRow("%s, dann Windows-1252 mit Nullbyte in der ersten Zeile", art)
                << gespeichert("Klasse: 7a\r\nAmsel Anna\r\n", art) + achtNull
                << "Klasse: 7a\r\nAmsel Anna\r\nKlasse: 8\uFFFDa\r\nBach Ben\r\n" << QList<qsizetype>{3};
            QTest::addRow("%s ohne Zeilenende, dann Windows-1252 mit Nullbyte", art)
                << gespeichert("Klasse: 7a\r\nAmsel Anna", art) + achtNull
                << "Klasse: 7a\r\nAmsel Anna\nKlasse: 8\uFFFDa\r\nBach Ben\r\n" << QList<qsizetype>{2};
        }
        // A line end of one byte and a zero byte behind it are no line end of wide text.
        QTest::newRow("UTF-16LE, dann Windows-1252 mit Nullbyte nach einem Zeilenende")
            << gespeichert("Klasse: 7a\nAmsel Anna\n", "UTF-16LE") + QByteArray("Klasse: 8b\r\nAbel\n") + '\0'
                   + "Bach\n"
            << "Klasse: 7a\nAmsel Anna\nKlasse: 8b\r\nAbel\n\uFFFDBach\n" << QList<qsizetype>{5};
        QTest::newRow("BJS UTF-16BE, dann Windows-1252 mit Nullbyte")
            << gespeichert("1,\"Amsel\",\"Anna\",\"W\",\"\",\"\",\"\",\"7a\"\r\n", "UTF-16BE")
                   + QByteArray("1,\"Mu") + '\0' + "ster\",\"Max\",\"M\",\"\",\"\",\"\",\"8a\"\r\n"
            << "1,\"Amsel\",\"Anna\",\"W\",\"\",\"\",\"\",\"7a\"\r\n1,\"Mu\uFFFDster\",\"Max\",\"M\",\"\",\"\",\"\",\"8a\"\r\n"
            << QList<qsizetype>{2};
        // Bytes of the list of 8 bits that wide text may hold: where zeros
        // make its first letters or its first line end look wide, the line
        // that holds them is named.
        QTest::newRow("UTF-16LE, dann Windows-1252, deren erste Buchstaben mit Nullbytes breit aussehen")
            << gespeichert("Klasse: 7a\r\n", "UTF-16LE") + QByteArray("K\0a\0", 4) + "sse: 8b\r\nBach Ben\r\n"
            << "Klasse: 7a\r\nKa\nsse: 8b\r\nBach Ben\r\n" << QList<qsizetype>{2};
        QTest::newRow("UTF-16LE, dann Windows-1252 mit Nullbytes hinter CR und LF der ersten Zeile")
            << gespeichert("Klasse: 7a\r\n", "UTF-16LE") + "Klasse: 8b" + QByteArray("\r\0\n\0", 4) + "Bach Ben\r\n"
            << "Klasse: 7a\r\n\u6C4B\u7361\u6573\u203A\u6238\r\nBach Ben\r\n" << QList<qsizetype>{2};
        // A byte lost in wide text and a zero byte added further on: what
        // lies between is read out of step, its line ends in the other byte
        // order, and runs into one line.
        QTest::newRow("UTF-16LE, ein Byte verloren, eines zu viel")
            << utf16({0xFEFF, u'A', u'\r', u'\n', u'B', u'c', u'\r', u'\n', u'D', u'\r', u'\n', u'E', u'\r', u'\n'}, false)
                   .remove(10, 1)
                   .insert(19, '\0')
            << QStringLiteral("A\r\nB\u0D00\u0A00\u4400\u0D00") + QChar(0) + QStringLiteral("\nE\r\n")
            << QList<qsizetype>{2};
        // A list of 8 bits of one line without its line end behind wide text
        // reads as wide characters: the bytes cannot show where it begins.
        QTest::newRow("UTF-16LE, dann Windows-1252 einer Zeile ohne Zeilenende")
            << gespeichert("A\r\nB\r\n", "UTF-16LE") + QByteArray("1,Abel,5ab")
            << QStringLiteral("A\r\nB\r\n\u2C31\u6241\u6C65\u352C\u6261") << QList<qsizetype>{3};
        // The line end put between the first two lists is no line of the file.
        QTest::newRow("einzelnes Surrogat nach zwei Listen in einer Zeile")
            << gespeichert("A\r\nB", "Windows-1252") + utf16({0xFEFF, u'C', u'\r', u'\n', 0xD83D, u'X', u'\n'}, false)
            << "A\r\nB\nC\r\n\uFFFDX\n" << QList<qsizetype>{3};
    }
    // The lines of the text that a line end put between two lists began:
    // they go on the line of the file before them.
    void zusatzzeilen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<qsizetype>>("zusatz");
        QTest::newRow("keine") << gespeichert("A\r\n", "Windows-1252") + gespeichert("B\r\n", "UTF-16LE")
                               << QList<qsizetype>{};
        QTest::newRow("zwei, Zeilenenden gemischt")
            << gespeichert("A\rB", "Windows-1252") + gespeichert("C\nD\r\nE", "UTF-16BE") + gespeichert("F\n", "UTF-8")
            << QList<qsizetype>{3, 6};
    }
    void zusatzzeilen()
    {
        QFETCH(QByteArray, bytes);
        QList<qsizetype> zusatz{-1};
        fremdtextDekodieren(bytes, nullptr, &zusatz);
        QTEST(zusatz, "zusatz");
    }

    void unklar()
    {
        QFETCH(QByteArray, bytes);
        QList<qsizetype> zeilen;
        QTEST(fremdtextDekodieren(bytes, &zeilen), "text");
        QTEST(zeilen, "zeilen");
    }
};

QTEST_GUILESS_MAIN(TstTextkodierung)
#include "tst_textkodierung.moc"
