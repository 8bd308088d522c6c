#include "app/einstellungenladen.h"
#include "core/uhr.h"

#include "printing/druckereinstellen.h"
#include "core/einstellungsleser.h"
#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/inidatei.h"
#include "app/passwort.h"
#include "core/passwortspeicher.h"
#include "core/programmordner.h"
#include "core/twips.h"
#include "core/zeileverwuerfeln.h"
#include "core/werteformate.h"
#include "platform/druckerkatalog.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace {

const QString allgemein = QStringLiteral("Allgemein");

void schreiben(const QString &bereich, const QString &schluessel, const QVariant &wert)
{
    QString fehler;
    if (!inischreiben(einstellungsdatei(), bereich, schluessel, wert, &fehler))
        throw Startfehler{75, fehler};
}

void positionladen(const Einstellungsleser &l, const Startfenster &frame)
{
    const QSize bildschirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    const QString p = QStringLiteral("Position");
    const double links = l.gleitzahl(p, QStringLiteral("Left"), 0);
    const double oben = l.gleitzahl(p, QStringLiteral("Top"), 0);
    const double breite = l.gleitzahl(p, QStringLiteral("Width"), pixelZuTwips(bildschirm.width()) * 3 / 4);
    const double hoehe = l.gleitzahl(p, QStringLiteral("Height"), pixelZuTwips(bildschirm.height()) * 3 / 4);
    frame.platzieren(links, oben, breite, hoehe, l.integer(p, QStringLiteral("Windowstate"), 0));
}

void allgemeinladen(const Einstellungsleser &l, Einstellungen &e)
{
    const QString &a = allgemein;
    e.NBuchAutoload = l.byte(a, QStringLiteral("NBuchAutoload"), 0);
    e.Startmusik = l.byte(a, QStringLiteral("Startmusik"), 0);
    e.Druckvorschau = l.byte(a, QStringLiteral("Druckvorschau"), 0);
    e.KBuchverteilung = l.byte(a, QStringLiteral("KBuchverteilung"), 0);
    e.KBuchSpaltenbreite = l.byte(a, QStringLiteral("KBuchSpaltenbreite"), 0);
    e.KBuchEingaberichtung = l.byte(a, QStringLiteral("KBuchEingaberichtung"), 2);
    e.KBuchStandardpunkte = l.integer(a, QStringLiteral("KBuchStandardpunkte"), 30);
    e.KBuchStandardBE = l.integer(a, QStringLiteral("KBuchStandardBE"), 30);
    e.KBuchAufgabenzahl = l.integer(a, QStringLiteral("KBuchAufgabenzahl"), 6);
    e.NBuchSpaltenbreite = l.byte(a, QStringLiteral("NBuchSpaltenbreite"), 0);
    e.NBuchEingaberichtung = l.byte(a, QStringLiteral("NBuchEingaberichtung"), 1);
    e.NBuchLeser = l.byte(a, QStringLiteral("NBuchLeser"), 0);
    e.NBuchSchriftgr = l.integer(a, QStringLiteral("NBuchSchriftgr"), 8);
    e.KBuchSchriftgr = l.integer(a, QStringLiteral("KBuchSchriftgr"), 8);
    e.KBuchSchlechteNotenRechts = l.byte(a, QStringLiteral("KBuchSchlechteNotenRechts"), 0);
    e.KBuchTendenz = l.single(a, QStringLiteral("KBuchTendenz"), 1.0f);
    // Stored as a number with decimals, kept as a byte.
    const Gewandelt<qint16> trenn = cint(l.gleitzahl(a, QStringLiteral("KTrenngrenze"), 0));
    if (!trenn || trenn.wert < 0 || trenn.wert > 255)
        throw Startfehler{6, QStringLiteral("Überlauf (Einstellung [Allgemein] KTrenngrenze)")};
    e.KTrenngrenze = quint8(trenn.wert);
    e.NBZeilemarkieren = l.byte(a, QStringLiteral("NBZeilemarkieren"), 0);
    e.NBNachkommastellen = l.byte(a, QStringLiteral("NBNachkommastellen"), 2);
    e.NBRunden = l.byte(a, QStringLiteral("NBRunden"), 0);
    e.KBSortierung = l.byte(a, QStringLiteral("KBSortierung"), 0);
    e.KBEingabespezial = l.byte(a, QStringLiteral("KBEingabespezial"), 0);
    e.KBRealerNotenschnitt = l.byte(a, QStringLiteral("KBRealerNotenschnitt"), 0);
}

void farbenladen(const Einstellungsleser &l, Einstellungen &e)
{
    const QString f = QStringLiteral("Farben");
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
    for (int i = 6; i <= 15; ++i) {
        Schluesselvorlage &v = e.schluesselvorlagen[size_t(i)];
        v.name = l.text(s, QStringLiteral("Name%1").arg(i), QString());
        if (v.name.isEmpty())
            break;
        v.datum = l.datum(s, QStringLiteral("Datum%1").arg(i), jetzt());
        for (int j = 0; j < 5; ++j)
            v.notenanteile[size_t(j)] = l.single(s, QStringLiteral("S%1SGrenze%2").arg(i).arg(j), 0);
        for (int j = 0; j < 15; ++j)
            v.punktanteile[size_t(j)] = l.single(s, QStringLiteral("S%1KGrenze%2").arg(i).arg(j), 0);
    }
}

