#include "printing/kb_druck.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "platform/fensterplatz.h"
#include "printing/druckauftrag.h"
#include "printing/druckereinstellen.h"
#include "printing/druckerziel.h"
#include "printing/kbdeckblatt.h"
#include "printing/kbexdeckblatt.h"
#include "printing/kbkursdeckblatt.h"
#include "printing/kbergebnisse.h"

#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QTreeWidget>

namespace {

enum Rolle { Schluessel = Qt::UserRole, Knotentag };

const QColor rotefarbe(255, 0, 0);

void platz(QWidget *w, int links, int oben, int breite, int hoehe)
{
    w->setGeometry(twipsRechteck(links, oben, breite, hoehe));
}

QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite, int hoehe = 255)
{
    auto *l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    platz(l, links, oben, breite, hoehe);
    return l;
}

// A check box whose caption wraps onto further lines inside its box.
class Umbruchkasten : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        const int kasten = style()->pixelMetric(QStyle::PM_IndicatorWidth, &o, this);
        o.rect = QRect(0, 2, kasten, kasten);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &maler, this);
        maler.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        maler.drawText(rect().adjusted(kasten + 6, 0, 0, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
    }
    bool hitButton(const QPoint &punkt) const override { return rect().contains(punkt); }
};

QIcon textbild(const QString &text)
{
    QPixmap bild(24, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    QFont f = maler.font();
    f.setPixelSize(12);
    f.setBold(true);
    maler.setFont(f);
    maler.setPen(Qt::black);
    maler.drawText(bild.rect(), Qt::AlignCenter, text);
    return QIcon(bild);
}

} // namespace

