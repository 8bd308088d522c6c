#include "gradebook_setup/schuelerlisten.h"

#include "gradebook_setup/berichtszeile.h"

#include "core/hilfsroutinen.h"
#include "core/textdatei.h"
#include "core/werteformate.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// A spreadsheet that saves the list again as comma-separated text wraps a
// line that holds a comma or a quote (or, when told so, every line) in double
// quotes and doubles each quote inside. Such a line is read as its content.
// A line that is not one such field (a closing quote missing, a lone quote
// inside) stays as it is. Both stripped by abschneiden.
QString zeileninhalt(const QString &roh, QStringView (*abschneiden)(QStringView))
{
    const QStringView zeile = abschneiden(roh);
    if (zeile.size() < 2 || !zeile.startsWith(u'"') || !zeile.endsWith(u'"'))
        return zeile.size() == roh.size() ? roh : zeile.toString();
    const qsizetype ende = zeile.size() - 1;
    QString inhalt;
    inhalt.reserve(ende);
    for (qsizetype i = 1; i < ende; ++i) {
        if (zeile[i] == u'"') {
            if (i + 1 == ende || zeile[i + 1] != u'"')
                return zeile.toString();
            ++i;
        }
        inhalt += zeile[i];
    }
    return abschneiden(inhalt).toString();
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

bool steuerzeichen(QChar z) { return ::steuerzeichen(z.unicode()); }

// No list holds a control character in a name: it is a damaged byte (a
// zero among wide text, a code of another program).
bool steuerzeichen(QStringView name)
{
    // Each character looked at without a branch, several at once: most
    // text holds none.
    const char16_t *z = name.utf16();
    unsigned gefunden = 0;
    for (qsizetype i = 0; i < name.size(); ++i)
        gefunden |= ::steuerzeichen(z[i]);
    return gefunden != 0;
}

// A control character that no line of a list holds: a damaged byte. A
// report may hold white space (a tab, a page break) and Ctrl-Z.
bool schadzeichen(QStringView zeile)
{
    return steuerzeichen(zeile)
           && std::any_of(zeile.cbegin(), zeile.cend(), [](QChar z) { return steuerzeichen(z) && !keintext(z); });
}

void zeilemerken(QList<qsizetype> &zeilen, qsizetype i)
{
    if (zeilen.isEmpty() || zeilen.last() != i)
        zeilen.append(i);
}

// "Zeile 7", "die Zeilen 7 und 12", or the first ten and how many more:
// "die Zeilen 1, …, 10 (und 5 weitere)", which reads right before any verb
// or object that follows.
QString zeilennennen(const QList<qsizetype> &zeilen)
{
    // Short lines (the box breaks only a line wider than the screen), and
    // not every line of a file that is wholly unreadable.
    constexpr qsizetype hoechstens = 10;
    QStringList nummern;
    for (const qsizetype z : zeilen.first(std::min(zeilen.size(), hoechstens)))
        nummern << QString::number(z);
    if (nummern.size() == 1)
        return QStringLiteral("Zeile ") + nummern[0];
    if (const qsizetype mehr = zeilen.size() - hoechstens; mehr > 0)
        return QStringLiteral("die Zeilen ") + nummern.join(u", ")
               + (mehr == 1 ? QStringLiteral(" (und eine weitere)") : QStringLiteral(" (und %1 weitere)").arg(mehr));
    return QStringLiteral("die Zeilen ") + nummern.first(nummern.size() - 1).join(u", ") + QStringLiteral(" und ")
           + nummern.last();
}

// "in Zeile 7", "in den Zeilen 7 und 12", "… (und 5 weiteren)".
QString inzeilen(const QList<qsizetype> &zeilen)
{
    QString wo = zeilennennen(zeilen);
    if (wo.startsWith(QStringLiteral("die "))) {
        wo.replace(0, 3, QStringLiteral("den"));
        wo.replace(QStringLiteral("(und eine weitere)"), QStringLiteral("(und einer weiteren)"));
        wo.replace(QStringLiteral(" weitere)"), QStringLiteral(" weiteren)"));
    }
    return QStringLiteral("in ") + wo;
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

namespace {

// The line of the file of the line of zeilen at index i.
qsizetype dateizeile(qsizetype i, const QList<qsizetype> &zusatz)
{
    const qsizetype zeile = i + 1;
    return zeile - (std::upper_bound(zusatz.cbegin(), zusatz.cend(), zeile) - zusatz.cbegin());
}

} // namespace

QList<qsizetype> dateizeilen(const QList<qsizetype> &indizes, const QList<qsizetype> &zusatz)
{
    QList<qsizetype> zeilen;
    for (const qsizetype i : indizes)
        zeilemerken(zeilen, dateizeile(i, zusatz));
    return zeilen;
}

Listenzweifel listenzweifel(const QList<qsizetype> &unklar, const QList<qsizetype> &zusatz,
                            const Listenbefund &befund)
{
    Listenzweifel z;
    const QList<qsizetype> beschaedigt = dateizeilen(befund.beschaedigt, zusatz);
    std::set_union(unklar.cbegin(), unklar.cend(), beschaedigt.cbegin(), beschaedigt.cend(),
                   std::back_inserter(z.unklar));
    const auto istunklar = [&z](qsizetype zeile) {
        return std::binary_search(z.unklar.cbegin(), z.unklar.cend(), zeile);
    };
    for (const qsizetype zeile : dateizeilen(befund.uebergangen, zusatz))
        if (istunklar(zeile))
            z.klassenzeilen.append(zeile);
    z.unpassend = dateizeilen(befund.unpassend, zusatz);
    // Those that cannot be read for sure are named already.
    for (const qsizetype zeile : dateizeilen(befund.steuerzeichen, zusatz))
        if (!istunklar(zeile))
            z.steuerzeichen.append(zeile);
    for (const auto &[von, nach] : {std::pair{&befund.klassenaehnlich, &z.klassenaehnlich},
                                    std::pair{&befund.zeilenform, &z.zeilenform},
                                    std::pair{&befund.namenzweifel, &z.namenzweifel},
                                    std::pair{&befund.ohnebalken, &z.ohnebalken},
                                    std::pair{&befund.geteilt, &z.geteilt},
                                    std::pair{&befund.andererbalken, &z.andererbalken}})
        for (const qsizetype zeile : dateizeilen(*von, zusatz))
            if (!istunklar(zeile))
                nach->append(zeile);
    z.unvollstaendig = dateizeilen(befund.unvollstaendig, zusatz);
    z.ohneklassenname = dateizeilen(befund.ohneklassenname, zusatz);
    // Numbers that begin anew need no word of their own where a line from
    // the row before on is named as one that may hold a class line.
    for (const Listenbefund::Neubeginn &n : befund.neubeginn) {
        const qsizetype von = dateizeile(n.davor, zusatz);
        const qsizetype bis = dateizeile(n.zeile, zusatz);
        const auto benannt = [von, bis](const QList<qsizetype> &zeilen) {
            const auto z = std::lower_bound(zeilen.cbegin(), zeilen.cend(), von);
            return z != zeilen.cend() && *z < bis;
        };
        if (!benannt(z.klassenzeilen) && !benannt(z.klassenaehnlich) && !benannt(z.unpassend))
            zeilemerken(z.neubeginn, bis);
    }
    return z;
}

QString unklarezeilenmeldung(const QString &pfad, const Listenzweifel &zweifel)
{
    // Short lines: the box breaks only a line wider than the screen.
    const QString datei = QStringLiteral("In der Datei \"%1\"").arg(pfad);
    const auto eine = [](const QList<qsizetype> &zeilen) { return zeilen.size() == 1; };
    // Of lines passed over before pupils.
    const auto wederklasse = [&eine](const QList<qsizetype> &zeilen) {
        return QStringLiteral("weder Klasse noch Schüler. War %1 eine Klassenzeile,\r\n"
                              "können die Schüler danach unter der Klasse davor stehen oder fehlen.")
            .arg(eine(zeilen) ? QStringLiteral("sie") : QStringLiteral("eine davon"));
    };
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
            teil += QStringLiteral("\r\n%1 davon %2 %3")
                        .arg(welche, eine(k) ? QStringLiteral("ist") : QStringLiteral("sind"), wederklasse(k));
        }
        teile << teil;
    }
    const auto anfang = [&teile, &datei] { return teile.isEmpty() ? datei : QStringLiteral("Außerdem"); };
    if (const QList<qsizetype> &k = zweifel.klassenaehnlich; !k.isEmpty())
        teile << QStringLiteral("%1 %2 %3 %4")
                     .arg(anfang(), eine(k) ? QStringLiteral("ist") : QStringLiteral("sind"), zeilennennen(k),
                          wederklasse(k));
    if (const QList<qsizetype> &n = zweifel.neubeginn; !n.isEmpty())
        teile << QStringLiteral("%1 beginnen die Nummern der Schüler %2 wieder von vorn,\r\n"
                                "ohne dass eine Klassenzeile davor steht: Die Schüler ab dort können\r\n"
                                "unter der Klasse davor stehen. Prüfen Sie ihre Klassen.")
                     .arg(anfang(), inzeilen(n));
    if (const QList<qsizetype> &o = zweifel.ohneklassenname; !o.isEmpty())
        teile << QStringLiteral("%1 %2 %3 hinter \"Klasse:\" keinen Namen:\r\n"
                                "Die Schüler danach stehen unter %4 ohne Namen. Prüfen Sie die Datei.")
                     .arg(anfang(), eine(o) ? QStringLiteral("nennt") : QStringLiteral("nennen"), zeilennennen(o),
                          eine(o) ? QStringLiteral("einer Klasse") : QStringLiteral("Klassen"));
    if (const QList<qsizetype> &p = zweifel.unpassend; !p.isEmpty())
        teile << QStringLiteral("%1 %2 %3 nicht zum Format der Liste:\r\n"
                                "%4 zwei Schüler enthalten, die aneinanderhängen\r\n"
                                "(etwa bei zwei Listen, von denen die erste ohne Zeilenende aufhört).\r\n"
                                "Prüfen Sie die Klassen und Namen daraus: Es können Schüler fehlen\r\n"
                                "oder unter einer falschen Klasse stehen.")
                     .arg(anfang(), eine(p) ? QStringLiteral("passt") : QStringLiteral("passen"), zeilennennen(p),
                          eine(p) ? QStringLiteral("Sie kann") : QStringLiteral("Jede kann"));
    if (const QList<qsizetype> &s = zweifel.steuerzeichen; !s.isEmpty())
        teile << QStringLiteral("%1 %2 %3 %4 mit einem Steuerzeichen\r\n"
                                "(etwa einem Nullbyte), das in keiner Schülerliste vorkommt.\r\n"
                                "Prüfen Sie %5: Die Datei kann beschädigt sein.")
                     .arg(anfang(), eine(s) ? QStringLiteral("enthält") : QStringLiteral("enthalten"), zeilennennen(s),
                          eine(s) ? QStringLiteral("einen Namen") : QStringLiteral("Namen"),
                          eine(s) ? QStringLiteral("den Namen") : QStringLiteral("die Namen"));
    if (const QList<qsizetype> &v = zweifel.unvollstaendig; !v.isEmpty())
        teile << QStringLiteral("%1 %2 %3 nur %4 (Name oder Klasse fehlt):\r\n"
                                "%5 in der Auswahl. Prüfen Sie die Datei.")
                     .arg(anfang(), eine(v) ? QStringLiteral("enthält") : QStringLiteral("enthalten"), zeilennennen(v),
                          eine(v) ? QStringLiteral("einen Teil eines Schülers") : QStringLiteral("Teile von Schülern"),
                          eine(v) ? QStringLiteral("Dieser Schüler fehlt") : QStringLiteral("Diese Schüler fehlen"));
    if (const QList<qsizetype> &f = zweifel.zeilenform; !f.isEmpty())
        teile << QStringLiteral("%1 %2 %3 wie %4 aus, %5:\r\n"
                                "Ein Balken oder die Nummer steht nicht an ihrer Stelle,\r\n"
                                "oder der Name enthält keinen Buchstaben. %6 in der Auswahl.\r\n"
                                "Prüfen Sie die Datei.")
                     .arg(anfang(), eine(f) ? QStringLiteral("sieht") : QStringLiteral("sehen"), zeilennennen(f),
                          eine(f) ? QStringLiteral("eine Schülerzeile") : QStringLiteral("Schülerzeilen"),
                          eine(f) ? QStringLiteral("ergibt aber keinen Schüler")
                                  : QStringLiteral("ergeben aber keine Schüler"),
                          eine(f) ? QStringLiteral("Dieser Schüler fehlt") : QStringLiteral("Diese Schüler fehlen"));
    if (const QList<qsizetype> &b = zweifel.namenzweifel; !b.isEmpty())
        teile << QStringLiteral("%1 %2 %3 %4 nicht mit einem Buchstaben an:\r\n"
                                "%5 beschädigt sein. Prüfen Sie %6.")
                     .arg(anfang(), eine(b) ? QStringLiteral("fängt") : QStringLiteral("fangen"), inzeilen(b),
                          eine(b) ? QStringLiteral("ein Name") : QStringLiteral("Namen"),
                          eine(b) ? QStringLiteral("Er kann") : QStringLiteral("Sie können"),
                          eine(b) ? QStringLiteral("ihn") : QStringLiteral("sie"));
    if (const QList<qsizetype> &o = zweifel.ohnebalken; !o.isEmpty())
        teile << QStringLiteral("%1 steht %2 kein Balken vor %3:\r\n"
                                "%4 an einer anderen Stelle beginnen. Prüfen Sie %5.")
                     .arg(anfang(), inzeilen(o), eine(o) ? QStringLiteral("dem Namen") : QStringLiteral("den Namen"),
                          eine(o) ? QStringLiteral("Er kann") : QStringLiteral("Sie können"),
                          eine(o) ? QStringLiteral("ihn") : QStringLiteral("sie"));
    if (const QList<qsizetype> &g = zweifel.geteilt; !g.isEmpty())
        teile << QStringLiteral("%1 %2 %3 wie %4 aus, die ein Zeilenumbruch geteilt haben kann:\r\n"
                                "%5 daraus %6 unvollständig sein, oder %7 in der Auswahl.\r\n"
                                "Prüfen Sie die Datei.")
                     .arg(anfang(), eine(g) ? QStringLiteral("sieht") : QStringLiteral("sehen"), zeilennennen(g),
                          eine(g) ? QStringLiteral("ein Teil einer Schülerzeile")
                                  : QStringLiteral("Teile von Schülerzeilen"),
                          eine(g) ? QStringLiteral("Der Name") : QStringLiteral("Die Namen"),
                          eine(g) ? QStringLiteral("kann") : QStringLiteral("können"),
                          eine(g) ? QStringLiteral("der Schüler fehlt") : QStringLiteral("Schüler fehlen"));
    if (const QList<qsizetype> &a = zweifel.andererbalken; !a.isEmpty())
        teile << QStringLiteral("%1 %2 %3 an der Stelle der Balken %4\r\n"
                                "(etwa bei einer Liste, die aus einer PDF-Datei kopiert ist).\r\n"
                                "%5 daraus gelesen.\r\nPrüfen Sie, ob alle Schüler der Datei in der Auswahl stehen.")
                     .arg(anfang(), eine(a) ? QStringLiteral("steht") : QStringLiteral("stehen"), inzeilen(a),
                          eine(a) ? QStringLiteral("ein anderes Zeichen") : QStringLiteral("andere Zeichen"),
                          eine(a) ? QStringLiteral("Der Schüler ist") : QStringLiteral("Die Schüler sind"));
    return teile.join(QStringLiteral("\r\n\r\n"));
}

