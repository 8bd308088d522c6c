/*
 * Builds the grade-book window's menu bar with Menuebau, keeping each action, submenu and
 * separator in a member, and adds a hidden popup menu that serves as the grid's context menu.
 * zustandsetzen enables and shows items from a Notenbuchmenuezustand flag set; the constructor
 * applies a default-constructed state once all items exist. The Datei menu's window list is a
 * growing list of actions in NB_Datei_NB whose clicks are reported by index through the
 * NB_Datei_NB_Click signal. korrekturbuchvorhanden scans the book's folder for a file named like
 * the book with its last three characters replaced by k.
 */
#include "gradebook/notenbuchmenue.h"

#include "gradebook/nb_popup.h"
#include "platform/hilfe.h"
#include "widgets/fensterliste.h"
#include "widgets/menuebau.h"

#include <QActionGroup>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

Notenbuchmenue::Notenbuchmenue(QWidget *parent) : Buchmenue(parent)
{
    setObjectName(QStringLiteral("Menueleiste"));
    Menuebau bau(this);
    // The helpers take the object name as UTF-8, so names with umlauts such as NB_NBöffnen keep
    // them.
    const auto befehl = [&bau](QMenu *m, const char *name, const QString &text, int hilfe) {
        return bau.befehl(m, QString::fromUtf8(name), text, hilfe);
    };
    const auto untermenue = [&bau](QMenu *m, const char *name, const QString &text, int hilfe) {
        return bau.untermenue(m, QString::fromUtf8(name), text, hilfe);
    };
    const auto trennlinie = [&bau](QMenu *m, const char *name, int hilfe) {
        return bau.trennlinie(m, QString::fromUtf8(name), hilfe);
    };

    NB_datei = untermenue(nullptr, "NB_datei", QStringLiteral("Datei"), 2001);
    NB_Neu = untermenue(NB_datei, "NB_Neu", QStringLiteral("Neues Notenbuch"), 2001);
    NB_Neuselbst = befehl(NB_Neu, "NB_Neuselbst", QStringLiteral("Notenbuch selbst anlegen"), 2002);
    NB_Datei_Neu_Strich0 = trennlinie(NB_Neu, "NB_Datei_Neu_Strich0", 2002);
    NB_NeuDisk = befehl(NB_Neu, "NB_NeuDisk", QStringLiteral("Notenbuch von Datenträger"), 2002);
    NB_Datei_Neu_Strich1 = trennlinie(NB_Neu, "NB_Datei_Neu_Strich1", 2002);
    NB_NeuNBAFach = befehl(NB_Neu, "NB_NeuNBAFach", QStringLiteral("Notenbuch mit anderem Fach"), 2002);
    NB_Datei_Neu_Strich2 = trennlinie(NB_Neu, "NB_Datei_Neu_Strich2", 2002);
    NB_Datei_NBAAA = befehl(NB_Neu, "NB_Datei_NBAAA", QStringLiteral("Neuer Ausbildungsabschnitt"), 2002);
    // Disabled at build; zustandsetzen later enables it for course books when the create service
    // is set.
    NB_Datei_NBAAA->setEnabled(false);
    NB_datei_strich0 = trennlinie(NB_datei, "NB_datei_strich0", 2001);
    NB_NBoeffnen = befehl(NB_datei, "NB_NBöffnen", QStringLiteral("Notenbuch öffnen"), 2001);
    NB_Datei_Strich1 = trennlinie(NB_datei, "NB_Datei_Strich1", 2001);
    NB_Speichern = befehl(NB_datei, "NB_Speichern", QStringLiteral("Notenbuch speichern"), 2001);
    NB_Datei_Strich2 = trennlinie(NB_datei, "NB_Datei_Strich2", 2001);
    NB_Schliessen = befehl(NB_datei, "NB_Schließen", QStringLiteral("Notenbuch schließen"), 2001);
    NB_Datei_Strich3 = trennlinie(NB_datei, "NB_Datei_Strich3", 2001);
    NB_imp = untermenue(NB_datei, "NB_imp", QStringLiteral("Notenbuch mischen"), 2001);
    NB_imp_eigene = befehl(NB_imp, "NB_imp_eigene", QStringLiteral("Aus eigenen Notenbüchern"), 2008);
    NB_Datei_Strich4 = trennlinie(NB_imp, "NB_Datei_Strich4", 2008);
    NB_imp_fremde = befehl(NB_imp, "NB_imp_fremde", QStringLiteral("Aus fremden Notenbüchern"), 2008);
    NB_Datei_Strich6 = trennlinie(NB_imp, "NB_Datei_Strich6", 2008);
    NB_mix_anders_m = befehl(NB_imp, "NB_mix_anders_m", QStringLiteral("Aus anderen Anwendungen"), 2008);
    NB_Datei_Strich7 = trennlinie(NB_datei, "NB_Datei_Strich7", 0);
    infoportal_m = untermenue(NB_datei, "infoportal_m", QStringLiteral("Export zum &Infoportal"), 0);
    NB_Infoportalexport = befehl(infoportal_m, "NB_Infoportalexport", QStringLiteral("Notenexport zum &Infoportal"),
                                 2001);
    stichtag_m = befehl(infoportal_m, "stichtag_m", QStringLiteral("Stichtagsschnitt zum Infoportal"), 0);
    NB_Datei_Strich5 = trennlinie(NB_datei, "NB_Datei_Strich5", 2001);
    // A hidden entry is the first window-list action; fensterlisteaufbauen can add more through
    // its factory.
    QAction *form = befehl(NB_datei, "NB_Datei_NB", QStringLiteral("form"), 2001);
    form->setVisible(false);
    fenstereintragverbinden(form);
    NB_Datei_NB.append(form);

    NB_Fenster = untermenue(nullptr, "NB_Fenster", QStringLiteral("Fenster"), 2100);
    NB_Fueberlappend = befehl(NB_Fenster, "NB_Füberlappend", QStringLiteral("Fenster überlappend"), 2100);
    NB_Fenstr_Strich1 = trennlinie(NB_Fenster, "NB_Fenstr_Strich1", 2100);
    NB_Fneben = befehl(NB_Fenster, "NB_Fneben", QStringLiteral("Fenster nebeneinander"), 2100);
    NB_Funter = befehl(NB_Fenster, "NB_Funter", QStringLiteral("Fenster untereinander"), 2100);
    NB_Fenster_Strich2 = trennlinie(NB_Fenster, "NB_Fenster_Strich2", 2100);
    NB_Fsanordnen = befehl(NB_Fenster, "NB_Fsanordnen", QStringLiteral("Symbole anordnen"), 2100);

    NB_Optionen = untermenue(nullptr, "NB_Optionen", QStringLiteral("Optionen"), 2106);
    NB_Schueler = untermenue(NB_Optionen, "NB_Schüler", QStringLiteral("Schüler"), 2106);
    NB_SHinzu = befehl(NB_Schueler, "NB_SHinzu", QStringLiteral("Schüler hinzufügen"), 2107);
    NB_SLoeschen = befehl(NB_Schueler, "NB_SLöschen", QStringLiteral("Schüler löschen"), 2107);
    NB_Optionen_Schueler_Strich1 = trennlinie(NB_Schueler, "NB_Optionen_Schüler_Strich1", 2107);
    NB_Namenaendern = befehl(NB_Schueler, "NB_Namenändern", QStringLiteral("Aktuellen Namen ändern"), 2107);
    NB_Eingaberichtung = untermenue(NB_Optionen, "NB_Eingaberichtung", QStringLiteral("Eingaberichtung"), 2106);
    NB_rechts = befehl(NB_Eingaberichtung, "NB_rechts", QStringLiteral("Nach rechts"), 2108);
    NB_unten = befehl(NB_Eingaberichtung, "NB_unten", QStringLiteral("Nach unten"), 2108);
    // One of the two carries the mark.
    auto *richtung = new QActionGroup(this);
    for (QAction *a : {NB_rechts, NB_unten}) {
        a->setCheckable(true);
        richtung->addAction(a);
    }
    // Nach unten is the starting direction; the group unchecks the other action.
    NB_unten->setChecked(true);
    NB_Optionen_Strich0 = trennlinie(NB_Optionen, "NB_Optionen_Strich0", 2106);
    NB_Klassendaten = befehl(NB_Optionen, "NB_Klassendaten", QStringLiteral("Notenbuch ändern (Vorsicht!)"), 2106);

    NB_Ausgabe = untermenue(nullptr, "NB_Ausgabe", QStringLiteral("Listen ausgeben"), 2110);
    NB_ABLDruck = befehl(NB_Ausgabe, "NB_ABLDruck", QStringLiteral("Abgabeliste drucken"), 2110);
    NB_Listenausgeben_Strich0 = trennlinie(NB_Ausgabe, "NB_Listenausgeben_Strich0", 2110);
    NB_NoBDruck = befehl(NB_Ausgabe, "NB_NoBDruck", QStringLiteral("Notenbild ohne Berechnung drucken"), 2110);
    NB_NmBDruck = befehl(NB_Ausgabe, "NB_NmBDruck", QStringLiteral("Notenbild mit Berechnung drucken"), 2110);
    NB_Listenausgeben_Strich1 = trennlinie(NB_Ausgabe, "NB_Listenausgeben_Strich1", 2110);
    NB_LLDruck = befehl(NB_Ausgabe, "NB_LLDruck", QStringLiteral("Leerliste drucken"), 2110);
    NB_Listenausgeben_Strich2 = trennlinie(NB_Ausgabe, "NB_Listenausgeben_Strich2", 2110);
    NB_ZEVLesen = befehl(NB_Ausgabe, "NB_ZEVLesen", QStringLiteral("Aktuelle Zeile vorlesen"), 2110);
    NB_SPVLesen = befehl(NB_Ausgabe, "NB_SPVLesen", QStringLiteral("Aktuelle Spalte vorlesen"), 2110);
    NB_Listenausgeben_Strich3 = trennlinie(NB_Ausgabe, "NB_Listenausgeben_Strich3", 2110);
    NB_ZWVorlesen = befehl(NB_Ausgabe, "NB_ZWVorlesen", QStringLiteral("Alle Noten zeilenweise vorlesen"), 2110);
    NB_SWVorlesen = befehl(NB_Ausgabe, "NB_SWVorlesen", QStringLiteral("Alle Noten spaltenweise vorlesen"), 2110);
    NB_Listenausgeben_Strich4 = trennlinie(NB_Ausgabe, "NB_Listenausgeben_Strich4", 0);
    NB_SNAMexport_m = befehl(NB_Ausgabe, "NB_SNAMexport_m", QStringLiteral("Schülernamen in anderes Programm"), 2112);

    NB_Korrekturen = untermenue(nullptr, "NB_Korrekturen", QStringLiteral("Korrekturen"), 2115);
    NB_NeuesKB = befehl(NB_Korrekturen, "NB_NeuesKB", QStringLiteral("Neues Korrekturbuch"), 2115);
    NB_AltesKB = befehl(NB_Korrekturen, "NB_AltesKB", QStringLiteral("Altes Korrekturbuch"), 2115);

    NB_Statistik = befehl(nullptr, "NB_Statistik", QStringLiteral("Statistik"), 2120);

    NB_Hilfe = untermenue(nullptr, "NB_Hilfe", QStringLiteral("Hilfe"), 2130);
    NB_Inhalt = befehl(NB_Hilfe, "NB_Inhalt", QStringLiteral("Inhalt"), 2130);
    NB_Index = befehl(NB_Hilfe, "NB_Index", QStringLiteral("Index"), 2130);
    NB_Hilfe_Strich0 = trennlinie(NB_Hilfe, "NB_Hilfe_Strich0", 2130);
    NB_suchen = befehl(NB_Hilfe, "NB_suchen", QStringLiteral("Suchen"), 2130);
    NB_Hilfe_Strich1 = trennlinie(NB_Hilfe, "NB_Hilfe_Strich1", 2130);
    NB_Info = befehl(NB_Hilfe, "NB_Info", QStringLiteral("Info"), 2130);
    NB_Hilfe_Strich2 = trennlinie(NB_Hilfe, "NB_Hilfe_Strich2", 2130);
    NB_Hilfe_Hersteller = befehl(NB_Hilfe, "NB_Hilfe_Hersteller", QStringLiteral("Kestro Software"), 2130);

    // The popup is added to the bar and its entry there hidden, so it never shows in the bar and
    // opens only through popup().
    NB_popup = new class NB_popup(this);
    addMenu(NB_popup);
    NB_popup->menuAction()->setVisible(false);
    NB_popup->installEventFilter(this);

    // Every item state is set once here from a default-constructed flag set, before any window
    // supplies real flags.
    zustandsetzen({});
}

