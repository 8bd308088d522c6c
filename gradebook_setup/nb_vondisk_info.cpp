/*
 * Runs the modal first step of building a grade book from a pupil-list file: a read-only
 * fixed-pitch text box and four buttons, all placed in twips. Each of the three answer buttons
 * writes its code through rahmentagsetzen and then accepts. Hilfe only swaps the text for the
 * format description. Escape does nothing, and a close request goes the Abbruch way, so the dialog
 * ends only once a code is set. zeigen builds it on the stack over rahmenfenster() and blocks
 * until it ends.
 */
#include "gradebook_setup/nb_vondisk_info.h"

#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "platform/fensterplatz.h"
#include "platform/formliste.h"
#include "widgets/hilfetaste.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The help context given to the dialog and to each of its five child widgets.
constexpr int hilfekontext = 2007;

} // namespace

NB_VonDisk_Info::NB_VonDisk_Info(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("NB_VonDisk_Info"));
    setWindowTitle(QStringLiteral("Information"));
    setModal(true);

    Label1 = new QPlainTextEdit(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setReadOnly(true);
    Label1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont courier(QStringLiteral("Courier"), 10);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    Label1->setFont(courier);
    // Twips are turned into pixels by twipsRechteck; the box's right edge, 120 + 6735 = 6855,
    // lines up with the last button's.
    Label1->setGeometry(twipsRechteck(120, 120, 6735, 3900));

    // Places button nummer in one row, 1545 twips wide with a 185 gap. For example, nummer 3
    // starts at 120 + 3 * 1730 = 5310 and ends at 6855, inside the dialog's 6975.
    const auto knopf = [this](const QString &name, const QString &text, int nummer) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(name);
        // With auto-default off, a focused button does not become the default, so Return does not
        // answer for it.
        k->setAutoDefault(false);
        k->setGeometry(twipsRechteck(120 + nummer * (1545 + 185), 4140, 1545, 465));
        return k;
    };
    // The labels differ from the names: Ok reads "Standard" and answers with the report-list code,
    // and OK1 reads "BJS" and answers with the export code.
    Ok = knopf(QStringLiteral("Ok"), QStringLiteral("Standard"), 0);
    OK1 = knopf(QStringLiteral("OK1"), QStringLiteral("BJS"), 1);
    Abbruch = knopf(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), 2);
    Hilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("Hilfe"), 3);
    // 4740 twips leaves room below the buttons, which end at 4140 + 465 = 4605.
    setFixedSize(twipsZuPixel(6975), twipsZuPixel(4740));

    for (QObject *o : {static_cast<QObject *>(this), static_cast<QObject *>(Label1), static_cast<QObject *>(Ok),
                       static_cast<QObject *>(OK1), static_cast<QObject *>(Abbruch), static_cast<QObject *>(Hilfe)})
        hilfekontextsetzen(o, hilfekontext);

    connect(Ok, &QPushButton::clicked, this, &NB_VonDisk_Info::Ok_Click);
    connect(OK1, &QPushButton::clicked, this, &NB_VonDisk_Info::OK1_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_VonDisk_Info::Abbruch_Click);
    connect(Hilfe, &QPushButton::clicked, this, &NB_VonDisk_Info::Hilfe_Click);

    // Load.
    fensterzentrieren(rahmenfenster(), this);
    // The text is set after the font, and Hilfe_Click later replaces it.
    Label1->setPlainText(einleitung());
    // Without rahmen() the buttons keep their text and get no icons.
    if (Rahmen *haupt = rahmen()) {
        Ok->setIcon(haupt->IL(knopfbild::Ok));
        OK1->setIcon(haupt->IL(knopfbild::Ok));
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
        Hilfe->setIcon(haupt->IL(knopfbild::Hilfe));
    }
    formliste::anmelden(this, QStringLiteral("NB_VonDisk_Info"));
}

