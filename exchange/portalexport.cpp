#include "exchange/portalexport.h"

#include <algorithm>

namespace {

// The pauses that give the browser time to move its focus.
constexpr int tabpause = 200;
constexpr int schulaufgabenpause = 250;
const QString tab = QStringLiteral("{tab}");

void tippen(Exportplan &plan, const QString &text)
{
    if (!text.isEmpty())
        plan.append({Exportschritt::Tippen, 0, text, 0});
}

void warten(Exportplan &plan, int ms) { plan.append({Exportschritt::Warten, 0, QString(), ms}); }

void fortschritt(Exportplan &plan, int j, const QString &name)
{
    plan.append({Exportschritt::Fortschritt, j, name, 0});
}

void markieren(Exportplan &plan, int j) { plan.append({Exportschritt::Markieren, j, QString(), 0}); }

int schuelerzahl(int anzahl) { return std::clamp(anzahl, 0, hoechstSchueler); }

} // namespace

Exportart exportartwaehlen(const Notenbuchdaten &nb, const Korrekturbuchdaten &kb)
{
    if (nb.exportspalte == muendlichspalte)
        return Exportart::Muendlich;
    return kb.arbeit.isEmpty() ? Exportart::Spalte : Exportart::Schulaufgabe;
}

QList<Anleitungszeile> exportanleitung(Exportart art, const QString &k, const QString &f, const QString &spaltenkopf)
{
    const QColor rot(255, 0, 0);
    const QColor blau(0, 0, 255);
    QList<Anleitungszeile> z;
    const auto zeile = [&z](const QString &text, bool fett = false, bool abstand = false, QColor farbe = Qt::black) {
        z.append({text, fett, farbe, abstand});
    };
    zeile(QStringLiteral("Vorgehen:"), true);
    zeile(QStringLiteral("1. Öffnen Sie einen Browser und melden sie sich am Infoportal an."), false, true);
    zeile(QStringLiteral("   Es werden derzeit die Browser Opera, Internet Explorer und Firefox unterstützt."));
    zeile(QStringLiteral("2. Öffnen Sie im Infoportal den Link Notenbuch."), false, true);
    zeile(QStringLiteral("3. Wählen Sie im Infoportal die Klasse ") + k + QStringLiteral(" (") + f +
              QStringLiteral(")."),
          true, true);
    zeile(QStringLiteral("4. Öffnen Sie im Infoportal den Link Noten."), false, true);
    if (art == Exportart::Muendlich) {
        zeile(QStringLiteral("5. Öffnen Sie im Infoportal den Link Mündlich"), false, true);
    } else {
        zeile(QStringLiteral("5. Öffnen Sie im Infoportal den Link Schulaufgabe, Stegreifaufgabe"), false, true);
        zeile(QStringLiteral("oder Mündlich je nachdem in welcher Notenspalte die Eingabemaske steht."));
        if (art == Exportart::Spalte)
            zeile(QStringLiteral("(aktuell steht sie in der Spalte ") + spaltenkopf + u')', true);
    }
    zeile(QStringLiteral("6. Klicken Sie auf den Schalter starten."), false, true);
    zeile(QStringLiteral("7. In den folgenden %1 Sekunden müssen Sie nun im Infoportal auf das").arg(exportsekunden),
          false, true);
    zeile(QStringLiteral("Noteneingabefenster des ersten Schülers klicken."), true);
    zeile(QStringLiteral("Betätigen Sie solange der Einfügevorgang läuft weder die Maus"), true, true, rot);
    for (const char *t : {"noch die Tastatur. Das Ende des Vorgangs ist erreicht, wenn der",
                          "Fortschrittsbalken ganz rechts steht.",
                          "Achten Sie besonders darauf, dass die Anzahl der Schüler und deren",
                          "Reihenfolge im Infoportal und in Kestro übereinstimmt."})
        zeile(QString::fromUtf8(t), true, false, rot);
    zeile(QStringLiteral("8. Kontollieren Sie die übertragenen Daten und speichern Sie diese"), false, true);
    zeile(QStringLiteral("im Infoportal."));
    if (art == Exportart::Schulaufgabe) {
        zeile(QStringLiteral("Nur für Schulaufgaben:"), true, true, blau);
        for (const char *t : {"Beim Versuch eine Schulaufgabe ein zweites Mal in das Infoportal zu",
                              "exportieren tritt ein Problem mit den angezeigten Eingabefeldern für",
                              "den Nachtermin auf.", "Ein zweimaliges Exportieren wird deshalb nicht empfohlen."})
            zeile(QString::fromUtf8(t), true, false, blau);
    }
    return z;
}

QString countdowntext(int n)
{
    const int rest = exportsekunden - n;
    return rest == 1 ? QStringLiteral("noch 1 Sekunde") : QStringLiteral("noch %1 Sekunden").arg(rest);
}

