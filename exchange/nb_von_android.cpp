/*
 * Runs in one of three modes read from the main window's tag at load: sending and deleting show an
 * address box, and receiving shows the local address and starts the receiver. For sending and
 * deleting, a valid address fills the tree from the data folder (deleting also logs in, lists the
 * device folder and drops the books the device lacks); Senden and Löschen then work through the
 * marked book nodes over the FTP client. For receiving, the import folder is emptied first; once
 * the index arrives, the tree shows the received files, and Einarbeiten copies each marked,
 * complete book into the data folder. Handlers that wait count themselves in laeuft through Lauf;
 * every close goes through schliessen, which sets abgebrochen and defers done until the last
 * handler has returned. Each node keeps its key, path and mark in item data roles; a key holding
 * '|' marks a book node.
 */
#include "exchange/nb_von_android.h"

#include "core/dateiersetzen.h"
#include "core/dateikopie.h"
#include "core/dateiname.h"
#include "core/ersetztesbuch.h"
#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/laufwahl.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/textdatei.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"
#include "exchange/androidempfaenger.h"
#include "exchange/androidempfang.h"
#include "exchange/netzwerk.h"
#include "platform/fensterplatz.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterliste.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// Defaults only; verbinden copies ftpzeitlimitMs into the client again before each log-in, so a
// change made while a dialog is open applies to its next log-in.
quint16 NB_von_Android::ftpport = 2121;
quint16 NB_von_Android::empfangsport = 1149;
int NB_von_Android::ftpzeitlimitMs = 30000;

namespace {

const QString crlf = QStringLiteral("\r\n");

// Schluessel starts at Qt::UserRole, so Pfad and Marke follow as UserRole+1 and +2 and none of the
// three collides with the text or icon roles. Keys are "r" for the root, "f<k>" for a subject and
// "<k>|<m>" for a book.
enum Rolle { Schluessel = Qt::UserRole, Pfad, Marke };

// Icons of the tree by key, from the main window's list.
QIcon symbol(const QString &schluessel)
{
    // Without a main window the nodes get an empty icon.
    return rahmen() ? rahmen()->IC(schluessel) : QIcon();
}

enum class Wahl { Ja, Nein, Abbrechen };

// The question before each book of a run, skipped once "Ja für alle" was answered.
Wahl fragen(const QString &text, bool &alle)
{
    // alle is shared by all questions of one run: after "Ja für alle" on the second book, the
    // third and later books return Ja unasked. Abbrechen leaves alle as it was.
    if (alle)
        return Wahl::Ja;
    const qint32 a = u_msgbox(text, meldung::JaNeinAbbrechenJaFuerAlle, QStringLiteral("Sicherheitsabfrage"), rahmenfenster());
    if (a == antwort::Abbrechen)
        return Wahl::Abbrechen;
    alle = a == antwort::JaFuerAlle;
    return alle || a == antwort::Ja ? Wahl::Ja : Wahl::Nein;
}

} // namespace

// Counts a handler under way; a close asked for meanwhile happens when the
// last one has returned, never under a wait that still runs.
class Lauf {
public:
    // Every handler that can wait (a message box or an FTP call) creates one of these first. While
    // it waits, the event loop may run Abbruch, which then only sets schliessenwartet.
    explicit Lauf(NB_von_Android &d) : d(d) { ++d.laeuft; }
    ~Lauf()
    {
        // With two handlers nested (one started during the other's wait), laeuft is 2. The inner
        // one returning leaves 1 and no close; the outer one returning reaches 0 and calls done.
        if (--d.laeuft == 0 && d.schliessenwartet)
            d.done(QDialog::Rejected);
    }
    // Not copyable: a copy would decrement laeuft twice for a single increment.
    Lauf(const Lauf &) = delete;
    Lauf &operator=(const Lauf &) = delete;

private:
    NB_von_Android &d;
};

