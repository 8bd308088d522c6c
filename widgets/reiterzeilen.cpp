#include "widgets/reiterzeilen.h"

#include <QGridLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

Reiterzeilen::Reiterzeilen(QTabWidget *reiter, int jeZeile, QWidget *parent)
    : QWidget(parent), m_reiter(reiter), m_jeZeile(std::max(jeZeile, 1))
{
    reiter->tabBar()->hide();
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    for (int i = 0; i < reiter->count(); ++i) {
        auto *k = new QToolButton(this);
        k->setCheckable(true);
        k->setAutoExclusive(true);
        k->setFocusPolicy(Qt::TabFocus);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        raster->addWidget(k, i / m_jeZeile, i % m_jeZeile);
        connect(k, &QToolButton::clicked, reiter, [reiter, i] { reiter->setCurrentIndex(i); });
        m_knoepfe << k;
    }
    connect(reiter, &QTabWidget::currentChanged, this, [this](int i) {
        if (QToolButton *k = knopf(i))
            k->setChecked(true);
    });
    aktualisieren();
}

void Reiterzeilen::aktualisieren()
{
    for (int i = 0; i < m_knoepfe.size(); ++i) {
        m_knoepfe[i]->setText(m_reiter->tabText(i));
        m_knoepfe[i]->setVisible(m_reiter->isTabVisible(i));
        m_knoepfe[i]->setChecked(i == m_reiter->currentIndex());
    }
}
