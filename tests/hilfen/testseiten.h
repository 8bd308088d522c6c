#pragma once
// A run of recording pages with fixed text metrics (druckhilfe.h): every new
// page is one more Festziel, and the texts of each page can be looked up.
#include "printing/seitenfolge.h"
#include "tests/hilfen/druckhilfe.h"

#include <QPointF>
#include <memory>
#include <vector>

// Like Festziel, but the line height follows the font: 0,05 cm a point (0,5 cm
// at 10 points), so that tables in a smaller font fit their rows.
class Kbziel : public Festziel {
public:
    using Festziel::Festziel;

protected:
    QSizeF textmass(const QString &zeile, const QFont &schrift) const override
    {
        return QSizeF(zeile.size() * 0.2 * twipsJeCm, schrift.pointSizeF() * 0.05 * twipsJeCm);
    }
};

class Testseiten : public Seitenfolge {
public:
    Testseiten() { neueSeite(); }
    void neueSeite() override
    {
        seiten.push_back(std::make_unique<Kbziel>());
        seiten.back()->setFontSize(10);
        ziel = seiten.back().get();
    }
    Kbziel &seite(size_t i) { return *seiten.at(i); }
    std::vector<std::unique_ptr<Kbziel>> seiten;
};

// The top left corner (cm) of the first text t on the page; (-1, -1) when
// there is none.
inline QPointF textort(const Aufzeichnungsziel &ziel, const QString &t)
{
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text && b.text == t)
            return b.a / twipsJeCm;
    return QPointF(-1, -1);
}

// Every text of the page, in drawing order.
inline QStringList seitentexte(const Aufzeichnungsziel &ziel)
{
    QStringList t;
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text)
            t << b.text;
    return t;
}
