#pragma once
// Strict reading of kestro.ini keys into typed fields: a missing key takes
// the default, a value that does not convert throws Startfehler naming the key.
#include "core/startfehler.h"

#include <QDateTime>
#include <QString>

class Einstellungsleser {
public:
    explicit Einstellungsleser(QString datei) : m_datei(std::move(datei)) {}

    const QString &datei() const { return m_datei; }

    // The raw text; false when the key is missing.
    bool text(const QString &bereich, const QString &schluessel, QString &wert) const;

    QString text(const QString &bereich, const QString &schluessel, const QString &standard) const;
    quint8 byte(const QString &bereich, const QString &schluessel, quint8 standard) const;
    qint16 integer(const QString &bereich, const QString &schluessel, qint16 standard) const;
    qint32 lang(const QString &bereich, const QString &schluessel, qint32 standard) const;
    float single(const QString &bereich, const QString &schluessel, float standard) const;
    double gleitzahl(const QString &bereich, const QString &schluessel, double standard) const;
    bool wahrheit(const QString &bereich, const QString &schluessel, bool standard) const;
    QDateTime datum(const QString &bereich, const QString &schluessel, const QDateTime &standard) const;

private:
    QString m_datei;
};
