// The settings dialog's two ways out: "Fertig" checks the pages, writes every
// setting to kestro.ini and takes them into einstellungen; "Abbruch" keeps
// everything as it was.
#include "settings/optionen.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/olefarbe.h"
#include "core/ordnersperre.h"
#include "core/passwortspeicher.h"
#include "core/programmordner.h"
#include "core/rahmen.h"
#include "core/startfehler.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"
#include "platform/druckerkatalog.h"
#include "platform/fensterplatz.h"
#include "platform/ulmexbindung.h"
#include "printing/druckereinstellen.h"
#include "settings/optionenwerte.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The heading of every failed input check.
const QString eingabefehler = QStringLiteral("Fehler bei der Eingabe");

// A check box as the stored byte: 1 when checked, 0 otherwise.
quint8 wert(const QCheckBox *c) { return c->isChecked() ? 1 : 0; }

// A whole number from a box that the checks passed; leer when it is empty.
qint16 ganzzahl(const QLineEdit *t, qint16 leer)
{
    // A box holding only blanks counts as empty.
    return blanksEntfernen(t->text()).isEmpty() ? leer : integerLesen(t->text()).wert;
}

} // namespace

// The page switch and focus come after the message, so the user sees the faulty box once it is
// closed. A negative innereseite leaves SSTab2 as it is.
void Optionen::fehlerzeigen(const QString &text, int seite, int innereseite, QWidget *fokus)
{
    u_msgbox(text, meldung::Info, QStringLiteral(" "), rahmenfenster());
    SSTab1->setCurrentIndex(seite);
    if (innereseite >= 0)
        SSTab2->setCurrentIndex(innereseite);
    if (fokus)
        fokus->setFocus();
}

// Checks run in this order and stop at the first failure: school and teacher names, the data
// folder as an existing directory, equal password boxes, a non-empty Text9, then every number
// against its range.
bool Optionen::eingabenpruefen()
{
    if (text1->text().isEmpty()) {
        fehlerzeigen(eingabefehler, optionenseite::Benutzer, -1, text1);
        return false;
    }
    if (Text2->text().isEmpty()) {
        fehlerzeigen(eingabefehler, optionenseite::Benutzer, -1, Text2);
        return false;
    }
    // An empty folder is a folder too.
    if (Label5->text().isEmpty() || !QFileInfo(Label5->text()).isDir()) {
        fehlerzeigen(eingabefehler, optionenseite::Daten, -1, nullptr);
        return false;
    }
    if (Text5->text() != Text6->text()) {
        fehlerzeigen(eingabefehler, optionenseite::Sicherheit, -1, Text5);
        return false;
    }
    if (Text9->text().isEmpty()) {
        fehlerzeigen(eingabefehler, optionenseite::Allgemein, optionenseite::Korrekturbuch, Text9);
        return false;
    }

    // Every number must fit its setting; empty default boxes take their fallbacks.
    struct Zahl {
        QLineEdit *feld;
        const char *bereich;
        const char *schluessel;
        int seite;
        int innereseite;
        bool leererlaubt;
    };
    // Each box is checked against the range of its settings key by zahlpruefen. Text7, Text8 and
    // Text10 may stay empty; ganzzahl later gives them 6, 30 and 30.
    QList<Zahl> zahlen = {
        {Text7, "Allgemein", "KBuchAufgabenzahl", optionenseite::Allgemein, optionenseite::Korrekturbuch, true},
        {Text8, "Allgemein", "KBuchStandardpunkte", optionenseite::Allgemein, optionenseite::Korrekturbuch, true},
        {Text10, "Allgemein", "KBuchStandardBE", optionenseite::Allgemein, optionenseite::Korrekturbuch, true},
        {Text9, "Allgemein", "KBuchTendenz", optionenseite::Allgemein, optionenseite::Korrekturbuch, false},
        {Text13, "Speichern", "Speicherintervall", optionenseite::Allgemein, optionenseite::Allgemeines, false},
    };
    // The printer boxes are checked only with a default printer, the same condition under which
    // Ok_Click takes and writes the printer settings.
    if (!standarddrucker.isEmpty()) {
        zahlen.append({Text11, "Drucker", "Links", optionenseite::Druck, -1, false});
        zahlen.append({Text12, "Drucker", "Oben", optionenseite::Druck, -1, false});
        zahlen.append({Combo2->lineEdit(), "Drucker", "Size", optionenseite::Druck, -1, false});
    }
    for (const Zahl &z : zahlen) {
        if (z.leererlaubt && z.feld->text().isEmpty())
            continue;
        const QString grund =
            zahlpruefen(z.feld->text(), QString::fromLatin1(z.bereich), QString::fromUtf8(z.schluessel));
        if (!grund.isEmpty()) {
            // For the font size, the focus goes to the combo itself rather than to its inner line
            // edit.
            fehlerzeigen(eingabefehler + QStringLiteral("\r\n\r\n") + grund, z.seite, z.innereseite,
                         z.feld == Combo2->lineEdit() ? static_cast<QWidget *>(Combo2) : z.feld);
            return false;
        }
    }
    return true;
}