void NB_VonDisk_Info::zeigen()
{
    // exec blocks until one of the answer buttons accepts; the dialog is destroyed on return, and
    // the answer is kept only where rahmentagsetzen put it.
    NB_VonDisk_Info dialog(rahmenfenster());
    dialog.exec();
}

QString NB_VonDisk_Info::einleitung()
{
    return QStringLiteral("In den folgenden Dialogen können Sie aus einer Textdatei, "
                          "die man sehr einfach aus der Bayerischen Schulverwaltung erzeugen kann, "
                          "ein Notenbuch anlegen.\n\n"
                          "Die Textdatei sollte die Dateiendung .asc besitzen "
                          "und auf einem Datenträger zur Verfügung stehen. \n\n"
                          "Falls Sie Informationen über den inneren Aufbau einer solchen Textdatei wünschen "
                          "klicken Sie auf die Schaltfläche >>Hilfe<<.");
}

QString NB_VonDisk_Info::formatbeschreibung()
{
    return QStringLiteral("Um ein recht einfaches Extrahieren der Daten aus den verschiedenen "
                          "Schulverwaltungen zu erzielen stehen zwei Möglichkeiten zur Verfügung "
                          "Entweder eine selbst generierte Liste, die man mit dem Berichtgenerator erzeugt "
                          "und über die Ausgabeeinheit Datei speichert.\n"
                          "Die Textdatei muß folgende Struktur besitzen:\n\n"
                          "Gymnasium Hintertupfing\n"
                          "Klasse: 5A\n"
                          "Klassenleitung:    Lehrer A\n"
                          "======================================\n"
                          "|Nr.|Schüler                         |\n"
                          "======================================\n"
                          "|  1|Schüler A                       |\n"
                          "|  2|Schüler B                       |\n"
                          "|  3|Schüler C                       |\n"
                          "Die Schülernamen sollten 32 Zeichen lang sein!\n\n"
                          "Oder mit der Schnittstelle die zum Datenaustausch für die Bundesjugenspiele benutzt wird.\n"
                          "In der Schulverwaltung läßt sich diese Datei recht einfach über den Menüpunkt "
                          "Export für BJS im Pflegemenü erhalten. "
                          "Im dort folgenden Dialog werden alle Klassen ausgewählt und z.B. auf eine Diskette "
                          "exportiert. Leider liefert diese Schnittstelle keine Daten zum Klassleiter.");
}

bool NB_VonDisk_Info::event(QEvent *event)
{
    // The base class handles the event first, and its result is returned unchanged; the buttons
    // are repainted only afterwards, on each activation.
    const bool ergebnis = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return ergebnis;
}

void NB_VonDisk_Info::Form_Activate()
{
    for (QPushButton *k : {Ok, OK1, Abbruch, Hilfe})
        k->update();
}

void NB_VonDisk_Info::Hilfe_Click()
{
    // Keeps the Courier family and drops to 8 points for the longer format text. Repeated clicks
    // give the same state.
    QFont schrift = Label1->font();
    schrift.setPointSize(8);
    Label1->setFont(schrift);
    Label1->setPlainText(formatbeschreibung());
}

void NB_VonDisk_Info::antworten(const QString &antwort)
{
    // The code is set before accept, so it is in place when exec returns in zeigen.
    rahmentagsetzen(antwort);
    accept();
}

void NB_VonDisk_Info::Ok_Click() { antworten(tagcode::Berichtsliste); }
void NB_VonDisk_Info::OK1_Click() { antworten(tagcode::BjsExport); }
void NB_VonDisk_Info::Abbruch_Click() { antworten(tagcode::Abgebrochen); }

// Empty on purpose: Escape and any other reject call leave the dialog open.
void NB_VonDisk_Info::reject() {}

void NB_VonDisk_Info::closeEvent(QCloseEvent *event)
{
    // Abbruch_Click accepts, which hides the dialog; the close is then allowed, and it is refused
    // only if the dialog is still visible.
    Abbruch_Click();
    event->setAccepted(!isVisible());
}
