// The correction window's menu commands: grade books, the portal export,
// renaming, printing, further correction books, the calculator, the portal
// marks, the grade transfer into the grade book and the grades of another
// correction book.
#include "correction/korrekturbuch.h"

#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchgitter.h"
#include "core/notenbuchprotokoll.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "correction/korrekturbuchmenue.h"
#include "correction/korrekturzeilen.h"
#include "correction/notenuebertrag.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/programmstart.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterliste.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The column chooser in twips.
constexpr int optionsbreite = 1695;
constexpr int optionshoehe = 375;
constexpr int optionsoben = 240;
constexpr int feldhoehe = 3255;
constexpr int abbruchoben = 2640;
constexpr int abbruchbreite = 1455;
constexpr int abbruchhoehe = 495;

const QColor belegtfarbe(255, 0, 0);
const QColor freifarbe(0, 255, 0);
// Red cannot be read on the highlight blue of the panel: a taken column's
// caption stands on a light field of its own.
const QColor belegtgrund(255, 255, 255);

QString meldungstitel() { return QStringLiteral("Sicherheitsabfrage"); }

// The path without the file's extension. A book and its correction books
// share it; the extension is what follows the last full stop, since a
// book's name may hold one of its own.
QString ohneendung(const QString &pfad)
{
    const qsizetype punkt = pfad.lastIndexOf(u'.');
    const qsizetype ordner = std::max(pfad.lastIndexOf(u'/'), pfad.lastIndexOf(u'\\'));
    return punkt > ordner ? pfad.left(punkt) : pfad;
}

} // namespace

// ---- connections and states ---------------------------------------------------

void Korrekturbuch::befehlsmenueverbinden()
{
    Korrekturbuchmenue *m = Menueleiste;
    const auto an = [this](QAction *a, void (Korrekturbuch::*f)()) {
        befehlverbinden(a, [this, f] { (this->*f)(); });
    };
    an(m->KB_NB_selbst, &Korrekturbuch::Korrekturbuch_KB_NB_selbst_Click);
    an(m->KB_NB_vdat, &Korrekturbuch::Korrekturbuch_KB_NB_vdat_Click);
    an(m->KB_nboeffnen, &Korrekturbuch::Korrekturbuch_KB_nboeffnen_Click);
    an(m->KB_Infoportalexport, &Korrekturbuch::Korrekturbuch_KB_Infoportalexport_Click);
    an(m->KB_namen_aendern, &Korrekturbuch::Korrekturbuch_KB_namen_aendern_Click);
    an(m->kblisten, &Korrekturbuch::Korrekturbuch_kblisten_Click);
    an(m->KB_uebertrag, &Korrekturbuch::Korrekturbuch_KB_uebertrag_Click);
    an(m->kb_neukb, &Korrekturbuch::Korrekturbuch_kb_neukb_Click);
    an(m->kb_alteskb, &Korrekturbuch::Korrekturbuch_kb_alteskb_Click);
    an(m->kb_calc, &Korrekturbuch::Korrekturbuch_kb_calc_Click);
    an(m->KB_pop_uebertrag, &Korrekturbuch::Korrekturbuch_KB_pop_uebertrag_Click);
    an(m->KB_popup_infoum, &Korrekturbuch::Korrekturbuch_KB_popup_infoum_Click);
    an(m->KB_popup_infoalleum, &Korrekturbuch::Korrekturbuch_KB_popup_infoalleum_Click);
    connect(Abbruch, &QPushButton::clicked, this, &Korrekturbuch::Korrekturbuch_Abbruch_Click);
    // Another window's transfer may have started or ended since.
    for (QMenu *menue : {m->KB_datei, m->kboptionen, m->kb_listen_aus, m->kb_korrekturen, m->KB_popup})
        connect(menue, &QMenu::aboutToShow, this, &Korrekturbuch::menuezustandsetzen);
}

