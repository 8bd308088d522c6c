#include "platform/textplatz.h"

#include "core/platzschieben.h"
#include "core/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace {

// What the window asks besides the captions.
struct Vorgaben {
    QSet<const QWidget *> fest;
    QHash<const QWidget *, QSize> mindestens;
};

// What a caption shows: blanks at its end show nothing.
QString sichtbarertext(const QString &text)
{
    qsizetype ende = text.size();
    while (ende > 0 && text.at(ende - 1).isSpace())
        --ende;
    return text.left(ende);
}

// The distance kept to a control that gives way, and the margin kept inside
// a container that grows, at most.
int abstand() { return twipsZuPixel(45); }
int innenrand() { return twipsZuPixel(120); }

// A plain area or a tab widget: its controls are arranged inside it.
bool behaelter(const QWidget *w)
{
    if (w->layout())
        return false;
    const QMetaObject *art = w->metaObject();
    return art == &QWidget::staticMetaObject || art == &QFrame::staticMetaObject || qobject_cast<const QGroupBox *>(w)
           || qobject_cast<const QTabWidget *>(w);
}

// A push button's caption and picture, as the button measures them, with the
// bevel around them; the style's least width for a button does not count.
int knopfbreite(const QPushButton *k)
{
    QStyleOptionButton o;
    o.initFrom(k);
    o.text = k->text();
    o.icon = k->icon();
    o.iconSize = k->iconSize();
    if (k->autoDefault())
        o.features |= QStyleOptionButton::AutoDefaultButton;
    int inhalt = k->fontMetrics().size(Qt::TextShowMnemonic, k->text()).width();
    if (!k->icon().isNull())
        inhalt += k->iconSize().width() + 4;
    constexpr int probe = 200;
    const QSize mit = k->style()->sizeFromContents(QStyle::CT_PushButton, &o, QSize(probe, probe), k);
    return inhalt + mit.width() - probe;
}

// A check or option box's visible caption: its box, the spacing and the
// text (the style's spare room around the text does not count).
int kastenbreite(const QAbstractButton *k)
{
    QStyleOptionButton o;
    o.initFrom(k);
    o.rect = QRect(0, 0, 1000, k->height());
    o.text = k->text();
    const bool option = qobject_cast<const QRadioButton *>(k);
    const QRect inhalt = k->style()->subElementRect(option ? QStyle::SE_RadioButtonContents
                                                           : QStyle::SE_CheckBoxContents, &o, k);
    int breite = inhalt.left() + k->fontMetrics().size(Qt::TextShowMnemonic, sichtbarertext(k->text())).width();
    if (!k->icon().isNull())
        breite += k->iconSize().width() + 4;
    return breite + 1;
}

// What a line edit or combo box takes from its height around the text line.
int feldrand(const QWidget *w)
{
    constexpr int probe = 100;
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        QStyleOptionFrame o;
        o.initFrom(e);
        o.rect = QRect(0, 0, probe, probe);
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const QRect innen = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
        return probe - innen.height() + e->textMargins().top() + e->textMargins().bottom();
    }
    const auto *c = qobject_cast<const QComboBox *>(w);
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.rect = QRect(0, 0, probe, probe);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    return probe - c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).height();
}

// The size a control needs to show its caption or text whole; an empty size
// where it needs nothing.
QSize textgroesse(const QWidget *w)
{
    const int zeile = w->fontMetrics().height();
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        if (l->wordWrap())
            return {l->width(), l->heightForWidth(l->width())};
        // Trailing blanks show nothing: a label fits when its visible text
        // does, and one that grows keeps a blank's room to what follows it.
        const QSize text = l->sizeHint();
        const int sichtbar = text.width() - l->fontMetrics().horizontalAdvance(l->text()) +
                             l->fontMetrics().horizontalAdvance(sichtbarertext(l->text()));
        if (sichtbar <= l->width())
            return {0, text.height()};
        return {sichtbar + l->fontMetrics().horizontalAdvance(u' '), text.height()};
    }
    if (const auto *k = qobject_cast<const QAbstractButton *>(w)) {
        if (k->text().isEmpty())
            return {};
        if (k->hasHeightForWidth())
            return {k->width(), k->heightForWidth(k->width())};
        // A push button draws its caption inside its bevel.
        if (const auto *p = qobject_cast<const QPushButton *>(k))
            return {knopfbreite(p), zeile + 6};
        if (qobject_cast<const QCheckBox *>(k) || qobject_cast<const QRadioButton *>(k))
            return {kastenbreite(k), zeile};
        return {k->sizeHint().width(), zeile};
    }
    // A text box keeps its width whatever it holds and scrolls its text;
    // only its height follows the font.
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w))
        return {0, zeile + feldrand(w)};
    if (const auto *t = qobject_cast<const QToolBar *>(w))
        return t->sizeHint();
    return {};
}

QSize anordnen(QWidget *flaeche, const Vorgaben &vorgaben);

// A tab widget as large as its largest page needs and as wide as its whole
// tab strip: no tab hides behind the strip's arrows.
QSize reiteranordnen(QTabWidget *reiter, const Vorgaben &vorgaben)
{
    QStyleOptionTabWidgetFrame o;
    o.initFrom(reiter);
    o.shape = reiter->tabBar()->shape();
    // A hidden strip (its captions shown elsewhere) takes no room.
    const bool leiste = !reiter->tabBar()->isHidden();
    o.tabBarSize = leiste ? reiter->tabBar()->sizeHint() : QSize();
    o.lineWidth = reiter->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, reiter);
    const QRect seite = reiter->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &o, reiter);
    const QSize drumherum = reiter->size() - seite.size();
    QSize noetig = seite.size();
    for (int i = 0; i < reiter->count(); ++i) {
        QWidget *s = reiter->widget(i);
        if (vorgaben.fest.contains(s) || !behaelter(s))
            continue;
        // The page gets this size once shown; its margins count from there.
        s->resize(seite.size());
        noetig = noetig.expandedTo(anordnen(s, vorgaben));
    }
    noetig += drumherum;
    if (leiste)
        noetig.setWidth(std::max(noetig.width(), o.tabBarSize.width() + drumherum.width()));
    return noetig.expandedTo(reiter->size());
}

