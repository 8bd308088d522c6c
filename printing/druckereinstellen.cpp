#include "printing/druckereinstellen.h"

#include "core/einstellungen.h"
#include "core/meldung.h"
#include "core/startfehler.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/ulmexbindung.h"
#include "printing/druckerziel.h"

namespace {

// A paper by the name the program gives its code, else by the printer's own.
QString papierbenennen(const QPageSize &seite)
{
    const int code = seite.windowsId();
    return code >= 1 && code <= 41 ? aktpapiername(code) : seite.name();
}

} // namespace

void druckereinstellen(const Druckereinstellung &drucker)
{
    const QStringList namen = druckerkatalog().druckernamen();
    if (namen.isEmpty())
        throw Druckerfehler{QStringLiteral("Es ist kein Drucker eingerichtet.")};
    if (namen.contains(drucker.Name))
        aktuellendruckersetzen(drucker.Name);
    druckereinrichten([drucker](Druckerziel &p) {
        p.setFontName(drucker.Font);
        p.setFontSize(drucker.Size);
        p.setOrientation(drucker.Orientation);
        p.DrawWidth = drucker.Linienbreite;
        p.setPapier(drucker.Papier);
    });
}

bool druckdialogzeigen(QWidget *owner, QString &druckername, float &schriftgroesse, QString &schriftname, int *von,
                       int *bis)
{
    Q_UNUSED(schriftgroesse) // the print jobs restore the saved size themselves
    Druckerziel &p = Printer();
    try {
        if (druckername.isEmpty())
            druckername = p.DeviceName();
        if (schriftname.isEmpty())
            schriftname = p.FontName();
        const QStringList namen = druckerkatalog().druckernamen();
        if (namen.contains(druckername))
            p.setDeviceName(druckername);

        // The dialog shows the printer the job would go to.
        Druckdialogwerte werte;
        werte.druckername = p.benutzterdrucker();
        werte.orientation = p.Orientation();
        werte.papier = p.Papier();
        werte.seite = p.seitenlayout().pageSize();
        werte.kopien = p.Kopien();
        werte.ausgabedatei = p.Ausgabedatei();
        if (von && bis) {
            werte.seitenbereich = true;
            werte.von = *von;
            werte.bis = *bis;
        }
        if (!druckerdialog().zeigen(owner, werte))
            return true;

        const QString gewaehlt = werte.druckername.toUpper();
        for (const QString &name : namen) {
            if (name.toUpper() == gewaehlt) {
                p.setDeviceName(name);
                break;
            }
        }
        p.setAusgabedatei(werte.ausgabedatei);
        p.setFontName(schriftname);
        p.setScaleMode(massstab::Zentimeter);
        p.setOrientation(werte.orientation);
        // The teacher hears of a paper the printer does not take, and on which
        // paper the job goes instead.
        const bool genommen = werte.seite.isValid() ? p.setSeitengroesse(werte.seite) : p.setPapier(werte.papier);
        if (!genommen)
            u_msgbox(QStringLiteral("Das Papier \"%1\" kann der Drucker \"%2\" nicht verwenden.\r\n"
                                    "Der Auftrag wird auf \"%3\" gedruckt.")
                         .arg(werte.seite.isValid() ? papierbenennen(werte.seite) : aktpapiername(werte.papier),
                              p.benutzterdrucker(), papierbenennen(p.seitenlayout().pageSize())),
                     meldung::Info, QStringLiteral("Hinweis"), owner);
        p.setKopien(werte.kopien);
        p.setFontBold(false);
        p.setFontItalic(false);
        p.setFontStrikethru(false);
        p.setFontUnderline(false);
        if (von && bis) {
            *von = werte.von;
            *bis = werte.bis;
        }
    } catch (...) {
        // A printer that fails here is reported by the job's first drawing.
    }
    return false;
}

void papierlisteholen(Papierliste &liste)
{
    // Only a paper with a code can be stored in the settings and given to
    // the printer again.
    qint16 anzahl = 0;
    for (const Druckerpapier &p : druckerkatalog().papiere(Printer().benutzterdrucker())) {
        if (anzahl == qint16(liste.papiere.size()))
            break;
        if (papiercodegueltig(p.code))
            liste.papiere[size_t(anzahl++)] = {papierlistenname(p.name), p.code};
    }
    liste.anzahl = anzahl;
}

QString aktpapiernameholen() { return aktpapiername(Printer().Papier()); }
