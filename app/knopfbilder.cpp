/*
 * Supplies the main window's button pictures by number and the program icon. knopfbildholen takes
 * seven numbers from the current style and paints every other known number from zeichnungen(), a
 * table of drawing functions on a 16-unit grid. gezeichnet renders each drawing at 16 and 32
 * pixels, and the result is cached per number. knopfbildnummern joins both sets, and programmbild
 * paints its own picture once on a 32-unit grid.
 */
#include "app/knopfbilder.h"

#include "core/rahmen.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

using Zeichnung = std::function<void(QPainter &)>;

// An icon drawn on a 16 × 16 grid at 16 and 32 pixels.
QIcon gezeichnet(const Zeichnung &zeichnen)
{
    QIcon bild;
    // Each size gets its own pixmap, and scaling by groesse/16 (1 or 2) lets every drawing use the
    // same grid coordinates.
    for (const int groesse : {16, 32}) {
        QPixmap p(groesse, groesse);
        p.fill(Qt::transparent);
        QPainter maler(&p);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.scale(groesse / 16.0, groesse / 16.0);
        zeichnen(maler);
        // The painter is ended before the pixmap is added, so the drawing is complete when the
        // icon takes it.
        maler.end();
        bild.addPixmap(p);
    }
    return bild;
}

const QColor tinte(40, 40, 40);

void drucker(QPainter &p)
{
    p.setPen(QPen(tinte, 1));
    p.setBrush(Qt::white);
    // With a 1-unit pen, edges on half units such as 4.5 fill whole pixel rows at 16 pixels
    // instead of blurring over two.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));             // paper in
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));             // paper out
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13), QPointF(10, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 60));
    p.drawEllipse(QPointF(12.5, 7.5), 0.9, 0.9);
}