QList<Listenklasse> berichtslisteauswerten(const QStringList &zeilen, Listenbefund *befund)
{
    QList<Listenklasse> klassen;
    QString aktuelle;
    // Lines passed over since the last class or pupil line, and of them those
    // that read almost like a class line.
    QList<qsizetype> uebergangen;
    QList<qsizetype> klassenaehnlich;
    // The number of the pupil before (-1: none since the last class line) and its line.
    int nummer = -1;
    qsizetype vorheriger = -1;
    bool leiterplatz = false;
    QString vorher;
    // A line as wide as a row that is none (a row damaged at its front, or
    // the heading of the columns) waits for the line after it (-1: none
    // waits): it is named where a row is missing there, that is behind a
    // pupil row with no row directly after it, or before a row whose number
    // skips one. nachschueler: the line before was a pupil row.
    bool nachschueler = false;
    qsizetype fastreihe = -1;
    bool fastreihenachschueler = false;
    const auto fastreihemerken = [&](bool fehlt) {
        if (befund && fehlt)
            befund->zeilenform.append(fastreihe);
        fastreihe = -1;
    };
    // A line read holds a damaged byte: where the name read from it shows
    // none, it lies where no name is read (behind the name field, where two
    // rows ran together): a pupil may be missing there.
    const auto gelesenmerken = [befund, &zeilen](qsizetype i, QStringView name) {
        if (!befund)
            return;
        if (steuerzeichen(name))
            zeilemerken(befund->steuerzeichen, i);
        else if (schadzeichen(zeilen[i]))
            zeilemerken(befund->beschaedigt, i);
    };
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString zeile = zeileninhalt(zeilen[i], randAbschneiden);
        const Berichtszeile z = berichtszeile(zeile, {aktuelle, leiterplatz, vorher});
        // Short lines one after another may be the pieces of a class line.
        if (z.art != Zeilenart::Klasse && !vorher.isEmpty() && vorher.size() + zeile.size() <= klassenfront)
            vorher += zeile;
        else
            vorher = std::move(zeile);
        leiterplatz = false;
        if (fastreihe >= 0)
            fastreihemerken(z.art == Zeilenart::Schueler ? z.nummer != (nummer >= 0 ? nummer + 1 : 1)
                                                         : fastreihenachschueler);
        switch (z.art) {
        case Zeilenart::Klasse:
            uebergangen.clear();
            klassenaehnlich.clear();
            nummer = -1;
            gelesenmerken(i, z.feld);
            // The same class again is the page header of its next page; the
            // first class line opens a class, whether it names one or not.
            if (klassen.isEmpty() || z.feld != aktuelle) {
                aktuelle = z.feld;
                if (befund && aktuelle.isEmpty())
                    befund->ohneklassenname.append(i);
                klassen.append({aktuelle, QString(), {}});
                leiterplatz = true;
            }
            break;
        case Zeilenart::Leiter:
            klassen.last().leiter = z.feld;
            gelesenmerken(i, z.feld);
            break;
        case Zeilenart::Schueler: {
            const bool hinein = !klassen.isEmpty();
            nachschueler = hinein;
            if (hinein)
                klassen.last().schueler.append(z.feld);
            if (befund) {
                befund->uebergangen += uebergangen;
                befund->klassenaehnlich += klassenaehnlich;
                if (!hinein) {
                    befund->unvollstaendig.append(i);
                } else {
                    const std::pair<bool, QList<qsizetype> *> zweifel[] = {
                        {z.mehr, &befund->unpassend},         {z.ohneanfang, &befund->namenzweifel},
                        {z.ohnebalken, &befund->ohnebalken},   {z.ohneende, &befund->geteilt},
                        {z.andererbalken, &befund->andererbalken}};
                    for (const auto &[gilt, liste] : zweifel)
                        if (gilt)
                            liste->append(i);
                    if (z.nummer >= 0 && nummer >= 0 && z.nummer <= nummer)
                        befund->neubeginn.append({i, vorheriger});
                    nummer = z.nummer;
                    vorheriger = i;
                    gelesenmerken(i, z.feld);
                }
            }
            uebergangen.clear();
            klassenaehnlich.clear();
            break;
        }
        default:
            // Passed over. Had it been a class line, the pupils after it
            // would stand under it; a pupil may be missing where it holds a
            // damaged byte, has a row's shape or is the rest of one.
            if (!befund)
                break;
            uebergangen.append(i);
            if (z.art == Zeilenart::Fastklasse)
                klassenaehnlich.append(i);
            if (schadzeichen(zeilen[i]))
                befund->beschaedigt.append(i);
            else if (z.art == Zeilenart::Geteilt)
                befund->geteilt.append(i);
            else if (z.art == Zeilenart::Zeilenform)
                befund->zeilenform.append(i);
            else if (z.art == Zeilenart::Fastreihe) {
                fastreihe = i;
                fastreihenachschueler = nachschueler;
            }
        }
        if (z.art != Zeilenart::Schueler)
            nachschueler = false;
    }
    if (fastreihe >= 0)
        fastreihemerken(fastreihenachschueler);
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
        const QString zeile = zeileninhalt(zeilen[i], blanksAbschneiden);
        // A blank line names nothing (feldholen gives no field of it).
        if (std::all_of(zeile.cbegin(), zeile.cend(), [](QChar z) { return z.isSpace(); }))
            continue;
        // Split once, its fields taken as feldholen gives them.
        const QStringList felder = zeile.split(bjstrenner(zeile));
        const auto feld = [&felder](int nr) {
            return nr <= felder.size() ? anfuehrungszeichenentfernen(felder[nr - 1]) : QString();
        };
        // White space and Ctrl-Z around the class field are no part of it,
        // outside its quotes (the last line of a file may end in the code)
        // nor inside them ("6B  " is 6B); one quote at either end is removed
        // as anfuehrungszeichenentfernen does.
        QString klasse;
        if (felder.size() >= klassenfeld) {
            const QString &roh = felder[klassenfeld - 1];
            QStringView k = randAbschneiden(roh);
            if (k.startsWith(u'"'))
                k = k.sliced(1);
            if (k.endsWith(u'"'))
                k.chop(1);
            k = randAbschneiden(k);
            klasse = k.size() == roh.size() ? roh : k.toString();
        }
        const QString name = feld(2) + u' ' + feld(3);
        // A zero byte of wide text elsewhere in the line may have moved its
        // fields, where it took the place of a comma.
        if (befund && !klasse.isEmpty() && (steuerzeichen(name) || steuerzeichen(klasse) || zeile.contains(QChar(0))))
            befund->steuerzeichen.append(i);
        // A broken line gives no pupil; where it names a pupil or a class
        // all the same, one may be missing there, as where a damaged byte
        // stands in it.
        if (klasse.isEmpty() || namenleer(name)) {
            if (befund && klasse.isEmpty() != namenleer(name))
                befund->unvollstaendig.append(i);
            else if (befund && schadzeichen(zeile))
                befund->beschaedigt.append(i);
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
        // lines of their file, less the one their ends share. A file of one
        // pupil line shows no other: there, of two up to their class fields.
        const qsizetype wenigste =
            gelesen.size() == 1
                ? klassenfeld
                : std::min_element(gelesen.cbegin(), gelesen.cend(), [](const Gelesen &a, const Gelesen &b) {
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