Einstellungen Optionen::seitenuebernehmen(bool mitDrucker) const
{
    // Starts from a copy of the current settings, so values that are not on the pages stay as they
    // are. The dialog itself is left untouched.
    Einstellungen e = einstellungen;
    // A control without a selection keeps the stored value: it could not show it.
    if (m_option5->checkedId() >= 0)
        e.Umschlag = quint8(m_option5->checkedId());
    if (mitDrucker) {
        Druckereinstellung &d = e.drucker;
        if (Combo5->currentIndex() >= 0)
            d.Linienbreite = qint16(Combo5->currentIndex() + 1);
        if (List1->currentItem())
            d.Font = List1->currentItem()->text();
        // Size, Links and Oben are read without a selection test, since eingabenpruefen already
        // passed them.
        d.Size = singleLesen(Combo2->currentText()).wert;
        if (m_orientierung->checkedId() >= 0)
            d.Orientation = quint8(m_orientierung->checkedId());
        if (Combo6->currentIndex() >= 0)
            d.Papier = qint16(Combo6->currentData().toInt());
        const QStringList drucker = druckerkatalog().druckernamen();
        // Combo1's index maps into the catalog's printer names. An index outside that list keeps
        // the old name.
        if (Combo1->currentIndex() >= 0 && Combo1->currentIndex() < drucker.size())
            d.Name = drucker[Combo1->currentIndex()];
        d.Links = singleLesen(Text11->text()).wert;
        d.Oben = singleLesen(Text12->text()).wert;
    }

    e.faecher.anzahl = qint16(Combo3->count());
    // The ten own keys fill slots 6 to 15 of schluesselvorlagen.
    for (int i = 0; i < 10; ++i)
        e.schluesselvorlagen[size_t(i + 6)] = eigeneschluessel[size_t(i)];
    e.NBuchAutoload = wert(Check8);

    // The boxes show the stored password only as stars: untouched, it stays.
    if (m_passwortgeaendert)
        e.Passwort = Text5->text().isEmpty() || Text6->text().isEmpty()
                         ? zeileverwuerfeln(m_standardpasswort, true)
                         : passwortverschluesseln(Text5->text());

    e.Schule = text1->text();
    e.Name = Text2->text();
    e.Daten = backslashergaenzen(Label5->text());
    e.Startmusik = wert(Check1);
    e.Druckvorschau = wert(Check7);
    e.KBuchverteilung = wert(Check2);
    e.KBuchSpaltenbreite = wert(Check3);
    e.KBuchSchlechteNotenRechts = wert(Check10);
    e.KBRealerNotenschnitt = wert(Check14);
    e.KBuchAufgabenzahl = ganzzahl(Text7, 6);
    e.KBuchStandardpunkte = ganzzahl(Text8, 30);
    e.KBuchStandardBE = ganzzahl(Text10, 30);
    // The input direction lives in the Tag property of KBR, not in a control's state.
    e.KBuchEingaberichtung = quint8(KBR->property("Tag").toUInt());
    e.NBuchSpaltenbreite = wert(Check5);
    e.NBZeilemarkieren = wert(Check6);
    e.KBSortierung = wert(Check11);
    e.KBEingabespezial = wert(Check12);
    e.Autospeichern = Check13->isChecked();
    e.Ueberschreiben = Check16->isChecked();
    e.Updatepruefen = Check15->isChecked();
    // An empty interval keeps the stored one.
    e.Speicherintervall = ganzzahl(Text13, e.Speicherintervall);
    e.NBuchEingaberichtung = quint8(NBR->property("Tag").toUInt());
    // Check9 is taken only while m_option2 has a selection.
    if (m_option2->checkedId() >= 0)
        e.NBuchLeser = wert(Check9);
    if (Combo4[0]->currentIndex() >= 0)
        e.NBuchSchriftgr = integerLesen(Combo4[0]->currentText()).wert;
    if (Combo7->currentIndex() >= 0)
        e.NBNachkommastellen = quint8(Combo7->currentIndex() + 1);
    if (m_option4->checkedId() >= 0)
        e.NBRunden = quint8(m_option4->checkedId());
    if (Combo4[1]->currentIndex() >= 0)
        e.KBuchSchriftgr = integerLesen(Combo4[1]->currentText()).wert;
    // A blank tendency becomes 1.0.
    e.KBuchTendenz = blanksEntfernen(Text9->text()).isEmpty() ? 1.0f : singleLesen(Text9->text()).wert;
    e.KTrenngrenze = wert(Check4);
    // A subject's weighting is the item data of its combo entry.
    for (int i = 0; i < Combo3->count(); ++i)
        e.faecher.faecher[size_t(i)] = {Combo3->itemText(i), qint16(Combo3->itemData(i).toInt())};
    // The 14 preview boxes carry their colours as properties and their style in their font.
    for (int i = 0; i < 14; ++i) {
        const QLineEdit *v = fvorschau[size_t(i)];
        Zellstil &z = e.farben[size_t(i)];
        z.vordergrund = v->property("vordergrund").toInt();
        z.hintergrund = v->property("hintergrund").toInt();
        z.fett = v->font().bold();
        z.kursiv = v->font().italic();
        z.unterstrichen = v->font().underline();
    }
    return e;
}

