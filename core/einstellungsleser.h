#pragma once
// Strict reading of kestro.ini keys into typed fields: a missing key takes
// the default, a value that does not convert throws Startfehler naming the key.
// The file is read once, at the first key; every key comes from that reading,
// and a write through the reader is what the keys read after it see.
#include "core/dateiname.h"
#include "core/inidatei.h"
#include "core/startfehler.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Einstellungsleser {
public:
    explicit Einstellungsleser(QString datei) : m_datei(std::move(datei)) {}

    const QString &datei() const { return m_datei; }

    // The raw text; false when the key is missing. A file that cannot be
    // read throws Startfehler.
    bool text(const QString &bereich, const QString &schluessel, QString &wert) const;
    // The values of the keys praefix0, praefix1, … up to the first missing one.
    QStringList reihe(const QString &bereich, const QString &praefix) const;
    // Writes the keys as inischreiben does, into the file on disk as it is
    // now; false, with *fehler set, when it could not.
    bool schreiben(const QList<Inieintrag> &eintraege, QString *fehler = nullptr);
    // The next key reads the file again if it is no longer the file read:
    // another program may have written it meanwhile.
    void auffrischen();

    QString text(const QString &bereich, const QString &schluessel, const QString &standard) const;
    quint8 byte(const QString &bereich, const QString &schluessel, quint8 standard) const;
    qint16 integer(const QString &bereich, const QString &schluessel, qint16 standard) const;
    qint32 lang(const QString &bereich, const QString &schluessel, qint32 standard) const;
    float single(const QString &bereich, const QString &schluessel, float standard) const;
    double gleitzahl(const QString &bereich, const QString &schluessel, double standard) const;
    bool wahrheit(const QString &bereich, const QString &schluessel, bool standard) const;
    QDateTime datum(const QString &bereich, const QString &schluessel, const QDateTime &standard) const;

private:
    const Inilesung &lesung() const;

    QString m_datei;
    mutable std::optional<Inilesung> m_lesung;
    mutable Dateiort m_gelesen; // the file m_lesung holds
};
