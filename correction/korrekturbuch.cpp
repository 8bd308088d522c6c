#include "correction/korrekturbuch.h"

#include "core/bewertung.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/korrekturstand.h"
#include "core/meldung.h"
#include "core/olefarbe.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "correction/korrekturbuchmenue.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/hilfe.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterhilfen.h"
#include "widgets/buchfensterrahmen.h"
#include "widgets/mausrad.h"
#include "widgets/menuebild.h"
#include "widgets/zellstile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

// The mark of a result already typed into the web portal: a small green tick.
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

// A display style of the settings by its number 0 to 13.
const Zellstil &anzeigestil(int nummer) { return einstellungen.farben[size_t(nummer)]; }

QString artzusatz(int art)
{
    switch (art) {
    case korrekturart::Punkte: return QStringLiteral(" / Punktek.");
    case korrekturart::Noten: return QStringLiteral(" / Notenk.");
    case korrekturart::BE: return QStringLiteral(" / Bewertungseinhk.");
    case korrekturart::Fehler: return QStringLiteral(" / Fehlerk.");
    default: return QString();
    }
}

} // namespace

Korrekturbuch::Korrekturbuch(QMdiArea *bereich) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Korrekturbuch"));

    kf = new FlexGrid(this);
    kf->setObjectName(QStringLiteral("kf"));
    setFocusProxy(kf);
    statusleisteaufbauen();

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->hide();
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setReadOnly(true);
    text1->setFocusPolicy(Qt::NoFocus);
    text1->setAlignment(Qt::AlignCenter);
    text1->setFrame(false);
    text1->hide();
    schluessel = new QListWidget(this);
    schluessel->setObjectName(QStringLiteral("schluessel"));
    schluessel->hide();
    infopicture = new QLabel(this);
    infopicture->setObjectName(QStringLiteral("infopicture"));
    infopicture->setPixmap(portalmarkenbild());
    infopicture->hide();
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setAutoFillBackground(true);
    QPalette feldfarben = Frame1->palette();
    feldfarben.setColor(QPalette::Window, feldfarben.color(QPalette::Highlight));
    Frame1->setPalette(feldfarben);
    Option1.append(new QRadioButton(Frame1));
    Option1[0]->setObjectName(QStringLiteral("Option1"));
    Option1[0]->setGeometry(twipsRechteck(0, 240, 1695, 375));
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), Frame1);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setAutoDefault(false);
    Frame1->hide();

    piepen = [] { QApplication::beep(); };
    connect(kf, &FlexGrid::KeyPress, this, &Korrekturbuch::Korrekturbuch_kf_KeyPress);
    connect(kf, &FlexGrid::EnterCell, this, &Korrekturbuch::Korrekturbuch_kf_EnterCell);
    connect(kf, &FlexGrid::LeaveCell, this, &Korrekturbuch::Korrekturbuch_kf_LeaveCell);
    connect(kf, &FlexGrid::GotFocus, this, &Korrekturbuch::Korrekturbuch_kf_GotFocus);
    connect(kf, &FlexGrid::LostFocus, this, &Korrekturbuch::Korrekturbuch_kf_LostFocus);
    connect(kf, &FlexGrid::SelChange, this, &Korrekturbuch::Korrekturbuch_kf_SelChange);
    connect(kf, &FlexGrid::MouseDown, this, &Korrekturbuch::Korrekturbuch_kf_MouseDown);

    autosp = new QTimer(this);
    autosp->setObjectName(QStringLiteral("autosp"));
    autosp->setInterval(60000);
    connect(autosp, &QTimer::timeout, this, &Korrekturbuch::Korrekturbuch_autosp_Timer);

    Menueleiste = new Korrekturbuchmenue;
    befehleverbinden();
    befehlsmenueverbinden();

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
            Korrekturbuch_Form_Activate();
        }
        m_aktiv = jetzt;
    });
    formliste::anmelden(this, QStringLiteral("Korrekturbuch"));
}

Korrekturbuch::~Korrekturbuch()
{
    disconnect(m_aktivierung);
    radaushaengen(this);
    delete Menueleiste;
}

