/*
 * Forwards the check to the module's entry point, resolved once on the first call. After a failed
 * load every later call fails with the same stored reason.
 */
#include "platform/signatur.h"

#include "platform/modul.h"

bool signaturpruefen(const QByteArray &daten, const QByteArray &signatur, const QString &schluessel, QString *fehler)
{
    using Pruefung = bool (*)(const QByteArray &, const QByteArray &, const QString &, QString *);
    static QString ladefehler;
    static const auto pruefen = reinterpret_cast<Pruefung>(
        modulfunktion(QLatin1String(signaturmodulname), signaturmoduleinstieg, &ladefehler));
    if (!pruefen) {
        if (fehler)
            *fehler = ladefehler;
        return false;
    }
    return pruefen(daten, signatur, schluessel, fehler);
}
