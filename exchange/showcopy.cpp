/*
 * Runs the update window's steps: the constructor builds an animation, two status lines stacked in
 * one cell, a cancel button with a picture on it, and a 500 ms timer, then starts the timer with
 * step ListeHolen. Each tick stops the timer and runs one step. versionholen loads the list and
 * restarts the timer; the next tick compares versions and either reports the program current or
 * runs fileholen, which loads the setup and its signature and saves both. Every failure goes
 * through fehlschlag and ends the window, as entladen does; the outcome reaches updatestarten only
 * through the main window's tag.
 */
#include "exchange/showcopy.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "exchange/download.h"
#include "exchange/versionsliste.h"
#include "platform/fensterplatz.h"
#include "platform/systemmeldung.h"
#include "widgets/animation.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Reported when the loaded list yields no line; "\r\n" splits it into two lines, as in the other
// reports.
const QString keineliste =
    QStringLiteral("Keine Versionsinformationen vorhanden\r\nUpdate kann nicht durchgeführt werden!");
// Field separator of the version list's lines, handed to feldholen.
const QString stern = QStringLiteral("*");

} // namespace

showcopy::showcopy(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("showcopy"));
    setModal(true);

    Animation1 = new Animation(this);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    const QString bittewarten = QStringLiteral("Bitte warten - Download startet");
    lblStatus = new QLabel(bittewarten, this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    labelstatus2 = new QLabel(bittewarten, this);
    labelstatus2->setObjectName(QStringLiteral("labelstatus2"));
    // Plain text, so that error and size texts taken from the server are shown as they stand,
    // never as markup.
    for (QLabel *l : {lblStatus, labelstatus2}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(280);
    }
    // Only one line shows at a time; step Vergleichen swaps them just before the download.
    labelstatus2->hide();

    Abbruch = new QPushButton(QStringLiteral("      Abbrechen"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setAutoDefault(false);
    Abbruch->setMinimumWidth(120);
    // The picture sits in the room the leading blanks leave on the button.
    Picture1 = new QLabel(Abbruch);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // When rahmen() returns null, the style's own cancel icon is used.
    const QIcon bild =
        rahmen() ? rahmen()->IL(knopfbild::Abbruch) : style()->standardIcon(QStyle::SP_DialogCancelButton);
    Picture1->setPixmap(bild.pixmap(16, 16));
    Picture1->setCursor(Qt::PointingHandCursor);
    // The label lies over the button and would take its clicks; eventFilter passes them on.
    Picture1->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);

    // Both status lines share one cell of the grid.
    auto *status = new QGridLayout;
    status->addWidget(lblStatus, 0, 0);
    status->addWidget(labelstatus2, 0, 0);
    auto *knopf = new QHBoxLayout;
    knopf->addStretch(1);
    knopf->addWidget(Abbruch);
    knopf->addStretch(1);
    auto *alles = new QVBoxLayout(this);
    alles->setContentsMargins(16, 14, 16, 12);
    alles->setSpacing(10);
    alles->addWidget(Animation1, 0, Qt::AlignHCenter);
    alles->addLayout(status);
    alles->addLayout(knopf);
    // The window keeps the size its layout asks for now; the 280-pixel minimum width leaves room
    // for longer status texts later.
    setFixedSize(sizeHint());
    // Centres the 16-pixel picture vertically; on a button 24 high, y = (24 - 16) / 2 = 4.
    Picture1->move(8, (Abbruch->sizeHint().height() - 16) / 2);

    connect(Abbruch, &QPushButton::clicked, this, &showcopy::showcopy_Abbruch_Click);
    connect(Timer1, &QTimer::timeout, this, &showcopy::showcopy_Timer1_Timer);

    // Load runs from the constructor, so the first tick comes 500 ms after construction, once
    // exec() runs the event loop.
    showcopy_Form_Load();
}

showcopy::~showcopy() { showcopy_Form_Unload(); }

void showcopy::showcopy_Form_Load()
{
    if (QWidget *h = rahmenfenster())
        fensterzentrieren(h, this);
    // The animation plays only when it could be opened; the download goes on either way.
    if (Animation1->oeffnen(Animation::download))
        Animation1->abspielen();
    Timer1->start();
    schritt = Schritt::ListeHolen;
    // Cleared so that a cancel from an earlier run does not stop this one at its first check.
    downloadabbruch = false;
}

void showcopy::showcopy_Form_Unload()
{
    Animation1->anhalten();
    Animation1->oeffnen(0);
}

void showcopy::entladen()
{
    // Stopped first, so that no step can begin while the dialog is ending.
    Timer1->stop();
    showcopy_Form_Unload();
    // The dialog's result is not read; the answer is the main window's tag.
    done(QDialog::Rejected);
}

void showcopy::fehlschlag(const QString &text)
{
    // Hidden before the message, so that only the message is left on screen.
    hide();
    systemmeldung(text, meldung::Stopp, QStringLiteral("Fehler"));
    // Tag Abgebrochen tells updatestarten that there is nothing to start.
    rahmentagsetzen(tagcode::Abgebrochen);
    entladen();
}

// Ignored, so the window ends only through its own steps or the cancel button.
void showcopy::closeEvent(QCloseEvent *event) { event->ignore(); }

void showcopy::paintEvent(QPaintEvent *)
{
    // Two frames, Shadow outside and Light inside; adjusted(0, 0, -1, -1) keeps the right and
    // bottom lines inside the widget.
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(r);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(r.adjusted(1, 1, -1, -1));
}

bool showcopy::eventFilter(QObject *objekt, QEvent *event)
{
    // Only a left-button release counts, as for a button click.
    if (objekt == Picture1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        showcopy_Picture1_Click();
        return true;
    }
    return QDialog::eventFilter(objekt, event);
}

// click() emits clicked, so the picture leads to the same question as the button.
void showcopy::showcopy_Picture1_Click() { Abbruch->click(); }

void showcopy::showcopy_Abbruch_Click()
{
    // No step may start while the question is open: it would run under it.
    const bool taktete = Timer1->isActive();
    Timer1->stop();
    if (systemmeldung(QStringLiteral("Download wirklich abbrechen?"), meldung::JaNeinMitNein,
                      QStringLiteral("Download"), rahmenfenster()) != antwort::Ja) {
        // Restarted only if it was running. A tick stops the timer while its step loads, so
        // restarting it there would start the next step under the running one.
        if (taktete)
            Timer1->start();
        return;
    }
    lblStatus->setText(QStringLiteral("Download abgebrochen."));
    rahmentagsetzen(tagcode::Abgebrochen);
    // Seen by versionholen and fileholen after their current load, so they return without
    // reporting.
    downloadabbruch = true;
    schritt = Schritt::Abgebrochen;
    // hide() ends the dialog's exec(); step Abgebrochen makes any later tick set the tag and
    // unload.
    hide();
}

void showcopy::showcopy_Timer1_Timer()
{
    // Each step decides whether the next one follows: only versionholen restarts the timer.
    Timer1->stop();
    switch (schritt) {
    case Schritt::ListeHolen:
        // The step is advanced before it runs, so the next tick does the next step.
        schritt = Schritt::Vergleichen;
        versionholen();
        QCoreApplication::processEvents();
        break;
    case Schritt::Vergleichen:
        schritt = Schritt::Fertig;
        // True also for a line without a version number, so nothing is downloaded then.
        if (versionpruefen(zeile)) {
            rahmentagsetzen(tagcode::Abgebrochen);
            hide();
            QCoreApplication::processEvents();
            systemmeldung(QStringLiteral("Das Programm ist auf dem neusten Stand!"), meldung::Info,
                          QGuiApplication::applicationDisplayName(), rahmenfenster());
            entladen();
            break;
        }
        // Field 4 must be read before zeile is overwritten. For "Kestro*2.1.0*setup.exe*5 MB", Tag
        // holds "5 MB" and zeile becomes "setup.exe".
        labelstatus2->setProperty("Tag", feldholen(zeile, 4, stern));
        zeile = feldholen(zeile, 3, stern);
        lblStatus->hide();
        labelstatus2->show();
        // fileholen ends the window itself and the timer stays stopped, so the Fertig tick does
        // not normally come.
        fileholen();
        break;
    case Schritt::Fertig:
        break;
    case Schritt::Abgebrochen:
        rahmentagsetzen(tagcode::Abgebrochen);
        entladen();
        break;
    }
}

void showcopy::versionholen()
{
    lblStatus->setText(QStringLiteral("Lade Versionsinformationen"));
    // repaint() draws the text at once, before the load below.
    lblStatus->repaint();
    QString fehler;
    const QUrl server = updateserver(einstellungen.Server, &fehler);
    // An unusable server setting ends the window with the reason updateserver gave.
    if (server.isEmpty()) {
        fehlschlag(fehler);
        return;
    }
    const Ladeergebnis liste = urlladen(versionslistenadresse(server), updategrenzen::liste);
    if (downloadabbruch)
        return;
    // Any other result, such as an error page, falls through to the list check below.
    if (liste.art == Ladeergebnis::Art::Netzfehler || liste.art == Ladeergebnis::Art::ZuGross) {
        fehlschlag((liste.art == Ladeergebnis::Art::ZuGross ? QStringLiteral("Die Versionsliste ist zu groß.\r\n")
                                                            : QStringLiteral("Keine Verbindung zum Update-Server.\r\n"))
                   + liste.fehler + QStringLiteral("\r\nUpdate kann nicht durchgeführt werden!"));
        return;
    }
    // An error page, a list cut short or one without this program: no list.
    QStringList zeilen;
    if (liste.ok() && !versionslisteablegen(liste.daten, zeilen, &fehler)) {
        fehlschlag(QStringLiteral("Die Versionsliste kann nicht gespeichert werden.\r\n") + fehler);
        return;
    }
    // A result that is not ok leaves zeilen empty and gets the no-list message.
    if (zeilen.isEmpty()) {
        fehlschlag(keineliste);
        return;
    }
    // When the product has several lines, the first is used.
    zeile = zeilen.first();
    Timer1->start();
}

void showcopy::fileholen()
{
    labelstatus2->setText(QStringLiteral("Update wird heruntergeladen!"));
    labelstatus2->repaint();
    QString fehler;
    const QUrl server = updateserver(einstellungen.Server, &fehler);
    // If the server setting is unusable, the setup address stays empty and fehler keeps
    // updateserver's reason.
    const QUrl setup = server.isEmpty() ? QUrl() : setupadresse(server, zeile, &fehler);
    if (setup.isEmpty()) {
        fehlschlag(fehler);
        return;
    }
    // Size text stored in step Vergleichen; when it is empty, the progress shows only the amount
    // loaded.
    const QString groesse = labelstatus2->property("Tag").toString();
    // groesse is captured by reference; it outlives the call, because urlladen returns before this
    // function does.
    const Ladeergebnis programm = urlladen(setup, updategrenzen::setup, [this, &groesse](int bloecke) {
        labelstatus2->setText(fortschrittstext(bloecke, groesse));
        labelstatus2->repaint();
    });
    if (downloadabbruch)
        return;
    if (!programm.ok()) {
        fehlschlag(QStringLiteral("Das Update konnte nicht heruntergeladen werden.\r\n") + programm.fehler);
        return;
    }
    // The signature lies beside the setup under the name plus ".sig"; server was checked above
    // through setup.
    const Ladeergebnis signatur =
        urlladen(setupadresse(server, zeile + QLatin1String(signaturendung)), updategrenzen::signatur);
    if (downloadabbruch)
        return;
    if (!signatur.ok()) {
        fehlschlag(QStringLiteral("Die Signatur des Updates konnte nicht geladen werden.\r\n") + signatur.fehler);
        return;
    }
    const QString ordner = updateordner();
    // The folder is created first, then the setup and the signature are written; || stops at the
    // first failure, and fehler holds that step's reason.
    if (!updateordneranlegen(&fehler) ||
        !dateiaktualisieren(ordner + QLatin1String(setupdatei), programm.daten, &fehler) ||
        !dateiaktualisieren(ordner + QLatin1String(setupsignaturdatei), signatur.daten, &fehler)) {
        fehlschlag(QStringLiteral("Das Update kann nicht gespeichert werden.\r\n") + fehler);
        return;
    }
    labelstatus2->setText(QStringLiteral("Download beendet."));
    labelstatus2->repaint();
    hide();
    // A cancel that came after the last load still wins: the tag stays Abgebrochen and nothing is
    // started.
    if (rahmentag() != tagcode::Abgebrochen)
        rahmentagsetzen(tagcode::UpdateGeladen);
    entladen();
}
