#pragma once
// The print target: the canvas a print job draws on, the printer or a page of
// the print preview (or a picture shown in a window). Like the old canvas
// objects it keeps a current position, a font, a pen and a colour, and it
// measures in its current scale unit (centimetres in every print job).
// Backends supply a few primitives in twips; everything else lives here, so
// one drawing routine serves every target.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

// One drawing operation, in twips from the top left corner of the drawable
// area. Lines and box outlines use the pen; text is placed by its top left
// corner.
struct Zeichenbefehl {
    enum Art { Linie, Rahmen, Flaeche, Text, Bild };
    Art art = Linie;
    QPointF a, b; // line ends or box corners; text: a = top left corner
    QColor farbe;
    double stiftbreite = 0; // twips; 0 = the device's thinnest line
    Qt::PenStyle stil = Qt::SolidLine;
    QString text;
    QFont schrift;
    QImage bild;
};

// Draws one operation on a painter whose device has sx by sy pixels per twip.
void befehlmalen(QPainter &maler, const Zeichenbefehl &befehl, double sx, double sy);

// How a line is drawn: a plain line, the outline of the box spanned by its
// two points, or that box filled.
enum class Linienart { Linie, Rahmen, Gefuellt };

// The units of ScaleMode.
namespace massstab {
inline constexpr int Benutzer = 0; // set through ScaleWidth and ScaleHeight
inline constexpr int Twips = 1;
inline constexpr int Punkte = 2;
inline constexpr int Pixel = 3;
inline constexpr int Zoll = 5;
inline constexpr int Millimeter = 6;
inline constexpr int Zentimeter = 7;
} // namespace massstab

class Druckziel {
public:
    virtual ~Druckziel();

    // Scale: 0 user-defined (after ScaleWidth/ScaleHeight were set), 1 twips,
    // 2 points, 3 pixels, 5 inches, 6 millimetres, 7 centimetres. Setting a
    // mode other than 0 puts the origin back to the top left corner.
    int ScaleMode() const { return m_modus; }
    void setScaleMode(int modus);
    // The drawable extent in the current unit. Setting one makes the scale
    // user-defined: the drawable area then spans that many units.
    float ScaleWidth() const;
    void setScaleWidth(float breite);
    float ScaleHeight() const;
    void setScaleHeight(float hoehe);
    float ScaleLeft() const { return m_links; }
    void setScaleLeft(float links);
    float ScaleTop() const { return m_oben; }
    void setScaleTop(float oben);

    // Current position, pen and colour; every drawing operation uses them.
    float CurrentX = 0;
    float CurrentY = 0;
    qint16 DrawWidth = 1; // line width in the device's pixels
    qint16 DrawStyle = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none (for DrawWidth 1 only)
    QColor ForeColor = Qt::black;

    QString FontName() const { return m_schrift.family(); }
    void setFontName(const QString &name);
    float FontSize() const { return float(m_schrift.pointSizeF()); }
    void setFontSize(float groesse);
    bool FontBold() const { return m_schrift.bold(); }
    void setFontBold(bool an) { m_schrift.setBold(an); }
    bool FontItalic() const { return m_schrift.italic(); }
    void setFontItalic(bool an) { m_schrift.setItalic(an); }
    bool FontUnderline() const { return m_schrift.underline(); }
    void setFontUnderline(bool an) { m_schrift.setUnderline(an); }
    bool FontStrikethru() const { return m_schrift.strikeOut(); }
    void setFontStrikethru(bool an) { m_schrift.setStrikeOut(an); }
    const QFont &Font() const { return m_schrift; }

    // Text measures in the current unit and font; a text with CR LF counts
    // its widest line and all its lines.
    float TextWidth(const QString &text) const;
    float TextHeight(const QString &text) const;
    // Prints at the current position without starting a new line: CurrentX
    // moves on by the text's width.
    void Print(const QString &text);

    // Line (x1, y1)-(x2, y2); the current position ends at (x2, y2).
    void Line(float x1, float y1, float x2, float y2, std::optional<QColor> farbe = {}, Linienart art = Linienart::Linie);
    // Line (x1, y1)-Step(dx, dy).
    void LineSchritt(float x1, float y1, float dx, float dy, std::optional<QColor> farbe = {},
                     Linienart art = Linienart::Linie);
    // Line -(x2, y2), from the current position.
    void LineBis(float x2, float y2, std::optional<QColor> farbe = {}, Linienart art = Linienart::Linie);
    // Line -Step(dx, dy), from the current position.
    void LineBisSchritt(float dx, float dy, std::optional<QColor> farbe = {}, Linienart art = Linienart::Linie);
    // The picture stretched into the box at (x, y) of the given size.
    void PaintPicture(const QImage &bild, float x, float y, float breite, float hoehe);
    // Clears what was drawn (where the target keeps it) and goes to the origin.
    virtual void Cls();

    // Identity: the printer's value differs from every other target's.
    virtual quintptr hDC() const { return quintptr(this); }
    // Outer size (the paper) in twips.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // Printer only; other targets ignore them.
    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual int Orientation() const; // 1 portrait, 2 landscape
    virtual void setOrientation(int) {}

protected:
    // The drawable area in twips.
    virtual QSizeF flaeche() const = 0;
    // The size of one device pixel in twips.
    virtual double twipsProPixel() const = 0;
    // Width and line height of one line of text in twips.
    virtual QSizeF textmass(const QString &zeile, const QFont &schrift) const = 0;
    virtual void malen(const Zeichenbefehl &befehl) = 0;

    QFont m_schrift;

private:
    double einheitX() const; // twips per unit
    double einheitY() const;
    QPointF twips(float x, float y) const;
    Zeichenbefehl stift(Zeichenbefehl::Art art, const QColor &farbe) const;

    int m_modus = 1;
    float m_breite = 0; // user scale extent
    float m_hoehe = 0;
    float m_links = 0;
    float m_oben = 0;
};