void Notenbuchmenue::zustandsetzen(const Notenbuchmenuezustand &z)
{
    // Dependent commands need each flag they rely on, for example importing needs both loading and
    // import.
    NB_Neuselbst->setEnabled(z.selbstanlegen);
    NB_NeuDisk->setEnabled(z.vondisk && z.selbstanlegen);
    // Another subject is offered only for class books and the next section only for course books;
    // both need the create service.
    NB_NeuNBAFach->setEnabled(!z.kurs && z.selbstanlegen);
    NB_Datei_NBAAA->setEnabled(z.kurs && z.selbstanlegen);
    NB_Klassendaten->setEnabled(z.selbstanlegen);
    NB_NBoeffnen->setEnabled(z.laden);
    NB_imp_eigene->setEnabled(z.laden && z.notenimport);
    NB_imp_fremde->setEnabled(z.laden && z.notenimport);
    NB_mix_anders_m->setEnabled(z.fremdanwendung);
    NB_Infoportalexport->setEnabled(z.portalexport);
    stichtag_m->setEnabled(z.portalexport);

    // The hand-in list item and its separator show for course books only; every print item also
    // needs a printer.
    NB_ABLDruck->setVisible(z.kurs);
    NB_Listenausgeben_Strich0->setVisible(z.kurs);
    NB_ABLDruck->setEnabled(z.drucker && z.abgabeliste);
    NB_NoBDruck->setEnabled(z.drucker && z.notenlisten);
    NB_NmBDruck->setEnabled(z.drucker && z.notenlisten);
    NB_LLDruck->setEnabled(z.drucker && z.leerliste);

    NB_NeuesKB->setEnabled(z.korrekturbuchanlegen);
    // The old correction book needs both the load service and a file found on disk.
    NB_AltesKB->setEnabled(z.korrekturbuchwahl && z.korrekturbuchvorhanden);
    NB_Statistik->setEnabled(z.statistik);
}

