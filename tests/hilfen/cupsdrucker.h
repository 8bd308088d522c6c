#pragma once
// The queue "KestroPDF" of the private CUPS server that druck_cups.sh starts
// for a print test: the program's printer set up on it, a printer dialog
// that the user confirms as it was primed, and what a finished job put on
// paper.
#include "core/globals.h"
#include "platform/druckerdialog.h"
#include "printing/druckauftrag.h"
#include "printing/druckereinstellen.h"
#include "printing/druckerziel.h"
#include "printing/textimrechteck.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTest>

inline const QString cupswarteschlange = QStringLiteral("KestroPDF");
// The second queue: the same driver with A4 only.
inline const QString cupsa4 = QStringLiteral("KestroA4");

class Bestaetigen : public Druckerdialog {
public:
    int aufrufe = 0;
    bool zeigen(QWidget *, Druckdialogwerte &) override
    {
        ++aufrufe;
        return true;
    }
};

// DejaVu Sans at 10 points on A4 portrait, offsets 1 cm and 0,5 cm; the jobs
// carry the title the script waits for.
inline void cupsdruckereinrichten()
{
    Druckereinstellung d;
    d.Name = cupswarteschlange;
    d.Font = QStringLiteral("DejaVu Sans");
    d.Size = 10;
    d.Orientation = 1;
    d.Linienbreite = 1;
    d.Papier = 9;
    druckereinstellen(d);
    einstellungen.drucker = d;
    einstellungen.drucker.Links = 1;
    einstellungen.drucker.Oben = 0.5f;
    Printer().DocName = qEnvironmentVariable("KESTRO_CUPS_TITEL");
}

// The two pages whose texts druck_cups.sh looks for unless told others.
inline bool probeseiten(Druckauftrag &a)
{
    textimrechteckausgeben(*a.ziel, QStringLiteral("Kestro Probedruck"), 2, 15, 0, 2, 1, 0, -3);
    a.neueSeite();
    textimrechteckausgeben(*a.ziel, QStringLiteral("Zweite Seite"), 2, 15, 0, 2, 1, 0, 0);
    return true;
}

// What a finished job put on paper: each page's size in points (as pdfinfo
// rounds it) and the paper the page log names.
struct Ausdruck {
    QList<QSizeF> seiten;
    QString papier;
};

// The page log's paper for the job titled titel; "" while it is not finished.
inline QString protokolliertesPapier(const QString &titel)
{
    QFile log(qEnvironmentVariable("KESTRO_CUPS_SEITENLOG"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &zeile : log.readAll().split('\n')) {
        const QStringList teile = QString::fromUtf8(zeile).split(u' ', Qt::SkipEmptyParts);
        const qsizetype i = teile.indexOf(titel);
        if (i >= 0 && i + 1 < teile.size())
            return teile.at(i + 1);
    }
    return {};
}

// No queue holds a job.
inline bool warteschlangeleer()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    return lpstat.waitForFinished(10000) && lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// Waits for the job titled titel to finish; its pages (none after a minute).
inline Ausdruck ausdruckholen(const QString &titel)
{
    Ausdruck a;
    if (!QTest::qWaitFor([&] { return !(a.papier = protokolliertesPapier(titel)).isEmpty() && warteschlangeleer(); },
                         60000))
        return a;
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1000"), qEnvironmentVariable("KESTRO_CUPS_DATEI")});
    pdfinfo.waitForFinished(10000);
    static const QRegularExpression seite(QStringLiteral(R"(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"),
                                          QRegularExpression::MultilineOption);
    for (auto treffer = seite.globalMatch(QString::fromUtf8(pdfinfo.readAllStandardOutput())); treffer.hasNext();) {
        const auto t = treffer.next();
        a.seiten.append(QSizeF(qRound(t.captured(1).toDouble()), qRound(t.captured(2).toDouble())));
    }
    return a;
}