double exportfortschritt(int j, int anzahl) { return anzahl <= 1 ? 1.0 : double(j) / double(anzahl - 1); }

QString ohnevorzeichen(const QString &note)
{
    QString t = note.trimmed();
    t.remove(u'+');
    t.remove(u'-');
    return t;
}

Exportplan muendlichexportieren(const Notenbuchdaten &nb, const QStringList &schnitte, bool browser)
{
    Exportplan plan;
    const int anzahl = schuelerzahl(nb.schuelerzahl);
    for (int j = 0; j < anzahl; ++j) {
        fortschritt(plan, j, nb.schueler[size_t(j)].name);
        tippen(plan, schnitte.value(j));
        tippen(plan, tab);
        warten(plan, tabpause);
        if (!browser) {
            tippen(plan, tab);
            warten(plan, tabpause);
        }
        if ((j + 1) % 10 == 0) {
            tippen(plan, tab);
            warten(plan, tabpause);
            tippen(plan, tab);
        }
        warten(plan, tabpause);
    }
    return plan;
}

Exportplan spalteexportieren(const Notenbuchdaten &nb)
{
    Exportplan plan;
    const int spalte = nb.exportspalte;
    const int anzahl = schuelerzahl(nb.schuelerzahl);
    for (int j = 0; j < anzahl && spalte < hoechstNotenspalten; ++j) {
        const Schuelerzeile &s = nb.schueler[size_t(j)];
        fortschritt(plan, j, s.name);
        const Notenzelle &zelle = s.zellen[size_t(spalte)];
        if (!zelle.note.trimmed().isEmpty() && !zelle.portalmarke) {
            tippen(plan, ohnevorzeichen(zelle.note));
            markieren(plan, j);
        }
        tippen(plan, tab);
        warten(plan, tabpause);
    }
    return plan;
}

Exportplan schulaufgabeexportieren(const Korrekturbuchdaten &kb)
{
    Exportplan plan;
    const int anzahl = schuelerzahl(kb.schuelerzahl);
    const int letzte = int(kb.aufbau.spaltenzahl) - 1;
    for (int j = 0; j < anzahl; ++j) {
        const Korrekturzeile &z = kb.zeilen[size_t(j)];
        fortschritt(plan, j, z.name);
        if (!z.portalmarke && letzte >= 0 && letzte < hoechstKorrekturspalten) {
            const QString ergebnis = ohnevorzeichen(z.eintraege[size_t(letzte)]);
            if (!ergebnis.isEmpty()) {
                tippen(plan, ergebnis);
                markieren(plan, j);
            }
        }
        tippen(plan, tab);
        warten(plan, schulaufgabenpause);
    }
    return plan;
}

QStringList exporttexte(const Exportplan &plan)
{
    QStringList texte;
    for (const Exportschritt &s : plan)
        if (s.art == Exportschritt::Tippen)
            texte.append(s.text);
    return texte;
}

