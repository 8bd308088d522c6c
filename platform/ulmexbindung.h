#pragma once
// The program's binding to the component library ulmex21: its one instance
// of ulmex_class (the global ulmexobjekt) and the three methods the program
// calls. The message box has a test mode in which scripted answers stand in
// for the user and no window is shown.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;
class _ulmex_class;

// The instance, created on first use through the class's registration in the
// program folder and kept for the life of the process. When it cannot be
// created, a German message names the component and the reason, and the
// program ends with exit code 1.
_ulmex_class *ulmexholen();
// A new instance through the given registration file; null with the reason
// in *fehler.
_ulmex_class *ulmexerzeugen(const QString &registrierdatei, QString *fehler);
// The message shown when the component cannot be created.
QString ulmexfehlertext(const QString &grund);

// The message box: answers 1 to 8, 0 when closed without a button. In test
// mode the call is recorded and answered from the script.
qint32 u_msgbox(const QString &nachricht, qint32 schalter, const QString &titel, QWidget *o = nullptr);
// The info dialog over o, with the program's application object.
void show_infoform(QWidget *o);
// Centres oi over oa, without allowance for panels.
void u_zentrieren(QWidget *oa, QWidget *oi);

struct Meldung {
    QString text;
    qint32 stil = 0;
    QString titel;
};

namespace meldungstest {
// From now on every u_msgbox call is recorded and answered with the next of
// antworten; no window is shown. A call past the end of the script ends the
// test program as failed, naming the box.
void starten(const QList<qint32> &antworten);
// Back to real message boxes; the record stays readable until the next start.
void beenden();
bool aktiv();
// The calls since starten, in order.
QList<Meldung> protokoll();

// From now on (until the next starten) each scripted answer is given only after
// a real modal window has run its own event loop for the given time, as while
// a person reads a box: timers fire, posted events, closes and deferred
// deletions are handled, and input to other windows is blocked. waehrend runs
// once the window is open (for example to queue a close or a click).
void mitEreignisschleife(int millisekunden, std::function<void(const Meldung &)> waehrend = {});
// What both scripted boxes, the library's and the system's, do before they
// answer: nothing, or the modal wait above.
void vorDerAntwort(const Meldung &meldung);
} // namespace meldungstest