void faecherladen(const Einstellungsleser &l, Einstellungen &e)
{
    const QString f = QStringLiteral("Fächer");
    Faecherliste &liste = e.faecher;
    int i = 0;
    // The record holds 256 subjects; further entries in the file are not read.
    for (; i < int(liste.faecher.size()); ++i) {
        QString fach;
        if (!l.text(f, QStringLiteral("Fach%1").arg(i), fach))
            break;
        liste.faecher[size_t(i)].fach = fach;
        QString wertung;
        if (!l.text(f, QStringLiteral("Wertung%1").arg(i), wertung))
            break;
        liste.faecher[size_t(i)].wertung = l.integer(f, QStringLiteral("Wertung%1").arg(i), 0);
    }
    liste.anzahl = qint16(i);
}

void druckerladen(const Einstellungsleser &l, Einstellungen &e)
{
    const QString d = QStringLiteral("Drucker");
    Druckereinstellung &dr = e.drucker;
    QString name;
    if (l.text(d, QStringLiteral("Name"), name)) {
        dr.Name = name;
    } else {
        dr.Name = aktuellerdrucker().isEmpty() ? standarddrucker : aktuellerdrucker();
        schreiben(d, QStringLiteral("Name"), dr.Name);
    }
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

void datenordnerladen(const Einstellungsleser &l, Einstellungen &e)
{
    const QString v = QStringLiteral("Verzeichnis");
    const QString standard = programmordner() + QStringLiteral("Daten/");
    QString daten;
    if (!l.text(v, QStringLiteral("Daten"), daten) || !QDir(daten).exists()) {
        daten = standard;
        schreiben(v, QStringLiteral("Daten"), daten);
    }
    e.Daten = backslashergaenzen(daten);
    if (!QDir(e.Daten).exists())
        QDir().mkdir(e.Daten);
}

void passwortladen(const Einstellungsleser &l, Einstellungen &e, const Startfenster &frame)
{
    const QString u = QStringLiteral("User");
    QString gespeichert;
    if (l.text(u, QStringLiteral("Passwort"), gespeichert)) {
        e.Passwort = gespeichert;
        if (passwortgesetzt(gespeichert, standardpasswort())) {
            frame.zeigen();
            Passwort prompt(frame.fenster, gespeichert, standardpasswort());
            QObject::connect(&prompt, &Passwort::programmbeenden, frame.fenster, frame.beenden);
            prompt.exec();
        }
    } else {
        // The factory password means "no password": it is no secret, and its
        // scrambled form is checked at every start without a slow hash.
        e.Passwort = zeileverwuerfeln(standardpasswort(), true);
        schreiben(u, QStringLiteral("Passwort"), e.Passwort);
    }
}

} // namespace

QString standardpasswort()
{
    QString wert = QStringLiteral("480917");
    inilesen(einstellungsdatei(), QStringLiteral("User"), QStringLiteral("Standardpasswort"), wert);
    return wert;
}

bool einstellungenladen(const Startfenster &frame)
{
    Einstellungen &e = einstellungen;
    const Einstellungsleser l(einstellungsdatei());
    positionladen(l, frame);
    e.Programmverzeichnis = l.text(QStringLiteral("PDA"), QStringLiteral("Programmverzeichnis"), QString());
    frame.befehlefreigeben();
    allgemeinladen(l, e);
    farbenladen(l, e);
    e.Autospeichern = l.wahrheit(QStringLiteral("Speichern"), QStringLiteral("Autospeichern"), false);
    e.Speicherintervall = l.integer(QStringLiteral("Speichern"), QStringLiteral("Speicherintervall"), 5);
    e.Ueberschreiben = l.wahrheit(allgemein, QStringLiteral("Ueberschreiben"), true);
    e.Updatepruefen = l.wahrheit(allgemein, QStringLiteral("Updatepruefen"), false);
    schluesselladen(l, e);
    faecherladen(l, e);
    bool druckerok = true;
    if (!standarddrucker.isEmpty()) {
        try {
            druckerladen(l, e);
        } catch (const Druckerfehler &) {
            druckerok = false;
        }
    }
    e.Umschlag = l.byte(QStringLiteral("Drucker"), QStringLiteral("Umschlag"), 0);
    datenordnerladen(l, e);
    passwortladen(l, e, frame);
    e.Name = l.text(QStringLiteral("User"), QStringLiteral("Name"), QString());
    e.Schule = l.text(QStringLiteral("User"), QStringLiteral("Schule"), QString());
    return druckerok;
}
