#include "gradebook/notenbuch.h"

#include "core/globals.h"
#include "core/hauptframe.h"
#include "core/hilfsroutinen.h"
#include "core/menuebild.h"
#include "core/mausrad.h"
#include "core/notenbuchdatei.h"
#include "core/twips.h"
#include "core/zellstile.h"
#include "gradebook/durchschnitte.h"
#include "gradebook/notenbuchmenue.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

// The mark of a grade already typed into the web portal: a small green tick,
// narrow enough to leave a grade column room for its two characters.
QPixmap portalmarkenbild()
{
    QPixmap bild(8, 10);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 140, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(1, 5.5), QPointF(3, 8), QPointF(7, 1.5)}));
    return bild;
}

QString beschriftung(const Notenbuchdaten &nb) { return nb.bezeichnung + QStringLiteral(" (") + nb.fach + u')'; }

// A display style of the settings by its number 0 to 13.
const Zellstil &anzeigestil(int nummer) { return einstellungen.farben[size_t(nummer)]; }

} // namespace

Notenbuch::Notenbuch(QMdiArea *bereich) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Notenbuch"));

    nf = new FlexGrid(this);
    nf->setObjectName(QStringLiteral("nf"));
    nf->setProperty("HelpContextID", 2000);
    setFocusProxy(nf);

    statusleisteaufbauen();
    bearbeitungsfeldaufbauen();
    Menueleiste = new Notenbuchmenue;
    connect(Menueleiste->NB_Speichern, &QAction::triggered, this, &Notenbuch::Notenbuch_NB_Speichern_Click);
    connect(Menueleiste->NB_Schliessen, &QAction::triggered, this, [this] { m_rahmen->close(); });

    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->hide();
    infopicture = new QLabel(this);
    infopicture->setObjectName(QStringLiteral("infopicture"));
    infopicture->setPixmap(portalmarkenbild());
    infopicture->setProperty("Tag", QStringLiteral("false"));
    infopicture->hide();

    autosp = new QTimer(this);
    autosp->setObjectName(QStringLiteral("autosp"));
    autosp->setInterval(60000);
    connect(autosp, &QTimer::timeout, this, &Notenbuch::Notenbuch_autosp_Timer);

    // The frame owns the window and deletes it when it has closed.
    m_rahmen = new QMdiSubWindow;
    m_rahmen->setWidget(this);
    m_rahmen->setAttribute(Qt::WA_DeleteOnClose);
    bereich->addSubWindow(m_rahmen);
    // Only a change of the active child counts, not the program regaining the focus.
    m_aktivierung = connect(bereich, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *fenster) {
        if (!fenster)
            return;
        const bool jetzt = fenster == m_rahmen;
        if (jetzt && !m_aktiv) {
            m_aktiv = true;
            Notenbuch_Form_Activate();
        }
        m_aktiv = jetzt;
    });
    formliste::anmelden(this, QStringLiteral("Notenbuch"));
}

Notenbuch::~Notenbuch()
{
    disconnect(m_aktivierung);
    radaushaengen(this);
    delete Menueleiste;
}

Notenbuch *Notenbuch::erzeugen()
{
    Hauptframe *haupt = hauptfenster();
    if (!haupt)
        return nullptr;
    auto *fenster = new Notenbuch(haupt->bereich);
    fenster->Notenbuch_Form_Load();
    return fenster;
}

// ---- controls -------------------------------------------------------------

