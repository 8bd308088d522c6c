#pragma once
// A recording print target with fixed text metrics for the print tests:
// every character 0.2 cm wide, every line 0.5 cm high, on a page 20 cm (or
// the given width) by 28 cm measured in centimetres.
#include "printing/aufzeichnungsziel.h"

#include <QCryptographicHash>
#include <QStringList>

constexpr double twipsJeCm = 1440.0 / 2.54;

class Festziel : public Aufzeichnungsziel {
public:
    explicit Festziel(double breiteCm = 20) : Aufzeichnungsziel(QSizeF(breiteCm * twipsJeCm, 28 * twipsJeCm))
    {
        setScaleMode(7);
    }

    // Texts as "text|x|y" and lines as "x1|y1-x2|y2", in cm with three decimals.
    QStringList texte() const
    {
        QStringList liste;
        for (const Zeichenbefehl &b : befehle())
            if (b.art == Zeichenbefehl::Text)
                liste << QStringLiteral("%1|%2|%3").arg(b.text, cm(b.a.x()), cm(b.a.y()));
        return liste;
    }
    QStringList linien() const
    {
        QStringList liste;
        for (const Zeichenbefehl &b : befehle())
            if (b.art == Zeichenbefehl::Linie)
                liste << QStringLiteral("%1|%2-%3|%4").arg(cm(b.a.x()), cm(b.a.y()), cm(b.b.x()), cm(b.b.y()));
        return liste;
    }
    static QString cm(double twips) { return QString::number(twips / twipsJeCm + 0.0, 'f', 3).replace(QStringLiteral("-0.000"), QStringLiteral("0.000")); }

protected:
    QSizeF textmass(const QString &zeile, const QFont &) const override
    {
        return QSizeF(zeile.size() * 0.2 * twipsJeCm, 0.5 * twipsJeCm);
    }
};

// Everything a recorded page draws, one line per operation: its kind, its
// corners in twips to three decimals, its text, font, pen and colour. Two
// pages with the same lines are the same picture.
inline QStringList seitenbefehle(const Aufzeichnungsziel &seite)
{
    QStringList liste;
    const auto zahl = [](double d) { return QString::number(d, 'f', 3); };
    for (const Zeichenbefehl &b : seite.befehle())
        liste << QStringLiteral("%1 %2,%3 %4,%5 %6 %7 %8 %9 %10")
                     .arg(int(b.art))
                     .arg(zahl(b.a.x()), zahl(b.a.y()), zahl(b.b.x()), zahl(b.b.y()), b.text, b.schrift.toString(),
                          zahl(b.stiftbreite), QString::number(int(b.stil)), b.farbe.name());
    return liste;
}

// A short fingerprint of seitenbefehle in any order: black on white, the
// order of drawing does not change the picture.
inline QString seitenpruefsumme(const Aufzeichnungsziel &seite)
{
    QStringList befehle = seitenbefehle(seite);
    befehle.sort();
    return QString::fromLatin1(
        QCryptographicHash::hash(befehle.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}
