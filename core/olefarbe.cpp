/*
 * Converts between stored colour values and QColor. olefarbe splits a value into its red, green
 * and blue bytes. A value with the top bit set is instead read as a system colour index in its low
 * byte. Such an index goes through the application's palette where it has a role there, otherwise
 * through a fixed table of classic values. olewert packs a colour back into the plain form, and
 * palettenfarbe reads a fixed 16-colour table.
 */
#include "core/olefarbe.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace {

// Palette roles of the system colours the program's windows use.
std::optional<QPalette::ColorRole> paletterolle(int index)
{
    // Only these indices have a palette role; every other index falls back to the classic table.
    switch (index) {
    case 4: return QPalette::Window;           // menu
    case 5: return QPalette::Base;             // window
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 13: return QPalette::Highlight;       // selection
    case 14: return QPalette::HighlightedText; // selected text
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Mid;             // button shadow
    case 18: return QPalette::ButtonText;      // button text
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // dark shadow
    case 22: return QPalette::Midlight;        // 3D light
    case 23: return QPalette::ToolTipText;     // info text
    case 24: return QPalette::ToolTipBase;     // info background
    default: return std::nullopt;
    }
}

QColor systemfarbe(int index)
{
    // The palette is used only where a QGuiApplication exists, and its Active group is read.
    if (const auto rolle = paletterolle(index); rolle && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Active, *rolle);
    static constexpr std::array<QRgb, 25> klassisch = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
        0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
        0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1,
    };
    // A low byte from 25 to 255 finds no table entry and gives black.
    return index < int(klassisch.size()) ? QColor(klassisch[size_t(index)]) : QColor(Qt::black);
}

} // namespace

QColor olefarbe(qint32 wert)
{
    const quint32 w = quint32(wert);
    // For example, 0x80000008 looks up index 8, the window text.
    if (w & 0x80000000u)
        return systemfarbe(int(w & 0xFFu));
    // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(w & 0xFFu), int((w >> 8) & 0xFFu), int((w >> 16) & 0xFFu));
}

QColor palettenfarbe(int index)
{
    static const QColor farben[16] = {
        {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},   {128, 0, 0},   {128, 0, 128},
        {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    };
    // The double modulo keeps negative indices in range: -1 gives 15.
    return farben[((index % 16) + 16) % 16];
}

// Alpha is dropped. Channels of 0 to 255 never set the top bit, so the result is always a plain
// colour.
qint32 olewert(const QColor &farbe) { return qint32(farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16)); }
