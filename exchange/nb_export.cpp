#include "exchange/nb_export.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/notenbuchgitter.h"
#include "core/notenbuchprotokoll.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "platform/fernsteuerung.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/textplatz.h"
#include "platform/ulmexbindung.h"
#include "printing/aufzeichnungsziel.h"
#include "printing/druckziel.h"
#include "printing/textimrechteck.h"
#include "printing/bildfeld.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The window's inner size and the strip below the instructions, in twips.
constexpr int breite = 9600;
constexpr int hoehe = 9200;
constexpr int unterteil = 2000;
constexpr int zeilenabstand = 250;
constexpr int zusatzabstand = 50;
constexpr int seitenrand = 250;
constexpr int anleitungsoben = 150;

const QColor balkenfarbe(75, 171, 228);
const QString fertig = QStringLiteral("Fertig");

// The instructions for the kind of export, with the class, subject and
// column they name.
QList<Anleitungszeile> anleitung(Exportart art)
{
    const bool pruefung = art == Exportart::Schulaufgabe;
    const QString k = pruefung ? kbuebergabe.bezeichnung : nbuebergabe.bezeichnung;
    const QString f = pruefung ? kbuebergabe.fach : nbuebergabe.fach;
    const int spalte = nbuebergabe.exportspalte;
    const QString kopf =
        spalte < hoechstNotenspalten ? nbuebergabe.aufbau.spalten[size_t(spalte)].ueberschrift : QString();
    return exportanleitung(art, k, f, kopf);
}

// The pitch of the instruction lines: the design's, or a line of the
// window's font where that is taller.
float zeilenhoehe(Druckziel &z) { return std::max(float(zeilenabstand), z.TextHeight(QStringLiteral("Äg"))); }

// The room the instructions take on z: the widest line with the margin on
// either side, and every line at its pitch with the margin above and below.
QSizeF anleitungsplatz(Druckziel &z, const QList<Anleitungszeile> &zeilen)
{
    float breite = 0;
    float y = anleitungsoben;
    for (const Anleitungszeile &zeile : zeilen) {
        if (zeile.abstand)
            y += zusatzabstand;
        z.setFontBold(zeile.fett);
        breite = std::max(breite, z.TextWidth(zeile.text));
        y += zeilenhoehe(z);
    }
    z.setFontBold(false);
    return {breite + 2 * seitenrand, y + anleitungsoben};
}

} // namespace

