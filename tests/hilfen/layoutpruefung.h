#pragma once
// What a user would see cut or covered in a window at the font it was opened
// with, for the layout tests of windows whose controls have fixed places; and
// the application font a test opens its windows with.
#include "core/twips.h"
#include "platform/flexgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

// The application's font at punkte points while it lives (0: as it is).
class Anwendungsschrift {
public:
    explicit Anwendungsschrift(int punkte) : m_vorher(QApplication::font())
    {
        if (punkte <= 0)
            return;
        QFont f = m_vorher;
        f.setPointSize(punkte);
        QApplication::setFont(f);
    }
    ~Anwendungsschrift() { QApplication::setFont(m_vorher); }
    Anwendungsschrift(const Anwendungsschrift &) = delete;
    Anwendungsschrift &operator=(const Anwendungsschrift &) = delete;

private:
    QFont m_vorher;
};

// The cases of a layout test: the application's font, and larger ones.
inline void schriftzeilen(std::initializer_list<int> punkte)
{
    QTest::addColumn<int>("punkte"); // 0: the application's font
    for (const int p : punkte)
        QTest::newRow(p == 0 ? "Standardschrift" : qPrintable(QStringLiteral("%1 Punkte").arg(p))) << p;
}

// With KESTRO_BILDER set, the window as it is shown, saved there under name
// and the case's tag.
inline void bildablegen(QWidget *fenster, const QString &name)
{
    const QString ordner = qEnvironmentVariable("KESTRO_BILDER");
    if (!ordner.isEmpty())
        fenster->grab().save(ordner + u'/' + name + u'_' + QString::fromLatin1(QTest::currentDataTag()) +
                             QStringLiteral(".png"));
}

// The room a line edit or combo box leaves for its line of text.
inline QRect textfeld(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        // Two pixels on either side belong to the cursor.
        return e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins())
            .adjusted(2, 0, -2, 0);
    }
    const auto *c = qobject_cast<const QComboBox *>(w);
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
}