// Only Label1 and Abbruch stay visible here; NB_von_Android_Form_Load shows what the mode needs.
NB_von_Android::NB_von_Android(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NB_von_Android"));
    setWindowTitle(QStringLiteral("Notenbücher von Android"));
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMinimumWidth(300);
    Label3 = new QLabel(QStringLiteral("IP-Adresse des Androidgeräts"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumSize(260, 240);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);

    const auto knopf = [this](const QString &name, const QString &text, const QString &tipp) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(name);
        k->setToolTip(tipp);
        // With no button auto-default and none set as default, Enter in the address box presses no
        // button.
        k->setAutoDefault(false);
        return k;
    };
    Senden = knopf(QStringLiteral("Senden"), QStringLiteral("Senden"), QStringLiteral("Auswahl abarbeiten"));
    Loeschen = knopf(QStringLiteral("Loeschen"), QStringLiteral("Löschen"), QStringLiteral("Auswahl abarbeiten"));
    Ok = knopf(QStringLiteral("Ok"), QStringLiteral("Einarbeiten"), QStringLiteral("Auswahl abarbeiten"));
    Abbruch = knopf(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), QStringLiteral("Vorgang abbrechen"));

    auto *adresse = new QHBoxLayout;
    adresse->addWidget(Label3);
    adresse->addWidget(text1, 1);
    auto *rechts = new QVBoxLayout;
    rechts->addLayout(adresse);
    rechts->addWidget(TreeView1, 1);
    auto *oben = new QHBoxLayout;
    oben->addWidget(Label1, 1);
    oben->addLayout(rechts, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    for (QPushButton *k : {Senden, Loeschen, Ok, Abbruch})
        knoepfe->addWidget(k);
    auto *alles = new QVBoxLayout(this);
    alles->addLayout(oben, 1);
    alles->addWidget(ProgressBar1);
    alles->addLayout(knoepfe);

    for (QWidget *w : {static_cast<QWidget *>(text1), static_cast<QWidget *>(Label3), static_cast<QWidget *>(TreeView1),
                       static_cast<QWidget *>(ProgressBar1), static_cast<QWidget *>(Senden),
                       static_cast<QWidget *>(Loeschen), static_cast<QWidget *>(Ok)})
        w->hide();
    // Enabled only once the tree has been filled (send, delete) or the index has arrived
    // (receive).
    Senden->setEnabled(false);
    Loeschen->setEnabled(false);
    Ok->setEnabled(false);

    // The receiver stores the books it takes in into the import folder, which buecherbaumfuellen
    // later lists.
    Winsock1 = new Androidempfaenger(importordner(), this);
    connect(Winsock1, &Androidempfaenger::indexempfangen, this, &NB_von_Android::indexangekommen);
    // Refusals are only collected here and reported together once the index has arrived.
    connect(Winsock1, &Androidempfaenger::buchabgelehnt, this, [this](const QString &grund) { abgelehnt << grund; });

    connect(text1, &QLineEdit::textChanged, this, &NB_von_Android::NB_von_Android_text1_Change);
    connect(TreeView1, &QTreeWidget::itemClicked, this, &NB_von_Android::NB_von_Android_TreeView1_NodeClick);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &NB_von_Android::NB_von_Android_TreeView1_DblClick);
    connect(Senden, &QPushButton::clicked, this, &NB_von_Android::NB_von_Android_Senden_Click);
    connect(Loeschen, &QPushButton::clicked, this, &NB_von_Android::NB_von_Android_Loeschen_Click);
    connect(Ok, &QPushButton::clicked, this, &NB_von_Android::NB_von_Android_Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_von_Android::NB_von_Android_Abbruch_Click);

    // Called last, so every widget and connection it relies on already exists.
    NB_von_Android_Form_Load();
}

NB_von_Android::~NB_von_Android()
{
    // Clears the main window's tag, from which NB_von_Android_Form_Load read the mode.
    rahmentagsetzen(QString());
}

QString NB_von_Android::appordner()
{
    return QStringLiteral("/Android/data/") + einstellungen.Paket + QStringLiteral("/files/Kestro");
}

QString NB_von_Android::importordner()
{
    return backslashergaenzen(einstellungen.Daten) + QStringLiteral("Androidimport");
}

