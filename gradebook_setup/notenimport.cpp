/*
 * Plans a grade transfer between two grade books by exact pupil name and builds the transfer's
 * warning texts. importplan counts each name once in the target rows and once in the source, then
 * walks the source in order. It keeps a running count per name so the k-th namesake can take the
 * k-th target row.
 */
#include "gradebook_setup/notenimport.h"

#include "core/werteformate.h"

#include <QHash>

// Padding with two blanks and then cutting gives exactly two characters: "1" becomes "1 ", ""
// becomes two blanks, and "2-3" becomes "2-".
QString importnote(const QString &text) { return (text + QStringLiteral("  ")).left(2); }

QList<Importschritt> importplan(const QStringList &quellnamen, const QStringList &quellnoten,
                                const QStringList &zielnamen)
{
    // Each name's target rows and number of source pupils, counted once.
    QHash<QString, QList<int>> zielzeilen;
    // Rows are numbered from 1 in target order, so zielzeilen[name][k] is the k-th target pupil of
    // that name.
    for (qsizetype z = 0; z < zielnamen.size(); ++z)
        zielzeilen[zielnamen[z]].append(int(z) + 1);
    QHash<QString, int> inquelle;
    for (const QString &name : quellnamen)
        ++inquelle[name];
    QList<Importschritt> plan;
    QHash<QString, int> bisher; // source pupils of each name met so far
    for (qsizetype s = 0; s < quellnamen.size(); ++s) {
        Importschritt schritt;
        schritt.name = quellnamen[s];
        // A source list with fewer grades than names gives an empty text here, which becomes two
        // blanks.
        schritt.note = importnote(quellnoten.value(s));
        // k is this pupil's zero-based position among the source pupils of the same name.
        const int k = bisher[schritt.name]++;
        const QList<int> zeilen = zielzeilen.value(schritt.name);
        const int anzahl = inquelle.value(schritt.name);
        // For example, two source "Meyer" against three target "Meyer" differ in count. The first
        // source pupil gets the warning with (2, 3), the second gets neither row nor message, and
        // both keep zielzeile 0.
        if (zeilen.isEmpty())
            schritt.meldung = keineentsprechung(schritt.name);
        else if (zeilen.size() == anzahl)
            schritt.zielzeile = zeilen[k];
        else if (k == 0)
            schritt.meldung = namensvetternwarnung(schritt.name, anzahl, int(zeilen.size()));
        plan << schritt;
    }
    return plan;
}

bool spaltebelegt(const QStringList &noten)
{
    // A grade counts as set when blanksEntfernen leaves anything; an empty list is unset.
    for (const QString &n : noten)
        if (!blanksEntfernen(n).isEmpty())
            return true;
    return false;
}

QString schuelerzahlwarnung()
{
    return QStringLiteral("Achtung die Schülerzahlen stimmen für beide Notenbücher nicht überein !\r\n"
                          "Bitte den Notenübertrag manuell kontrollieren");
}

QString keineentsprechung(const QString &name)
{
    return QStringLiteral("Achtung für ") + name
           + QStringLiteral(" konnte keine Entsprechung im Zielnotenbuch gefunden werden\r\n"
                            "Bitte Notenübertrag für diesen Schüler manuell durchführen");
}

QString namensvetternwarnung(const QString &name, int quelle, int ziel)
{
    return QStringLiteral("Achtung für ") + name
           + QStringLiteral(" konnte keine eindeutige Entsprechung im Zielnotenbuch gefunden werden\r\n"
                            "(%1 Schüler dieses Namens im Quellnotenbuch, %2 im Zielnotenbuch)\r\n"
                            "Bitte Notenübertrag für diese Schüler manuell durchführen")
                 .arg(quelle)
                 .arg(ziel);
}
