/*
 * Converts comments between the editor's "\n" breaks and the book's CR LF, and measures length in
 * the stored form, where each break counts two. The typing limit and the insertion of time and
 * date pieces rest on that measure and on the same line-break cleanup. The panel title and the
 * status-bar cycling are plain text choices by mode or prefix.
 */
#include "gradebook/kommentartext.h"

#include "core/buchdaten.h"

#include <algorithm>

namespace {

// Every kind of line break as the editors' "\n".
QString zeilenumbruecheangleichen(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    // A CR LF pair must become one "\n" before lone CRs are replaced, or it would turn into two
    // line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

QString kommentarzumeditor(const QString &gespeichert) { return zeilenumbruecheangleichen(gespeichert); }

QString kommentarzumspeichern(const QString &editortext)
{
    return zeilenumbruecheangleichen(editortext).replace(u'\n', QLatin1String("\r\n"));
}

// Counts UTF-16 units of the stored form: "a\nb" gives 4.
int kommentarlaenge(const QString &editortext) { return int(kommentarzumspeichern(editortext).size()); }

QString kommentareingabebegrenzen(const QString &editortext, int anfang, int ende, const QString &eingabe)
{
    const int laenge = int(editortext.size());
    // Out-of-range or reversed selection bounds are put in order, so any cursor pair is accepted.
    anfang = std::clamp(anfang, 0, laenge);
    ende = std::clamp(ende, 0, laenge);
    if (anfang > ende)
        std::swap(anfang, ende);
    // Room is the limit minus the stored length without the selection, e.g. 255 − 240 = 15; it is
    // negative when the text already passes the limit, and then nothing fits.
    int platz = kommentarhoechstlaenge - kommentarlaenge(editortext.left(anfang) + editortext.mid(ende));
    const QString stueck = zeilenumbruecheangleichen(eingabe);
    int passt = 0;
    // A "\n" costs two stored units and a surrogate pair two editor and two stored units, so
    // neither is split. With room 2, "a\nb" gives "a": after "a" the break needs two more.
    while (passt < stueck.size()) {
        const QChar z = stueck.at(passt);
        int einheiten = 1; // characters of the editor text
        int gespeichert = 1;
        if (z == u'\n')
            gespeichert = 2;
        else if (z.isHighSurrogate() && passt + 1 < stueck.size() && stueck.at(passt + 1).isLowSurrogate())
            einheiten = gespeichert = 2;
        if (gespeichert > platz)
            break;
        platz -= gespeichert;
        passt += einheiten;
    }
    return stueck.left(passt);
}

QString uhrzeittext(const QTime &zeit) { return zeit.toString(QStringLiteral("hh:mm")) + QStringLiteral(" Uhr "); }

QString datumtext(const QDate &datum) { return datum.toString(QStringLiteral("dd.MM.yyyy")) + u' '; }

Einfuegung kommentareinfuegen(const QString &editortext, int position, const QString &stueck, bool istDatum)
{
    const int laenge = int(editortext.size());
    const int p = std::clamp(position, 0, laenge);
    // An empty text also lands here, so it never gets a leading line break.
    if (p == 0)
        return {stueck + editortext, int(stueck.size())};
    if (p == laenge) {
        // E.g. "Note 2" with a date gives "Note 2\n03.11.2024 ", the cursor at its end.
        const bool ohneUmbruch = editortext.endsWith(u'\n') || (istDatum && editortext.endsWith(QLatin1String("Uhr ")));
        const QString text = ohneUmbruch ? editortext + stueck : editortext + u'\n' + stueck;
        return {text, int(text.size())};
    }
    return {editortext.left(p) + stueck + editortext.mid(p), p + int(stueck.size())};
}

QString bearbeitungstitel(const QString &modus, int spalte, const QString &ueberschrift, const QString &schuelername)
{
    // Any other mode, "2" included, gives an empty title.
    if (modus == QLatin1String("0"))
        return QStringLiteral("Spaltenüberschrift von Spalte ") + QString::number(spalte + 1);
    if (modus == QLatin1String("1"))
        return QStringLiteral("Kommentar für Spalte ") + ueberschrift;
    if (modus == QLatin1String("3"))
        return QStringLiteral("Einzelnotenkommentar Spalte ") + ueberschrift + QStringLiteral(" von ") + schuelername;
    return QString();
}

QString kursfeldweiter(const QString &jetzt, int abschnitt, const QString &kursnummer, const QString &lehrername)
{
    // Only the first five characters decide the next text, so whatever follows the colon does not
    // matter.
    const QString anfang = jetzt.left(5);
    if (anfang == QLatin1String("Kursl"))
        return QStringLiteral("Ausb-Absch: ") + abschnittbenennen(abschnitt);
    if (anfang == QLatin1String("Ausb-"))
        return QStringLiteral("Kursnummer: ") + kursnummer;
    if (anfang == QLatin1String("Kursn"))
        return QStringLiteral("Kursl: ") + lehrername;
    return jetzt;
}
