#include "app/hauptframe.h"

#include "app/einstellungenladen.h"
#include "app/knopfbilder.h"
#include "app/werbung.h"
#include "core/buchdaten.h"
#include "core/dateiname.h"
#include "core/dienste.h"
#include "core/einstellungsleser.h"
#include "core/globals.h"
#include "core/inidatei.h"
#include "core/meldung.h"
#include "core/programmordner.h"
#include "core/startfehler.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "platform/druckerkatalog.h"
#include "platform/fensterplatz.h"
#include "platform/formliste.h"
#include "platform/hilfe.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "widgets/aussenplatz.h"
#include "widgets/buchfenster.h"
#include "widgets/fensterhilfen.h"
#include "widgets/knopfeingabe.h"
#include "widgets/menuebau.h"
#include "widgets/menuebild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <cstdlib>

namespace {

Hauptframe *einzigesFenster = nullptr;

// The maker's small picture beside the last help item.
QPixmap herstellerbildmalen()
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 84, 166));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(5, 3.5), QPointF(5, 12.5));
    p.drawLine(QPointF(11, 3.5), QPointF(5.5, 8));
    p.drawLine(QPointF(6.5, 7.5), QPointF(11.5, 12.5));
    return bild;
}

QString iniDatei() { return einstellungsdatei(); }

const QString buchliste = QStringLiteral("Notenbücher");

// The reopen list being collected: a book listed twice would open twice, so
// each file goes in once, however its path is written. Each path is resolved
// once (an open book's was when its window noted it).
struct Buchliste {
    QStringList pfade;
    Dateimenge dateien;

    void aufnehmen(const QString &pfad, const Dateiort &ort)
    {
        if (dateien.aufnehmen(ort))
            pfade << pfad;
    }
};

// The reopen list liste as the keys Buch0, Buch1, … of the settings file,
// written whole: the keys of the list the file holds (its lines zeilen) beyond
// it are removed, so that no older entry stays behind the new ones.
QList<Inieintrag> buchlisteeintragen(const QStringList &liste, const QStringList &zeilen)
{
    QList<Inieintrag> ini;
    for (qsizetype i = 0; i < liste.size(); ++i)
        ini.append({buchliste, QStringLiteral("Buch%1").arg(i), liste[i]});
    const QStringList alt = Inilesung(zeilen).reihe(buchliste, QStringLiteral("Buch"));
    for (qsizetype i = alt.size() - 1; i >= liste.size(); --i)
        if (!alt[i].isEmpty())
            ini.append({buchliste, QStringLiteral("Buch%1").arg(i), QString()});
    return ini;
}

// The reopen list at the end of an exit: liste, the books open at the exit,
// each file once; with none open, the list stays, less the books whose files
// are gone.
QList<Inieintrag> buchlisteabschliessen(QStringList liste, const QStringList &zeilen)
{
    if (liste.isEmpty()) {
        Buchliste bleibt;
        for (const QString &pfad : Inilesung(zeilen).reihe(buchliste, QStringLiteral("Buch")))
            if (const Dateiort ort = dateiortbestimmen(pfad); ort.vorhanden)
                bleibt.aufnehmen(pfad, ort);
        liste = bleibt.pfade;
    }
    return buchlisteeintragen(liste, zeilen);
}

// While it lives, a book window that the work area activates keeps its own
// state: otherwise the area maximises it when the active one is maximised,
// and shows that one normal.
class EigeneZustaende {
public:
    explicit EigeneZustaende(QMdiArea *bereich) : m_bereich(bereich)
    {
        m_bereich->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    }
    ~EigeneZustaende() { m_bereich->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false); }
    EigeneZustaende(const EigeneZustaende &) = delete;
    EigeneZustaende &operator=(const EigeneZustaende &) = delete;

private:
    QMdiArea *m_bereich;
};

} // namespace

std::function<void(int)> Hauptframe::programmende = [](int code) { std::exit(code); };

Hauptframe *hauptfenster() { return einzigesFenster; }

Hauptframe::Hauptframe(QWidget *parent) : QMainWindow(parent)
{
    einzigesFenster = this;
    rahmensetzen(this);
    setObjectName(QStringLiteral("Hauptframe"));
    setWindowTitle(QStringLiteral("Kestro"));
    // Book windows and dialogs show the program's icon, not the toolkit's.
    QApplication::setWindowIcon(programmbild());
    setWindowIcon(programmbild());
    setAttribute(Qt::WA_DeleteOnClose, false);
    knopfeingabeeinrichten();
    bereich = new QMdiArea(this);
    bereich->setObjectName(QStringLiteral("bereich"));
    bereich->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(bereich);
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(herstellerbildmalen());
    Picture2->hide();
    menuesaufbauen();
    connect(bereich, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *fenster) {
        QMenuBar *eigene = nullptr;
        if (fenster && fenster->widget())
            eigene = qobject_cast<QMenuBar *>(fenster->widget()->property("Menueleiste").value<QObject *>());
        menueleisteanzeigen(eigene);
    });
    m_platz = new Aussenplatz(this);
    formliste::anmelden(this, QStringLiteral("Hauptframe"));
}