// Swaps the pages and buttons for the progress bar and shrinks the dialog to 1250 twips high.
// m_hoehe keeps the old height for the way back, and the dialog is centred again on each switch.
void Optionen::fortschrittsansicht(bool an)
{
    SSTab1->setVisible(!an);
    Ok->setVisible(!an);
    Abbruch->setVisible(!an);
    pgb->setVisible(an);
    if (an) {
        m_hoehe = height();
        setWindowTitle(QString());
        pgb->setValue(0);
        resize(width(), twipsZuPixel(1250));
    } else {
        setWindowTitle(QStringLiteral("Optionen"));
        resize(width(), m_hoehe);
    }
    fensterzentrieren(rahmenfenster(), this);
}

void Optionen::Ok_Click()
{
    // Order matters: check, gather into a copy, lock a new data folder, write the file, and only
    // then adopt the settings, hand over the lock, set the printer and accept.
    if (!eingabenpruefen())
        return;
    const bool mitDrucker = !standarddrucker.isEmpty();
    const Einstellungen neu = seitenuebernehmen(mitDrucker);
    // The new data folder's lock before anything changes: a folder another
    // running copy works in stays its own, and the old folder stays this one's.
    // The hourglass from here on: taking the lock may wait seconds for it.
    Sanduhr sanduhr;
    Ordnersperre sperre;
    const bool neuerOrdner = neu.Daten != einstellungen.Daten;
    if (neuerOrdner) {
        sperre = ordnersperren(Sperrort::Datenverzeichnis, neu.Daten, Sperranlass::Wechsel,
                               [this](const QString &text, qint32 stil, const QString &titel) {
                                   // Sanduhrpause lifts the hourglass while the message is open.
                                   const Sanduhrpause pause;
                                   return u_msgbox(text, stil, titel, rahmenfenster());
                               });
        // A busy folder resets the folder label to the current one and sends the user to the Daten
        // page. Nothing has been written.
        if (sperre.stand == Ordnersperre::Stand::Besetzt) {
            Label5->setText(einstellungen.Daten);
            SSTab1->setCurrentIndex(optionenseite::Daten);
            Speicherort->setFocus();
            return;
        }
    }

    fortschrittsansicht(true);
    // The bar's end comes from fortschrittsende for the current number of subjects.
    pgb->setMaximum(fortschrittsende(Combo3->count()));
    // Paints the progress view while holding back user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QList<Inieintrag> eintraege;
    for (const Optionsschluessel &k : optionsschluessel(neu, mitDrucker)) {
        // Only entries flagged fortschritt advance the bar; the many key boundary lines do not.
        if (k.fortschritt)
            pgb->setValue(pgb->value() + 1);
        eintraege.append(k.eintrag);
    }
    // One replacement of the file: a failure leaves the old settings whole.
    QString fehler;
    if (!inischreiben(einstellungsdatei(), eintraege, &fehler)) {
        fortschrittsansicht(false);
        u_msgbox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n") + fehler, meldung::Stopp,
                 QStringLiteral("Fehler"), rahmenfenster());
        return;
    }
    // einstellungen changes only after the file was written, so a write failure leaves the program
    // on its old values.
    einstellungen = neu;
    // Held now: the old folder's lock goes.
    if (neuerOrdner)
        datenordnersperrehalten(std::move(sperre));
    if (mitDrucker) {
        try {
            druckereinstellen(einstellungen.drucker);
        } catch (const Druckerfehler &) {
            // The printer vanished meanwhile: the settings stay for the next start.
        }
    }
    // The handheld menu as the next start will have it.
    if (Rahmen *r = rahmen())
        r->handheldmenueaktualisieren();
    QDialog::accept();
}

// Puts startdrucker back as the current printer if the catalog still lists it. Nothing from the
// pages is kept.
void Optionen::Abbruch_Click()
{
    for (const QString &name : druckerkatalog().druckernamen())
        if (!startdrucker.isEmpty() && name == startdrucker) {
            aktuellendruckersetzen(name);
            break;
        }
    QDialog::reject();
}

// Left empty, so QDialog's Escape handling, which calls reject(), does nothing. The dialog closes
// only through the explicit QDialog::reject and accept calls.
void Optionen::reject() {}

// Closing the window acts as Abbruch unless the progress view is showing. The event is accepted
// only if the dialog really became hidden.
void Optionen::closeEvent(QCloseEvent *ereignis)
{
    // While the settings are written the dialog stays.
    if (!pgb->isVisible())
        Abbruch_Click();
    ereignis->setAccepted(!isVisible());
}