void NB_von_Android::NB_von_Android_Form_Load()
{
    // A tag that is none of the three modes leaves only the blank Label1 and Abbruch.
    modus = rahmentag();
    if (Rahmen *r = rahmen()) {
        for (QPushButton *k : {Ok, Senden, Loeschen})
            k->setIcon(r->IL(knopfbild::Ok));
        Abbruch->setIcon(r->IL(knopfbild::Abbruch));
    }
    QString fehler;
    // The addresses come back separated by commas (empfangladen shows the first field). An error
    // is reported, but loading goes on.
    const QString adressen = lokaleipsholen(&fehler);
    if (!fehler.isEmpty())
        u_msgbox(fehler, meldungsstil(Knoepfe::Ok, Symbol::Keins, Vorgabe::Erster, Lage::Bildschirmmitte),
                 QGuiApplication::applicationDisplayName(), rahmenfenster());
    // The stem is shown before "xxx" in the instructions and put into the box, so the user types
    // only the rest of the device's address.
    const QString stamm = adressstamm(adressen);
    ftp.zeitlimitMs = ftpzeitlimitMs;

    if (modus == tagcode::AndroidHolen) {
        empfangladen(adressen);
    } else if (modus == tagcode::AndroidSenden || modus == tagcode::AndroidLoeschen) {
        const bool senden = modus == tagcode::AndroidSenden;
        (senden ? Senden : Loeschen)->show();
        ProgressBar1->setVisible(senden);
        portnummer = QStringLiteral("2121");
        Label1->setText(QStringLiteral("Verbinden sie nun das Androidgerät mit ihrem lokalen Netzwerk.")
                        + QStringLiteral("Starten sie auf ihrem Androidgerät die App WiFi File Transfer.") + crlf
                        + QStringLiteral("Tippen sie in der App auf > Start Service") + crlf + crlf + crlf
                        + QStringLiteral("Es wird eine Adresse in der Form: ftp://") + stamm
                        + QStringLiteral("xxx:2121 angezeigt") + crlf + crlf + QStringLiteral("Übernehmen sie nur die Adresse ")
                        + stamm + QStringLiteral("xxx ohne ftp:// und :2121 in die Textbox") + crlf
                        + (senden ? QStringLiteral("rechts! Wählen sie dann die Notenbücher zum Senden aus und klicken auf Senden.")
                                  : QStringLiteral("rechts! Wählen sie dann die Notenbücher zum Löschen aus und klicken auf Löschen.")));
        Label3->show();
        text1->show();
        // setText emits textChanged, so NB_von_Android_text1_Change already runs here; it acts
        // only if the stem alone passes adressegueltig.
        text1->setText(stamm);
        text1->setCursorPosition(text1->text().size());
        text1->setFocus();
        ProgressBar1->setValue(0);
    }
    resize(720, 440);
    if (QWidget *h = rahmenfenster())
        fensterzentrieren(h, this);
}

void NB_von_Android::empfangladen(const QString &adressen)
{
    // Shown at once, but stays disabled until indexangekommen enables it.
    Ok->show();
    portnummer = QStringLiteral("1149");
    Label1->setText(QStringLiteral("Lassen sie dieses Fenster geöffnet") + crlf + crlf
                    + QStringLiteral("Ihre lokale IP-Adresse lautet") + crlf + crlf + feldholen(adressen, 1, QStringLiteral(","))
                    + crlf + crlf + QStringLiteral("Verbinden sie nun das Androidgerät mit ihrem lokalen Netzwerk ")
                    + QStringLiteral("und starten sie in Kestro für Android den Transfer der Notenbücher. Dazu müssen sie "
                                     "obige IP-Adresse eingeben. Das Androidgerät merkt sich die verwendete Adresse.")
                    + crlf + crlf
                    + QStringLiteral("Wenn die Notenbücher fertig übertragen wurden können sie auswählen, welche "
                                     "Notenbücher eingearbeiten werden sollen."));
    // A link is never followed: a linked import folder would have the files
    // of another folder emptied and written.
    const QString import = importordner();
    if (istverknuepfung(import)) {
        // Deferred with a zero timer because the constructor is still running: the message and
        // schliessen come once the event loop runs with the dialog up, so no done is called before
        // the dialog is shown.
        QTimer::singleShot(0, this, [this, import] {
            melden(verknuepfungsmeldung(import) + crlf + crlf
                       + QStringLiteral("Notenbücher von Android können so nicht empfangen werden."),
                   QStringLiteral("Fehlermeldung"));
            schliessen();
        });
        return;
    }
    // What an earlier receive left behind goes; the folder itself stays, and so
    // does a link inside it, which is only reported.
    QDir ordner(import);
    if (!ordner.exists())
        QDir().mkpath(ordner.path());
    QStringList verknuepfungen;
    // Hidden and system entries are listed too; only plain entries are removed, subfolders stay,
    // and a file that cannot be removed is passed over silently.
    for (const QString &name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (istverknuepfung(ordner.filePath(name)))
            verknuepfungen << verknuepfungsmeldung(ordner.filePath(name));
        else
            ordner.remove(name);
    }
    // Reported after the dialog is up, like the other messages here, but the dialog stays open and
    // receiving goes on.
    if (!verknuepfungen.isEmpty())
        QTimer::singleShot(0, this, [this, verknuepfungen] {
            melden(verknuepfungen.join(crlf + crlf), QStringLiteral("Fehlermeldung"));
        });
    // Fails when the port is taken; the message and close are deferred for the same reason as
    // above.
    if (!Winsock1->starten(empfangsport))
        QTimer::singleShot(0, this, [this] {
            melden(QStringLiteral("Der Empfang auf Port %1 ist nicht möglich. Läuft Kestro schon ein zweites Mal?")
                       .arg(empfangsport),
                   QStringLiteral("Fehlermeldung"));
            schliessen();
        });
}