Korrekturbuch *Korrekturbuch::erzeugen()
{
    Rahmen *haupt = ::rahmen();
    if (!haupt)
        return nullptr;
    auto *fenster = new Korrekturbuch(haupt->arbeitsbereich());
    if (!fenster->Korrekturbuch_Form_Load()) {
        delete fenster->rahmen();
        return nullptr;
    }
    return fenster;
}

// ---- controls -------------------------------------------------------------

void Korrekturbuch::statusleisteaufbauen()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    struct Feld {
        int breite;
        const char *tipp;
    };
    static constexpr Feld felder[10] = {
        {1200, "Klasse oder Kurs"},
        {2600, "Name der Arbeit und Art der Korrektur"},
        {2200, "Aktueller Schüler"},
        {600, "Maximalpunkte"},
        {600, "Zusatzwertung für aktuelle Spalte"},
        {500, "Eingaberichtung"},
        {1300, "Schnitt"},
        {1300, "Prozentsatz der Noten unter 4"},
        {1500, "Anzahl der noch zu korrigierenden Arbeiten"},
        {1500, "Einstellung von Notengrenzzuschlag und Tendenzgr."},
    };
    for (int i = 0; i < 10; ++i) {
        auto *feld = new QLabel(StatusBar1);
        feld->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        feld->setTextFormat(Qt::PlainText);
        feld->setToolTip(QString::fromUtf8(felder[i].tipp));
        feld->setFrameShape(QFrame::Panel);
        feld->setFrameShadow(QFrame::Sunken);
        feld->installEventFilter(this);
        m_panels.append(feld);
        m_panelbreiten.append(twipsZuPixel(felder[i].breite));
    }
    StatusBar1->setFixedHeight(m_panels.first()->sizeHint().height() + 6);
}

// The panels keep their widths from left to right, the last one takes the
// rest; what does not fit is cut off at the bar's right edge instead of being
// drawn over its neighbour.
void Korrekturbuch::statusfelderplatzieren()
{
    const int hoehe = StatusBar1->height();
    int x = 0;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        int breite = m_panelbreiten[i];
        if (i == m_panels.size() - 1)
            breite = std::max(breite, StatusBar1->width() - x);
        m_panels[i]->setGeometry(x, 0, breite, hoehe);
        x += breite;
    }
}

void Korrekturbuch::befehleverbinden()
{
    Korrekturbuchmenue *m = Menueleiste;
    connect(m->KB_datei_steichern, &QAction::triggered, this, &Korrekturbuch::Korrekturbuch_KB_datei_steichern_Click);
    connect(m->KB_pop_steichern, &QAction::triggered, this, &Korrekturbuch::Korrekturbuch_KB_datei_steichern_Click);
    connect(m->KB_datei_schl, &QAction::triggered, this, &Korrekturbuch::Korrekturbuch_KB_datei_schl_Click);
    connect(m->KB_rechts, &QAction::triggered, this, &Korrekturbuch::Korrekturbuch_KB_rechts_Click);
    connect(m->KB_unten, &QAction::triggered, this, &Korrekturbuch::Korrekturbuch_KB_unten_Click);
    connect(m->kbstatistik, &QAction::triggered, this, &Korrekturbuch::Korrekturbuch_kbstatistik_Click);
    connect(m->KB_aendern, &QAction::triggered, this, &Korrekturbuch::Korrekturbuch_KB_aendern_Click);
    for (auto [a, art] : {std::pair{m->KB_f_ue, 0}, std::pair{m->KB_fenster_un, 1}, std::pair{m->KB_fenster_n, 2},
                          std::pair{m->KB_fenster_sa, 3}})
        connect(a, &QAction::triggered, this, [art] {
            if (Rahmen *haupt = ::rahmen())
                haupt->fensteranordnen(art);
        });
    // Built when the menu opens, so that a book closed meanwhile is not listed.
    connect(m->KB_datei, &QMenu::aboutToShow, this, [this] { Menueleiste->fensterlisteaufbauen(Tag); });
    connect(m, &Korrekturbuchmenue::KB_Datei_NB_Click, this, [this](int index) {
        const QAction *eintrag = Menueleiste->KB_Datei_NB.value(index);
        const QString tag = eintrag ? eintrag->property("Tag").toString() : QString();
        rahmentagsetzen(QString());
        for (QWidget *fenster : formliste::fenster()) {
            const QString name = formliste::name(fenster);
            if ((name == u"Korrekturbuch" || name == u"Notenbuch") && formliste::tag(fenster) == tag) {
                if (auto *r = qobject_cast<QMdiSubWindow *>(fenster->parentWidget()); r && r->mdiArea())
                    r->mdiArea()->setActiveSubWindow(r);
                fenster->setFocus();
                return;
            }
        }
    });
    connect(m->KB_hilfe_inhalt, &QAction::triggered, this,
            [] { hilfethemazeigen(hilfedatei() + QStringLiteral("::/main/willkommenseite.htm")); });
    connect(m->KB_hilfe_index, &QAction::triggered, this, [] { hilfeindexzeigen(); });
    connect(m->KB_hilfe_suchen, &QAction::triggered, this, [] { hilfesuchezeigen(QString()); });
    connect(m->KB_hilfe_info, &QAction::triggered, this, [] { show_infoform(rahmenfenster()); });
    connect(m->KB_hilfe_Hersteller, &QAction::triggered, this, [] { herstellerseiteoeffnen(); });
}

