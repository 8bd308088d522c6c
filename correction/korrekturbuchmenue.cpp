/*
 * Builds the correction window's menu bar through a Menuebau helper, giving every entry an object
 * name and help topic 3000, then the popup menu whose entries the window's commands are tied to
 * elsewhere. The Datei menu ends with a hidden template entry that starts the KB_Datei_NB list;
 * fensterlisteaufbauen adds further entries through the same helper, and each one, when chosen,
 * emits KB_Datei_NB_Click with its place in that list. Four entries that a correction book never
 * offers are built but left disabled, so the bar matches the grade book's menu in layout.
 */
#include "correction/korrekturbuchmenue.h"

#include "widgets/fensterliste.h"
#include "widgets/menuebau.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// The help topic of the correction window's menus.
constexpr int hilfe = 3000;

} // namespace

// The three lambdas fix the help topic and turn each plain name into a QString, so every entry
// below is made the same way and differs only in its menu, name and text.
Korrekturbuchmenue::Korrekturbuchmenue(QWidget *parent) : Buchmenue(parent)
{
    setObjectName(QStringLiteral("Menueleiste"));
    Menuebau bau(this);
    const auto befehl = [&bau](QMenu *m, const char *name, const QString &text) {
        return bau.befehl(m, QString::fromUtf8(name), text, hilfe);
    };
    const auto untermenue = [&bau](QMenu *m, const char *name, const QString &text) {
        return bau.untermenue(m, QString::fromUtf8(name), text, hilfe);
    };
    const auto trennlinie = [&bau](QMenu *m, const char *name) {
        return bau.trennlinie(m, QString::fromUtf8(name), hilfe);
    };

    KB_datei = untermenue(nullptr, "KB_datei", QStringLiteral("Datei"));
    kbneues_notenbuch = untermenue(KB_datei, "kbneues_notenbuch", QStringLiteral("Neues Notenbuch"));
    KB_NB_selbst = befehl(kbneues_notenbuch, "KB_NB_selbst", QStringLiteral("Notenbuch selbst anlegen"));
    KB_NB_vdat = befehl(kbneues_notenbuch, "KB_NB_vdat", QStringLiteral("Notenbuch von Datenträger"));
    KB_NB_af = befehl(kbneues_notenbuch, "KB_NB_af", QStringLiteral("Notenbuch mit anderem Fach"));
    KB_NB_aab = befehl(kbneues_notenbuch, "KB_NB_aab", QStringLiteral("Neuer Ausbildungsabschnitt"));
    KB_nboeffnen = befehl(KB_datei, "KB_nboeffnen", QStringLiteral("Notenbuch öffnen"));
    trennlinie(KB_datei, "KB_datei_strich0");
    KB_datei_steichern = befehl(KB_datei, "KB_datei_steichern", QStringLiteral("Korrekturbuch speichern"));
    KB_datei_schl = befehl(KB_datei, "KB_datei_schl", QStringLiteral("Korrekturbuch schließen"));
    trennlinie(KB_datei, "KB_datei_strich1");
    KB_Infoportalexport = befehl(KB_datei, "KB_Infoportalexport", QStringLiteral("Export zum &Infoportal"));
    trennlinie(KB_datei, "KB_datei_strich2");
    // This entry's text is never shown. It is the first member of KB_Datei_NB and holds index 0,
    // and later window entries are appended after it.
    QAction *form = befehl(KB_datei, "KB_Datei_NB", QStringLiteral("form"));
    form->setVisible(false);
    fenstereintragverbinden(form);
    KB_Datei_NB.append(form);

    kbfenster = untermenue(nullptr, "kbfenster", QStringLiteral("Fenster"));
    KB_f_ue = befehl(kbfenster, "KB_f_ue", QStringLiteral("Fenster überlappend"));
    KB_fenster_n = befehl(kbfenster, "KB_fenster_n", QStringLiteral("Fenster nebeneinander"));
    KB_fenster_un = befehl(kbfenster, "KB_fenster_un", QStringLiteral("Fenster untereinander"));
    KB_fenster_sa = befehl(kbfenster, "KB_fenster_sa", QStringLiteral("Symbole anordnen"));

    kboptionen = untermenue(nullptr, "kboptionen", QStringLiteral("Optionen"));
    KB_Schueler = untermenue(kboptionen, "KB_Schueler", QStringLiteral("Schüler"));
    KB_S_Hinzu = befehl(KB_Schueler, "KB_S_Hinzu", QStringLiteral("Schüler hinzufügen"));
    KB_loeschen = befehl(KB_Schueler, "KB_loeschen", QStringLiteral("Schüler löschen"));
    KB_namen_aendern = befehl(KB_Schueler, "KB_namen_aendern", QStringLiteral("Aktuellen Namen ändern"));
    KB_Eingabe = untermenue(kboptionen, "KB_Eingabe", QStringLiteral("Eingaberichtung"));
    KB_rechts = befehl(KB_Eingabe, "KB_rechts", QStringLiteral("Nach rechts"));
    KB_unten = befehl(KB_Eingabe, "KB_unten", QStringLiteral("Nach unten"));
    // One of the two carries the mark; the window's handlers set it.
    for (QAction *a : {KB_rechts, KB_unten})
        a->setCheckable(true);
    // Nach unten starts marked, which is also what eingaberichtungsetzen gives for any value other
    // than 1.
    KB_unten->setChecked(true);
    trennlinie(KB_Eingabe, "KB_Eingabe_strich0");
    KB_Sonder = befehl(KB_Eingabe, "KB_Sonder", QStringLiteral("Spezial"));
    // A click toggles its own mark.
    KB_Sonder->setCheckable(true);
    trennlinie(kboptionen, "kboptionen_strich0");
    KB_aendern = befehl(kboptionen, "KB_aendern", QStringLiteral("Korrekturbuch ändern (Vorsicht!)"));

    kb_listen_aus = untermenue(nullptr, "kb_listen_aus", QStringLiteral("Listen ausgeben"));
    kblisten = befehl(kb_listen_aus, "kblisten", QStringLiteral("Listen drucken"));
    KB_uebertrag = befehl(kb_listen_aus, "KB_uebertrag", QStringLiteral("Notenübertrag"));

    kb_korrekturen = untermenue(nullptr, "kb_korrekturen", QStringLiteral("Korrekturen"));
    kb_neukb = befehl(kb_korrekturen, "kb_neukb", QStringLiteral("Neues Korrekturbuch"));
    kb_alteskb = befehl(kb_korrekturen, "kb_alteskb", QStringLiteral("Altes Korrekturbuch"));
    trennlinie(kb_korrekturen, "kb_korrekturen_strich0");
    kbstatistik = befehl(kb_korrekturen, "kbstatistik", QStringLiteral("Statistik"));
    trennlinie(kb_korrekturen, "kb_korrekturen_strich1");
    kb_calc = befehl(kb_korrekturen, "kb_calc", QStringLiteral("Rechner"));

    kbhilfe = untermenue(nullptr, "kbhilfe", QStringLiteral("Hilfe"));
    KB_hilfe_inhalt = befehl(kbhilfe, "KB_hilfe_inhalt", QStringLiteral("Inhalt"));
    KB_hilfe_index = befehl(kbhilfe, "KB_hilfe_index", QStringLiteral("Index"));
    trennlinie(kbhilfe, "kbhilfe_strich0");
    KB_hilfe_suchen = befehl(kbhilfe, "KB_hilfe_suchen", QStringLiteral("Suchen"));
    trennlinie(kbhilfe, "kbhilfe_strich1");
    KB_hilfe_info = befehl(kbhilfe, "KB_hilfe_info", QStringLiteral("Info"));
    trennlinie(kbhilfe, "kbhilfe_strich2");
    KB_hilfe_Hersteller = befehl(kbhilfe, "KB_hilfe_Hersteller", QStringLiteral("Kestro Software"));

    KB_popup = untermenue(nullptr, "KB_popup", QStringLiteral("popup"));
    // Only the popup's own action in the bar is hidden. Its entries stay usable when the menu is
    // shown directly.
    KB_popup->menuAction()->setVisible(false);
    KB_pop_uebertrag = befehl(KB_popup, "KB_pop_uebertrag", QStringLiteral("Noten aus anderem Korrkturbuch"));
    KB_pop_strich = trennlinie(KB_popup, "KB_pop_strich");
    KB_popup_infoum = befehl(KB_popup, "KB_popup_infoum", QStringLiteral("Infoportalmarkierung umschalten"));
    KB_popup_infoalleum =
        befehl(KB_popup, "KB_popup_infoalleum", QStringLiteral("Infoportalmarkierung für ganze Spalte"));
    trennlinie(KB_popup, "KB_popup_strich1");
    KB_pop_steichern = befehl(KB_popup, "KB_pop_steichern", QStringLiteral("Korrekturbuch speichern"));
    // Qt draws a menu's default action in bold, so Korrekturbuch speichern stands out in the
    // popup.
    KB_popup->setDefaultAction(KB_pop_steichern);

    // Never offered in a correction book.
    for (QAction *a : {KB_NB_af, KB_NB_aab, KB_S_Hinzu, KB_loeschen})
        a->setEnabled(false);
}