Hauptframe::~Hauptframe()
{
    // The work area announces activations while its windows are torn down.
    disconnect(bereich, nullptr, this, nullptr);
    if (einzigesFenster == this)
        einzigesFenster = nullptr;
    if (rahmen() == this)
        rahmensetzen(nullptr);
}

// ---- menus ------------------------------------------------------------------

void Hauptframe::menuesaufbauen()
{
    m_leisten = new QStackedWidget(this);
    m_leiste = new QMenuBar(m_leisten);
    m_leiste->setObjectName(QStringLiteral("Menueleiste"));
    m_leisten->addWidget(m_leiste);
    setMenuWidget(m_leisten);
    Menuebau bau(m_leiste);
    const auto befehl = [&bau](QMenu *m, const QString &name, const QString &text, int hilfe) {
        return bau.befehl(m, name, text, hilfe);
    };
    const auto untermenue = [&bau](QMenu *m, const QString &name, const QString &text, int hilfe) {
        return bau.untermenue(m, name, text, hilfe);
    };
    const auto trennlinie = [&bau](QMenu *m, const QString &name, int hilfe) { bau.trennlinie(m, name, hilfe); };

    Datei_Hauptframe = untermenue(nullptr, QStringLiteral("Datei_Hauptframe"), QStringLiteral("&Datei"), 1201);
    neueklasse_Datei_Hauptframe = untermenue(Datei_Hauptframe, QStringLiteral("neueklasse_Datei_Hauptframe"),
                                             QStringLiteral("&Neues Notenbuch"), 1201);
    manuell_neueklasse_Datei_Hauptframe = befehl(neueklasse_Datei_Hauptframe,
                                                 QStringLiteral("manuell_neueklasse_Datei_Hauptframe"),
                                                 QStringLiteral("Notenbuch &selbst anlegen"), 1202);
    trennlinie(neueklasse_Datei_Hauptframe, QStringLiteral("strichdateim"), 1202);
    Vondisk_neueklasse_Datei_Hauptframe = befehl(neueklasse_Datei_Hauptframe,
                                                 QStringLiteral("Vondisk_neueklasse_Datei_Hauptframe"),
                                                 QStringLiteral("Notenbuch von &Datenträger"), 1202);
    trennlinie(Datei_Hauptframe, QStringLiteral("strich0_Datei_Hauptframe"), 1201);
    Klasseoeffnen_Datei_Hauptframe = befehl(Datei_Hauptframe, QStringLiteral("Klasseoeffnen_Datei_Hauptframe"),
                                            QStringLiteral("Notenbuch &öffnen"), 1201);
    trennlinie(Datei_Hauptframe, QStringLiteral("strich1_Datei_Hauptframe"), 1201);
    Imp_Exp_Datei_Hauptframe = untermenue(Datei_Hauptframe, QStringLiteral("Imp_Exp_Datei_Hauptframe"),
                                          QStringLiteral("Import/Export"), 1201);
    Imp_Datei_Hauptframe = befehl(Imp_Exp_Datei_Hauptframe, QStringLiteral("Imp_Datei_Hauptframe"),
                                  QStringLiteral("Import"), 1203);
    trennlinie(Imp_Exp_Datei_Hauptframe, QStringLiteral("strich4_Datei_Hauptframe"), 1203);
    Exp_Datei_Hauptframe = befehl(Imp_Exp_Datei_Hauptframe, QStringLiteral("Exp_Datei_Hauptframe"),
                                  QStringLiteral("Export"), 1203);
    trennlinie(Imp_Exp_Datei_Hauptframe, QStringLiteral("strich5_Datei_Hauptframe"), 1203);
    webimp_m = befehl(Imp_Exp_Datei_Hauptframe, QStringLiteral("webimp_m"), QStringLiteral("Webimport (für Experten)"),
                      1203);
    trennlinie(Datei_Hauptframe, QStringLiteral("strich2_Datei_Hauptframe"), 1201);
    Klasseloeschen_Datei_Hauptframe = befehl(Datei_Hauptframe, QStringLiteral("Klasselöschen_Datei_Hauptframe"),
                                             QStringLiteral("Notenbuch &löschen"), 1201);
    trennlinie(Datei_Hauptframe, QStringLiteral("strich3_Datei_Hauptframe"), 1201);
    Beenden_Datei_Hauptframe = befehl(Datei_Hauptframe, QStringLiteral("Beenden_Datei_Hauptframe"),
                                      QStringLiteral("&Beenden"), 1201);

    Optionen_Hauptframe = befehl(nullptr, QStringLiteral("Optionen_Hauptframe"), QStringLiteral("&Optionen"), 1101);
    jahresabschluss_hauptframe = befehl(nullptr, QStringLiteral("jahresabschluss_hauptframe"),
                                        QStringLiteral("&Jahresabschluss"), 1401);

    HF_PDA = untermenue(nullptr, QStringLiteral("HF_PDA"), QStringLiteral("&PDA Unterstützung"), 1301);
    HF_NB_zum_PDA = befehl(HF_PDA, QStringLiteral("HF_NB_zum_PDA"), QStringLiteral("Notenbücher zum PDA &senden"), 1301);
    trennlinie(HF_PDA, QStringLiteral("HF_Strich1_PDA"), 1301);
    HF_NB_von_PDA = befehl(HF_PDA, QStringLiteral("HF_NB_von_PDA"), QStringLiteral("Notenbücher vom PDA &holen"), 1301);
    trennlinie(HF_PDA, QStringLiteral("HF_Strich2_PDA"), 1301);
    HF_NB_von_PDA_loe = befehl(HF_PDA, QStringLiteral("HF_NB_von_PDA_loe"),
                               QStringLiteral("Notenbücher auf dem PDA &löschen"), 1301);

    HF_Android = untermenue(nullptr, QStringLiteral("HF_Android"), QStringLiteral("&Android Unterstützung"), 0);
    HF_Android_send = befehl(HF_Android, QStringLiteral("HF_Android_send"),
                             QStringLiteral("Notenbücher zum Androidgerät senden"), 0);
    trennlinie(HF_Android, QStringLiteral("HF_Android_strich1"), 0);
    HF_Android_get = befehl(HF_Android, QStringLiteral("HF_Android_get"),
                            QStringLiteral("Notenbücher vom Androidgerät empfangen"), 0);
    trennlinie(HF_Android, QStringLiteral("HF_Android_strich2"), 0);
    HF_Android_del = befehl(HF_Android, QStringLiteral("HF_Android_del"),
                            QStringLiteral("Notenbücher vom Androidgerät löschen"), 0);

    HF_update = befehl(nullptr, QStringLiteral("HF_update"), QStringLiteral("&Update"), 0);

    Hilfe_Hauptframe = untermenue(nullptr, QStringLiteral("Hilfe_Hauptframe"), QStringLiteral("&Hilfe"), 1501);
    inhalt_Hilfe_Hauptframe = befehl(Hilfe_Hauptframe, QStringLiteral("inhalt_Hilfe_Hauptframe"),
                                     QStringLiteral("&Inhalt"), 1501);
    index_Hilfe_Hauptframe = befehl(Hilfe_Hauptframe, QStringLiteral("index_Hilfe_Hauptframe"),
                                    QStringLiteral("Inde&x"), 1501);
    trennlinie(Hilfe_Hauptframe, QStringLiteral("Strich1_Hilfe_Hauptframe"), 1501);
    suchen_Hilfe_Hauptframe = befehl(Hilfe_Hauptframe, QStringLiteral("suchen_Hilfe_Hauptframe"),
                                     QStringLiteral("&Suchen"), 1501);
    trennlinie(Hilfe_Hauptframe, QStringLiteral("Strich2_Hilfe_Hauptframe"), 1501);
    Info_Hilfe_Hauptframe = befehl(Hilfe_Hauptframe, QStringLiteral("Info_Hilfe_Hauptframe"), QStringLiteral("In&fo"),
                                   1501);
    trennlinie(Hilfe_Hauptframe, QStringLiteral("Strich3_Hilfe_Hauptframe"), 1501);
    ulmex = befehl(Hilfe_Hauptframe, QStringLiteral("ulmex"), QStringLiteral("Kestro Software"), 1501);

    const std::pair<QAction *, void (Hauptframe::*)()> verbindungen[] = {
        {manuell_neueklasse_Datei_Hauptframe, &Hauptframe::Hauptframe_manuell_neueklasse_Datei_Hauptframe_Click},
        {Vondisk_neueklasse_Datei_Hauptframe, &Hauptframe::Hauptframe_Vondisk_neueklasse_Datei_Hauptframe_Click},
        {Klasseoeffnen_Datei_Hauptframe, &Hauptframe::Hauptframe_Klasseoeffnen_Datei_Hauptframe_Click},
        {Imp_Datei_Hauptframe, &Hauptframe::Hauptframe_Imp_Datei_Hauptframe_Click},
        {Exp_Datei_Hauptframe, &Hauptframe::Hauptframe_Exp_Datei_Hauptframe_Click},
        {webimp_m, &Hauptframe::Hauptframe_webimp_m_Click},
        {Klasseloeschen_Datei_Hauptframe, &Hauptframe::Hauptframe_Klasseloeschen_Datei_Hauptframe_Click},
        {Beenden_Datei_Hauptframe, &Hauptframe::Hauptframe_Beenden_Datei_Hauptframe_Click},
        {Optionen_Hauptframe, &Hauptframe::Hauptframe_Optionen_Hauptframe_Click},
        {jahresabschluss_hauptframe, &Hauptframe::Hauptframe_jahresabschluss_hauptframe_Click},
        {HF_NB_zum_PDA, &Hauptframe::Hauptframe_HF_NB_zum_PDA_Click},
        {HF_NB_von_PDA, &Hauptframe::Hauptframe_HF_NB_von_PDA_Click},
        {HF_NB_von_PDA_loe, &Hauptframe::Hauptframe_HF_NB_von_PDA_loe_Click},
        {HF_Android_send, &Hauptframe::Hauptframe_HF_Android_send_Click},
        {HF_Android_get, &Hauptframe::Hauptframe_HF_Android_get_Click},
        {HF_Android_del, &Hauptframe::Hauptframe_HF_Android_del_Click},
        {HF_update, &Hauptframe::Hauptframe_HF_update_Click},
        {inhalt_Hilfe_Hauptframe, &Hauptframe::Hauptframe_inhalt_Hilfe_Hauptframe_Click},
        {index_Hilfe_Hauptframe, &Hauptframe::Hauptframe_index_Hilfe_Hauptframe_Click},
        {suchen_Hilfe_Hauptframe, &Hauptframe::Hauptframe_suchen_Hilfe_Hauptframe_Click},
        {Info_Hilfe_Hauptframe, &Hauptframe::Hauptframe_Info_Hilfe_Hauptframe_Click},
        {ulmex, &Hauptframe::Hauptframe_ulmex_Click},
    };
    for (const auto &[aktion, handler] : verbindungen)
        connect(aktion, &QAction::triggered, this, handler);
    befehlefreigeben();
}

