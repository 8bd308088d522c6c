#pragma once
// The blank class list as the teacher lays it out on the ruler of the
// designer: column markers in centimetres, one or two rows of heading boxes
// above the columns, the length of the ruled line and the number of copies.
// The designer window shows this state; the print job reads it. Positions
// are centimetres from the left edge of the printable page; the ruler shows
// the part right of the name column between x 1900 and 6500 twips.
#include <QList>
#include <QString>

namespace lineal {
inline constexpr int anfang = 1900; // twips: the column start on the window
inline constexpr int ende = 6500;   // twips: the page end on the window
inline constexpr int breite = ende - anfang;
// Top of the vertical lines and markers with one or two heading rows.
inline constexpr int obenEineZeile = 1150;
inline constexpr int obenZweiZeilen = 780;
// Width of a hidden heading box.
inline constexpr float verborgeneBreite = 100;
// Marker tag that sorts behind every position on a page.
inline constexpr char geloescht[] = "999";
// Position display before the mouse first moved, beyond the line end, at or
// before the column start.
inline constexpr char keineAnzeige[] = "---";
inline constexpr char dahinter[] = ">>>>";
inline constexpr char davor[] = "<<<<";
} // namespace lineal

// Where the designed columns may end, fixed when the designer loads: the
// column start plus the largest whole number of centimetres that stays
// half a centimetre inside the printable width; spinnerMax counts its half
// centimetres. A page without one such centimetre is not nutzbar: the page
// end is then the column start and nothing can be designed.
struct Seitenende {
    float cm = 0;
    qint16 spinnerMax = 0;
    bool nutzbar = false;
};
Seitenende seitenendeermitteln(float links, float skalenbreite);

// A column marker: its position as the text it was set with (German number
// form) and its left edge on the ruler in twips.
struct Markierung {
    QString Tag;
    int Left = lineal::anfang;
};

// A heading box above column i. Alignment 0 left, 1 right, 2 centred; Width
// in twips on the ruler (not rounded).
struct Kopfbox {
    QString Text;
    qint16 Alignment = 2;
    float Width = lineal::breite;
    bool Visible = true;
};

class Leerlistenentwurf {
public:
    // A fresh design for a printer with the left offset links and the
    // printable width skalenbreite (cm): one column over the whole line, the
    // second heading row off, one copy.
    void laden(float links, float skalenbreite);

    // Ruler mapping. Without a usable page every position lies at the
    // column start.
    double zuTwips(double cm) const;
    float zuCm(float x) const;
    // A width on the ruler in twips for a width in cm.
    double breiteTwips(double cm) const;
    // The width in cm of w twips on the ruler.
    float breiteCm(float w) const;

    float spaltenanfang() const { return m_links + 6; }
    // The column start as the designer shows it ("0.0" read back).
    float spaltenanfangGerundet() const;
    float links() const { return m_links; }
    float seitenende() const { return m_seitenende; }
    float strichende() const { return m_strichende; }
    bool nutzbar() const { return m_nutzbar; }
    qint16 spinnerMax() const { return m_spinnerMax; }
    qint16 spinnerWert() const { return m_spinnerWert; }
    // Right end of the window's horizontal lines, top of its vertical lines.
    int linienende() const { return m_linienende; }
    int linienoben() const { return zweiteZeile ? lineal::obenZweiZeilen : lineal::obenEineZeile; }

    // The position display for a mouse at x twips: a position ("12,5"),
    // ">>>>" beyond the line end or "<<<<" at or before the column start.
    QString positionsanzeige(float x) const;
    // True when a display text is a position where a marker may go.
    static bool istPosition(const QString &anzeige);

    // Position of marker i in cm, read from its tag.
    float position(int i) const;
    int anzahl() const { return int(Image3.size()); }

    // Adds a marker with its two heading boxes at the position text and
    // sorts the markers; the caller runs ueberan afterwards.
    void strichhin(const QString &position);
    // Width and visibility of every heading box from the markers.
    void ueberan();
    // Deletes marker i (1 .. anzahl - 1): the column left of it reaches to
    // the next marker, the last heading text goes.
    void markierungloeschen(int i);
    // The line length spinner: line end = column start + wert half cm;
    // markers beyond it go.
    void strichlaengesetzen(int wert);
    // Every marker but the fixed one goes, both texts of box 0 are cleared,
    // the line returns to full length.
    void allesloeschen();
    // One empty column per whole centimetre from the column start to the page end.
    void standardliste();
    // Second heading row on or off.
    void zweitezeilesetzen(bool an);

    QList<Markierung> Image3;
    QList<Kopfbox> text1;
    QList<Kopfbox> Text2;
    bool zweiteZeile = false;
    int kopien = 1;

private:
    void tauschen(int j);

    float m_links = 0;
    float m_seitenende = 0;
    float m_strichende = 0;
    qint16 m_spinnerMax = 0;
    qint16 m_spinnerWert = 0;
    bool m_nutzbar = false;
    int m_linienende = lineal::ende;
};

// The placement code of the text routine for a heading box's Alignment,
// vertically centred: 0 (left) 1, 1 (right) 7, 2 (centred) 4, any other 0.
int ausrichtungscodeholen(qint16 ausrichtung);
