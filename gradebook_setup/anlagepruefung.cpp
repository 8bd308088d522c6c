/*
 * Checks the inputs of the grade-book dialog in a fixed order and returns the first failure, with
 * its message and the object name of the control that takes the focus. It returns nothing when
 * every check passes. Checks for course number, year and section apply only when kurs is set.
 */
#include "gradebook_setup/anlagepruefung.h"

#include "core/buchdaten.h"
#include "core/hilfsroutinen.h"

std::optional<Pruefergebnis> anlagepruefen(const Anlageeingaben &e)
{
    if (e.bezeichnung.isEmpty())
        return Pruefergebnis{QStringLiteral("Klassen-/Kursbezeichnung angeben"), QStringLiteral("text1")};
    if (e.schueler.isEmpty())
        return Pruefergebnis{QStringLiteral("Schülerliste leer"), QStringLiteral("Text2")};
    if (e.klassleiter.isEmpty())
        return Pruefergebnis{QStringLiteral("Klassleiter angeben"), QStringLiteral("Text3")};
    // With no subjects to choose from, the hint says where to add them instead of asking for a
    // choice.
    if (!e.fachgewaehlt)
        return Pruefergebnis{e.faecherleer ? keinefaecherhinweis() : QStringLiteral("Fach auswählen"),
                             QStringLiteral("Combo1")};
    if (e.spalten > hoechstNotenspalten)
        return Pruefergebnis{QStringLiteral("Zu viele Notenspalten (Maximal 50)"), QStringLiteral("Text9")};
    if (e.kurs && e.kursnummer.isEmpty())
        return Pruefergebnis{QStringLiteral("Kursnummer angeben"), QStringLiteral("Text5")};
    if (e.kurs && e.jahrgang.isEmpty())
        return Pruefergebnis{QStringLiteral("Jahrgang angeben"), QStringLiteral("Text6")};
    // The upper limit on pupils is checked only after the course fields, so those failures come
    // first.
    if (e.schueler.size() > hoechstSchueler)
        return Pruefergebnis{QStringLiteral("Mehr als 45 Schüler eingegeben"), QStringLiteral("List1")};
    if (e.kurs && !e.abschnittgewaehlt)
        return Pruefergebnis{QStringLiteral("Kein Ausbildungsabschnitt gewählt!"), QStringLiteral("Option1_4")};
    // A blank name cannot be told apart in the book and gets no key of its own.
    if (e.neueschueler)
        for (int i = 0; i < e.schueler.size(); ++i)
            if (namenleer(e.schueler[i]))
                return Pruefergebnis{QStringLiteral("Die Schülerliste enthält in Zeile %1 einen leeren Namen.\r\n"
                                                    "Bitte löschen oder ergänzen Sie ihn.")
                                         .arg(i + 1),
                                     QStringLiteral("List1"), i};
    return std::nullopt;
}

QString keinefaecherhinweis()
{
    return QStringLiteral("Es sind noch keine Fächer angelegt.\r\n"
                          "Fächer fügen Sie unter Optionen → Allgemein → Allgemeines → Fächerkanon hinzu.\r\n"
                          "Brechen Sie dazu hier ab.");
}