void Notenbuch::statusleisteaufbauen()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    struct Feld {
        int breite;
        const char *tipp;
    };
    static constexpr Feld felder[10] = {
        {1700, "Art des Notenbuches"}, {2000, "Klassenleiter"}, {800, "Aktueller Schüler"},
        {400, "Aktuelle Spalte"},      {400, "Kommentarinfo"},  {1440, "Eingaberichtung"},
        {650, "Wertung schr/münd"},    {951, "Zeit"},           {1440, "Datum"},
        {1440, "Wertung der Spalte"},
    };
    for (int i = 0; i < 10; ++i) {
        auto *feld = new QLabel(StatusBar1);
        feld->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        feld->setTextFormat(Qt::PlainText);
        feld->setMinimumWidth(twipsZuPixel(felder[i].breite));
        feld->setToolTip(QString::fromUtf8(felder[i].tipp));
        feld->setFrameShape(QFrame::Panel);
        feld->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(feld, i == 9 ? 1 : 0);
        m_panels.append(feld);
    }
    // Time and date panels keep themselves current.
    m_uhr = new QTimer(this);
    const auto uhrzeigen = [this] {
        const QDateTime jetzt = QDateTime::currentDateTime();
        Panel(8)->setText(jetzt.toString(QStringLiteral("hh:mm")));
        Panel(9)->setText(jetzt.toString(QStringLiteral("dd.MM.yyyy")));
    };
    connect(m_uhr, &QTimer::timeout, this, uhrzeigen);
    uhrzeigen();
    m_uhr->start(1000);
}

void Notenbuch::bearbeitungsfeldaufbauen()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setProperty("HelpContextID", 2000);
    Frame1->setAutoFillBackground(true);
    QPalette farben = Frame1->palette();
    farben.setColor(QPalette::Window, farben.color(QPalette::Highlight));
    Frame1->setPalette(farben);
    Frame1->resize(twipsZuPixel(5175), twipsZuPixel(2415));
    Frame1->hide();
    struct Knopf {
        QPushButton **ziel;
        const char *name;
        const char *text;
        const char *tipp;
        int links, oben, breite, hoehe;
    };
    const Knopf knoepfe[] = {
        {&Ok, "Ok", "Fertig", "Eingaben übernehmen", 3600, 480, 1455, 495},
        {&Abbruch, "Abbruch", "Abbruch", "Vorgang abbrechen", 3600, 1080, 1455, 495},
        {&Uhr, "Uhr", "", "aktuelle Uhrzeit eintragen", 3600, 1680, 615, 615},
        {&Datum, "Datum", "", "Kalender zeigen", 4440, 1680, 615, 615},
    };
    for (const Knopf &k : knoepfe) {
        auto *b = new QPushButton(QString::fromUtf8(k.text), Frame1);
        b->setObjectName(QString::fromUtf8(k.name));
        b->setToolTip(QString::fromUtf8(k.tipp));
        b->setProperty("HelpContextID", 2000);
        b->setGeometry(twipsZuPixel(k.links), twipsZuPixel(k.oben), twipsZuPixel(k.breite), twipsZuPixel(k.hoehe));
        *k.ziel = b;
    }
}

QLabel *Notenbuch::Panel(int nummer) const { return m_panels.value(nummer - 1); }

QObject *Notenbuch::menueleiste() const { return Menueleiste; }

int Notenbuch::textbreite(const QString &text) const
{
    return qRound(pixelZuTwips(QFontMetrics(font()).horizontalAdvance(text)));
}

// ---- loading ----------------------------------------------------------------

void Notenbuch::Notenbuch_Form_Load()
{
    Hauptframe *haupt = hauptfenster();
    geaendert = false;
    if (einstellungen.Autospeichern)
        autosp->start();
    else
        autosp->stop();
    if (haupt) {
        haupt->werbungschliessen();
        Tag = haupt->Tag;
        haupt->Tag.clear();
    }
    QString fehler;
    m_beschaedigt = !notenbuchladen(buch, Tag, einstellungen.Daten, &fehler);
    setWindowTitle(QStringLiteral("Notenbuch: ") + beschriftung(buch));
    fensterplatzieren();

    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setStyleHint(QFont::SansSerif);
    if (einstellungen.NBuchSchriftgr > 0)
        schrift.setPointSize(einstellungen.NBuchSchriftgr);
    setFont(schrift);
    nf->setFont(schrift);

    s_ins_gitter();

    if (haupt) {
        Ok->setIcon(haupt->IL(1));
        Abbruch->setIcon(haupt->IL(2));
        Uhr->setIcon(haupt->IL(13));
        Datum->setIcon(haupt->IL(5));
    }
    Picture2->resize(Panel(6)->minimumWidth(), StatusBar1->sizeHint().height());
    radeinhaengen(this);

    switch (buch.fensterzustand) {
    case 1: m_rahmen->showMinimized(); break;
    case 2: m_rahmen->showMaximized(); break;
    default: m_rahmen->show(); break;
    }
    m_rahmen->mdiArea()->setActiveSubWindow(m_rahmen);

    if (m_beschaedigt)
        u_msgbox(QStringLiteral("Das Notenbuch konnte nicht vollständig gelesen werden.\r\n%1\r\n"
                                "Es wird gezeigt, was gelesen werden konnte. Automatisch gespeichert wird es nicht.")
                     .arg(fehler),
                 -48, QStringLiteral("Warnung"), haupt);
    else if (!fehler.isEmpty())
        u_msgbox(fehler, -48, QStringLiteral("Warnung"), haupt);
}

