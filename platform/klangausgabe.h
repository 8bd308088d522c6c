#pragma once
// What the sound module (libkestroklang.so, Qt Multimedia) offers the
// program; platform/klang.h loads it on the first sound.
#include <QString>

class Klangausgabe {
public:
    virtual ~Klangausgabe() = default;
    // The number of sound outputs.
    virtual int ausgabegeraete() = 0;
    // Plays the WAV file and returns when it has ended (true), when it fails
    // (false) or after fristMs (false). Input waits meanwhile.
    virtual bool spielen(const QString &pfad, int fristMs) = 0;
};

inline constexpr char klangmodulname[] = "kestroklang";
// extern "C" Klangausgabe *kestroklangausgabe(): one object for the process.
inline constexpr char klangmoduleinstieg[] = "kestroklangausgabe";
