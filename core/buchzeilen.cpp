/*
 * Writes book-file values as scrambled lines and reads them back in the same order. The writer
 * turns bools, numbers and dates into their fixed texts, remembers the first text Windows-1252
 * cannot hold, and keeps writing. The reader keeps a position and the reason for its last failure,
 * which fehler turns into a message.
 */
#include "core/buchzeilen.h"

#include "core/buchdaten.h"
#include "core/buchtext.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"

void Buchzeilenschreiber::schreiben(const QString &text)
{
    QString meldung;
    if (m_abgelehnt.isEmpty() && !buchtextZulaessig(text, &meldung))
        m_abgelehnt = QStringLiteral("\"%1\": %2").arg(text, meldung);
    // The line is kept even when refused; the caller checks abgelehnt after writing all fields.
    m_zeilen.append(zeileverwuerfeln(text, true));
}

void Buchzeilenschreiber::schreiben(bool wert) { schreiben(wahrheitText(wert)); }
void Buchzeilenschreiber::schreiben(float wert) { schreiben(zahlText(wert)); }
void Buchzeilenschreiber::schreiben(const QDateTime &wert) { schreiben(datumText(wert)); }
void Buchzeilenschreiber::schreibenGanz(qint64 wert) { schreiben(zahlText(wert)); }

bool Buchzeilenleser::naechste(QString &klartext)
{
    if (m_pos >= m_zeilen.size()) {
        // m_pos equals the line count here, so the message names the last line there is.
        m_grund = QStringLiteral("sie endet nach Zeile %1").arg(m_pos);
        return false;
    }
    bool ok = false;
    klartext = zeileverwuerfeln(m_zeilen[m_pos++], false, &ok);
    if (!ok)
        m_grund = QStringLiteral("Zeile %1 ist nicht lesbar").arg(m_pos);
    return ok;
}

template <class T, class Lesen>
bool Buchzeilenleser::wandeln(T &ziel, Lesen lesen)
{
    QString text;
    if (!naechste(text))
        return false;
    const auto wert = lesen(text);
    if (!wert) {
        m_grund = QStringLiteral("Zeile %1 enthält keinen gültigen Wert").arg(m_pos);
        return false;
    }
    // ziel changes only here, after both the line and its conversion succeeded.
    ziel = wert.wert;
    return true;
}

bool Buchzeilenleser::lesen(QString &ziel)
{
    QString text;
    if (!naechste(text))
        return false;
    ziel = text;
    return true;
}

bool Buchzeilenleser::lesen(bool &ziel) { return wandeln(ziel, wahrheitLesen); }
bool Buchzeilenleser::lesen(quint8 &ziel) { return wandeln(ziel, byteLesen); }
bool Buchzeilenleser::lesen(qint16 &ziel) { return wandeln(ziel, integerLesen); }
bool Buchzeilenleser::lesen(qint32 &ziel) { return wandeln(ziel, longLesen); }
bool Buchzeilenleser::lesen(float &ziel) { return wandeln(ziel, singleLesen); }
bool Buchzeilenleser::lesen(QDateTime &ziel) { return wandeln(ziel, datumLesen); }

QString Buchzeilenleser::fehler(const QString &pfad) const
{
    return QStringLiteral("Die Datei \"%1\" ist beschädigt: %2.").arg(pfad, m_grund);
}
