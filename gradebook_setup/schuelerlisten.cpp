#include "gradebook_setup/schuelerlisten.h"

#include "core/hilfsroutinen.h"
#include "core/textdatei.h"
#include "core/werteformate.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Line positions counted from 1, as the export's layout is described;
// stripped of blanks, copied once.
QString teil(const QString &zeile, int von, int laenge)
{
    return blanksAbschneiden(QStringView(zeile).mid(von - 1, laenge)).toString();
}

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

QChar bjstrenner(const QString &zeile) { return zeile.count(u'\t') >= klassenfeld - 1 ? u'\t' : u','; }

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
// that closes the name is a line of its own run on. White space and the
// end-of-file code (Ctrl-Z) of older programs are no text.
bool hinterdemnamen(const QString &zeile)
{
    const qsizetype balken = zeile.indexOf(u'|', 5);
    return balken >= 0 && std::any_of(zeile.cbegin() + balken + 1, zeile.cend(), [](QChar z) {
               return !z.isSpace() && z != QChar(0x1A);
           });
}

// No list holds a control character in a name: it is a damaged byte (a
// zero among wide text, a code of another program).
bool steuerzeichen(const QString &name)
{
    // The control characters: U+0000 to U+001F and U+007F to U+009F.
    return std::any_of(name.cbegin(), name.cend(), [](QChar z) {
        return z.unicode() < 0x20 || (z.unicode() >= 0x7F && z.unicode() < 0xA0);
    });
}

