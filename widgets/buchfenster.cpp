#include "widgets/buchfenster.h"

#include "core/dateiname.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/textdatei.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterliste.h"
#include "widgets/mausrad.h"
#include "widgets/menuebild.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>

namespace {

// The mark of an entry already typed into the web portal: a small green tick,
// narrow enough to leave a grade column room for its two characters.
QPixmap portalmarkenbild()
{
    QPixmap bild(8, 10);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 140, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(1, 5.5), QPointF(3, 8), QPointF(7, 1.5)}));
    return bild;
}

// Steps of all book windows alive. Only the last one to end hands the
// keyboard back: a step of one window run inside another's (a correction
// book pressing its grade book's hidden buttons) moves no activation.
int programmschritte = 0;

// The property by which a command shows that it runs through the gate.
constexpr char schrittmarke[] = "Schritt";

// A file a save may write over, with what it holds: the look before the save
// compares it with what the window read or wrote, and the last look before
// the rename with what this look found.
Dateiort zielansehen(const QString &pfad) { return dateiortmitinhalt(pfad, hoechstBuchdateigroesse); }

} // namespace

void gitterfreigeben(QWidget *gitter, bool frei)
{
    if (!frei && gitter->window()->focusWidget() == gitter) {
        for (QWidget *w = gitter->parentWidget(); w; w = w->parentWidget())
            if (auto *rahmen = qobject_cast<QMdiSubWindow *>(w)) {
                rahmen->setFocus();
                break;
            }
    }
    gitter->setEnabled(frei);
}

Buchfenster::Buchfenster(const QString &name) : QWidget(nullptr)
{
    setObjectName(name);
    piepen = [] { QApplication::beep(); };

    infopicture = new QLabel(this);
    infopicture->setObjectName(QStringLiteral("infopicture"));
    infopicture->setPixmap(portalmarkenbild());
    infopicture->hide();

    autosp = new QTimer(this);
    autosp->setObjectName(QStringLiteral("autosp"));
    autosp->setInterval(60000);
    connect(autosp, &QTimer::timeout, this, &Buchfenster::autospeichertakt);
}

Buchfenster::~Buchfenster()
{
    disconnect(m_aktivierung);
    radaushaengen(this);
    delete m_menue;
}

void Buchfenster::einrahmen(QMdiArea *bereich, Buchmenue *leiste, FlexGrid *gitter)
{
    m_gitter = gitter;
    setFocusProxy(gitter);
    m_menue = leiste;
    // Built when the menu opens, so that a book closed meanwhile is not listed.
    connect(leiste->dateimenue(), &QMenu::aboutToShow, this, [this] { m_menue->fensterlisteaufbauen(Tag); });

    // The frame owns the window and deletes it when it has closed.
    m_rahmen = new QMdiSubWindow;
    m_rahmen->setWidget(this);
    m_rahmen->setAttribute(Qt::WA_DeleteOnClose);
    bereich->addSubWindow(m_rahmen);
    // Only a change of the active child counts, not the program regaining the focus.
    m_aktivierung = connect(bereich, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *fenster) {
        if (!fenster)
            return;
        const bool jetzt = fenster == m_rahmen;
        if (jetzt && !m_aktiv) {
            m_aktiv = true;
            schritt([this] { aktivieren(); }, Bearbeitung::Offenlassen);
        }
        m_aktiv = jetzt;
    });
    formliste::anmelden(this, objectName());
}

void Buchfenster::dateihalten(const QString &pfad)
{
    Tag = pfad;
    buchdateimerken(this);
}

void Buchfenster::dateigelesen(const Dateiort &ort) { buchdateimerken(this, ort); }

QObject *Buchfenster::menueleiste() const { return m_menue; }

QLabel *Buchfenster::Panel(int nummer) const { return m_panels.value(nummer - 1); }

// ---- controls ---------------------------------------------------------------

void Buchfenster::statusleisteanlegen()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
}