void Hauptframe::befehlefreigeben()
{
    const Dienste &d = dienste();
    manuell_neueklasse_Datei_Hauptframe->setEnabled(bool(d.NB_Selbstanlegen));
    Vondisk_neueklasse_Datei_Hauptframe->setEnabled(d.NB_VonDisk_Info && d.NB_Vondisk && d.NB_Selbstanlegen);
    Klasseoeffnen_Datei_Hauptframe->setEnabled(bool(d.NB_Laden));
    Imp_Datei_Hauptframe->setEnabled(bool(d.NB_Laden));
    Exp_Datei_Hauptframe->setEnabled(bool(d.NB_Laden));
    Klasseloeschen_Datei_Hauptframe->setEnabled(bool(d.NB_Laden));
    webimp_m->setEnabled(bool(d.webimport));
    Optionen_Hauptframe->setEnabled(bool(d.Optionen));
    jahresabschluss_hauptframe->setEnabled(bool(d.Jahresab));
    handheldmenueaktualisieren();
    HF_NB_zum_PDA->setEnabled(bool(d.NB_Laden));
    HF_NB_von_PDA->setEnabled(bool(d.NB_von_PDA));
    HF_NB_von_PDA_loe->setEnabled(bool(d.NB_von_PDA));
    for (QAction *a : {HF_Android_send, HF_Android_get, HF_Android_del})
        a->setEnabled(bool(d.NB_von_Android));
    HF_update->setEnabled(bool(d.updatestarten));
}

