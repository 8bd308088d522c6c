#pragma once
// What a user would see cut or covered in a window at the font it was opened
// with, for the layout tests of windows whose controls have fixed places; and
// the application font a test opens its windows with.
#include "core/twips.h"
#include "platform/flexgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// A caption wider, or a wrapped caption taller, than its control shows; a
// text line taller than its box; a frame title wider than its frame; a tab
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
    // The room a line edit or combo box leaves for its line of text.
    const auto textfeld = [](const QWidget *w) {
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
            const QSize text = m.size(0, l->text());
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
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (m.horizontalAdvance(e->displayText()) > textfeld(e).width())
                fehler << name(e) + QStringLiteral(" zu schmal für seinen Text");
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
