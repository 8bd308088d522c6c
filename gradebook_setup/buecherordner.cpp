/*
 * Lists a folder's grade-book files grouped by their restored first line, and finds the correction
 * books and the portal-marks file of each book by their literal names. buecherlisten reads each
 * ".dat" file's first line through ersteZeilen, sorts the books with vor, and then groups books
 * whose subjects are exactly equal and adjacent. korrekturbuchziel compares the first two restored
 * lines (arbeit) of a source correction book with those already in a folder to choose where it
 * goes. The remaining functions build change times, titles and the CR LF question texts for
 * copying, deleting and sending.
 */
#include "gradebook_setup/buecherordner.h"

#include "core/hilfsroutinen.h"
#include "core/textdatei.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The line break of every question text built below.
const QString crlf = QStringLiteral("\r\n");

// Ascending in German order with case ignored; texts equal that way keep a
// fixed order by their exact characters.
bool vor(const QString &a, const QString &b)
{
    // Built once, on the first comparison, and shared by every later call.
    static const QCollator sortierung = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int r = sortierung.compare(a, b);
    // Tie-break for texts the collator calls equal. For example, "Mathe" and "mathe" compare equal
    // with case ignored, so the exact compare puts "Mathe" first because 'M' is below 'm'. This
    // keeps the sort a strict order and makes such subjects separate, adjacent groups.
    return r != 0 ? r < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// The first lines of a book file restored; fewer when the file has fewer or
// a line is not a stored line.
QStringList ersteZeilen(const QString &pfad, int anzahl)
{
    QStringList zeilen;
    // A file that cannot be read gives no lines at all, not a partial list.
    if (!textzeilenLesen(pfad, zeilen, nullptr, Lesegrenzen{anzahl}))
        return {};
    QStringList klar;
    for (const QString &z : std::as_const(zeilen)) {
        bool ok = false;
        const QString text = zeileverwuerfeln(z, false, &ok);
        // ok false, or an empty result from a non-empty line, means this is not a stored line. The
        // list ends there, so no later line is taken even if it could be restored.
        if (!ok || (text.isEmpty() && !z.isEmpty()))
            break;
        klar << text;
    }
    return klar;
}

// The exam a correction book holds: its title and date; empty when unknown.
QStringList arbeit(const QString &pfad)
{
    const QStringList kopf = ersteZeilen(pfad, 2);
    // Both lines are needed. A file with only one readable line counts as unknown, and
    // gleicharbeit then never matches it to another book.
    return kopf.size() == 2 ? kopf : QStringList();
}

QString korrekturbuchname(const QString &stamm, int nummer)
{
    // For example, stamm "7a" with nummer 3 gives "7a.k03". The callers below only pass 0 to 99,
    // so the number always has two digits.
    return stamm + QStringLiteral(".k%1").arg(nummer, 2, 10, QLatin1Char('0'));
}

} // namespace

QString unlesbaresfach() { return QStringLiteral("(Datei ohne lesbares Fach)"); }

QList<Fachgruppe> buecherlisten(const QString &ordner, Ordnerzustand *zustand)
{
    const QDir dir(ordner);
    // An empty path counts as missing, because QDir("") would mean the current directory.
    if (ordner.isEmpty() || !dir.exists()) {
        if (zustand)
            *zustand = Ordnerzustand::Fehlt;
        return {};
    }
    QList<Buchdatei> alle;
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.dat")}, QDir::Files)) {
        Buchdatei b;
        b.pfad = info.absoluteFilePath();
        b.name = info.fileName();
        b.text = pfadteilholen(b.name, 3);
        const QStringList kopf = ersteZeilen(b.pfad, 1);
        // An empty first line counts as unreadable too, so no group ever has an empty subject.
        b.fach = kopf.isEmpty() || kopf.first().isEmpty() ? unlesbaresfach() : kopf.first();
        alle << b;
    }
    // Leer means the folder exists but holds no ".dat" file. It is set before sorting, and the
    // result is then an empty list.
    if (zustand)
        *zustand = alle.isEmpty() ? Ordnerzustand::Leer : Ordnerzustand::Buecher;

    // Orders by subject, then by shown text, then by file name, each with vor. The grouping below
    // relies on equal subjects standing together.
    std::sort(alle.begin(), alle.end(), [](const Buchdatei &a, const Buchdatei &b) {
        if (a.fach != b.fach)
            return vor(a.fach, b.fach);
        if (a.text != b.text)
            return vor(a.text, b.text);
        return vor(a.name, b.name);
    });
    QList<Fachgruppe> gruppen;
    for (const Buchdatei &b : std::as_const(alle)) {
        // A new group starts whenever the exact subject text changes, so case variants that vor
        // placed next to each other become two groups.
        if (gruppen.isEmpty() || gruppen.last().fach != b.fach)
            gruppen.append({b.fach, {}});
        gruppen.last().buecher << b;
    }
    return gruppen;
}

