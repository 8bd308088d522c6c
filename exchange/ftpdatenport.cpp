#include "exchange/ftpdatenport.h"

namespace {

int porthoch = 0;
int portniedrig = 0;

} // namespace

Ftpdatenport ftpportbilden(const QString &lokaleadresse)
{
    Ftpdatenport d;
    const int hoch = porthoch + 8;
    const int niedrig = portniedrig + 80;
    d.port = hoch * 256 + niedrig;
    d.argument = QString(lokaleadresse).replace(u'.', u',') + u',' + QString::number(hoch) + u','
                 + QString::number(niedrig);
    if (portniedrig + 81 < 255) {
        ++portniedrig;
    } else {
        ++porthoch;
        portniedrig = 0;
    }
    if (porthoch + 8 >= 255)
        porthoch = 0;
    return d;
}

void ftpportzuruecksetzen()
{
    porthoch = 0;
    portniedrig = 0;
}
