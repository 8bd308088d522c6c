#pragma once
// Room for captions in a window laid out by fixed places: the controls of one
// container grow to the size their captions need, and what a grown control
// would then cover moves right or down, so that every place stays as it was
// wherever the text fits.
#include <QList>
#include <QRect>
#include <QSize>

struct Platzteil {
    QRect ort;          // where the control lies at the start
    QSize noetig;       // the least size its caption needs (empty: as it is)
    bool fest = false;  // neither grows nor moves (its place is set elsewhere)
};

// The new places, in the order of teile. A control grows to the right and
// down; a control it then covers moves right when it lay beside it, down
// when it lay below, and keeps its old distance up to abstand. Controls
// that lay on each other at the start (a panel over others, alternatives in
// one place) leave each other alone; a panel that covered most of others
// grows to cover them wholly once they grow or move. Controls that lay one
// under the other at one left edge, at most spalte apart (a label over the
// box it names, a box over its list), keep that edge in common: when one
// moves right, the others go with it.
QList<QRect> platzschieben(const QList<Platzteil> &teile, int abstand, int spalte = -1);

// The size a container needs for its controls: as it is, unless a control
// now reaches nearer to its right or bottom edge than rand (or than it did
// at the start, when that was less) or beyond it.
QSize behaeltergroesse(QSize groesse, const QList<QRect> &vorher, const QList<QRect> &nachher, int rand);
