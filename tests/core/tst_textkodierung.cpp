// The code page of another program's text file, told by its bytes: UTF-8
// with a byte-order mark or valid UTF-8 beyond ASCII, else Windows-1252.
#include "core/textkodierung.h"

#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(Textkodierung)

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
