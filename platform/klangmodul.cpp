// The sound module: playback through Qt Multimedia, which the program loads
// only when it first plays a sound or counts the outputs.
#include "platform/klangausgabe.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

class Multimediaklang final : public Klangausgabe {
public:
    int ausgabegeraete() override { return int(QMediaDevices::audioOutputs().size()); }

    bool spielen(const QString &pfad, int fristMs) override
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            return false;
        QSoundEffect effekt;
        QEventLoop schleife;
        QTimer frist;
        frist.setSingleShot(true);
        bool gestartet = false;
        bool beendet = false;
        QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
        QObject::connect(&effekt, &QSoundEffect::statusChanged, &schleife, [&] {
            if (effekt.status() == QSoundEffect::Ready && !gestartet) {
                gestartet = true;
                effekt.play();
            } else if (effekt.status() == QSoundEffect::Error) {
                schleife.quit();
            }
        });
        QObject::connect(&effekt, &QSoundEffect::playingChanged, &schleife, [&] {
            if (gestartet && !effekt.isPlaying()) {
                beendet = true;
                schleife.quit();
            }
        });
        effekt.setSource(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
        frist.start(fristMs);
        // Input waits until the sound has ended, as with a blocking call.
        if (effekt.status() != QSoundEffect::Error)
            schleife.exec(QEventLoop::ExcludeUserInputEvents);
        effekt.stop();
        return beendet;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT Klangausgabe *kestroklangausgabe()
{
    static Multimediaklang klang;
    return &klang;
}
