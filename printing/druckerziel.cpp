/*
 * Wraps one QPrinter as the program's print target, so that drawn pages go to the program's
 * current printer or to a PDF file. Each getter or setter of paper, orientation or page measures
 * first calls abgleichen, which moves m_printer to the current printer and carries the paper over
 * only where that printer offers it. Drawing commands are kept per page in m_seiten, and each page
 * freezes the layout the printer has when that page is first touched. EndDoc then replays all
 * pages through a QPainter, scaled from twips to device pixels, and throws Druckerfehler if the
 * painter cannot start or the job is not taken. Printer() creates the single object on first use
 * and then runs any setup that druckereinrichten left waiting.
 */
#include "printing/druckerziel.h"

#include "core/globals.h"
#include "core/startfehler.h"
#include "platform/druckannahme.h"
#include "platform/druckerkatalog.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <functional>
#include <utility>

// HighResolution makes resolution() the printer's own resolution, which twipsProPixel, textmass
// and EndDoc use together with 1440 twips per inch.
Druckerziel::Druckerziel() : m_printer(QPrinter::HighResolution)
{
    m_schrift = QFont(QStringLiteral("Arial"));
    m_schrift.setPointSizeF(10);
}

Druckerziel::~Druckerziel() = default;

QString Druckerziel::DeviceName() const
{
    const QString name = aktuellerdrucker();
    // An empty current name means none was chosen; a chosen name is returned even when no
    // installed printer has it, unlike benutzterdrucker.
    return name.isEmpty() ? druckerkatalog().standarddrucker() : name;
}

void Druckerziel::setDeviceName(const QString &name) { aktuellendruckersetzen(name); }

QString Druckerziel::benutzterdrucker() const
{
    const QString name = aktuellerdrucker();
    const Druckerkatalog &katalog = druckerkatalog();
    // A name that no installed printer has gives the system default instead.
    return katalog.druckernamen().contains(name) ? name : katalog.standarddrucker();
}

namespace {

// The paper a job keeps on the printer geraet: the one it had where that
// printer offers it, else the settings' paper, else the printer's default,
// else the printer's first.
QPageSize papierfuer(const QString &geraet, const QPageSize &vorher)
{
    const Druckerkatalog &katalog = druckerkatalog();
    const QList<Druckerpapier> angebot = katalog.papiere(geraet);
    if (papierangeboten(angebot, vorher))
        return vorher;
    // The settings' paper code is tried before the printer's default, and a code counts only if
    // papiercodegueltig accepts it and the printer offers its size.
    for (const qint16 code : {einstellungen.drucker.Papier, katalog.werte(geraet).papier})
        if (papiercodegueltig(code) && papierangeboten(angebot, QPageSize(QPageSize::id(code))))
            return QPageSize(QPageSize::id(code));
    const Druckerpapier &erstes = angebot.first();
    // An offered paper may carry its size itself or only a code; a valid size is preferred.
    return erstes.seite.isValid() ? erstes.seite : QPageSize(QPageSize::id(erstes.code));
}

void seitesetzen(QPrinter &drucker, const QPageSize &seite, QPageLayout::Orientation richtung)
{
    // The size is set first and the orientation second, so the page keeps the orientation it had
    // before.
    drucker.setPageSize(seite);
    drucker.setPageOrientation(richtung);
}

} // namespace

// The printer follows the program's current printer (platform/druckerkatalog.h);
// paper and orientation go along, the paper only where the printer offers it.
// The margins are the new printer's own.
void Druckerziel::abgleichen() const
{
    const QString name = aktuellerdrucker();
    // Nothing is matched while output goes to a file, which takes any paper, or while m_printer
    // already follows this name; an empty m_angewandt never equals a name, so it forces a new
    // match.
    if (!m_ausgabedatei.isEmpty() || name == m_angewandt)
        return;
    // Paper and orientation are read before the printer changes, so that the old ones can be
    // carried over.
    const QPageLayout vorher = m_printer.pageLayout();
    const QString geraet = benutzterdrucker();
    // With no printer name, m_printer keeps its printer and only paper and orientation are set
    // again.
    if (!geraet.isEmpty())
        m_printer.setPrinterName(geraet);
    seitesetzen(m_printer, papierfuer(geraet, vorher.pageSize()), vorher.orientation());
    // Stores the chosen name, not benutzterdrucker's fallback, so a later change of the choice is
    // noticed even when both names fall back to the default.
    m_angewandt = name;
}

