#include "platform/formliste.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace formliste {
namespace {

struct Eintrag {
    QPointer<QWidget> fenster;
    QString name;
};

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

} // namespace

void anmelden(QWidget *fenster, const QString &name)
{
    if (!fenster || index(fenster) >= 0)
        return;
    liste().append({fenster, name});
    QObject::connect(fenster, &QObject::destroyed, [](QObject *o) {
        liste().removeIf([o](const Eintrag &e) { return e.fenster.isNull() || e.fenster.data() == o; });
    });
}

void abmelden(QWidget *fenster)
{
    liste().removeIf([fenster](const Eintrag &e) { return e.fenster.isNull() || e.fenster.data() == fenster; });
}

QList<QWidget *> fenster()
{
    aufraeumen();
    QList<QWidget *> ergebnis;
    ergebnis.reserve(liste().size());
    for (const Eintrag &e : liste())
        ergebnis.append(e.fenster.data());
    return ergebnis;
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
