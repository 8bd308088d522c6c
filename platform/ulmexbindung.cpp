#include "platform/ulmexbindung.h"

#include "core/globals.h"
#include "core/ulmex_interface.h"
#include "platform/komponenten.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

_ulmex_class *ulmexobjekt = nullptr;

namespace {

struct Meldungsskript {
    bool aktiv = false;
    QList<qint32> antworten;
    QList<Meldung> protokoll;
    int schleifenzeit = -1;
    std::function<void(const Meldung &)> waehrend;
};

Meldungsskript &skript()
{
    static Meldungsskript s;
    return s;
}

[[noreturn]] void ulmexfehlerMelden(const QString &grund)
{
    const QString text = ulmexfehlertext(grund);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    // The library's own box is what is missing, so the system's box reports it.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) && !meldungstest::aktiv())
        QMessageBox::critical(nullptr, QStringLiteral("Fehler"), text);
    std::exit(EXIT_FAILURE);
}

} // namespace

QString ulmexfehlertext(const QString &grund)
{
    return QStringLiteral("Die Komponente ulmex21 (Klasse %1) kann nicht erzeugt werden.\n%2\n\n"
                          "Ohne sie kann Kestro nicht arbeiten und wird beendet.")
        .arg(QLatin1String(ulmex21::progid), grund);
}

_ulmex_class *ulmexerzeugen(const QString &registrierdatei, QString *fehler)
{
    return static_cast<_ulmex_class *>(objekterzeugen(registrierdatei, QLatin1String(ulmex21::klassenkennung),
                                                      QLatin1String(ulmex21::schnittstellenkennung), fehler));
}

_ulmex_class *ulmexholen()
{
    if (!ulmexobjekt) {
        QString fehler;
        ulmexobjekt = ulmexerzeugen(komponentendatei(), &fehler);
        if (!ulmexobjekt)
            ulmexfehlerMelden(fehler);
    }
    return ulmexobjekt;
}

qint32 u_msgbox(const QString &nachricht, qint32 schalter, const QString &titel, QWidget *o)
{
    Meldungsskript &s = skript();
    if (s.aktiv) {
        s.protokoll.append({nachricht, schalter, titel});
        // A box the test did not script for ends the test as failed.
        if (s.antworten.isEmpty())
            qFatal("Meldung ohne vorgesehene Antwort: \"%s\" (%s)", qPrintable(nachricht), qPrintable(titel));
        const qint32 antwort = s.antworten.takeFirst();
        meldungstest::vorDerAntwort(s.protokoll.constLast());
        return antwort;
    }
    return ulmexholen()->u_msgbox(nachricht, schalter, titel, o);
}

void show_infoform(QWidget *o) { ulmexholen()->show_infoform(o, QCoreApplication::instance()); }

void u_zentrieren(QWidget *oa, QWidget *oi) { ulmexholen()->u_zentrieren(oa, oi); }

namespace meldungstest {

void starten(const QList<qint32> &antworten)
{
    Meldungsskript neu;
    neu.aktiv = true;
    neu.antworten = antworten;
    skript() = std::move(neu);
}

void beenden()
{
    skript().aktiv = false;
    skript().antworten.clear();
    skript().schleifenzeit = -1;
    skript().waehrend = {};
}

bool aktiv() { return skript().aktiv; }

QList<Meldung> protokoll() { return skript().protokoll; }

void mitEreignisschleife(int millisekunden, std::function<void(const Meldung &)> waehrend)
{
    skript().schleifenzeit = qMax(0, millisekunden);
    skript().waehrend = std::move(waehrend);
}

void vorDerAntwort(const Meldung &meldung)
{
    const int zeit = skript().schleifenzeit;
    if (zeit < 0 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A modal window of its own, so that the wait is what a real box does:
    // its exec() is the nested loop, and the other windows are blocked.
    QDialog stellvertreter;
    stellvertreter.setWindowTitle(meldung.titel);
    stellvertreter.setModal(true);
    auto *layout = new QVBoxLayout(&stellvertreter);
    auto *text = new QLabel(meldung.text, &stellvertreter);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    // The wait starts once the window's loop runs: a slow show must not
    // shorten it, nor end the loop before what waehrend queued is handled.
    QTimer::singleShot(0, &stellvertreter, [&stellvertreter, zeit, waehrend = skript().waehrend, meldung] {
        if (waehrend)
            waehrend(meldung);
        QTimer::singleShot(zeit, &stellvertreter, &QDialog::accept);
    });
    stellvertreter.exec();
}

} // namespace meldungstest
