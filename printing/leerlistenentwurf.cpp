/*
 * Holds the column design of the blank class list and maps it between centimetres on the page and
 * twips on the designer's ruler. laden fixes the page end once, and the edits below change it.
 * Each edit keeps the three parallel lists Image3, text1 and Text2 the same length. Markers stay
 * sorted by the number in their tag, and index 0 is the fixed marker at the column start. After
 * every change ueberan recomputes the widths and visibility of the heading boxes; strichhin leaves
 * that call to its caller.
 */
#include "printing/leerlistenentwurf.h"

#include "core/werteformate.h"

#include <cmath>

namespace {

// A whole twip, halves to even.
int ganzeTwips(double x) { return int(std::nearbyint(x)); }

// Reading the formatted text back makes values compare equal to what the designer shows, rounded
// to one decimal.
float alsSingle(const QString &text) { return singleLesen(text).wert; }

} // namespace

Seitenende seitenendeermitteln(float links, float skalenbreite)
{
    const float anfang = alsSingle(formatieren(links + 6.0f, QStringLiteral("0.0")));
    Seitenende s;
    s.cm = anfang;
    if (!std::isfinite(skalenbreite) || !std::isfinite(anfang))
        return s;
    float e = anfang;
    int k = 0;
    // Bounded: no paper is wider than a few metres.
    while (skalenbreite - 0.5f >= e && k < 20000) {
        e += 1;
        k += 2;
    }
    if (k <= 2) {
        // Not one whole centimetre: the scale would be zero or negative.
        return s;
    }
    // Undo the overshoot: 18 cm and spinnerMax 22, that is 11 cm in half centimetres.
    s.cm = e - 1;
    s.spinnerMax = qint16(k - 2);
    s.nutzbar = true;
    return s;
}

void Leerlistenentwurf::laden(float links, float skalenbreite)
{
    m_links = links;
    const Seitenende ende = seitenendeermitteln(links, skalenbreite);
    m_seitenende = ende.cm;
    m_strichende = ende.cm;
    m_spinnerMax = ende.spinnerMax;
    // The spinner starts at its maximum, so the line first reaches the page end.
    m_spinnerWert = ende.spinnerMax;
    m_nutzbar = ende.nutzbar;
    m_linienende = lineal::ende;
    // The fixed marker: its tag is the rounded column start and it sits at the ruler start.
    Image3 = {Markierung{formatieren(spaltenanfang(), QStringLiteral("0.0")), lineal::anfang}};
    text1 = {Kopfbox{}};
    Text2 = {Kopfbox{}};
    zweiteZeile = false;
    kopien = 1;
    ueberan();
}

double Leerlistenentwurf::zuTwips(double cm) const
{
    if (!m_nutzbar)
        return lineal::anfang;
    // Linear map: with column start 7 and page end 18, 12.5 cm gives 5.5 × 4600 / 11 + 1900 = 4200
    // twips.
    return (cm - double(spaltenanfang())) * lineal::breite / double(m_seitenende - spaltenanfang()) + lineal::anfang;
}

float Leerlistenentwurf::zuCm(float x) const
{
    if (!m_nutzbar)
        return spaltenanfang();
    // The inverse of zuTwips: 4200 twips gives 12.5 cm again.
    return (x - float(lineal::anfang)) * (m_seitenende - spaltenanfang()) / float(lineal::breite) + spaltenanfang();
}

double Leerlistenentwurf::breiteTwips(double cm) const
{
    if (!m_nutzbar)
        return 0;
    return cm * lineal::breite / double(m_seitenende - spaltenanfang());
}

float Leerlistenentwurf::breiteCm(float w) const
{
    return w * (m_seitenende - spaltenanfang()) / float(lineal::breite);
}

float Leerlistenentwurf::spaltenanfangGerundet() const
{
    return alsSingle(formatieren(spaltenanfang(), QStringLiteral("0.0")));
}

QString Leerlistenentwurf::positionsanzeige(float x) const
{
    const float p = zuCm(x);
    // Compared against the current line end, not the page end, so markers can only go on the
    // visible line.
    if (p > m_strichende)
        return QString::fromLatin1(lineal::dahinter);
    // Compared against the rounded start, so the fixed marker's own position never offers a second
    // marker.
    if (p <= spaltenanfangGerundet())
        return QString::fromLatin1(lineal::davor);
    return formatieren(p, QStringLiteral("0.0"));
}

bool Leerlistenentwurf::istPosition(const QString &anzeige)
{
    return anzeige != QLatin1String(lineal::dahinter) && anzeige != QLatin1String(lineal::davor)
           && anzeige != QLatin1String(lineal::keineAnzeige) && !anzeige.isEmpty();
}

// Tags are number texts; the deleted tag "999" reads as a value past any page.
float Leerlistenentwurf::position(int i) const { return alsSingle(Image3.at(i).Tag); }

