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

bool kopieren(const Laufumgebung &u, const QString &quelle, const QString &ziel)
{
    QString fehler;
    if (dateikopieren(quelle, ziel, &fehler))
        return true;
    u.melden(fehler, fehlertitel);
    return false;
}

const QString nochmalkopieren = QStringLiteral("kopieren Sie es dann noch einmal");

QString umbenanntmeldung(const QStringList &kopien)
{
    return QStringLiteral("Diese Korrekturbücher gehören zu anderen Arbeiten als die mit derselben Nummer im "
                          "Zielordner.\r\nDamit keines ersetzt wird, wurden sie unter der nächsten freien Nummer "
                          "kopiert:\r\n")
           + kopien.join(QStringLiteral("\r\n"));
}

QString keinenummer(const QString &name, const QString &titel)
{
    return QStringLiteral("Das Korrekturbuch %1 der Arbeit \"%2\" gehört zu einer anderen Arbeit als das "
                          "Korrekturbuch mit derselben Nummer im Zielordner, und dort ist keine Nummer mehr frei.\r\n"
                          "Es wurde nicht kopiert.")
        .arg(name, titel);
}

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
    // Correction books of another exam copied under a new number, told at the end of the run.
    QStringList umbenannt;
    const auto ende = [&](Laufende e) {
        if (!umbenannt.isEmpty())
            u.hinweisen(umbenanntmeldung(umbenannt));
        return e;
    };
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
            return ende(Laufende::Abgebrochen);
        if (w == Laufwahl::Ja && !gleich)
            kopieren(u, b.pfad, zielbuch);

        // A Nein for the book still leaves its correction books to be asked about.
        for (const QString &f : korrekturbuchnamen(quelle, buchstamm(b.name))) {
            const QString quellkb = von.filePath(f);
            // Copied onto itself nothing changes; otherwise another exam's book is never replaced.
            const Korrekturbuchziel z = gleich ? Korrekturbuchziel{f, QFileInfo::exists(nach.filePath(f)), false}
                                               : korrekturbuchziel(quellkb, f, ziel);
            if (z.name.isEmpty()) {
                u.melden(keinenummer(f, korrekturbuchtitel(quellkb)), fehlertitel);
                continue;
            }
            const QString zielkb = nach.filePath(z.name);
            Laufwahl kw = Laufwahl::Ja;
            if (z.gleich) {
                if (!gleich && u.geoeffnet(zielkb)) {
                    u.melden(offenmeldung(QStringLiteral("Das Korrekturbuch"), z.name, nochmalkopieren),
                             QStringLiteral("Hinweis"));
                    kw = Laufwahl::Nein;
                } else {
                    kw = laufwahl(u.fragen, alle,
                                  korrekturbuchkopierfrage(z.name, aenderungszeit(zielkb), korrekturbuchtitel(zielkb), f,
                                                           aenderungszeit(quellkb), korrekturbuchtitel(quellkb)),
                                  stil);
                }
            }
            if (kw == Laufwahl::Abbrechen)
                return ende(Laufende::Abgebrochen);
            if (kw == Laufwahl::Ja && !gleich && kopieren(u, quellkb, zielkb) && z.umbenannt)
                umbenannt << f + QStringLiteral(": ") + korrekturbuchtitel(quellkb) + QStringLiteral(", kopiert als ")
                                 + z.name;
        }
    }
    return ende(Laufende::Fertig);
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
    bool gesendet = false;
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
        if (geraet.schreiben(geraetepfad, daten, kopierechte(b.pfad))) {
            gesendet = true;
            continue;
        }
        // A folder the device refuses to write takes none of the books: one
        // message says why, and the run ends.
        if (geraet.letzterfehler() == zugriffverweigert) {
            const QString rest = gesendet ? QStringLiteral("Die Notenbücher ab %1 wurden nicht übertragen.").arg(b.text)
                                          : QStringLiteral("Es wurde kein Notenbuch übertragen.");
            u.melden(QStringLiteral("Auf dem PDA kann in den Ordner \"%1\" für die Notenbücher nicht geschrieben "
                                    "werden:\r\nZugriff verweigert (Fehler %2).\r\n%3")
                         .arg(geraeteordner, QString::number(zugriffverweigert), rest),
                     fehlertitel);
            return Laufende::Fertig;
        }
        u.melden(vorhanden ? QStringLiteral("Fehler beim Dateiüberschreiben")
                           : QStringLiteral("Fehler beim Dateierstellen"),
                 fehlertitel);
    }
    return Laufende::Fertig;
}