void Hauptframe::menueleisteanzeigen(QMenuBar *leiste)
{
    if (!leiste)
        leiste = m_leiste;
    if (m_leisten->indexOf(leiste) < 0)
        m_leisten->addWidget(leiste);
    m_leisten->setCurrentWidget(leiste);
}

QPixmap Hauptframe::herstellerbild() const { return Picture2->pixmap(); }


QIcon Hauptframe::IL(int nummer) const
{
    // Every book window asks for them; each is built only once.
    auto bild = m_listenbilder.constFind(nummer);
    if (bild == m_listenbilder.cend())
        bild = m_listenbilder.insert(nummer, knopfbildholen(nummer));
    return *bild;
}

QIcon Hauptframe::IC(const QString &schluessel) const
{
    static const QHash<QString, QStyle::StandardPixmap> bilder = {
        {QStringLiteral("FIRST"), QStyle::SP_MediaSkipBackward}, {QStringLiteral("BACK"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("VOR"), QStyle::SP_MediaSeekForward},    {QStringLiteral("LAST"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("NB_ALLE"), QStyle::SP_DirIcon},         {QStringLiteral("NB_FACH"), QStyle::SP_DirLinkIcon},
        {QStringLiteral("NB_ZU"), QStyle::SP_FileIcon},          {QStringLiteral("NB_OFFEN"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("NB_DEL"), QStyle::SP_TrashIcon},        {QStringLiteral("KB_ZU"), QStyle::SP_FileIcon},
        {QStringLiteral("KB_OFFEN"), QStyle::SP_DirOpenIcon}, // as distinct from KB_ZU as NB_OFFEN from NB_ZU
        {QString::fromLatin1(symbolbild::Rechts), QStyle::SP_ArrowRight},
        {QString::fromLatin1(symbolbild::Unten), QStyle::SP_ArrowDown},
        {QString::fromLatin1(symbolbild::Speicherort), QStyle::SP_DirOpenIcon},
        {QString::fromLatin1(symbolbild::Pda), QStyle::SP_DriveFDIcon},
    };
    QString name = schluessel;
    const bool grau = name.endsWith(QStringLiteral("GREY"));
    if (grau)
        name.chop(4);
    if (!bilder.contains(name))
        return QIcon();
    const QIcon bild = style()->standardIcon(bilder.value(name));
    return grau ? QIcon(bild.pixmap(16, 16, QIcon::Disabled)) : bild;
}

// ---- start-up -----------------------------------------------------------------

void Hauptframe::druckerwarnung()
{
    standarddrucker.clear();
    u_msgbox(QStringLiteral("Die Druckfunktionen wurden deaktiviert!\r\nEs ist kein Standard-Drucker vorhanden"), meldung::Stopp,
             QStringLiteral("Warnung"), this);
}

void Hauptframe::Hauptframe_MDIForm_Load()
{
    Einstellungsleser leser(einstellungsdatei());
    Hauptframe_MDIForm_Load(leser);
}

void Hauptframe::Hauptframe_MDIForm_Load(Einstellungsleser &leser)
{
    // A close during the start-up (its book windows open one by one, with
    // the events running) is kept until the start-up is over and then runs
    // as the exit always does, from the event loop.
    m_startlaeuft = true;
    const auto startende = qScopeGuard([this] {
        m_startlaeuft = false;
        if (m_schliessenverlangt)
            QMetaObject::invokeMethod(this, &Hauptframe::Hauptframe_Beenden_Datei_Hauptframe_Click,
                                      Qt::QueuedConnection);
    });
    hilfedateisetzen(programmordner() + QStringLiteral("kestro.chm"));
    try {
        uebertragaktiv = false;
        standarddrucker = druckerkatalog().standarddrucker();
        if (standarddrucker.isEmpty())
            druckerwarnung();
        beendenabgebrochen = false;
        eingebauteschluesselladen(einstellungen);
        Startfenster start;
        start.fenster = this;
        start.platzieren = [this](double links, double oben, double breite, double hoehe, int zustand) {
            platzierungsetzen(links, oben, breite, hoehe);
            fensterzustand = zustand;
        };
        start.befehlefreigeben = [this] { befehlefreigeben(); };
        start.zeigen = [this] { zustandanzeigen(); };
        start.beenden = [this] {
            // The password was not given: this run leaves the settings file as it found it.
            m_starterfolglos = true;
            Hauptframe_MDIForm_QueryUnload();
            programmende(0);
        };
        if (!einstellungenladen(start, leser))
            druckerwarnung();
        befehlefreigeben();
        werbungzeigen();
        if (einstellungen.Startmusik != 0)
            wavspielen(programmordner() + QStringLiteral("kestro.wav"));
        if (einstellungen.NBuchAutoload != 0)
            buecherwiederoeffnen(leser.reihe(buchliste, QStringLiteral("Buch")));
        if (einstellungen.Updatepruefen && dienste().neueversionsuchen && !m_schliessenverlangt)
            dienste().neueversionsuchen(this);
    } catch (const Startfehler &f) {
        u_msgbox(startfehlertext(f), meldung::Stopp, QStringLiteral("Fehler"), this);
        programmende(1);
    }
}

void Hauptframe::buecherwiederoeffnen(const QStringList &buecher)
{
    // Books opened while the main window shows (after a password prompt) are
    // activated one by one: each keeps the state its record holds instead of
    // taking over the maximised state of the one before.
    const EigeneZustaende eigene(bereich);
    for (const QString &pfad : buecher) {
        if (pfad.isEmpty())
            break;
        if (!QFileInfo::exists(pfad))
            continue;
        // Closed meanwhile: the rest opens at the next start.
        if (m_schliessenverlangt) {
            m_nichtwiedergeoeffnet << pfad;
            continue;
        }
        const bool korrekturbuch = pfad.size() >= 3 && pfad[pfad.size() - 3].toLower() == u'k';
        const auto &erzeugen = korrekturbuch ? dienste().korrekturbuchErzeugen : dienste().notenbuchErzeugen;
        if (!erzeugen)
            continue;
        Tag = pfad;
        erzeugen();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}

void Hauptframe::Hauptframe_MDIForm_Activate()
{
    // The maker's picture beside the last help item.
    menuebildsetzen(m_leiste, Picture2->pixmap(), 6, 7);
}

void Hauptframe::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Hauptframe_MDIForm_Activate();
    if (event->type() == QEvent::StyleChange)
        m_listenbilder.clear();
    QMainWindow::changeEvent(event);
}

// ---- placement ----------------------------------------------------------------

void Hauptframe::platzierungsetzen(double links, double oben, double breite, double hoehe)
{
    const QRect aussen(twipsZuPixel(links), twipsZuPixel(oben), twipsZuPixel(breite), twipsZuPixel(hoehe));
    // Keep it whole and reachable: a placement saved on a larger screen or at
    // another scale is brought into the work area of the screen that holds
    // most of it, one off every screen into the primary screen's.
    const QScreen *schirm = QGuiApplication::primaryScreen();
    qint64 groesste = 0;
    for (const QScreen *s : QGuiApplication::screens()) {
        const QRect teil = s->availableGeometry().intersected(aussen);
        if (qint64(teil.width()) * teil.height() > groesste) {
            groesste = qint64(teil.width()) * teil.height();
            schirm = s;
        }
    }
    m_platz->setzen(schirm ? inflaeche(aussen, schirm->availableGeometry()) : aussen);
}

void Hauptframe::zustandanzeigen()
{
    // Shown for the first time with books open, the area would activate each
    // book window in turn as it appears, and every activation deactivates all
    // the others: the work grows with the square of the books. The windows
    // keep the activation and the focus the reopening left instead.
    QList<QMdiSubWindow *> angehalten;
    const QPointer<QWidget> fokus = focusWidget();
    if (!isVisible())
        for (QMdiSubWindow *f : bereich->subWindowList())
            if (f->isEnabled()) {
                f->setEnabled(false);
                angehalten << f;
            }
    if (fensterzustand == 2)
        showMaximized();
    else if (fensterzustand == 1)
        showMinimized();
    else
        show();
    if (angehalten.isEmpty())
        return;
    for (QMdiSubWindow *f : std::as_const(angehalten))
        f->setEnabled(true);
    if (fokus)
        fokus->setFocus();
    // The books reopened before the first showing waited for it: the one
    // opened last becomes the active one, as when it was opened. Each book
    // shows in the state its record keeps, as the teacher left it: the one
    // in front does not take over the maximised state of one behind it.
    if (!bereich->activeSubWindow()) {
        const EigeneZustaende eigene(bereich);
        bereich->setActiveSubWindow(bereich->subWindowList().constLast());
    }
}

void Hauptframe::platzierungspeichern(QList<Inieintrag> &ini)
{
    const int zustand = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    const QRect aussen = m_platz->aussen();
    const std::pair<const char *, QVariant> werte[] = {
        {"Windowstate", zustand},
        {"Left", pixelZuTwips(aussen.left())},
        {"Top", pixelZuTwips(aussen.top())},
        {"Width", pixelZuTwips(aussen.width())},
        {"Height", pixelZuTwips(aussen.height())},
    };
    for (const auto &[schluessel, wert] : werte)
        ini.append({QStringLiteral("Position"), QString::fromLatin1(schluessel), wert});
}

// ---- exit ---------------------------------------------------------------------

bool Hauptframe::Hauptframe_MDIForm_QueryUnload()
{
    if (uebertragaktiv)
        return true;
    beendenabgebrochen = false;
    const bool merken = einstellungen.NBuchAutoload != 0 && !m_starterfolglos;
    Buchliste liste;
    QList<QPointer<QWidget>> fenster;
    for (QWidget *w : formliste::fenster())
        fenster.append(w);
    const QList<QWidget *> buchliste = formliste::fenster({QStringLiteral("Notenbuch"), QStringLiteral("Korrekturbuch")});
    const QSet<const QWidget *> buecher(buchliste.cbegin(), buchliste.cend());
    const Beschaeftigt schliessen(m_buecherschliessen);
    // A book whose file another book's save was to replace has closed before it.
    const auto zu = [](const QWidget *w) {
        const auto *buchfenster = qobject_cast<const Buchfenster *>(w);
        return buchfenster && buchfenster->geschlossen();
    };
    const auto aufnehmen = [&](const QWidget *w) {
        if (merken && w && buecher.contains(w)) {
            const QString pfad = formliste::tag(w);
            liste.aufnehmen(pfad, dateiortbestimmen(pfad));
        }
    };
    // Books a close during the start-up kept from opening are still the user's open books.
    const auto nichtgeoeffneteaufnehmen = [&] {
        if (merken)
            for (const QString &pfad : std::as_const(m_nichtwiedergeoeffnet))
                liste.aufnehmen(pfad, dateiortbestimmen(pfad));
    };
    for (qsizetype i = 0; i < fenster.size(); ++i) {
        const QPointer<QWidget> &w = fenster[i];
        if (!w)
            continue;
        if (w != this && !zu(w)) {
            if (auto *rahmen = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                rahmen->close();
            else
                w->close();
        }
        // Listed with the file it holds after its close: its save may have
        // written it under another name, and a file replaced from outside
        // meanwhile is another file now. Each resolved once, here.
        aufnehmen(w);
        if (beendenabgebrochen) {
            beendenabgebrochen = false;
            // The books listed so far stay listed, and the books the walk did
            // not reach are still open: the list names them all, in window
            // order, so that a start after a crash brings them back.
            for (qsizetype j = i + 1; j < fenster.size(); ++j)
                if (fenster[j] && !zu(fenster[j]))
                    aufnehmen(fenster[j]);
            nichtgeoeffneteaufnehmen();
            if (merken && !liste.pfade.isEmpty())
                inischreiben(iniDatei(), [&liste](const QStringList &zeilen) {
                    return buchlisteeintragen(liste.pfade, zeilen);
                });
            return true;
        }
    }
    nichtgeoeffneteaufnehmen();
    if (einstellungen.Startmusik != 0)
        wavspielen(programmordner() + QStringLiteral("kestro.wav"));
    // A start that ended at the password prompt leaves the file as it was.
    if (!m_starterfolglos) {
        QList<Inieintrag> platz;
        platzierungspeichern(platz);
        // The keys of the exit go to the settings file in one rewrite, made
        // from the reading that rewrite takes.
        QString fehler;
        if (!inischreiben(
                iniDatei(),
                [&](const QStringList &zeilen) {
                    return merken ? buchlisteabschliessen(liste.pfade, zeilen) + platz : platz;
                },
                &fehler))
            u_msgbox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n") + fehler,
                     meldung::Stopp, QStringLiteral("Fehler"), this);
    }
    if (!standarddrucker.isEmpty() && druckerkatalog().druckernamen().contains(standarddrucker))
        aktuellendruckersetzen(standarddrucker);
    hilfefensterschliessen();
    return false;
}

void Hauptframe::closeEvent(QCloseEvent *event)
{
    if (m_startlaeuft) {
        m_schliessenverlangt = true;
        event->ignore();
        return;
    }
    if (Hauptframe_MDIForm_QueryUnload())
        event->ignore();
    else
        event->accept();
}

void Hauptframe::Hauptframe_Beenden_Datei_Hauptframe_Click()
{
    if (close())
        QCoreApplication::quit();
}

// ---- background window --------------------------------------------------------

void Hauptframe::werbungzeigen()
{
    // After the last book the exit closes, the main window goes too; a book
    // whose question stopped the exit stays open in front of it.
    if (m_buecherschliessen)
        return;
    if (!m_werbung)
        m_werbung = new werbung(bereich);
    m_werbung->show();
    m_werbung->lower();
}

void Hauptframe::werbungschliessen()
{
    if (m_werbung)
        m_werbung->close();
}

QWidget *Hauptframe::werbungfenster() const { return m_werbung; }

// ---- arranging ----------------------------------------------------------------

void Hauptframe::fensteranordnen(int art)
{
    QList<QMdiSubWindow *> offen, klein;
    // Cascading keeps the stacking order: each window's title bar stays in sight.
    for (QMdiSubWindow *f : bereich->subWindowList(art == 0 ? QMdiArea::StackingOrder : QMdiArea::CreationOrder)) {
        if (f->isHidden())
            continue;
        (f->isMinimized() ? klein : offen).append(f);
    }
    const QRect flaeche = bereich->viewport()->rect();
    if (art == 0)
        ueberlappendanordnen(offen, flaeche);
    if (art == 1 || art == 2) {
        const int n = int(offen.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow *f = offen[i];
            if (f->isMaximized())
                f->showNormal();
            if (art == 1) {
                const int hoehe = flaeche.height() / n;
                f->setGeometry(0, i * hoehe, flaeche.width(), i == n - 1 ? flaeche.height() - i * hoehe : hoehe);
            } else {
                const int breite = flaeche.width() / n;
                f->setGeometry(i * breite, 0, i == n - 1 ? flaeche.width() - i * breite : breite, flaeche.height());
            }
        }
    }
    // Minimised windows line up along the bottom edge, left to right.
    int x = 0;
    for (QMdiSubWindow *f : klein) {
        const QSize g = f->size();
        f->move(x, flaeche.height() - g.height());
        x += g.width();
    }
}

void Hauptframe::ueberlappendanordnen(const QList<QMdiSubWindow *> &fenster, const QRect &flaeche)
{
    if (fenster.isEmpty())
        return;
    // One title bar further right and down per window, each window as large as
    // the stack leaves room for, but never below half the area; a stack
    // longer than the area starts again at the top left.
    const QStyle *stil = fenster.front()->style();
    const int schritt = stil->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster.front()) +
                        stil->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, fenster.front());
    const int n = int(fenster.size());
    const QSize groesse(std::max(flaeche.width() - (n - 1) * schritt, flaeche.width() / 2),
                        std::max(flaeche.height() - (n - 1) * schritt, flaeche.height() / 2));
    const int plaetze =
        1 + std::max(0, std::min(flaeche.width() - groesse.width(), flaeche.height() - groesse.height()) / schritt);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *f = fenster[i];
        if (f->isMaximized())
            f->showNormal();
        const int versatz = (i % plaetze) * schritt;
        f->setGeometry(QRect(flaeche.topLeft() + QPoint(versatz, versatz), groesse));
    }
}

