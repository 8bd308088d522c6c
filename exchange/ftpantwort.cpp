#include "exchange/ftpantwort.h"

namespace {

// A line longer than this is no reply; it is dropped so that a peer
// without line ends cannot make the buffer grow without end.
constexpr qsizetype laengstezeile = 8192;

// The code of a line that starts with three digits and the given mark, else 0.
int zeilencode(const QByteArray &zeile, char marke)
{
    // A bare code without text also ends a reply.
    const bool nurcode = zeile.size() == 3 && marke == ' ';
    if (!nurcode && (zeile.size() < 4 || zeile[3] != marke))
        return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char z = zeile[i];
        if (z < '0' || z > '9')
            return 0;
        code = code * 10 + (z - '0');
    }
    return code;
}

} // namespace

QList<Ftpantwort> Ftpantwortleser::aufnehmen(const QByteArray &stueck)
{
    QList<Ftpantwort> fertig;
    rest += stueck;
    qsizetype anfang = 0;
    for (;;) {
        const qsizetype ende = rest.indexOf('\n', anfang);
        if (ende < 0)
            break;
        QByteArray zeile = rest.mid(anfang, ende - anfang);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        zeileauswerten(zeile, fertig);
        anfang = ende + 1;
    }
    rest.remove(0, anfang);
    if (rest.size() > laengstezeile)
        rest.clear();
    return fertig;
}

void Ftpantwortleser::zuruecksetzen()
{
    rest.clear();
    mehrzeilig = 0;
}

void Ftpantwortleser::zeileauswerten(const QByteArray &zeile, QList<Ftpantwort> &fertig)
{
    const int schluss = zeilencode(zeile, ' ');
    if (mehrzeilig != 0) {
        // Only the line with the opening code and a blank ends a multi-line reply.
        if (schluss != mehrzeilig)
            return;
        mehrzeilig = 0;
    } else if (schluss == 0) {
        const int auftakt = zeilencode(zeile, '-');
        if (auftakt != 0)
            mehrzeilig = auftakt;
        // Anything else outside a reply is noise and ignored.
        return;
    }
    fertig.append({schluss, QString::fromUtf8(zeile.mid(4))});
}
