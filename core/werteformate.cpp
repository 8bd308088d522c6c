/*
 * Converts values to and from fixed German text forms. Numbers go to text through gleitzahlText
 * or, for patterns, through a digit list (Dezimal) that musterAnwenden rounds and lays out. Text
 * goes to numbers through a strict syntax check before Qt's parsing, and whole-number readers
 * round that double through ganzzahlAus. Failures come back as a Gewandelt carrying a
 * Wandelfehler, whose number and text the two wandelfehler functions give.
 */
#include "core/werteformate.h"

#include <cmath>
#include <limits>
#include <vector>

int wandelfehlerNummer(Wandelfehler fehler)
{
    switch (fehler) {
    case Wandelfehler::Keiner: return 0;
    case Wandelfehler::Typ: return 13;
    case Wandelfehler::Ueberlauf: return 6;
    }
    // Reached only for a value outside the three enumerators; it counts as no error.
    return 0;
}

QString wandelfehlerText(Wandelfehler fehler)
{
    switch (fehler) {
    case Wandelfehler::Keiner: return QString();
    case Wandelfehler::Typ: return QStringLiteral("Typen unverträglich");
    case Wandelfehler::Ueberlauf: return QStringLiteral("Überlauf");
    }
    return QString();
}

QStringView blanksAbschneiden(QStringView text)
{
    // Only the space character is removed; a tab or line break stays, and doubleLesen then rejects
    // it.
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString blanksEntfernen(const QString &text)
{
    const QStringView teil = blanksAbschneiden(text);
    // Gives back the original string when nothing was cut, so no new one is built.
    return teil.size() == text.size() ? text : teil.toString();
}

QString grossschreiben(QStringView text)
{
    // Each UTF-16 unit maps to exactly one unit, so the result has the input's length and ß stays
    // one character.
    QString ergebnis(text.size(), Qt::Uninitialized);
    QChar *ziel = ergebnis.data();
    for (const QChar z : text) {
        // ASCII, most of what is compared in capitals, without the Unicode tables.
        const char16_t u = z.unicode();
        *ziel++ = u < 0x80 ? QChar(u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u) : z.toUpper();
    }
    return ergebnis;
}

// ---- numbers as text -------------------------------------------------------

namespace {

QString gleitzahlText(double wert, int stellen)
{
    // Zero, negative zero included, prints as "0".
    if (wert == 0)
        return QStringLiteral("0");
    // A whole number of fewer digits than shown (a placement in twips) is its digits.
    double grenze = 1;
    for (int i = 0; i < stellen; ++i)
        grenze *= 10;
    // With 15 digits grenze is 1e15: 1440.0 gives "1440", while 1e15 takes the 'g' path and
    // becomes "1E+15".
    if (wert == std::trunc(wert) && std::abs(wert) < grenze)
        return QString::number(qint64(wert));
    QString s = QString::number(wert, 'g', stellen);
    s.replace(u'.', u',');
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        // "1e+15" -> "1E+15", "1e-05" -> "1E-05"
        s[e] = u'E';
        QString exponent = s.mid(e + 2);
        // Pads the exponent to at least two digits after its sign.
        while (exponent.size() < 2)
            exponent.prepend(u'0');
        s = s.left(e + 2) + exponent;
    }
    return s;
}

// A decimal number as digits: value = 0.d1 d2 ... dn * 10^punkt.
struct Dezimal {
    bool negativ = false;
    // Significant digits, most significant first, each 0 to 9; empty for zero.
    std::vector<int> ziffern;
    int punkt = 0;
};

Dezimal dezimalAus(double wert, int stellen)
{
    Dezimal d;
    // Negative zero does not count as negative, so it never prints a minus.
    d.negativ = std::signbit(wert) && wert != 0;
    if (wert == 0) {
        d.punkt = 1;
        return d;
    }
    // Example: 1234.5 with 15 digits gives "1.23450000000000e+03", so ziffern holds 1, 2, 3, 4, 5
    // and ten zeros, and punkt is 4.
    const QString s = QString::number(std::fabs(wert), 'e', stellen - 1); // d.ddde+XX
    const qsizetype e = s.indexOf(u'e');
    for (qsizetype i = 0; i < e; ++i)
        if (s[i].isDigit())
            d.ziffern.push_back(s[i].digitValue());
    d.punkt = s.mid(e + 1).toInt() + 1;
    return d;
}

QString musterAnwenden(Dezimal d, const QString &muster)
{
    // Split the pattern into leading literals, the number part and trailing literals.
    qsizetype erster = -1, letzter = -1;
    // The number part runs from the first to the last of 0 # . , in the pattern; characters
    // between them belong to it.
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar z = muster[i];
        if (z == u'0' || z == u'#' || z == u'.' || z == u',') {
            if (erster < 0)
                erster = i;
            letzter = i;
        }
    }
    // A pattern without any of these characters comes back unchanged, without the number.
    if (erster < 0)
        return muster;
    const QString vorne = muster.left(erster);
    const QString zahlteil = muster.mid(erster, letzter - erster + 1);
    const QString hinten = muster.mid(letzter + 1);
    // A "%" anywhere, literals included, multiplies by 100 by moving the decimal point two places.
    if (muster.contains(u'%'))
        d.punkt += 2;

    const qsizetype komma = zahlteil.indexOf(u'.');
    const QString ganzMuster = komma >= 0 ? zahlteil.left(komma) : zahlteil;
    const QString bruchMuster = komma >= 0 ? zahlteil.mid(komma + 1) : QString();
    // Example: "#,##0.00" gives mindestGanz 1, grouping, mindestBruch 2 and hoechstBruch 2.
    const int mindestGanz = int(ganzMuster.count(u'0'));
    const bool gruppieren = ganzMuster.contains(u',');
    const int mindestBruch = int(bruchMuster.count(u'0'));
    const int hoechstBruch = mindestBruch + int(bruchMuster.count(u'#'));

    // Round half away from zero at the last shown decimal.
    const int behalten = d.punkt + hoechstBruch; // digits kept from the front
    // Example: 2.345 has digits 2, 3, 4, 5, 0... and punkt 1; with two decimals behalten is 3, the
    // digit 5 at that place rounds up and gives "2,35".
    if (behalten < int(d.ziffern.size())) {
        // A negative behalten means the value lies wholly below the shown decimals; all digits go
        // and the value is zero.
        const bool aufrunden = behalten >= 0 && d.ziffern[size_t(behalten)] >= 5;
        d.ziffern.resize(size_t(std::max(behalten, 0)));
        if (aufrunden) {
            int i = behalten - 1;
            while (i >= 0 && d.ziffern[size_t(i)] == 9) {
                d.ziffern[size_t(i)] = 0;
                --i;
            }
            if (i >= 0) {
                ++d.ziffern[size_t(i)];
            } else {
                // A carry out of the first digit adds a leading 1: 0.005 with "0.00" has punkt -2,
                // keeps no digit, becomes digit 1 with punkt -1, that is "0,01".
                d.ziffern.insert(d.ziffern.begin(), 1);
                ++d.punkt;
            }
        }
    }
    // Positions outside the digit list read as 0, which pads with zeros on both sides of the
    // point.
    auto ziffer = [&](int stelle) { // stelle 0 = first digit after the "0."
        return stelle >= 0 && stelle < int(d.ziffern.size()) ? d.ziffern[size_t(stelle)] : 0;
    };

    QString ganz;
    for (int i = 0; i < d.punkt; ++i)
        ganz += QChar(u'0' + ziffer(i));
    while (ganz.size() > 1 && ganz[0] == u'0')
        ganz.remove(0, 1);
    // A lone zero is dropped so that mindestGanz decides: "#.00" shows 0.5 as ",50", "0.00" as
    // "0,50".
    if (ganz == u"0")
        ganz.clear();
    while (ganz.size() < mindestGanz)
        ganz.prepend(u'0');
    // Dots go in from the right every three digits: 1234567 becomes "1.234.567".
    if (gruppieren)
        for (qsizetype i = ganz.size() - 3; i > 0; i -= 3)
            ganz.insert(i, u'.');

    QString bruch;
    for (int i = 0; i < hoechstBruch; ++i)
        bruch += QChar(u'0' + ziffer(d.punkt + i));
    // Optional decimals lose their trailing zeros: with "0.0##" 1.5 shows as "1,5" and 1.25 as
    // "1,25".
    while (bruch.size() > mindestBruch && bruch.endsWith(u'0'))
        bruch.chop(1);

    // A result of only zeros (grouping dots aside) gets no minus, so -0.001 with "0.00" shows
    // "0,00".
    bool null = true;
    for (QChar z : ganz + bruch)
        if (z != u'0' && z != u'.')
            null = false;
    QString zahl = ganz;
    if (komma >= 0)
        zahl += u',' + bruch;
    if (d.negativ && !null)
        zahl.prepend(u'-');
    return vorne + zahl + hinten;
}