KB_Druck::KB_Druck(QWidget *parent) : QDialog(parent ? parent : rahmenfenster())
{
    setObjectName(QStringLiteral("KB_Druck"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(QStringLiteral("  Korrekturbuch Druck"));
    piepen = [] { QApplication::beep(); };
    bilderanlegen();
    steuerelementeanlegen();
    KB_Druck_Form_Load();
}

KB_Druck::~KB_Druck() = default;

void KB_Druck::bilderanlegen()
{
    for (int k = 0; k < 5; ++k)
        ImageList1.insert(QStringLiteral("%1x").arg(k), textbild(QStringLiteral("%1x").arg(k)));
    ImageList1.insert(QStringLiteral("KLASSE"), style()->standardIcon(QStyle::SP_DirHomeIcon));
    ImageList1.insert(QStringLiteral("SCHULER"), style()->standardIcon(QStyle::SP_FileIcon));
}

void KB_Druck::steuerelementeanlegen()
{
    setFixedSize(twipsRechteck(0, 0, 6855, 5415).size());

    const std::array<QString, 3> rahmentitel{QStringLiteral("Abgabeliste der Einzelergebnisse"),
                                             QStringLiteral("Abgabeliste der Gesamtnoten"),
                                             QStringLiteral("Etiketten drucken")};
    for (size_t i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(rahmentitel[i], this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    }
    platz(Frame1[0], 240, 120, 2895, 1215);
    platz(Frame1[1], 240, 1440, 2895, 1575);
    platz(Frame1[2], 3360, 240, 3255, 3015);

    for (int t = 0; t < 2; ++t) {
        QGroupBox *rahmen = Frame1[size_t(t)];
        Label1[size_t(t)] = beschriftung(rahmen, QStringLiteral("Anzahl"), 360, 300, 1500);
        auto *leiste = new QToolBar(rahmen);
        leiste->setObjectName(QStringLiteral("Toolbar1_%1").arg(t));
        leiste->setToolTip(QStringLiteral("Exemplaranzahl"));
        leiste->setIconSize(QSize(24, 16));
        auto *gruppe = new QActionGroup(leiste);
        gruppe->setExclusive(true);
        for (int k = 0; k < 5; ++k) {
            QAction *knopf = leiste->addAction(QStringLiteral("%1x").arg(k));
            knopf->setCheckable(true);
            knopf->setToolTip(QStringLiteral("Exemplaranzahl"));
            gruppe->addAction(knopf);
            Knoepfe[size_t(t)][size_t(k)] = knopf;
            connect(knopf, &QAction::triggered, this, [this, t, k] { KB_Druck_Toolbar1_ButtonClick(t, k + 1); });
        }
        Knoepfe[size_t(t)][0]->setChecked(true);
        platz(leiste, 360, 600, 1935, 390);
        Toolbar1[size_t(t)] = leiste;
    }

    Check1 = new Umbruchkasten(QStringLiteral("Beiblatt mit Schlüsseln der Teilaufgaben drucken"), Frame1[1]);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Teilaufgabenschlüssel, nur für Fehlerkorrektur"));
    platz(Check1, 360, 1020, 2400, 480);

    Check2 = new QCheckBox(QStringLiteral("Deckblatt drucken"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setToolTip(QStringLiteral("Druck eines Abgabedeckblatts für die Arbeit"));
    platz(Check2, 360, 3120, 2700, 300);
    connect(Check2, &QCheckBox::toggled, this, &KB_Druck::KB_Druck_Check2_Click);

    Frame2 = new QGroupBox(QStringLiteral("Druckerinfo"), this);
    platz(Frame2, 240, 3480, 3735, 1695);
    const std::array<QLabel **, 5> infos{&Label2, &Label3, &Label4, &Label5, &Label20};
    const std::array<QString, 5> infotipps{QStringLiteral("Druckername"), QStringLiteral("Seitengröße"),
                                           QStringLiteral("Schriftart / Größe"), QStringLiteral("Seitenorientierung"),
                                           QString()};
    for (size_t i = 0; i < infos.size(); ++i) {
        *infos[i] = beschriftung(Frame2, QString(), 120, 300 + int(i) * 270, 3500);
        (*infos[i])->setToolTip(infotipps[i]);
    }

    TreeView1 = new QTreeWidget(Frame1[2]);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setToolTip(QStringLiteral("Etiketten auswählen"));
    platz(TreeView1, 120, 300, 3015, 2595);
    TreeView1->viewport()->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *knoten, int) {
        if (m_setzt)
            return;
        m_hakenklick = true;
        KB_Druck_TreeView1_NodeCheck(knoten);
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *knoten, int) {
        // The click that ticked a box is no click on the node's text.
        if (std::exchange(m_hakenklick, false))
            return;
        KB_Druck_TreeView1_NodeClick(knoten);
    });

    Ok = new QPushButton(QStringLiteral("Drucken"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Druck beginnen"));
    Ok->setAutoDefault(false);
    platz(Ok, 4680, 3720, 1455, 525);
    connect(Ok, &QPushButton::clicked, this, &KB_Druck::KB_Druck_Ok_Click);
    Abbruch = new QPushButton(this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setAutoDefault(false);
    platz(Abbruch, 4680, 4440, 1455, 525);
    connect(Abbruch, &QPushButton::clicked, this, &KB_Druck::KB_Druck_Abbruch_Click);

    Frame3 = new QGroupBox(QStringLiteral("Zusatzangaben zum Deckblattdruck"), this);
    Frame3->setToolTip(QStringLiteral("Zusatzangaben zum Deckblattdruck"));
    platz(Frame3, 240, 5520, 6375, 1335);
    Option1 = new QRadioButton(QStringLiteral("Schulaufgabe"), Frame3);
    Option1->setObjectName(QStringLiteral("Option1"));
    platz(Option1, 120, 300, 1500, 270);
    Option2 = new QRadioButton(QStringLiteral("Ex"), Frame3);
    Option2->setObjectName(QStringLiteral("Option2"));
    platz(Option2, 120, 600, 1500, 270);
    Label6 = beschriftung(Frame3, QStringLiteral("Arbeitszeit von: "), 1740, 330, 1300);
    text1 = new QLineEdit(Frame3);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setToolTip(QStringLiteral("Arbeitszeit eingeben"));
    platz(text1, 3060, 300, 700, 300);
    Label7 = beschriftung(Frame3, QStringLiteral("Uhr"), 3800, 330, 400);
    Label10 = beschriftung(Frame3, QStringLiteral("bis:"), 4260, 330, 400);
    Text2 = new QLineEdit(Frame3);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral("Arbeitszeit eingeben"));
    platz(Text2, 4680, 300, 700, 300);
    Label11 = beschriftung(Frame3, QStringLiteral("Uhr"), 5420, 330, 400);

    Label8 = beschriftung(Frame3, QStringLiteral("Zurückgegeben am:"), 120, 930, 1500);
    Label9 = beschriftung(Frame3, QStringLiteral("Zur Respizienz am:"), 3300, 930, 1500);
    const std::array<QString, 2> datumtipps{QStringLiteral("Wann wird die Arbeit herausgegeben"),
                                            QStringLiteral("Wann wird die Arbeit zur Respizienz abgegeben")};
    for (int i = 0; i < 2; ++i) {
        auto *feld = new QLineEdit(Frame3);
        feld->setObjectName(QStringLiteral("Text3_%1").arg(i));
        feld->setToolTip(datumtipps[size_t(i)]);
        platz(feld, i == 0 ? 1620 : 4800, 900, 1100, 300);
        Text3[size_t(i)] = feld;
        auto *knopf = new QPushButton(Frame3);
        knopf->setObjectName(QStringLiteral("Datum_%1").arg(i));
        knopf->setToolTip(QStringLiteral("Kalender zeigen"));
        knopf->setAutoDefault(false);
        platz(knopf, i == 0 ? 2760 : 5940, 885, 345, 330);
        connect(knopf, &QPushButton::clicked, this, [this, i] { KB_Druck_Datum_Click(i); });
        Datum[size_t(i)] = knopf;
    }

    Kalender = new QCalendarWidget(this);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    Kalender->setGridVisible(true);
    Kalender->setGeometry(twipsRechteck(0, 0, 3600, 2700));
    Kalender->hide();
    connect(Kalender, &QCalendarWidget::clicked, this, &KB_Druck::KB_Druck_Kalender_DateClick);
}

void KB_Druck::KB_Druck_Form_Load()
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    m_setzt = true;
    TreeView1->clear();
    auto *wurzel = new QTreeWidgetItem(TreeView1, {kb.kursart + kb.bezeichnung});
    wurzel->setData(0, Schluessel, QStringLiteral("r"));
    wurzel->setIcon(0, ImageList1.value(QStringLiteral("KLASSE")));
    wurzel->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < std::min<int>(kb.schuelerzahl, hoechstSchueler); ++i) {
        auto *knoten = new QTreeWidgetItem(wurzel, {kb.zeilen[size_t(i)].name});
        knoten->setData(0, Schluessel, QStringLiteral("schueler%1").arg(i));
        knoten->setData(0, Knotentag, QString::number(i));
        knoten->setIcon(0, ImageList1.value(QStringLiteral("SCHULER")));
        knoten->setCheckState(0, Qt::Unchecked);
        // A result without digits ("-", "x") is no result: the work counts as missing.
        if (!ziffernwert(kbergebnis(i)))
            knoten->setForeground(0, rotefarbe);
    }
    m_setzt = false;

    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 5; ++k)
            Knoepfe[size_t(t)][size_t(k)]->setIcon(ImageList1.value(QStringLiteral("%1x").arg(k)));

    fensterzentrieren(rahmenfenster(), this);
    TreeView1->expandAll();

    Check1->setEnabled(ziffernwert(kb.zeilen[0].eintraege[0]).value_or(0) >= 2);

    try {
        Druckerziel &p = Printer();
        Label2->setText(QStringLiteral("Drucker: ") + p.DeviceName());
        Label3->setText(QStringLiteral("auf: ") + papiernameholen(p.Papier()));
        Label4->setText(QStringLiteral("Schrift: ") + p.FontName() + QStringLiteral(" / Schriftgröße: ") +
                        zahlText(p.FontSize()));
        Label5->setText(QStringLiteral("Orientierung: ") + ausrichtungbenennen(p.Orientation()));
        Label20->setText(QStringLiteral("Papiergröße: ") + aktpapiernameholen());
    } catch (...) {
        // Without a printer the lines stay empty; the job reports it.
    }

    const QString datum = heute().toString(QStringLiteral("dd.MM.yyyy"));
    Text3[0]->setText(datum);
    Text3[1]->setText(datum);

    if (Rahmen *r = rahmen()) {
        Abbruch->setIcon(r->IL(knopfbild::Abbruch));
        Ok->setIcon(r->IL(knopfbild::Drucken));
        Datum[0]->setIcon(r->IL(knopfbild::Kalender));
        Datum[1]->setIcon(r->IL(knopfbild::Kalender));
    }

    if (kb.punkte) {
        Option1->setChecked(true);
        Option1->hide();
        Option2->hide();
    } else if (kb.arbeit.contains(QStringLiteral("Schul"))) {
        Option1->setChecked(true);
    } else {
        Option2->setChecked(true);
    }
}

void KB_Druck::KB_Druck_Form_Activate()
{
    Ok->setText(Ok->text());
    Abbruch->setText(Abbruch->text());
}

bool KB_Druck::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        KB_Druck_Form_Activate();
    return QDialog::event(e);
}

bool KB_Druck::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == TreeView1->viewport() && e->type() == QEvent::MouseButtonPress)
        m_hakenklick = false;
    return QDialog::eventFilter(objekt, e);
}

