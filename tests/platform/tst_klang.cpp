/*
 * Tests the sound layer. wavdauer reads a duration from WAV headers, wavspielen refuses missing or
 * broken files, and modulfunktion loads the sound module and reports why a lookup failed. The
 * klangtest mode fakes a number of output devices and records each played path instead of
 * producing sound. The wav helper builds PCM files byte by byte so header fields can be varied.
 * cleanup ends the test mode after every test.
 */
#include "platform/klang.h"
#include "platform/klangausgabe.h"
#include "platform/modul.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// RIFF fields are little-endian, so each number is written as raw little-endian bytes.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A PCM WAV file; angegeben overrides the data size written in the header.
QByteArray wav(quint32 rate, quint16 kanaele, quint16 bits, quint32 datenbytes, const QByteArray &vorDaten = {},
               qint64 angegeben = -1)
{
    // Bytes per frame, for example 2 channels × 16 bits / 8 = 4.
    const quint16 block = quint16(kanaele * bits / 8);
    // The fmt chunk has size 16 and format 1 (PCM), followed by channels, rate, byte rate (rate ×
    // block), block align and bits.
    QByteArray fmt = "fmt " + le32(16) + le16(1) + le16(kanaele) + le32(rate) + le32(rate * block) + le16(block)
                     + le16(bits);
    const quint32 imKopf = angegeben < 0 ? datenbytes : quint32(angegeben);
    // The data bytes are 0x80, which is silence for 8-bit PCM. Any vorDaten chunks are placed
    // between fmt and data.
    QByteArray rest = "WAVE" + fmt + vorDaten + "data" + le32(imKopf) + QByteArray(int(datenbytes), '\x80');
    // The RIFF size counts every byte after the size field itself.
    return "RIFF" + le32(quint32(rest.size())) + rest;
}

} // namespace

class TstKlang : public QObject {
    Q_OBJECT
    QTemporaryDir ordner;

    // Returns an empty path if the file cannot be written in full.
    QString schreiben(const QString &name, const QByteArray &inhalt)
    {
        QFile f(ordner.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            return {};
        return f.fileName();
    }

private slots:
    void cleanup() { klangtest::beenden(); }

    void dauer_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<qint64>("ms");
        // 8000 bytes at a byte rate of 8000 × 1 = 8000 per second gives 1000 ms. In the next row,
        // 88200 bytes at 44100 × 4 = 176400 per second gives 500 ms.
        QTest::newRow("1 s mono 8 Bit") << wav(8000, 1, 8, 8000) << qint64(1000);
        QTest::newRow("0,5 s stereo 16 Bit") << wav(44100, 2, 16, 88200) << qint64(500);
        // The LIST chunk declares 3 bytes but is followed by a pad byte, so the reader must skip
        // the padding to find data: 4000/8000 = 500 ms.
        QTest::newRow("Block vor den Daten, ungerade") << wav(8000, 1, 8, 4000, "LIST" + le32(3) + QByteArray("abc\0", 4)) << qint64(500);
        // The header claims 800000 bytes but only 2000 are present, and the result of 250 ms
        // follows the bytes actually present.
        QTest::newRow("Kopf verspricht mehr") << wav(8000, 1, 8, 2000, {}, 800000) << qint64(250);
        QTest::newRow("kein RIFF") << QByteArray("ID3 etwas anderes als ein Klang") << qint64(-1);
        QTest::newRow("abgeschnitten") << wav(8000, 1, 8, 8000).left(30) << qint64(-1);
        QTest::newRow("leer") << QByteArray() << qint64(-1);
        QByteArray ohneRate = wav(8000, 1, 8, 8000);
        // Offset 28 is the byte-rate field: 12 bytes of RIFF header, 8 of chunk header, then
        // 2+2+4. A zero byte rate must give -1.
        ohneRate.replace(28, 4, le32(0));
        QTest::newRow("Byterate 0") << ohneRate << qint64(-1);
    }
    void dauer()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(qint64, ms);
        const QString pfad = schreiben(QStringLiteral("k.wav"), inhalt);
        QVERIFY(!pfad.isEmpty());
        QCOMPARE(wavdauer(pfad), ms);
        QCOMPARE(wavdauer(ordner.filePath(QStringLiteral("fehlt.wav"))), qint64(-1));
    }

    void fehlendeDateiSpieltNicht()
    {
        QVERIFY(!wavspielen(ordner.filePath(QStringLiteral("fehlt.wav"))));
        QVERIFY(!wavspielen(schreiben(QStringLiteral("kaputt.wav"), "kein Klang")));
    }

    // Playback is a module beside the program, loaded on first use.
    void modul_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("einstieg");
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("Klangmodul") << QString::fromLatin1(klangmodulname) << QByteArray(klangmoduleinstieg) << true;
        QTest::newRow("fehlendes Modul") << QStringLiteral("gibtesnicht") << QByteArray(klangmoduleinstieg) << false;
        QTest::newRow("fehlender Einstieg") << QString::fromLatin1(klangmodulname) << QByteArray("gibtesnicht") << false;
    }
    void modul()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, einstieg);
        QFETCH(bool, gefunden);
        QString fehler;
        // A null entry point and a non-empty error text go together: the error stays empty exactly
        // when the lookup succeeds.
        QCOMPARE(modulfunktion(name, einstieg.constData(), &fehler) != nullptr, gefunden);
        QCOMPARE(fehler.isEmpty(), gefunden);
        if (gefunden)
            QVERIFY(ausgabegeraetezahl() >= 0);
    }

    void testmodusZeichnetAuf()
    {
        const QString da = schreiben(QStringLiteral("a.wav"), wav(8000, 1, 8, 80));
        // With zero fake devices playback fails even for a valid file, and nothing is recorded.
        klangtest::starten(0);
        QCOMPARE(ausgabegeraetezahl(), 0);
        QVERIFY(!wavspielen(da));
        QVERIFY(klangtest::gespielt().isEmpty());

        klangtest::starten(2);
        QCOMPARE(ausgabegeraetezahl(), 2);
        QVERIFY(wavspielen(da));
        QVERIFY(!wavspielen(ordner.filePath(QStringLiteral("fehlt.wav"))));
        QVERIFY(wavspielen(da));
        // Only successful plays are recorded, in order. The failed play of the missing file leaves
        // no entry.
        QCOMPARE(klangtest::gespielt(), QStringList({da, da}));

        klangtest::beenden();
        // beenden also clears the record.
        QVERIFY(klangtest::gespielt().isEmpty());
    }
};

QTEST_MAIN(TstKlang)
#include "tst_klang.moc"