void Notenbuch::fensterplatzieren()
{
    QRect platz(twipsZuPixel(buch.fensterlinks), twipsZuPixel(buch.fensteroben), twipsZuPixel(buch.fensterbreite),
                twipsZuPixel(buch.fensterhoehe));
    // A book without a size of its own (new, or read in part) gets a usual one.
    if (platz.width() <= 0 || platz.height() <= 0) {
        const QSize bereich = m_rahmen->mdiArea()->viewport()->size();
        platz.setSize(QSize(std::max(bereich.width() * 2 / 3, 640), std::max(bereich.height() * 2 / 3, 400)));
    }
    m_rahmen->setGeometry(platz);
}

// ---- the grid -----------------------------------------------------------------

void Notenbuch::s_ins_gitter()
{
    beschaeftigt = true;
    const bool zeichnen = nf->Redraw();
    nf->setRedraw(false);
    nf->Clear();
    const int schueler = std::clamp<int>(buch.schuelerzahl, 0, hoechstSchueler);
    const int spalten = std::clamp<int>(buch.aufbau.spaltenzahl, 0, hoechstNotenspalten);
    nf->setRows(schueler + 1);
    nf->setCols(spalten + 6);
    nf->setFixedRows(1);
    nf->setFixedCols(6);

    int namensbreite = 2200;
    if (einstellungen.NBuchSpaltenbreite) {
        int breiteste = 0;
        for (int r = 0; r < schueler; ++r)
            breiteste = std::max(breiteste, textbreite(buch.schueler[size_t(r)].name));
        namensbreite = breiteste + textbreite(QStringLiteral("M"));
    }
    const QString koepfe[6] = {QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Schr"),
                               QStringLiteral("Münd"), QStringLiteral("Ges"), QStringLiteral("No")};
    const int breiten[6] = {textbreite(QStringLiteral("Nr.m")), namensbreite, textbreite(QStringLiteral("1Schr1")),
                            textbreite(QStringLiteral("1Münd1")), textbreite(QStringLiteral("1Ges1")),
                            buch.kurs ? 0 : 500};
    for (int c = 0; c < spalten + 6; ++c) {
        const int ausrichtung = c == 1 ? FlexGrid::LinksMitte : FlexGrid::Mitte;
        nf->setColAlignment(c, ausrichtung);
        nf->setColAlignmentFixed(c, ausrichtung);
        if (c < 6) {
            nf->setTextMatrix(0, c, koepfe[c]);
            nf->setColWidth(c, breiten[c]);
            continue;
        }
        const Notenspalte &spalte = buch.aufbau.spalten[size_t(c - 6)];
        nf->setTextMatrix(0, c, spalte.ueberschrift);
        nf->setColWidth(c, einstellungen.NBuchSpaltenbreite
                               ? std::max(350, textbreite(u'1' + spalte.ueberschrift + u'1'))
                               : 400);
        zellefaerben(*nf, 0, c, spalte.gewicht, QStringLiteral("f"));
    }

    for (int r = 0; r < schueler; ++r) {
        const Schuelerzeile &zeile = buch.schueler[size_t(r)];
        nf->setTextMatrix(r + 1, 0, QString::number(r + 1));
        nf->setTextMatrix(r + 1, 1, zeile.name);
        nf->setRowData(r + 1, zeile.schluessel);
        for (int k = 0; k < spalten; ++k) {
            notenzellegestalten(k, r);
            nf->setTextMatrix(r + 1, k + 6, zeile.zellen[size_t(k)].note);
        }
        NBR(r + 1);
    }

    Panel(1)->setText(buch.kursart);
    Panel(2)->setText(buch.kurs ? QStringLiteral("Kursl: ") + einstellungen.Name
                                : QStringLiteral("Klassl: ") + buch.klassleiter);
    static const QString wertungen[3] = {QStringLiteral("nur mündlich"), QStringLiteral("schr/münd 1 : 1"),
                                         QStringLiteral("schr/münd 2 : 1")};
    if (buch.kurs)
        Panel(7)->setText(QStringLiteral("Kurs-Berechnung"));
    else if (buch.aufbau.berechnung <= 2)
        Panel(7)->setText(wertungen[buch.aufbau.berechnung]);
    else
        Panel(7)->clear();

    Menueleiste->eingaberichtungsetzen(einstellungen.NBuchEingaberichtung);
    menuezustandsetzen();

    // The build ends on the last pupil's row in the last column.
    nf->setRowCol(schueler, nf->Cols() - 1);
    nf->setRedraw(zeichnen);
    beschaeftigt = false;
}

