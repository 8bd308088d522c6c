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

void schuelerhinzufuegen(QList<Listenklasse> &klassen, const QString &name)
{
    // Without a class there is nothing to put the pupil under; the creation
    // dialog refuses blank names and would not let the user remove one.
    if (klassen.isEmpty() || namenleer(name))
        return;
    klassen.last().schueler.append(name);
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

bool schuelerlistelesen(const QString &pfad, QStringList &zeilen, QString *fehler, QList<qsizetype> *unklar)
{
    return fremdzeilenLesen(pfad, zeilen, fehler, unklar);
}

QString unklarezeilenmeldung(const QString &pfad, const QList<qsizetype> &unklar)
{
    // The box does not wrap: short lines, and not every line of a file that
    // is wholly unreadable.
    constexpr qsizetype hoechstens = 10;
    QStringList nummern;
    for (const qsizetype z : unklar.first(std::min(unklar.size(), hoechstens)))
        nummern << QString::number(z);
    QString welche;
    if (nummern.size() == 1)
        welche = QStringLiteral("lässt sich Zeile ") + nummern[0];
    else if (unklar.size() > hoechstens)
        welche = QStringLiteral("lassen sich die Zeilen ") + nummern.join(u", ") + QStringLiteral(" und weitere");
    else
        welche = QStringLiteral("lassen sich die Zeilen ") + nummern.first(nummern.size() - 1).join(u", ")
                 + QStringLiteral(" und ") + nummern.last();
    return QStringLiteral("In der Datei \"%1\" %2 nicht sicher lesen:\r\n"
                          "Die Zeichen darin passen zu keiner Zeichenkodierung ganz\r\n"
                          "(etwa bei zwei Listen, die innerhalb einer Zeile aneinanderhängen).\r\n"
                          "Prüfen Sie die Namen daraus: Umlaute und ß können falsch sein,\r\n"
                          "und es können Schüler fehlen.")
        .arg(pfad, welche);
}

QList<Listenklasse> berichtslisteauswerten(const QStringList &zeilen)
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
        if (schuelerzeile(zeile))
            schuelerhinzufuegen(klassen, teil(zeile, 6, 30));
    }
    return klassen;
}

QList<Listenklasse> bjslisteauswerten(const QStringList &zeilen)
{
    QList<Listenklasse> klassen;
    QString aktuelle;
    for (const QString &roh : zeilen) {
        // Only a line held whole in one field is unwrapped: a line of the
        // export itself, whose fields are quoted, is never one quoted field.
        const QString zeile = zeileninhalt(roh);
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
        schuelerhinzufuegen(klassen, name);
    }
    return klassen;
}

QList<Listenklasse> schuelerlisteauswerten(Listenformat format, const QStringList &zeilen)
{
    return format == Listenformat::Bjs ? bjslisteauswerten(zeilen) : berichtslisteauswerten(zeilen);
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