void kalender(QPainter &p)
{
    p.setPen(QPen(tinte, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
    p.setPen(QPen(tinte, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 1), QPointF(4.5, 4));
    p.drawLine(QPointF(11.5, 1), QPointF(11.5, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    // A grid of 3 rows by 4 days, with columns at x 3, 5.7, 8.4 and 11.1 and rows at y 7.5, 9.7
    // and 11.9, all inside the sheet.
    for (int zeile = 0; zeile < 3; ++zeile)
        for (int tag = 0; tag < 4; ++tag)
            p.drawRect(QRectF(3 + tag * 2.7, 7.5 + zeile * 2.2, 1.6, 1.4));
}

void uhr(QPainter &p)
{
    p.setPen(QPen(tinte, 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(QPen(tinte, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    p.setPen(Qt::NoPen);
    p.setBrush(tinte);
    // Four dots, for i 0, 3, 6 and 9. x uses sin and y subtracts cos because y grows downward, so
    // i = 0 lands at (8, 2.7), the top.
    for (int i = 0; i < 12; i += 3) {
        const double w = i * 3.14159265 / 6;
        p.drawEllipse(QPointF(8 + 5.3 * std::sin(w), 8 - 5.3 * std::cos(w)), 0.6, 0.6);
    }
}

void gewichte(QPainter &p)
{
    // A balance: the weights of the columns; drawn a little smaller than the
    // grid, so that a caption beside it keeps its distance.
    p.translate(8, 8);
    // Translating, scaling and translating back shrinks about (8, 8): x 15.2 becomes 8 + 0.8 × 7.2
    // = 13.76.
    p.scale(0.8, 0.8);
    p.translate(-8, -8);
    p.setPen(QPen(tinte, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 2), QPointF(8, 14));
    p.drawLine(QPointF(4.5, 14.5), QPointF(11.5, 14.5));
    p.drawLine(QPointF(2, 4), QPointF(14, 4));
    p.setPen(QPen(tinte, 0.8));
    p.drawLine(QPointF(2, 4), QPointF(0.8, 9));
    p.drawLine(QPointF(2, 4), QPointF(3.2, 9));
    p.drawLine(QPointF(14, 4), QPointF(12.8, 9));
    p.drawLine(QPointF(14, 4), QPointF(15.2, 9));
    p.setBrush(QColor(230, 180, 40));
    // Angles are in sixteenths of a degree. Starting at 180° and spanning 180° gives the ellipse's
    // lower half, a pan whose flat top lies at y 9, where the strings end.
    p.drawChord(QRectF(0.3, 6.5, 3.4, 5), 180 * 16, 180 * 16);
    p.drawChord(QRectF(12.3, 6.5, 3.4, 5), 180 * 16, 180 * 16);
}

void spalte(QPainter &p, bool dazu)
{
    p.setPen(QPen(tinte, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 9, 13));
    p.drawLine(QPointF(4.5, 1.5), QPointF(4.5, 14.5));
    p.drawLine(QPointF(7.5, 1.5), QPointF(7.5, 14.5));
    // Three inner lines split the 13-unit height into four rows of 3.25.
    for (int z = 1; z < 4; ++z)
        p.drawLine(QPointF(1.5, 1.5 + z * 3.25), QPointF(10.5, 1.5 + z * 3.25));
    p.setPen(Qt::NoPen);
    // Green for inserting, red for removing. The bar overlaps the table's right edge.
    p.setBrush(dazu ? QColor(30, 150, 30) : QColor(200, 30, 30));
    p.drawRect(QRectF(9, 9.5, 7, 2.4));
    // The vertical bar turns the minus into a plus. Both bars are centred on (12.5, 10.7).
    if (dazu)
        p.drawRect(QRectF(11.3, 7.2, 2.4, 7));
}

void buchstabe(QPainter &p, const QString &zeichen, const QFont &schrift, bool linie)
{
    p.setPen(tinte);
    p.setFont(schrift);
    // The text box starts one unit above the grid, so the underline at 14.5 stays clear of the
    // letter.
    p.drawText(QRectF(0, -1, 16, 15), Qt::AlignCenter, zeichen);
    if (linie)
        p.drawLine(QPointF(4, 14.5), QPointF(12, 14.5));
}

QFont buchstabenschrift(bool fett, bool kursiv)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    // The pixel size is in grid units, so the painter's scale doubles it at 32 pixels.
    f.setPixelSize(12);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

void hintergrundfarbe(QPainter &p)
{
    p.setPen(QPen(tinte, 1));
    p.setBrush(QColor(255, 230, 80));
    p.drawRect(QRectF(1.5, 1.5, 13, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    // This red bar is the colour sample. schriftfarbe draws the same bar under its letter.
    p.drawRect(QRectF(1, 12, 14, 3.5));
}

void schriftfarbe(QPainter &p)
{
    QFont f = buchstabenschrift(true, false);
    // Smaller than the other letters, so the A fits above the bar.
    f.setPixelSize(11);
    p.setPen(tinte);
    p.setFont(f);
    p.drawText(QRectF(0, -1.5, 16, 13), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    p.drawRect(QRectF(1, 12, 14, 3.5));
}

// Text lines set left, centred or right (-1, 0, 1): the heading alignments.
void ausrichtung(QPainter &p, int seite)
{
    p.setPen(QPen(tinte, 1.2, Qt::SolidLine, Qt::FlatCap));
    for (int zeile = 0; zeile < 5; ++zeile) {
        // Lines alternate 12 and 8 long. Right-set lines end at 14, and centred ones start at 8 −
        // laenge/2, e.g. 4 to 12 for a short line.
        const double laenge = zeile % 2 ? 8 : 12;
        const double x = seite < 0 ? 2 : seite > 0 ? 14 - laenge : 8 - laenge / 2;
        p.drawLine(QPointF(x, 3.5 + 2.3 * zeile), QPointF(x + laenge, 3.5 + 2.3 * zeile));
    }
}

// A ruled list with a column every centimetre.
void standardliste(QPainter &p)
{
    p.setPen(QPen(tinte, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (int z = 1; z < 4; ++z)
        p.drawLine(QPointF(1.5, 1.5 + z * 3.25), QPointF(14.5, 1.5 + z * 3.25));
    p.setPen(QPen(QColor(30, 60, 200), 1));
    for (int s = 0; s < 3; ++s)
        p.drawLine(QPointF(6.5 + s * 2.7, 1.5), QPointF(6.5 + s * 2.7, 14.5));
}

const std::map<int, Zeichnung> &zeichnungen()
{
    // Built once, on first call. The lambdas fix the argument of the shared drawing functions.
    static const std::map<int, Zeichnung> tabelle = {
        {knopfbild::Drucken, drucker},
        {knopfbild::Gewichte, gewichte},
        {knopfbild::Kalender, kalender},
        {knopfbild::Linksbuendig, [](QPainter &p) { ausrichtung(p, -1); }},
        {knopfbild::Zentriert, [](QPainter &p) { ausrichtung(p, 0); }},
        {knopfbild::Rechtsbuendig, [](QPainter &p) { ausrichtung(p, 1); }},
        {knopfbild::Standardliste, standardliste},
        {knopfbild::SpalteEinfuegen, [](QPainter &p) { spalte(p, true); }},
        {knopfbild::SpalteEntfernen, [](QPainter &p) { spalte(p, false); }},
        {knopfbild::Uhr, uhr},
        {knopfbild::Hintergrundfarbe, hintergrundfarbe},
        {knopfbild::Schriftfarbe, schriftfarbe},
        {knopfbild::Fett, [](QPainter &p) { buchstabe(p, QStringLiteral("F"), buchstabenschrift(true, false), false); }},
        {knopfbild::Kursiv, [](QPainter &p) { buchstabe(p, QStringLiteral("K"), buchstabenschrift(false, true), false); }},
        {knopfbild::Unterstrichen,
         [](QPainter &p) { buchstabe(p, QStringLiteral("U"), buchstabenschrift(false, false), true); }},
    };
    return tabelle;
}

QIcon stilbild(QStyle::StandardPixmap art)
{
    // Without a style an empty icon is returned.
    return QApplication::style() ? QApplication::style()->standardIcon(art) : QIcon();
}

} // namespace

QIcon knopfbildholen(int nummer)
{
    // The style pictures are fetched anew on every call and are not cached.
    switch (nummer) {
    case knopfbild::Ok: return stilbild(QStyle::SP_DialogOkButton);
    case knopfbild::Abbruch: return stilbild(QStyle::SP_DialogCancelButton);
    case knopfbild::Hilfe: return stilbild(QStyle::SP_DialogHelpButton);
    case knopfbild::Loeschen: return stilbild(QStyle::SP_TrashIcon);
    case knopfbild::Hinzufuegen: return stilbild(QStyle::SP_FileDialogNewFolder);
    case knopfbild::Schluessel: return stilbild(QStyle::SP_FileDialogDetailedView);
    case knopfbild::Neu: return stilbild(QStyle::SP_FileIcon);
    default: break;
    }
    static std::map<int, QIcon> gemalt;
    // The lookup comes before the cache access, so an unknown number never adds an entry to
    // gemalt.
    const auto z = zeichnungen().find(nummer);
    if (z == zeichnungen().end())
        return QIcon();
    auto &bild = gemalt[nummer];
    // operator[] inserts a null icon for a new number; it is drawn once and reused afterwards.
    if (bild.isNull())
        bild = gezeichnet(z->second);
    return bild;
}

QList<int> knopfbildnummern()
{
    QList<int> nummern{knopfbild::Ok,          knopfbild::Abbruch,    knopfbild::Hilfe, knopfbild::Loeschen,
                       knopfbild::Hinzufuegen, knopfbild::Schluessel, knopfbild::Neu};
    for (const auto &[nummer, zeichnung] : zeichnungen())
        nummern.append(nummer);
    // The drawn numbers follow the style numbers, so the joined list needs sorting.
    std::sort(nummern.begin(), nummern.end());
    return nummern;
}

QIcon programmbild()
{
    // Built once, at four sizes from a 32-unit grid: 16 pixels scales by 0.5, 64 by 2.
    static const QIcon bild = [] {
        QIcon b;
        for (const int groesse : {16, 32, 48, 64}) {
            QPixmap p(groesse, groesse);
            p.fill(Qt::transparent);
            QPainter m(&p);
            m.setRenderHint(QPainter::Antialiasing);
            m.scale(groesse / 32.0, groesse / 32.0);
            // A green mark book with a red mark on its page.
            m.setPen(QPen(QColor(20, 70, 30), 1.5));
            m.setBrush(QColor(40, 130, 60));
            m.drawRoundedRect(QRectF(4, 2, 24, 28), 3, 3);
            m.setPen(Qt::NoPen);
            m.setBrush(QColor(250, 248, 235));
            m.drawRect(QRectF(9, 6, 16, 20));
            m.setPen(QPen(QColor(150, 170, 200), 1));
            for (int z = 0; z < 4; ++z)
                m.drawLine(QPointF(10, 10.5 + z * 4), QPointF(24, 10.5 + z * 4));
            // The mark drawn as a shape: a text would load a font for every size.
            m.setPen(Qt::NoPen);
            m.setBrush(QColor(200, 30, 30));
            const QPointF eins[] = {{14.5, 11}, {18.5, 7.5}, {20.5, 7.5}, {20.5, 23}, {22.5, 23}, {22.5, 25.5},
                                    {14, 25.5}, {14, 23},    {16.5, 23},  {16.5, 12}, {14.5, 13.5}};
            // std::size gives the 11 points, passed as the int count drawPolygon takes.
            m.drawPolygon(eins, int(std::size(eins)));
            m.end();
            b.addPixmap(p);
        }
        return b;
    }();
    return bild;
}
