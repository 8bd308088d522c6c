#include "gradebook_setup/schuelerlisten.h"

#include "core/hilfsroutinen.h"
#include "core/textdatei.h"
#include "core/werteformate.h"

#include <algorithm>

namespace {

// Line positions counted from 1, as the export's layout is described.
QString teil(const QString &zeile, int von, int laenge) { return blanksEntfernen(zeile.mid(von - 1, laenge)); }

const QString klassenzeile = QStringLiteral("Klasse:");

bool schuelerzeile(const QString &zeile) { return zahlpruefen(zeile.mid(1, 3)); }

// A spreadsheet that saves the list again as comma-separated text wraps a
// line that holds a comma or a quote (or, when told so, every line) in double
// quotes and doubles each quote inside. Such a line is read as its content.
// A line that is not one such field (a closing quote missing, a lone quote
// inside) stays as it is, stripped of its blanks.
QString zeileninhalt(const QString &roh)
{
    const QString zeile = blanksEntfernen(roh);
    if (zeile.size() < 2 || !zeile.startsWith(u'"') || !zeile.endsWith(u'"'))
        return zeile;
    const qsizetype ende = zeile.size() - 1;
    QString inhalt;
    inhalt.reserve(ende);
    for (qsizetype i = 1; i < ende; ++i) {
        if (zeile[i] == u'"') {
            if (i + 1 == ende || zeile[i + 1] != u'"')
                return zeile;
            ++i;
        }
        inhalt += zeile[i];
    }
    return blanksEntfernen(inhalt);
}

// The export separates its fields by commas. A spreadsheet that saves it
// again as text may put tabs between them instead, and then a comma is part
// of a field ("Meyer, Anna"). The export writes no tab, so a line with tabs
// up to the class field is read at its tabs.
constexpr int klassenfeld = 8;

QString bjstrenner(const QString &zeile)
{
    return zeile.count(u'\t') >= klassenfeld - 1 ? QStringLiteral("\t") : QStringLiteral(",");
}

// Whether the pupil went in.
bool schuelerhinzufuegen(QList<Listenklasse> &klassen, const QString &name)
{
    // Without a class there is nothing to put the pupil under; the creation
    // dialog refuses blank names and would not let the user remove one.
    if (klassen.isEmpty() || namenleer(name))
        return false;
    klassen.last().schueler.append(name);
    return true;
}

// A report row holds its number and name between bars; text behind the bar
// that closes the name is a line of its own run on.
bool hinterdemnamen(const QString &zeile)
{
    const qsizetype balken = zeile.indexOf(u'|', 5);
    return balken >= 0 && !blanksEntfernen(zeile.mid(balken + 1)).isEmpty();
}

// A sports-day line holds a pupil in its fields up to the class field, the
// last; spreadsheets add empty ones.
bool hinterderklasse(const QString &zeile, const QString &trenner)
{
    const QStringList felder = zeile.split(trenner);
    return std::any_of(felder.cbegin() + std::min<qsizetype>(klassenfeld, felder.size()), felder.cend(),
                       [](const QString &f) {
                           return !blanksEntfernen(anfuehrungszeichenentfernen(blanksEntfernen(f))).isEmpty();
                       });
}

// "Zeile 7", "die Zeilen 7 und 12", or the first ten and "und weitere".
QString zeilennennen(const QList<qsizetype> &zeilen)
{
    // The box does not wrap: short lines, and not every line of a file that
    // is wholly unreadable.
    constexpr qsizetype hoechstens = 10;
    QStringList nummern;
    for (const qsizetype z : zeilen.first(std::min(zeilen.size(), hoechstens)))
        nummern << QString::number(z);
    if (nummern.size() == 1)
        return QStringLiteral("Zeile ") + nummern[0];
    if (zeilen.size() > hoechstens)
        return QStringLiteral("die Zeilen ") + nummern.join(u", ") + QStringLiteral(" und weitere");
    return QStringLiteral("die Zeilen ") + nummern.first(nummern.size() - 1).join(u", ") + QStringLiteral(" und ")
           + nummern.last();
}

// The order of a sorted list box: case ignored, umlauts where their vowel is.
bool listenordnung(const QString &a, const QString &b)
{
    const int c = umlauteersetzen(a).compare(umlauteersetzen(b), Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// The distinct entries of the sorted list, each followed by trenner. The
// first entry is compared with "", so an empty one is never taken.
QString verschiedene(QStringList liste, QChar trenner, bool *kurs = nullptr)
{
    std::stable_sort(liste.begin(), liste.end(), listenordnung);
    QString text;
    QString vorher;
    for (const QString &eintrag : std::as_const(liste)) {
        if (eintrag != vorher) {
            if (kurs && kursklasse(eintrag))
                *kurs = true;
            text += eintrag + trenner;
        }
        vorher = eintrag;
    }
    text.chop(1);
    return text;
}

} // namespace

bool schuelerlistelesen(const QString &pfad, QStringList &zeilen, QString *fehler, QList<qsizetype> *unklar,
                        QList<qsizetype> *zusatz)
{
    return fremdzeilenLesen(pfad, zeilen, fehler, unklar, zusatz);
}

QList<qsizetype> dateizeilen(const QList<qsizetype> &indizes, const QList<qsizetype> &zusatz)
{
    QList<qsizetype> zeilen;
    for (const qsizetype i : indizes) {
        const qsizetype zeile = i + 1;
        const auto davor = std::upper_bound(zusatz.cbegin(), zusatz.cend(), zeile) - zusatz.cbegin();
        if (zeilen.isEmpty() || zeilen.last() != zeile - davor)
            zeilen.append(zeile - davor);
    }
    return zeilen;
}

QString unklarezeilenmeldung(const QString &pfad, const QList<qsizetype> &unklar, const QList<qsizetype> &unpassend)
{
    // The box does not wrap: short lines.
    const QString datei = QStringLiteral("In der Datei \"%1\"").arg(pfad);
    QStringList teile;
    if (!unklar.isEmpty())
        teile << QStringLiteral("%1 %2 %3 nicht sicher lesen:\r\n"
                                "Die Zeichen darin passen zu keiner Zeichenkodierung ganz\r\n"
                                "(etwa bei zwei Listen, die innerhalb einer Zeile aneinanderhängen).\r\n"
                                "Prüfen Sie die Namen daraus: Umlaute und ß können falsch sein,\r\n"
                                "und es können Schüler fehlen.")
                     .arg(datei, unklar.size() == 1 ? QStringLiteral("lässt sich") : QStringLiteral("lassen sich"),
                          zeilennennen(unklar));
    if (!unpassend.isEmpty())
        teile << QStringLiteral("%1 %2 %3 nicht zum Format der Liste:\r\n"
                                "%4 zwei Schüler enthalten, die aneinanderhängen\r\n"
                                "(etwa bei zwei Listen, von denen die erste ohne Zeilenende aufhört).\r\n"
                                "Prüfen Sie die Klassen und Namen daraus: Es können Schüler fehlen\r\n"
                                "oder unter einer falschen Klasse stehen.")
                     .arg(teile.isEmpty() ? datei : QStringLiteral("Außerdem"),
                          unpassend.size() == 1 ? QStringLiteral("passt") : QStringLiteral("passen"),
                          zeilennennen(unpassend),
                          unpassend.size() == 1 ? QStringLiteral("Sie kann") : QStringLiteral("Jede kann"));
    return teile.join(QStringLiteral("\r\n\r\n"));
}

QList<Listenklasse> berichtslisteauswerten(const QStringList &zeilen, QList<qsizetype> *unpassend)
{
    QList<Listenklasse> klassen;
    QString aktuelle;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString zeile = zeileninhalt(zeilen[i]);
        if (zeile.startsWith(klassenzeile)) {
            const QString name = teil(zeile, 8, 6);
            // The same class again is the page header of its next page.
            if (name != aktuelle) {
                aktuelle = name;
                // The line after a new class names its leader; it may also be a pupil row.
                zeile = i + 1 < zeilen.size() ? zeileninhalt(zeilen[++i]) : QString();
                klassen.append({name, teil(zeile, 16, 20), {}});
            }
        }
        if (schuelerzeile(zeile) && schuelerhinzufuegen(klassen, teil(zeile, 6, 30)) && unpassend
            && hinterdemnamen(zeile))
            unpassend->append(i);
    }
    return klassen;
}

QList<Listenklasse> bjslisteauswerten(const QStringList &zeilen, QList<qsizetype> *unpassend)
{
    QList<Listenklasse> klassen;
    QString aktuelle;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Only a line held whole in one field is unwrapped: a line of the
        // export itself, whose fields are quoted, is never one quoted field.
        const QString zeile = zeileninhalt(zeilen[i]);
        const QString trenner = bjstrenner(zeile);
        const auto feld = [&zeile, &trenner](int nr) {
            return anfuehrungszeichenentfernen(feldholen(zeile, nr, trenner));
        };
        const QString klasse = feld(klassenfeld);
        const QString name = feld(2) + u' ' + feld(3);
        // A blank or broken line names no class and no pupil.
        if (klasse.isEmpty() || namenleer(name))
            continue;
        if (klasse != aktuelle) {
            aktuelle = klasse;
            klassen.append({klasse, QString(), {}});
        }
        if (schuelerhinzufuegen(klassen, name) && unpassend
            && (klasse.contains(u'"') || hinterderklasse(zeile, trenner)))
            unpassend->append(i);
    }
    return klassen;
}

QList<Listenklasse> schuelerlisteauswerten(Listenformat format, const QStringList &zeilen,
                                           QList<qsizetype> *unpassend)
{
    return format == Listenformat::Bjs ? bjslisteauswerten(zeilen, unpassend)
                                       : berichtslisteauswerten(zeilen, unpassend);
}

bool kursklasse(const QString &klasse)
{
    // Compared as text: a long run of digits must not overflow a number.
    QString ziffern = ziffernfiltern(klasse);
    while (ziffern.startsWith(u'0'))
        ziffern.remove(0, 1);
    return ziffern.size() > 2 || (ziffern.size() == 2 && ziffern > QLatin1String("11"));
}

Listenuebergabe listenuebergabe(const QList<Gewaehlterschueler> &auswahl, bool klassenvorsetzen)
{
    Listenuebergabe u;
    QStringList klassen;
    QStringList leiter;
    for (const Gewaehlterschueler &s : auswahl) {
        klassen << s.klasse;
        leiter << s.leiter;
        u.namen << (klassenvorsetzen ? s.klasse + u' ' + s.name : s.name);
    }
    u.bezeichnung = verschiedene(klassen, u'-', &u.kurs);
    u.klassleiter = verschiedene(leiter, u'/');
    return u;
}
