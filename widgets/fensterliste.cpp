#include "widgets/fensterliste.h"

#include "core/rahmen.h"
#include "platform/formliste.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

bool buchfenster(const QWidget *fenster)
{
    const QString name = formliste::name(fenster);
    return name == QLatin1String("Notenbuch") || name == QLatin1String("Korrekturbuch");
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
    while (eintraege.size() > 1)
        delete eintraege.takeLast();
    int n = 0;
    for (QWidget *fenster : formliste::fenster()) {
        const QString name = formliste::name(fenster);
        if (name != QLatin1String("Notenbuch") && name != QLatin1String("Korrekturbuch"))
            continue;
        QAction *eintrag = n == 0 ? eintraege.first() : eintraege.emplace_back(neu());
        const QString tag = formliste::tag(fenster);
        // A title shown as it is: "&" would otherwise mark an access key.
        eintrag->setText(fenster->windowTitle().replace(u'&', QLatin1String("&&")));
        eintrag->setProperty("Tag", tag);
        eintrag->setVisible(true);
        eintrag->setChecked(tag == eigenerTag);
        ++n;
    }
}

void fenstereintragwaehlen(const QAction *eintrag)
{
    rahmentagsetzen(QString());
    if (!eintrag)
        return;
    const QString tag = eintrag->property("Tag").toString();
    for (QWidget *fenster : formliste::fenster())
        if (buchfenster(fenster) && formliste::tag(fenster) == tag) {
            fensternachvorn(fenster);
            return;
        }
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
