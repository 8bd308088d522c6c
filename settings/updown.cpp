/*
 * Steps the number in a line edit by one through two arrow buttons. Each step reads the box's
 * text, clamps it to [m_min, m_max] and writes it back, so the text itself is the only state.
 */
#include "settings/updown.h"

#include "core/werteformate.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QLineEdit *buddy, int min, int max, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_min(min), m_max(max)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    hoch = new QToolButton(this);
    hoch->setArrowType(Qt::UpArrow);
    runter = new QToolButton(this);
    runter->setArrowType(Qt::DownArrow);
    for (QToolButton *k : {hoch, runter}) {
        k->setFocusPolicy(Qt::NoFocus);
        k->setAutoRepeat(true);
        k->setFixedSize(16, 11);
        spalte->addWidget(k);
    }
    connect(hoch, &QToolButton::clicked, this, [this] { schritt(1); });
    connect(runter, &QToolButton::clicked, this, [this] { schritt(-1); });
}

int UpDown::Value() const
{
    const Gewandelt<qint32> zahl = longLesen(m_buddy->text());
    // Text that is not a number steps from m_min.
    if (!zahl)
        return m_min;
    return std::clamp(int(zahl.wert), m_min, m_max);
}

void UpDown::setValue(int wert) { m_buddy->setText(zahlText(qint64(std::clamp(wert, m_min, m_max)))); }

// At the top of the range Value() + 1 is clamped back to m_max, so the text is rewritten
// unchanged.
void UpDown::schritt(int richtung) { setValue(Value() + richtung); }