// ---- commands -----------------------------------------------------------------

void Hauptframe::neuestesfensternachvorn()
{
    activateWindow();
    setFocus();
    const QList<QWidget *> liste = formliste::fenster();
    if (liste.isEmpty())
        return;
    QWidget *letztes = liste.last();
    if (!letztes->isHidden()) {
        if (auto *rahmen = qobject_cast<QMdiSubWindow *>(letztes->parentWidget()))
            bereich->setActiveSubWindow(rahmen);
        letztes->activateWindow();
        letztes->setFocus();
    }
}

void Hauptframe::Hauptframe_manuell_neueklasse_Datei_Hauptframe_Click()
{
    notenbuchleeren(nbuebergabe);
    Tag = tagcode::NeuesBuch;
    dienste().NB_Selbstanlegen();
    neuestesfensternachvorn();
}

void Hauptframe::Hauptframe_Vondisk_neueklasse_Datei_Hauptframe_Click()
{
    dienste().NB_VonDisk_Info();
    if (Tag == tagcode::Abgebrochen)
        return;
    dienste().NB_Vondisk();
    if (Tag == tagcode::VonDatentraeger)
        dienste().NB_Selbstanlegen();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    neuestesfensternachvorn();
}

void Hauptframe::Hauptframe_Klasseoeffnen_Datei_Hauptframe_Click()
{
    Tag = tagcode::Oeffnen;
    dienste().NB_Laden();
    neuestesfensternachvorn();
}

