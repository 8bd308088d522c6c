#include "platform/formliste.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace formliste {
namespace {

struct Eintrag {
    QPointer<QWidget> fenster;
    QString name;
};

} // namespace
} // namespace formliste
// Moved as bytes: a window closed early leaves without every later entry moved one by one.
Q_DECLARE_TYPEINFO(formliste::Eintrag, Q_RELOCATABLE_TYPE);
namespace formliste {
namespace {

QList<Eintrag> &liste()
{
    static QList<Eintrag> eintraege;
    return eintraege;
}

// Entries whose window is already gone are dropped before every look-up.
void aufraeumen()
{
    liste().removeIf([](const Eintrag &e) { return e.fenster.isNull(); });
}

// The window's entry leaves the list. Windows mostly close in the order they
// opened (the exit closes them so): the search starts at the front and stops
// at the window, unless an entry of a window gone meanwhile comes first.
void entfernen(const QObject *fenster)
{
    QList<Eintrag> &l = liste();
    const auto weg = std::find_if(l.begin(), l.end(), [fenster](const Eintrag &e) {
        return e.fenster.isNull() || e.fenster.data() == fenster;
    });
    if (weg == l.end())
        return;
    if (weg->fenster.data() == fenster) {
        l.erase(weg);
        return;
    }
    l.removeIf([fenster](const Eintrag &e) { return e.fenster.isNull() || e.fenster.data() == fenster; });
}

} // namespace

void anmelden(QWidget *fenster, const QString &name)
{
    if (!fenster || index(fenster) >= 0)
        return;
    liste().append({fenster, name});
    QObject::connect(fenster, &QObject::destroyed, [](QObject *o) { entfernen(o); });
}

void abmelden(QWidget *fenster) { entfernen(fenster); }

QList<QWidget *> fenster()
{
    aufraeumen();
    QList<QWidget *> ergebnis;
    ergebnis.reserve(liste().size());
    for (const Eintrag &e : liste())
        ergebnis.append(e.fenster.data());
    return ergebnis;
}

QWidget *letztes()
{
    for (auto e = liste().crbegin(); e != liste().crend(); ++e)
        if (e->fenster)
            return e->fenster.data();
    return nullptr;
}

QWidget *erstes(const std::function<bool(const QWidget *)> &passt)
{
    for (const Eintrag &e : liste())
        if (e.fenster && passt(e.fenster.data()))
            return e.fenster.data();
    return nullptr;
}

QList<QWidget *> fenster(const QStringList &namen)
{
    aufraeumen();
    QList<QWidget *> ergebnis;
    for (const Eintrag &e : liste())
        if (namen.contains(e.name))
            ergebnis.append(e.fenster.data());
    return ergebnis;
}

int anzahl()
{
    aufraeumen();
    return int(liste().size());
}

QWidget *an(int i)
{
    aufraeumen();
    return i >= 0 && i < liste().size() ? liste()[i].fenster.data() : nullptr;
}

int index(const QWidget *f)
{
    aufraeumen();
    for (int i = 0; i < liste().size(); ++i)
        if (liste()[i].fenster.data() == f)
            return i;
    return -1;
}

QString name(const QWidget *f)
{
    const int i = index(f);
    return i < 0 ? QString() : liste()[i].name;
}

QString tag(const QWidget *f)
{
    return f ? f->property("Tag").toString() : QString();
}

QWidget *finden(const QString &name, const QString &gesucht)
{
    aufraeumen();
    for (const Eintrag &e : liste())
        if (e.name == name && tag(e.fenster.data()) == gesucht)
            return e.fenster.data();
    return nullptr;
}

} // namespace formliste