void NB_von_Android::melden(const QString &text, const QString &titel)
{
    u_msgbox(text, meldung::Stopp, titel, rahmenfenster());
}

// abgebrochen is set first, so a handler that resumes from a wait sees it and stops. The
// connection and the receiver go now, but done waits while laeuft is above zero and is then called
// by the last Lauf.
void NB_von_Android::schliessen()
{
    abgebrochen = true;
    ftp.ftptrennen();
    Winsock1->beenden();
    if (laeuft > 0)
        schliessenwartet = true;
    else
        done(QDialog::Rejected);
}

void NB_von_Android::setVisible(bool visible)
{
    // The base call comes first, because the select-all from the focus happens during showing;
    // undoing it after showing keeps it undone.
    QDialog::setVisible(visible);
    // Showing gives the address box the focus as a Tab would, which selects
    // all of it: the stem stays, with the caret at its end, so typing appends.
    if (visible && !text1->isHidden()) {
        text1->deselect();
        text1->setCursorPosition(int(text1->text().size()));
    }
}

// Escape calls reject; routing it to Abbruch makes it wait for running handlers. schliessen calls
// done, not reject, so this does not recurse.
void NB_von_Android::reject()
{
    NB_von_Android_Abbruch_Click();
}

void NB_von_Android::closeEvent(QCloseEvent *event)
{
    // Ignored, so the window system cannot close the dialog under a running handler; schliessen
    // closes it through done when it may.
    event->ignore();
    NB_von_Android_Abbruch_Click();
}

void NB_von_Android::NB_von_Android_Abbruch_Click()
{
    schliessen();
}

QString NB_von_Android::listenfehler() const
{
    QString text = QStringLiteral("Die Liste der Notenbücher auf dem Androidgerät konnte nicht gelesen werden.");
    // The client's own error text is added on a line of its own when there is one.
    if (!ftp.fehlertext.isEmpty())
        text += crlf + ftp.fehlertext;
    return text;
}

bool NB_von_Android::verbinden(const QString &adresse)
{
    ftp.zeitlimitMs = ftpzeitlimitMs;
    // An anonymous log-in with an empty password on ftpport.
    return ftp.ftpanmelden(adresse, ftpport, QStringLiteral("anonymous"), QString());
}

// ---- the tree --------------------------------------------------------------

QString NB_von_Android::marke(const QTreeWidgetItem *knoten)
{
    // Root and subject nodes have no mark and give an empty string.
    return knoten->data(0, Marke).toString();
}

void NB_von_Android::markesetzen(QTreeWidgetItem *knoten, const QString &marke)
{
    knoten->setData(0, Marke, marke);
    // The mark also names the icon, so what the tree shows always matches the mark.
    knoten->setIcon(0, symbol(marke));
}

// Returns a copy in creation order, which is the subject-sorted file order and not the order shown
// after sortChildren.
QList<QTreeWidgetItem *> NB_von_Android::buchknoten() const
{
    QList<QTreeWidgetItem *> buecher;
    for (QTreeWidgetItem *k : knoten)
        if (k->data(0, Schluessel).toString().contains(u'|'))
            buecher << k;
    return buecher;
}