void Korrekturbuch::menuezustandsetzen()
{
    const Dienste &d = dienste();
    Korrekturbuchmenue *m = Menueleiste;
    m->KB_NB_selbst->setEnabled(bool(d.NB_Selbstanlegen));
    m->KB_NB_vdat->setEnabled(d.NB_VonDisk_Info && d.NB_Vondisk && d.NB_Selbstanlegen);
    m->KB_nboeffnen->setEnabled(bool(d.NB_Laden));
    m->KB_Infoportalexport->setEnabled(bool(d.NB_Export));
    m->KB_namen_aendern->setEnabled(bool(d.Schuelername));
    m->KB_aendern->setEnabled(bool(d.KB_Anlegen));
    m->kblisten->setEnabled(!standarddrucker.isEmpty() && d.KB_Druck);
    m->KB_uebertrag->setEnabled(!uebertragaktiv);
    m->kb_neukb->setEnabled(bool(d.KB_Anlegen));
    m->kb_alteskb->setEnabled(bool(d.KB_Laden));
    m->kbstatistik->setEnabled(bool(d.KB_statistikform));
    m->kb_calc->setEnabled(true);
    m->KB_pop_uebertrag->setEnabled(!uebertragaktiv && d.KB_Laden);
    m->KB_popup_infoum->setEnabled(true);
    m->KB_popup_infoalleum->setEnabled(true);
}

void Korrekturbuch::titelsetzen()
{
    setWindowTitle(QStringLiteral("Korrekturbuch: ") + buch.bezeichnung + QStringLiteral(" (") + buch.fach +
                   QStringLiteral(") - ") + buch.arbeit.left(10) + QStringLiteral(" . . ."));
}

QWidget *Korrekturbuch::notenbuchfenster(bool laden)
{
    // The grade book open under whatever spelling of its path.
    const QString pfad = ohneendung(Tag) + QStringLiteral(".dat");
    if (QWidget *fenster = buchfensterzudatei(pfad); fenster && formliste::name(fenster) == u"Notenbuch")
        return fenster;
    if (!laden)
        return nullptr;
    const Beschaeftigt warten(wartet);
    if (u_msgbox(QStringLiteral("Notenbuch nicht geladen!\r\nJetzt laden ?"), meldung::JaNein, meldungstitel(),
                 rahmenfenster())
        == antwort::Nein)
        return nullptr;
    // A grade book that is gone would open as an empty window.
    if (!QFileInfo(pfad).isFile()) {
        u_msgbox(QStringLiteral("Das Notenbuch \"%1\" ist nicht vorhanden.").arg(pfad), meldung::Stopp,
                 QStringLiteral("Fehlermeldung"), rahmenfenster());
        return nullptr;
    }
    if (!dienste().notenbuchErzeugen)
        return nullptr;
    rahmentagsetzen(pfad);
    // The window this call created, not whichever came last.
    QPointer<QWidget> fenster = dienste().notenbuchErzeugen();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    fokusnehmen();
    return fenster;
}

// ---- grade books ------------------------------------------------------------------

void Korrekturbuch::Korrekturbuch_KB_NB_selbst_Click()
{
    Rahmen *haupt = ::rahmen();
    if (!haupt || !dienste().NB_Selbstanlegen)
        return;
    notenbuchleeren(nbuebergabe);
    haupt->tag() = tagcode::NeuesBuch;
    dienste().NB_Selbstanlegen();
    neuesbuchnachvorn();
}

void Korrekturbuch::Korrekturbuch_KB_NB_vdat_Click()
{
    const Beschaeftigt warten(wartet);
    if (!notenbuchvondatentraeger())
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    neuesbuchnachvorn();
}

void Korrekturbuch::Korrekturbuch_KB_nboeffnen_Click()
{
    Rahmen *haupt = ::rahmen();
    if (!haupt || !dienste().NB_Laden)
        return;
    haupt->tag() = tagcode::Oeffnen;
    dienste().NB_Laden();
    if (buchfensterindex > 0)
        buchnachvorn(formliste::an(buchfensterindex));
}

// ---- portal, pupils, printing ---------------------------------------------------------

void Korrekturbuch::Korrekturbuch_KB_Infoportalexport_Click()
{
    if (!dienste().NB_Export)
        return;
    // An empty grade book with this book's exam: the export takes the exam.
    Notenbuchdaten keines;
    notenbuchleeren(keines);
    const QList<int> neu = dienste().NB_Export(this, keines, buch);
    for (const int z : neu)
        faerben(kf->Cols() - 2, z);
    if (!neu.isEmpty())
        geaendert = true;
}

