#pragma once
// The cells and the row and column attributes behind FlexGrid: a flat
// row-major table, so that filling a grade book's grid costs one string
// assignment per cell. Widget-free; the grid widget draws it.
#include <QColor>
#include <QPixmap>
#include <QStaticText>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A cell's text laid out once for the font it was drawn with, so that a
// repaint draws glyphs without shaping the text again. The grid fills it on
// the first paint and empties it whenever the text or the cell's font flags
// change; stand names the grid font it was laid out for (0: stale).
struct FlexSatz {
    std::optional<QStaticText> text; // only for simple texts; most cells never need one
    QSizeF groesse;
    quint32 stand = 0;
    bool zahl = false;     // the text reads as a number (for the general alignment)
    bool einfach = false;  // one line without control characters: drawn from the layout
};

struct FlexZelle {
    QString text;
    QColor hintergrund;  // invalid: the grid's colour for the cell
    QColor vordergrund;  // invalid: the grid's colour for the cell
    qint8 fett = -1;     // -1: as the grid's font, else 0 or 1
    qint8 kursiv = -1;
    qint8 unterstrichen = -1;
    // Most cells carry no picture; a null pointer keeps them small.
    std::shared_ptr<const QPixmap> bild;
    mutable FlexSatz satz;

    // Back to an empty, unformatted cell.
    void leeren() { *this = FlexZelle(); }
};

class FlexGridModell {
public:
    // Alignment codes 0 to 8 = 3 x horizontal (left, centre, right) + vertical
    // (top, middle, bottom); 9 = general (text left, numbers right, middle).
    static constexpr int ausrichtungAllgemein = 9;

    FlexGridModell(int zeilen, int spalten);

    int zeilen() const { return m_zeilen; }
    int spalten() const { return m_spalten; }
    // Changing a count keeps the cells that remain; new rows and columns are
    // empty with default attributes.
    void setZeilen(int zeilen);
    void setSpalten(int spalten);

    bool gueltig(int zeile, int spalte) const
    {
        return zeile >= 0 && zeile < m_zeilen && spalte >= 0 && spalte < m_spalten;
    }
    bool zeileGueltig(int zeile) const { return zeile >= 0 && zeile < m_zeilen; }
    bool spalteGueltig(int spalte) const { return spalte >= 0 && spalte < m_spalten; }

    // Only for valid positions.
    FlexZelle &zelle(int zeile, int spalte) { return m_zellen[std::size_t(zeile) * m_spalten + spalte]; }
    const FlexZelle &zelle(int zeile, int spalte) const
    {
        return m_zellen[std::size_t(zeile) * m_spalten + spalte];
    }

    // Texts and formats of every cell; counts, sizes, alignments and the
    // row and column data stay.
    void leeren();

    // Moves column von to position nach with everything it carries (cells,
    // data, width, alignments); the columns between shift by one.
    void spalteVerschieben(int von, int nach);

    // Per row and column; -1 as height or width means the grid's default.
    qint32 zeilenDaten(int zeile) const { return m_zeilenDaten[zeile]; }
    void setZeilenDaten(int zeile, qint32 wert) { m_zeilenDaten[zeile] = wert; }
    int zeilenHoehe(int zeile) const { return m_zeilenHoehe[zeile]; }
    void setZeilenHoehe(int zeile, int twips) { m_zeilenHoehe[zeile] = twips; }

    qint32 spaltenDaten(int spalte) const { return m_spaltenAttr[spalte].daten; }
    void setSpaltenDaten(int spalte, qint32 wert) { m_spaltenAttr[spalte].daten = wert; }
    int spaltenBreite(int spalte) const { return m_spaltenAttr[spalte].breite; }
    void setSpaltenBreite(int spalte, int twips) { m_spaltenAttr[spalte].breite = twips; }
    int ausrichtung(int spalte) const { return m_spaltenAttr[spalte].ausrichtung; }
    void setAusrichtung(int spalte, int code) { m_spaltenAttr[spalte].ausrichtung = code; }
    int ausrichtungFest(int spalte) const { return m_spaltenAttr[spalte].ausrichtungFest; }
    void setAusrichtungFest(int spalte, int code) { m_spaltenAttr[spalte].ausrichtungFest = code; }

private:
    struct Spalte {
        qint32 daten = 0;
        int breite = -1;
        int ausrichtung = ausrichtungAllgemein;
        int ausrichtungFest = ausrichtungAllgemein;
    };

    int m_zeilen = 0;
    int m_spalten = 0;
    std::vector<FlexZelle> m_zellen;
    std::vector<qint32> m_zeilenDaten;
    std::vector<int> m_zeilenHoehe;
    std::vector<Spalte> m_spaltenAttr;
};