void Hauptframe::ordnerbefehl(const QString &titel, int art, const QString &modus)
{
    QString ordner;
    ordnerwaehlen(this, titel, art, ordner);
    if (ordner.trimmed().isEmpty())
        return;
    Tag = modus + ordner;
    dienste().NB_Laden();
    neuestesfensternachvorn();
}

void Hauptframe::Hauptframe_Imp_Datei_Hauptframe_Click()
{
    ordnerbefehl(QStringLiteral("Bitte wählen Sie das Quellverzeichnis"), 0, tagcode::AusOrdnerHolen);
}

void Hauptframe::Hauptframe_Exp_Datei_Hauptframe_Click()
{
    ordnerbefehl(QStringLiteral("Bitte wählen Sie das Zielverzeichnis"), 1, tagcode::InOrdnerSenden);
}

void Hauptframe::Hauptframe_webimp_m_Click() { dienste().webimport(); }

void Hauptframe::Hauptframe_Klasseloeschen_Datei_Hauptframe_Click()
{
    Tag = tagcode::Loeschen;
    dienste().NB_Laden();
}

void Hauptframe::Hauptframe_Optionen_Hauptframe_Click() { dienste().Optionen(); }

void Hauptframe::handheldmenuefreigeben() { HF_PDA->menuAction()->setEnabled(true); }