QString buchstamm(const QString &dateiname)
{
    // For example, "7a.DAT" gives "7a". A name without the ending comes back unchanged.
    return dateiname.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive) ? dateiname.chopped(4) : dateiname;
}

QStringList korrekturbuchnamen(const QString &ordner, const QString &stamm)
{
    QStringList namen;
    const QDir dir(ordner);
    // Probes k00 to k99 one by one, so the result is in ascending number order. A directory with
    // such a name is not counted (isFile).
    for (int n = 0; n <= 99; ++n) {
        const QString name = korrekturbuchname(stamm, n);
        if (QFileInfo(dir.filePath(name)).isFile())
            namen << name;
    }
    return namen;
}

Korrekturbuchziel korrekturbuchziel(const QString &quellpfad, const QString &name, const QString &ordner,
                                    const QStringList &kopiert)
{
    const QDir dir(ordner);
    // eigene is empty when the source has no readable title and date. Then gleicharbeit is false
    // for every name, so such a book is never taken for the same exam.
    const QStringList eigene = arbeit(quellpfad);
    // A book this run copied is no book that was there: it is never taken for the same exam.
    const auto gleicharbeit = [&](const QString &n) {
        return !eigene.isEmpty() && !kopiert.contains(n) && arbeit(dir.filePath(n)) == eigene;
    };
    Korrekturbuchziel z;
    // Its own number is free when nothing is there and this run wrote nothing under that name. The
    // book then keeps its name.
    if (!QFileInfo::exists(dir.filePath(name)) && !kopiert.contains(name)) {
        z.name = name;
    } else if (gleicharbeit(name)) {
        // Same title and date under its own number: the earlier state is replaced in place. The
        // function returns at once, so aehnlich stays empty and no other number is searched.
        return {name, true, false, QString()};
    } else {
        // The own number holds another exam, an unreadable book or one this run copied.
        z.umbenannt = true;
        // The search starts at k00 whatever the own number is. For example, with k00 and k01
        // taken, the book goes to k02. With all 100 taken, z.name stays empty.
        for (int n = 0; n <= 99 && z.name.isEmpty(); ++n) {
            const QFileInfo frei(dir.filePath(korrekturbuchname(name.chopped(4), n)));
            // A dangling link reports that it does not exist but still holds the name, so it is
            // skipped too.
            if (!frei.exists() && !frei.isSymLink())
                z.name = frei.fileName();
        }
    }
    // Looked for also where its own number is free: taken from a folder whose
    // numbers differ, the book would otherwise stand there twice.
    for (const QString &n : korrekturbuchnamen(ordner, name.chopped(4)))
        if (n != name && gleicharbeit(n)) {
            // Only the first alike book in number order is reported.
            z.aehnlich = n;
            break;
        }
    return z;
}

QString portalmarkenname(const QString &stamm) { return stamm + QStringLiteral(".ueb"); }

QString aenderungszeit(const QString &pfad) { return datumText(QFileInfo(pfad).lastModified()); }

QString korrekturbuchtitel(const QString &pfad)
{
    const QStringList kopf = ersteZeilen(pfad, 2);
    // Fewer than two restored lines give this placeholder instead of a half title.
    if (kopf.size() < 2)
        return QStringLiteral("(ohne lesbaren Titel)");
    // For example, the lines "Probe" and "Datum" give "Probe (Datum)".
    return kopf[0] + QStringLiteral(" (") + kopf[1] + u')';
}

