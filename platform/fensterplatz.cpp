#include "platform/fensterplatz.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The window manager's frame around a shown window; none before it is
// framed (a window never shown reports a frame 1 pixel short).
QMargins rahmenraender(const QWidget *fenster)
{
    if (!fenster->isVisible())
        return {};
    const QRect aussen = fenster->frameGeometry();
    const QRect innen = fenster->geometry();
    const QMargins raender(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                           aussen.bottom() - innen.bottom());
    if (raender.left() < 0 || raender.top() < 0 || raender.right() < 0 || raender.bottom() < 0)
        return {};
    return raender;
}

// A rectangle of groesse centred in flaeche.
QRect zentriert(const QRect &flaeche, const QSize &groesse)
{
    return QRect(QPoint(flaeche.left() + (flaeche.width() - groesse.width()) / 2,
                        flaeche.top() + (flaeche.height() - groesse.height()) / 2),
                 groesse);
}

// A window centred before the window manager framed it was centred with a
// guessed frame. Once the real frame is there, the window moves by half the
// difference, so that the outer frame stands centred; a window placed
// elsewhere meanwhile stays where it was put. A window kept inside an area is
// centred anew with its real frame and kept inside that area again.
class Rahmennachtrag : public QObject {
public:
    static inline const QString name = QStringLiteral("Rahmennachtrag");

    Rahmennachtrag(QWidget *fenster, const QMargins &geschaetzt, const QRect &flaeche = {}, const QRect &bereich = {})
        : QObject(fenster), m_geschaetzt(geschaetzt), m_ort(fenster->pos()), m_flaeche(flaeche), m_bereich(bereich)
    {
        setObjectName(name);
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        auto *fenster = static_cast<QWidget *>(objekt);
        switch (event->type()) {
        case QEvent::Hide:
            deleteLater();
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize: {
            const QMargins echt = rahmenraender(fenster);
            if (!fenster->isVisible() || echt.isNull())
                break;
            fenster->removeEventFilter(this);
            deleteLater();
            if (fenster->pos() != m_ort)
                break;
            QPoint ziel;
            if (m_bereich.isNull()) {
                ziel = m_ort + QPoint((m_geschaetzt.left() + m_geschaetzt.right() - echt.left() - echt.right()) / 2,
                                      (m_geschaetzt.top() + m_geschaetzt.bottom() - echt.top() - echt.bottom()) / 2);
            } else {
                ziel = inflaeche(zentriert(m_flaeche, fenster->size().grownBy(echt)), m_bereich).topLeft();
            }
            if (ziel != m_ort)
                fenster->move(ziel);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QMargins m_geschaetzt;
    QPoint m_ort;
    QRect m_flaeche;
    QRect m_bereich;
};

void zentrieren(QWidget *innen, const QRect &flaeche, const QWidget *vorbild, const QRect &bereich)
{
    if (!innen)
        return;
    QMargins raender = rahmenraender(innen);
    const bool ungerahmt = innen->isWindow() && raender.isNull();
    if (ungerahmt && vorbild)
        raender = rahmenraender(vorbild);
    // Where the window is larger than bereich, its top left corner is inside.
    QRect ziel = zentriert(flaeche, innen->size().grownBy(raender));
    if (!bereich.isNull())
        ziel = inflaeche(ziel, bereich);
    innen->move(ziel.topLeft());
    if (ungerahmt) {
        delete innen->findChild<QObject *>(Rahmennachtrag::name, Qt::FindDirectChildrenOnly);
        new Rahmennachtrag(innen, raender, flaeche, bereich);
    }
}

} // namespace

void fensterzentrieren(QWidget *aussen, QWidget *innen)
{
    if (!innen)
        return;
    if (aussen && !innen->isWindow() && innen->parentWidget() == aussen) {
        innen->move((aussen->width() - innen->width()) / 2, (aussen->height() - innen->height()) / 2);
        return;
    }
    QRect rahmen;
    if (aussen) {
        rahmen = aussen->frameGeometry();
    } else {
        const QScreen *s = innen->screen() ? innen->screen() : QGuiApplication::primaryScreen();
        if (!s)
            return;
        rahmen = s->availableGeometry();
    }
    rahmenzentrieren(innen, rahmen, aussen ? aussen->window() : nullptr);
}

void rahmenzentrieren(QWidget *innen, const QRect &flaeche, const QWidget *vorbild)
{
    zentrieren(innen, flaeche, vorbild, QRect());
}

void rahmenzentrierenimbereich(QWidget *innen, const QRect &flaeche, const QRect &bereich, const QWidget *vorbild)
{
    zentrieren(innen, flaeche, vorbild, bereich);
}

QRect inflaeche(const QRect &fenster, const QRect &flaeche)
{
    if (flaeche.isEmpty())
        return fenster;
    QRect r(fenster.topLeft(), fenster.size().boundedTo(flaeche.size()));
    r.moveLeft(std::clamp(r.left(), flaeche.left(), flaeche.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), flaeche.top(), flaeche.bottom() + 1 - r.height()));
    return r;
}

void fensterinarbeitsflaeche(QWidget *fenster)
{
    if (!fenster)
        return;
    const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect aussen = fenster->frameGeometry();
    const QRect ziel = inflaeche(aussen, s->availableGeometry());
    if (ziel == aussen)
        return;
    if (ziel.size() != aussen.size())
        fenster->resize(fenster->size() - (aussen.size() - ziel.size()));
    fenster->move(ziel.topLeft());
}