void Druckerziel::setAusgabedatei(const QString &pfad)
{
    if (pfad == m_ausgabedatei)
        return;
    const QPageLayout vorher = m_printer.pageLayout();
    m_ausgabedatei = pfad;
    m_printer.setOutputFileName(pfad);
    if (!pfad.isEmpty())
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    // A file takes any paper; back on the printer, the paper is checked
    // against it as after a change of printer.
    seitesetzen(m_printer, vorher.pageSize(), vorher.orientation());
    // Clearing m_angewandt makes abgleichen check the paper against the printer again, even though
    // the printer's name has not changed.
    if (pfad.isEmpty()) {
        m_angewandt.reset();
        abgleichen();
    }
}

int Druckerziel::Orientation() const
{
    abgleichen();
    // Gives the codes setOrientation takes: landscape is 2, any other orientation is 1.
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void Druckerziel::setOrientation(int orientation)
{
    abgleichen();
    if (orientation == 1)
        m_printer.setPageOrientation(QPageLayout::Portrait);
    else if (orientation == 2)
        m_printer.setPageOrientation(QPageLayout::Landscape);
}

qint16 Druckerziel::Papier() const
{
    abgleichen();
    return qint16(m_printer.pageLayout().pageSize().windowsId());
}

bool Druckerziel::setPapier(qint16 code)
{
    // Codes that papiercodegueltig rejects are refused, and the paper stays unchanged.
    if (!papiercodegueltig(code))
        return false;
    return setSeitengroesse(QPageSize(QPageSize::id(code)));
}

bool Druckerziel::setSeitengroesse(const QPageSize &groesse)
{
    // abgleichen runs first, so the offer below is the one from the printer the next job goes to.
    abgleichen();
    if (!groesse.isValid())
        return false;
    // A PDF file takes any paper; only a printer must offer it.
    if (m_ausgabedatei.isEmpty() && !papierangeboten(druckerkatalog().papiere(benutzterdrucker()), groesse))
        return false;
    return m_printer.setPageSize(groesse);
}

QPageLayout Druckerziel::seitenlayout() const
{
    abgleichen();
    return m_printer.pageLayout();
}

float Druckerziel::Width() const
{
    abgleichen();
    // Points times 20 gives twips, and fullRect is the whole sheet including margins; e.g. an A4
    // width of 595.28 pt gives about 11906 twips.
    return float(m_printer.pageLayout().fullRect(QPageLayout::Point).width() * 20.0);
}

float Druckerziel::Height() const
{
    abgleichen();
    return float(m_printer.pageLayout().fullRect(QPageLayout::Point).height() * 20.0);
}

QSizeF Druckerziel::flaeche() const
{
    abgleichen();
    // paintRect leaves out the margins, unlike Width and Height.
    return m_printer.pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
}

double Druckerziel::twipsProPixel() const
{
    abgleichen();
    // 1440 twips per inch divided by dots per inch; e.g. at 600 dpi one device pixel is 2.4 twips.
    return 1440.0 / m_printer.resolution();
}

QSizeF Druckerziel::textmass(const QString &zeile, const QFont &schrift) const
{
    abgleichen();
    // The metrics are taken with the printer as paint device, so they hold at its resolution; they
    // are then turned from pixels into twips.
    const QFontMetricsF masse(schrift, &m_printer);
    const double t = 1440.0 / m_printer.resolution();
    return QSizeF(masse.horizontalAdvance(zeile) * t, masse.height() * t);
}

Druckerziel::Seite &Druckerziel::aktuelleSeite()
{
    // Pages are created on demand: the first drawing or NewPage creates page 1.
    if (m_seiten.isEmpty())
        m_seiten.append(Seite{});
    Seite &seite = m_seiten.last();
    // The layout is frozen on first touch, so a later change of paper or orientation affects only
    // pages not yet begun.
    if (!seite.begonnen) {
        seite.layout = seitenlayout();
        seite.begonnen = true;
    }
    return seite;
}

void Druckerziel::malen(const Zeichenbefehl &befehl) { aktuelleSeite().befehle.append(befehl); }

void Druckerziel::NewPage()
{
    // Touching the current page fixes its layout even if nothing was drawn on it, so an empty page
    // still prints on the paper it had.
    aktuelleSeite();
    m_seiten.append(Seite{});
    CurrentX = 0;
    CurrentY = 0;
}

void Druckerziel::EndDoc()
{
    CurrentX = 0;
    CurrentY = 0;
    // If no page was touched, there is nothing to send and no painter is started.
    if (m_seiten.isEmpty())
        return;
    // The pages are taken out before printing, so the list is empty whether the job succeeds or
    // throws, and a second EndDoc does nothing.
    const QList<Seite> seiten = std::exchange(m_seiten, {});
    const QPageLayout danach = seitenlayout();
    // A page that was never begun, such as the one NewPage appends last, prints with the printer's
    // layout as it is now.
    auto layout = [&](const Seite &s) { return s.begonnen ? s.layout : danach; };
    m_printer.setDocName(DocName);
    // The first page's layout must be set before begin, because the painter starts on that page;
    // later pages get theirs before newPage.
    m_printer.setPageLayout(layout(seiten.first()));
    QPainter maler;
    if (!maler.begin(&m_printer)) {
        m_printer.setPageLayout(danach);
        throw Druckerfehler{QStringLiteral("Der Drucker \"%1\" kann nicht drucken.")
                                .arg(m_ausgabedatei.isEmpty() ? benutzterdrucker() : m_ausgabedatei)};
    }
    // Twips to device pixels on both axes; e.g. at 600 dpi s is about 0.417, so 1440 twips become
    // 600 pixels.
    const double s = m_printer.resolution() / 1440.0;
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        if (i > 0) {
            m_printer.setPageLayout(layout(seiten.at(i)));
            m_printer.newPage();
        }
        for (const Zeichenbefehl &b : seiten.at(i).befehle)
            befehlmalen(maler, b, s, s);
    }
    // Ending the painter hands the job to the print system; a queue may still
    // refuse it there, and Qt does not say so itself.
    const bool beendet = maler.end() && m_printer.printerState() != QPrinter::Error;
    // A PDF file goes to no queue, so only a printer job asks druckauftragangenommen.
    const bool angenommen = beendet && (!m_ausgabedatei.isEmpty() || druckauftragangenommen());
    // The layout from before the job is restored before any throw, so the printer's settings do
    // not keep the last page's layout.
    m_printer.setPageLayout(danach);
    if (!angenommen)
        throw Druckerfehler{QStringLiteral("Der Drucker hat den Auftrag nicht angenommen: \"%1\".")
                                .arg(m_ausgabedatei.isEmpty() ? benutzterdrucker() : m_ausgabedatei)};
}