void Korrekturbuch::Korrekturbuch_KB_namen_aendern_Click()
{
    const int z = kf->Row() - 3;
    if (!dienste().Schuelername || z < 0 || z >= std::min<int>(buch.schuelerzahl, hoechstSchueler))
        return;
    // Changed by a new name only: a cancelled dialog or the same name leaves the book as it was.
    const std::optional<QString> name = dienste().Schuelername(tagcode::Umbenennen + buch.zeilen[size_t(z)].name);
    if (!name)
        return;
    if (*name != buch.zeilen[size_t(z)].name)
        geaendert = true;
    buch.zeilen[size_t(z)].name = *name;
    const Sanduhr sanduhr;
    korrekturzeilensortieren(buch);
    // The grid keeps the keyboard meanwhile: hidden or disabled, it would
    // hand it to another book. The rebuild ends on the first pupil's first entry.
    s_ins_gitter();
}

void Korrekturbuch::Korrekturbuch_kblisten_Click()
{
    Rahmen *haupt = ::rahmen();
    if (!haupt || !dienste().KB_Druck)
        return;
    kbuebergabe = buch;
    dienste().KB_Druck();
}

void Korrekturbuch::Korrekturbuch_KB_popup_infoum_Click()
{
    const int z = kf->Row() - 3;
    if (z < 0 || z >= std::min<int>(buch.schuelerzahl, hoechstSchueler))
        return;
    buch.zeilen[size_t(z)].portalmarke = !buch.zeilen[size_t(z)].portalmarke;
    faerben(kf->Cols() - 2, z);
    geaendert = true;
}

void Korrekturbuch::Korrekturbuch_KB_popup_infoalleum_Click()
{
    const int ergebnis = kf->Cols() - 2;
    for (int z = 0; z < std::min<int>(buch.schuelerzahl, hoechstSchueler); ++z) {
        Korrekturzeile &zeile = buch.zeilen[size_t(z)];
        if (zeile.eintraege[size_t(ergebnis)].trimmed().isEmpty())
            continue;
        zeile.portalmarke = !zeile.portalmarke;
        faerben(ergebnis, z);
        // Without any result every mark stays: nothing changed.
        geaendert = true;
    }
}

// ---- further correction books, calculator ------------------------------------------------

void Korrekturbuch::Korrekturbuch_kb_neukb_Click()
{
    if (auto *nb = dynamic_cast<Notenbuchprotokoll *>(notenbuchfenster(true))) {
        nb->neuesKorrekturbuch();
        neuesbuchnachvorn();
    }
}

void Korrekturbuch::Korrekturbuch_kb_alteskb_Click()
{
    auto *nb = dynamic_cast<Notenbuchprotokoll *>(notenbuchfenster(true));
    if (!nb)
        return;
    buchfensterindex = -1;
    nb->altesKorrekturbuch();
    // The book chosen comes forward; nothing chosen, the user goes on here.
    if (buchfensterindex > 0)
        buchnachvorn(formliste::an(buchfensterindex));
}

