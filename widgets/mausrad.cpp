/*
 * Turns wheel events on hooked windows into one-row grid scrolls: a single filter object serves
 * every window, and rollgitter picks the grid by the caption's first two letters.
 */
#include "widgets/mausrad.h"

#include "platform/flexgrid.h"

#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

class Radhaken : public QObject {
public:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !objekt->isWidgetType())
            return false;
        const auto *rad = static_cast<QWheelEvent *>(event);
        int drehung = rad->angleDelta().y();
        if (drehung == 0)
            drehung = rad->pixelDelta().y();
        if (drehung == 0)
            return false;
        auto *fenster = static_cast<QWidget *>(objekt);
        // Away from the user scrolls up; one event is one row, however far it turned.
        if (drehung > 0)
            aufwaertsrollen(fenster);
        else
            abwaertsrollen(fenster);
        // Returning true keeps the window's own wheel handling from acting as well.
        event->accept();
        return true;
    }
};

Radhaken &haken()
{
    static Radhaken h;
    return h;
}

FlexGrid *rollgitter(QWidget *fenster)
{
    if (!fenster)
        return nullptr;
    const QString art = fenster->windowTitle().left(2);
    if (art == u"No")
        return fenster->findChild<FlexGrid *>(QStringLiteral("nf"));
    if (art == u"Ko")
        return fenster->findChild<FlexGrid *>(QStringLiteral("kf"));
    // Windows with other captions, or without that grid, get nullptr, and the scroll functions
    // then do nothing.
    return nullptr;
}

} // namespace

void radeinhaengen(QWidget *fenster)
{
    if (fenster)
        fenster->installEventFilter(&haken());
}

void radaushaengen(QWidget *fenster)
{
    if (fenster)
        fenster->removeEventFilter(&haken());
}

void aufwaertsrollen(QWidget *fenster)
{
    // TopRow stops at 1: from 2 it goes to 1, and from 1 it stays.
    if (FlexGrid *gitter = rollgitter(fenster); gitter && gitter->TopRow() > 1)
        gitter->setTopRow(gitter->TopRow() - 1);
}

void abwaertsrollen(QWidget *fenster)
{
    // With 30 rows, TopRow goes no further than 29.
    if (FlexGrid *gitter = rollgitter(fenster); gitter && gitter->TopRow() < gitter->Rows() - 1)
        gitter->setTopRow(gitter->TopRow() + 1);
}