void Buchfenster::panelanmelden(QLabel *feld, const char *tipp)
{
    feld->setObjectName(QStringLiteral("Panel%1").arg(m_panels.size() + 1));
    feld->setTextFormat(Qt::PlainText);
    feld->setToolTip(QString::fromUtf8(tipp));
    feld->setFrameShape(QFrame::Panel);
    feld->setFrameShadow(QFrame::Sunken);
    m_panels.append(feld);
}

int Buchfenster::textbreite(const QString &text) const
{
    return qRound(pixelZuTwips(QFontMetrics(font()).horizontalAdvance(text)));
}

void Buchfenster::schriftsetzen(FlexGrid *gitter, int groesse)
{
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setStyleHint(QFont::SansSerif);
    if (groesse > 0)
        schrift.setPointSize(groesse);
    setFont(schrift);
    gitter->setFont(schrift);
}

void Buchfenster::namemarkieren(FlexGrid &gitter, int ersteZeile, bool an)
{
    const Beschaeftigt sperre(beschaeftigt);
    if (m_markiertezeile >= ersteZeile && m_markiertezeile < gitter.Rows()) {
        gitter.setCellBackColor(m_markiertezeile, 1, gitter.BackColorFixed());
        gitter.setCellForeColor(m_markiertezeile, 1, gitter.ForeColorFixed());
    }
    const int r = gitter.Row();
    if (an && r >= ersteZeile && r < gitter.Rows()) {
        m_markiertezeile = r;
        gitter.setCellBackColor(r, 1, gitter.BackColorSel());
        gitter.setCellForeColor(r, 1, gitter.ForeColorSel());
    } else {
        m_markiertezeile = 0;
    }
}

void Buchfenster::markierungnachfokus(bool an)
{
    if (einstellungen.NBZeilemarkieren == 1)
        markieren(an ? 1 : 0);
}

void Buchfenster::markierungnachauswahl()
{
    if (!beschaeftigt && einstellungen.NBZeilemarkieren == 1)
        markieren(1);
}

// ---- opening and activation -------------------------------------------------

void Buchfenster::autospeicherschalten()
{
    if (einstellungen.Autospeichern)
        autosp->start();
    else
        autosp->stop();
}

void Buchfenster::fensterplatzieren() { buchfensterplatzieren(m_rahmen, gespeicherterplatz()); }

void Buchfenster::anzeigen()
{
    radeinhaengen(this);
    switch (gespeicherterplatz().zustand) {
    case 1: m_rahmen->showMinimized(); break;
    case 2: m_rahmen->showMaximized(); break;
    default: m_rahmen->show(); break;
    }
    // Before the main window is first shown (books reopened at start) the
    // main window activates the last book once it shows: each activation
    // deactivates every book already open.
    if (m_rahmen->mdiArea()->window()->isVisible())
        m_rahmen->mdiArea()->setActiveSubWindow(m_rahmen);
    // Such a book shows its cursor and status panels as an opened one does
    // until it is brought forward; the rest of an activation (the menu bar's
    // picture and window list) belongs to the active book alone.
    if (!m_aktiv)
        anfangsstellung();
}

void Buchfenster::beschaedigtmelden(const QString &art, const QString &fehler)
{
    u_msgbox(QStringLiteral("Das ") + art
                 + QStringLiteral(" konnte nicht vollständig gelesen werden.\r\n%1\r\n"
                                  "Es wird gezeigt, was gelesen werden konnte. Automatisch gespeichert wird es nicht.")
                       .arg(fehler),
             meldung::Achtung, QStringLiteral("Warnung"), rahmenfenster());
}

void Buchfenster::menueauffrischen(int untermenue)
{
    if (Rahmen *haupt = ::rahmen())
        menuebildsetzen(m_menue, haupt->herstellerbild(), untermenue, 7);
    m_menue->fensterlisteaufbauen(Tag);
}

void Buchfenster::fokusnehmen()
{
    if (m_rahmen->mdiArea())
        m_rahmen->mdiArea()->setActiveSubWindow(m_rahmen);
    const QWidget *fokus = focusWidget();
    if (fokus && fokus != m_gitter && isAncestorOf(fokus) && fokus->isVisibleTo(this) && fokus->isEnabled())
        return;
    // A grid out of use leaves the keyboard with the book's frame.
    if (m_gitter->isEnabled())
        m_gitter->setFocus();
    else
        m_rahmen->setFocus();
}

