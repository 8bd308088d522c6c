#pragma once
// The words of a PDF the printer wrote, read back with pdftotext -bbox: page
// (from 1), text, top left and bottom right corner in cm from the printable
// area's corner.
#include "printing/druckerziel.h"

#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

struct Pdfwort {
    int seite = 0;
    QString text;
    double x = -1;
    double y = -1;
    double x2 = -1;
    double y2 = -1;
};

inline QList<Pdfwort> pdfwoerter(const QString &datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    const QRectF flaeche = Printer().seitenlayout().paintRect(QPageLayout::Point);
    QList<Pdfwort> woerter;
    int seite = 0;
    static const QRegularExpression zeile(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
                       "([^<]*)</word>"));
    for (auto it = zeile.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++seite;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const auto cm = [&](int i, double rand) { return (m.captured(i).toDouble() - rand) * 2.54 / 72; };
        woerter << Pdfwort{seite, text, cm(1, flaeche.left()), cm(2, flaeche.top()), cm(3, flaeche.left()),
                           cm(4, flaeche.top())};
    }
    return woerter;
}

// Page sizes of a PDF in points, as pdfinfo reports them ("842x595").
inline QStringList pdfseiten(const QString &datei)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("99"), datei});
    p.waitForFinished(30000);
    QStringList seiten;
    static const QRegularExpression groesse(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+)"));
    for (auto it = groesse.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        seiten << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return seiten;
}

inline QStringList pdfseitentext(const QList<Pdfwort> &woerter, int seite)
{
    QStringList t;
    for (const Pdfwort &w : woerter)
        if (w.seite == seite)
            t << w.text;
    return t;
}

// The first word of that text on the page; x = -1 when there is none.
inline Pdfwort pdfwort(const QList<Pdfwort> &woerter, int seite, const QString &text)
{
    for (const Pdfwort &w : woerter)
        if (w.seite == seite && w.text == text)
            return w;
    return Pdfwort{seite, text, -1, -1};
}

// Words that overlap other words of their line (their heights overlap by
// more than a third of the lower one's), one "word | word" per pair: text
// printed over text.
inline QStringList pdfueberdeckungen(const QList<Pdfwort> &woerter)
{
    QStringList paare;
    for (qsizetype i = 0; i < woerter.size(); ++i)
        for (qsizetype j = i + 1; j < woerter.size(); ++j) {
            const Pdfwort &a = woerter.at(i), &b = woerter.at(j);
            const double zeile = std::min(a.y2, b.y2) - std::max(a.y, b.y);
            const double breite = std::min(a.x2, b.x2) - std::max(a.x, b.x);
            if (a.seite == b.seite && zeile > std::min(a.y2 - a.y, b.y2 - b.y) / 3 && breite > 0.01)
                paare << QStringLiteral("%1 (%2-%3) | %4 (%5-%6)")
                             .arg(a.text).arg(a.x, 0, 'f', 2).arg(a.x2, 0, 'f', 2)
                             .arg(b.text).arg(b.x, 0, 'f', 2).arg(b.x2, 0, 'f', 2);
        }
    return paare;
}
