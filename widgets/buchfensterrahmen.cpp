#include "widgets/buchfensterrahmen.h"

#include "core/rahmen.h"
#include "core/twips.h"
#include "platform/fensterplatz.h"
#include "platform/formliste.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

class Platzhalter;

// The work area's one watch for the placement helpers of its book windows:
// a filter of each helper on the area would put every event of the area
// through as many filters as there are books.
class Flaechenwache : public QObject {
public:
    // The watch of flaeche, made with its first helper.
    static Flaechenwache *von(QWidget *flaeche)
    {
        static const char *const eigenschaft = "kestroPlatzwache";
        // Only this class sets the property.
        if (QObject *wache = flaeche->property(eigenschaft).value<QObject *>())
            return static_cast<Flaechenwache *>(wache);
        auto *wache = new Flaechenwache(flaeche);
        flaeche->setProperty(eigenschaft, QVariant::fromValue<QObject *>(wache));
        return wache;
    }
    void anmelden(Platzhalter *halter) { m_halter.append(halter); }
    void abmelden(const Platzhalter *halter)
    {
        m_halter.removeIf([halter](const QPointer<Platzhalter> &h) { return h.isNull() || h.data() == halter; });
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    explicit Flaechenwache(QWidget *flaeche) : QObject(flaeche) { flaeche->installEventFilter(this); }
    QList<QPointer<Platzhalter>> m_halter;
};

// Keeps a restored book window inside the work area until it is moved or
// sized by anything else.
class Platzhalter : public QObject {
public:
    Platzhalter(QMdiSubWindow *rahmen, const QRect &gewuenscht)
        : QObject(rahmen), m_rahmen(rahmen), m_gewuenscht(gewuenscht)
    {
        if (QMdiArea *bereich = rahmen->mdiArea())
            m_flaeche = bereich->viewport();
        anwenden();
        rahmen->installEventFilter(this);
        if (m_flaeche)
            Flaechenwache::von(m_flaeche)->anmelden(this);
    }

    // The area was resized or shown.
    void anwenden()
    {
        // A maximised or minimised frame has the area's place or its icon's;
        // it keeps the normal placement it was given before for its return.
        if (m_rahmen->isMaximized() || m_rahmen->isMinimized())
            return;
        QRect ziel = m_gewuenscht;
        // An area that is not shown has no size yet; a window larger than
        // the screen's work area is too large in any case.
        if (m_flaeche && m_flaeche->isVisible())
            ziel = inflaeche(ziel, m_flaeche->rect());
        else if (const QScreen *s = m_rahmen->screen())
            ziel = inflaeche(ziel, QRect(QPoint(0, 0), s->availableGeometry().size()));
        m_setzend = true;
        m_rahmen->setGeometry(ziel);
        m_setzend = false;
        m_gesetzt = m_rahmen->geometry();
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        const QEvent::Type art = event->type();
        if (objekt == m_rahmen && (art == QEvent::Move || art == QEvent::Resize) && !m_setzend &&
            m_rahmen->geometry() != m_gesetzt)
            loslassen();
        return false;
    }

private:
    void loslassen()
    {
        m_rahmen->removeEventFilter(this);
        if (m_flaeche)
            Flaechenwache::von(m_flaeche)->abmelden(this);
        deleteLater();
    }

    QMdiSubWindow *m_rahmen;
    QPointer<QWidget> m_flaeche;
    QRect m_gewuenscht;
    QRect m_gesetzt;
    bool m_setzend = false;
};

bool Flaechenwache::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type art = event->type();
    if (art != QEvent::Resize && art != QEvent::Show)
        return false;
    // The newest first, as the helpers' own filters ran; a helper may let go meanwhile.
    const QList<QPointer<Platzhalter>> halter = m_halter;
    for (auto h = halter.crbegin(); h != halter.crend(); ++h)
        if (*h)
            (*h)->anwenden();
    // Helpers of frames closed meanwhile leave with them.
    m_halter.removeIf([](const QPointer<Platzhalter> &h) { return h.isNull(); });
    return false;
}

} // namespace

void buchfensterplatzieren(QMdiSubWindow *rahmen, const Buchfensterplatz &platz)
{
    QRect ziel(twipsZuPixel(platz.links), twipsZuPixel(platz.oben), twipsZuPixel(platz.breite),
               twipsZuPixel(platz.hoehe));
    // A book without a size of its own (new, or read in part) gets a usual one.
    if (ziel.width() <= 0 || ziel.height() <= 0) {
        const QSize bereich = rahmen->mdiArea() ? rahmen->mdiArea()->viewport()->size() : QSize();
        ziel.setSize(QSize(std::max(bereich.width() * 2 / 3, 640), std::max(bereich.height() * 2 / 3, 400)));
    }
    new Platzhalter(rahmen, ziel);
}

Buchfensterplatz buchfensterplatz(QWidget *rahmen)
{
    Buchfensterplatz platz;
    platz.zustand = rahmen->isMinimized() ? 1 : rahmen->isMaximized() ? 2 : 0;
    if (platz.zustand != 0)
        rahmen->showNormal();
    const QRect g = rahmen->geometry();
    platz.links = float(pixelZuTwips(g.left()));
    platz.oben = float(pixelZuTwips(g.top()));
    platz.breite = float(pixelZuTwips(g.width()));
    platz.hoehe = float(pixelZuTwips(g.height()));
    return platz;
}

void buchfensterzustandzurueck(QWidget *rahmen, quint8 zustand)
{
    if (zustand == 1)
        rahmen->showMinimized();
    else if (zustand == 2)
        rahmen->showMaximized();
}

void werbungnachletztembuch(const QWidget *fenster)
{
    Rahmen *haupt = ::rahmen();
    if (!haupt)
        return;
    const QWidget *hauptfenster = haupt->fenster();
    const QWidget *werbung = haupt->werbungfenster();
    if (!formliste::erstes([&](const QWidget *w) { return w != fenster && w != hauptfenster && w != werbung; }))
        haupt->werbungzeigen();
}