NB_Export::NB_Export(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Warten(warten)
{
    setObjectName(QStringLiteral("NB_Export"));
    setWindowTitle(QStringLiteral("Datenexport an das Infoportal"));
    Anzeige = new Bildfeld(this);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    PB = new Bildfeld(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Ok = new QPushButton(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Export starten"));
    Abbruch = new QPushButton(this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    // Enter must not start the countdown unasked.
    Ok->setAutoDefault(false);
    Abbruch->setAutoDefault(false);

    connect(Ok, &QPushButton::clicked, this, &NB_Export::NB_Export_Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_Export::NB_Export_Abbruch_Click);
    connect(Timer1, &QTimer::timeout, this, &NB_Export::NB_Export_Timer1_Timer);

    NB_Export_Form_Load();
    formliste::anmelden(this, QStringLiteral("NB_Export"));
}

void NB_Export::NB_Export_Form_Load()
{
    m_art = exportartwaehlen(nbuebergabe, kbuebergabe);
    // The window grows where the instructions need more room at the
    // user's font than the design gives them.
    Anzeige->platzieren(twipsRechteck(0, 0, breite, hoehe - unterteil));
    const QSizeF text = anleitungsplatz(Anzeige->ziel(), anleitung(m_art));
    const int b = std::max(breite, int(std::ceil(text.width())));
    const int h = std::max(hoehe, int(std::ceil(text.height())) + unterteil);
    setFixedSize(twipsZuPixel(b), twipsZuPixel(h));
    if (const QScreen *schirm = QGuiApplication::primaryScreen())
        move(schirm->geometry().topLeft() + QPoint(twipsZuPixel(200), twipsZuPixel(200)));
    Ok->setText(QStringLiteral("Start"));
    Abbruch->setText(QStringLiteral("Abbruch"));
    Anzeige->platzieren(twipsRechteck(0, 0, b, h - unterteil));
    PB->platzieren(twipsRechteck(seitenrand, h - unterteil + 300, b - 2 * seitenrand, 450));
    const int knopfoben = h - unterteil + 1100;
    Ok->setGeometry(twipsRechteck(b - 2 * (1500 + seitenrand), knopfoben, 1500, 500));
    Abbruch->setGeometry(twipsRechteck(b - 1500 - seitenrand, knopfoben, 1500, 500));
    if (Rahmen *haupt = rahmen()) {
        Ok->setIcon(haupt->IL(knopfbild::Ok));
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
    }
    anleitungzeichnen();
    PB->Cls();
    textplatzschaffen(this, {Anzeige, PB});
}

void NB_Export::anleitungzeichnen()
{
    Aufzeichnungsziel &z = Anzeige->ziel();
    z.Cls();
    float y = anleitungsoben;
    for (const Anleitungszeile &zeile : anleitung(m_art)) {
        if (zeile.abstand)
            y += zusatzabstand;
        z.setFontBold(zeile.fett);
        z.ForeColor = zeile.farbe;
        textimrechteckausgeben(z, zeile.text, seitenrand, 0, 0, y, 0, 0, 0);
        y += zeilenhoehe(z);
    }
    z.setFontBold(false);
    z.ForeColor = Qt::black;
    Anzeige->update();
}

void NB_Export::balkenzeichnen(double anteil, const QString &text)
{
    Aufzeichnungsziel &z = PB->ziel();
    z.Cls();
    const float b = z.ScaleWidth();
    const float h = z.ScaleHeight();
    if (anteil > 0)
        z.Line(0, 0, float(anteil * b), h, balkenfarbe, Linienart::Gefuellt);
    z.ForeColor = Qt::black;
    textimrechteckausgeben(z, text, 0, b, 0, 0, h, 0, 4);
    PB->repaint();
}

void NB_Export::NB_Export_Ok_Click()
{
    if (Ok->text() == fertig) {
        exportoffen = false;
        accept();
        return;
    }
    if (Timer1->isActive())
        return;
    Exportplan plan;
    const QString fehler = planen(plan, nbuebergabe, kbuebergabe, false);
    if (!fehler.isEmpty()) {
        u_msgbox(fehler + QStringLiteral("\r\nDer Export wird nicht gestartet."), meldung::Stopp,
                 QStringLiteral("Fehler"), this);
        return;
    }
    m_zaehler = 0;
    Timer1->start();
}

void NB_Export::NB_Export_Abbruch_Click() { reject(); }

void NB_Export::NB_Export_Timer1_Timer()
{
    balkenzeichnen(double(m_zaehler) / exportsekunden, countdowntext(m_zaehler));
    if (++m_zaehler < exportsekunden)
        return;
    m_zaehler = 0;
    Timer1->stop();
    PB->Cls();
    PB->repaint();
    exportieren();
}

void NB_Export::done(int ergebnis)
{
    // Closing during the countdown stops it with the window.
    Timer1->stop();
    QDialog::done(ergebnis);
}

QString NB_Export::planen(Exportplan &plan, const Notenbuchdaten &nb, const Korrekturbuchdaten &kb,
                          bool browsersuchen)
{
    Fernsteuerung &fern = fernsteuerung();
    if (const QString fehler = fern.bereit(); !fehler.isEmpty())
        return fehler;
    switch (m_art) {
    case Exportart::Muendlich: {
        auto *buch = dynamic_cast<Notenbuchprotokoll *>(buchfenster.data());
        if (!buch)
            return QStringLiteral("Das Notenbuch \"%1 (%2)\" ist nicht geöffnet; die mündlichen Schnitte lassen "
                                  "sich nicht lesen.")
                .arg(nb.bezeichnung, nb.fach);
        const FlexGrid *nf = buch->gitter();
        QStringList schnitte;
        for (int r = 1; r <= nb.schuelerzahl && r < nf->Rows(); ++r)
            schnitte.append(nf->TextMatrix(r, nfspalte::Muendlich));
        plan = muendlichexportieren(nb, schnitte, browsersuchen && fern.fenstermittitel(einstellungen.Browsertitel));
        break;
    }
    case Exportart::Spalte:
        plan = spalteexportieren(nb);
        break;
    case Exportart::Schulaufgabe:
        plan = schulaufgabeexportieren(kb);
        break;
    }
    const Tastenbelegung &belegung = fern.belegung();
    const QStringList texte = exporttexte(plan);
    for (const QString &text : QSet<QString>(texte.cbegin(), texte.cend()))
        if (const QString fehler = tastenfolgeplanen(text, belegung).fehler; !fehler.isEmpty())
            return fehler;
    return {};
}

void NB_Export::exportieren()
{
    Exportplan plan;
    Notenbuchdaten nb = nbuebergabe;
    Korrekturbuchdaten kb = kbuebergabe;
    const QString fehler = planen(plan, nb, kb, true);
    if (!fehler.isEmpty()) {
        PB->Cls();
        PB->repaint();
        u_msgbox(fehler + QStringLiteral("\r\nDer Export wurde abgebrochen."), meldung::Stopp, QStringLiteral("Fehler"),
                 this);
        return;
    }
    // The keys go only to the window of another program that the teacher
    // clicked into during the countdown, only while it keeps the focus and
    // only until the teacher clicks or presses a key.
    Fernsteuerung &fern = fernsteuerung();
    const quint64 ziel = fern.fokusfenster();
    Exportumgebung u;
    u.fremdesziel = ziel != 0 && !eigenesfenster(ziel);
    u.stoerung = [&fern, ziel] {
        switch (fern.eingegriffen()) {
        case Eingriff::Maustaste: return Anhaltegrund::Mausklick;
        case Eingriff::Mausrad: return Anhaltegrund::Mausrad;
        case Eingriff::Taste: return Anhaltegrund::Taste;
        case Eingriff::Keiner: break;
        }
        return fern.fokusfenster() == ziel ? Anhaltegrund::Keiner : Anhaltegrund::Fokus;
    };
    u.vordemletzten = [&fern] { return fern.vordemletzten(); };
    u.tippen = [](const QString &text) {
        const Tastenausgang a = tastensenden(text);
        return Tippausgang{a.fehler, a.zurueckgehalten};
    };
    u.warten = Warten;
    u.fortschritt = [this](int j, int anzahl, const QString &name) {
        balkenzeichnen(exportfortschritt(j, anzahl), name);
        if (m_art == Exportart::Muendlich)
            repaint();
    };
    // The watch for the teacher's presses lasts as long as the typing.
    struct Beobachtung {
        Fernsteuerung &fern;
        explicit Beobachtung(Fernsteuerung &f) : fern(f) { fern.eingriffebeobachten(true); }
        ~Beobachtung() { fern.eingriffebeobachten(false); }
    };
    const Exportausgang ausgang = [&] {
        const Beobachtung beobachtung(fern);
        return exportausfuehren(plan, nb, kb, u);
    }();
    // The marks say what reached the portal, however the run ended and the
    // window is left; the caller takes them back.
    nbuebergabe = nb;
    kbuebergabe = kb;
    if (ausgang.keinziel) {
        u_msgbox(keinzielmeldung(), meldung::Achtung, QStringLiteral("Hinweis"), this);
        return;
    }
    if (!ausgang.fehler.isEmpty()) {
        PB->Cls();
        PB->repaint();
        u_msgbox(ausgang.fehler + QStringLiteral("\r\nDer Export wurde abgebrochen."), meldung::Stopp,
                 QStringLiteral("Fehler"), this);
        return;
    }
    Ok->setText(fertig);
    if (ausgang.angehalten >= 0)
        u_msgbox(anhaltemeldung(ausgang.grund, ausgang.angehalten, ausgang.name), meldung::Achtung,
                 QStringLiteral("Export angehalten"), this);
}
