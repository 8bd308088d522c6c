/*
 * Keeps a grid's cells in one row-major vector of rows × columns, with per-row data and heights
 * and per-column attributes beside it. Changing the column count repacks every row, while changing
 * the row count only grows or cuts the vector's end. Moving a column rotates it within each row
 * and within the column attributes.
 */
#include "platform/flexgridmodell.h"

#include <algorithm>

FlexGridModell::FlexGridModell(int zeilen, int spalten)
{
    // Columns come first: with no rows yet, setSpalten only sizes the attributes, and setZeilen
    // then allocates zeilen × spalten cells.
    setSpalten(spalten);
    setZeilen(zeilen);
}

void FlexGridModell::setZeilen(int zeilen)
{
    zeilen = std::max(0, zeilen);
    m_zellen.resize(std::size_t(zeilen) * m_spalten);
    m_zeilenDaten.resize(zeilen, 0);
    m_zeilenHoehe.resize(zeilen, -1);
    m_zeilen = zeilen;
}

void FlexGridModell::setSpalten(int spalten)
{
    spalten = std::max(0, spalten);
    if (spalten != m_spalten && m_zeilen > 0) {
        std::vector<FlexZelle> neu(std::size_t(m_zeilen) * spalten);
        // With 3 columns shrinking to 2, bleiben is 2, so row 1's cells 3 and 4 move to 2 and 3,
        // and cell 5 is dropped.
        const int bleiben = std::min(spalten, m_spalten);
        for (int z = 0; z < m_zeilen; ++z)
            std::move(m_zellen.begin() + std::ptrdiff_t(z) * m_spalten,
                      m_zellen.begin() + std::ptrdiff_t(z) * m_spalten + bleiben,
                      neu.begin() + std::ptrdiff_t(z) * spalten);
        m_zellen.swap(neu);
    }
    m_spaltenAttr.resize(spalten);
    m_spalten = spalten;
}

void FlexGridModell::leeren()
{
    for (FlexZelle &z : m_zellen)
        z.leeren();
}

void FlexGridModell::spalteVerschieben(int von, int nach)
{
    if (!spalteGueltig(von) || !spalteGueltig(nach) || von == nach)
        return;
    // A rotation of the range between the two positions moves the one column
    // and shifts the others by one in the same pass.
    auto drehen = [von, nach](auto anfang) {
        // Moving column 1 to 3 rotates [1,4) with its middle at 2, so order 0,1,2,3 becomes
        // 0,2,3,1.
        if (von < nach)
            std::rotate(anfang + von, anfang + von + 1, anfang + nach + 1);
        else
            std::rotate(anfang + nach, anfang + von, anfang + von + 1);
    };
    for (int z = 0; z < m_zeilen; ++z)
        drehen(m_zellen.begin() + std::ptrdiff_t(z) * m_spalten);
    drehen(m_spaltenAttr.begin());
}
