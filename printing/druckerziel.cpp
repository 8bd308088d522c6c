#include "printing/druckerziel.h"

#include "core/startfehler.h"
#include "platform/druckannahme.h"
#include "platform/druckerkatalog.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <functional>
#include <utility>

Druckerziel::Druckerziel() : m_printer(QPrinter::HighResolution)
{
    m_schrift = QFont(QStringLiteral("Arial"));
    m_schrift.setPointSizeF(10);
}

Druckerziel::~Druckerziel() = default;

QString Druckerziel::DeviceName() const
{
    const QString name = aktuellerdrucker();
    return name.isEmpty() ? druckerkatalog().standarddrucker() : name;
}

void Druckerziel::setDeviceName(const QString &name) { aktuellendruckersetzen(name); }

QString Druckerziel::benutzterdrucker() const
{
    const QString name = aktuellerdrucker();
    const Druckerkatalog &katalog = druckerkatalog();
    return katalog.druckernamen().contains(name) ? name : katalog.standarddrucker();
}

namespace {

// Paper and orientation carry over to another printer; the margins are the
// new printer's own.
void papierbehalten(QPrinter &drucker, const QPageLayout &vorher)
{
    drucker.setPageSize(vorher.pageSize());
    drucker.setPageOrientation(vorher.orientation());
}

} // namespace

// The printer follows the program's current printer (platform/druckerkatalog.h).
void Druckerziel::abgleichen() const
{
    const QString name = aktuellerdrucker();
    if (!m_ausgabedatei.isEmpty() || name == m_angewandt)
        return;
    const QPageLayout vorher = m_printer.pageLayout();
    if (const QString geraet = benutzterdrucker(); !geraet.isEmpty())
        m_printer.setPrinterName(geraet);
    papierbehalten(m_printer, vorher);
    m_angewandt = name;
}

void Druckerziel::setAusgabedatei(const QString &pfad)
{
    if (pfad == m_ausgabedatei)
        return;
    const QPageLayout vorher = m_printer.pageLayout();
    m_ausgabedatei = pfad;
    if (pfad.isEmpty()) {
        m_printer.setOutputFileName(QString());
        m_angewandt.clear();
        abgleichen();
    } else {
        m_printer.setOutputFileName(pfad);
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    }
    papierbehalten(m_printer, vorher);
}

int Druckerziel::Orientation() const
{
    abgleichen();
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
    const QPageSize groesse(QPageSize::id(code));
    if (!groesse.isValid() || groesse.id() == QPageSize::Custom)
        return false;
    return setSeitengroesse(groesse);
}

bool Druckerziel::setSeitengroesse(const QPageSize &groesse)
{
    abgleichen();
    if (!groesse.isValid())
        return false;
    // A paper with a Windows code must be on the printer's list; one without
    // comes from the printer's own choice in its dialog.
    const int code = groesse.windowsId();
    const bool mitCode = code > 0 && QPageSize::id(code) != QPageSize::Custom;
    if (m_ausgabedatei.isEmpty() && mitCode) {
        const QList<Druckerpapier> angebot = druckerkatalog().papiere(benutzterdrucker());
        const bool angeboten = std::any_of(angebot.begin(), angebot.end(),
                                           [code](const Druckerpapier &p) { return p.code == code; });
        if (!angebot.isEmpty() && !angeboten)
            return false;
    }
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
    return m_printer.pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
}

double Druckerziel::twipsProPixel() const
{
    abgleichen();
    return 1440.0 / m_printer.resolution();
}

QSizeF Druckerziel::textmass(const QString &zeile, const QFont &schrift) const
{
    abgleichen();
    const QFontMetricsF masse(schrift, &m_printer);
    const double t = 1440.0 / m_printer.resolution();
    return QSizeF(masse.horizontalAdvance(zeile) * t, masse.height() * t);
}

Druckerziel::Seite &Druckerziel::aktuelleSeite()
{
    if (m_seiten.isEmpty())
        m_seiten.append(Seite{});
    Seite &seite = m_seiten.last();
    if (!seite.begonnen) {
        seite.layout = seitenlayout();
        seite.begonnen = true;
    }
    return seite;
}

void Druckerziel::malen(const Zeichenbefehl &befehl) { aktuelleSeite().befehle.append(befehl); }

void Druckerziel::NewPage()
{
    aktuelleSeite();
    m_seiten.append(Seite{});
    CurrentX = 0;
    CurrentY = 0;
}

void Druckerziel::EndDoc()
{
    CurrentX = 0;
    CurrentY = 0;
    if (m_seiten.isEmpty())
        return;
    const QList<Seite> seiten = std::exchange(m_seiten, {});
    const QPageLayout danach = seitenlayout();
    auto layout = [&](const Seite &s) { return s.begonnen ? s.layout : danach; };
    m_printer.setDocName(DocName);
    m_printer.setPageLayout(layout(seiten.first()));
    QPainter maler;
    if (!maler.begin(&m_printer)) {
        m_printer.setPageLayout(danach);
        throw Druckerfehler{QStringLiteral("Der Drucker \"%1\" kann nicht drucken.")
                                .arg(m_ausgabedatei.isEmpty() ? benutzterdrucker() : m_ausgabedatei)};
    }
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
    const bool angenommen = beendet && (!m_ausgabedatei.isEmpty() || druckauftragangenommen());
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
        if (auto einrichten = std::exchange(vorgemerkteEinrichtung(), nullptr))
            einrichten(*druckerobjekt());
    }
    return *druckerobjekt();
}

void druckereinrichten(std::function<void(Druckerziel &)> einrichten)
{
    if (druckerobjekt())
        einrichten(*druckerobjekt());
    else
        vorgemerkteEinrichtung() = std::move(einrichten);
}