// Exactly one direction carries the mark. A value of 1 marks Nach rechts, and any other value, for
// example 0 or 2, marks Nach unten.
void Korrekturbuchmenue::eingaberichtungsetzen(int richtung)
{
    KB_rechts->setChecked(richtung == 1);
    KB_unten->setChecked(richtung != 1);
}

// The index is looked up when the entry is clicked, not when it is connected. It therefore follows
// the entry's current place in KB_Datei_NB, and an entry that is no longer in the list would emit
// -1.
void Korrekturbuchmenue::fenstereintragverbinden(QAction *eintrag)
{
    ::fenstereintragverbinden(eintrag, [this, eintrag] { emit KB_Datei_NB_Click(int(KB_Datei_NB.indexOf(eintrag))); });
}

// The shared routine gets the list, this window's own Tag and a factory for more entries. The
// factory is the only way new entries appear in Datei, so they are named and wired like the
// template.
void Korrekturbuchmenue::fensterlisteaufbauen(const QString &eigenerTag)
{
    ::fensterlisteaufbauen(KB_Datei_NB, eigenerTag, [this] {
        // A new entry has an empty text and the same object name and help topic as the template,
        // and it is connected before it is handed back.
        QAction *eintrag = Menuebau(this).befehl(KB_datei, QStringLiteral("KB_Datei_NB"), QString(), hilfe);
        fenstereintragverbinden(eintrag);
        return eintrag;
    });
}
