#include "gradebook_setup/showeinfuegen.h"

#include "core/hauptframe.h"
#include "core/twips.h"
#include "platform/formliste.h"
#include "platform/hilfe.h"
#include "platform/ulmexbindung.h"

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

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setBold(true);
    Label1->setFont(schrift);
    Label1->setToolTip(QStringLiteral("Infos"));
    Label1->setText(QStringLiteral("Öffnen Sie nun die Fremdanwendung und stellen Sie in Ihr"
                                   " die Eingabemarke auf die Position an der Sie die Schülernamen benötigen.\n\n"
                                   "Drücken Sie dann die Tastenkombination <SHIFT>+<Einfg> oder <Strg>+<V>.\n\n"
                                   "Die Schülernamen werden dann aus der Zwischenablage an der ausgewählten "
                                   "Stelle untereinander eingefügt."));
    // The text decides the height, whatever font stands in for Arial.
    QRect textfeld = twipsRechteck(240, 180, 5520, 2040);
    textfeld.setHeight(qMax(textfeld.height(), Label1->heightForWidth(textfeld.width())));
    Label1->setGeometry(textfeld);
    const int knopfoben = textfeld.bottom() + twipsZuPixel(180);

    Hauptframe *haupt = hauptfenster();
    Ok = new QPushButton(QStringLiteral("Fertig"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Programm fortsetzen"));
    Ok->setGeometry(twipsZuPixel(2302), knopfoben, twipsZuPixel(1395), twipsZuPixel(465));
    if (haupt)
        Ok->setIcon(haupt->IL(1));

    setFixedSize(twipsZuPixel(6000), knopfoben + twipsZuPixel(465 + 180));

    connect(Ok, &QPushButton::clicked, this, &showeinfuegen::Ok_Click);

    formliste::anmelden(this, QStringLiteral("showeinfuegen"));
    u_zentrieren(haupt, this);
}

void showeinfuegen::Ok_Click() { accept(); }

void showeinfuegen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        hilfekontextzeigen(hilfekontext);
        return;
    }
    QDialog::keyPressEvent(event);
}
