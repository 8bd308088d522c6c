#include "gradebook_setup/buecherlauf.h"

#include "core/dateikopie.h"
#include "core/dateiname.h"
#include "core/ersetztesbuch.h"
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

// Where each correction book went that is not under its own number in the target folder.
QString verlegtmeldung(const QStringList &zeilen)
{
    return QStringLiteral("Diese Korrekturbücher stehen im Zielordner unter einer anderen Nummer:\r\n")
           + zeilen.join(QStringLiteral("\r\n"));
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
    // Correction books this run wrote into ziel: never replaced, never taken for one that was there.
    QStringList kopiert;
    // Correction books not under their own number, told at the end of the run.
    QStringList verlegt;
    const auto ende = [&](Laufende e) {
        if (!verlegt.isEmpty())
            u.hinweisen(verlegtmeldung(verlegt));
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
        if (w == Laufwahl::Ja && !gleich) {
            // The marks of the book replaced, or of none, are no marks of the one copied.
            const Ersetztesbuch ersetzt(zielbuch);
            QString fehler;
            if (kopieren(u, b.pfad, zielbuch) && !ersetzt.markenentfernen(&fehler))
                u.melden(fehler, fehlertitel);
        }

        // A Nein for the book still leaves its correction books to be asked about.
        for (const QString &f : korrekturbuchnamen(quelle, buchstamm(b.name))) {
            const QString quellkb = von.filePath(f);
            // Copied onto itself nothing changes; otherwise another exam's book is never replaced.
            const Korrekturbuchziel z = gleich ? Korrekturbuchziel{f, QFileInfo::exists(nach.filePath(f)), false, {}}
                                               : korrekturbuchziel(quellkb, f, ziel, kopiert);
            QString zielname = z.name;
            bool ersetzt = false;
            if (!z.aehnlich.isEmpty()) {
                const QString aehnlichkb = nach.filePath(z.aehnlich);
                const qint32 a = u.fragen(gleichertitelfrage(Kopierweg::Ordner, z.aehnlich, aenderungszeit(aehnlichkb),
                                                             korrekturbuchtitel(aehnlichkb), f, aenderungszeit(quellkb),
                                                             korrekturbuchtitel(quellkb), z.name),
                                          gleichertitelstil);
                if (a == antwort::Abbrechen)
                    return ende(Laufende::Abgebrochen);
                if (a == antwort::Ja) {
                    zielname = z.aehnlich;
                    ersetzt = true;
                } else if (a != antwort::Nein || z.name.isEmpty()) {
                    continue;
                }
            }
            if (zielname.isEmpty()) {
                u.melden(keinenummer(f, korrekturbuchtitel(quellkb)), fehlertitel);
                continue;
            }
            const QString zielkb = nach.filePath(zielname);
            if ((z.gleich || ersetzt) && !gleich && u.geoeffnet(zielkb)) {
                u.melden(offenmeldung(QStringLiteral("Das Korrekturbuch"), zielname, nochmalkopieren),
                         QStringLiteral("Hinweis"));
                continue;
            }
            if (z.gleich) {
                const Laufwahl kw =
                    laufwahl(u.fragen, alle,
                             korrekturbuchkopierfrage(zielname, aenderungszeit(zielkb), korrekturbuchtitel(zielkb), f,
                                                      aenderungszeit(quellkb), korrekturbuchtitel(quellkb)),
                             stil);
                if (kw == Laufwahl::Abbrechen)
                    return ende(Laufende::Abgebrochen);
                if (kw != Laufwahl::Ja)
                    continue;
            }
            if (gleich || !kopieren(u, quellkb, zielkb))
                continue;
            kopiert << zielname;
            if (zielname == f)
                continue;
            verlegt << f + QStringLiteral(": ") + korrekturbuchtitel(quellkb)
                           + (ersetzt ? QStringLiteral(", kopiert über ") + zielname
                                            + QStringLiteral(" (gleicher Titel, gleiches Datum)")
                                      : QStringLiteral(", kopiert als ") + zielname + QStringLiteral(" (") + f
                                            + QStringLiteral(" ist dort belegt)"));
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
    // Books a full device did not take: the others may still fit, and one
    // message at the end names them all.
    QStringList zuvoll;
    const auto ende = [&](Laufende e) {
        if (!zuvoll.isEmpty())
            u.melden(QStringLiteral("Der Speicher des PDA ist voll:\r\nIm Ordner \"%1\" für die Notenbücher ist kein "
                                    "Platz mehr (Fehler %2).\r\nDiese Notenbücher wurden nicht übertragen:\r\n%3\r\n"
                                    "Bitte schaffen Sie auf dem PDA Platz und senden Sie sie dann noch einmal.")
                         .arg(geraeteordner, QString::number(geraetvoll), zuvoll.join(QStringLiteral("\r\n"))),
                     fehlertitel);
        return e;
    };
    for (const Buchdatei &b : buecher) {
        const QString geraetepfad = geraeteordner + b.name;
        const bool vorhanden = geraet.vorhanden(geraetepfad);
        if (vorhanden) {
            const std::optional<qint64> zeit = geraet.schreibzeit(geraetepfad);
            const QString geraetezeit = zeit ? datumText(dateizeitumrechnen(*zeit)) : QString();
            const Laufwahl w = laufwahl(u.fragen, alle, sendefrage(b.text, geraetezeit, aenderungszeit(b.pfad)),
                                        meldung::JaNeinAbbrechenJaFuerAlle);
            if (w == Laufwahl::Abbrechen)
                return ende(Laufende::Abgebrochen);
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
        if (geraet.letzterfehler() == geraetvoll) {
            zuvoll << b.text;
            continue;
        }
        if (geraet.letzterfehler() == zugriffverweigert) {
            // One file the device refuses (locked, read-only) is that book's
            // matter; the folder is judged by the folder.
            if (geraet.ordnerbeschreibbar(ordner)) {
                u.melden(QStringLiteral("Das Notenbuch %1 kann auf dem PDA nicht %2 werden:\r\n\"%3\"\r\n"
                                        "Zugriff verweigert (Fehler %4).\r\nEs wurde nicht übertragen.")
                             .arg(b.text,
                                  vorhanden ? QStringLiteral("überschrieben") : QStringLiteral("geschrieben"),
                                  geraetepfad, QString::number(zugriffverweigert)),
                         fehlertitel);
                continue;
            }
            // A folder the device refuses to write takes none of the books: one
            // message says why, and the run ends.
            const QString rest = gesendet ? QStringLiteral("Die Notenbücher ab %1 wurden nicht übertragen.").arg(b.text)
                                          : QStringLiteral("Es wurde kein Notenbuch übertragen.");
            u.melden(QStringLiteral("Auf dem PDA kann in den Ordner \"%1\" für die Notenbücher nicht geschrieben "
                                    "werden:\r\nZugriff verweigert (Fehler %2).\r\n%3")
                         .arg(geraeteordner, QString::number(zugriffverweigert), rest),
                     fehlertitel);
            return ende(Laufende::Fertig);
        }
        u.melden(vorhanden ? QStringLiteral("Fehler beim Dateiüberschreiben")
                           : QStringLiteral("Fehler beim Dateierstellen"),
                 fehlertitel);
    }
    return ende(Laufende::Fertig);
}
