/*
 * Reads kestro.ini through an Einstellungsleser into the global einstellungen, in the order of the
 * settings table. Ungrouped keys load one at a time; each group's loader runs once, at the group's
 * first key, and reads all of that group's keys itself. Several loaders write a default back for a
 * missing key, and a failed write throws Startfehler. A Druckerfehler becomes a false result, and
 * the password loader may show the window, open a prompt or end the program through the
 * Startfenster callbacks.
 */
#include "app/einstellungenladen.h"

#include "app/passwort.h"
#include "core/dateiersetzen.h"
#include "core/einstellungsleser.h"
#include "core/einstellungstabelle.h"
#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/inidatei.h"
#include "core/meldung.h"
#include "core/passwortspeicher.h"
#include "core/programmordner.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"
#include "platform/druckerkatalog.h"
#include "platform/ulmexbindung.h"
#include "printing/druckereinstellen.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>

namespace {

// Every write-back in the loaders goes through here, so a settings file that cannot be written
// ends the start with Startfehler 75 and the reader's message.
void schreiben(Einstellungsleser &l, const QList<Inieintrag> &eintraege)
{
    QString fehler;
    if (!l.schreiben(eintraege, &fehler))
        throw Startfehler{75, fehler};
}

void positionladen(const Einstellungsleser &l, const Startfenster &frame)
{
    // Without a primary screen the defaults assume 1024 by 768 pixels; a missing Width or Height
    // becomes three quarters of the screen, converted to twips.
    const QSize bildschirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    const QString p = QStringLiteral("Position");
    const double links = l.gleitzahl(p, QStringLiteral("Left"), 0);
    const double oben = l.gleitzahl(p, QStringLiteral("Top"), 0);
    const double breite = l.gleitzahl(p, QStringLiteral("Width"), pixelZuTwips(bildschirm.width()) * 3 / 4);
    const double hoehe = l.gleitzahl(p, QStringLiteral("Height"), pixelZuTwips(bildschirm.height()) * 3 / 4);
    frame.platzieren(links, oben, breite, hoehe, l.integer(p, QStringLiteral("Windowstate"), 0));
}

void farbenladen(const Einstellungsleser &l, Einstellungen &e)
{
    const QString f = QStringLiteral("Farben");
    // Fourteen cell styles, numbered 0 to 13; styles 3 and 4 default to the button colour as
    // background, all others to the window colour.
    for (int i = 0; i < 14; ++i) {
        Zellstil &s = e.farben[size_t(i)];
        s.vordergrund = l.lang(f, QStringLiteral("FVWert%1").arg(i), systemfarbeFenstertext);
        s.hintergrund = l.lang(f, QStringLiteral("FBWert%1").arg(i),
                               i == 3 || i == 4 ? systemfarbeSchaltflaeche : systemfarbeFenster);
        s.fett = l.wahrheit(f, QStringLiteral("FBold%1").arg(i), false);
        s.kursiv = l.wahrheit(f, QStringLiteral("FItalic%1").arg(i), false);
        s.unterstrichen = l.wahrheit(f, QStringLiteral("FUnderline%1").arg(i), false);
    }
}

void schluesselladen(const Einstellungsleser &l, Einstellungen &e)
{
    const QString s = QStringLiteral("Schluessel");
    // Only templates 6 to 15 come from the file; lower slots are not touched here. The first empty
    // name ends the walk, so a template after a gap is never read.
    for (int i = 6; i <= 15; ++i) {
        Schluesselvorlage &v = e.schluesselvorlagen[size_t(i)];
        v.name = l.text(s, QStringLiteral("Name%1").arg(i), QString());
        if (v.name.isEmpty())
            break;
        v.datum = l.datum(s, QStringLiteral("Datum%1").arg(i), jetzt());
        // Keys carry both indices: for template 7, grade share 2 is S7SGrenze2 and point share 12
        // is S7KGrenze12.
        for (int j = 0; j < 5; ++j)
            v.notenanteile[size_t(j)] = l.single(s, QStringLiteral("S%1SGrenze%2").arg(i).arg(j), 0);
        for (int j = 0; j < 15; ++j)
            v.punktanteile[size_t(j)] = l.single(s, QStringLiteral("S%1KGrenze%2").arg(i).arg(j), 0);
    }
}

// A new installation starts with the school's subjects, kept in kestro.ini
// from then on, so a first grade book can be made at once.
void erststartfaecherschreiben(Einstellungsleser &l, Faecherliste &liste)
{
    const QString f = QStringLiteral("Fächer");
    const QList<Facheintrag> &faecher = erststartfaecher();
    QList<Inieintrag> eintraege;
    // Each new key goes right after the section line: written from the last,
    // the file lists them in their order.
    for (qsizetype i = faecher.size() - 1; i >= 0; --i) {
        // List index i matches key index i, so the reverse walk still fills the record in order.
        liste.faecher[size_t(i)] = faecher[i];
        eintraege << Inieintrag{f, QStringLiteral("Wertung%1").arg(i), faecher[i].wertung}
                  << Inieintrag{f, QStringLiteral("Fach%1").arg(i), faecher[i].fach};
    }
    liste.anzahl = qint16(faecher.size());
    schreiben(l, eintraege);
}

void faecherladen(Einstellungsleser &l, Einstellungen &e, bool erststart)
{
    const QString f = QStringLiteral("Fächer");
    Faecherliste &liste = e.faecher;
    // A first start writes the default subjects and never reads the section.
    if (erststart) {
        erststartfaecherschreiben(l, liste);
        return;
    }
    int i = 0;
    // The record holds 256 subjects; further entries in the file are not read.
    for (; i < int(liste.faecher.size()); ++i) {
        QString fach;
        // Reading stops at the first missing FachN; a FachN without WertungN is stored but not
        // counted: with Fach0 to Fach2 and only Wertung0 and Wertung1, anzahl is 2.
        if (!l.text(f, QStringLiteral("Fach%1").arg(i), fach))
            break;
        liste.faecher[size_t(i)].fach = fach;
        QString wertung;
        if (!l.text(f, QStringLiteral("Wertung%1").arg(i), wertung))
            break;
        // The text read above only proves the key exists; the value itself is read again as an
        // integer.
        liste.faecher[size_t(i)].wertung = l.integer(f, QStringLiteral("Wertung%1").arg(i), 0);
    }
    liste.anzahl = qint16(i);
}

void druckerladen(Einstellungsleser &l, Einstellungen &e)
{
    const QString d = QStringLiteral("Drucker");
    Druckereinstellung &dr = e.drucker;
    QString name;
    // A missing name takes the current printer, or the default printer when none is current, and
    // is written back so the next start reads it.
    if (l.text(d, QStringLiteral("Name"), name)) {
        dr.Name = name;
    } else {
        dr.Name = aktuellerdrucker().isEmpty() ? standarddrucker : aktuellerdrucker();
        schreiben(l, {{d, QStringLiteral("Name"), dr.Name}});
    }
    // The catalog's values for that printer are the defaults for font, size, orientation, line
    // width and paper; the margins have fixed defaults.
    const Druckerwerte werte = druckerkatalog().werte(dr.Name);
    dr.Font = l.text(d, QStringLiteral("Font"), werte.font);
    dr.Size = l.single(d, QStringLiteral("Size"), werte.size);
    dr.Orientation = l.byte(d, QStringLiteral("Orientation"), werte.orientation);
    dr.Linienbreite = l.integer(d, QStringLiteral("Linienbreite"), werte.linienbreite);
    dr.Oben = l.single(d, QStringLiteral("Oben"), 0.7f);
    dr.Links = l.single(d, QStringLiteral("Links"), 1.0f);
    dr.Papier = l.integer(d, QStringLiteral("Papier"), werte.papier);
    druckereinstellen(dr);
}

// The folder kestro.ini names; "Daten/" beside the program when it names none
// that exists (false: that one is to be written back).
bool datenordnerwahl(const Einstellungsleser &l, QString &daten)
{
    if (l.text(QStringLiteral("Verzeichnis"), QStringLiteral("Daten"), daten) && QDir(daten).exists())
        return true;
    daten = programmordner() + QStringLiteral("Daten/");
    return false;
}

void datenordnerladen(Einstellungsleser &l, Einstellungen &e)
{
    QString daten;
    // Written back only when the fallback was taken, so a valid entry stays untouched.
    if (!datenordnerwahl(l, daten))
        schreiben(l, {{QStringLiteral("Verzeichnis"), QStringLiteral("Daten"), daten}});
    e.Daten = backslashergaenzen(daten);
    if (!QDir(e.Daten).exists())
        QDir().mkdir(e.Daten);
}

void passwortladen(Einstellungsleser &l, Einstellungen &e, const Startfenster &frame)
{
    const QString u = QStringLiteral("User");
    QString gespeichert;
    if (l.text(u, QStringLiteral("Passwort"), gespeichert)) {
        e.Passwort = gespeichert;
        if (passwortbeschaedigt(gespeichert)) {
            // No entry could match it: say how to reset it instead of asking.
            frame.zeigen();
            u_msgbox(passwortbeschaedigtmeldung(l.datei()), meldung::Stopp, QStringLiteral("Fehler"), frame.fenster);
            frame.beenden();
            return;
        }
        const QString standard = standardpasswort(l);
        // The prompt opens only when passwortgesetzt, given the stored and the factory form,
        // reports true.
        if (passwortgesetzt(gespeichert, standard)) {
            frame.zeigen();
            Passwort prompt(frame.fenster, gespeichert, standard);
            // Giving up at the prompt emits programmbeenden, which runs frame.beenden and ends the
            // program.
            QObject::connect(&prompt, &Passwort::programmbeenden, frame.fenster, frame.beenden);
            prompt.exec();
            // A non-empty neueform is a replacement form for the stored password; e.Passwort takes
            // it only after the write succeeded, and this write reports its error instead of
            // throwing.
            if (!prompt.neueform().isEmpty()) {
                QString fehler;
                if (l.schreiben({{u, QStringLiteral("Passwort"), prompt.neueform()}}, &fehler))
                    e.Passwort = prompt.neueform();
                else // the old form still opens the program; the next start tries again
                    u_msgbox(QStringLiteral("Das Passwort kann nicht in der neuen, sicheren Form gespeichert werden:\r\n")
                                 + fehler,
                             meldung::Achtung, QStringLiteral("Warnung"), frame.fenster);
            }
        }
    } else {
        // The factory password means "no password": it is no secret, and its
        // scrambled form is checked at every start without a slow hash.
        e.Passwort = zeileverwuerfeln(standardpasswort(l), true);
        // Unlike the rewrite after the prompt, this write goes through schreiben and ends the
        // start if it fails.
        schreiben(l, {{u, QStringLiteral("Passwort"), e.Passwort}});
    }
}

} // namespace

