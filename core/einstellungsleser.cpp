/*
 * Reads kestro.ini lazily into one cached Inilesung and converts each key's text strictly,
 * throwing Startfehler where a value is present but does not convert. m_gelesen records the file
 * the cache came from. auffrischen compares it with the file now on disk and drops the cache, so
 * the next key reads the file again. schreiben puts the lines it wrote straight into the cache.
 */
#include "core/einstellungsleser.h"

#include "core/inidatei.h"
#include "core/werteformate.h"

namespace {

template <class T>
T umwandeln(const Gewandelt<T> &g, const QString &bereich, const QString &schluessel, const QString &wert)
{
    // The conversion's own error number and text are kept and extended by section, key and raw
    // value, so the message names the faulty setting.
    if (!g)
        throw Startfehler{wandelfehlerNummer(g.fehler),
                          QStringLiteral("%1 (Einstellung [%2] %3 = \"%4\")")
                              .arg(wandelfehlerText(g.fehler), bereich, schluessel, wert)};
    return g.wert;
}

} // namespace

const Inilesung &Einstellungsleser::lesung() const
{
    if (!m_lesung) {
        // Noted before it is read: a change while it is read makes it another file.
        m_gelesen = dateiortbestimmen(m_datei);
        QStringList zeilen;
        QString fehler;
        if (!inilesen(m_datei, zeilen, &fehler))
            throw Startfehler{75, fehler}; // path/file access error
        // Only a successful read fills the cache, so after a throw the next key tries the file
        // again.
        m_lesung.emplace(zeilen);
    }
    return *m_lesung;
}

bool Einstellungsleser::text(const QString &bereich, const QString &schluessel, QString &wert) const
{
    return lesung().lesen(bereich, schluessel, wert);
}

QStringList Einstellungsleser::reihe(const QString &bereich, const QString &praefix) const
{
    return lesung().reihe(bereich, praefix);
}

bool Einstellungsleser::schreiben(const QList<Inieintrag> &eintraege, QString *fehler)
{
    QStringList zeilen;
    if (!inischreiben(m_datei, eintraege, fehler, &zeilen))
        return false;
    // The file as written: no second reading.
    m_gelesen = dateiortbestimmen(m_datei);
    m_lesung.emplace(zeilen);
    return true;
}

void Einstellungsleser::auffrischen()
{
    // Nothing cached yet: the next key reads the file anyway.
    if (!m_lesung)
        return;
    const Dateiort jetzt = dateiortbestimmen(m_datei);
    if (!m_gelesen.vorhanden && !jetzt.vorhanden)
        return; // none then and none now
    // A write replaces the file: another inode, another time.
    if (!gleichgeblieben(m_gelesen, jetzt) || jetzt.geraet != m_gelesen.geraet || jetzt.knoten != m_gelesen.knoten)
        m_lesung.reset();
}

QString Einstellungsleser::text(const QString &bereich, const QString &schluessel, const QString &standard) const
{
    QString wert;
    // A key that is present but empty yields "", not the default.
    return text(bereich, schluessel, wert) ? wert : standard;
}

// Each typed getter returns the default only when the key is absent; a present value that does not
// convert throws and never falls back to the default.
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
