#include "gradebook/notenvorlesen.h"

#include "core/programmordner.h"
#include "core/rahmen.h"
#include "platform/klang.h"
#include "widgets/buchfenster.h"
#include "widgets/nb_soundabbruch.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// The stop window of the running reading; its visibility is the stop signal.
QPointer<NB_Soundabbruch> &stoppfenster()
{
    static QPointer<NB_Soundabbruch> fenster;
    return fenster;
}

bool laeuft = false;

} // namespace

std::function<void()> &vorlesesignalton()
{
    static std::function<void()> ton = [] { QApplication::beep(); };
    return ton;
}

bool vorleselaeuft() { return laeuft; }

void vorlesenbeenden()
{
    if (stoppfenster())
        stoppfenster()->hide();
}

bool notenvorlesen(QWidget *gitter, const QList<QAction *> &befehle, const Notenbuchdaten &nb, Vorleseart art,
                   int schueler, int spalte, quint8 leser)
{
    if (laeuft)
        return false;
    // The files are fixed before anything plays: the window that owns nb may
    // close while the message queue runs.
    const QList<Vorlesedatei> folge = vorlesefolge(nb, art, schueler, spalte, leser);
    if (folge.isEmpty())
        return false;
    laeuft = true;

    stoppfenster() = new NB_Soundabbruch(rahmenfenster());
    stoppfenster()->show();
    stoppfenster()->repaint();

    QPointer<QWidget> nf = gitter;
    QList<QPointer<QAction>> aus;
    for (QAction *a : befehle) {
        if (a && a->isEnabled()) {
            a->setEnabled(false);
            aus.append(a);
        }
    }
    if (nf) {
        gitterfreigeben(nf, false);
        nf->repaint();
    }

    const Vorlesedienste dienste{
        wavspielen,
        [] { vorlesesignalton()(); },
        [] { QCoreApplication::processEvents(); },
        [] { return !stoppfenster() || stoppfenster()->isHidden(); },
    };
    const bool bisZumEnde = vorlesen(folge, programmordner(), dienste);

    delete stoppfenster().data();
    for (const QPointer<QAction> &a : aus) {
        if (a)
            a->setEnabled(true);
    }
    if (nf) {
        gitterfreigeben(nf, true);
        // The stop window had the activation; the grid's window takes it back.
        nf->activateWindow();
        nf->setFocus();
    }
    laeuft = false;
    return bisZumEnde;
}