void KB_Druck::KB_Druck_Check2_Click()
{
    const int zusatz = twipsZuPixel(1600);
    const int versatz = twipsZuPixel(800);
    if (Check2->isChecked()) {
        setFixedSize(width(), height() + zusatz);
        move(pos().x(), pos().y() - versatz);
        text1->setFocus();
    } else {
        setFixedSize(width(), height() - zusatz);
        move(pos().x(), pos().y() + versatz);
    }
}

void KB_Druck::KB_Druck_Datum_Click(int index)
{
    const QPushButton *knopf = Datum[size_t(index)];
    const QPoint ecke = Frame3->pos() + knopf->geometry().bottomRight() + QPoint(1, 1);
    Kalender->move(ecke.x() - Kalender->width(), ecke.y() - Kalender->height());
    Kalender->show();
    Kalender->raise();
    // A box without a valid date opens the calendar on today.
    const QDate datum = QDate::fromString(Text3[size_t(index)]->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    Kalender->setSelectedDate(datum.isValid() ? datum : heute());
    KalenderTag = index;
}

void KB_Druck::KB_Druck_Kalender_DateClick(const QDate &datum)
{
    QLineEdit *feld = Text3[size_t(KalenderTag)];
    feld->setText(datum.toString(QStringLiteral("dd.MM.yyyy")));
    Kalender->hide();
    feld->setCursorPosition(int(feld->text().size()));
    feld->setFocus();
}

QString KB_Druck::knotenschluessel(const QTreeWidgetItem *knoten) { return knoten->data(0, Schluessel).toString(); }

QString KB_Druck::knotentag(const QTreeWidgetItem *knoten) { return knoten->data(0, Knotentag).toString(); }

bool KB_Druck::rot(const QTreeWidgetItem *knoten) { return knoten->foreground(0).color() == rotefarbe; }

QList<QTreeWidgetItem *> KB_Druck::knoten() const
{
    QList<QTreeWidgetItem *> liste;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        liste.append(*it);
    return liste;
}

int KB_Druck::gedrueckt(int index) const
{
    for (int k = 0; k < 5; ++k)
        if (Knoepfe[size_t(index)][size_t(k)]->isChecked())
            return k + 1;
    return 0;
}

Kbdruckwahl KB_Druck::druckwahl() const
{
    Kbdruckwahl wahl;
    wahl.einzeln = std::max(0, gedrueckt(0) - 1);
    wahl.gesamt = std::max(0, gedrueckt(1) - 1);
    wahl.beiblatt = Check1->isChecked();
    wahl.deckblatt = Check2->isChecked();
    for (const QTreeWidgetItem *k : knoten())
        if (knotenschluessel(k) != QStringLiteral("r") && k->checkState(0) == Qt::Checked)
            wahl.etiketten.append(knotentag(k).toInt());
    return wahl;
}

Deckblattangaben KB_Druck::deckblattangaben() const
{
    Deckblattangaben angaben;
    angaben.arbeitszeitvon = text1->text();
    angaben.arbeitszeitbis = Text2->text();
    angaben.rueckgabe = Text3[0]->text();
    angaben.respizienz = Text3[1]->text();
    for (const QTreeWidgetItem *k : knoten())
        if (knotenschluessel(k) != QStringLiteral("r") && rot(k))
            angaben.fehlende.append(k->text(0));
    angaben.heute = heute();
    return angaben;
}

QList<Auswahlknoten> KB_Druck::auswahl() const
{
    QList<Auswahlknoten> liste;
    for (const QTreeWidgetItem *k : knoten())
        liste.append({knotenschluessel(k) == QStringLiteral("r"), rot(k), k->checkState(0) == Qt::Checked});
    return liste;
}

void KB_Druck::auswahlsetzen(const QList<Auswahlknoten> &liste)
{
    Beschaeftigt setzen(m_setzt);
    const QList<QTreeWidgetItem *> alle = knoten();
    for (qsizetype i = 0; i < alle.size() && i < liste.size(); ++i)
        alle[i]->setCheckState(0, liste[i].angehakt ? Qt::Checked : Qt::Unchecked);
}

void KB_Druck::KB_Druck_TreeView1_NodeCheck(QTreeWidgetItem *knoten)
{
    QList<Auswahlknoten> liste = auswahl();
    hakengeaendert(liste, int(this->knoten().indexOf(knoten)));
    auswahlsetzen(liste);
}

void KB_Druck::KB_Druck_TreeView1_NodeClick(QTreeWidgetItem *knoten)
{
    QList<Auswahlknoten> liste = auswahl();
    knotengeklickt(liste, int(this->knoten().indexOf(knoten)));
    auswahlsetzen(liste);
}

void KB_Druck::KB_Druck_Toolbar1_ButtonClick(int index, int knopf)
{
    if (index == 1 && knopf == 1)
        Check1->setChecked(false);
}

void KB_Druck::zuruecksetzen()
{
    Knoepfe[0][0]->setChecked(true);
    Knoepfe[1][0]->setChecked(true);
    Beschaeftigt setzen(m_setzt);
    for (QTreeWidgetItem *k : knoten())
        k->setCheckState(0, Qt::Unchecked);
}

void KB_Druck::KB_Druck_Ok_Click()
{
    // Events run during the job (printer dialog, preview, end of the
    // document): no second job may start meanwhile.
    if (m_druckt)
        return;
    const Kbdruckwahl wahl = druckwahl();
    if (wahl.leer()) {
        piepen();
        return;
    }
    Beschaeftigt laeuft(m_druckt);
    Ok->setEnabled(false);
    Abbruch->setEnabled(false);
    const auto deckblatt = [this](Seitenfolge &seiten) {
        const Deckblattangaben angaben = deckblattangaben();
        if (kbuebergabe.punkte)
            kursdeckblattdrucken(*seiten.ziel, angaben);
        else if (Option1->isChecked())
            deckblattdrucken(*seiten.ziel, angaben);
        else
            exdeckblattdrucken(*seiten.ziel, angaben);
    };
    const bool gedruckt = druckauftragausfuehren(this, [&](Druckauftrag &auftrag) {
        kbdruckdurchlauf(auftrag, wahl, m_etikett, deckblatt);
        return true;
    });
    Ok->setEnabled(true);
    Abbruch->setEnabled(true);
    if (!gedruckt)
        return;
    Druckerziel &p = Printer();
    p.setFontSize(einstellungen.drucker.Size);
    p.setFontBold(false);
    p.DrawWidth = einstellungen.drucker.Linienbreite;
    zuruecksetzen();
}

void KB_Druck::KB_Druck_Abbruch_Click() { reject(); }

void KB_Druck::reject()
{
    // The close box during a job would pull the dialog from under it.
    if (m_druckt)
        return;
    QDialog::reject();
}
