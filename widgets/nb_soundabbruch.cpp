/*
 * Builds a small frameless tool window over the main window. The window is filled with the
 * highlight colour and holds one cancel button, and a click on that button hides the window. The
 * window is handed to formliste::anmelden under its own name and then centred on the main window.
 */
#include "widgets/nb_soundabbruch.h"

#include "core/twips.h"
#include "platform/formliste.h"
#include "widgets/fensterhilfen.h"

#include <QPushButton>
#include <QStyle>

NB_Soundabbruch::NB_Soundabbruch(QWidget *hauptfenster)
    : QWidget(hauptfenster, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("NB_Soundabbruch"));
    setFixedSize(twipsZuPixel(1680), twipsZuPixel(735));
    setAutoFillBackground(true);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, farben.color(QPalette::Highlight));
    setPalette(farben);

    Abbruch = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Stimmausgabe abbrechen"));
    const int rand = twipsZuPixel(120);
    // The button is inset from rect(), so the fixed size has to be set before this line or the
    // button would be placed in the wrong rectangle.
    Abbruch->setGeometry(rect().adjusted(rand, rand, -rand, -rand));
    connect(Abbruch, &QPushButton::clicked, this, &NB_Soundabbruch::Abbruch_Click);

    formliste::anmelden(this, QStringLiteral("NB_Soundabbruch"));
    fensterzentrieren(hauptfenster, this);
}

void NB_Soundabbruch::Abbruch_Click() { hide(); }