// ---- the gate -----------------------------------------------------------------

Buchfenster::Schritt::Schritt(Buchfenster &fenster, Bearbeitung bearbeitung) : m_fenster(&fenster)
{
    ++programmschritte;
    if (fenster.m_schritte++ == 0) {
        fenster.m_abgegeben = false;
        fenster.m_letztesfenster = formliste::letztes();
    }
    if (bearbeitung == Bearbeitung::Abschliessen)
        fenster.bearbeitungabschliessen();
    fenster.zelleabschliessen();
}

Buchfenster::Schritt::~Schritt()
{
    Buchfenster *f = m_fenster;
    // Still inside the step: an activation this brings runs as a step of its own within it.
    if (f && programmschritte == 1 && f->m_schritte == 1 && !f->m_abgegeben && !f->m_geschlossen)
        f->fokusnehmen();
    --programmschritte;
    if (m_fenster && --m_fenster->m_schritte == 0)
        m_fenster->schrittbeenden();
}

void Buchfenster::schrittbeenden()
{
    if (m_geschlossen)
        return;
    statusaktualisieren();
    if (einstellungen.NBZeilemarkieren == 1)
        markieren(window()->focusWidget() == m_gitter ? 1 : 0);
    eingabeneubeginnen();
}

void Buchfenster::schritt(const std::function<void()> &befehl, Bearbeitung bearbeitung)
{
    const Schritt schritt(*this, bearbeitung);
    befehl();
}

void Buchfenster::befehlverbinden(QAction *aktion, std::function<void()> befehl)
{
    aktion->setProperty(schrittmarke, true);
    connect(aktion, &QAction::triggered, this, [this, befehl = std::move(befehl)] { schritt(befehl); });
}

bool Buchfenster::befehlimschritt(const QAction *aktion) { return aktion->property(schrittmarke).toBool(); }

void Buchfenster::buchnachvorn(QWidget *buch)
{
    if (!buch || buch == this)
        return;
    fensternachvorn(buch);
    m_abgegeben = true;
}

void Buchfenster::neuesbuchnachvorn()
{
    QWidget *neuestes = formliste::letztes();
    if (!neuestes || neuestes == m_letztesfenster || neuestes == this || neuestes->isHidden())
        return;
    if (Rahmen *haupt = ::rahmen())
        haupt->neuestesfensternachvorn();
    m_abgegeben = true;
}

void Buchfenster::fenstermenueverbinden(QAction *ueberlappend, QAction *untereinander, QAction *nebeneinander,
                                        QAction *symbole)
{
    for (auto [a, art] : {std::pair{ueberlappend, 0}, std::pair{untereinander, 1}, std::pair{nebeneinander, 2},
                          std::pair{symbole, 3}})
        befehlverbinden(a, [art] {
            if (Rahmen *haupt = ::rahmen())
                haupt->fensteranordnen(art);
        });
}

void Buchfenster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_rahmen->isMinimized())
        groesseanpassen();
}

// ---- saving and closing -----------------------------------------------------

void Buchfenster::fensterplatzmerken() { platzspeichern(buchfensterplatz(m_rahmen)); }

bool Buchfenster::buchsichern(bool fragen)
{
    // While the save asks or reports, no tick saves over it.
    const Autospeicherpause pause(*this);
    fensterplatzmerken();
    buchfensterzustandzurueck(m_rahmen, gespeicherterplatz().zustand);
    return schreibenundhalten(fragen);
}