void Hauptframe::handheldmenueaktualisieren()
{
    HF_PDA->menuAction()->setEnabled(!einstellungen.Programmverzeichnis.isEmpty());
}

void Hauptframe::Hauptframe_jahresabschluss_hauptframe_Click() { dienste().Jahresab(); }

bool Hauptframe::handheldfrage()
{
    return u_msgbox(QStringLiteral("Übertagung nur starten, wenn der PDA an den Desktop angeschlossen ist\r\n"
                                   "und eine aktive Microsoft ActiveSync Verbindung besteht"),
                    meldung::OkAbbrechenAchtungAbbrechen, QStringLiteral("Sicherheitsabfrage"), this) == antwort::Ok;
}

void Hauptframe::Hauptframe_HF_NB_zum_PDA_Click()
{
    if (!handheldfrage())
        return;
    Tag = tagcode::ZumHandheld;
    dienste().NB_Laden();
}

void Hauptframe::Hauptframe_HF_NB_von_PDA_Click()
{
    if (!handheldfrage())
        return;
    Tag = tagcode::VomHandheldHolen;
    dienste().NB_von_PDA();
}

void Hauptframe::Hauptframe_HF_NB_von_PDA_loe_Click()
{
    if (!handheldfrage())
        return;
    Tag = tagcode::AufHandheldLoeschen;
    dienste().NB_von_PDA();
}