QLabel *Korrekturbuch::Panel(int nummer) const { return m_panels.value(nummer - 1); }

QObject *Korrekturbuch::menueleiste() const { return Menueleiste; }

int Korrekturbuch::textbreite(const QString &text) const
{
    return qRound(pixelZuTwips(QFontMetrics(font()).horizontalAdvance(text)));
}

bool Korrekturbuch::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonPress) {
        const int nummer = int(m_panels.indexOf(qobject_cast<QLabel *>(objekt))) + 1;
        if (nummer > 0)
            Korrekturbuch_StatusBar1_PanelClick(nummer);
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// ---- opening --------------------------------------------------------------------

bool Korrekturbuch::Korrekturbuch_Form_Load()
{
    Rahmen *haupt = ::rahmen();
    if (einstellungen.Autospeichern)
        autosp->start();
    else
        autosp->stop();
    Tag = haupt ? haupt->tag() : QString();
    QString fehler;
    m_beschaedigt = !korrekturbuchladen(buch, Tag, &fehler);
    geaendert = false;
    // A book whose counts do not fit a grid is not shown at all.
    QString aufbaufehler;
    if (!korrekturbuchaufbaupruefen(buch, &aufbaufehler)) {
        u_msgbox((m_beschaedigt ? fehler : aufbaufehler) + QStringLiteral("\r\nEs kann nicht geöffnet werden."),
                 meldung::Stopp, QStringLiteral("Fehler"), rahmenfenster());
        return false;
    }
    if (haupt)
        haupt->werbungschliessen();

    titelsetzen();
    fensterplatzieren();

    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setStyleHint(QFont::SansSerif);
    if (einstellungen.KBuchSchriftgr > 0)
        schrift.setPointSize(einstellungen.KBuchSchriftgr);
    setFont(schrift);
    kf->setFont(schrift);

    s_ins_gitter();

    Panel(1)->setText(buch.kursart);
    Panel(2)->setText(buch.arbeit + artzusatz(korrekturartlesen(buch)));
    const QString grenzen = buch.aufbau.grenzmodus == 1 ? QStringLiteral("[ab-bis[") : QStringLiteral("]ab-bis]");
    Panel(10)->setText(grenzen + QStringLiteral(" / TG ") + zahlText(buch.aufbau.tendenz));
    const int hoehe = StatusBar1->height();
    Picture1->resize(m_panelbreiten[8], hoehe);
    Picture2->resize(m_panelbreiten[5], hoehe);
    if (haupt)
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
    menuezustandsetzen();
    radeinhaengen(this);

    switch (buch.fensterzustand) {
    case 1: m_rahmen->showMinimized(); break;
    case 2: m_rahmen->showMaximized(); break;
    default: m_rahmen->show(); break;
    }
    m_rahmen->mdiArea()->setActiveSubWindow(m_rahmen);

    if (m_beschaedigt)
        u_msgbox(QStringLiteral("Das Korrekturbuch konnte nicht vollständig gelesen werden.\r\n%1\r\n"
                                "Es wird gezeigt, was gelesen werden konnte. Automatisch gespeichert wird es nicht.")
                     .arg(fehler),
                 meldung::Achtung, QStringLiteral("Warnung"), rahmenfenster());
    return true;
}

void Korrekturbuch::fensterplatzieren() { buchfensterplatzieren(m_rahmen, buch); }

// ---- the grid ---------------------------------------------------------------------

int Korrekturbuch::spaltenbreite(int c, int vorgabe, QHash<QString, int> &gemessen) const
{
    if (!einstellungen.KBuchSpaltenbreite)
        return vorgabe;
    const QFontMetrics masse(font());
    // The same few texts recur down a column and across the grid: each is measured once.
    const auto breite = [&](const QString &text) {
        auto it = gemessen.constFind(text);
        if (it == gemessen.constEnd())
            it = gemessen.insert(text, masse.horizontalAdvance(text));
        return *it;
    };
    int breiteste = 0;
    for (int r = 0; r < kf->Rows(); ++r)
        breiteste = std::max(breiteste, breite(kf->TextMatrix(r, c)));
    return qRound(pixelZuTwips(breiteste + breite(QStringLiteral("MM"))));
}

void Korrekturbuch::s_ins_gitter()
{
    const Beschaeftigt sperre(beschaeftigt);
    const bool zeichnen = kf->Redraw();
    kf->setRedraw(false);
    kf->Clear();
    const Aufgabenaufbau &a = buch.aufbau;
    const int schueler = std::clamp<int>(buch.schuelerzahl, 0, hoechstSchueler);
    const int spalten = std::clamp<int>(a.spaltenzahl, 0, hoechstKorrekturspalten) + 1;
    kf->setRows(schueler + 3);
    kf->setCols(spalten);
    kf->setFixedCols(2);
    kf->setFixedRows(3);
    kf->setRow(0);

    QHash<QString, int> gemessen;
    schluessel->clear();
    for (int z = 0; z < schueler; ++z)
        schluessel->addItem(buch.zeilen[size_t(z)].schluessel);

    for (int c = 0; c < spalten; ++c) {
        if (c == 0) {
            kf->setTextMatrix(0, 0, QStringLiteral("Nr."));
            for (int z = 0; z < schueler; ++z)
                kf->setTextMatrix(z + 3, 0, QString::number(z + 1));
            kf->setColWidth(0, textbreite(QStringLiteral("Nr.m")));
            kf->setColAlignment(0, FlexGrid::Mitte);
            kf->setColAlignmentFixed(0, FlexGrid::Mitte);
            continue;
        }
        const size_t k = size_t(c - 1);
        kf->setTextMatrix(0, c, a.ueberschrift1[k]);
        kf->setTextMatrix(1, c, a.ueberschrift2[k]);
        kf->setTextMatrix(2, c, a.maxpunkte[k]);
        if (c == 1) {
            for (int z = 0; z < schueler; ++z)
                kf->setTextMatrix(z + 3, 1, buch.zeilen[size_t(z)].name);
            kf->setColAlignment(1, FlexGrid::LinksMitte);
            kf->setColAlignmentFixed(1, FlexGrid::LinksMitte);
            kf->setColWidth(1, spaltenbreite(1, 2200, gemessen));
            continue;
        }
        for (int r = 0; r < 3; ++r)
            zellefaerben(*kf, r, c, a.gewicht[k], QStringLiteral("f"));
        for (int z = 0; z < schueler; ++z) {
            kf->setTextMatrix(z + 3, c, buch.zeilen[size_t(z)].eintraege[k]);
            if (c == spalten - 1)
                continue; // styled by the recomputation below
            if (a.gewicht[k] >= 0)
                zellstilsetzen(*kf, z + 3, c, anzeigestil(6));
            else
                kf->setCellBackColor(z + 3, c, kf->BackColorFixed());
        }
        kf->setColAlignment(c, FlexGrid::Mitte);
        kf->setColAlignmentFixed(c, FlexGrid::Mitte);
        kf->setColWidth(c, spaltenbreite(c, 400, gemessen));
    }

    Menueleiste->eingaberichtungsetzen(einstellungen.KBuchEingaberichtung);
    Menueleiste->KB_Sonder->setChecked(einstellungen.KBEingabespezial != 0);

    // Every rebuild recomputes sums, means and grades from the entries.
    for (int r = 3; r < kf->Rows(); ++r) {
        kf->setRow(r);
        summeberechnen();
    }
    if (korrekturartlesen(buch) == korrekturart::Unbekannt)
        for (int z = 0; z < schueler; ++z)
            faerben(spalten - 2, z);
    if (kf->Rows() > 3 && kf->Cols() > 2)
        kf->setRowCol(3, 2);

    const int art = korrekturartlesen(buch);
    if (art > 0 && aufgabeermitteln(a.spaltenzahl, art) == 1)
        kf->setColWidth(spalten - 2, 1);
    kf->setRedraw(zeichnen);
}

void Korrekturbuch::faerben(int spalte, int zeile)
{
    const int c = kf->Cols() - 1;
    if (zeile < 0 || zeile >= std::min<int>(buch.schuelerzahl, hoechstSchueler) || spalte < 0
        || spalte >= hoechstKorrekturspalten || c < 2)
        return;
    const Korrekturzeile &z = buch.zeilen[size_t(zeile)];
    zellstilsetzen(*kf, zeile + 3, c, anzeigestil(ergebnisstil(buch.punkte, z.eintraege[size_t(spalte)])));
    kf->setCellPicture(zeile + 3, c, z.portalmarke ? infopicture->pixmap() : QPixmap());
}

void Korrekturbuch::zeilenzellensetzen(int zeile)
{
    const auto &e = buch.zeilen[size_t(zeile - 3)].eintraege;
    for (int c = letzteeingabespalte(buch) + 1; c < kf->Cols(); ++c)
        kf->setTextMatrix(zeile, c, e[size_t(c - 1)]);
}

void Korrekturbuch::summeberechnen()
{
    const int r = kf->Row();
    const int z = r - 3;
    if (z < 0 || z >= std::min<int>(buch.schuelerzahl, hoechstSchueler)
        || korrekturartlesen(buch) == korrekturart::Unbekannt)
        return;
    ::summeberechnen(buch, z);
    zeilenzellensetzen(r);
    faerben(kf->Cols() - 2, z);
}

// ---- entry ---------------------------------------------------------------------------

Korrekturrichtung Korrekturbuch::eingaberichtung() const
{
    return Menueleiste->KB_rechts->isChecked() ? Korrekturrichtung::Rechts : Korrekturrichtung::Unten;
}

void Korrekturbuch::Korrekturbuch_kf_KeyPress(int KeyAscii)
{
    const int r = kf->Row();
    const int c = kf->Col();
    const int z = r - 3;
    if (z < 0 || z >= std::min<int>(buch.schuelerzahl, hoechstSchueler) || c < 2 || c > letzteeingabespalte(buch))
        return;
    if (buch.zeilen[size_t(z)].portalmarke) {
        piepen();
        return;
    }
    geaendert = true;
    const Korrekturtaste e = korrekturtaste(korrekturartlesen(buch), buch.punkte, buch.aufbau.maxpunkte[size_t(c - 1)],
                                            kf->TextMatrix(r, c), neueingabe, KeyAscii);
    if (!e.ablehnung.isEmpty()) {
        u_msgbox(e.ablehnung, meldung::Stopp, QStringLiteral(" "), rahmenfenster());
        kf->setFocus();
        neueingabe = true;
        return;
    }
    neueingabe = e.neueingabe;
    kf->setTextMatrix(r, c, e.text);
    buch.zeilen[size_t(z)].eintraege[size_t(c - 1)] = e.text;
    summeberechnen();

    if (e.fertig) {
        neueingabe = true;
        const Gitterort nach = weiterruecken(buch, {r, c}, eingaberichtung());
        if (nach != Gitterort{r, c}) {
            kf->setRowCol(nach.zeile, nach.spalte);
            if (Menueleiste->KB_Sonder->isChecked())
                fff();
        }
    }
    if (!kf->ColIsVisible(kf->Col()))
        kf->setLeftCol(kf->Col());
    if (!kf->RowIsVisible(kf->Row()))
        kf->setTopRow(kf->Row());
    if (einstellungen.NBZeilemarkieren == 1)
        markieren(1);
    kbstatusaktualisieren();
}

void Korrekturbuch::fff()
{
    if (const std::optional<Gitterort> ziel = leerezellesuchen(buch, {kf->Row(), kf->Col()}, eingaberichtung()))
        kf->setRowCol(ziel->zeile, ziel->spalte);
}

void Korrekturbuch::Korrekturbuch_kf_EnterCell()
{
    if (beschaeftigt)
        return;
    const int c = eingabespalte(buch, kf->Col());
    if (c != kf->Col())
        kf->setCol(c);
    neueingabe = true;
    kbstatusaktualisieren();
}

void Korrekturbuch::Korrekturbuch_kf_LeaveCell()
{
    const int r = kf->Row();
    const int c = kf->Col();
    const int z = r - 3;
    if (z < 0 || z >= std::min<int>(buch.schuelerzahl, hoechstSchueler) || c < 2 || c >= kf->Cols())
        return;
    const QString text = kf->TextMatrix(r, c);
    // A sign typed without a grade is no entry.
    if (text != u"-" && text != u"+")
        return;
    kf->setTextMatrix(r, c, QString());
    buch.zeilen[size_t(z)].eintraege[size_t(c - 1)].clear();
    summeberechnen();
}

void Korrekturbuch::Korrekturbuch_kf_GotFocus()
{
    if (einstellungen.NBZeilemarkieren == 1)
        markieren(1);
}

void Korrekturbuch::Korrekturbuch_kf_LostFocus()
{
    if (einstellungen.NBZeilemarkieren == 1)
        markieren(0);
}

void Korrekturbuch::Korrekturbuch_kf_SelChange()
{
    if (!beschaeftigt && einstellungen.NBZeilemarkieren == 1)
        markieren(1);
}

void Korrekturbuch::markieren(int art)
{
    const Beschaeftigt sperre(beschaeftigt);
    if (m_markiertezeile >= 3 && m_markiertezeile < kf->Rows()) {
        kf->setCellBackColor(m_markiertezeile, 1, kf->BackColorFixed());
        kf->setCellForeColor(m_markiertezeile, 1, kf->ForeColorFixed());
    }
    const int r = kf->Row();
    if (art == 1 && r >= 3 && r < kf->Rows()) {
        m_markiertezeile = r;
        kf->setCellBackColor(r, 1, kf->BackColorSel());
        kf->setCellForeColor(r, 1, kf->ForeColorSel());
    } else {
        m_markiertezeile = 0;
    }
}

void Korrekturbuch::Korrekturbuch_kf_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, const QPoint &pos)
{
    if (Button != Qt::RightButton)
        return;
    const QFontMetrics masse(font());
    const int k = masse.height();
    int oben = pos.y() - masse.horizontalAdvance(QStringLiteral("Korrekturbuch")) / 2;
    if (korrekturartlesen(buch) == korrekturart::Noten)
        oben -= qRound(1.8 * k);
    Menueleiste->KB_popup->setDefaultAction(Menueleiste->KB_pop_steichern);
    Menueleiste->KB_popup->popup(kf->mapToGlobal(QPoint(pos.x() - k, oben)));
}

