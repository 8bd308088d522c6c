#pragma once
// The routines between the program and the system's printers: the saved
// printer settings, the printer dialog before every printer run, the paper
// list of the current printer and the name of its paper.
#include "printing/papiernamen.h"

#include <QString>

class QWidget;
struct Druckereinstellung;

// Makes the first printer whose device name equals Name exactly the current
// printer (none: the current one stays) and gives it the saved font, size,
// orientation, line width and paper. A paper or orientation the printer
// rejects is left as it was. Throws Druckerfehler when there is no printer.
void druckereinstellen(const Druckereinstellung &drucker);

// The printer dialog over owner, primed with the printer named druckername
// ("" = the current printer, written back) and its settings; schriftname ""
// becomes the printer's font name (written back). On OK the chosen printer
// (matched in upper case) becomes current with the chosen settings, the
// font name, centimetres and no bold/italic/underline/strike-through; the
// font size is left alone. The chosen paper is the job's, also one without a
// Windows code; one the printer does not take is reported, naming the paper
// the job goes on instead. With von and bis the dialog offers that page range
// and writes the chosen range back. True when the user cancelled.
bool druckdialogzeigen(QWidget *owner, QString &druckername, float &schriftgroesse, QString &schriftname,
                       int *von = nullptr, int *bis = nullptr);

// The papers with a Windows code that the printer in use offers (at most
// 256): those the settings can store and apply.
void papierlisteholen(Papierliste &liste);
// The name of the current printer's paper.
QString aktpapiernameholen();
