#pragma once
// A status-bar panel: a label that keeps its place in the bar. Its text is
// cut with "…" where the panel is too narrow, and then its tooltip shows the
// whole text instead of the panel's own tooltip.
#include <QLabel>

class Statusfeld : public QLabel {
    Q_OBJECT
public:
    explicit Statusfeld(QWidget *parent = nullptr);

    // The width the panel asks for at least when there is room (pixels).
    void setGrundbreite(int breite);
    int grundbreite() const { return m_grundbreite; }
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
    int textbreite() const;

    int m_grundbreite = 0;
};
