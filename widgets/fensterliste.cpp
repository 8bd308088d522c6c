#include "widgets/fensterliste.h"

#include "core/dateiname.h"
#include "core/rahmen.h"
#include "platform/formliste.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>

namespace {

// The windows the list shows, in the order they were opened.
QList<QWidget *> buchfenster()
{
    return formliste::fenster({QStringLiteral("Notenbuch"), QStringLiteral("Korrekturbuch")});
}

} // namespace

void fenstereintragverbinden(QAction *eintrag, const std::function<void()> &geklickt)
{
    eintrag->setCheckable(true);
    QObject::connect(eintrag, &QAction::triggered, eintrag, [eintrag, geklickt] {
        eintrag->setChecked(!eintrag->isChecked());
        geklickt();
    });
}

void fensterlisteaufbauen(QList<QAction *> &eintraege, const QString &eigenerTag,
                          const std::function<QAction *()> &neu)
{
    // Entries already made are given the windows in order; only the ones
    // missing are made and only the ones left over removed, so that a
    // rebuild with the same windows changes nothing.
    qsizetype n = 0;
    for (QWidget *fenster : buchfenster()) {
        QAction *eintrag = n < eintraege.size() ? eintraege[n] : eintraege.emplace_back(neu());
        const QString tag = formliste::tag(fenster);
        // A title shown as it is: "&" would otherwise mark an access key.
        eintrag->setText(fenster->windowTitle().replace(u'&', QLatin1String("&&")));
        if (eintrag->property("Tag").toString() != tag)
            eintrag->setProperty("Tag", tag);
        eintrag->setVisible(true);
        eintrag->setChecked(tag == eigenerTag);
        ++n;
    }
    while (eintraege.size() > std::max<qsizetype>(n, 1))
        delete eintraege.takeLast();
}

QWidget *fenstereintragwaehlen(const QAction *eintrag)
{
    rahmentagsetzen(QString());
    if (!eintrag)
        return nullptr;
    const QString tag = eintrag->property("Tag").toString();
    for (QWidget *fenster : buchfenster())
        if (formliste::tag(fenster) == tag)
            return fenster;
    return nullptr;
}

void fensternachvorn(QWidget *fenster)
{
    if (!fenster)
        return;
    for (QWidget *w = fenster; w; w = w->parentWidget())
        if (auto *r = qobject_cast<QMdiSubWindow *>(w)) {
            if (r->mdiArea())
                r->mdiArea()->setActiveSubWindow(r);
            break;
        }
    fenster->setFocus();
}

QWidget *buchfensterzudatei(const QString &pfad)
{
    const QList<QWidget *> fenster = buchfenster();
    const auto offen = std::find_if(fenster.cbegin(), fenster.cend(),
                                    [&pfad](QWidget *w) { return gleicherort(formliste::tag(w), pfad); });
    return offen == fenster.cend() ? nullptr : *offen;
}
