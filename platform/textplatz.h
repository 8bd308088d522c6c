#pragma once
// Whole captions at the user's font in windows whose controls have fixed
// places (given in twips): a larger system font would cut them otherwise.
#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

// Grows each control of fenster whose caption or title its size cuts at its
// font (labels, check and option boxes, buttons, frame and tab captions),
// and moves what it would then cover right or down; a label and the control
// under it at its left edge move together. A text box keeps its width
// whatever it holds (it scrolls); only its height follows the font. Frames,
// tab pages, tab strips and the window itself grow with their controls, the
// window no further than the screen's work area. Every place stays as it is
// wherever the captions fit; blanks at a caption's end do not count, nor
// does what a text box holds, so no place depends on a window's data. The
// controls in fest keep their places and their insides are left alone
// (places a handler sets); so is everything inside a layout, which sizes
// itself. A control in mindestens needs at least that size as well (a grid
// whose rows grew).
void textplatzschaffen(QWidget *fenster, const QList<const QWidget *> &fest = {},
                       const QHash<const QWidget *, QSize> &mindestens = {});

// Where the style puts a frame's title, and the width the frame needs to
// show it whole.
QRect rahmentitel(const QGroupBox *rahmen);
int rahmentitelbreite(const QGroupBox *rahmen);

// The width a text box needs to show muster whole at its font: for a box
// whose texts have one form (a date), given to textplatzschaffen in
// mindestens. Boxes for free text keep their width.
int textfeldbreite(const QLineEdit *feld, const QString &muster);

// The width a list needs to show each of eintraege whole at its font: the
// list's own fixed entries, not what a user adds.
int listenbreite(const QComboBox *liste, const QStringList &eintraege);