void Hauptframe::androidbefehl(const QString &modus)
{
    Tag = modus;
    dienste().NB_von_Android();
    Tag.clear();
}

void Hauptframe::Hauptframe_HF_Android_send_Click() { androidbefehl(tagcode::AndroidSenden); }
void Hauptframe::Hauptframe_HF_Android_get_Click() { androidbefehl(tagcode::AndroidHolen); }
void Hauptframe::Hauptframe_HF_Android_del_Click() { androidbefehl(tagcode::AndroidLoeschen); }

void Hauptframe::Hauptframe_HF_update_Click() { dienste().updatestarten(this); }

void Hauptframe::Hauptframe_inhalt_Hilfe_Hauptframe_Click()
{
    hilfethemazeigen(QStringLiteral("::/main/willkommenseite.htm"));
}

void Hauptframe::Hauptframe_index_Hilfe_Hauptframe_Click() { hilfeindexzeigen(); }

void Hauptframe::Hauptframe_suchen_Hilfe_Hauptframe_Click() { hilfesuchezeigen(QString()); }

void Hauptframe::Hauptframe_Info_Hilfe_Hauptframe_Click() { show_infoform(this); }

void Hauptframe::Hauptframe_ulmex_Click()
{
    if (!herstellerseiteoeffnen())
        u_msgbox(keinbrowsermeldung(), meldung::Achtung, QStringLiteral("Hinweis"), this);
}