// Arranges the controls inside flaeche and gives the size it needs.
QSize anordnen(QWidget *flaeche, const Vorgaben &vorgaben)
{
    if (auto *reiter = qobject_cast<QTabWidget *>(flaeche))
        return reiteranordnen(reiter, vorgaben);
    if (flaeche->layout())
        return flaeche->size().expandedTo(flaeche->minimumSizeHint());

    QList<QWidget *> kinder;
    for (QWidget *k : flaeche->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!k->isWindow())
            kinder.append(k);
    QList<Platzteil> teile;
    QList<QRect> vorher;
    for (QWidget *k : std::as_const(kinder)) {
        Platzteil t{k->geometry(), {}, vorgaben.fest.contains(k)};
        if (!t.fest)
            t.noetig = (behaelter(k) ? anordnen(k, vorgaben) : textgroesse(k))
                           .expandedTo(vorgaben.mindestens.value(k));
        teile.append(t);
        vorher.append(k->geometry());
    }
    // A frame's title needs more room at a larger font: what lies under it
    // moves down together.
    if (const auto *rahmen = qobject_cast<const QGroupBox *>(flaeche); rahmen && !rahmen->title().isEmpty()) {
        const QRect titel = rahmentitel(rahmen);
        int oben = flaeche->height();
        for (const Platzteil &t : std::as_const(teile))
            if (!t.fest && t.ort.right() >= titel.left() && t.ort.left() <= titel.right())
                oben = std::min(oben, t.ort.top());
        const int mehr = titel.bottom() + 1 - oben;
        if (mehr > 0)
            for (Platzteil &t : teile)
                if (!t.fest)
                    t.ort.translate(0, mehr);
    }
    const QList<QRect> nachher = platzschieben(teile, abstand(), innenrand());
    for (qsizetype i = 0; i < kinder.size(); ++i)
        if (kinder[i]->geometry() != nachher[i])
            kinder[i]->setGeometry(nachher[i]);
    QSize noetig = behaeltergroesse(flaeche->size(), vorher, nachher, innenrand());
    if (const auto *rahmen = qobject_cast<const QGroupBox *>(flaeche))
        noetig.setWidth(std::max(noetig.width(), rahmentitelbreite(rahmen)));
    return noetig;
}

} // namespace

QRect rahmentitel(const QGroupBox *rahmen)
{
    QStyleOptionGroupBox o;
    o.initFrom(rahmen);
    o.text = rahmen->title();
    o.lineWidth = 1;
    o.textAlignment = rahmen->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return rahmen->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, rahmen);
}

int rahmentitelbreite(const QGroupBox *rahmen)
{
    if (rahmen->title().isEmpty())
        return 0;
    const QRect titel = rahmentitel(rahmen);
    const int text = std::max(rahmen->fontMetrics().horizontalAdvance(rahmen->title()), titel.width());
    return titel.left() + text + twipsZuPixel(30);
}

void textplatzschaffen(QWidget *fenster, const QList<const QWidget *> &fest,
                       const QHash<const QWidget *, QSize> &mindestens)
{
    if (!fenster)
        return;
    const Vorgaben vorgaben{QSet<const QWidget *>(fest.cbegin(), fest.cend()), mindestens};
    QSize noetig = anordnen(fenster, vorgaben).expandedTo(fenster->size());
    // A window never grows past the screen's work area.
    if (fenster->isWindow()) {
        const QWidget *eltern = fenster->parentWidget();
        const QScreen *schirm = eltern ? eltern->screen() : fenster->screen();
        if (schirm)
            noetig = noetig.boundedTo(schirm->availableGeometry().size()).expandedTo(fenster->size());
    }
    if (noetig == fenster->size())
        return;
    if (fenster->minimumSize() == fenster->maximumSize())
        fenster->setFixedSize(noetig);
    else
        fenster->resize(noetig);
}

int textfeldbreite(const QLineEdit *feld, const QString &muster)
{
    constexpr int probe = 100;
    QStyleOptionFrame o;
    o.initFrom(feld);
    o.rect = QRect(0, 0, probe, probe);
    o.lineWidth = feld->hasFrame() ? feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, feld) : 0;
    const QRect innen = feld->style()->subElementRect(QStyle::SE_LineEditContents, &o, feld);
    // Two pixels on either side belong to the cursor.
    return feld->fontMetrics().horizontalAdvance(muster) + 2 * 2 + probe - innen.width() +
           feld->textMargins().left() + feld->textMargins().right();
}

int listenbreite(const QComboBox *liste, const QStringList &eintraege)
{
    int text = 0;
    for (const QString &e : eintraege)
        text = std::max(text, liste->fontMetrics().horizontalAdvance(e));
    constexpr int probe = 200;
    QStyleOptionComboBox o;
    o.initFrom(liste);
    o.rect = QRect(0, 0, probe, probe);
    o.editable = liste->isEditable();
    o.frame = liste->hasFrame();
    const QRect feld = liste->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, liste);
    // The style draws the entry a pixel or two inside that field.
    return text + 4 + probe - feld.width();
}
