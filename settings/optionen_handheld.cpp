// The handheld page of the settings dialog: finding the device's program
// folder and the two installation steps.
#include "core/globals.h"
#include "core/meldung.h"
#include "core/programmordner.h"
#include "core/rahmen.h"
#include "core/waechter.h"
#include "platform/handheld.h"
#include "platform/ulmexbindung.h"
#include "settings/handheldinstallation.h"
#include "settings/optionen.h"
#include "widgets/animation.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// While a search or a step runs, the dialog takes no clicks: its waits let
// messages through, and a second step, another page or closing the dialog
// must not cut in. The animation goes on playing.
class Handheldsperre {
public:
    explicit Handheldsperre(Optionen &d) : m_d(d)
    {
        for (QWidget *w : teile())
            w->setEnabled(false);
    }
    ~Handheldsperre()
    {
        for (QWidget *w : teile())
            w->setEnabled(true);
    }
    Handheldsperre(const Handheldsperre &) = delete;
    Handheldsperre &operator=(const Handheldsperre &) = delete;

private:
    QList<QWidget *> teile() const { return {m_d.SSTab1, m_d.Ok, m_d.Abbruch}; }
    Optionen &m_d;
};

} // namespace

void Optionen::OK1_Click()
{
    if (!SSTab1->isEnabled())
        return;
    QString gefunden;
    {
        Handheldsperre sperre(*this);
        Sanduhr sanduhr;
        Frame3->hide();
        hilfekontextaktualisieren();
        repaint();
        QCoreApplication::processEvents();
        gefunden = programmordnersuchen(handheld());
    }
    if (!gefunden.isEmpty()) {
        // The running program knows the folder at once; the file only after "Fertig".
        einstellungen.Programmverzeichnis = gefunden;
        Label38->setText(gefunden);
        Frame5->setEnabled(true);
    } else {
        Label38->setText(QStringLiteral(" Kein Installationsverzeichnis gefunden. Installation nicht möglich!"));
    }
    dummy->setFocus();
}

void Optionen::Option3_Click(int)
{
    for (QToolButton *k : PDA_Setup)
        k->setEnabled(true);
}

void Optionen::PDA_Setup_Click(int index)
{
    if (!SSTab1->isEnabled())
        return;
    bool installiert = false;
    {
        Handheldsperre sperre(*this);
        Sanduhr sanduhr;
        Animation1->show();
        repaint();
        QCoreApplication::processEvents();
        Setupumgebung u;
        u.melden = [](const QString &text) {
            u_msgbox(text, meldung::Stopp, QStringLiteral("Fehler"), rahmenfenster());
        };
        u.nachrichtenverarbeiten = [] { QCoreApplication::processEvents(); };
        const int typ = std::max(m_option3->checkedId(), 0);
        installiert = setupausfuehren(handheld(), index, typ, einstellungen.Programmverzeichnis,
                                      programmordner() + QStringLiteral("pdafiles"), u);
        Animation1->hide();
    }
    // The handheld menu serves an installed app only.
    if (index == setupschritt::Programm && installiert)
        if (Rahmen *r = rahmen())
            r->handheldmenuefreigeben();
}