void zeilemerken(QList<qsizetype> &zeilen, qsizetype i)
{
    if (zeilen.isEmpty() || zeilen.last() != i)
        zeilen.append(i);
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

// The distinct entries of the sorted list, each followed by trenner. The
// first entry is compared with "", so an empty one is never taken. The order
// is a sorted list box's: case ignored, umlauts where their vowel is; each
// entry is spelled out once, not in every comparison.
QString verschiedene(const QStringList &eintraege, QChar trenner, bool *kurs = nullptr)
{
    std::vector<std::pair<QString, QString>> reihe;
    reihe.reserve(size_t(eintraege.size()));
    for (const QString &e : eintraege)
        reihe.emplace_back(umlauteersetzen(e), e);
    std::stable_sort(reihe.begin(), reihe.end(), [](const auto &a, const auto &b) {
        const int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    QString text;
    QString vorher;
    for (const auto &[gefaltet, eintrag] : reihe) {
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

Listenzweifel listenzweifel(const QList<qsizetype> &unklar, const QList<qsizetype> &zusatz,
                            const Listenbefund &befund)
{
    Listenzweifel z;
    z.unklar = unklar;
    const auto istunklar = [&unklar](qsizetype zeile) {
        return std::binary_search(unklar.cbegin(), unklar.cend(), zeile);
    };
    for (const qsizetype zeile : dateizeilen(befund.uebergangen, zusatz))
        if (istunklar(zeile))
            z.klassenzeilen.append(zeile);
    z.unpassend = dateizeilen(befund.unpassend, zusatz);
    // Those that cannot be read for sure are named already.
    for (const qsizetype zeile : dateizeilen(befund.steuerzeichen, zusatz))
        if (!istunklar(zeile))
            z.steuerzeichen.append(zeile);
    z.unvollstaendig = dateizeilen(befund.unvollstaendig, zusatz);
    return z;
}

QString unklarezeilenmeldung(const QString &pfad, const Listenzweifel &zweifel)
{
    // The box does not wrap: short lines.
    const QString datei = QStringLiteral("In der Datei \"%1\"").arg(pfad);
    const auto eine = [](const QList<qsizetype> &zeilen) { return zeilen.size() == 1; };
    QStringList teile;
    if (const QList<qsizetype> &u = zweifel.unklar; !u.isEmpty()) {
        QString teil = QStringLiteral("%1 %2 %3 nicht sicher lesen:\r\n"
                                      "Die Zeichen darin passen zu keiner Zeichenkodierung ganz\r\n"
                                      "(etwa bei zwei Listen, die innerhalb einer Zeile aneinanderhängen).\r\n"
                                      "Prüfen Sie die Namen daraus: Umlaute und ß können falsch sein,\r\n"
                                      "und es können Schüler fehlen.")
                           .arg(datei, eine(u) ? QStringLiteral("lässt sich") : QStringLiteral("lassen sich"),
                                zeilennennen(u));
        if (const QList<qsizetype> &k = zweifel.klassenzeilen; !k.isEmpty()) {
            QString welche = zeilennennen(k);
            welche[0] = welche[0].toUpper();
            teil += QStringLiteral("\r\n%1 davon %2 weder Klasse noch Schüler. War %3 eine Klassenzeile,\r\n"
                                   "können die Schüler danach unter der Klasse davor stehen oder fehlen.")
                        .arg(welche, eine(k) ? QStringLiteral("ist") : QStringLiteral("sind"),
                             eine(k) ? QStringLiteral("sie") : QStringLiteral("eine davon"));
        }
        teile << teil;
    }
    if (const QList<qsizetype> &p = zweifel.unpassend; !p.isEmpty())
        teile << QStringLiteral("%1 %2 %3 nicht zum Format der Liste:\r\n"
                                "%4 zwei Schüler enthalten, die aneinanderhängen\r\n"
                                "(etwa bei zwei Listen, von denen die erste ohne Zeilenende aufhört).\r\n"
                                "Prüfen Sie die Klassen und Namen daraus: Es können Schüler fehlen\r\n"
                                "oder unter einer falschen Klasse stehen.")
                     .arg(teile.isEmpty() ? datei : QStringLiteral("Außerdem"),
                          eine(p) ? QStringLiteral("passt") : QStringLiteral("passen"), zeilennennen(p),
                          eine(p) ? QStringLiteral("Sie kann") : QStringLiteral("Jede kann"));
    if (const QList<qsizetype> &s = zweifel.steuerzeichen; !s.isEmpty())
        teile << QStringLiteral("%1 %2 %3 %4 mit einem Steuerzeichen\r\n"
                                "(etwa einem Nullbyte), das in keiner Schülerliste vorkommt.\r\n"
                                "Prüfen Sie %5: Die Datei kann beschädigt sein.")
                     .arg(teile.isEmpty() ? datei : QStringLiteral("Außerdem"),
                          eine(s) ? QStringLiteral("enthält") : QStringLiteral("enthalten"), zeilennennen(s),
                          eine(s) ? QStringLiteral("einen Namen") : QStringLiteral("Namen"),
                          eine(s) ? QStringLiteral("den Namen") : QStringLiteral("die Namen"));
    if (const QList<qsizetype> &v = zweifel.unvollstaendig; !v.isEmpty())
        teile << QStringLiteral("%1 %2 %3 nur %4 (Name oder Klasse fehlt):\r\n"
                                "%5 in der Auswahl. Prüfen Sie die Datei.")
                     .arg(teile.isEmpty() ? datei : QStringLiteral("Außerdem"),
                          eine(v) ? QStringLiteral("enthält") : QStringLiteral("enthalten"), zeilennennen(v),
                          eine(v) ? QStringLiteral("einen Teil eines Schülers") : QStringLiteral("Teile von Schülern"),
                          eine(v) ? QStringLiteral("Dieser Schüler fehlt") : QStringLiteral("Diese Schüler fehlen"));
    return teile.join(QStringLiteral("\r\n\r\n"));
}

QList<Listenklasse> berichtslisteauswerten(const QStringList &zeilen, Listenbefund *befund)
{
    QList<Listenklasse> klassen;
    QString aktuelle;
    // Lines passed over since the last class or pupil line.
    QList<qsizetype> uebergangen;
    const auto namemerken = [befund](const QString &name, qsizetype i) {
        if (befund && steuerzeichen(name))
            zeilemerken(befund->steuerzeichen, i);
    };
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString zeile = zeileninhalt(zeilen[i]);
        bool gelesen = false;
        if (zeile.startsWith(klassenzeile)) {
            gelesen = true;
            uebergangen.clear();
            const QString name = teil(zeile, 8, 6);
            // The same class again is the page header of its next page.
            if (name != aktuelle) {
                aktuelle = name;
                namemerken(name, i);
                // The line after a new class names its leader; it may also be a pupil row.
                zeile = i + 1 < zeilen.size() ? zeileninhalt(zeilen[++i]) : QString();
                klassen.append({name, teil(zeile, 16, 20), {}});
                namemerken(klassen.last().leiter, i);
            }
        }
        if (schuelerzeile(zeile)) {
            const QString name = teil(zeile, 6, 30);
            const bool hinein = schuelerhinzufuegen(klassen, name);
            if (befund) {
                befund->uebergangen += uebergangen;
                if (hinein && hinterdemnamen(zeile))
                    befund->unpassend.append(i);
            }
            uebergangen.clear();
            if (!klassen.isEmpty())
                namemerken(name, i);
        } else if (!gelesen && befund) {
            uebergangen.append(i);
        }
    }
    return klassen;
}

QList<Listenklasse> bjslisteauswerten(const QStringList &zeilen, Listenbefund *befund)
{
    QList<Listenklasse> klassen;
    QString aktuelle;
    // The lines a pupil was read from: how many fields each holds, and
    // whether a quote stands inside its class field.
    struct Gelesen {
        qsizetype zeile;
        qsizetype felder;
        bool anfuehrung;
    };
    QList<Gelesen> gelesen;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Only a line held whole in one field is unwrapped: a line of the
        // export itself, whose fields are quoted, is never one quoted field.
        const QString zeile = zeileninhalt(zeilen[i]);
        // A blank line names nothing (feldholen gives no field of it).
        if (std::all_of(zeile.cbegin(), zeile.cend(), [](QChar z) { return z.isSpace(); }))
            continue;
        // Split once, its fields taken as feldholen gives them.
        const QStringList felder = zeile.split(bjstrenner(zeile));
        const auto feld = [&felder](int nr) {
            return nr <= felder.size() ? anfuehrungszeichenentfernen(felder[nr - 1]) : QString();
        };
        const QString klasse = feld(klassenfeld);
        const QString name = feld(2) + u' ' + feld(3);
        if (befund && !klasse.isEmpty() && (steuerzeichen(name) || steuerzeichen(klasse)))
            befund->steuerzeichen.append(i);
        // A broken line gives no pupil; where it names a pupil or a class
        // all the same, one may be missing there.
        if (klasse.isEmpty() || namenleer(name)) {
            if (befund && klasse.isEmpty() != namenleer(name))
                befund->unvollstaendig.append(i);
            continue;
        }
        if (klasse != aktuelle) {
            aktuelle = klasse;
            klassen.append({klasse, QString(), {}});
        }
        if (schuelerhinzufuegen(klassen, name) && befund)
            gelesen.append({i, felder.size(), klasse.contains(u'"')});
    }
    if (befund && !gelesen.isEmpty()) {
        // The export names the fields it reads, not that the class field is
        // the last: two lines run together hold at least the fields of two
        // lines of their file, less the one their ends share.
        const qsizetype wenigste =
            std::min_element(gelesen.cbegin(), gelesen.cend(), [](const Gelesen &a, const Gelesen &b) {
                return a.felder < b.felder;
            })->felder;
        for (const Gelesen &g : std::as_const(gelesen))
            if (g.anfuehrung || g.felder >= 2 * wenigste - 1)
                befund->unpassend.append(g.zeile);
    }
    return klassen;
}

QList<Listenklasse> schuelerlisteauswerten(Listenformat format, const QStringList &zeilen, Listenbefund *befund)
{
    return format == Listenformat::Bjs ? bjslisteauswerten(zeilen, befund) : berichtslisteauswerten(zeilen, befund);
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
