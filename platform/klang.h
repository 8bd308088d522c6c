#pragma once
// WAV playback that waits until the sound has ended, and the number of sound
// outputs. Without an output or with a missing or unreadable file nothing is
// played and the call returns false at once.
#include <QString>
#include <QStringList>

bool wavspielen(const QString &pfad);
int ausgabegeraetezahl();

// The playing time of a PCM WAV file in milliseconds, -1 when the file is
// missing or is no WAV file.
qint64 wavdauer(const QString &pfad);

// For tests: the outputs are simulated and sounds are recorded, not played.
namespace klangtest {
void starten(int geraete = 1);
void beenden();
QStringList gespielt();
} // namespace klangtest
