#include "core/einstellungsleser.h"

#include "core/inidatei.h"
#include "core/werteformate.h"

namespace {

template <class T>
T umwandeln(const Gewandelt<T> &g, const QString &bereich, const QString &schluessel, const QString &wert)
{
    if (!g)
        throw Startfehler{wandelfehlerNummer(g.fehler),
                          QStringLiteral("%1 (Einstellung [%2] %3 = \"%4\")")
                              .arg(wandelfehlerText(g.fehler), bereich, schluessel, wert)};
    return g.wert;
}

} // namespace

bool Einstellungsleser::text(const QString &bereich, const QString &schluessel, QString &wert) const
{
    QString fehler;
    const bool gefunden = inilesen(m_datei, bereich, schluessel, wert, std::nullopt, &fehler);
    if (!fehler.isEmpty())
        throw Startfehler{75, fehler}; // path/file access error
    return gefunden;
}

QString Einstellungsleser::text(const QString &bereich, const QString &schluessel, const QString &standard) const
{
    QString wert;
    return text(bereich, schluessel, wert) ? wert : standard;
}

#define KESTRO_LESEN(Typ, Name, Leser)                                                                      \
    Typ Einstellungsleser::Name(const QString &bereich, const QString &schluessel, Typ standard) const    \
    {                                                                                                      \
        QString wert;                                                                                      \
        if (!text(bereich, schluessel, wert))                                                              \
            return standard;                                                                               \
        return umwandeln(Leser(wert), bereich, schluessel, wert);                                          \
    }

KESTRO_LESEN(quint8, byte, byteLesen)
KESTRO_LESEN(qint16, integer, integerLesen)
KESTRO_LESEN(qint32, lang, longLesen)
KESTRO_LESEN(float, single, singleLesen)
KESTRO_LESEN(double, gleitzahl, doubleLesen)
KESTRO_LESEN(bool, wahrheit, wahrheitLesen)
#undef KESTRO_LESEN

QDateTime Einstellungsleser::datum(const QString &bereich, const QString &schluessel, const QDateTime &standard) const
{
    QString wert;
    if (!text(bereich, schluessel, wert))
        return standard;
    return umwandeln(datumLesen(wert), bereich, schluessel, wert);
}
