/*
 * UpDown is a pair of auto-repeating arrow buttons stacked within its own height and tied to a
 * line edit. Each step reads the edit's number, moves it by one within the range and writes it
 * back, and Value is kept in step. A WindowBlocked event releases both arrows. Druckende is an
 * event filter for Qt spin boxes: when their window becomes blocked, it sends them a made-up
 * left-button release.
 */
#include "widgets/updown.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

UpDown::UpDown(QLineEdit *buddy, QWidget *parent) : QWidget(parent), m_buddy(buddy)
{
    setFocusPolicy(Qt::TabFocus);
    hoch = new QToolButton(this);
    hoch->setObjectName(QStringLiteral("hoch"));
    hoch->setArrowType(Qt::UpArrow);
    runter = new QToolButton(this);
    runter->setObjectName(QStringLiteral("runter"));
    runter->setArrowType(Qt::DownArrow);
    for (QToolButton *k : {hoch, runter}) {
        // The focus stays where it is when an arrow is clicked.
        k->setFocusPolicy(Qt::NoFocus);
        k->setAutoRepeat(true);
    }
    connect(hoch, &QToolButton::clicked, this, [this] { schritt(1); });
    connect(runter, &QToolButton::clicked, this, [this] { schritt(-1); });
}

// Min above Max is accepted: the clamp uses the smaller and the larger of the two, so Min 10 with
// Max 0 still keeps values in 0 to 10.
void UpDown::setValue(int value) { m_value = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max)); }

void UpDown::setMin(int min)
{
    m_min = min;
    setValue(m_value);
}

void UpDown::setMax(int max)
{
    m_max = max;
    setValue(m_value);
}

void UpDown::schritt(int richtung)
{
    if (!isEnabled())
        return;
    bool ok = false;
    const int jetzt = m_buddy ? m_buddy->text().trimmed().toInt(&ok) : 0;
    // An edit that holds no number starts from Value instead. Example: text "abc", Value 3 and a
    // step of +1 write 4.
    const int von = ok ? jetzt : m_value;
    const int neu = std::clamp(von + richtung, std::min(m_min, m_max), std::max(m_min, m_max));
    m_value = neu;
    // The edit is written only on a change, or to replace text that was not a number, so a step at
    // a limit does not set off the edit's change handlers.
    if (m_buddy && (neu != von || !ok))
        m_buddy->setText(QString::number(neu));
}

bool UpDown::event(QEvent *event)
{
    // The window is blocked: the arrow's release cannot arrive any more.
    if (event->type() == QEvent::WindowBlocked)
        for (QToolButton *k : {hoch, runter})
            k->setDown(false);
    return QWidget::event(event);
}

void UpDown::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        schritt(1);
    else if (event->key() == Qt::Key_Down)
        schritt(-1);
    else
        QWidget::keyPressEvent(event);
}

void UpDown::resizeEvent(QResizeEvent *)
{
    // With an odd height, the extra pixel goes to the lower arrow.
    const int h = height() / 2;
    hoch->setGeometry(0, 0, width(), h);
    runter->setGeometry(0, h, width(), height() - h);
}

namespace {

class Druckende : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked) {
            // The release the modal window took from the spin box: it ends
            // the press and its repeat.
            auto *pfeile = static_cast<QAbstractSpinBox *>(objekt);
            // The release is placed at -1,-1, outside the box, so it ends the press without
            // landing on an arrow.
            QMouseEvent los(QEvent::MouseButtonRelease, QPointF(-1, -1), pfeile->mapToGlobal(QPointF(-1, -1)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pfeile, &los);
        }
        // Returns false, so the blocked event still reaches the spin box.
        return false;
    }
};

} // namespace

void druckbeisperrebeenden(QAbstractSpinBox *pfeile)
{
    // The filter is parented to the spin box and is deleted along with it.
    if (pfeile)
        pfeile->installEventFilter(new Druckende(pfeile));
}
