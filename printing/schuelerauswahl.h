#pragma once
// The marking rules of the pupil tree of the exam-record print dialog: the
// root stands for the class, a red pupil (no result) can never be ticked.
// The nodes are in tree order, the root first.
#include <QList>

struct Auswahlknoten {
    bool wurzel = false;
    bool rot = false;
    bool angehakt = false;
};

// A click on a node's tick box has already changed its tick; this is what
// follows: the root inverts every node that is not red (itself included), a
// red pupil is unticked again, any other pupil keeps its new tick.
void hakengeaendert(QList<Auswahlknoten> &knoten, int index);
// A click on a node's text: a pupil is unticked when red, else inverted; the
// root unticks every red node and inverts every other, itself included.
void knotengeklickt(QList<Auswahlknoten> &knoten, int index);
