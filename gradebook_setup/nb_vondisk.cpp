/*
 * Implements the pupil-list import dialog. The constructor builds the controls and runs Form_Load,
 * which asks for a file, reads it with the reader for the format the main window's Tag names, and
 * fills the tree; when that fails, keinedatei is set, zeigen skips exec, and Form_Activate closes
 * the dialog if it is shown anyway. A node's mark is its picture number, stored in the Bild role.
 * A click swaps that number, and on the school or a class it swaps every descendant's number too.
 * Ok_Click collects the marked pupils, checks their count and characters, then fills and shows a
 * fresh NB_Selbstanlegen after closing this dialog.
 */
#include "gradebook_setup/nb_vondisk.h"

#include "core/buchtext.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "gradebook_setup/nb_selbstanlegen.h"
#include "platform/fensterplatz.h"
#include "platform/formliste.h"
#include "platform/textplatz.h"
#include "platform/ulmexbindung.h"
#include "widgets/hilfetaste.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Passed to hilfekontextsetzen for the dialog and each of its four controls.
constexpr int hilfekontext = 2006;
// Upper bound on the names handed to the grade-book dialog; the message in Ok_Click repeats the
// number 45, so both must change together.
constexpr int hoechstschuelerzahl = 45;

// Item data roles; they start at Qt::UserRole so they do not collide with Qt's own roles.
// Schluessel holds "r", "k<c>" or "s<p>k<c>", Knotentag holds a class node's leader, and Bild
// holds the picture number that doubles as the mark.
enum Rolle { Schluessel = Qt::UserRole, Knotentag, Bild };

// Ok_Click strips this prefix with mid(size) to get the class name back, so the prefix and the
// strip must stay in step.
const QString klassenvorsatz = QStringLiteral("Klasse: ");

