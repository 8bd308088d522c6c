/*
 * Replaces a tab control's hidden single-row strip with a grid of checkable, mutually exclusive
 * tool buttons, one per tab, in rows of a fixed length. A click sets the control's current tab,
 * and the control's currentChanged signal checks the matching button in turn, so both stay in
 * step. aktualisieren copies captions and visible and enabled tabs afterwards. An event filter on
 * the buttons turns arrow keys into moves to the next shown, enabled button. reiterzeilenwonoetig
 * measures whether the strip would overflow; only then does it build the header and move the pages
 * down by the header's height.
 */
#include "widgets/reiterzeilen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

Reiterzeilen::Reiterzeilen(QTabWidget *reiter, int jeZeile, QWidget *parent)
    : QWidget(parent), m_reiter(reiter), m_jeZeile(std::max(jeZeile, 1))
{
    reiter->tabBar()->hide();
    // The hidden strip is the tab control's stand-in for the focus: the Tab
    // key would end there, out of sight, for good.
    reiter->tabBar()->setFocusPolicy(Qt::NoFocus);
    reiter->setFocusPolicy(Qt::NoFocus);
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    for (int i = 0; i < reiter->count(); ++i) {
        auto *k = new QToolButton(this);
        k->setCheckable(true);
        k->setAutoExclusive(true);
        k->setFocusPolicy(Qt::TabFocus);
        k->installEventFilter(this);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Example with jeZeile 4: tab 5 goes to row 1, column 1.
        raster->addWidget(k, i / m_jeZeile, i % m_jeZeile);
        // Each button keeps the tab index it was built for; buttons are made only here, once per
        // tab that exists now.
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
        m_knoepfe[i]->setEnabled(m_reiter->isTabEnabled(i));
        m_knoepfe[i]->setChecked(i == m_reiter->currentIndex());
    }
}

void Reiterzeilen::angleichen()
{
    // Neither side shrinks: both take the larger width, and the header is placed directly above
    // the control using its own height.
    const int breite = std::max(width(), m_reiter->width());
    setGeometry(m_reiter->x(), m_reiter->y() - height(), breite, height());
    m_reiter->resize(breite, m_reiter->height());
}

bool Reiterzeilen::eventFilter(QObject *objekt, QEvent *event)
{
    const qsizetype i = m_knoepfe.indexOf(qobject_cast<QToolButton *>(objekt));
    if (i < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objekt, event);
    const auto *taste = static_cast<QKeyEvent *>(event);
    // A key held with any modifier other than the keypad one is passed on unchanged.
    if ((taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::eventFilter(objekt, event);
    int schritt = 0;
    switch (taste->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: schritt = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: schritt = 1; break;
    default: return QWidget::eventFilter(objekt, event);
    }
    // Hidden or disabled buttons are skipped. At the first or last shown button the loop finds
    // nothing, but the key is still consumed, so the focus stays on the header.
    for (qsizetype n = i + schritt; n >= 0 && n < m_knoepfe.size(); n += schritt)
        if (!m_knoepfe[n]->isHidden() && m_knoepfe[n]->isEnabled()) {
            m_knoepfe[n]->setFocus(schritt < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            // click() checks the button and sets the tab, just as a mouse click would.
            m_knoepfe[n]->click();
            break;
        }
    return true;
}

Reiterzeilen *reiterzeilenwonoetig(QTabWidget *reiter, int jeZeile)
{
    QStyleOptionTabWidgetFrame o;
    o.initFrom(reiter);
    o.shape = reiter->tabBar()->shape();
    o.tabBarSize = reiter->tabBar()->sizeHint();
    o.lineWidth = reiter->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, reiter);
    const QRect leiste = reiter->style()->subElementRect(QStyle::SE_TabWidgetTabBar, &o, reiter);
    // The strip fits when the style's start position plus the strip's preferred width stays within
    // the control; then no header is made.
    if (leiste.left() + o.tabBarSize.width() <= reiter->width())
        return nullptr;
    const QRect ort = reiter->geometry();
    auto *kopf = new Reiterzeilen(reiter, jeZeile, reiter->parentWidget());
    kopf->setObjectName(reiter->objectName() + QStringLiteral("Kopf"));
    const int hoehe = kopf->sizeHint().height();
    kopf->setGeometry(ort.left(), ort.top(), ort.width(), hoehe);
    // The header takes the top hoehe pixels of the control's old place, and the pages keep the
    // rest.
    reiter->setGeometry(ort.adjusted(0, hoehe, 0, 0));
    kopf->show();
    return kopf;
}