Exportausgang exportausfuehren(const Exportplan &plan, Notenbuchdaten &nb, Korrekturbuchdaten &kb,
                               const Exportumgebung &u)
{
    int anzahl = 0;
    for (const Exportschritt &s : plan)
        anzahl += s.art == Exportschritt::Fortschritt;
    const bool pruefung = exportartwaehlen(nb, kb) == Exportart::Schulaufgabe;
    Exportausgang ausgang;
    // Keys typed into this program's own window or into none would reach no
    // portal, and their marks would hide the grades from the next export.
    if (!u.fremdesziel && !exporttexte(plan).isEmpty()) {
        ausgang.keinziel = true;
        return ausgang;
    }
    const auto markieren = [&](int j) {
        if (j < 0 || j >= hoechstSchueler)
            return;
        if (pruefung)
            kb.zeilen[size_t(j)].portalmarke = true;
        else if (nb.exportspalte < hoechstNotenspalten)
            nb.schueler[size_t(j)].zellen[size_t(nb.exportspalte)].portalmarke = true;
    };
    int schueler = 0;
    QString name;
    // The pupil of the last text that went out: a key of another that came
    // before that text went into the field it was for.
    int letzter = -1;
    QString letztername;
    // The pupil whose grade was typed last and is not marked yet: the mark
    // waits for the text that ends the field (beendet) and for a look at
    // whether a press came before it.
    int offen = -1;
    bool beendet = false;
    // Settles that mark as the run goes on (Keiner) or stops for grund, the
    // press having come before the last text that went out (vor) or after
    // it; true when the pupil's grade counts as not sent: a press came before
    // it, or a key of another came before the key that ends the field and
    // went in.
    const auto abschliessen = [&](Anhaltegrund grund, bool vor) {
        if (offen < 0)
            return false;
        const bool getippt = beendet || !vor;
        const bool fremd = grund == Anhaltegrund::Taste && (!beendet || vor);
        if (getippt && !fremd)
            markieren(offen);
        offen = -1;
        return !getippt || fremd;
    };
    const auto anhalten = [&](Anhaltegrund grund, bool vor) {
        // A grade not sent, and a key of another that came before the last
        // text that went out, concern that text's pupil: the key went into
        // its field.
        const bool letzterschueler =
            abschliessen(grund, vor) || (grund == Anhaltegrund::Taste && vor && letzter >= 0);
        ausgang.angehalten = letzterschueler ? letzter : schueler;
        ausgang.name = letzterschueler ? letztername : name;
        ausgang.grund = grund;
    };
    for (const Exportschritt &s : plan) {
        switch (s.art) {
        case Exportschritt::Fortschritt:
            schueler = s.schueler;
            name = s.text;
            u.fortschritt(s.schueler, anzahl, s.text);
            break;
        case Exportschritt::Tippen: {
            if (const Anhaltegrund grund = u.stoerung(); grund != Anhaltegrund::Keiner) {
                anhalten(grund, u.vordemletzten());
                return ausgang;
            }
            if (beendet)
                abschliessen(Anhaltegrund::Keiner, false);
            const Tippausgang getippt = u.tippen(s.text);
            if (!getippt.fehler.isEmpty()) {
                ausgang.fehler = getippt.fehler;
                abschliessen(Anhaltegrund::Keiner, false);
                return ausgang;
            }
            // Held back for a press that came after the texts before it: a
            // key went into the field this text was for, this pupil's.
            if (getippt.zurueckgehalten) {
                anhalten(u.stoerung(), false);
                return ausgang;
            }
            letzter = schueler;
            letztername = name;
            beendet = offen >= 0;
            break;
        }
        case Exportschritt::Warten:
            u.warten(s.ms);
            break;
        case Exportschritt::Markieren:
            offen = s.schueler;
            beendet = false;
            break;
        }
    }
    // A key of another that came before the last text went into the last
    // field; one after it went beyond the last field.
    if (letzter >= 0) {
        if (const Anhaltegrund grund = u.stoerung(); grund == Anhaltegrund::Taste && u.vordemletzten())
            anhalten(grund, true);
        else
            abschliessen(Anhaltegrund::Keiner, false);
    }
    return ausgang;
}

QList<int> portalmarkenuebernehmen(Notenbuchdaten &nb, Korrekturbuchdaten &kb, const Notenbuchdaten &nbnachher,
                                   const Korrekturbuchdaten &kbnachher)
{
    QList<int> neu;
    const bool pruefung = exportartwaehlen(nb, kb) == Exportart::Schulaufgabe;
    // The oral averages carry no marks.
    if (!pruefung && nb.exportspalte >= hoechstNotenspalten)
        return neu;
    const int schueler = std::clamp<int>(pruefung ? kb.schuelerzahl : nb.schuelerzahl, 0, hoechstSchueler);
    for (int j = 0; j < schueler; ++j) {
        bool &marke = pruefung ? kb.zeilen[size_t(j)].portalmarke
                               : nb.schueler[size_t(j)].zellen[size_t(nb.exportspalte)].portalmarke;
        const bool gesetzt = pruefung ? kbnachher.zeilen[size_t(j)].portalmarke
                                      : nbnachher.schueler[size_t(j)].zellen[size_t(nb.exportspalte)].portalmarke;
        if (gesetzt && !marke) {
            marke = true;
            neu.append(j);
        }
    }
    return neu;
}

QString anhaltemeldung(Anhaltegrund grund, int j, const QString &name)
{
    QString was = QStringLiteral("Das Fenster, in das die Noten getippt wurden, hat den Fokus verloren.");
    if (grund == Anhaltegrund::Mausklick)
        was = QStringLiteral("Während die Noten getippt wurden, wurde mit der Maus geklickt.");
    else if (grund == Anhaltegrund::Taste)
        was = QStringLiteral("Während die Noten getippt wurden, wurde eine Taste gedrückt.");
    else if (grund == Anhaltegrund::Mausrad)
        was = QStringLiteral("Während die Noten getippt wurden, wurde das Mausrad gedreht.");
    QString text = was + QStringLiteral("\r\nDer Export wurde beim %1. Schüler (%2) angehalten; ab da wurde nichts "
                                        "mehr getippt.")
                             .arg(QString::number(j + 1), name);
    // The key went where the focus was: into that pupil's field.
    if (grund == Anhaltegrund::Taste)
        text += QStringLiteral("\r\nDie Taste kann in das Feld dieses Schülers gelangt sein:\r\n"
                               "Seine Note gilt als nicht übertragen. Prüfen Sie das Feld im Infoportal.");
    return text;
}

QString keinzielmeldung()
{
    return QStringLiteral("Es wurde nichts übertragen: Am Ende des Countdowns war kein Eingabefeld eines anderen "
                          "Programms angeklickt.\r\n"
                          "Starten Sie den Export erneut und klicken Sie während des Countdowns im Infoportal in das "
                          "Noteneingabefeld des ersten Schülers.");
}
