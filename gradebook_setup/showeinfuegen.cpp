/*
 * Builds the notice shown once the pupils' names are on the clipboard: an instruction text, a
 * "Fertig" button placed below it and a fixed size that follows from where the button ends up. The
 * dialog registers with the form list and is centred on the main window; the button only accepts
 * it.
 */
#include "gradebook_setup/showeinfuegen.h"

#include "core/rahmen.h"
#include "core/twips.h"
#include "gradebook_setup/anleitungstext.h"
#include "platform/formliste.h"
#include "platform/hilfe.h"
#include "platform/ulmexbindung.h"
#include "widgets/hilfetaste.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int hilfekontext = 2112;

} // namespace

showeinfuegen::showeinfuegen(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("showeinfuegen"));
    setWindowTitle(QStringLiteral("Information"));

    int knopfoben = 0;
    // The text builder is handed knopfoben, and its value afterwards gives both the button's top
    // edge and the dialog's height, so the layout follows the text.
    Label1 = anleitungstextaufbauen(this, QStringLiteral("Öffnen Sie nun die Fremdanwendung und stellen Sie in Ihr"
                                                    " die Eingabemarke auf die Position an der Sie die Schülernamen benötigen.\n\n"
                                                    "Drücken Sie dann die Tastenkombination <SHIFT>+<Einfg> oder <Strg>+<V>.\n\n"
                                                    "Die Schülernamen werden dann aus der Zwischenablage an der ausgewählten "
                                                    "Stelle untereinander eingefügt."), knopfoben);

    Rahmen *haupt = rahmen();
    Ok = new QPushButton(QStringLiteral("Fertig"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Programm fortsetzen"));
    Ok->setGeometry(twipsZuPixel(2302), knopfoben, twipsZuPixel(1395), twipsZuPixel(465));
    // The icon is set only when a main frame exists; without one the button still works, just
    // without an icon.
    if (haupt)
        Ok->setIcon(haupt->IL(knopfbild::Ok));

    // Height is the button's top plus its 465 twips of height plus a 180-twip margin beneath it.
    setFixedSize(twipsZuPixel(6000), knopfoben + twipsZuPixel(465 + 180));

    connect(Ok, &QPushButton::clicked, this, &showeinfuegen::Ok_Click);
    hilfekontextsetzen(this, hilfekontext);

    formliste::anmelden(this, QStringLiteral("showeinfuegen"));
    u_zentrieren(rahmenfenster(), this);
}

void showeinfuegen::Ok_Click() { accept(); }

