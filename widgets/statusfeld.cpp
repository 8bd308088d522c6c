#include "widgets/statusfeld.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

Statusfeld::Statusfeld(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void Statusfeld::setGrundbreite(int breite)
{
    m_grundbreite = breite;
    updateGeometry();
}

int Statusfeld::textbreite() const
{
    const int raender = contentsMargins().left() + contentsMargins().right() + 2 * margin() + 2 * std::max(indent(), 0);
    return fontMetrics().horizontalAdvance(text()) + raender + 4;
}

bool Statusfeld::abgeschnitten() const
{
    return !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

QSize Statusfeld::sizeHint() const
{
    const QSize grund = QLabel::sizeHint();
    const int breite = pixmap().isNull() ? textbreite() : grund.width();
    return {std::max(m_grundbreite, breite), grund.height()};
}

QSize Statusfeld::minimumSizeHint() const
{
    // A picture keeps its room; a text can be cut down to a few characters.
    const QSize grund = QLabel::minimumSizeHint();
    if (!pixmap().isNull())
        return grund;
    const int rand = contentsMargins().left() + contentsMargins().right();
    return {std::min(m_grundbreite > 0 ? m_grundbreite : grund.width(), rand + fontMetrics().horizontalAdvance(u'M') * 2),
            grund.height()};
}

void Statusfeld::paintEvent(QPaintEvent *event)
{
    if (!pixmap().isNull() || !abgeschnitten()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect innen = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString gekuerzt = fontMetrics().elidedText(text(), Qt::ElideRight, innen.width());
    style()->drawItemText(&p, innen, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), gekuerzt, foregroundRole());
}

bool Statusfeld::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && abgeschnitten()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tipp(), this);
        return true;
    }
    return QLabel::event(event);
}
