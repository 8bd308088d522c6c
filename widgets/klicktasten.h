#pragma once
// The keyboard's way to the mouse actions of a list or tree whose items are
// marked by clicking: Space on the current item does what a click on it
// does, Return (or Enter) what a double-click does. Return runs no click
// before it: a click would take away the mark that Space has just set.
#include <functional>

class QAbstractItemView;

// klick acts on the view's current item; eingabe is Return's action on it,
// the double-click's own action after whatever marking the view asks for.
// Both run only when the view has a current item.
void klicktasten(QAbstractItemView *ansicht, std::function<void()> klick, std::function<void()> eingabe);
