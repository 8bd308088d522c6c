#pragma once
// Design steps for the blank-list tests, one per text: "+12,5" a click that
// sets a marker at that position (strichhin, ueberan), "-2" deletes marker
// 2, "L20" sets the line spinner to 20, "D" deletes all, "S" makes the
// standard list, "Z1"/"Z0" turns the second heading row on/off, "T1=A" and
// "U1=A" type A into box 1 of the first/second row, "R1=2"/"Q1=2" set the
// alignment of box 1 of the first/second row.
#include "core/werteformate.h"
#include "printing/leerlistenentwurf.h"

#include <QStringList>

inline void entwurfschritte(Leerlistenentwurf &e, const QStringList &schritte)
{
    for (const QString &s : schritte) {
        const QChar art = s.at(0);
        const QString rest = s.mid(1);
        const int index = rest.section(u'=', 0, 0).toInt();
        const QString wert = rest.section(u'=', 1);
        if (art == u'+') {
            e.strichhin(rest);
            e.ueberan();
        } else if (art == u'-') {
            e.markierungloeschen(index);
        } else if (art == u'L') {
            e.strichlaengesetzen(index);
        } else if (art == u'D') {
            e.allesloeschen();
        } else if (art == u'S') {
            e.standardliste();
        } else if (art == u'Z') {
            e.zweitezeilesetzen(index != 0);
        } else if (art == u'T') {
            e.text1[index].Text = wert;
        } else if (art == u'U') {
            e.Text2[index].Text = wert;
        } else if (art == u'R') {
            e.text1[index].Alignment = qint16(wert.toInt());
        } else if (art == u'Q') {
            e.Text2[index].Alignment = qint16(wert.toInt());
        }
    }
}

// The design as text, one column per item: "Tag(Left)=text1/Text2@width",
// the width in cm ("-" while the first-row box is hidden), "*" when the
// second-row box is shown.
inline QString entwurfstext(const Leerlistenentwurf &e)
{
    QStringList spalten;
    for (int i = 0; i < e.anzahl(); ++i) {
        const Kopfbox &oben = e.text1.at(i);
        const Kopfbox &unten = e.Text2.at(i);
        spalten << QStringLiteral("%1(%2)=%3/%4@%5%6")
                       .arg(e.Image3.at(i).Tag)
                       .arg(e.Image3.at(i).Left)
                       .arg(oben.Text, unten.Text,
                            oben.Visible ? formatieren(double(e.breiteCm(oben.Width)), QStringLiteral("0.0"))
                                         : QStringLiteral("-"),
                            unten.Visible ? QStringLiteral("*") : QString());
    }
    return spalten.join(QStringLiteral("; "));
}