void Notenbuch::notenzellegestalten(int spalte, int zeile)
{
    if (spalte < 0 || spalte >= hoechstNotenspalten || zeile < 0 || zeile >= hoechstSchueler)
        return;
    const int r = zeile + 1;
    const int c = spalte + 6;
    const quint8 art = buch.aufbau.spalten[size_t(spalte)].art;
    const Notenzelle &zelle = buch.schueler[size_t(zeile)].zellen[size_t(spalte)];
    if (art == 2)
        zellstilsetzen(*nf, r, c, anzeigestil(0));
    else if (art == 1)
        zellstilsetzen(*nf, r, c, anzeigestil(1));
    nf->setCellPicture(r, c, zelle.portalmarke ? infopicture->pixmap() : QPixmap());

    if (zelle.note == u"  ")
        return;
    const QString ziffern = ziffernfiltern(zelle.note);
    if (ziffern.isEmpty())
        return;
    const int wert = ziffern.toInt();
    const bool schlecht = buch.kurs ? wert <= 3 : (wert == 5 || wert == 6);
    if (!schlecht)
        return;
    if (art == 2)
        zellstilsetzen(*nf, r, c, anzeigestil(2));
    else if (art == 1)
        zellstilsetzen(*nf, r, c, anzeigestil(5));
}

void Notenbuch::NBR(int zeile)
{
    const Zeilenschnitt schnitt = ::NBR(buch, zeile, einstellungen.NBNachkommastellen, einstellungen.NBRunden);
    nf->setTextMatrix(zeile, 2, schnitt.schr);
    nf->setTextMatrix(zeile, 3, schnitt.muend);
    nf->setTextMatrix(zeile, 4, schnitt.ges);
    nf->setTextMatrix(zeile, 5, schnitt.no);
    const int c = schnitt.ergebnisspalte;
    if (schnitt.ergebnisstil >= 0) {
        zellstilsetzen(*nf, zeile, c, anzeigestil(schnitt.ergebnisstil));
        return;
    }
    nf->setCellBackColor(zeile, c, nf->BackColorFixed());
    nf->setCellForeColor(zeile, c, nf->ForeColorFixed());
    nf->setCellFontBold(zeile, c, false);
    nf->setCellFontItalic(zeile, c, false);
    nf->setCellFontUnderline(zeile, c, false);
}

// ---- activation and size --------------------------------------------------------

