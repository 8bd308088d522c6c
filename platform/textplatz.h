#pragma once
// Whole captions at the user's font in windows whose controls have fixed
// places (given in twips): a larger system font would cut them otherwise.
#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>

class QGroupBox;
class QWidget;

// Grows each control of fenster whose caption, text or title its size cuts
// at its font, and moves what it would then cover right or down; frames, tab
// pages, tab strips and the window itself grow with their controls. Every
// place stays as it is wherever the text fits. The controls in fest keep
// their places and their insides are left alone (places a handler sets);
// so is everything inside a layout, which sizes itself. A control in
// mindestens needs at least that size as well (a grid whose rows grew).
void textplatzschaffen(QWidget *fenster, const QList<const QWidget *> &fest = {},
                       const QHash<const QWidget *, QSize> &mindestens = {});

// Where the style puts a frame's title, and the width the frame needs to
// show it whole.
QRect rahmentitel(const QGroupBox *rahmen);
int rahmentitelbreite(const QGroupBox *rahmen);