// A node picture: the style's icon, with a green tick when marked.
QIcon knotenbildbauen(QStyle::StandardPixmap grund, bool markiert)
{
    // The tick path below is drawn in the coordinates of this 16 by 16 pixmap.
    QPixmap bild = QApplication::style()->standardIcon(grund).pixmap(16, 16);
    if (markiert) {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath haken;
        haken.moveTo(3, 9);
        haken.lineTo(7, 13);
        haken.lineTo(14, 3);
        // A wide white stroke drawn under a narrow green one outlines the tick, so it shows on any
        // icon colour.
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(haken);
        p.setPen(QPen(QColor(0, 140, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(haken);
    }
    return QIcon(bild);
}

// Picture after a click: marked and unmarked trade places.
int umgekehrt(int bild)
{
    // Any other number, such as 0 from a node with no Bild set, comes back unchanged.
    switch (bild) {
    case knotenbild::Schule: return knotenbild::SchuleMarkiert;
    case knotenbild::SchuleMarkiert: return knotenbild::Schule;
    case knotenbild::Klasse: return knotenbild::KlasseMarkiert;
    case knotenbild::KlasseMarkiert: return knotenbild::Klasse;
    case knotenbild::Schueler: return knotenbild::SchuelerMarkiert;
    case knotenbild::SchuelerMarkiert: return knotenbild::Schueler;
    default: return bild;
    }
}

} // namespace

NB_Vondisk::NB_Vondisk(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("NB_Vondisk"));
    setWindowTitle(QStringLiteral("Notenbuch von Datenträger"));
    setModal(true);

    // Index 0 stays a null icon; indices 1 to 6 follow knotenbild.
    ImageList1[knotenbild::Schule] = knotenbildbauen(QStyle::SP_DirHomeIcon, false);
    ImageList1[knotenbild::Klasse] = knotenbildbauen(QStyle::SP_DirIcon, false);
    ImageList1[knotenbild::Schueler] = knotenbildbauen(QStyle::SP_FileIcon, false);
    ImageList1[knotenbild::SchuleMarkiert] = knotenbildbauen(QStyle::SP_DirHomeIcon, true);
    ImageList1[knotenbild::KlasseMarkiert] = knotenbildbauen(QStyle::SP_DirIcon, true);
    ImageList1[knotenbild::SchuelerMarkiert] = knotenbildbauen(QStyle::SP_FileIcon, true);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setToolTip(QStringLiteral("Vorhandene Schüler"));
    TreeView1->setGeometry(twipsRechteck(120, 120, 4815, 4935));
    Check2 = new QCheckBox(QStringLiteral("Klassennamen für Kopplungen mit übernehmen"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(twipsRechteck(120, 5145, 4815, 315));
    Ok = new QPushButton(QStringLiteral("Fertig"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Zur Anlage des Notenbuchs"));
    Ok->setGeometry(twipsRechteck(900, 5580, 1575, 465));
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setGeometry(twipsRechteck(2580, 5580, 1575, 465));
    // Neither button becomes the default, so Enter presses neither Fertig nor Abbruch.
    for (QPushButton *k : {Ok, Abbruch})
        k->setAutoDefault(false);
    setFixedSize(twipsZuPixel(5055), twipsZuPixel(6165));
    // Every caption whole at the user's font.
    textplatzschaffen(this);

    for (QObject *o : {static_cast<QObject *>(this), static_cast<QObject *>(TreeView1),
                       static_cast<QObject *>(Check2), static_cast<QObject *>(Ok), static_cast<QObject *>(Abbruch)})
        hilfekontextsetzen(o, hilfekontext);

    connect(TreeView1, &QTreeWidget::itemClicked, this, &NB_Vondisk::TreeView1_NodeClick);
    connect(Ok, &QPushButton::clicked, this, &NB_Vondisk::Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_Vondisk::Abbruch_Click);

    formliste::anmelden(this, QStringLiteral("NB_Vondisk"));
    // The file dialog appears during construction, before this dialog is shown, so callers must
    // check keinedatei before exec.
    Form_Load();
}

void NB_Vondisk::zeigen()
{
    // The dialog lives on the stack and is destroyed when zeigen returns.
    NB_Vondisk dialog(rahmenfenster());
    if (!dialog.keinedatei)
        dialog.exec();
}

void NB_Vondisk::Form_Load()
{
    keinedatei = false;
    // Only the BjsExport code selects the sports-day reader; any other Tag reads the file as a
    // report list.
    const bool bjs = rahmentag() == tagcode::BjsExport;
    const QString pfad = dateiwaehlen(bjs);
    if (pfad.isEmpty()) {
        keinedatei = true;
        return;
    }
    // The format the user named decides, not the file's extension.
    if (bjs)
        bjslisteeinlesen(pfad);
    else
        berichtslisteeinlesen(pfad);
    // einlesen sets keinedatei after reporting an unreadable file or one with no class.
    if (keinedatei)
        return;
    // Only the school node is expanded; the classes stay collapsed.
    if (QTreeWidgetItem *schule = TreeView1->topLevelItem(0)) {
        schule->setExpanded(true);
        TreeView1->scrollToItem(schule);
    }
    fensterzentrieren(rahmenfenster(), this);
    // With no frame window available, the buttons keep no icons.
    if (Rahmen *haupt = rahmen()) {
        Ok->setIcon(haupt->IL(knopfbild::Ok));
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
    }
}

QString NB_Vondisk::dateiwaehlen(bool bjs)
{
    QFileDialog dialog(rahmenfenster(), QStringLiteral("Öffnen"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    // Qt's own dialog, so that F1 reaches the program's help.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filter = {QStringLiteral("Schülerliste (*.asc)"), QStringLiteral("Schülerliste (*.prn)"),
                                QStringLiteral("Alle Dateien (*.*)")};
    dialog.setNameFilters(filter);
    // The bool picks the preselected filter: "*.prn" for a sports-day export, "*.asc" otherwise.
    dialog.selectNameFilter(filter[bjs ? 1 : 0]);
    // "*.*" passes only names with a dot; under "Alle Dateien" every file is listed.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, alle = filter[2]](const QString &gewaehlt) {
        if (gewaehlt != alle)
            return;
        if (auto *modell = dialog.findChild<QFileSystemModel *>())
            modell->setNameFilters({QStringLiteral("*")});
    });
    // An empty selection counts as a cancel and yields an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void NB_Vondisk::berichtslisteeinlesen(const QString &pfad) { einlesen(pfad, Listenformat::Berichtsliste); }
void NB_Vondisk::bjslisteeinlesen(const QString &pfad) { einlesen(pfad, Listenformat::Bjs); }

void NB_Vondisk::einlesen(const QString &pfad, Listenformat format)
{
    QStringList zeilen;
    QString fehler;
    QList<qsizetype> unklar;
    QList<qsizetype> zusatz;
    // On failure the message is shown and keinedatei is set, so Form_Load returns before centring.
    if (!schuelerlistelesen(pfad, zeilen, &fehler, &unklar, &zusatz)) {
        // Nothing to choose from: the dialog closes as if no file was chosen.
        fehlermelden(fehler);
        keinedatei = true;
        return;
    }
    Listenbefund befund;
    // befund is filled by the evaluation and, with the line lists from the reader, decides whether
    // listenzweifel has anything to report.
    const QList<Listenklasse> klassen = schuelerlisteauswerten(format, zeilen, &befund);
    if (klassen.isEmpty()) {
        // An empty tree would only end in "Schülerauswahl leer"; say what is wrong with the file.
        fehlermelden(keineklasse(pfad, format));
        keinedatei = true;
        return;
    }
    // The names of those lines go into the tree all the same; the teacher
    // is told to check them.
    if (const Listenzweifel zweifel = listenzweifel(unklar, zusatz, befund); !zweifel.leer())
        u_msgbox(unklarezeilenmeldung(pfad, zweifel), meldung::Achtung, QStringLiteral("Warnung"), rahmenfenster());
    baumfuellen(klassen);
}

QString NB_Vondisk::keineklasse(const QString &pfad, Listenformat format)
{
    // The box does not wrap: short lines.
    const QString hinweis =
        format == Listenformat::Bjs
            ? QStringLiteral("Eine Datei der Bundesjugendspiele nennt in jeder Zeile einen Schüler und seine Klasse,\r\n"
                             "in Feldern, die Kommas oder Tabulatoren trennen; die Klasse steht im 8. Feld.\r\n"
                             "Für eine Schülerliste des Berichtgenerators wählen Sie \"Standard\".")
            : QStringLiteral("Eine Schülerliste nennt jede Klasse in einer Zeile \"Klasse: …\".\r\n"
                             "Für eine Datei der Bundesjugendspiele wählen Sie \"BJS\".");
    // The two-argument arg substitutes both values in one pass, so a "%" in the path is not read
    // as a placeholder.
    return QStringLiteral("In der Datei \"%1\" ist keine Klasse zu finden.\r\n\r\n%2").arg(pfad, hinweis);
}

void NB_Vondisk::baumfuellen(const QList<Listenklasse> &klassen)
{
    // Cleared first, so the tree holds exactly one school node built from these classes.
    TreeView1->clear();
    auto *schule = new QTreeWidgetItem(TreeView1, {einstellungen.Schule});
    schule->setData(0, Schluessel, QStringLiteral("r"));
    bildsetzen(schule, knotenbild::Schule);
    for (qsizetype c = 0; c < klassen.size(); ++c) {
        auto *klasse = new QTreeWidgetItem(schule, {klassenvorsatz + klassen[c].name});
        // Zero-based keys: the second class is "k1", and its third pupil gets "s2k1" below.
        klasse->setData(0, Schluessel, QStringLiteral("k%1").arg(c));
        // Ok_Click reads this back through knotentag as the pupil's class leader.
        klasse->setData(0, Knotentag, klassen[c].leiter);
        bildsetzen(klasse, knotenbild::Klasse);
        for (qsizetype p = 0; p < klassen[c].schueler.size(); ++p) {
            auto *schueler = new QTreeWidgetItem(klasse, {klassen[c].schueler[p]});
            schueler->setData(0, Schluessel, QStringLiteral("s%1k%2").arg(p).arg(c));
            bildsetzen(schueler, knotenbild::Schueler);
        }
    }
}

// These accessors accept null and then give 0 or an empty string.
int NB_Vondisk::bild(const QTreeWidgetItem *knoten) { return knoten ? knoten->data(0, Bild).toInt() : 0; }
QString NB_Vondisk::schluessel(const QTreeWidgetItem *knoten) { return knoten ? knoten->data(0, Schluessel).toString() : QString(); }
QString NB_Vondisk::knotentag(const QTreeWidgetItem *knoten) { return knoten ? knoten->data(0, Knotentag).toString() : QString(); }

void NB_Vondisk::bildsetzen(QTreeWidgetItem *knoten, int nummer)
{
    // The role and the icon are set together so that the mark and the picture never disagree;
    // nummer must lie in 0 to 6, the size of ImageList1.
    knoten->setData(0, Bild, nummer);
    knoten->setIcon(0, ImageList1[size_t(nummer)]);
}

bool NB_Vondisk::event(QEvent *event)
{
    // The base handles the event first; Form_Activate then runs on every activation, and the
    // base's result is returned.
    const bool ergebnis = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return ergebnis;
}

void NB_Vondisk::Form_Activate()
{
    for (QPushButton *k : {Ok, Abbruch})
        k->update();
    // No file: the dialog goes without a word, and the Tag keeps the format.
    if (keinedatei)
        QDialog::done(QDialog::Rejected);
}

// ---- marking ------------------------------------------------------------------------

void NB_Vondisk::TreeView1_NodeClick(QTreeWidgetItem *knoten)
{
    if (!knoten)
        return;
    // Example: a class with pupil A marked and B unmarked ends up marked after a click, with A
    // unmarked and B marked, because each descendant is inverted on its own.
    const int vorher = bild(knoten);
    bildsetzen(knoten, umgekehrt(vorher));
    // A pupil node only toggles itself; a school or class node goes on to its descendants.
    if (vorher != knotenbild::Schueler && vorher != knotenbild::SchuelerMarkiert)
        nodemarkieren(knoten);
}

void NB_Vondisk::nodemarkieren(QTreeWidgetItem *knoten)
{
    // Depth-first, so a school click inverts the classes and every pupil below them.
    for (int i = 0; i < knoten->childCount(); ++i) {
        QTreeWidgetItem *kind = knoten->child(i);
        bildsetzen(kind, umgekehrt(bild(kind)));
        nodemarkieren(kind);
    }
}

// ---- handover -------------------------------------------------------------------------

QList<QTreeWidgetItem *> NB_Vondisk::markierteschueler() const
{
    // Walks school, then class, then pupil in tree order; nichtspeicherbar's index and
    // knoten[erster] rely on this order matching auswahl.
    QList<QTreeWidgetItem *> auswahl;
    const QTreeWidgetItem *schule = TreeView1->topLevelItem(0);
    // With no school node the result is empty.
    for (int c = 0; schule && c < schule->childCount(); ++c) {
        const QTreeWidgetItem *klasse = schule->child(c);
        for (int p = 0; p < klasse->childCount(); ++p)
            if (bild(klasse->child(p)) == knotenbild::SchuelerMarkiert)
                auswahl.append(klasse->child(p));
    }
    return auswahl;
}

QString NB_Vondisk::nichtspeicherbar(const QList<Gewaehlterschueler> &auswahl, const QStringList &namen,
                                     qsizetype *erster)
{
    QString liste;
    // Pairs auswahl and namen by index and stops at the shorter list.
    for (qsizetype i = 0; i < auswahl.size() && i < namen.size(); ++i) {
        const QString zeichen = nichtspeicherbaresZeichen(namen[i]);
        if (zeichen.isEmpty())
            continue;
        // erster is set only for the first offending name.
        if (liste.isEmpty() && erster)
            *erster = i;
        // The code point is written in upper-case hex with at least four digits, for example
        // 0x1F600 as "1F600" and 0xE9 as "00E9".
        liste += QStringLiteral("%1 (Klasse %2): das Zeichen \"%3\" (U+%4)\r\n")
                     .arg(auswahl[i].name, auswahl[i].klasse, zeichen,
                          QString::number(zeichen.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'));
    }
    // Empty when every name can be stored.
    if (liste.isEmpty())
        return liste;
    // The box does not wrap: short lines.
    return QStringLiteral("Diese Namen enthalten ein Zeichen, das in Notenbüchern nicht gespeichert werden kann:\r\n"
                          "\r\n%1\r\n"
                          "Nehmen Sie die Schüler aus der Auswahl, oder ersetzen Sie die Zeichen\r\n"
                          "in der Datei und lesen Sie sie erneut ein.")
        .arg(liste);
}

void NB_Vondisk::fehlermelden(const QString &text)
{
    u_msgbox(text, meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
}

void NB_Vondisk::Ok_Click()
{
    rahmentagsetzen(tagcode::VonDatentraeger);
    const QList<QTreeWidgetItem *> knoten = markierteschueler();
    // With nothing marked, the message is shown, the focus returns to the tree, and the dialog
    // stays open.
    if (knoten.isEmpty()) {
        fehlermelden(QStringLiteral("Schülerauswahl leer"));
        TreeView1->setFocus();
        return;
    }
    QList<Gewaehlterschueler> auswahl;
    // Builds each pupil from the class text minus its prefix, the class leader stored on the class
    // node, and the pupil's name.
    for (const QTreeWidgetItem *schueler : knoten)
        auswahl.append({schueler->parent()->text(0).mid(klassenvorsatz.size()), knotentag(schueler->parent()),
                        schueler->text(0)});
    // Check2 decides whether class names are put in front of the pupils in the names handed over.
    const Listenuebergabe uebergabe = listenuebergabe(auswahl, Check2->isChecked());
    // The limit applies to the names listenuebergabe returns.
    if (uebergabe.namen.size() > hoechstschuelerzahl) {
        fehlermelden(QStringLiteral("Mehr als 45 Schüler ausgewählt"));
        return;
    }
    // The grade-book dialog takes the names as they are and cannot change
    // them: a name the book cannot store is refused here, where the teacher
    // can leave the pupil out.
    qsizetype erster = 0;
    if (const QString meldung = nichtspeicherbar(auswahl, uebergabe.namen, &erster); !meldung.isEmpty()) {
        fehlermelden(meldung);
        // erster indexes knoten as well, since auswahl was built from knoten in the same order.
        TreeView1->setCurrentItem(knoten[erster]);
        TreeView1->setFocus();
        return;
    }

    // A fresh dialog each time: nothing of an earlier attempt may reach the new book.
    delete NB_Selbstanlegen::geladen();
    NB_Selbstanlegen *anlegen = NB_Selbstanlegen::laden();
    // Replaces the list as a whole, in sorted order.
    anlegen->schuelerlisteersetzen(uebergabe.namen);
    anlegen->text1->setText(uebergabe.bezeichnung);
    // A sports-day export names no class leader.
    if (!uebergabe.klassleiter.isEmpty())
        anlegen->Text3->setText(uebergabe.klassleiter);
    anlegen->Check1->setChecked(uebergabe.kurs);
    // The course leader is the name from the settings.
    anlegen->Text7->setText(einstellungen.Name);

    // This dialog goes first; the grade-book dialog then leaves its own answer.
    QDialog::done(QDialog::Accepted);
    NB_Selbstanlegen::zeigen();
}

// Routed through reject, so the button, Escape and the close box all take the same path.
void NB_Vondisk::Abbruch_Click() { reject(); }

void NB_Vondisk::reject()
{
    // The Tag is set before the base reject closes the dialog.
    rahmentagsetzen(tagcode::Abgebrochen);
    QDialog::reject();
}
