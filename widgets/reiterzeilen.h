#pragma once
// A tab header in several rows for a tab control whose own single-row bar is
// hidden: one button per tab, a fixed number of tabs per row. It follows the
// tab control's captions, visible and enabled tabs and current tab; a click
// shows that tab. By keyboard the header is one stop of the Tab key, and the
// arrow keys go to the previous or next shown tab, row by row, as on a tab
// strip.
#include <QList>
#include <QWidget>

class QTabWidget;
class QToolButton;

class Reiterzeilen : public QWidget {
public:
    Reiterzeilen(QTabWidget *reiter, int jeZeile, QWidget *parent = nullptr);

    // Takes over captions, visible and enabled tabs after they changed.
    void aktualisieren();
    QToolButton *knopf(int index) const { return m_knoepfe.value(index); }
    // After the window was fitted to its font: the header and the pages
    // under it as wide as the wider of them, the header right over them.
    void angleichen();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QTabWidget *m_reiter;
    int m_jeZeile;
    QList<QToolButton *> m_knoepfe;
};

// Where the one-row strip of reiter is wider than the tab control, its
// captions in rows of jeZeile above the pages instead: the header takes the
// top of the control's place, the pages the rest. Null where the strip fits.
Reiterzeilen *reiterzeilenwonoetig(QTabWidget *reiter, int jeZeile);
