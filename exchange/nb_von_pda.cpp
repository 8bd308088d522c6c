#include "exchange/nb_von_pda.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/waechter.h"
#include "platform/fensterplatz.h"
#include "platform/handheld.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterliste.h"
#include "widgets/hilfetaste.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Rolle { Schluessel = Qt::UserRole, Marke };

const QString nbZu = QStringLiteral("NB_ZU");
const QString nbOffen = QStringLiteral("NB_OFFEN");
const QString nbDel = QStringLiteral("NB_DEL");

QIcon symbol(const QString &schluessel) { return rahmen() ? rahmen()->IC(schluessel) : QIcon(); }

// The normal pointer while a question or message waits for an answer.
qint32 frage(const QString &text, qint32 stil)
{
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const qint32 a = u_msgbox(text, stil, QStringLiteral("Sicherheitsabfrage"), rahmenfenster());
    QGuiApplication::restoreOverrideCursor();
    return a;
}

} // namespace

NB_von_PDA::NB_von_PDA(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NB_von_PDA"));
    setWindowTitle(QStringLiteral("Notenbücher vom PDA"));
    setModal(true);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setToolTip(QStringLiteral("vorhandene Notenbücher auf dem PDA"));
    TreeView1->setMinimumSize(320, 300);
    Ok = new QPushButton(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Auswahl abarbeiten"));
    Ok->setAutoDefault(false);
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setAutoDefault(false);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Ok);
    knoepfe->addWidget(Abbruch);
    auto *alles = new QVBoxLayout(this);
    alles->addWidget(TreeView1, 1);
    alles->addLayout(knoepfe);

    connect(TreeView1, &QTreeWidget::itemClicked, this, &NB_von_PDA::NB_von_PDA_TreeView1_NodeClick);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &NB_von_PDA::NB_von_PDA_TreeView1_DblClick);
    connect(Ok, &QPushButton::clicked, this, &NB_von_PDA::NB_von_PDA_Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_von_PDA::NB_von_PDA_Abbruch_Click);

    NB_von_PDA_Form_Load();
}

NB_von_PDA::~NB_von_PDA() { rahmentagsetzen(QString()); }

void NB_von_PDA::melden(const QString &text, const QString &titel)
{
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    u_msgbox(text, meldung::Stopp, titel, rahmenfenster());
    QGuiApplication::restoreOverrideCursor();
}

void NB_von_PDA::NB_von_PDA_Form_Load()
{
    modus = rahmentag();
    const bool holen = modus != tagcode::AufHandheldLoeschen;
    Ok->setText(holen ? QStringLiteral("Holen") : QStringLiteral("Löschen"));
    const int hilfe = holen ? 1303 : 1304;
    for (QObject *o : {static_cast<QObject *>(this), static_cast<QObject *>(Ok), static_cast<QObject *>(TreeView1),
                       static_cast<QObject *>(Abbruch)})
        hilfekontextsetzen(o, hilfe);
    if (Rahmen *r = rahmen()) {
        Ok->setIcon(r->IL(knopfbild::Ok));
        Abbruch->setIcon(r->IL(knopfbild::Abbruch));
    }

    Handheld &geraet = handheld();
    QStringList namen;
    {
        Sanduhr sanduhr;
        if (!geraet.verbinden()) {
            const QString text = QStringLiteral("*** CeRapiInit() failed. ***") + QStringLiteral(" Last Error: ")
                                 + QString::number(geraet.letzterfehler());
            geraet.trennen();
            melden(text, QStringLiteral("Fehler"));
            // Without a device there is nothing to choose from.
            nichtsgefunden = true;
            return;
        }
        namen = geraet.dateiensuchen(geraetebuchordner(einstellungen.Programmverzeichnis) + QStringLiteral("*.dat"));
        geraet.trennen();
        m_buecher = geraetebuecher(namen, backslashergaenzen(einstellungen.Daten));
    }
    if (m_buecher.isEmpty()) {
        melden(QStringLiteral("Keine Notenbücher vorhanden"), QStringLiteral("Fehlermeldung"));
        nichtsgefunden = true;
        return;
    }
    baumbauen();
    resize(360, 420);
    if (QWidget *h = rahmenfenster())
        fensterzentrieren(h, this);
}