void Korrekturbuch::richtungsetzen(Korrekturrichtung richtung)
{
    Menueleiste->KB_rechts->setChecked(richtung == Korrekturrichtung::Rechts);
    Menueleiste->KB_unten->setChecked(richtung == Korrekturrichtung::Unten);
    kbstatusaktualisieren();
}

void Korrekturbuch::Korrekturbuch_KB_rechts_Click() { richtungsetzen(Korrekturrichtung::Rechts); }

void Korrekturbuch::Korrekturbuch_KB_unten_Click() { richtungsetzen(Korrekturrichtung::Unten); }

void Korrekturbuch::Korrekturbuch_StatusBar1_PanelClick(int panel)
{
    if (panel != 6)
        return;
    richtungsetzen(Menueleiste->KB_unten->isChecked() ? Korrekturrichtung::Rechts : Korrekturrichtung::Unten);
}

// ---- status bar -----------------------------------------------------------------------

QPixmap Korrekturbuch::richtungspfeil()
{
    return m_pfeil.bild(eingaberichtung() == Korrekturrichtung::Rechts, Picture2->size());
}

void Korrekturbuch::kbstatusaktualisieren()
{
    const int r = kf->Row();
    const int c = kf->Col();
    if (c < 2 || r < 3 || r - 3 >= std::min<int>(buch.schuelerzahl, hoechstSchueler) || c > hoechstKorrekturspalten)
        return;
    Panel(3)->setText(buch.zeilen[size_t(r - 3)].name);
    Panel(4)->setText(buch.aufbau.maxpunkte[size_t(c - 1)]);
    Panel(6)->setText(QString());
    const QPixmap pfeil = richtungspfeil();
    Picture2->setPixmap(pfeil);
    Panel(6)->setPixmap(pfeil);

    const int g = buch.aufbau.gewicht[size_t(c - 1)];
    if (g >= 2) {
        const QRect feld = Panel(5)->geometry();
        text1->setGeometry(StatusBar1->x() + feld.x(), StatusBar1->y() + twipsZuPixel(30), feld.width(),
                           std::max(StatusBar1->height() - twipsZuPixel(60), 1));
        text1->setText(QString::number(g) + QStringLiteral(" x"));
        // Weights past the display styles (6) show plain.
        QFont schrift = text1->font();
        QPalette farben = palette();
        if (g <= 6) {
            const Zellstil &stil = anzeigestil(g + 7);
            schrift.setBold(stil.fett);
            schrift.setItalic(stil.kursiv);
            schrift.setUnderline(stil.unterstrichen);
            farben.setColor(QPalette::Base, olefarbe(stil.hintergrund));
            farben.setColor(QPalette::Text, olefarbe(stil.vordergrund));
        } else {
            schrift.setBold(false);
            schrift.setItalic(false);
            schrift.setUnderline(false);
        }
        text1->setFont(schrift);
        text1->setPalette(farben);
        text1->show();
        text1->raise();
    } else {
        text1->hide();
    }
    statistikanzeigen();
}