bool istZiffer(QChar z) { return z >= u'0' && z <= u'9'; }

// Strict German number syntax: [sign] digits [, digits] [E [sign] digits].
bool zahlSyntaxGueltig(const QString &s)
{
    // Digits before and after the comma count together, so ",5" and "5," pass but "," and "" do
    // not.
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    qsizetype ziffern = 0;
    while (i < s.size() && istZiffer(s[i]))
        ++i, ++ziffern;
    if (i < s.size() && s[i] == u',') {
        ++i;
        while (i < s.size() && istZiffer(s[i]))
            ++i, ++ziffern;
    }
    if (ziffern == 0)
        return false;
    // An exponent needs at least one digit; "1E" fails.
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        qsizetype exp = 0;
        while (i < s.size() && istZiffer(s[i]))
            ++i, ++exp;
        if (exp == 0)
            return false;
    }
    // Anything left over fails, such as a period: "1.000" is not a number here.
    return i == s.size();
}

template <class T>
Gewandelt<T> ganzzahlAus(double wert)
{
    Gewandelt<T> g;
    if (!std::isfinite(wert)) {
        g.fehler = Wandelfehler::Ueberlauf;
        return g;
    }
    // Example: 2.5 gives 2 and 3.5 gives 4.
    const double gerundet = std::nearbyint(wert); // default mode: halves to even
    // The range check is on the rounded value: for qint16, 32767.4 passes, 32767.5 rounds to 32768
    // and overflows.
    if (gerundet < double(std::numeric_limits<T>::min()) || gerundet > double(std::numeric_limits<T>::max())) {
        g.fehler = Wandelfehler::Ueberlauf;
        return g;
    }
    g.wert = T(gerundet);
    return g;
}

