/*
 * Builds the frameless, modal password prompt and checks the entry. Ok_Click, reached through Ok
 * or by Enter through Def, compares text1 with the stored form. A match accepts the dialog and may
 * set neueform; a miss starts Timer1. Each tick toggles the red warning and beeps. On the eighth
 * tick programmbeenden is emitted and the dialog closes, which the reject override otherwise
 * refuses.
 */
#include "app/passwort.h"

#include "core/passwortspeicher.h"
#include "core/twips.h"
#include "platform/formliste.h"
#include "widgets/fensterhilfen.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

Passwort::Passwort(QWidget *hauptfenster, const QString &gespeichert, const QString & /*standardpasswort*/)
    : QDialog(hauptfenster, Qt::Dialog | Qt::FramelessWindowHint)
    , piepen([] { QApplication::beep(); })
    , m_gespeichert(gespeichert)
{
    setObjectName(QStringLiteral("Passwort"));
    setModal(true);
    setFixedSize(twipsZuPixel(3585), twipsZuPixel(1560));
    setAutoFillBackground(true);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, QColor(255, 192, 128));
    setPalette(farben);
    // Without a title bar the dialog still needs an edge against the window behind it.
    auto *rand = new QFrame(this);
    rand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The fixed size is set first, so rect() already spans the whole dialog.
    rand->setGeometry(rect());

    Label1 = new QLabel(QStringLiteral("Passwort eingeben:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);
    Label1->setGeometry(twipsRechteck(120, 120, 2200, 255));

    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setEchoMode(QLineEdit::Password);
    text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    text1->setToolTip(QStringLiteral("Hier das Passwort eingeben, Groß-/Kleinschreibung beachten"));
    text1->setGeometry(twipsRechteck(120, 480, 2100, 330));

    Def = new QPushButton(QStringLiteral("Default"), this);
    Def->setObjectName(QStringLiteral("Def"));
    Def->setFocusPolicy(Qt::NoFocus);
    // NoFocus keeps focus in text1, and Ok's autoDefault is off, so Def stays the default. Ok,
    // created later on the same rectangle, lies over it.
    Def->setDefault(true);
    Def->setGeometry(twipsRechteck(2400, 420, 1065, 450));

    Ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Fertig"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Passwort übernehmen"));
    Ok->setAutoDefault(false);
    Ok->setGeometry(Def->geometry());

    Label2 = new QLabel(QStringLiteral("Falsches Passwort => Abbruch"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setFont(fett);
    QPalette rot = Label2->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(rot);
    Label2->setGeometry(twipsRechteck(120, 1020, 3345, 300));
    Label2->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(450);

    connect(Ok, &QPushButton::clicked, this, &Passwort::Ok_Click);
    connect(Def, &QPushButton::clicked, this, &Passwort::Def_Click);
    connect(Timer1, &QTimer::timeout, this, &Passwort::Timer1_Timer);

    formliste::anmelden(this, QStringLiteral("Passwort"));
    fensterzentrieren(hauptfenster, this);
    text1->setFocus();
}

void Passwort::Ok_Click()
{
    if (passwortpruefen(text1->text(), m_gespeichert)) {
        // A right entry during the warning stops the blinking and still accepts.
        Timer1->stop();
        // Only now is the text known that the old reversible form can give way to.
        if (altesformat(m_gespeichert))
            m_neueform = passwortverschluesseln(text1->text());
        accept();
        return;
    }
    // A further wrong entry while blinking does not restart the count.
    if (!Timer1->isActive())
        Timer1->start();
}

void Passwort::Def_Click() { Ok_Click(); }

void Passwort::Timer1_Timer()
{
    // Label2 starts hidden, so the first tick shows it and each later tick flips it.
    Label2->setVisible(Label2->isHidden());
    ++m_ticks;
    piepen();
    // m_ticks exceeds 7 on the eighth tick.
    if (m_ticks > 7) {
        Timer1->stop();
        emit programmbeenden();
        m_beenden = true;
        // The base reject is called directly because the override refuses.
        QDialog::reject();
    }
}

void Passwort::reject()
{
    // Escape and every other reject are ignored until m_beenden is set.
    if (m_beenden)
        QDialog::reject();
}