void Leerlistenentwurf::tauschen(int j)
{
    // Positions move; texts, alignments and visibility stay with their index.
    std::swap(Image3[j], Image3[j + 1]);
}

void Leerlistenentwurf::strichhin(const QString &position)
{
    // n is the count before the new marker is appended.
    const int n = anzahl();
    // New boxes copy box 0, so they take its alignment; only their text is cleared.
    Kopfbox oben = text1.first();
    oben.Text.clear();
    oben.Visible = true;
    Kopfbox unten = Text2.first();
    unten.Text.clear();
    unten.Visible = zweiteZeile;
    text1.append(oben);
    Text2.append(unten);
    Image3.append(Markierung{position, ganzeTwips(zuTwips(doubleLesen(position).wert))});
    // Bubble passes that move the appended marker left into place. Because tauschen moves only
    // markers, heading texts keep their index, and a marker set left of others shifts which column
    // carries which text.
    for (int pass = 0; pass <= n; ++pass)
        for (int j = 0; j <= n - 1 - pass; ++j)
            if (this->position(j + 1) < this->position(j))
                tauschen(j);
}

void Leerlistenentwurf::ueberan()
{
    const int n = anzahl();
    // Every box but the last spans from its marker to the next one.
    for (int i = 0; i <= n - 2; ++i) {
        const float breite = float(breiteTwips(double(position(i + 1)) - double(position(i))));
        text1[i].Width = Text2[i].Width = breite;
        text1[i].Visible = true;
        Text2[i].Visible = zweiteZeile;
    }
    const int letzte = n - 1;
    // A last marker on or past the line end leaves no column, so its boxes are hidden and narrow.
    if (position(letzte) >= m_strichende) {
        text1[letzte].Width = Text2[letzte].Width = lineal::verborgeneBreite;
        text1[letzte].Visible = Text2[letzte].Visible = false;
    } else {
        const float breite = float(breiteTwips(double(m_strichende) - double(position(letzte))));
        text1[letzte].Width = Text2[letzte].Width = breite;
        text1[letzte].Visible = true;
        Text2[letzte].Visible = zweiteZeile;
    }
    // Box 0 shows only on a usable page whose line end differs from the column start.
    text1[0].Visible = m_nutzbar && spaltenanfang() != m_strichende;
    Text2[0].Visible = text1[0].Visible && zweiteZeile;
}

void Leerlistenentwurf::markierungloeschen(int i)
{
    const int n = anzahl();
    // Marker 0 and indices out of range are ignored.
    if (i < 1 || i >= n)
        return;
    // One bubble pass carries the largest value to the end, so the marked entry becomes the last
    // one and is removed there.
    Image3[i].Tag = QString::fromLatin1(lineal::geloescht);
    for (int j = 0; j <= n - 2; ++j)
        if (position(j + 1) < position(j))
            tauschen(j);
    Image3.removeLast();
    text1.removeLast();
    Text2.removeLast();
    ueberan();
}

void Leerlistenentwurf::strichlaengesetzen(int wert)
{
    m_spinnerWert = qint16(std::clamp(wert, 0, int(m_spinnerMax)));
    // Example: links 1 and wert 10 give 7 + 5 = 12.0 cm.
    m_strichende = alsSingle(formatieren(double(m_links + 6.0f) + m_spinnerWert * 0.5, QStringLiteral("0.0")));
    m_linienende = ganzeTwips(zuTwips(m_strichende));
    // Sorted: the markers beyond the line end are the last ones.
    while (anzahl() > 1 && position(anzahl() - 1) > m_strichende) {
        Image3.removeLast();
        text1.removeLast();
        Text2.removeLast();
    }
    ueberan();
}

void Leerlistenentwurf::allesloeschen()
{
    Image3.resize(1);
    text1.resize(1);
    Text2.resize(1);
    text1[0].Text.clear();
    Text2[0].Text.clear();
    m_linienende = lineal::ende;
    // strichlaengesetzen is skipped when the spinner is already at its maximum.
    if (m_spinnerWert != m_spinnerMax)
        strichlaengesetzen(m_spinnerMax);
    ueberan();
}

void Leerlistenentwurf::standardliste()
{
    allesloeschen();
    // i is even, so i / 2 counts whole centimetres. With spinnerMax 22 the markers go at 8 … 18,
    // and the one at the line end gets a hidden box.
    for (int i = 2; i <= m_spinnerMax; i += 2)
        strichhin(zahlText(float(m_links + 6.0f + float(i / 2))));
    ueberan();
}

void Leerlistenentwurf::zweitezeilesetzen(bool an)
{
    zweiteZeile = an;
    // Every second-row box follows the switch; ueberan then sets the visibility again per column.
    for (Kopfbox &box : Text2)
        box.Visible = an;
    ueberan();
}

int ausrichtungscodeholen(qint16 ausrichtung)
{
    switch (ausrichtung) {
    case 0: return 1;
    case 1: return 7;
    case 2: return 4;
    default: return 0;
    }
}
