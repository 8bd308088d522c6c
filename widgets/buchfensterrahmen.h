#pragma once
// What the grade-book and the correction-book window share of their frame:
// the placement each book keeps in its record, and the intro window that
// comes back when the last book window closes.
#include <QtGlobal>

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

// Both book records keep the placement in the same fields.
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