bool Buchfenster::schreibenundhalten(bool fragen)
{
    const QString ziel = speicherziel();
    for (;;) {
        bool zugestimmt = false;
        const std::optional<Dateiort> freigabe = zielfreigeben(ziel, fragen, zugestimmt);
        if (!freigabe)
            return false;
        Ersetzpruefung pruefung, beipruefung;
        if (!beidateifreigeben(fragen, zugestimmt, beipruefung))
            return false;
        if (!ziel.isEmpty())
            pruefung.bisher = freigabe;
        QString fehler;
        const bool ganz = buchschreiben(ziel, pruefung, beipruefung, fehler);
        // Put there from outside while the book was written: judged again as
        // a file found replaced, with a question or the autosave's notice.
        if (pruefung.veraendert || beipruefung.veraendert)
            continue;
        if (beipruefung.geschrieben.vorhanden)
            beidateimerken(beipruefung.geschrieben);
        // Whatever name it was read under, the window holds the file it wrote
        // (a new inode), as the write left it, also when a later part of the
        // save failed: its own write never counts as a change from outside.
        if (pruefung.geschrieben.vorhanden) {
            const bool gewechselt = ziel != Tag;
            Tag = ziel;
            buchdateimerken(this, pruefung.geschrieben);
            if (gewechselt)
                dateigewechselt();
        }
        if (!ganz) {
            schreibfehlermelden(fragen, fehler, pruefung.geschrieben.vorhanden);
            return false;
        }
        geaendert = false;
        // The files hold all the window shows: a later save loses nothing.
        m_beschaedigt = false;
        m_beidateiunvollstaendig = false;
        m_autospeicherhinweis.clear();
        return true;
    }
}

QString Buchfenster::teilweisegelesen() const
{
    if (!m_beschaedigt)
        return QString();
    return QStringLiteral("Dieses ") + buchart()
           + QStringLiteral(" konnte nicht vollständig gelesen werden;\r\ndie Datei enthielte danach nur, "
                            "was davon gelesen wurde.\r\n");
}

bool Buchfenster::namensvetter() const
{
    const QString art = buchart();
    const QString beschriftung = buchbeschriftung();
    return formliste::erstes([&](const QWidget *w) {
               const auto *b = qobject_cast<const Buchfenster *>(w);
               return b && b != this && !b->m_geschlossen && b->buchart() == art
                      && b->buchbeschriftung() == beschriftung;
           })
           != nullptr;
}

QString Buchfenster::satzanfang() const
{
    const QString buch = QStringLiteral("Das ") + buchart() + u' ' + buchbeschriftung();
    if (!namensvetter())
        return buch + u' ';
    return buch + QStringLiteral(" aus\r\n") + QDir::toNativeSeparators(Tag) + QStringLiteral("\r\n");
}

void Buchfenster::nachvorn()
{
    QMdiArea *bereich = m_rahmen->mdiArea();
    if (bereich && bereich->activeSubWindow() != m_rahmen)
        bereich->setActiveSubWindow(m_rahmen);
}

