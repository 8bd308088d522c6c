/*
 * Shows the steps for copying grades from another application and hands the clipboard's text back
 * through the main window's Tag: Eintragen writes the text and accepts, Abbruch empties the Tag
 * and rejects. The instruction label is built first and reports where the buttons go; the dialog's
 * fixed size follows from that place, and it centres itself over the main window.
 */
#include "gradebook_setup/nb_mix_fremd.h"

#include "core/rahmen.h"
#include "core/twips.h"
#include "gradebook_setup/anleitungstext.h"
#include "platform/formliste.h"
#include "platform/hilfe.h"
#include "platform/textplatz.h"
#include "widgets/fensterhilfen.h"
#include "widgets/hilfetaste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// One help context for the dialog and both buttons.
constexpr int hilfekontext = 2009;

} // namespace

NB_mix_fremd::NB_mix_fremd(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("NB_mix_fremd"));
    setWindowTitle(QStringLiteral("Noten aus Fremdanwendung"));

    // anleitungstextaufbauen sets this to the pixel top of the buttons under the instructions.
    int knopfoben = 0;
    Label1 = anleitungstextaufbauen(this, QStringLiteral("Vorgehen:\n\n"
                                                    "1. Öffnen Sie die Fremdanwendung.\n"
                                                    "2. Markieren Sie die Noten in der Fremdanwendung.\n"
                                                    "3. Kopieren Sie die Noten in die Zwischenablage.\n"
                                                    "4. Bringen Sie Kestro in den Vordergrund.\n"
                                                    "5. Klicken Sie auf Eintragen."), knopfoben);

    Rahmen *haupt = rahmen();
    Ok = new QPushButton(QStringLiteral("Eintragen"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Noten eintragen"));
    Ok->setGeometry(twipsZuPixel(1500), knopfoben, twipsZuPixel(1395), twipsZuPixel(465));
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setGeometry(twipsZuPixel(3105), knopfoben, twipsZuPixel(1395), twipsZuPixel(465));
    for (QPushButton *knopf : {Ok, Abbruch}) {
        // Neither button becomes the default when it takes focus.
        knopf->setAutoDefault(false);
        knopf->setProperty("HelpContextID", hilfekontext);
    }
    hilfekontextsetzen(this, hilfekontext);
    // Icons are set only when a main window exists.
    if (haupt) {
        Ok->setIcon(haupt->IL(knopfbild::Ok));
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
    }

    // The height is the buttons' top plus the 465 twip button and a 180 twip margin.
    setFixedSize(twipsZuPixel(6000), knopfoben + twipsZuPixel(465 + 180));
    // The buttons' captions whole at the user's font.
    textplatzschaffen(this);

    connect(Ok, &QPushButton::clicked, this, &NB_mix_fremd::Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_mix_fremd::Abbruch_Click);

    formliste::anmelden(this, QStringLiteral("NB_mix_fremd"));
    fensterzentrieren(rahmenfenster(), this);
}

void NB_mix_fremd::Ok_Click()
{
    // The text as it is: splitting it into grades is the caller's work.
    if (Rahmen *haupt = rahmen())
        haupt->tag() = QGuiApplication::clipboard()->text();
    accept();
}

void NB_mix_fremd::Abbruch_Click()
{
    if (Rahmen *haupt = rahmen())
        haupt->tag().clear();
    reject();
}
