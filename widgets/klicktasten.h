#pragma once
// The keyboard's way to the mouse actions of a list or tree whose items are
// marked by clicking: Space on the current item does what a click on it
// does, Return (or Enter) what a double-click does, which is its click
// followed by the double-click's own action.
#include <functional>

class QAbstractItemView;

// klick acts on the view's current item; doppelklick is the action of the
// double-click after it. Both run only when the view has a current item.
void klicktasten(QAbstractItemView *ansicht, std::function<void()> klick, std::function<void()> doppelklick);