std::optional<Dateiort> Buchfenster::zielfreigeben(const QString &ziel, bool fragen, bool &zugestimmt)
{
    if (ziel.isEmpty())
        return Dateiort(); // the writer reports a name it refuses
    const QString name = QDir::toNativeSeparators(ziel);
    const QString buch = buchart() + u' ' + buchbeschriftung();
    const Dateiort zielort = zielansehen(ziel);
    const Dateiort gehalten = buchdatei(this);
    const auto freigabe = [&zielort, &zugestimmt](bool ja) {
        zugestimmt = ja;
        return ja ? std::optional(zielort) : std::nullopt;
    };
    // Its own file: under the name it holds, or a second name of that file
    // (a hard link) while the name it holds still leads to it.
    if (zielort.pfad == gehalten.pfad || (derselbeort(gehalten, zielort) && nochdort(gehalten))) {
        // Gone meanwhile: nothing there to lose.
        if (!zielort.vorhanden)
            return zielort;
        if (gleichgeblieben(gehalten, zielort)) {
            // As the window read or wrote it last (its bytes, though its time
            // may have moved). Read only in part, the file still holds what
            // the window could not read.
            if (!m_beschaedigt)
                return zielort;
            if (!fragen) // the autosave never writes such a book
                return std::nullopt;
            return freigabe(sicherheitsabfrage(
                QStringLiteral("Das %1 konnte beim Öffnen nicht vollständig gelesen werden.\r\nWird es in"
                               "\r\n%2\r\ngespeichert, geht verloren, was davon nicht gelesen werden "
                               "konnte.\r\nSoll es trotzdem gespeichert werden?")
                    .arg(buch, name)));
        }
        // Replaced or changed from outside (a sync client's newer version from
        // another computer), also where its size and time stayed as they were.
        return freigabe(ueberschreibenfragen(
            fragen,
            QStringLiteral("Die Datei\r\n%1\r\nwurde von außen geändert oder ersetzt (etwa beim Abgleich mit "
                           "einem anderen Computer),\r\nseit das %2 sie gelesen oder gespeichert hat.\r\n%3"
                           "Soll sie überschrieben werden?")
                .arg(name, buch, teilweisegelesen()),
            QStringLiteral("Die Datei\r\n%1\r\nwurde von außen geändert oder ersetzt, seit es sie gelesen oder "
                           "gespeichert hat.")
                .arg(name)));
    }
    // The question's end: with a namesake open, which book writes over the file.
    const auto womit = [this] {
        return namensvetter() ? QStringLiteral("Soll es mit dem %1 aus\r\n%2\r\nüberschrieben werden?")
                                    .arg(buchart(), QDir::toNativeSeparators(Tag))
                              : QStringLiteral("Soll es überschrieben werden?");
    };
    if (QWidget *halter = buchfensterzudatei(zielort); halter && halter != this) {
        auto *anderes = qobject_cast<Buchfenster *>(halter);
        const Rahmen *haupt = ::rahmen();
        const QString offen = QStringLiteral("Die Datei\r\n%1\r\nist im anderen Fenster \"%2\" geöffnet.")
                                  .arg(name, halter->windowTitle());
        if (!anderes || !haupt || !haupt->buecherschliessen()) {
            // Each window would save over the other's entries: this one keeps its changes for later.
            if (!fragen)
                autospeicherhinweis(offen, QStringLiteral(";\r\nschließen Sie jenes Fenster und speichern Sie dieses "
                                                          "dann mit \"%1 speichern\".")
                                               .arg(buchart()));
            else
                u_msgbox(satzanfang() + QStringLiteral("wird nicht gespeichert.\r\n") + offen
                             + QStringLiteral("\r\nBitte schließen Sie jenes Fenster und speichern Sie dann noch "
                                              "einmal."),
                         meldung::Stopp, QStringLiteral("Hinweis"), rahmenfenster());
            return std::nullopt;
        }
        // The exit closes that window too, but only for a "Ja" here: a "Nein"
        // leaves it open, as the exit then stops. Its close may ask its own
        // question and write the file; the "Ja" holds for what it leaves.
        if (!ueberschreibenfragen(fragen,
                                  QStringLiteral("Es gibt schon ein %1:\r\n%2\r\nEs ist in einem anderen Fenster "
                                                 "geöffnet, das dafür geschlossen wird.\r\n%3%4")
                                      .arg(buch, name, teilweisegelesen(), womit()),
                                  offen))
            return std::nullopt;
        const QPointer<Buchfenster> warten = anderes;
        anderes->rahmen()->close();
        if (warten && !warten->geschlossen())
            return std::nullopt;
        nachvorn();
        zugestimmt = true;
        return zielansehen(ziel);
    }
    if (!zielort.vorhanden)
        return zielort;
    return freigabe(ueberschreibenfragen(
        fragen, QStringLiteral("Es gibt schon ein %1:\r\n%2\r\n%3%4").arg(buch, name, teilweisegelesen(), womit()),
        QStringLiteral("Unter seinem Namen gibt es schon eine andere Datei:\r\n%1").arg(name)));
}

