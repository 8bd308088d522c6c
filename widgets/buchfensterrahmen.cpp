#include "widgets/buchfensterrahmen.h"

#include "core/rahmen.h"
#include "core/twips.h"
#include "platform/formliste.h"

#include <QWidget>

Buchfensterplatz buchfensterplatz(QWidget *rahmen)
{
    Buchfensterplatz platz;
    platz.zustand = rahmen->isMinimized() ? 1 : rahmen->isMaximized() ? 2 : 0;
    if (platz.zustand != 0)
        rahmen->showNormal();
    const QRect g = rahmen->geometry();
    platz.links = float(pixelZuTwips(g.left()));
    platz.oben = float(pixelZuTwips(g.top()));
    platz.breite = float(pixelZuTwips(g.width()));
    platz.hoehe = float(pixelZuTwips(g.height()));
    return platz;
}

void buchfensterzustandzurueck(QWidget *rahmen, quint8 zustand)
{
    if (zustand == 1)
        rahmen->showMinimized();
    else if (zustand == 2)
        rahmen->showMaximized();
}

void werbungnachletztembuch(const QWidget *fenster)
{
    Rahmen *haupt = ::rahmen();
    if (!haupt)
        return;
    for (QWidget *w : formliste::fenster())
        if (w != fenster && w != haupt->fenster() && w != haupt->werbungfenster())
            return;
    haupt->werbungzeigen();
}
