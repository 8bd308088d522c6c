#pragma once
// A status-bar panel: a label that keeps its place in the bar. Its text is
// cut with "…" where the panel is too narrow, and then its tooltip shows the
// whole text instead of the panel's own tooltip.
#include <QLabel>

class QStatusBar;

class Statusfeld : public QLabel {
    Q_OBJECT
public:
    explicit Statusfeld(QWidget *parent = nullptr);

    // The width the panel asks for at least when there is room (pixels).
    void setGrundbreite(int breite);
    int grundbreite() const { return m_grundbreite; }
    // The width that shows the whole text (a picture panel: its own width).
    int ganzebreite() const;
    // The width the bar has given the panel (0: none, then it asks for its
    // base width or its whole text).
    void setZielbreite(int breite);
    // True when the text does not fit the panel as it is now.
    bool abgeschnitten() const;
    // What the tooltip shows now: the whole text when it is cut, else the panel's own tooltip.
    QString tipp() const { return abgeschnitten() ? text() : toolTip(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int einzug() const;
    QRect textrechteck() const;
    int textbreite() const;
    // The width of the text in the panel's font; the bar asks for it again
    // and again while it lays out, so it is kept until text or font change.
    int textpixel() const;

    int m_grundbreite = 0;
    mutable QString m_gemessen;
    mutable QFont m_gemessenIn;
    mutable int m_textpixel = -1;
    int m_zielbreite = 0;
};

// Shares the bar's width among its panels whenever the bar or a text changes:
// spare room of panels wider than their text goes first to the texts that
// would be cut (panel `dehnbar` takes what is left over).
void statusfelderverteilen(QStatusBar *leiste, const QList<Statusfeld *> &felder, int dehnbar);