void Notenbuchmenue::eingaberichtungsetzen(int richtung)
{
    // 1 means right; every other value means down, so exactly one item stays checked.
    NB_rechts->setChecked(richtung == 1);
    NB_unten->setChecked(richtung != 1);
}

// Each entry reports its own position in NB_Datei_NB, looked up at click time, so entries added
// later keep correct indices; an entry no longer in the list reports -1.
void Notenbuchmenue::fenstereintragverbinden(QAction *eintrag)
{
    ::fenstereintragverbinden(eintrag, [this, eintrag] { emit NB_Datei_NB_Click(int(NB_Datei_NB.indexOf(eintrag))); });
}

// Passes a factory that makes a further Datei entry, already connected, whenever the shared helper
// needs one.
void Notenbuchmenue::fensterlisteaufbauen(const QString &eigenerTag)
{
    ::fensterlisteaufbauen(NB_Datei_NB, eigenerTag, [this] {
        QAction *eintrag = Menuebau(this).befehl(NB_datei, QStringLiteral("NB_Datei_NB"), QString(), 2001);
        fenstereintragverbinden(eintrag);
        return eintrag;
    });
}

bool Notenbuchmenue::korrekturbuchvorhanden(const QString &notenbuchpfad)
{
    // A path of three characters or fewer leaves no name to keep after the last three are cut.
    if (notenbuchpfad.size() <= 3)
        return false;
    // The last three characters are replaced by k: /buch/7a.abc gives the prefix 7a.k, which 7a.kb
    // or 7a.k1 would match.
    const QFileInfo muster(notenbuchpfad.left(notenbuchpfad.size() - 3) + u'k');
    const QString anfang = muster.fileName();
    // Compared by hand: a book's name may hold characters that a name filter
    // would take as wildcards. The folder is read as it lies and only until a
    // match: it holds all the books, and every book's menu state asks.
    QDirIterator eintraege(muster.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    // Hidden and system files count as matches too.
    while (eintraege.hasNext()) {
        eintraege.next();
        // startsWith compares case-sensitively, so a file differing only in case does not match.
        if (eintraege.fileName().startsWith(anfang))
            return true;
    }
    // An empty or unreadable folder yields false.
    return false;
}