bool NB_von_Android::buecherbaumfuellen()
{
    const bool empfang = modus == tagcode::AndroidHolen;
    // Receiving lists the import folder; sending and deleting list the data folder.
    const QString ordner = empfang ? importordner() + u'/' : backslashergaenzen(einstellungen.Daten);
    // Only what the receiver stored: a link in the import folder is no received book.
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("*.dat")},
                                                       empfang ? QDir::Files | QDir::NoSymLinks : QDir::Files,
                                                       QDir::Name | QDir::IgnoreCase);
    // With no books the dialog closes, and false tells callers not to go on.
    if (dateien.isEmpty()) {
        melden(QStringLiteral("Keine Notenbücher vorhanden"), QStringLiteral("Fehlermeldung"));
        schliessen();
        return false;
    }
    // Subject of each file (its first line), sorted by subject.
    struct Eintrag {
        QString fach;
        QString datei;
    };
    QList<Eintrag> liste;
    for (const QString &datei : dateien) {
        QStringList zeilen;
        textzeilenLesen(ordner + datei, zeilen);
        liste.append({zeileverwuerfeln(zeilen.value(0), false), datei});
    }
    // A stable sort keeps the case-insensitive name order within each subject.
    std::stable_sort(liste.begin(), liste.end(), [](const Eintrag &a, const Eintrag &b) {
        return a.fach.compare(b.fach, Qt::CaseInsensitive) < 0;
    });

    // Clearing the tree deletes the old items, so knoten must be emptied as well, or it would hold
    // deleted pointers.
    TreeView1->clear();
    knoten.clear();
    auto *wurzel = new QTreeWidgetItem(TreeView1, {QStringLiteral("Notenbücher")});
    wurzel->setData(0, Schluessel, QStringLiteral("r"));
    wurzel->setIcon(0, symbol(QStringLiteral("NB_ALLE")));
    knoten << wurzel;
    QTreeWidgetItem *fachknoten = nullptr;
    // k counts subjects, and m counts books across all of them. For two Bio books and one Mathe
    // book the keys are f0, 0|0, 0|1, f1, 1|2.
    int k = -1;
    int m = 0;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (i == 0 || liste[i].fach != liste[i - 1].fach) {
            ++k;
            fachknoten = new QTreeWidgetItem(wurzel, {liste[i].fach});
            fachknoten->setData(0, Schluessel, QStringLiteral("f%1").arg(k));
            fachknoten->setIcon(0, symbol(QStringLiteral("NB_FACH")));
            knoten << fachknoten;
        }
        auto *buch = new QTreeWidgetItem(fachknoten, {pfadteilholen(liste[i].datei, 3)});
        buch->setData(0, Schluessel, QStringLiteral("%1|%2").arg(k).arg(m++));
        buch->setData(0, Pfad, ordner + liste[i].datei);
        // Every book starts unmarked.
        markesetzen(buch, QStringLiteral("NB_ZU"));
        knoten << buch;
    }
    // Sorts the books under each subject by their shown text; knoten keeps creation order.
    for (QTreeWidgetItem *f : knoten)
        if (f->data(0, Schluessel).toString().startsWith(u'f'))
            f->sortChildren(0, Qt::AscendingOrder);
    TreeView1->expandAll();
    TreeView1->show();
    TreeView1->scrollToItem(wurzel);
    return true;
}

void NB_von_Android::markeumschalten(QTreeWidgetItem *knoten)
{
    // Deleting marks with NB_DEL and the other modes with NB_OFFEN, which is the mark that
    // NB_von_Android_Loeschen_Click, NB_von_Android_Senden_Click and NB_von_Android_Ok_Click look
    // for.
    if (marke(knoten) == u"NB_ZU")
        markesetzen(knoten, modus == tagcode::AndroidLoeschen ? QStringLiteral("NB_DEL") : QStringLiteral("NB_OFFEN"));
    else
        markesetzen(knoten, QStringLiteral("NB_ZU"));
}

void NB_von_Android::nodemarkieren(QTreeWidgetItem *knoten)
{
    // Each book is toggled on its own: a click on a subject whose two books are one marked and one
    // unmarked swaps them rather than marking both. A click on the root recurses into every
    // subject.
    for (int i = 0; i < knoten->childCount(); ++i) {
        QTreeWidgetItem *kind = knoten->child(i);
        if (kind->data(0, Schluessel).toString().contains(u'|'))
            markeumschalten(kind);
        else
            nodemarkieren(kind);
    }
}

void NB_von_Android::NB_von_Android_TreeView1_NodeClick(QTreeWidgetItem *knoten)
{
    if (!knoten)
        return;
    if (knoten->data(0, Schluessel).toString().contains(u'|'))
        markeumschalten(knoten);
    else
        nodemarkieren(knoten);
}

void NB_von_Android::NB_von_Android_TreeView1_DblClick()
{
    // Only receiving has an action for it; sending and deleting have their buttons.
    if (modus == tagcode::AndroidHolen && Ok->isEnabled())
        NB_von_Android_Ok_Click();
}

// ---- send and delete -----------------------------------------------------------

