#pragma once
// The blank class list on a print target: a header with title, class line
// and date, the heading rows of the designed columns, one ruled row per
// pupil with number and name, and the closing lines of every page. Pages
// break 1.5 cm above the bottom edge; every copy starts on a new page with
// the number 1. Lengths in centimetres.
#include <QDate>
#include <functional>

class Druckziel;
class Leerlistenentwurf;
struct Einstellungen;
struct Notenbuchdaten;

// Draws every copy of the list, starting on ziel. neueSeite starts a new
// page and returns the target to draw on from then on. At the end the
// target's font size is the printer setting's again.
void leerlistezeichnen(Druckziel &ziel, const std::function<Druckziel &()> &neueSeite,
                       const Leerlistenentwurf &entwurf, const Notenbuchdaten &nb, const Einstellungen &einst,
                       const QDate &datum);
