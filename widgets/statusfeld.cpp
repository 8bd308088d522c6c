/*
 * Statusfeld is a label that measures the full width of its text. When its given width is too
 * small, it paints the text elided and offers the whole text as its tooltip. Verteiler watches a
 * status bar for resizes and layout requests and collects each visible panel's base, whole and
 * minimum width. It lets statusbreiten split the bar's width and hands each panel its share
 * through setZielbreite, which sizeHint then reports. The text width is cached by text and font,
 * and the cache is dropped on screen or style changes.
 */
#include "widgets/statusfeld.h"

#include "widgets/statusaufteilung.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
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

int Statusfeld::einzug() const
{
    // A framed label without an indent of its own keeps half an "x" from
    // its frame on the side of its alignment.
    if (indent() >= 0)
        return indent();
    const bool seitlich = alignment() & (Qt::AlignLeft | Qt::AlignRight);
    // Example: with no indent of its own, a frame, left alignment, an "x" 8 pixels wide and a
    // margin of 0, the indent is 4.
    return frameWidth() > 0 && seitlich ? std::max(0, fontMetrics().horizontalAdvance(u'x') / 2 - margin()) : 0;
}

QRect Statusfeld::textrechteck() const
{
    QRect innen = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (alignment() & Qt::AlignRight)
        innen.setRight(innen.right() - einzug());
    else
        innen.setLeft(innen.left() + einzug());
    return innen;
}

int Statusfeld::textpixel() const
{
    // The cache fields are mutable because this const method refills them whenever the text or
    // font differs from the last measurement.
    if (m_textpixel < 0 || m_gemessen != text() || m_gemessenIn != font()) {
        m_gemessen = text();
        m_gemessenIn = font();
        m_textpixel = fontMetrics().horizontalAdvance(m_gemessen);
    }
    return m_textpixel;
}

int Statusfeld::textbreite() const
{
    const int raender = contentsMargins().left() + contentsMargins().right() + 2 * margin() + einzug();
    return textpixel() + raender + 4;
}

bool Statusfeld::abgeschnitten() const
{
    // An empty text never counts as cut. The check uses the same rectangle that paintEvent elides
    // into, so the tooltip and the painting agree.
    return !text().isEmpty() && textpixel() > textrechteck().width();
}

int Statusfeld::ganzebreite() const { return pixmap().isNull() ? textbreite() : QLabel::sizeHint().width(); }

void Statusfeld::setZielbreite(int breite)
{
    // Returning early on an unchanged width matters: otherwise each distribution would call
    // updateGeometry, the bar would get a new layout request, and the filter would run verteilen
    // again.
    if (breite == m_zielbreite)
        return;
    m_zielbreite = breite;
    updateGeometry();
}

QSize Statusfeld::sizeHint() const
{
    const QSize grund = QLabel::sizeHint();
    // Once the bar has given a width, that width wins over the base and whole-text widths; the
    // height stays the label's own.
    if (m_zielbreite > 0)
        return {m_zielbreite, grund.height()};
    return {std::max(m_grundbreite, ganzebreite()), grund.height()};
}

QSize Statusfeld::minimumSizeHint() const
{
    // A picture keeps its room; a text can be cut down to a few characters.
    const QSize grund = QLabel::minimumSizeHint();
    if (!pixmap().isNull())
        return grund;
    const int rand = contentsMargins().left() + contentsMargins().right();
    // Example: side margins of 2, an "M" 9 pixels wide and a base width of 0 give min(label
    // minimum, 20).
    return {std::min(m_grundbreite > 0 ? m_grundbreite : grund.width(), rand + fontMetrics().horizontalAdvance(u'M') * 2),
            grund.height()};
}

void Statusfeld::paintEvent(QPaintEvent *event)
{
    // Pictures, and texts that fit, are painted by QLabel. Only a cut text is drawn here: the
    // frame first, then the text elided at the right into the text rectangle.
    if (!pixmap().isNull() || !abgeschnitten()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect innen = textrechteck();
    const QString gekuerzt = fontMetrics().elidedText(text(), Qt::ElideRight, innen.width());
    style()->drawItemText(&p, innen, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), gekuerzt, foregroundRole());
}

bool Statusfeld::event(QEvent *event)
{
    // Another screen or style may measure the same font differently.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::StyleChange)
        m_textpixel = -1;
    // A cut panel shows its whole text through tipp(); otherwise QLabel handles the tooltip event
    // as usual.
    if (event->type() == QEvent::ToolTip && abgeschnitten()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tipp(), this);
        return true;
    }
    return QLabel::event(event);
}

namespace {

// QStatusBar's own layout: 2 pixels before the first panel, 6 between the
// panels and before its closing stretch, 4 after it; a few pixels more so
// that rounding never makes the layout cut every panel a little.
int leistenrand(qsizetype felder) { return 2 + 6 * int(felder) + 4 + 8; }

// Verteiler is parented to the bar, so it lives as long as the bar. It holds the panels through
// QPointer, so panels that have been deleted are skipped.
class Verteiler : public QObject {
public:
    Verteiler(QStatusBar *leiste, const QList<Statusfeld *> &felder, int dehnbar)
        : QObject(leiste), m_leiste(leiste), m_dehnbar(dehnbar)
    {
        for (Statusfeld *f : felder)
            m_felder << f;
        leiste->installEventFilter(this);
    }

    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        // A panel's new text asks its bar for a new layout.
        if (objekt == m_leiste && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            verteilen();
        // Returns false, so the bar still carries out its own resize and layout.
        return false;
    }

private:
    void verteilen()
    {
        QList<Statusbedarf> bedarf;
        QList<Statusfeld *> sichtbar;
        for (const QPointer<Statusfeld> &f : std::as_const(m_felder)) {
            if (!f || f->isHidden())
                continue;
            // The minimum is the larger of the set minimum width and the hinted one, and the
            // whole-text width is raised to at least this value.
            const int minimum = std::max(f->minimumWidth(), f->minimumSizeHint().width());
            bedarf.append({f->grundbreite(), std::max(minimum, f->ganzebreite()), minimum});
            sichtbar << f;
        }
        // m_dehnbar counts among all the panels passed in. Here it is mapped into the visible
        // list; it becomes -1 when that panel is hidden, deleted or out of range, and
        // statusbreiten takes -1 as none.
        const int dehnbar = sichtbar.indexOf(m_felder.value(m_dehnbar));
        const QList<int> breiten =
            statusbreiten(bedarf, m_leiste->width() - leistenrand(sichtbar.size()), dehnbar);
        for (qsizetype i = 0; i < sichtbar.size(); ++i)
            sichtbar[i]->setZielbreite(breiten[i]);
    }

    QStatusBar *m_leiste;
    QList<QPointer<Statusfeld>> m_felder;
    int m_dehnbar;
};

} // namespace

void statusfelderverteilen(QStatusBar *leiste, const QList<Statusfeld *> &felder, int dehnbar)
{
    // Nothing is returned; the Verteiler is parented to the bar, which deletes it.
    new Verteiler(leiste, felder, dehnbar);
}