bool Buchfenster::beidateifreigeben(bool fragen, bool gedeckt, Ersetzpruefung &pruefung)
{
    const Beidatei bei = beidatei();
    if (bei.pfad.isEmpty())
        return true; // none, or the writer reports a name it refuses
    const Dateiort jetzt = zielansehen(bei.pfad);
    const QString name = QDir::toNativeSeparators(bei.pfad);
    const bool wiegelesen = derselbeort(m_beidatei, jetzt) && gleichgeblieben(m_beidatei, jetzt);
    // Read only in part, the file still holds what the window could not read;
    // a "Ja" about the book's file did not speak of that.
    if (wiegelesen && m_beidateiunvollstaendig) {
        // The autosave never writes it; the opening said why.
        if (!fragen
            || !sicherheitsabfrage(
                QStringLiteral("Die %1 des %2s %3 konnten beim Öffnen nicht vollständig gelesen werden.\r\n"
                               "Wird es gespeichert, gehen in\r\n%4\r\ndie %1 verloren, die nicht gelesen "
                               "werden konnten;\r\ndie Noten dazu gelten dann als noch nicht ins Portal "
                               "übertragen.\r\nSoll es trotzdem gespeichert werden?")
                    .arg(bei.inhalt, buchart(), buchbeschriftung(), name)))
            return false;
        pruefung.bisher = jetzt;
        return true;
    }
    // Nothing there to lose, or the file as the window read or wrote it. A
    // folder (not a link to one, which the write replaces) holds nothing to
    // lose either: no question, the write fails there and says so.
    const QFileInfo dort(bei.pfad);
    if (gedeckt || !jetzt.vorhanden || wiegelesen || (dort.isDir() && !dort.isSymLink())) {
        pruefung.bisher = jetzt;
        return true;
    }
    if (!ueberschreibenfragen(
            fragen,
            QStringLiteral("Die Datei\r\n%1\r\nmit den %2 des %3s %4\r\nwurde von außen geändert oder dorthin "
                           "gelegt (etwa beim Abgleich mit einem anderen Computer),\r\nseit das %3 geöffnet oder "
                           "gespeichert wurde.\r\nSoll sie überschrieben werden?")
                .arg(name, bei.inhalt, buchart(), buchbeschriftung()),
            QStringLiteral("Die Datei\r\n%1\r\nmit seinen %2 wurde von außen geändert oder dorthin gelegt,\r\nseit "
                           "es geöffnet oder gespeichert wurde.")
                .arg(name, bei.inhalt)))
        return false;
    pruefung.bisher = jetzt;
    return true;
}

bool Buchfenster::ueberschreibenfragen(bool fragen, const QString &frage, const QString &grund)
{
    if (!fragen) {
        autospeicherhinweis(grund, QStringLiteral("; speichern Sie es selbst mit \"%1 speichern\".").arg(buchart()));
        return false;
    }
    return sicherheitsabfrage(frage);
}

bool Buchfenster::sicherheitsabfrage(const QString &frage)
{
    nachvorn();
    return u_msgbox(frage, meldung::JaNeinMitNein, QStringLiteral("Sicherheitsabfrage"), rahmenfenster())
           == antwort::Ja;
}

void Buchfenster::schreibfehlermelden(bool fragen, const QString &fehler, bool teilweise)
{
    if (!fragen) {
        autospeicherhinweis(fehler,
                            QStringLiteral(".\r\nDie automatische Speicherung versucht es weiter und speichert, "
                                           "sobald wieder geschrieben werden kann."),
                            teilweise);
        return;
    }
    // The reason may name the file beside the book (its portal marks): the
    // box says first what became of the book itself.
    const QString text = satzanfang()
                         + (teilweise ? QStringLiteral("wurde nur zum Teil gespeichert.\r\n")
                                      : QStringLiteral("wurde nicht gespeichert.\r\n"))
                         + fehler;
    u_msgbox(text, meldung::Stopp, QStringLiteral("Fehler"), rahmenfenster());
}

