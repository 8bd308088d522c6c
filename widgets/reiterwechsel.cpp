#include "widgets/reiterwechsel.h"

#include <QApplication>
#include <QList>
#include <QShortcut>
#include <QTabWidget>

namespace {

struct Blatt {
    int seite;
    QTabWidget *innen = nullptr; // a tab control on that page, or none
    int innenseite = -1;
};

bool offen(const QTabWidget *reiter, int i) { return reiter->isTabVisible(i) && reiter->isTabEnabled(i); }

// The tab control that a page holds as its own, not one nested deeper.
QTabWidget *innerer(QWidget *seite)
{
    for (QTabWidget *t : seite->findChildren<QTabWidget *>()) {
        QWidget *w = t->parentWidget();
        while (w && w != seite && !qobject_cast<QTabWidget *>(w))
            w = w->parentWidget();
        if (w == seite)
            return t;
    }
    return nullptr;
}

// Every page that can be shown, inner pages in place of the page holding them.
QList<Blatt> blaetter(QTabWidget *reiter)
{
    QList<Blatt> liste;
    for (int i = 0; i < reiter->count(); ++i) {
        if (!offen(reiter, i))
            continue;
        QTabWidget *innen = innerer(reiter->widget(i));
        bool eigene = false;
        if (innen)
            for (int k = 0; k < innen->count(); ++k)
                if (offen(innen, k)) {
                    liste.append(Blatt{i, innen, k});
                    eigene = true;
                }
        if (!eigene)
            liste.append(Blatt{i});
    }
    return liste;
}

void weiter(QTabWidget *reiter, int schritt)
{
    const QList<Blatt> liste = blaetter(reiter);
    if (liste.isEmpty())
        return;
    qsizetype jetzt = 0;
    for (qsizetype n = 0; n < liste.size(); ++n) {
        const Blatt &b = liste[n];
        if (b.seite == reiter->currentIndex() && (!b.innen || b.innenseite == b.innen->currentIndex()))
            jetzt = n;
    }
    const Blatt &ziel = liste[(jetzt + schritt + liste.size()) % liste.size()];
    if (ziel.innen)
        ziel.innen->setCurrentIndex(ziel.innenseite);
    reiter->setCurrentIndex(ziel.seite);
    // The focus moved with the page by the keyboard: the style shows it as it
    // shows a focus moved by the Tab key.
    reiter->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget *fokus = QApplication::focusWidget())
        fokus->update();
}

} // namespace

void reiterwechsel(QTabWidget *reiter)
{
    QWidget *fenster = reiter ? reiter->window() : nullptr;
    if (!fenster)
        return;
    const auto kuerzel = [&](const QKeySequence &folge, int schritt) {
        auto *k = new QShortcut(folge, fenster);
        k->setContext(Qt::WindowShortcut);
        QObject::connect(k, &QShortcut::activated, reiter, [reiter, schritt] { weiter(reiter, schritt); });
    };
    kuerzel(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    kuerzel(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    kuerzel(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
}