QString notenbuchkopierfrage(const QString &text, const QString &zielzeit, const QString &quellzeit)
{
    return QStringLiteral("Notenbuch ") + text + QStringLiteral(" ( geändert am ") + zielzeit + u')' + crlf
           + QStringLiteral("mit") + crlf + QStringLiteral("Notenbuch ") + text + QStringLiteral(" ( geändert am ")
           + quellzeit + QStringLiteral(" )") + crlf + QStringLiteral("überschreiben ?");
}

QString korrekturbuchkopierfrage(const QString &zielname, const QString &zielzeit, const QString &zieltitel,
                                 const QString &quellname, const QString &quellzeit, const QString &quelltitel)
{
    return QStringLiteral("Korrekturbuch ") + zielname + QStringLiteral(" ( geändert am ") + zielzeit + u')' + crlf
           + zieltitel + crlf + QStringLiteral("mit") + crlf + QStringLiteral("Korrekturbuch ") + quellname
           + QStringLiteral(" ( geändert am ") + quellzeit + QStringLiteral(" )") + crlf + quelltitel + crlf
           + QStringLiteral("überschreiben ?");
}

QString gleichertitelfrage(Kopierweg weg, const QString &zielname, const QString &zielzeit, const QString &zieltitel,
                           const QString &quellname, const QString &quellzeit, const QString &quelltitel,
                           const QString &beidename)
{
    const bool ordner = weg == Kopierweg::Ordner;
    // An empty beidename means no number is free, so the Nein line says nothing will be copied or
    // imported. Otherwise it names the number under which the new book would be kept beside the
    // old one.
    const QString nein = beidename.isEmpty()
                             ? (ordner ? QStringLiteral("nicht kopieren, im Zielordner ist keine Nummer mehr frei")
                                       : QStringLiteral("nicht importieren, im Datenverzeichnis ist keine Nummer "
                                                        "mehr frei"))
                             : QStringLiteral("beide behalten, ") + quellname + QStringLiteral(" als ") + beidename
                                   + (ordner ? QStringLiteral(" kopieren") : QStringLiteral(" speichern"));
    // weg chooses the wording (target folder or data directory, copy or import). The text gives
    // the book there, the book to be copied, the warning that title and date prove nothing, and
    // what each button does.
    return (ordner ? QStringLiteral("Im Zielordner") : QStringLiteral("Im Datenverzeichnis"))
           + QStringLiteral(" gibt es unter einer anderen Nummer schon ein Korrekturbuch mit demselben Titel und "
                            "Datum:")
           + crlf + QStringLiteral("Korrekturbuch ") + zielname + QStringLiteral(" ( geändert am ") + zielzeit + u')'
           + crlf + zieltitel + crlf + (ordner ? QStringLiteral("Zu kopieren ist:") : QStringLiteral("Zu importieren ist:"))
           + crlf + QStringLiteral("Korrekturbuch ") + quellname + QStringLiteral(" ( geändert am ") + quellzeit
           + QStringLiteral(" )") + crlf + quelltitel + crlf + crlf
           + QStringLiteral("Titel und Datum allein zeigen nicht, dass es dieselbe Arbeit ist:\r\nZwei Gruppen "
                            "können eigene Korrekturbücher mit demselben Titel und Datum haben.")
           + crlf + crlf + QStringLiteral("Ja: ") + zielname + QStringLiteral(" mit ") + quellname
           + QStringLiteral(" überschreiben") + crlf + QStringLiteral("Nein: ") + nein + crlf
           + (ordner ? QStringLiteral("Abbrechen: das Kopieren beenden") : QStringLiteral("Abbrechen: nichts importieren"));
}

QString loeschfrage(const QString &text)
{
    return QStringLiteral("Notenbuch und Korreturbücher für") + crlf + text + crlf + QStringLiteral("wirklich löschen?");
}

QString sendefrage(const QString &text, const QString &geraetezeit, const QString &desktopzeit)
{
    return QStringLiteral("Notenbuch ") + text + crlf + QStringLiteral("Notenbuch auf PDA (geändert am ") + geraetezeit
           + QStringLiteral(" )") + crlf + QStringLiteral("mit") + crlf
           + QStringLiteral("Notenbuch auf Desktop (geändert am ") + desktopzeit + QStringLiteral(" )") + crlf
           + QStringLiteral("überschreiben ?");
}