// Makes the same choice as the loader but never writes kestro.ini and never creates the folder.
QString datenordner(const Einstellungsleser &l)
{
    QString daten;
    datenordnerwahl(l, daten);
    return backslashergaenzen(daten);
}

bool einstellungenladen(const Startfenster &frame, Einstellungsleser &l)
{
    // A save of the settings cut off by a crash may have left its temporary file.
    zwischendateienentfernen(einstellungsdatei());
    Einstellungen &e = einstellungen;
    // Before any key is written back: a file that exists, even an empty one, is read as it is.
    const bool erststart = !QFileInfo::exists(einstellungsdatei());
    // Stays true when no default printer exists, since the printer group is then skipped.
    bool druckerok = true;
    // Groups already loaded: each group's later keys are skipped.
    QSet<Einstellungsgruppe> gelesen;
    for (const Einstellungsschluessel &k : einstellungstabelle()) {
        if (k.gruppe == Einstellungsgruppe::Keine) {
            einstellungladen(l, k, e);
            // The handheld menu follows the handheld's program folder.
            if (k.bereich == u"PDA")
                frame.befehlefreigeben();
            continue;
        }
        if (gelesen.contains(k.gruppe))
            continue;
        gelesen.insert(k.gruppe);
        switch (k.gruppe) {
        case Einstellungsgruppe::Position: positionladen(l, frame); break;
        case Einstellungsgruppe::Farben: farbenladen(l, e); break;
        case Einstellungsgruppe::Schluessel: schluesselladen(l, e); break;
        case Einstellungsgruppe::Faecher: faecherladen(l, e, erststart); break;
        case Einstellungsgruppe::Drucker:
            // With no default printer the printer keys are not read at all; a Druckerfehler from
            // the loader only clears druckerok and the loop goes on.
            if (!standarddrucker.isEmpty()) {
                try {
                    druckerladen(l, e);
                } catch (const Druckerfehler &) {
                    druckerok = false;
                }
            }
            break;
        case Einstellungsgruppe::Verzeichnis: datenordnerladen(l, e); break;
        case Einstellungsgruppe::Passwort: passwortladen(l, e, frame); break;
        case Einstellungsgruppe::Keine: break;
        }
    }
    return druckerok;
}
