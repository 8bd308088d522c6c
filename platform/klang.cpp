/*
 * Plays WAV files through a sound module loaded on first use, and counts the sound outputs. Each
 * playback gets a time limit of the file's measured duration plus a start-up allowance. wavdauer
 * walks the RIFF chunks to find the byte rate and the length of the sound data. While
 * klangtest::starten has set the shared test state, it replaces the module: playing only checks
 * that the file exists and that simulated outputs are set, then records the path. That state stays
 * until klangtest::beenden resets it.
 */
#include "platform/klang.h"

#include "platform/klangausgabe.h"
#include "platform/modul.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <limits>
#include <optional>

namespace {

// Time the sound system may take to open the file and start the output.
constexpr qint64 anlaufzeit = 3000;

struct Testzustand {
    int geraete = 0;
    QStringList gespielt;
};

// A function-local static, so every function here and in klangtest sees the same state, created on
// first call.
std::optional<Testzustand> &test()
{
    static std::optional<Testzustand> zustand;
    return zustand;
}

quint32 le32(const char *p) { return qFromLittleEndian<quint32>(p); }

// The sound module, loaded on first use; nullptr without it (no sound).
Klangausgabe *ausgabe()
{
    // The lambda runs once. A failed load is warned about once and never retried, because the
    // static keeps nullptr.
    static Klangausgabe *const klang = [] {
        using Einstieg = Klangausgabe *(*)();
        QString fehler;
        const auto einstieg =
            reinterpret_cast<Einstieg>(modulfunktion(QLatin1String(klangmodulname), klangmoduleinstieg, &fehler));
        if (!einstieg)
            qWarning("%s", qPrintable(fehler));
        return einstieg ? einstieg() : nullptr;
    }();
    return klang;
}

} // namespace

qint64 wavdauer(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray kopf = datei.read(12);
    // The 12-byte header is "RIFF", a 4-byte size, then "WAVE".
    if (kopf.size() != 12 || !kopf.startsWith("RIFF") || kopf.mid(8, 4) != "WAVE")
        return -1;
    quint32 byterate = 0;
    for (;;) {
        const QByteArray stueck = datei.read(8);
        if (stueck.size() != 8)
            return -1;
        const QByteArray kennung = stueck.left(4);
        const quint32 groesse = le32(stueck.constData() + 4);
        if (kennung == "fmt ") {
            const QByteArray format = datei.read(16);
            if (format.size() != 16 || groesse < 16)
                return -1;
            // The byte rate sits at offset 8 of the fmt chunk's body.
            byterate = le32(format.constData() + 8);
            // Seeking back lets the common skip below pass the whole fmt chunk, including bytes
            // beyond the first 16.
            if (!datei.seek(datei.pos() - 16))
                return -1;
        } else if (kennung == "data") {
            if (byterate == 0)
                return -1;
            // A header that promises more than the file holds: only what is there plays.
            const qint64 vorhanden = datei.size() - datei.pos();
            const qint64 daten = qMin<qint64>(groesse, vorhanden);
            // For example, 88200 data bytes at 44100 bytes per second give 2000 ms.
            return daten * 1000 / byterate;
        }
        // Chunks are padded to an even length.
        if (!datei.seek(datei.pos() + groesse + (groesse & 1u)))
            return -1;
    }
}

bool wavspielen(const QString &pfad)
{
    if (test()) {
        // Test mode does not parse the file; any existing file counts as playable.
        if (test()->geraete <= 0 || !QFileInfo(pfad).isFile())
            return false;
        test()->gespielt.append(pfad);
        return true;
    }
    const qint64 dauer = wavdauer(pfad);
    Klangausgabe *klang = dauer < 0 ? nullptr : ausgabe();
    // A 2000 ms sound gets a limit of 5000 ms. The clamp keeps a huge duration from overflowing
    // int.
    return klang && klang->spielen(pfad, int(qMin<qint64>(dauer + anlaufzeit, std::numeric_limits<int>::max())));
}

int ausgabegeraetezahl()
{
    if (test())
        return test()->geraete;
    Klangausgabe *klang = ausgabe();
    return klang ? klang->ausgabegeraete() : 0;
}

namespace klangtest {

void starten(int geraete) { test() = Testzustand{geraete, {}}; }
void beenden() { test().reset(); }
QStringList gespielt() { return test() ? test()->gespielt : QStringList(); }

} // namespace klangtest
