/*
 * Lists the grade books of a folder in a tree and acts on the books the user marks, by the mode
 * letter taken from the main window's Tag at loading. Loading takes title, button caption, help
 * context and listed folder from the mode table, fills the tree with a root, one node per subject
 * and one per book, and sizes the dialog from the stored height. A missing or empty folder sets
 * keinebuecher instead, and the first activation after showing then cancels. Ok dispatches on the
 * mode to open, copy, delete or send. Each action ends in schliessen, or, on a refusal, in
 * wiederzeigen, which takes input again.
 */
#include "gradebook_setup/nb_laden.h"

#include "core/dienste.h"
#include "core/globals.h"
#include "core/inidatei.h"
#include "core/meldung.h"
#include "core/programmordner.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "gradebook_setup/buecherlauf.h"
#include "platform/fensterplatz.h"
#include "platform/formliste.h"
#include "platform/handheld.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterliste.h"
#include "widgets/hilfetaste.h"
#include "widgets/klicktasten.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

// Item data roles after Qt::UserRole: the node key ("r", "f<k>" or "<k>|<n>"), the book's file
// path, and the mark string that also picks the icon.
enum Rolle { Schluessel = Qt::UserRole, Knotentag, Marke };

// Mark strings, used as icon keys too. NB_ZU is an unmarked book, NB_OFFEN a book marked to act
// on, and NB_DEL one marked for deletion.
const QString nbAlle = QStringLiteral("NB_ALLE");
const QString nbFach = QStringLiteral("NB_FACH");
const QString nbZu = QStringLiteral("NB_ZU");
const QString nbOffen = QStringLiteral("NB_OFFEN");
const QString nbDel = QStringLiteral("NB_DEL");

// Sizes in twips: the inner width is fixed, the stored height is the outer
// one, which is the inner height and the caption and border.
constexpr int innenbreite = 6525;
// What caption and border add to the inner height. The default 5175 stored gives 5175 - 405 = 4770
// twips inside.
constexpr int rahmenzugabe = 405;
constexpr int standardhoehe = 5175;
// Margin around the tree on each side, so the tree is the inner height less 2 × 120 twips high.
constexpr int baumrand = 120;
// The buttons stay whole: the tree is never lower than this leaves it.
constexpr int kleinsteinnenhoehe = 1800;

// One row per mode letter: the window title, the Ok caption, the help context and whether the
// folder comes from the Tag.
struct Modus {
    QString buchstabe;
    const char *titel;
    const char *ok;
    int hilfe;
    bool ordnerimtag; // the listed folder follows the letter
};

// Linear search over the table. A letter not in it gives null; the caller then keeps the default
// title and caption, sets no help context and lists einstellungen.Daten.
const Modus *modusnachbuchstabe(const QString &buchstabe)
{
    // Static, so the pointer returned into it stays valid after the function ends.
    static const Modus modi[] = {
        {tagcode::Oeffnen, "Notenbücher auswählen zum Bearbeiten", "Fertig", 1204, false},
        {tagcode::Loeschen, "Notenbücher auswählen zum Löschen", "Fertig", 1205, false},
        {tagcode::InOrdnerSenden, "Notenbücher auswählen zum Kopieren", "Fertig", 1208, false},
        {tagcode::AusOrdnerHolen, "Notenbücher auswählen zum Kopieren", "Fertig", 1207, true},
        {tagcode::ZumHandheld, "Notenbücher auswählen zum Senden an den PDA", "Senden", 1302, false},
        {tagcode::Importieren, "Notenbuch auswählen zum Eigenimport", "Fertig", 2004, false},
        {tagcode::AusFremdemOrdner, "Notenbuch auswählen zum Fremdimport", "Fertig", 2004, true},
    };
    for (const Modus &m : modi)
        if (m.buchstabe == buchstabe)
            return &m;
    return nullptr;
}

} // namespace