template <class T>
Gewandelt<T> ganzzahlLesen(const QString &text)
{
    // A type or overflow error from reading passes on unchanged; only a readable number reaches
    // the range check.
    const Gewandelt<double> d = doubleLesen(text);
    if (!d) {
        Gewandelt<T> g;
        g.fehler = d.fehler;
        return g;
    }
    return ganzzahlAus<T>(d.wert);
}

} // namespace

QString zahlText(qint64 wert) { return QString::number(wert); }
QString zahlText(double wert) { return gleitzahlText(wert, 15); }
QString zahlText(float wert) { return gleitzahlText(double(wert), 7); }

QString wahrheitText(bool wert)
{
    return wert ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
}

QString datumText(const QDateTime &wert)
{
    // A date-time on the zero date (30.12.1899) is a bare time, shown as such.
    if (!wert.isValid() || wert.date() == QDate(1899, 12, 30))
        return (wert.isValid() ? wert.time() : QTime(0, 0)).toString(QStringLiteral("hh:mm:ss"));
    if (wert.time() == QTime(0, 0))
        return wert.toString(QStringLiteral("dd.MM.yyyy"));
    return wert.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString datumText(const QDate &wert)
{
    return wert.toString(QStringLiteral("dd.MM.yyyy"));
}

Gewandelt<double> doubleLesen(const QString &text)
{
    Gewandelt<double> g;
    QString s = blanksEntfernen(text);
    if (!zahlSyntaxGueltig(s)) {
        g.fehler = Wandelfehler::Typ;
        return g;
    }
    s.replace(u',', u'.');
    bool ok = false;
    g.wert = s.toDouble(&ok);
    // A well-formed number too large for a double, such as "1E400", is an overflow, not a type
    // error.
    if (!ok || !std::isfinite(g.wert))
        g.fehler = Wandelfehler::Ueberlauf;
    return g;
}

Gewandelt<float> singleLesen(const QString &text)
{
    Gewandelt<float> g;
    const Gewandelt<double> d = doubleLesen(text);
    g.fehler = d.fehler;
    // A value read as a double but beyond the float range is an overflow.
    if (d && std::fabs(d.wert) > double(std::numeric_limits<float>::max()))
        g.fehler = Wandelfehler::Ueberlauf;
    if (g)
        g.wert = float(d.wert);
    return g;
}

Gewandelt<qint16> integerLesen(const QString &text) { return ganzzahlLesen<qint16>(text); }
Gewandelt<qint32> longLesen(const QString &text) { return ganzzahlLesen<qint32>(text); }
Gewandelt<quint8> byteLesen(const QString &text) { return ganzzahlLesen<quint8>(text); }
Gewandelt<qint16> cint(double wert) { return ganzzahlAus<qint16>(wert); }
Gewandelt<qint32> clng(double wert) { return ganzzahlAus<qint32>(wert); }

Gewandelt<bool> wahrheitLesen(const QString &text)
{
    Gewandelt<bool> g;
    const QString s = blanksEntfernen(text);
    // Books hold thousands of these: words of another length are no match.
    const auto ist = [&s](QStringView wort) { return s.size() == wort.size() && s.compare(wort, Qt::CaseInsensitive) == 0; };
    // Words match without regard to case, so "WAHR" and "false" count; other text is read as a
    // number, nonzero being true; text that is no number gives a type error and false.
    if (ist(u"Wahr") || ist(u"True")) {
        g.wert = true;
    } else if (ist(u"Falsch") || ist(u"False")) {
        g.wert = false;
    } else {
        const Gewandelt<double> d = doubleLesen(s);
        g.fehler = d.fehler;
        g.wert = d && d.wert != 0;
    }
    return g;
}

QDateTime kalenderzeit(const QDate &datum, const QTime &zeit) { return QDateTime(datum, zeit, Qt::UTC); }

Gewandelt<QDateTime> datumLesen(const QString &text)
{
    Gewandelt<QDateTime> g;
    const QString s = blanksEntfernen(text);
    // Date and time are read apart: a local date-time would refuse a time
    // that a change to summer time skips.
    const qsizetype blank = s.indexOf(u' ');
    // Only the first blank splits the date from the time.
    const QString datumsteil = blank < 0 ? s : s.left(blank);
    const QString zeitteil = blank < 0 ? QString() : s.mid(blank + 1);
    QDate datum;
    QTime zeit(0, 0);
    // Example: "8:05:00" alone is that time on 30.12.1899; "1.2.2024" alone is that day at
    // midnight.
    if (zeitteil.isEmpty() && datumsteil.contains(u':')) {
        // A bare time lies on the zero date, as the old program's dates did.
        datum = QDate(1899, 12, 30);
        zeit = QTime::fromString(datumsteil, QStringLiteral("h:mm:ss"));
    } else {
        datum = QDate::fromString(datumsteil, QStringLiteral("d.M.yyyy"));
        if (!zeitteil.isEmpty()) {
            // After a date, seconds are optional: "10:30" is tried once "h:mm:ss" fails; a bare
            // time needs them.
            zeit = QTime::fromString(zeitteil, QStringLiteral("h:mm:ss"));
            if (!zeit.isValid())
                zeit = QTime::fromString(zeitteil, QStringLiteral("h:mm"));
        }
    }
    if (!datum.isValid() || !zeit.isValid()) {
        g.fehler = Wandelfehler::Typ;
        return g;
    }
    g.wert = kalenderzeit(datum, zeit);
    return g;
}

QString formatieren(double wert, const QString &muster)
{
    // Doubles carry 15 significant digits into the pattern, floats 7, so a float's binary digits
    // beyond 7 are cut before rounding.
    return musterAnwenden(dezimalAus(wert, 15), muster);
}

QString formatieren(float wert, const QString &muster)
{
    return musterAnwenden(dezimalAus(double(wert), 7), muster);
}