void Korrekturbuch::Korrekturbuch_KB_aendern_Click()
{
    Rahmen *haupt = ::rahmen();
    if (!haupt || !dienste().KB_Anlegen)
        return;
    kbuebergabe = buch;
    haupt->tag() = tagcode::KorrekturbuchAendern;
    dienste().KB_Anlegen();
    if (haupt->tag() != tagcode::Erledigt) {
        fokusnehmen();
        return;
    }
    buch = kbuebergabe;
    geaendert = true;
    // Tasks, weights and bounds may have changed: every pupil is graded again.
    for (int z = 0; z < std::min<int>(buch.schuelerzahl, hoechstSchueler); ++z)
        ::summeberechnen(buch, z);
    titelsetzen();
    s_ins_gitter();
    Panel(2)->setText(buch.arbeit + artzusatz(korrekturartlesen(buch)));
    statistikanzeigen();
    fokusnehmen();
}

void Korrekturbuch::statistikanzeigen()
{
    const Korrekturstand st = korrekturstandberechnen(buch);
    buch.schnitt = st.schnitt;
    buch.anteil = st.anteil;
    buch.offen = qint16(st.offen);
    Panel(7)->setText(QStringLiteral("Schnitt: ") + st.schnitt);
    Panel(8)->setText(QStringLiteral("S. N: ") + st.anteil);

    const QSize groesse = Picture1->size();
    QPixmap bild(groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    const int schueler = std::clamp<int>(buch.schuelerzahl, 0, hoechstSchueler);
    if (schueler > 0)
        p.fillRect(QRect(0, 0, st.fertig * groesse.width() / schueler, groesse.height()), QColor(192, 192, 255));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    const int links = twipsZuPixel(50);
    p.drawText(QRect(links, 0, groesse.width() - links, std::max(groesse.height() - twipsZuPixel(50), 1)),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("noch ") + QString::number(schueler - st.fertig));
    p.end();
    Picture1->setPixmap(bild);
    Panel(9)->setPixmap(bild);
}

bool Korrekturbuch::zeilekomplettpruefen(int zeile) const { return ::zeilekomplettpruefen(buch, zeile - 3); }

void Korrekturbuch::Korrekturbuch_kbstatistik_Click()
{
    Rahmen *haupt = ::rahmen();
    if (!haupt || !dienste().KB_statistikform)
        return;
    kbuebergabe = buch;
    dienste().KB_statistikform();
    if (haupt->tag() != tagcode::Erledigt)
        return;
    geaendert = true;
    buch = kbuebergabe;
    kf->hide();
    s_ins_gitter();
    kf->show();
    kbstatusaktualisieren();
    kf->setFocus();
}

// ---- activation and size ------------------------------------------------------------

void Korrekturbuch::Korrekturbuch_Form_Activate()
{
    if (Rahmen *haupt = ::rahmen())
        menuebildsetzen(Menueleiste, haupt->herstellerbild(), 5, 7);
    Menueleiste->fensterlisteaufbauen(Tag);
    {
        const Beschaeftigt sperre(beschaeftigt);
        if (kf->Rows() > 3 && kf->Cols() > 2)
            kf->setRowCol(3, 2);
        kbstatusaktualisieren();
    }
    const bool noten = korrekturartlesen(buch) == korrekturart::Noten;
    Menueleiste->KB_pop_uebertrag->setVisible(noten);
    Menueleiste->KB_pop_strich->setVisible(noten);
}

void Korrekturbuch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_rahmen->isMinimized())
        Korrekturbuch_Form_Resize();
}

