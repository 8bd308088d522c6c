#pragma once
// Grade books as the companion app sends them, for the receiver's tests.
#include "core/zeileverwuerfeln.h"
#include "tests/hilfen/testdateien.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A whole grade book: the hand-made 7a-Mathematik with the subject (line 1),
// the name (line 9) and, when given, the class teacher (line 2) put in; every
// line scrambled and ended by CR LF.
inline QByteArray buchtext(const QString &bezeichnung, const QString &fach, const QString &klassleiter = {})
{
    QList<QByteArray> zeilen = lesen(vorlage(QStringLiteral("7a-Mathematik.dat"))).split('\n');
    zeilen[0] = zeileverwuerfeln(fach, true).toLatin1() + '\r';
    zeilen[8] = zeileverwuerfeln(bezeichnung, true).toLatin1() + '\r';
    if (!klassleiter.isEmpty())
        zeilen[1] = zeileverwuerfeln(klassleiter, true).toLatin1() + '\r';
    return zeilen.join('\n');
}

// The first n lines of text, each with its line end.
inline QByteArray ersteZeilen(const QByteArray &text, int n)
{
    qsizetype ende = 0;
    for (int i = 0; i < n; ++i)
        ende = text.indexOf('\n', ende) + 1;
    return text.left(ende);
}