void NB_von_Android::NB_von_Android_text1_Change()
{
    // The tree is filled once per dialog: once it shows, further edits do nothing. Edits during
    // the log-in and edits after a close are ignored too.
    if (!adressegueltig(text1->text()) || !TreeView1->isHidden() || verbindungslauf || abgebrochen)
        return;
    Lauf lauf(*this);
    // Sending only builds the tree here; the connection is made by NB_von_Android_Senden_Click.
    if (modus == tagcode::AndroidSenden) {
        if (buecherbaumfuellen()) {
            // knoten also holds the root and the subject nodes, which NB_von_Android_Senden_Click
            // counts as it walks them all. With one subject of two books there are 4 nodes, the
            // maximum is 5, and the values run from 0 to 3.
            ProgressBar1->setMaximum(int(knoten.size()) + 1);
            Senden->setEnabled(true);
        }
        return;
    }
    if (modus != tagcode::AndroidLoeschen)
        return;
    // Changes while the run waits on the device start no run of their own;
    // those during the log-in are taken up when it has failed.
    const Beschaeftigt verbindung(verbindungslauf);
    QString adresse;
    bool angemeldet = false;
    // If the box was edited during a failed log-in and now holds another valid address, that one
    // is tried next. A box that read "…1" at the start and "…12" at the failure is retried with
    // "…12".
    do {
        adresse = text1->text();
        angemeldet = verbinden(adresse);
    } while (!angemeldet && !abgebrochen && text1->text() != adresse && adressegueltig(text1->text()));
    // schliessen already ran, so no message.
    if (abgebrochen)
        return;
    if (!angemeldet) {
        melden(QStringLiteral("Keine Verbindung zum Androidgerät %1 möglich.").arg(adresse), QStringLiteral("Fehlermeldung"));
        return;
    }
    Ftpliste liste;
    // An empty result from the folder change counts as failure; the connection is dropped, so a
    // later run needs a new log-in.
    if (ftp.ftpordnerwechseln(appordner()).isEmpty()) {
        ftp.ftptrennen();
        if (!abgebrochen)
            melden(QStringLiteral("Der Ordner %1 ist auf dem Androidgerät nicht vorhanden.").arg(appordner()),
                   QStringLiteral("Fehlermeldung"));
        return;
    }
    if (!ftp.ftplisteholen(liste)) {
        ftp.ftptrennen();
        if (!abgebrochen)
            melden(listenfehler(), QStringLiteral("Fehlermeldung"));
        return;
    }
    // buecherbaumfuellen closes the dialog itself when the data folder has no books.
    if (abgebrochen || !buecherbaumfuellen())
        return;
    // Only the books that the device has too.
    for (qsizetype i = knoten.size() - 1; i >= 0; --i) {
        QTreeWidgetItem *k = knoten[i];
        if (!k->data(0, Schluessel).toString().contains(u'|'))
            continue;
        if (!ftpzeilesuchen(liste, pfadteilholen(k->data(0, Pfad).toString(), 2))) {
            knoten.removeAt(i);
            delete k;
        }
    }
    // The connection stays open for NB_von_Android_Loeschen_Click.
    Loeschen->setEnabled(true);
}