void Korrekturbuch::Korrekturbuch_Form_Resize()
{
    const int leiste = StatusBar1->height();
    StatusBar1->setGeometry(0, height() - leiste, width(), leiste);
    statusfelderplatzieren();
    kf->setGeometry(0, 0, width(), leiste < height() ? height() - leiste : height());
    text1->move(text1->x(), StatusBar1->y() + twipsZuPixel(30));
}

// ---- saving and closing ----------------------------------------------------------------

void Korrekturbuch::fensterplatzmerken() { buchfensterplatzsetzen(buch, buchfensterplatz(m_rahmen)); }

bool Korrekturbuch::Korrekturbuch_KB_datei_steichern_Click()
{
    fensterplatzmerken();
    buchfensterzustandzurueck(m_rahmen, buch.fensterzustand);
    QString fehler;
    if (korrekturbuchspeichern(buch, false, Tag, &fehler) < 0) {
        u_msgbox(fehler, meldung::Stopp, QStringLiteral("Fehler"), rahmenfenster());
        return false;
    }
    geaendert = false;
    return true;
}

void Korrekturbuch::Korrekturbuch_autosp_Timer()
{
    if (++m_autospeicherzaehler < einstellungen.Speicherintervall)
        return;
    m_autospeicherzaehler = 0;
    // A book read only in part would lose the rest of its file.
    if (!geaendert || m_beschaedigt)
        return;
    const Sanduhr sanduhr;
    Korrekturbuch_KB_datei_steichern_Click();
}

