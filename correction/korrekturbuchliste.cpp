#include "correction/korrekturbuchliste.h"

#include "core/dateiname.h"
#include "core/textdatei.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// The first two lines restored; fewer when the file has fewer or a line is
// not a stored line.
QStringList kopfzeilen(const QString &pfad)
{
    QStringList zeilen;
    if (!textzeilenLesen(pfad, zeilen, nullptr, Lesegrenzen{2}))
        return {};
    QStringList klar;
    for (const QString &z : std::as_const(zeilen)) {
        bool ok = false;
        const QString text = zeileverwuerfeln(z, false, &ok);
        if (!ok)
            break;
        klar << text;
    }
    return klar;
}

QString titel(const QString &pfad)
{
    const QStringList kopf = kopfzeilen(pfad);
    if (kopf.isEmpty())
        return QStringLiteral("(ohne lesbaren Titel)");
    return kopf[0] + QStringLiteral(" (") + kopf.value(1) + u')';
}

} // namespace

QList<Korrekturbucheintrag> korrekturbuecherlisten(const QString &ordner, const QString &stamm, bool sortieren)
{
    QList<Korrekturbucheintrag> liste;
    if (stamm.isEmpty())
        return liste;
    for (int n = 0; n <= 99; ++n) {
        // The path as the creation dialog builds it, so that an open window's Tag matches.
        const QString pfad = dateipfadImOrdner(ordner, stamm + QStringLiteral(".k%1").arg(n, 2, 10, QLatin1Char('0')));
        if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
            liste.append({pfad, titel(pfad)});
    }
    // Books kept side by side may read the same: each then shows what tells
    // it from the others, its file's number and its time of last change, on a
    // line of its own so that the narrow list shows them.
    QHash<QString, int> gleiche;
    for (const Korrekturbucheintrag &e : std::as_const(liste))
        ++gleiche[e.text];
    for (Korrekturbucheintrag &e : liste)
        if (gleiche.value(e.text) > 1)
            e.text += QStringLiteral("\nNr. ") + e.pfad.right(2) + QStringLiteral(", geändert am ")
                      + datumText(QFileInfo(e.pfad).lastModified());
    if (sortieren) {
        QCollator folge{QLocale(QLocale::German, QLocale::Germany)};
        folge.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(liste.begin(), liste.end(), [&folge](const Korrekturbucheintrag &a, const Korrekturbucheintrag &b) {
            return folge.compare(a.text, b.text) < 0;
        });
    }
    return liste;
}