void NB_von_Android::NB_von_Android_Senden_Click()
{
    // A click made during another handler's wait is dropped.
    if (laeuft > 0 || abgebrochen)
        return;
    Lauf lauf(*this);
    const QString adresse = text1->text();
    if (!verbinden(adresse)) {
        if (!abgebrochen)
            melden(QStringLiteral("Keine Verbindung zum Androidgerät %1 möglich.").arg(adresse), QStringLiteral("Fehlermeldung"));
        return;
    }
    Ftpliste liste;
    QString fehler;
    // Either failure drops the connection and reports one message.
    if (ftp.ftpordnerwechseln(appordner()).isEmpty())
        fehler = QStringLiteral("Der Ordner %1 ist auf dem Androidgerät nicht vorhanden.").arg(appordner());
    else if (!ftp.ftplisteholen(liste))
        fehler = listenfehler();
    if (!fehler.isEmpty()) {
        ftp.ftptrennen();
        if (!abgebrochen)
            melden(fehler, QStringLiteral("Fehlermeldung"));
        return;
    }

    bool gewaehlt = false;
    bool alle = false;
    QStringList fehlgeschlagen;
    // Walks every node, not just the books, so the progress bar also moves on the root and subject
    // nodes, which carry no mark and are skipped.
    for (qsizetype i = 0; i < knoten.size() && !abgebrochen; ++i) {
        QTreeWidgetItem *k = knoten[i];
        ProgressBar1->setValue(int(i));
        if (marke(k) != u"NB_OFFEN")
            continue;
        // Unmarked before the question, so a declined, cancelled or failed book is unmarked as
        // well.
        markesetzen(k, QStringLiteral("NB_ZU"));
        const QString pfad = k->data(0, Pfad).toString();
        const QString name = pfadteilholen(pfad, 2);
        const QString text = k->text(0);
        gewaehlt = true;
        // The question only comes when the device already has a file of that name; its listing
        // date is set against the local file's modification time.
        if (const Ftplistenzeile *zeile = ftpzeilesuchen(liste, name)) {
            const QString d = ftpdatumumwandeln(zeile->datum, heute());
            const QString l = datumText(QFileInfo(pfad).lastModified());
            const Wahl wahl = fragen(QStringLiteral("Notenbuch ") + text + QStringLiteral(" ( geändert am ") + d + u')' + crlf
                                         + QStringLiteral("mit") + crlf + QStringLiteral("Notenbuch ") + text
                                         + QStringLiteral(" ( geändert am ") + l + QStringLiteral(" )") + crlf
                                         + QStringLiteral("überschreiben ?"),
                                     alle);
            // Cancelling aborts the FTP transfer and ends the run; after the closing message the
            // dialog closes through schliessen.
            if (wahl == Wahl::Abbrechen) {
                ftp.ftpabbrechen();
                abgebrochen = true;
                break;
            }
            if (wahl == Wahl::Nein)
                continue;
        }
        if (!ftp.ftpdateisenden(pfad, name, 0)) {
            // The connection is in doubt after a failed upload: stop here.
            fehlgeschlagen << text;
            break;
        }
    }
    if (schliessenwartet) // "Abbruch" during the run: the dialog closes without further words
        return;
    // The message comes only if at least one book was marked; a run with nothing marked leaves
    // Senden enabled for another try.
    if (gewaehlt) {
        ftp.ftptrennen();
        QString meldung = QStringLiteral("Datenübertragung fertig");
        if (!fehlgeschlagen.isEmpty())
            meldung += crlf + crlf + QStringLiteral("Nicht übertragen: ") + fehlgeschlagen.join(QStringLiteral(", "));
        melden(meldung, QStringLiteral("Nachricht"));
        ProgressBar1->setValue(0);
        Senden->setEnabled(false);
        if (abgebrochen)
            schliessen();
    } else {
        ftp.ftptrennen();
        melden(QStringLiteral("Kein Notenbuch ausgewählt"), QStringLiteral("Fehlermeldung"));
    }
}

void NB_von_Android::NB_von_Android_Loeschen_Click()
{
    if (laeuft > 0 || abgebrochen)
        return;
    Lauf lauf(*this);
    bool gewaehlt = false;
    bool alle = false;
    QStringList fehlgeschlagen;
    for (QTreeWidgetItem *k : buchknoten()) {
        if (abgebrochen)
            break;
        // Each marked book is unmarked before its question, so even a declined or cancelled one
        // leaves the loop unmarked.
        if (marke(k) != u"NB_DEL")
            continue;
        markesetzen(k, QStringLiteral("NB_ZU"));
        const QString name = pfadteilholen(k->data(0, Pfad).toString(), 2);
        gewaehlt = true;
        const Wahl wahl = fragen(QStringLiteral("Notenbuch ") + k->text(0) + QStringLiteral(" auf Android wirklich löschen ?"), alle);
        // Unlike sending, Abbrechen only ends this run and leaves the dialog open.
        if (wahl == Wahl::Abbrechen)
            break;
        if (wahl == Wahl::Nein)
            continue;
        // An empty result counts as failure and stops the run at that book.
        if (ftp.ftpdateiloeschen(name).isEmpty()) {
            fehlgeschlagen << k->text(0);
            break;
        }
    }
    if (schliessenwartet)
        return;
    // Returns before ftptrennen, so the connection and the button stay usable for a run with
    // marked books.
    if (!gewaehlt) {
        melden(QStringLiteral("Kein Notenbuch ausgewählt"), QStringLiteral("Fehlermeldung"));
        return;
    }
    ftp.ftptrennen();
    // The connection is closed now: another run could only fail.
    Loeschen->setEnabled(false);
    QString meldung = QStringLiteral("Datenlöschung fertig");
    if (!fehlgeschlagen.isEmpty())
        meldung += crlf + crlf + QStringLiteral("Nicht gelöscht: ") + fehlgeschlagen.join(QStringLiteral(", "));
    melden(meldung, QStringLiteral("Nachricht"));
}

// ---- receive ----------------------------------------------------------------

