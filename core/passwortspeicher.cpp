/*
 * Keeps the start password as a salted PBKDF2-SHA256 hash and checks input against it, or against
 * a value still in the old scrambled form. passwortverschluesseln draws a salt, derives the hash
 * and writes marker, rounds, salt and hash joined by "$". zerlegen reads that text back into a
 * Hashwert, which passwortpruefen, passwortbeschaedigt and passwortgesetzt use once altesformat
 * has told the two forms apart. Old values go through zeileverwuerfeln instead.
 */
#include "core/passwortspeicher.h"

#include "core/einstellungsleser.h"
#include "core/einstellungstabelle.h"
#include "core/inidatei.h"
#include "core/programmordner.h"
#include "core/zeileverwuerfeln.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

namespace {

// Every new value is written with this count. Capping parsed values at the same number keeps a
// damaged count from making pbkdf2sha256 run for a long time.
constexpr int runden = 200000;
// More rounds than the program writes is a damaged value: it must not stall the start.
constexpr int hoechsterunden = runden;
// 16 salt bytes are exactly four quint32 words for fillRange. 32 hash bytes are one SHA-256
// output, so pbkdf2sha256 runs a single block.
constexpr int salzlaenge = 16;
constexpr int hashlaenge = 32;

struct Hashwert {
    int runden = 0;
    QByteArray salz;
    QByteArray hash;
};

// Checks every character before converting, because QByteArray::fromHex would silently skip a
// non-hex character instead of failing.
bool hexLesen(const QString &text, QByteArray &ziel)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    ziel = QByteArray::fromHex(text.toLatin1());
    return true;
}

bool zerlegen(const QString &gespeichert, Hashwert &wert)
{
    // sizeof includes the terminating NUL, so this skips exactly the marker's 14 characters. The
    // marker itself is not checked here; callers test altesformat first.
    const QString rest = gespeichert.mid(qsizetype(sizeof passwortmarke) - 1);
    const QStringList teile = rest.split(u'$');
    if (teile.size() != 3)
        return false;
    bool ok = false;
    // Text that is not a number fails toInt. Zero or negative rounds, or more than hoechsterunden,
    // count as damaged. The salt may be any non-empty even-length hex, but the hash must be
    // exactly 32 bytes.
    wert.runden = teile[0].toInt(&ok);
    if (!ok || wert.runden < 1 || wert.runden > hoechsterunden)
        return false;
    return hexLesen(teile[1], wert.salz) && hexLesen(teile[2], wert.hash) && wert.hash.size() == hashlaenge;
}

// Compares without stopping at the first difference.
bool gleich(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // ORs the XOR of every byte pair, so the time taken does not depend on where the first
    // difference lies.
    unsigned char unterschied = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        unterschied |= static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

} // namespace

QByteArray pbkdf2sha256(const QByteArray &passwort, const QByteArray &salz, int runden, int laenge)
{
    // The HMAC is keyed with the password once; reset clears only the data fed so far, so every
    // round reuses that key.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, passwort);
    QByteArray ergebnis;
    // Blocks are numbered from 1 and appended to the salt in big-endian order. Each block adds 32
    // bytes, and left trims the surplus.
    for (quint32 block = 1; ergebnis.size() < laenge; ++block) {
        char nummer[4];
        qToBigEndian(block, nummer);
        mac.reset();
        mac.addData(salz);
        mac.addData(nummer, 4);
        QByteArray u = mac.result();
        // t starts as U1 and collects the XOR of every later U through summe, which writes
        // straight into t's buffer.
        QByteArray t = u;
        char *summe = t.data();
        for (int r = 1; r < runden; ++r) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            const char *neu = u.constData();
            for (int i = 0; i < hashlaenge; ++i)
                summe[i] = static_cast<char>(summe[i] ^ neu[i]);
        }
        ergebnis += t;
    }
    return ergebnis.left(laenge);
}

QString passwortverschluesseln(const QString &klartext)
{
    QByteArray salz(salzlaenge, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salz.data()), salzlaenge / 4);
    const QByteArray hash = pbkdf2sha256(klartext.toUtf8(), salz, runden, hashlaenge);
    return QLatin1String(passwortmarke) + QString::number(runden) + u'$' + QString::fromLatin1(salz.toHex()) + u'$'
           + QString::fromLatin1(hash.toHex());
}

bool altesformat(const QString &gespeichert)
{
    return !gespeichert.startsWith(QLatin1String(passwortmarke));
}

bool passwortpruefen(const QString &eingabe, const QString &gespeichert)
{
    if (altesformat(gespeichert)) {
        // By the exact text: the scrambled form alone keeps only the low byte of
        // a character, so "Ňeheim" would open "Geheim".
        bool ok = false;
        const QString klartext = zeileverwuerfeln(gespeichert, false, &ok);
        // The input is also scrambled and compared with the stored text, so that a character
        // differing only above its low byte fails to match.
        return ok && klartext == eingabe && zeileverwuerfeln(eingabe, true) == gespeichert;
    }
    Hashwert wert;
    if (!zerlegen(gespeichert, wert))
        return false;
    return gleich(pbkdf2sha256(eingabe.toUtf8(), wert.salz, wert.runden, hashlaenge), wert.hash);
}

bool passwortgesetzt(const QString &gespeichert, const QString &standardpasswort)
{
    // A damaged old value does not decode, so it counts as set.
    if (!altesformat(gespeichert))
        return !passwortpruefen(standardpasswort, gespeichert);
    bool ok = false;
    const QString klartext = zeileverwuerfeln(gespeichert, false, &ok);
    return !(ok && klartext == standardpasswort);
}

bool passwortbeschaedigt(const QString &gespeichert)
{
    if (!altesformat(gespeichert)) {
        Hashwert wert;
        return !zerlegen(gespeichert, wert);
    }
    bool ok = false;
    zeileverwuerfeln(gespeichert, false, &ok);
    return !ok;
}

QString passwortbeschaedigtmeldung(const QString &einstellungsdatei)
{
    return QStringLiteral("Das gespeicherte Passwort in der Datei \"%1\" ist beschädigt.\r\n"
                          "Kestro kann deshalb nicht gestartet werden.\r\n\r\n"
                          "So setzen Sie das Passwort zurück: Öffnen Sie die Datei mit einem Texteditor und löschen "
                          "Sie\r\nim Abschnitt [User] die Zeile, die mit \"Passwort\" beginnt.\r\n"
                          "Danach startet Kestro ohne Passwort; ein neues Passwort legen Sie in den Einstellungen fest.")
        .arg(einstellungsdatei);
}

namespace {

const Einstellungsschluessel &standardpasswortschluessel()
{
    // The result is dereferenced unchecked, so this key must exist in the settings table.
    return *einstellungsschluessel(QStringLiteral("User"), QStringLiteral("Standardpasswort"));
}

} // namespace

QString standardpasswort()
{
    const Einstellungsschluessel &k = standardpasswortschluessel();
    QString wert = k.standard.toString();
    // wert starts as the table's default before inilesen reads the settings file.
    inilesen(einstellungsdatei(), k.bereich, k.schluessel, wert);
    return wert;
}

QString standardpasswort(const Einstellungsleser &l)
{
    const Einstellungsschluessel &k = standardpasswortschluessel();
    return l.text(k.bereich, k.schluessel, k.standard.toString());
}