void Druckerziel::KillDoc()
{
    m_seiten.clear();
    CurrentX = 0;
    CurrentY = 0;
}

namespace {

Druckerziel *&druckerobjekt()
{
    // A function-local static is initialised on the first call, so the pointer exists before any
    // use, whatever the order of static initialisation.
    static Druckerziel *drucker = nullptr;
    return drucker;
}

std::function<void(Druckerziel &)> &vorgemerkteEinrichtung()
{
    static std::function<void(Druckerziel &)> einrichten;
    return einrichten;
}

} // namespace

Druckerziel &Printer()
{
    // Never destroyed: a QPrinter must not be torn down after the
    // application object is gone.
    if (!druckerobjekt()) {
        druckerobjekt() = new Druckerziel;
        // exchange clears the waiting setup before calling it, so it runs only once, and a
        // Printer() call inside it finds the object already set.
        if (auto einrichten = std::exchange(vorgemerkteEinrichtung(), nullptr))
            einrichten(*druckerobjekt());
    }
    return *druckerobjekt();
}

void druckereinrichten(std::function<void(Druckerziel &)> einrichten)
{
    // Once the object exists, the setup runs at once; before that, it replaces any setup still
    // waiting, so only the last one is kept.
    if (druckerobjekt())
        einrichten(*druckerobjekt());
    else
        vorgemerkteEinrichtung() = std::move(einrichten);
}