void Korrekturbuch::Korrekturbuch_kb_calc_Click()
{
    QString fehler;
    if (!programmstarten(einstellungen.Rechner, &fehler))
        u_msgbox(fehler + QStringLiteral("\r\nDer Rechner wird in kestro.ini unter [Allgemein] Rechner eingestellt."),
                 meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
}

// ---- grade transfer -------------------------------------------------------------------

void Korrekturbuch::Korrekturbuch_Abbruch_Click() { Abbruch->hide(); }

void Korrekturbuch::spaltenwahlaufbauen(Notenbuchprotokoll &nb)
{
    const FlexGrid *nf = nb.gitter();
    const int n = std::max(nf->Cols() - nfspalte::ErsteNote, 0);
    const Spaltenwahl plan = spaltenwahlplanen(n, optionsbreite, optionshoehe, optionsoben, abbruchbreite);
    const int breite = twipsZuPixel(plan.breite);
    const int hoehe = twipsZuPixel(feldhoehe);
    Frame1->setGeometry((width() - breite) / 2, (height() - hoehe) / 2, breite, hoehe);
    Abbruch->setGeometry(twipsRechteck(plan.abbruchlinks, abbruchoben, abbruchbreite, abbruchhoehe));
    // A grade book without columns offers only the cancel button.
    Option1[0]->setVisible(n > 0);
    for (int c = 0; c < n; ++c) {
        QStringList zellen;
        for (int r = 1; r < nf->Rows(); ++r)
            zellen << nf->TextMatrix(r, c + nfspalte::ErsteNote);
        const bool frei = notenspaltefrei(zellen);
        QRadioButton *option = c == 0 ? Option1[0] : new QRadioButton(Frame1);
        if (c > 0) {
            option->setObjectName(QStringLiteral("Option1"));
            Option1.append(option);
        }
        const QPoint ort = plan.optionen[c];
        option->setGeometry(twipsRechteck(ort.x(), ort.y(), optionsbreite, optionshoehe));
        const QString kopf = nf->TextMatrix(0, c + nfspalte::ErsteNote);
        option->setText(kopf + (frei ? QStringLiteral(" (frei)") : QStringLiteral(" (belegt!)")));
        option->setProperty("Spaltenkopf", kopf);
        option->setProperty("frei", frei);
        QPalette farben = option->palette();
        farben.setColor(QPalette::WindowText, frei ? freifarbe : belegtfarbe);
        farben.setColor(option->backgroundRole(), belegtgrund);
        option->setPalette(farben);
        option->setAutoFillBackground(!frei);
        option->show();
    }
    Frame1->show();
    Frame1->raise();
    QCoreApplication::processEvents();
}

int Korrekturbuch::spaltenwahlabwarten(const QPointer<QWidget> &notenbuch)
{
    const auto gewaehlt = [this] {
        for (int k = 0; k < Option1.size(); ++k)
            if (Option1[k]->isChecked())
                return k;
        return -1;
    };
    // The wait ends with a choice, with Abbruch (which hides itself first)
    // or when the grade book goes away.
    QEventLoop schleife;
    for (QRadioButton *option : std::as_const(Option1))
        connect(option, &QRadioButton::toggled, &schleife, &QEventLoop::quit);
    connect(Abbruch, &QPushButton::clicked, &schleife, &QEventLoop::quit);
    if (notenbuch)
        connect(notenbuch, &QObject::destroyed, &schleife, &QEventLoop::quit);
    QCoreApplication::processEvents();
    // The focus on Abbruch, so that no option is chosen by taking the focus.
    Abbruch->setFocus();
    while (!Abbruch->isHidden() && gewaehlt() < 0 && notenbuch)
        schleife.exec();
    return Abbruch->isHidden() ? -1 : gewaehlt();
}

void Korrekturbuch::spaltenwahlabbauen()
{
    // The grid takes the keyboard back before the chooser goes: hidden with
    // it, the chooser would hand it to another book.
    if (Frame1->isAncestorOf(focusWidget()))
        kf->setFocus();
    Abbruch->show();
    Frame1->hide();
    while (Option1.size() > 1)
        delete Option1.takeLast();
    Option1[0]->setAutoExclusive(false);
    Option1[0]->setChecked(false);
    Option1[0]->setAutoExclusive(true);
    Option1[0]->show();
}

void Korrekturbuch::Korrekturbuch_KB_uebertrag_Click()
{
    if (uebertragaktiv)
        return;
    uebertragaktiv = true;
    menuezustandsetzen();
    // Every way out of the command ends here.
    struct Ende {
        Korrekturbuch *fenster;
        ~Ende()
        {
            fenster->spaltenwahlabbauen();
            uebertragaktiv = false;
            fenster->menuezustandsetzen();
        }
    } ende{this};

    QPointer<QWidget> fenster = notenbuchfenster(true);
    auto *nb = dynamic_cast<Notenbuchprotokoll *>(fenster.data());
    if (!nb)
        return;
    if (nb->buchbeschaedigt()) {
        u_msgbox(QStringLiteral("Das Notenbuch konnte nicht vollständig gelesen werden.\r\n"
                                "In dieses Notenbuch werden keine Noten übertragen."),
                 meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
        return;
    }
    spaltenwahlaufbauen(*nb);
    const int gewaehlt = spaltenwahlabwarten(fenster);
    if (Abbruch->isHidden())
        return;
    const QString kopf = gewaehlt >= 0 ? Option1[gewaehlt]->property("Spaltenkopf").toString() : QString();
    bool frei = gewaehlt >= 0 && Option1[gewaehlt]->property("frei").toBool();

    // The grade book stayed usable during the wait: it may have lost the column.
    const auto spaltefehlt = [&] {
        if (!fenster) {
            u_msgbox(QStringLiteral("Das Notenbuch ist nicht mehr geöffnet.\r\nEs wurden keine Noten übertragen."),
                     meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
            return true;
        }
        const FlexGrid *nf = nb->gitter();
        const int c = gewaehlt + nfspalte::ErsteNote;
        if (c < nf->Cols() && nf->TextMatrix(0, c) == kopf)
            return false;
        u_msgbox(QStringLiteral("Die gewählte Spalte \"%1\" gibt es im Notenbuch nicht mehr.\r\n"
                                "Es wurden keine Noten übertragen.")
                     .arg(kopf),
                 meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
        return true;
    };
    if (spaltefehlt())
        return;
    {
        const FlexGrid *nf = nb->gitter();
        QStringList zellen;
        for (int r = 1; r < nf->Rows(); ++r)
            zellen << nf->TextMatrix(r, gewaehlt + nfspalte::ErsteNote);
        frei = frei && notenspaltefrei(zellen);
    }
    if (!frei) {
        if (u_msgbox(QStringLiteral("Gewählte Spalte im Notenbuch ist nicht leer!\r\nNoten trotzdem überschreiben?"),
                     meldung::JaNein, meldungstitel(), rahmenfenster())
            == antwort::Nein)
            return;
        if (spaltefehlt())
            return;
    }

    nb->geaendertmelden();
    const Sanduhr sanduhr;
    // No repaint per grade; the window shows the column when all are in.
    fenster->setUpdatesEnabled(false);
    QList<qint32> schluessel;
    const FlexGrid *nf = nb->gitter();
    for (int r = 1; r < nf->Rows(); ++r)
        schluessel << nf->RowData(r);
    for (const Notenschreiben &s : uebertragsliste(buch, schluessel)) {
        if (!fenster)
            break;
        nb->noteuebertragen(s.zeile, gewaehlt, s.note, s.portalmarke);
    }
    if (fenster)
        fenster->setUpdatesEnabled(true);
}

// ---- grades from another correction book --------------------------------------------------

void Korrekturbuch::Korrekturbuch_KB_pop_uebertrag_Click()
{
    if (uebertragaktiv || wartet)
        return;
    const int r0 = kf->Row();
    const int c0 = kf->Col();
    const int c = c0;
    if (c < 2 || c >= kf->Cols())
        return;
    // The chooser, the load of the other book and the question all wait:
    // meanwhile this window stays.
    const Beschaeftigt warten(wartet);
    const auto zurueck = [&] {
        fokusnehmen();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const Eigenbewegung bewegung(*this);
        kf->setCol(c0);
        kf->setRow(r0);
    };
    auto *nb = dynamic_cast<Notenbuchprotokoll *>(notenbuchfenster(true));
    if (!nb)
        return;
    buchfensterindex = -1;
    nb->altesKorrekturbuch();
    if (buchfensterindex == -1) {
        zurueck();
        return;
    }
    QPointer<Korrekturbuch> anderes;
    {
        const Sanduhr sanduhr;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        anderes = qobject_cast<Korrekturbuch *>(formliste::an(buchfensterindex));
    }
    // This book itself would read its own grades and then close its own window.
    if (!anderes || anderes == this) {
        zurueck();
        return;
    }
    const int n = std::min<int>(buch.schuelerzahl, hoechstSchueler);
    const bool belegt = std::any_of(buch.zeilen.begin(), buch.zeilen.begin() + n,
                                    [c](const Korrekturzeile &z) { return !z.eintraege[size_t(c - 1)].isEmpty(); });
    if (belegt
        && u_msgbox(QStringLiteral("Notenspalte Aufgabe ") + buch.aufbau.ueberschrift1[size_t(c - 1)] +
                        QStringLiteral(" ist nicht leer !\r\nTrotzdem übertragen?"),
                    meldung::JaNein, meldungstitel(), rahmenfenster())
               == antwort::Nein) {
        zurueck();
        return;
    }
    if (!anderes) {
        zurueck();
        return;
    }
    {
        const Sanduhr sanduhr;
        const FlexGrid *andereskf = anderes->kf;
        const QListWidget *andereschluessel = anderes->schluessel;
        for (int i = 0; i < n; ++i) {
            const QString eigener = schluessel->item(i) ? schluessel->item(i)->text() : QString();
            for (int k = 0; k < andereschluessel->count(); ++k) {
                if (andereschluessel->item(k)->text() != eigener)
                    continue;
                const QString note = andereskf->TextMatrix(k + 3, andereskf->Cols() - 1);
                buch.zeilen[size_t(i)].eintraege[size_t(c - 1)] = note;
                {
                    const Eigenbewegung bewegung(*this);
                    kf->setRow(i + 3);
                }
                kf->setTextMatrix(i + 3, c, note);
                summeberechnen();
                break;
            }
        }
    }
    kbstatusaktualisieren();
    geaendert = true;
    anderes->rahmen()->close();
    zurueck();
}