// Builds the tree and buttons, connects them and loads. After construction the dialog is filled
// and sized but not yet shown.
NB_Laden::NB_Laden(QWidget *parent) : Buchwahl(QStringLiteral("NB_Laden"), parent)
{
    setWindowTitle(QStringLiteral("Notenbücher auswählen"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setToolTip(QStringLiteral("Notenbücher im Datenverzeichnis"));
    TreeView1->setExpandsOnDoubleClick(false);
    knoepfeanlegen();

    // Only the height can change: the width is fixed at the inner width, and the height cannot go
    // below the tree's minimum.
    setFixedWidth(twipsZuPixel(innenbreite));
    setMinimumHeight(twipsZuPixel(kleinsteinnenhoehe));

    connect(TreeView1, &QTreeWidget::itemClicked, this, &NB_Laden::NB_Laden_TreeView1_NodeClick);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &NB_Laden::NB_Laden_TreeView1_DblClick);
    connect(Ok, &QPushButton::clicked, this, &NB_Laden::NB_Laden_Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_Laden::NB_Laden_Abbruch_Click);
    // Return marks the current book when it is unmarked, never takes a mark
    // away (on a subject or the root it leaves the marks as they are), and
    // acts on the marked books.
    klicktasten(
        TreeView1, [this] { NB_Laden_TreeView1_NodeClick(TreeView1->currentItem()); },
        [this] {
            // An unmarked book becomes marked; a marked one, a subject and the root keep their
            // marks.
            if (QTreeWidgetItem *knoten = TreeView1->currentItem(); knoten && marke(knoten) == nbZu)
                umkehren(knoten);
            NB_Laden_TreeView1_DblClick();
        });

    // Registers the dialog in the program's form list under its name.
    formliste::anmelden(this, QStringLiteral("NB_Laden"));
    NB_Laden_Form_Load();
}

// Clears the main window's Tag, so no mode letter or book path set during the dialog's life is
// left behind.
NB_Laden::~NB_Laden()
{
    rahmentagsetzen(QString());
}

// The dialog lives on the stack with the main window as parent and is destroyed on return, which
// clears the Tag.
void NB_Laden::zeigen()
{
    NB_Laden(rahmenfenster()).anzeigen();
}

void NB_Laden::NB_Laden_Form_Load()
{
    // Set before anything resizes the dialog, so the sizing below is not written back to the
    // settings.
    ersteanpassung = true;
    buchfensterindex = -1;
    const QString tag = rahmentag();
    // Only the first character is the mode. In the folder modes the rest of the Tag is the folder.
    modus = tag.left(1);
    int hilfe = 0;
    if (const Modus *m = modusnachbuchstabe(modus)) {
        setWindowTitle(QString::fromUtf8(m->titel));
        Ok->setText(QString::fromUtf8(m->ok));
        hilfe = m->hilfe;
        // A Tag made of the letter followed by a path lists that path. Every other mode lists the
        // data folder.
        buchordner = m->ordnerimtag ? tag.mid(1) : einstellungen.Daten;
    } else {
        buchordner = einstellungen.Daten;
    }
    // The help context goes onto the dialog and its three controls only when the mode has one.
    if (hilfe)
        for (QObject *o : {static_cast<QObject *>(this), static_cast<QObject *>(Ok),
                           static_cast<QObject *>(TreeView1), static_cast<QObject *>(Abbruch)})
            hilfekontextsetzen(o, hilfe);

    keinebuecher = false;
    Ordnerzustand zustand = Ordnerzustand::Leer;
    // The folder state decides between an error message and filling the tree. keinebuecher makes
    // the first activation cancel the dialog.
    const QList<Fachgruppe> gruppen = buecherlisten(buchordner, &zustand);
    if (zustand == Ordnerzustand::Fehlt) {
        fehlermeldung(QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.").arg(buchordner));
        keinebuecher = true;
    } else if (zustand == Ordnerzustand::Leer) {
        fehlermeldung(QStringLiteral("Keine Notenbücher vorhanden"));
        keinebuecher = true;
    } else {
        baumfuellen(gruppen);
    }
    // Icons for the buttons, set after the tree is filled.
    knoepfebebildern();

    // The stored height; one the screen cannot hold, or one that leaves the
    // buttons no room, is brought into range.
    QString wert;
    int hoehe = standardhoehe;
    // A value that is missing or cannot be read as a number leaves the default height.
    if (inilesen(einstellungsdatei(), QStringLiteral("Position"), QStringLiteral("KLLaden"), wert))
        if (const Gewandelt<qint32> g = longLesen(wert))
            hoehe = g.wert;
    int innen = hoehe - rahmenzugabe;
    // The upper bound used when no screen is found: four times the default, 20700 twips.
    int hoechstens = standardhoehe * 4;
    // The screen the dialog appears on, over the main window.
    const QWidget *haupt = rahmenfenster();
    if (const QScreen *schirm = haupt ? haupt->screen() : QGuiApplication::primaryScreen())
        hoechstens = qRound(pixelZuTwips(schirm->availableGeometry().height())) - rahmenzugabe;
    // std::max keeps the upper bound at least 1800, so clamp always gets a valid range. A stored
    // 1000 gives 595 inside, which is raised to 1800. A screen 9000 twips high gives 8595 as the
    // limit.
    innen = std::clamp(innen, kleinsteinnenhoehe, std::max(kleinsteinnenhoehe, hoechstens));
    resize(twipsZuPixel(innenbreite), twipsZuPixel(innen));
    // Places the tree and buttons for the height just set.
    anordnen();
}

// Book keys number the books across all subjects. The first book of the second subject, after
// three books in the first, gets "1|3". m_buecher keeps the same order.
void NB_Laden::baumfuellen(const QList<Fachgruppe> &gruppen)
{
    // Clearing the tree deletes its items, so m_buecher is emptied with it.
    TreeView1->clear();
    m_buecher.clear();
    auto *wurzel = new QTreeWidgetItem(TreeView1, {QStringLiteral("Notenbücher")});
    wurzel->setData(0, Schluessel, QStringLiteral("r"));
    markesetzen(wurzel, nbAlle);
    int n = 0;
    for (int k = 0; k < gruppen.size(); ++k) {
        auto *fach = new QTreeWidgetItem(wurzel, {gruppen[k].fach});
        fach->setData(0, Schluessel, QStringLiteral("f%1").arg(k));
        markesetzen(fach, nbFach);
        for (const Buchdatei &b : gruppen[k].buecher) {
            auto *buch = new QTreeWidgetItem(fach, {b.text});
            buch->setData(0, Schluessel, QStringLiteral("%1|%2").arg(k).arg(n++));
            buch->setData(0, Knotentag, b.pfad);
            buch->setToolTip(0, b.name);
            markesetzen(buch, nbZu);
            m_buecher << buch;
        }
    }
    TreeView1->expandAll();
    TreeView1->scrollToItem(wurzel);
}

// Reads the mark role. It is an empty string on a node that has no mark.
QString NB_Laden::marke(const QTreeWidgetItem *knoten) { return knoten->data(0, Marke).toString(); }

QString NB_Laden::schluessel(const QTreeWidgetItem *knoten) { return knoten->data(0, Schluessel).toString(); }

QString NB_Laden::knotentag(const QTreeWidgetItem *knoten) { return knoten->data(0, Knotentag).toString(); }

// Mark and icon are always set together, so the icon shows the mark.
void NB_Laden::markesetzen(QTreeWidgetItem *knoten, const QString &marke)
{
    knoten->setData(0, Marke, marke);
    knoten->setIcon(0, symbol(marke));
}

// The pointers stay owned by TreeView1 and are deleted by the next baumfuellen.
QList<QTreeWidgetItem *> NB_Laden::buchknoten() const { return m_buecher; }

// Toggles a book: NB_ZU becomes NB_DEL when the current Tag is the delete mode and NB_OFFEN
// otherwise, and either mark turns back into NB_ZU. Root and subjects are left alone.
void NB_Laden::umkehren(QTreeWidgetItem *knoten)
{
    const QString m = marke(knoten);
    if (m == nbOffen || m == nbDel)
        markesetzen(knoten, nbZu);
    else if (m == nbZu)
        markesetzen(knoten, rahmentag() == tagcode::Loeschen ? nbDel : nbOffen);
}

// Flips each descendant on its own. A subject with one marked and one unmarked book ends with the
// two swapped, not with both marked.
void NB_Laden::nodemarkieren(QTreeWidgetItem *knoten)
{
    for (int i = 0; i < knoten->childCount(); ++i) {
        QTreeWidgetItem *kind = knoten->child(i);
        umkehren(kind);
        if (kind->childCount() > 0)
            nodemarkieren(kind);
    }
}

void NB_Laden::NB_Laden_TreeView1_NodeClick(QTreeWidgetItem *knoten)
{
    // Return with no current item passes null.
    if (!knoten)
        return;
    const QString m = marke(knoten);
    if (m == nbAlle || m == nbFach)
        nodemarkieren(knoten);
    else
        umkehren(knoten);
}

void NB_Laden::NB_Laden_TreeView1_DblClick()
{
    // A double click while the dialog is disabled for an action, or with the tree hidden, does
    // nothing.
    if (!TreeView1->isHidden() && isEnabled())
        NB_Laden_Ok_Click();
}

void NB_Laden::NB_Laden_Abbruch_Click() { abbrechen(); }

void NB_Laden::reject()
{
    // The close box and Escape end without a choice, like Abbruch.
    NB_Laden_Abbruch_Click();
}

// Rebuilds the file records from the nodes: the path comes from the role, the name is the path's
// file name and the text is the node's caption.
QList<Buchdatei> NB_Laden::markiertebuecher(const QString &gesucht) const
{
    QList<Buchdatei> buecher;
    for (const QTreeWidgetItem *k : m_buecher)
        if (marke(k) == gesucht) {
            Buchdatei b;
            b.pfad = knotentag(k);
            b.name = QFileInfo(b.pfad).fileName();
            b.text = k->text(0);
            buecher << b;
        }
    return buecher;
}

void NB_Laden::NB_Laden_Ok_Click()
{
    // The dialog stays open but takes no input while it acts; it closes or
    // takes input again at the end.
    setEnabled(false);
    // A letter outside these modes closes as accepted without acting.
    if (modus == tagcode::Oeffnen || modus == tagcode::Importieren || modus == tagcode::AusFremdemOrdner)
        oeffnen();
    else if (modus == tagcode::InOrdnerSenden || modus == tagcode::AusOrdnerHolen)
        kopieren();
    else if (modus == tagcode::Loeschen)
        loeschen();
    else if (modus == tagcode::ZumHandheld)
        senden();
    else
        schliessen();
}

void NB_Laden::schliessen() { done(QDialog::Accepted); }

void NB_Laden::wiederzeigen()
{
    // Undoes the setEnabled(false) of the Ok handler after a refusal.
    setEnabled(true);
    TreeView1->setFocus();
}

void NB_Laden::oeffnen()
{
    const QList<QTreeWidgetItem *> buecher = [this] {
        QList<QTreeWidgetItem *> liste;
        for (QTreeWidgetItem *k : std::as_const(m_buecher))
            if (marke(k) == nbOffen)
                liste << k;
        return liste;
    }();
    // The import modes take exactly one book. Two marked books are refused before the empty case
    // is checked.
    if (modus != tagcode::Oeffnen && buecher.size() > 1) {
        fehlermeldung(QStringLiteral("Nur ein Notenbuch zum Importieren auswählen"));
        wiederzeigen();
        return;
    }
    if (buecher.isEmpty()) {
        fehlermeldung(QStringLiteral("Kein Notenbuch ausgewählt"));
        wiederzeigen();
        return;
    }
    for (const QTreeWidgetItem *k : buecher) {
        const QString pfad = knotentag(k);
        // The same file written another way is the same book: never a second window.
        QWidget *gefunden = buchfensterzudatei(pfad);
        // Without a registered book service the book is not opened, and buchfensterindex keeps its
        // value.
        if (!gefunden && dienste().notenbuchErzeugen) {
            // The path goes into the Tag for the service to open.
            rahmentagsetzen(pfad);
            gefunden = dienste().notenbuchErzeugen();
        }
        if (gefunden)
            buchfensterindex = indexnachdemschliessen(gefunden);
    }
    schliessen();
}

void NB_Laden::kopieren()
{
    // "S" copies from the data folder to the folder in the Tag; "G" copies from the listed folder
    // into the data folder.
    const bool hinaus = modus == tagcode::InOrdnerSenden;
    const QString quelle = hinaus ? einstellungen.Daten : buchordner;
    const QString ziel = hinaus ? rahmentag().mid(1) : einstellungen.Daten;
    Laufumgebung u;
    // Every question and message shows as a box over the main window.
    u.fragen = [](const QString &text, qint32 stil) {
        return u_msgbox(text, stil, QStringLiteral("Sicherheitsabfrage"), rahmenfenster());
    };
    u.melden = [](const QString &text, const QString &titel) {
        u_msgbox(text, meldung::Stopp, titel, rahmenfenster());
    };
    u.hinweisen = [](const QString &text) {
        u_msgbox(text, meldung::Info, QStringLiteral("Hinweis"), rahmenfenster());
    };
    // A copy onto a book an open window holds would be undone by its next save.
    u.geoeffnet = [](const QString &pfad) { return buchfensterzudatei(pfad) != nullptr; };
    buecherkopieren(markiertebuecher(nbOffen), quelle, ziel, u);
    schliessen();
}

void NB_Laden::loeschen()
{
    Laufumgebung u;
    u.fragen = [](const QString &text, qint32 stil) {
        return u_msgbox(text, stil, QStringLiteral("Sicherheitsabfrage"), rahmenfenster());
    };
    u.melden = [](const QString &text, const QString &titel) {
        u_msgbox(text, meldung::Stopp, titel, rahmenfenster());
    };
    u.piepen = [] { QApplication::beep(); };
    // Only books marked NB_DEL are deleted.
    buecherloeschen(markiertebuecher(nbDel), buchordner, u);
    schliessen();
}

void NB_Laden::senden()
{
    Handheld &geraet = handheld();
    {
        // The hourglass is shown only inside this block, so the final message appears without it.
        Sanduhr sanduhr;
        if (!geraet.verbinden()) {
            const QString text = QStringLiteral("CeRapiInit() failed.") + QStringLiteral(" Last Error: ")
                                 + QString::number(geraet.letzterfehler());
            // A failed connection is closed all the same before the message appears.
            geraet.trennen();
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            fehlermeldung(text);
            QGuiApplication::restoreOverrideCursor();
            wiederzeigen();
            return;
        }
        const QList<Buchdatei> buecher = markiertebuecher(nbOffen);
        Laufumgebung u;
        // The normal pointer while a question waits for an answer.
        u.fragen = [](const QString &text, qint32 stil) {
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            const qint32 a = u_msgbox(text, stil, QStringLiteral("Sicherheitsabfrage"), rahmenfenster());
            QGuiApplication::restoreOverrideCursor();
            return a;
        };
        u.melden = [](const QString &text, const QString &titel) {
            u_msgbox(text, meldung::Stopp, titel, rahmenfenster());
        };
        // Only the repaint: the dialog takes no input until the books are sent.
        u.nachrichtenverarbeiten = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
        const Laufende ende =
            buechersenden(buecher, geraet, geraetebuchordner(einstellungen.Programmverzeichnis), u);
        geraet.trennen();
        // Closes when a book was marked or the run was cancelled. Only an empty choice that ran to
        // its end reports that nothing was chosen.
        if (!buecher.isEmpty() || ende == Laufende::Abgebrochen) {
            schliessen();
            return;
        }
    }
    fehlermeldung(QStringLiteral("Kein Notenbuch ausgewählt"));
    wiederzeigen();
}

// ---- size -------------------------------------------------------------------

void NB_Laden::anordnen()
{
    const int innen = qRound(pixelZuTwips(height()));
    // The tree fills the height less its margins: 4770 twips inside gives a 4530 twip tree. The
    // buttons keep fixed places.
    TreeView1->setGeometry(twipsRechteck(baumrand, baumrand, 4335, std::max(0, innen - 2 * baumrand)));
    Ok->setGeometry(twipsRechteck(4800, 480, 1455, 495));
    Abbruch->setGeometry(twipsRechteck(4800, 1200, 1455, 495));
}

// The inverse of loading: 4770 twips inside is stored as 5175.
int NB_Laden::gespeicherthoehe() const { return qRound(pixelZuTwips(height())) + rahmenzugabe; }

void NB_Laden::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    anordnen();
    // Resizes before the first activation come from loading and the window system, so they are not
    // stored.
    if (ersteanpassung)
        return;
    const int innen = qRound(pixelZuTwips(height()));
    // The height is stored only while the tree would be more than 200 twips high.
    if (innen - 2 * baumrand > 200)
        inischreiben(einstellungsdatei(), QStringLiteral("Position"), QStringLiteral("KLLaden"), gespeicherthoehe());
}

void NB_Laden::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring and the queued activation happen only on the first show.
    if (ersteanpassung) {
        fensterzentrieren(rahmenfenster(), this);
        // Centred over a main window near the screen's edge, a tall dialog
        // would reach beyond it.
        fensterinarbeitsflaeche(this);
        // Resizes that the window system makes while the dialog appears are not the user's.
        QMetaObject::invokeMethod(this, &NB_Laden::NB_Laden_Form_Activate, Qt::QueuedConnection);
    }
}

void NB_Laden::NB_Laden_Form_Activate()
{
    // From here on every resize is the user's and is stored. With no books the dialog cancels
    // right after its message.
    ersteanpassung = false;
    if (keinebuecher)
        NB_Laden_Abbruch_Click();
}