// A caption wider, or a wrapped caption taller, than its control shows
// (blanks at its end do not count); a text line taller than its box (a box
// narrower than its text scrolls it); a frame title wider than its frame; a tab
// caption cut or behind the tab strip's arrows; a control outside its
// parent; two visible controls of one parent on top of each other (except
// those in ueberlagert, which lie over others on purpose); a toolbar button
// out of sight or behind the overflow arrow. The insides of lists, grids and
// other scroll areas are left to them.
inline QStringList layoutfehler(QWidget *fenster, const QList<const QWidget *> &ueberlagert = {})
{
    const auto name = [](const QWidget *w) {
        QString n = w->objectName();
        if (n.isEmpty())
            n = QString::fromLatin1(w->metaObject()->className());
        if (const auto *l = qobject_cast<const QLabel *>(w))
            n += u' ' + l->text();
        if (const auto *k = qobject_cast<const QAbstractButton *>(w))
            n += u' ' + k->text();
        return n;
    };
    const auto eigen = [fenster](const QWidget *w) {
        if (!w->isVisible() || w->isWindow())
            return false;
        for (const QWidget *e = w->parentWidget(); e && e != fenster; e = e->parentWidget())
            if (e->inherits("QAbstractScrollArea") || e->inherits("QAbstractSpinBox") || e->inherits("QComboBox")
                || e->inherits("QCalendarWidget"))
                return false;
        return true;
    };
    QStringList fehler;
    for (QWidget *w : fenster->findChildren<QWidget *>()) {
        if (!eigen(w))
            continue;
        QWidget *eltern = w->parentWidget();
        if (!eltern->rect().contains(w->geometry()))
            fehler << name(w) + QStringLiteral(" ragt aus ") + name(eltern);
        const QFontMetrics m(w->font());
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty() && l->pixmap().isNull()) {
            const QRect innen = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            // Blanks at the end show nothing.
            QString sichtbar = l->text();
            while (!sichtbar.isEmpty() && sichtbar.back().isSpace())
                sichtbar.chop(1);
            const QSize text = m.size(0, sichtbar);
            if (l->wordWrap() ? l->heightForWidth(l->width()) > l->height()
                              : text.width() > innen.width() || text.height() > innen.height())
                fehler << name(l) + QStringLiteral(" abgeschnitten");
        }
        if (auto *k = qobject_cast<QAbstractButton *>(w); k && !k->text().isEmpty()) {
            if (k->hasHeightForWidth()) {
                if (k->heightForWidth(k->width()) > k->height())
                    fehler << name(k) + QStringLiteral(" umbricht zu hoch");
            } else if (auto *p = qobject_cast<QPushButton *>(k)) {
                QStyleOptionButton o;
                o.initFrom(p);
                const QRect innen = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
                const int bild = p->icon().isNull() ? 0 : p->iconSize().width() + 4;
                if (m.size(Qt::TextShowMnemonic, p->text()).width() + bild > innen.width()
                    || m.height() > innen.height())
                    fehler << name(k) + QStringLiteral(" abgeschnitten");
            } else if (qobject_cast<QCheckBox *>(k) || qobject_cast<QRadioButton *>(k)) {
                // The text must end inside the box; the style's spare room may be cut.
                QStyleOptionButton o;
                o.initFrom(k);
                const auto inhalt = qobject_cast<QRadioButton *>(k) ? QStyle::SE_RadioButtonContents
                                                                     : QStyle::SE_CheckBoxContents;
                const QRect innen = k->style()->subElementRect(inhalt, &o, k);
                QString sichtbar = k->text();
                while (!sichtbar.isEmpty() && sichtbar.back().isSpace())
                    sichtbar.chop(1);
                const int bild = k->icon().isNull() ? 0 : k->iconSize().width() + 4;
                if (innen.left() + m.size(Qt::TextShowMnemonic, sichtbar).width() + bild > k->width() ||
                    m.height() > k->height())
                    fehler << name(k) + QStringLiteral(" abgeschnitten");
            } else if (k->sizeHint().width() > k->width() || m.height() > k->height()) {
                fehler << name(k) + QStringLiteral(" abgeschnitten");
            }
        }
        if (auto *r = qobject_cast<QGroupBox *>(w)) {
            QStyleOptionGroupBox o;
            o.initFrom(r);
            o.text = r->title();
            o.lineWidth = 1;
            o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect titel = r->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, r);
            if (titel.left() + r->fontMetrics().horizontalAdvance(r->title()) > r->width() || titel.right() >= r->width())
                fehler << name(r) + QStringLiteral(" Titel abgeschnitten");
            for (const QWidget *k : r->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (k->isVisible() && !r->title().isEmpty() && k->y() <= titel.bottom()
                    && k->geometry().right() >= titel.left() && k->x() <= titel.right())
                    fehler << name(k) + QStringLiteral(" unter dem Titel von ") + name(r);
        }
        // A text box scrolls what it holds; its line must be whole in height.
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (m.height() > textfeld(e).height())
                fehler << name(e) + QStringLiteral(" zu niedrig für seine Schrift");
        }
        if (auto *c = qobject_cast<QComboBox *>(w); c && m.height() > textfeld(c).height())
            fehler << name(c) + QStringLiteral(" zu niedrig für seine Schrift");
        if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (QToolButton *pfeil : t->findChildren<QToolButton *>())
                if (pfeil->isVisible())
                    fehler << name(t->parentWidget()) + QStringLiteral(" mit Pfeilen in der Reiterleiste");
            for (int i = 0; i < t->count(); ++i)
                if (t->tabRect(i).width() < m.horizontalAdvance(t->tabText(i)) || !t->rect().contains(t->tabRect(i)))
                    fehler << name(t->parentWidget()) + QStringLiteral(" Reiter ") + t->tabText(i) +
                                  QStringLiteral(" abgeschnitten");
        }
        if (auto *t = qobject_cast<QToolBar *>(w)) {
            for (QAction *a : t->actions()) {
                QWidget *knopf = t->widgetForAction(a);
                if (!knopf || !knopf->isVisible() || !t->rect().contains(knopf->geometry()))
                    fehler << name(t) + QStringLiteral(" zeigt ") + a->text() + QStringLiteral(" nicht");
            }
            for (QWidget *pfeil : t->findChildren<QWidget *>(QStringLiteral("qt_toolbar_ext_button")))
                if (pfeil->isVisible())
                    fehler << name(t) + QStringLiteral(" mit Überlaufpfeil");
        }
        // A tab widget's strip and pages are its own.
        if (ueberlagert.contains(w) || eltern->inherits("QTabWidget"))
            continue;
        QList<QWidget *> geschwister;
        for (QWidget *n : eltern->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (eigen(n) && !ueberlagert.contains(n))
                geschwister << n;
        for (qsizetype i = geschwister.indexOf(w) + 1; i < geschwister.size(); ++i)
            if (geschwister[i]->geometry().intersects(w->geometry()))
                fehler << name(w) + QStringLiteral(" und ") + name(geschwister[i]) + QStringLiteral(" übereinander");
    }
    return fehler;
}

