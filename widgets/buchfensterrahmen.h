#pragma once
// What the grade-book and the correction-book window share of their frame:
// the placement each book keeps in its record, and the intro window that
// comes back when the last book window closes.
#include <QtGlobal>

class QMdiSubWindow;
class QWidget;

struct Buchfensterplatz {
    float links = 0; // twips
    float oben = 0;
    float breite = 0;
    float hoehe = 0;
    quint8 zustand = 0; // 0 normal, 1 minimised, 2 maximised
};

// The frame's state and its normal geometry. A minimised or maximised frame
// is left in its normal state; buchfensterzustandzurueck puts it back.
Buchfensterplatz buchfensterplatz(QWidget *rahmen);
void buchfensterzustandzurueck(QWidget *rahmen, quint8 zustand);

// Places a book window's frame from the placement its record keeps (twips;
// the state is the caller's); a book without a size of its own gets a usual
// one. A placement saved on a larger screen or at another scale is kept
// inside the work area: until the window is moved or sized otherwise it
// follows the area's size, which is final only once the main window is shown
// (and maximised by the window manager), and takes as much of its own size as
// the area holds.
void buchfensterplatzieren(QMdiSubWindow *rahmen, const Buchfensterplatz &platz);

// Both book records keep the placement in the same fields.
template <class Buch> Buchfensterplatz buchfensterplatzaus(const Buch &buch)
{
    return {buch.fensterlinks, buch.fensteroben, buch.fensterbreite, buch.fensterhoehe, buch.fensterzustand};
}
template <class Buch> void buchfensterplatzsetzen(Buch &buch, const Buchfensterplatz &platz)
{
    buch.fensterzustand = platz.zustand;
    buch.fensterlinks = platz.links;
    buch.fensteroben = platz.oben;
    buch.fensterbreite = platz.breite;
    buch.fensterhoehe = platz.hoehe;
}

// After fenster closed: the intro window when no other window than the main
// window and the intro window itself is left.
void werbungnachletztembuch(const QWidget *fenster);
