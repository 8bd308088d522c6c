#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab turn the pages of a tab control from wherever
// the focus is in its window: also from a box that would take the key for
// itself (a list searches its items for a typed tab), and also when the tab
// strip is hidden behind a header of its own. A page that holds a tab
// control of its own is turned through its inner pages on the way, so that
// every page is reached. Hidden and disabled pages are passed over.
class QTabWidget;

void reiterwechsel(QTabWidget *reiter);