// The items that follow the book's kind and the printer. Commands whose
// windows are not connected here stay disabled.
void Notenbuch::menuezustandsetzen()
{
    Notenbuchmenuezustand zustand;
    zustand.kurs = buch.kurs;
    zustand.drucker = !standarddrucker.isEmpty();
    zustand.korrekturbuchvorhanden = Notenbuchmenue::korrekturbuchvorhanden(Tag);
    Menueleiste->zustandsetzen(zustand);
}

void Notenbuch::Notenbuch_Form_Activate()
{
    if (Hauptframe *haupt = hauptfenster())
        menuebildsetzen(Menueleiste, haupt->Picture2->pixmap(), 6, 7);
    Menueleiste->fensterlisteaufbauen(Tag);
    beschaeftigt = true;
    // A book without pupils or grade columns has no first grade to go to.
    if (nf->Rows() > 1 && nf->Cols() > 6)
        nf->setRowCol(1, 6);
    beschaeftigt = false;
}

void Notenbuch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_rahmen->isMinimized())
        Notenbuch_Form_Resize();
}

void Notenbuch::Notenbuch_Form_Resize()
{
    const int leiste = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - leiste, width(), leiste);
    nf->setGeometry(0, 0, width(), leiste < height() ? height() - leiste : height());
    Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2);
}

// ---- saving and closing ----------------------------------------------------------

void Notenbuch::fensterplatzmerken()
{
    buch.fensterzustand = m_rahmen->isMinimized() ? 1 : m_rahmen->isMaximized() ? 2 : 0;
    if (buch.fensterzustand != 0)
        m_rahmen->showNormal();
    const QRect platz = m_rahmen->geometry();
    buch.fensterlinks = float(pixelZuTwips(platz.left()));
    buch.fensteroben = float(pixelZuTwips(platz.top()));
    buch.fensterbreite = float(pixelZuTwips(platz.width()));
    buch.fensterhoehe = float(pixelZuTwips(platz.height()));
}

bool Notenbuch::Notenbuch_NB_Speichern_Click()
{
    fensterplatzmerken();
    if (buch.fensterzustand == 1)
        m_rahmen->showMinimized();
    else if (buch.fensterzustand == 2)
        m_rahmen->showMaximized();
    return buchschreiben();
}

bool Notenbuch::buchschreiben()
{
    QString fehler;
    if (notenbuchspeichern(buch, true, einstellungen.Daten, &fehler) != Speicherergebnis::Gespeichert) {
        u_msgbox(fehler, -16, QStringLiteral("Fehler"), hauptfenster());
        return false;
    }
    geaendert = false;
    return true;
}

void Notenbuch::Notenbuch_autosp_Timer()
{
    if (++m_autospeicherzaehler < einstellungen.Speicherintervall)
        return;
    m_autospeicherzaehler = 0;
    // A book read only in part would lose the rest of its file.
    if (!geaendert || m_beschaedigt)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Notenbuch_NB_Speichern_Click();
    QGuiApplication::restoreOverrideCursor();
}

bool Notenbuch::Notenbuch_Form_QueryUnload()
{
    if (uebertragaktiv)
        return true;
    fensterplatzmerken();
    if (!geaendert)
        return false;
    const qint32 antwort =
        u_msgbox(QStringLiteral("Notenbuch\r\n") + beschriftung(buch) + QStringLiteral("\r\njetzt speichern?"), -35,
                 QStringLiteral("Sicherheitsabfrage"), hauptfenster());
    if (antwort == 7) // Nein
        return false;
    // Ja: written as it is, the placement is already in the record.
    if (antwort == 6 && buchschreiben())
        return false;
    // Abbrechen, a box closed without an answer, or a failed save: the window stays.
    beendenabgebrochen = true;
    return true;
}

void Notenbuch::closeEvent(QCloseEvent *event)
{
    if (Notenbuch_Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    autosp->stop();
    radaushaengen(this);
    Hauptframe *haupt = hauptfenster();
    if (!haupt)
        return;
    for (QWidget *fenster : formliste::fenster())
        if (fenster != this && fenster != haupt && fenster != haupt->werbungfenster())
            return;
    haupt->werbungzeigen();
}
