#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab turn the pages of a tab control from wherever
// the focus is in its window: also from a drop-down list, which would take
// the key as a letter to search for, and also when the tab strip is hidden
// behind a header of its own. A page that holds a tab control of its own is
// turned through its inner pages on the way, so that every page is reached.
// Hidden and disabled pages are passed over.
class QTabWidget;

void reiterwechsel(QTabWidget *reiter);
