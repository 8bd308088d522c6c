#pragma once
// Display styles that tell themselves apart, and the style a grid cell shows.
#include "core/globals.h"
#include "core/olefarbe.h"
#include "platform/flexgrid.h"

// Style i: background blue i + 1 (red 0x40), foreground green i + 1, flags by i.
inline Zellstil teststil(int i)
{
    Zellstil s;
    s.hintergrund = ((i + 1) << 16) | 0x40;
    s.vordergrund = (i + 1) << 8;
    s.fett = i % 2 == 1;
    s.kursiv = i % 3 == 0;
    s.unterstrichen = i % 4 == 0;
    return s;
}

inline void teststileSetzen()
{
    for (int i = 0; i < 14; ++i)
        einstellungen.farben[size_t(i)] = teststil(i);
}

// The display style of einstellungen a cell shows, or -1.
inline int stilDerZelle(const FlexGrid &g, int r, int c)
{
    for (int i = 0; i < 14; ++i) {
        const Zellstil &s = einstellungen.farben[size_t(i)];
        if (g.CellBackColor(r, c) == olefarbe(s.hintergrund) && g.CellForeColor(r, c) == olefarbe(s.vordergrund)
            && g.CellFontBold(r, c) == s.fett && g.CellFontItalic(r, c) == s.kursiv
            && g.CellFontUnderline(r, c) == s.unterstrichen)
            return i;
    }
    return -1;
}