// A control's place and size as designed, in twips (relative to its parent).
struct Sollort {
    QString name;
    const QWidget *feld;
    QRect twips; // left, top, width, height
};

// A window of another size than designed (in twips), each control away
// from its designed place or size, and a window larger than the work area
// of its screen.
inline QStringList ortfehler(const QWidget *fenster, QSize groesse, const QList<Sollort> &orte)
{
    QStringList fehler;
    const auto text = [](const QRect &r) {
        return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (const QSize soll = twipsRechteck(0, 0, groesse.width(), groesse.height()).size(); fenster->size() != soll)
        fehler << QStringLiteral("Fenster %1 x %2 statt %3 x %4")
                      .arg(fenster->width()).arg(fenster->height()).arg(soll.width()).arg(soll.height());
    for (const Sollort &o : orte) {
        const QRect soll = twipsRechteck(o.twips.x(), o.twips.y(), o.twips.width(), o.twips.height());
        if (o.feld->geometry() != soll)
            fehler << o.name + QStringLiteral(" bei ") + text(o.feld->geometry()) + QStringLiteral(" statt ") + text(soll);
    }
    if (const QScreen *schirm = fenster->screen()) {
        const QSize frei = schirm->availableGeometry().size();
        if (fenster->width() > frei.width() || fenster->height() > frei.height())
            fehler << QStringLiteral("Fenster %1 x %2 größer als die Arbeitsfläche %3 x %4")
                          .arg(fenster->width()).arg(fenster->height()).arg(frei.width()).arg(frei.height());
    }
    return fehler;
}

// A label and the control it names (or a box and its list) that no longer
// share their left edge.
inline QStringList buendigfehler(const QList<std::pair<const QWidget *, const QWidget *>> &paare)
{
    QStringList fehler;
    for (const auto &[oben, unten] : paare)
        if (oben->x() != unten->x())
            fehler << oben->objectName() + QStringLiteral(" bei x %1, ").arg(oben->x()) + unten->objectName() +
                          QStringLiteral(" bei x %1").arg(unten->x());
    return fehler;
}

// A text of n characters as a user might type it: words and blanks.
inline QString langertext(int n)
{
    const QString wort = QStringLiteral("Schulaufgabe Mechanik Wärmelehre Optik ");
    return wort.repeated(n / int(wort.size()) + 1).left(n);
}

// A grid that is to show all its rows: a row lower than its text, a cell
// text wider than its column (columns of a twip are hidden ones), rows out
// of sight.
inline QStringList gitterfehler(const FlexGrid &g)
{
    QStringList fehler;
    const QFontMetrics m(g.font());
    int hoehe = 0;
    for (int z = 0; z < g.Rows(); ++z) {
        const int zeile = twipsZuPixel(g.RowHeight(z));
        hoehe += zeile;
        if (m.height() > zeile - 1)
            fehler << g.objectName() + QStringLiteral(": Zeile %1 zu niedrig").arg(z);
        for (int c = 0; c < g.Cols(); ++c) {
            const int breite = twipsZuPixel(g.ColWidth(c)) - FlexGrid::TextrandLinks - FlexGrid::TextrandRechts;
            if (g.ColWidth(c) > 1 && m.horizontalAdvance(g.TextMatrix(z, c)) > breite)
                fehler << g.objectName() + QStringLiteral(": Zelle ") + g.TextMatrix(z, c) +
                              QStringLiteral(" abgeschnitten");
        }
    }
    if (g.viewport()->height() < hoehe)
        fehler << g.objectName() + QStringLiteral(": Zeilen nicht zu sehen");
    return fehler;
}