void NB_von_Android::indexangekommen(const QString &index)
{
    // Handles one index only: the receiver is stopped right after, and a close already under way
    // ignores it.
    if (abgebrochen || modus != tagcode::AndroidHolen)
        return;
    Lauf lauf(*this);
    // Kept for filedatumgeben, which gives the device's date in the overwrite question.
    empfangspuffer = index;
    Winsock1->beenden();
    if (!abgelehnt.isEmpty())
        melden(QStringLiteral("Nicht alle Übertragungen konnten angenommen werden:") + crlf + crlf + abgelehnt.join(crlf),
               QStringLiteral("Fehlermeldung"));
    // The message box's wait may have let Abbruch run.
    if (abgebrochen)
        return;
    Ok->setEnabled(true);
    Label1->hide();
    // Fills the tree from the import folder; with no books stored it closes the dialog.
    buecherbaumfuellen();
}

QString NB_von_Android::filedatumgeben(const QString &name) const
{
    return ::filedatumgeben(empfangspuffer, name);
}

void NB_von_Android::NB_von_Android_Ok_Click()
{
    // Besides re-entry and closing, this also keeps a double click in another mode from running
    // it.
    if (laeuft > 0 || abgebrochen || modus != tagcode::AndroidHolen)
        return;
    Lauf lauf(*this);
    bool gewaehlt = false;
    bool alle = false;
    QStringList fehlgeschlagen;
    for (QTreeWidgetItem *k : buchknoten()) {
        if (marke(k) != u"NB_OFFEN")
            continue;
        gewaehlt = true;
        const QString quelle = k->data(0, Pfad).toString();
        const QString name = pfadteilholen(quelle, 2);
        const QString ziel = dateipfadImOrdner(einstellungen.Daten, name);
        // No target path counts the book as failed without asking.
        if (ziel.isEmpty()) {
            fehlgeschlagen << k->text(0);
            continue;
        }
        // The window that holds the book would save its own grades over the received ones.
        if (buchfensterzudatei(ziel)) {
            melden(offenmeldung(QStringLiteral("Das Notenbuch"), k->text(0),
                                QStringLiteral("arbeiten Sie es dann noch einmal ein")),
                   QStringLiteral("Hinweis"));
            continue;
        }
        // Only a whole book may replace one of the data folder.
        QByteArray inhalt;
        QString fehler;
        bool ganz = false;
        if (istverknuepfung(quelle))
            fehler = verknuepfungsmeldung(quelle);
        else
            ganz = buchdateilesen(quelle, inhalt, &fehler) && notenbuchvollstaendig(inhalt, name, &fehler);
        if (!ganz) {
            fehlgeschlagen << k->text(0) + QStringLiteral(": ") + fehler;
            continue;
        }
        // A book the data folder does not have yet comes in as a new book.
        if (QFileInfo::exists(ziel)) {
            const QString l = datumText(QFileInfo(ziel).lastModified());
            const Wahl wahl = fragen(QStringLiteral("Notenbuch ") + k->text(0) + crlf
                                         + QStringLiteral("Notenbuch auf Desktop (geändert am ") + l + QStringLiteral(" )")
                                         + crlf + QStringLiteral("mit") + crlf
                                         + QStringLiteral("Notenbuch auf Android (geändert am ") + filedatumgeben(name)
                                         + QStringLiteral(" )") + crlf + QStringLiteral("überschreiben ?"),
                                     alle);
            if (wahl == Wahl::Abbrechen)
                break;
            if (wahl == Wahl::Nein)
                continue;
        }
        // The marks of the book replaced, or of none, are no marks of the one received.
        const Ersetztesbuch ersetzt(ziel);
        // It keeps the received book's date; a book it replaces keeps its own
        // permissions, a new one gets the received file's as a copy.
        if (!kopieschreiben(ziel, inhalt, QFileInfo(quelle).lastModified(), &fehler,
                            uebernahmerechte(ziel, kopierechte(quelle))))
            fehlgeschlagen << k->text(0) + QStringLiteral(": ") + fehler;
        else if (!ersetzt.markenentfernen(&fehler))
            melden(fehler, QStringLiteral("Fehler"));
    }
    // Nothing marked: the dialog stays open so books can still be marked.
    if (!gewaehlt) {
        melden(QStringLiteral("Kein Notenbuch ausgewählt"), QStringLiteral("Fehlermeldung"));
        return;
    }
    if (!fehlgeschlagen.isEmpty())
        melden(QStringLiteral("Nicht eingearbeitet:") + crlf + crlf + fehlgeschlagen.join(crlf), QStringLiteral("Fehlermeldung"));
    // Closes when this handler returns.
    abgebrochen = true;
    Winsock1->beenden();
    // laeuft is at least 1 here, so done comes from the Lauf destructor once this handler returns.
    schliessenwartet = true;
}
