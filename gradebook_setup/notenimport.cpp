#include "gradebook_setup/notenimport.h"

#include "core/werteformate.h"

QString importnote(const QString &text) { return (text + QStringLiteral("  ")).left(2); }

QList<Importschritt> importplan(const QStringList &quellnamen, const QStringList &quellnoten,
                                const QStringList &zielnamen)
{
    QList<Importschritt> plan;
    for (qsizetype s = 0; s < quellnamen.size(); ++s) {
        Importschritt schritt;
        schritt.name = quellnamen[s];
        schritt.zielzeile = int(zielnamen.indexOf(schritt.name)) + 1;
        schritt.note = importnote(quellnoten.value(s));
        plan << schritt;
    }
    return plan;
}

bool spaltebelegt(const QStringList &noten)
{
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
