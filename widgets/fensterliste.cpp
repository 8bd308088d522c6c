#include "widgets/fensterliste.h"

#include "core/dateiname.h"
#include "core/rahmen.h"
#include "platform/formliste.h"

#include <QAction>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

// The windows the list shows, in the order they were opened.
QList<QWidget *> buchfenster()
{
    return formliste::fenster({QStringLiteral("Notenbuch"), QStringLiteral("Korrekturbuch")});
}

// The files the book windows hold, by window.
QHash<const QWidget *, Dateiort> &gemerkt()
{
    static QHash<const QWidget *, Dateiort> dateien;
    return dateien;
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
        if (eintrag->property("fenster").value<QPointer<QWidget>>() != fenster)
            eintrag->setProperty("fenster", QVariant::fromValue(QPointer<QWidget>(fenster)));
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
    QWidget *fenster = eintrag->property("fenster").value<QPointer<QWidget>>();
    return fenster && buchfenster().contains(fenster) ? fenster : nullptr;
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

void buchdateimerken(QWidget *fenster)
{
    if (fenster)
        buchdateimerken(fenster, dateiortbestimmen(formliste::tag(fenster)));
}

void buchdateimerken(QWidget *fenster, const Dateiort &ort)
{
    if (!fenster)
        return;
    auto &dateien = gemerkt();
    if (!dateien.contains(fenster))
        QObject::connect(fenster, &QObject::destroyed, [fenster] { gemerkt().remove(fenster); });
    dateien.insert(fenster, ort);
}

Dateiort buchdatei(const QWidget *fenster)
{
    const auto ort = gemerkt().constFind(fenster);
    return ort != gemerkt().cend() ? *ort : dateiortbestimmen(formliste::tag(fenster));
}

QWidget *buchfensterzudatei(const QString &pfad) { return buchfensterzudatei(dateiortbestimmen(pfad)); }

QWidget *buchfensterzudatei(const Dateiort &gesucht)
{
    const auto &dateien = gemerkt();
    for (QWidget *fenster : buchfenster()) {
        const auto ort = dateien.constFind(fenster);
        if (ort == dateien.cend()) // still loading: it holds no file yet
            continue;
        // Matched by device and inode alone (the path differs), the window
        // counts only while its path still leads to that file: its own writes
        // renew the note, but one from outside may have replaced the file.
        if (derselbeort(*ort, gesucht) && (ort->pfad == gesucht.pfad || nochdort(*ort)))
            return fenster;
    }
    return nullptr;
}