void NB_von_PDA::baumbauen()
{
    TreeView1->hide();
    TreeView1->clear();
    m_knoten.clear();
    auto *wurzel = new QTreeWidgetItem(TreeView1, {QStringLiteral("Notenbücher")});
    wurzel->setData(0, Schluessel, QStringLiteral("r"));
    wurzel->setIcon(0, symbol(QStringLiteral("NB_ALLE")));
    QTreeWidgetItem *fachknoten = nullptr;
    int k = -1;
    for (qsizetype n = 0; n < m_buecher.size(); ++n) {
        const Geraetebuch &b = m_buecher[n];
        if (n == 0 || b.fach != m_buecher[n - 1].fach) {
            ++k;
            fachknoten = new QTreeWidgetItem(wurzel, {b.fach});
            fachknoten->setData(0, Schluessel, QStringLiteral("%1f").arg(k));
            fachknoten->setIcon(0, symbol(QStringLiteral("NB_FACH")));
        }
        auto *buch = new QTreeWidgetItem(fachknoten, {b.text});
        buch->setData(0, Schluessel, QStringLiteral("%1|%2").arg(k).arg(n));
        buch->setToolTip(0, b.lokal);
        markesetzen(buch, nbZu);
        m_knoten << buch;
    }
    TreeView1->expandAll();
    TreeView1->show();
    TreeView1->scrollToItem(wurzel);
}

void NB_von_PDA::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (nichtsgefunden)
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

// ---- marks -------------------------------------------------------------------

QString NB_von_PDA::marke(const QTreeWidgetItem *knoten) { return knoten->data(0, Marke).toString(); }

void NB_von_PDA::markesetzen(QTreeWidgetItem *knoten, const QString &marke)
{
    knoten->setData(0, Marke, marke);
    knoten->setIcon(0, symbol(marke));
}

void NB_von_PDA::markeumschalten(QTreeWidgetItem *knoten)
{
    if (marke(knoten) == nbZu)
        markesetzen(knoten, modus == tagcode::AufHandheldLoeschen ? nbDel : nbOffen);
    else
        markesetzen(knoten, nbZu);
}

void NB_von_PDA::nodemarkieren(QTreeWidgetItem *knoten)
{
    for (int i = 0; i < knoten->childCount(); ++i) {
        QTreeWidgetItem *kind = knoten->child(i);
        if (kind->data(0, Schluessel).toString().contains(u'|'))
            markeumschalten(kind);
        if (kind->childCount() > 0)
            nodemarkieren(kind);
    }
}

void NB_von_PDA::NB_von_PDA_TreeView1_NodeClick(QTreeWidgetItem *knoten)
{
    if (!knoten || m_laeuft)
        return;
    if (knoten->data(0, Schluessel).toString().contains(u'|'))
        markeumschalten(knoten);
    else
        nodemarkieren(knoten);
}

void NB_von_PDA::NB_von_PDA_TreeView1_DblClick() { NB_von_PDA_Ok_Click(); }

// ---- the run -----------------------------------------------------------------

void NB_von_PDA::NB_von_PDA_Ok_Click()
{
    if (m_laeuft || nichtsgefunden)
        return;
    bool markiert = false;
    {
        const Beschaeftigt lauf(m_laeuft);
        Sanduhr sanduhr;
        Handheld &geraet = handheld();
        if (!geraet.verbinden()) {
            const QString text = QStringLiteral("CeRapiInit() failed.") + QStringLiteral(" Last Error: ")
                                 + QString::number(geraet.letzterfehler());
            geraet.trennen();
            melden(text, QStringLiteral("Fehler"));
            return;
        }
        const bool loeschen = modus == tagcode::AufHandheldLoeschen;
        QList<Geraetebuch> gewaehlt;
        for (qsizetype i = 0; i < m_knoten.size(); ++i)
            if (marke(m_knoten[i]) == (loeschen ? nbDel : nbOffen))
                gewaehlt << m_buecher[i];
        markiert = !gewaehlt.isEmpty();
        Handheldumgebung u;
        u.fragen = frage;
        u.melden = [this](const QString &text) { melden(text, QStringLiteral("Fehler")); };
        u.nachrichtenverarbeiten = [] { QCoreApplication::processEvents(); };
        u.geoeffnet = [](const QString &pfad) { return buchfensterzudatei(pfad) != nullptr; };
        const QString ordner = geraetebuchordner(einstellungen.Programmverzeichnis);
        if (loeschen)
            geraetebuecherloeschen(gewaehlt, geraet, ordner, u);
        else
            geraetebuecherholen(gewaehlt, geraet, ordner, u);
        geraet.trennen();
    }
    if (markiert) {
        done(QDialog::Accepted);
        return;
    }
    melden(QStringLiteral("Kein Notenbuch ausgewählt"), QStringLiteral("Fehlermeldung"));
}

void NB_von_PDA::NB_von_PDA_Abbruch_Click()
{
    if (!m_laeuft)
        done(QDialog::Rejected);
}

void NB_von_PDA::reject() { NB_von_PDA_Abbruch_Click(); }

void NB_von_PDA::closeEvent(QCloseEvent *event)
{
    event->ignore();
    NB_von_PDA_Abbruch_Click();
}