void Korrekturbuch::Korrekturbuch_KB_datei_schl_Click() { m_rahmen->close(); }

bool Korrekturbuch::Korrekturbuch_Form_QueryUnload()
{
    if (uebertragaktiv)
        return true;
    // Closed now, the window would be deleted under its own waiting code;
    // an exit stops here as after "Abbrechen".
    if (wartet) {
        beendenabgebrochen = true;
        return true;
    }
    fensterplatzmerken();
    if (!geaendert)
        return false;
    const QString frage = QStringLiteral("Korrekturbuch\r\n") + buch.bezeichnung + QStringLiteral(" (") + buch.fach
                          + QStringLiteral(")\r\njetzt speichern ?");
    const qint32 wahl =
        u_msgbox(frage, meldung::JaNeinAbbrechen, QStringLiteral("Sicherheitsabfrage"), rahmenfenster());
    if (wahl == antwort::Nein)
        return false;
    // Ja: written with the placement already in the record.
    if (wahl == antwort::Ja) {
        QString fehler;
        if (korrekturbuchspeichern(buch, false, Tag, &fehler) >= 0) {
            geaendert = false;
            return false;
        }
        u_msgbox(fehler, meldung::Stopp, QStringLiteral("Fehler"), rahmenfenster());
    }
    // Abbrechen, a box closed without an answer, or a failed save: the window stays.
    buchfensterzustandzurueck(m_rahmen, buch.fensterzustand);
    beendenabgebrochen = true;
    return true;
}

void Korrekturbuch::closeEvent(QCloseEvent *event)
{
    if (Korrekturbuch_Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    autosp->stop();
    radaushaengen(this);
    werbungnachletztembuch(this);
}
