#pragma once
// A tab header in several rows for a tab control whose own single-row bar is
// hidden: one button per tab, a fixed number of tabs per row. It follows the
// tab control's captions, visible tabs and current tab; a click shows that
// tab. By keyboard the header is one stop of the Tab key, and the arrow keys
// go to the previous or next shown tab, row by row, as on a tab strip.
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

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QTabWidget *m_reiter;
    int m_jeZeile;
    QList<QToolButton *> m_knoepfe;
};
