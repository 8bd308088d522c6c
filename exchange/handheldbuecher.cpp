#include "exchange/handheldbuecher.h"

#include "core/dateikopie.h"
#include "core/dateiname.h"
#include "core/ersetztesbuch.h"
#include "core/hilfsroutinen.h"
#include "core/laufwahl.h"
#include "core/meldung.h"
#include "core/textdatei.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"
#include "platform/handheld.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

const QString crlf = QStringLiteral("\r\n");
constexpr qint64 block = 16384;

// The subject of a local book: its first line restored.
QString lokalesfach(const QString &pfad)
{
    QStringList zeilen;
    if (!textzeilenLesen(pfad, zeilen, nullptr, Lesegrenzen{1}) || zeilen.isEmpty())
        return QStringLiteral("(Datei ohne lesbares Fach)");
    bool ok = false;
    const QString fach = zeileverwuerfeln(zeilen.first(), false, &ok);
    return ok && !fach.isEmpty() ? fach : QStringLiteral("(Datei ohne lesbares Fach)");
}

QString geraetezeit(Handheld &geraet, const QString &pfad)
{
    const std::optional<qint64> zeit = geraet.schreibzeit(pfad);
    return zeit ? datumText(dateizeitumrechnen(*zeit)) : QString();
}

// The whole device file, read block by block; false after a message.
bool geraetedateilesen(Handheld &geraet, QIODevice &datei, QByteArray &inhalt, const Handheldumgebung &u)
{
    inhalt.clear();
    QByteArray puffer(block, Qt::Uninitialized);
    for (;;) {
        const qint64 gelesen = datei.read(puffer.data(), block);
        if (gelesen < 0) {
            u.melden(QStringLiteral("Fehler beim Dateilesen") + QString::number(geraet.letzterfehler()));
            return false;
        }
        if (gelesen == 0)
            return true;
        inhalt.append(puffer.constData(), gelesen);
        // No book comes near this size: the device file is not a book.
        if (inhalt.size() > hoechstBuchdateigroesse) {
            u.melden(QStringLiteral("Die Datei auf dem PDA ist zu groß für ein Notenbuch."));
            return false;
        }
    }
}

} // namespace

QString ohnelokalekopie() { return QStringLiteral("Nicht auf dem Desktop vorhanden"); }

QList<Geraetebuch> geraetebuecher(const QStringList &namen, const QString &datenordner)
{
    static const QRegularExpression trenner(QStringLiteral("[\\\\/]"));
    QList<Geraetebuch> buecher;
    for (const QString &name : namen) {
        const QString datei = name.section(trenner, -1);
        const QString lokal = dateipfadImOrdner(datenordner, datei);
        if (lokal.isEmpty())
            continue;
        const bool da = QFileInfo(lokal).isFile();
        buecher.append({datei, lokal, da ? lokalesfach(lokal) : ohnelokalekopie(), datei.section(u'.', 0, 0)});
    }
    std::stable_sort(buecher.begin(), buecher.end(), [](const Geraetebuch &a, const Geraetebuch &b) {
        return a.fach.compare(b.fach, Qt::CaseInsensitive) < 0;
    });
    return buecher;
}

Handheldlauf geraetebuecherholen(const QList<Geraetebuch> &buecher, Handheld &geraet, const QString &geraeteordner,
                                 const Handheldumgebung &u)
{
    bool alle = false;
    for (const Geraetebuch &b : buecher) {
        if (u.geoeffnet(b.lokal)) {
            u.melden(
                offenmeldung(QStringLiteral("Das Notenbuch"), b.text, QStringLiteral("holen Sie es dann noch einmal")));
            continue;
        }
        const QString pfad = geraeteordner + b.datei;
        const std::unique_ptr<QIODevice> datei = geraet.oeffnen(pfad);
        if (!datei) {
            u.melden(QStringLiteral("Unable to open WinCE file"));
            continue;
        }
        QByteArray inhalt;
        if (!geraetedateilesen(geraet, *datei, inhalt, u))
            continue;
        const std::optional<qint64> zeit = geraet.schreibzeit(pfad);
        const QDateTime geaendert = zeit ? dateizeitumrechnen(*zeit) : QDateTime();
        const QFileInfo lokal(b.lokal);
        if (lokal.exists()) {
            const QString frage = QStringLiteral("Notenbuch ") + b.text + crlf
                                  + QStringLiteral("Notenbuch auf Desktop (geändert am ")
                                  + datumText(lokal.lastModified()) + QStringLiteral(" )") + crlf
                                  + QStringLiteral("mit") + crlf + QStringLiteral("Notenbuch auf PDA (geändert am ")
                                  + geraetezeit(geraet, pfad) + QStringLiteral(" )") + crlf
                                  + QStringLiteral("überschreiben ?");
            const Laufwahl w = laufwahl(u.fragen, alle, frage, meldung::JaNeinAbbrechenJaFuerAlle);
            if (w == Laufwahl::Abbrechen)
                return Handheldlauf::Abgebrochen;
            if (w == Laufwahl::Nein)
                continue;
        }
        u.nachrichtenverarbeiten();
        // The marks of the book replaced, or of none, are no marks of the one fetched.
        const Ersetztesbuch ersetzt(b.lokal);
        QString fehler;
        if (!kopieschreiben(b.lokal, inhalt, geaendert, &fehler, uebernahmerechte(b.lokal, geraet.rechte(pfad)))
            || !ersetzt.markenentfernen(&fehler))
            u.melden(fehler);
    }
    return Handheldlauf::Fertig;
}

Handheldlauf geraetebuecherloeschen(const QList<Geraetebuch> &buecher, Handheld &geraet, const QString &geraeteordner,
                                    const Handheldumgebung &u)
{
    bool alle = false;
    for (const Geraetebuch &b : buecher) {
        const QString pfad = geraeteordner + b.datei;
        if (!geraet.vorhanden(pfad))
            continue;
        const QString frage = QStringLiteral("Notenbuch ") + b.text + QStringLiteral(" auf PDA") + crlf
                              + QStringLiteral("(Stand: ") + geraetezeit(geraet, pfad) + QStringLiteral(" )") + crlf
                              + QStringLiteral("wirklich löschen ?");
        const Laufwahl w = laufwahl(u.fragen, alle, frage, meldung::JaNeinAbbrechenJaFuerAlleMitNein);
        if (w == Laufwahl::Abbrechen)
            return Handheldlauf::Abgebrochen;
        if (w == Laufwahl::Nein)
            continue;
        if (!geraet.loeschen(pfad))
            u.melden(QStringLiteral("Fehler beim Dateilöschen") + QString::number(geraet.letzterfehler()));
    }
    return Handheldlauf::Fertig;
}
