#include "gradebook_setup/buecherlauf.h"

#include "core/dateikopie.h"
#include "core/dateiname.h"
#include "core/hilfsroutinen.h"
#include "core/laufwahl.h"
#include "core/meldung.h"
#include "core/werteformate.h"
#include "platform/handheld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString fehlertitel = QStringLiteral("Fehler");

void kopieren(const Laufumgebung &u, const QString &quelle, const QString &ziel)
{
    QString fehler;
    if (!dateikopieren(quelle, ziel, &fehler))
        u.melden(fehler, fehlertitel);
}

const QString nochmalkopieren = QStringLiteral("kopieren Sie es dann noch einmal");

void entfernen(const Laufumgebung &u, const QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists() && !info.isSymLink())
        return;
    QFile datei(pfad);
    if (!datei.remove())
        u.melden(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2").arg(pfad, datei.errorString()),
                 fehlertitel);
}

} // namespace

Laufende buecherkopieren(const QList<Buchdatei> &buecher, const QString &quelle, const QString &ziel,
                         const Laufumgebung &u)
{
    const QDir von(quelle);
    const QDir nach(ziel);
    // The same folder written two ways is still the same folder: nothing is copied onto itself.
    const bool gleich = gleicherort(quelle, ziel);
    bool alle = false;
    constexpr qint32 stil = meldung::JaNeinAbbrechenJaFuerAlle;
    for (const Buchdatei &b : buecher) {
        const QString zielbuch = nach.filePath(b.name);
        Laufwahl w = Laufwahl::Ja;
        if (QFileInfo::exists(zielbuch)) {
            if (!gleich && u.geoeffnet(zielbuch)) {
                u.melden(offenmeldung(QStringLiteral("Das Notenbuch"), b.text, nochmalkopieren),
                         QStringLiteral("Hinweis"));
                w = Laufwahl::Nein;
            } else {
                w = laufwahl(u.fragen, alle,
                             notenbuchkopierfrage(b.text, aenderungszeit(zielbuch), aenderungszeit(b.pfad)), stil);
            }
        }
        if (w == Laufwahl::Abbrechen)
            return Laufende::Abgebrochen;
        if (w == Laufwahl::Ja && !gleich)
            kopieren(u, b.pfad, zielbuch);

        // A Nein for the book still leaves its correction books to be asked about.
        for (const QString &f : korrekturbuchnamen(quelle, buchstamm(b.name))) {
            const QString zielkb = nach.filePath(f);
            Laufwahl kw = Laufwahl::Ja;
            if (QFileInfo::exists(zielkb)) {
                if (!gleich && u.geoeffnet(zielkb)) {
                    u.melden(offenmeldung(QStringLiteral("Das Korrekturbuch"), f, nochmalkopieren),
                             QStringLiteral("Hinweis"));
                    kw = Laufwahl::Nein;
                } else if (!alle) {
                    kw = laufwahl(u.fragen, alle,
                                  korrekturbuchkopierfrage(f, aenderungszeit(zielkb), korrekturbuchtitel(zielkb),
                                                           aenderungszeit(von.filePath(f))),
                                  stil);
                }
            }
            if (kw == Laufwahl::Abbrechen)
                return Laufende::Abgebrochen;
            if (kw == Laufwahl::Ja && !gleich)
                kopieren(u, von.filePath(f), zielkb);
        }
    }
    return Laufende::Fertig;
}

Laufende buecherloeschen(const QList<Buchdatei> &buecher, const QString &ordner, const Laufumgebung &u)
{
    const QDir dir(ordner);
    bool alle = false;
    for (const Buchdatei &b : buecher) {
        u.piepen();
        const Laufwahl w = laufwahl(u.fragen, alle, loeschfrage(b.text), meldung::JaNeinAbbrechenJaFuerAlleMitNein);
        if (w == Laufwahl::Abbrechen)
            return Laufende::Abgebrochen;
        if (w != Laufwahl::Ja)
            continue;
        const QString stamm = buchstamm(b.name);
        entfernen(u, b.pfad);
        for (const QString &f : korrekturbuchnamen(ordner, stamm))
            entfernen(u, dir.filePath(f));
        entfernen(u, dir.filePath(portalmarkenname(stamm)));
    }
    return Laufende::Fertig;
}

Laufende buechersenden(const QList<Buchdatei> &buecher, Handheld &geraet, const QString &geraeteordner,
                       const Laufumgebung &u)
{
    // Without its book folder the device takes no book: one message says why
    // for all of them.
    QString ordner = geraeteordner;
    while (ordner.endsWith(u'\\') || ordner.endsWith(u'/'))
        ordner.chop(1);
    if (!buecher.isEmpty() && !geraet.ordnervorhanden(ordner)) {
        u.melden(QStringLiteral("Auf dem PDA gibt es den Ordner \"%1\" für die Notenbücher nicht.\r\n"
                                "Es wurde kein Notenbuch übertragen.")
                     .arg(geraeteordner),
                 fehlertitel);
        return Laufende::Fertig;
    }
    bool alle = false;
    for (const Buchdatei &b : buecher) {
        const QString geraetepfad = geraeteordner + b.name;
        const bool vorhanden = geraet.vorhanden(geraetepfad);
        if (vorhanden) {
            const std::optional<qint64> zeit = geraet.schreibzeit(geraetepfad);
            const QString geraetezeit = zeit ? datumText(dateizeitumrechnen(*zeit)) : QString();
            const Laufwahl w = laufwahl(u.fragen, alle, sendefrage(b.text, geraetezeit, aenderungszeit(b.pfad)),
                                        meldung::JaNeinAbbrechenJaFuerAlle);
            if (w == Laufwahl::Abbrechen)
                return Laufende::Abgebrochen;
            if (w != Laufwahl::Ja)
                continue;
        }
        // A book that cannot be read leaves the device copy as it was.
        QByteArray daten;
        QString fehler;
        if (!buchdateilesen(b.pfad, daten, &fehler)) {
            u.melden(fehler, fehlertitel);
            continue;
        }
        u.nachrichtenverarbeiten();
        // Written beside the device copy, which it replaces only when whole: a
        // full or pulled device keeps the old one. It keeps the book's permissions.
        if (!geraet.schreiben(geraetepfad, daten, kopierechte(b.pfad)))
            u.melden(vorhanden ? QStringLiteral("Fehler beim Dateiüberschreiben")
                               : QStringLiteral("Fehler beim Dateierstellen"),
                     fehlertitel);
    }
    return Laufende::Fertig;
}
