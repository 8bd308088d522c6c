/*
 * Shows the correction books of the book named by the main window's tag in a list. Each item keeps
 * the book file's path and a closed or open mark under its own item data roles; the mark is also
 * drawn as the item's icon. A click flips the mark. Ok goes through the items in list order,
 * reuses a window that already shows a book or asks the creation service for a new one, and keeps
 * the index of the last window in buchfensterindex. When the list is empty, a message is shown and
 * the dialog cancels itself through a queued call once it first appears.
 */
#include "correction/kb_laden.h"

#include "core/dienste.h"
#include "core/globals.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "correction/korrekturbuchliste.h"
#include "platform/fensterplatz.h"
#include "platform/formliste.h"
#include "widgets/fensterliste.h"
#include "widgets/hilfetaste.h"
#include "widgets/klicktasten.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Item data roles placed at and after Qt::UserRole, so they never clash with Qt's own roles.
enum Rolle { Pfad = Qt::UserRole, Marke };

const QString kbZu = QStringLiteral("KB_ZU");
const QString kbOffen = QStringLiteral("KB_OFFEN");

// Sizes in twips.
constexpr int innenbreite = 6525;
constexpr int innenhoehe = 4770;
constexpr int listenrand = 120;
constexpr int hilfe = 3120;

} // namespace

KB_Laden::KB_Laden(QWidget *parent) : Buchwahl(QStringLiteral("KB_Laden"), parent)
{
    setWindowTitle(QStringLiteral("Korrekturbücher öffnen"));

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setToolTip(QStringLiteral("Korrekturbücher im Datenverzeichnis"));
    ListView1->setViewMode(QListView::ListMode);
    // The icon is the mark; a selection beside it would look like a second one.
    ListView1->setSelectionMode(QAbstractItemView::NoSelection);
    knoepfeanlegen();
    for (QObject *o : {static_cast<QObject *>(this), static_cast<QObject *>(ListView1), static_cast<QObject *>(Ok),
                       static_cast<QObject *>(Abbruch)})
        hilfekontextsetzen(o, hilfe);

    ListView1->setGeometry(twipsRechteck(listenrand, listenrand, 4335, 4575));
    Ok->setGeometry(twipsRechteck(4800, 480, 1455, 495));
    Abbruch->setGeometry(twipsRechteck(4800, 1200, 1455, 495));
    resize(twipsZuPixel(innenbreite), twipsZuPixel(innenhoehe));

    connect(ListView1, &QListWidget::itemClicked, this, &KB_Laden::KB_Laden_ListView1_ItemClick);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &KB_Laden::KB_Laden_ListView1_DblClick);
    connect(Ok, &QPushButton::clicked, this, &KB_Laden::KB_Laden_Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &KB_Laden::KB_Laden_Abbruch_Click);
    // Return marks the current book when it is unmarked, never takes its
    // mark away, and opens the marked books.
    klicktasten(
        ListView1, [this] { KB_Laden_ListView1_ItemClick(ListView1->currentItem()); },
        [this] {
            if (QListWidgetItem *eintrag = ListView1->currentItem(); eintrag && marke(eintrag) == kbZu)
                markesetzen(eintrag, kbOffen);
            KB_Laden_ListView1_DblClick();
        });

    formliste::anmelden(this, QStringLiteral("KB_Laden"));
    KB_Laden_Form_Load();
}

void KB_Laden::zeigen()
{
    // The chooser is built on the stack with the main frame window as parent and shown through
    // anzeigen.
    KB_Laden(rahmenfenster()).anzeigen();
}

void KB_Laden::KB_Laden_Form_Load()
{
    keinebuecher = false;
    buchfensterindex = -1;
    // Lists the books in the data directory for the main window's tag. A non-zero KBSortierung
    // switches the sort option on.
    const QList<Korrekturbucheintrag> buecher =
        korrekturbuecherlisten(einstellungen.Daten, rahmentag(), einstellungen.KBSortierung != 0);
    if (buecher.isEmpty()) {
        fehlermeldung(QStringLiteral("Keine Korrekturbücher vorhanden"));
        keinebuecher = true;
    }
    for (const Korrekturbucheintrag &b : buecher) {
        auto *eintrag = new QListWidgetItem(b.text, ListView1);
        eintrag->setData(Pfad, b.pfad);
        // Every book starts with the closed mark.
        markesetzen(eintrag, kbZu);
    }
    knoepfebebildern();
}

QString KB_Laden::marke(const QListWidgetItem *eintrag) { return eintrag->data(Marke).toString(); }

QString KB_Laden::eintragtag(const QListWidgetItem *eintrag) { return eintrag->data(Pfad).toString(); }

void KB_Laden::markesetzen(QListWidgetItem *eintrag, const QString &marke)
{
    eintrag->setData(Marke, marke);
    eintrag->setIcon(symbol(marke));
}

void KB_Laden::KB_Laden_ListView1_ItemClick(QListWidgetItem *eintrag)
{
    // A null item is ignored; every other click flips its mark.
    if (eintrag)
        markesetzen(eintrag, marke(eintrag) == kbZu ? kbOffen : kbZu);
}

void KB_Laden::KB_Laden_ListView1_DblClick() { KB_Laden_Ok_Click(); }

void KB_Laden::KB_Laden_Ok_Click()
{
    QList<QListWidgetItem *> markiert;
    for (int i = 0; i < ListView1->count(); ++i)
        if (marke(ListView1->item(i)) == kbOffen)
            markiert << ListView1->item(i);
    // With nothing marked the dialog stays open after the message.
    if (markiert.isEmpty()) {
        fehlermeldung(QStringLiteral("Kein Korrekturbuch ausgewählt"));
        return;
    }
    for (const QListWidgetItem *eintrag : std::as_const(markiert)) {
        const QString pfad = eintragtag(eintrag);
        QWidget *fenster = buchfensterzudatei(pfad);
        if (!fenster && dienste().korrekturbuchErzeugen) {
            // The main window's tag holds the book's path while the creation service runs.
            rahmentagsetzen(pfad);
            // A book refused as damaged has been reported and opens no window.
            fenster = dienste().korrekturbuchErzeugen();
        }
        if (fenster)
            buchfensterindex = indexnachdemschliessen(fenster);
    }
    done(QDialog::Accepted);
}

void KB_Laden::KB_Laden_Abbruch_Click() { abbrechen(); }

void KB_Laden::reject() { KB_Laden_Abbruch_Click(); }

void KB_Laden::KB_Laden_Form_Resize()
{
    // The list keeps its width and a margin of listenrand at the top and bottom.
    const int hoehe = qRound(pixelZuTwips(height())) - 2 * listenrand;
    // A dialog dragged too low keeps the list as it was.
    if (hoehe > 0)
        ListView1->setGeometry(twipsRechteck(listenrand, listenrand, 4335, hoehe));
}

void KB_Laden::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    KB_Laden_Form_Resize();
}

void KB_Laden::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only on the first show: the dialog is centred on the main window, and the activate step is
    // queued to run after showing is over, so an empty list cancels a dialog that is already on
    // screen.
    if (m_erstesmal) {
        m_erstesmal = false;
        fensterzentrieren(rahmenfenster(), this);
        QMetaObject::invokeMethod(this, &KB_Laden::KB_Laden_Form_Activate, Qt::QueuedConnection);
    }
}

void KB_Laden::KB_Laden_Form_Activate()
{
    if (keinebuecher)
        KB_Laden_Abbruch_Click();
}