void Buchfenster::autospeicherhinweis(const QString &grund, const QString &rat, bool teilweise)
{
    // After a save in part, what is only in the window is what it could not write.
    const QString bei = teilweise ? beidatei().inhalt : QString();
    const QString nurhier = bei.isEmpty() ? QStringLiteral("Ihre Änderungen") : QStringLiteral("Die ") + bei;
    const QString text = satzanfang()
                         + (teilweise ? QStringLiteral("wurde nur zum Teil automatisch gespeichert.\r\n")
                                      : QStringLiteral("wurde nicht automatisch gespeichert.\r\n"))
                         + grund + QStringLiteral("\r\n") + nurhier + QStringLiteral(" sind nur in diesem Fenster")
                         + rat;
    // Tick after tick for the same cause, one message, until a save succeeds.
    if (text == m_autospeicherhinweis)
        return;
    m_autospeicherhinweis = text;
    u_msgbox(text, meldung::Achtung, QStringLiteral("Hinweis"), rahmenfenster());
}

Buchfenster::Autospeicherpause::Autospeicherpause(Buchfenster &fenster) : m_fenster(&fenster)
{
    ++fenster.m_autospeicherpausen;
}

Buchfenster::Autospeicherpause::~Autospeicherpause()
{
    if (m_fenster)
        --m_fenster->m_autospeicherpausen;
}

Buchfenster::Eigenbewegung::Eigenbewegung(Buchfenster &fenster) : m_fenster(&fenster), m_vorher(fenster.beschaeftigt)
{
    fenster.beschaeftigt = true;
}

Buchfenster::Eigenbewegung::~Eigenbewegung()
{
    if (!m_fenster)
        return;
    m_fenster->beschaeftigt = m_vorher;
    m_fenster->eingabeneubeginnen();
}

bool Buchfenster::autospeichernwartet() const
{
    return m_autospeicherpausen > 0 || m_schritte > 0 || wartet || QApplication::activeModalWidget();
}

void Buchfenster::autospeichertakt()
{
    if (autospeichernwartet())
        return;
    if (++m_autospeicherzaehler < einstellungen.Speicherintervall)
        return;
    m_autospeicherzaehler = 0;
    // A book read only in part would lose the rest of its file, or of the file beside it.
    if (!geaendert || m_beschaedigt || m_beidateiunvollstaendig)
        return;
    const Sanduhr sanduhr;
    autospeichern();
}

bool Buchfenster::schliessenabfragen()
{
    if (uebertragaktiv)
        return true;
    // Closed now, the window would be deleted under its own waiting code;
    // an exit stops here as after "Abbrechen".
    if (wartet) {
        beendenabgebrochen = true;
        return true;
    }
    fensterplatzmerken();
    if (!geaendert)
        return false;
    // Until the answer is in and acted on, no tick saves; a window that goes
    // stops its timer on the way out, one that stays ticks on.
    const Autospeicherpause pause(*this);
    // Two windows of one label (a stick's copy and the data folder's book)
    // lie one over the other: the question comes over its own, naming its file.
    nachvorn();
    const QString beschriftung =
        buchbeschriftung() + (namensvetter() ? QStringLiteral("\r\n") + QDir::toNativeSeparators(Tag) : QString());
    const qint32 wahl = u_msgbox(speicherfrage(beschriftung), meldung::JaNeinAbbrechen,
                                 QStringLiteral("Sicherheitsabfrage"), rahmenfenster());
    if (wahl == antwort::Nein)
        return false;
    // Ja: written as it is, the placement is already in the record.
    if (wahl == antwort::Ja && schreibenundhalten(true))
        return false;
    // Abbrechen, a box closed without an answer, or a failed save: the window
    // stays, minimised or maximised again as it was.
    buchfensterzustandzurueck(m_rahmen, gespeicherterplatz().zustand);
    beendenabgebrochen = true;
    return true;
}

void Buchfenster::closeEvent(QCloseEvent *event)
{
    const Schritt schritt(*this);
    if (schliessenabfragen()) {
        event->ignore();
        return;
    }
    event->accept();
    m_geschlossen = true;
    // Closed, it is no open book any more, though it is deleted only later:
    // a lookup for its file, the window list and the exit no longer see it.
    formliste::abmelden(this);
    autosp->stop();
    radaushaengen(this);
    werbungnachletztembuch(this);
}
