#pragma once
// A tab header in several rows for a tab control whose own single-row bar is
// hidden: one button per tab, a fixed number of tabs per row. It follows the
// tab control's captions, visible tabs and current tab; a click shows that tab.
#include <QList>
#include <QWidget>

class QTabWidget;
class QToolButton;

class Reiterzeilen : public QWidget {
public:
    Reiterzeilen(QTabWidget *reiter, int jeZeile, QWidget *parent = nullptr);

    // Takes over captions and visible tabs after they changed.
    void aktualisieren();
    QToolButton *knopf(int index) const { return m_knoepfe.value(index); }

private:
    QTabWidget *m_reiter;
    int m_jeZeile;
    QList<QToolButton *> m_knoepfe;
};
