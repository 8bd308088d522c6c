/*
 * Finds the panel's rectangle on the primary screen from the gap between the screen and its work
 * area. It then turns that rectangle into one twips value or docking code, chosen by art.
 */
#include "core/taskleiste.h"

#include "core/twips.h"

#include <QGuiApplication>
#include <QScreen>

QRect taskleistenrechteck(const QRect &b, const QRect &a)
{
    if (a == b || a.isEmpty())
        return QRect();
    // Only the first edge that differs is reported, in the order left, right, top, bottom. For
    // example, screen x 0..1919 with work area left 48 gives a panel at x 0..47.
    if (a.left() > b.left())
        return QRect(QPoint(b.left(), b.top()), QPoint(a.left() - 1, b.bottom()));
    if (a.right() < b.right())
        return QRect(QPoint(a.right() + 1, b.top()), QPoint(b.right(), b.bottom()));
    if (a.top() > b.top())
        return QRect(QPoint(b.left(), b.top()), QPoint(b.right(), a.top() - 1));
    if (a.bottom() < b.bottom())
        return QRect(QPoint(b.left(), a.bottom() + 1), QPoint(b.right(), b.bottom()));
    return QRect();
}

qint32 taskleistenwert(qint32 art, const QRect &leiste, double twipsX, double twipsY)
{
    // Windows-style rectangle: right and bottom lie just outside.
    int links = 0, oben = 0, rechts = 0, unten = 0;
    if (!leiste.isNull()) {
        links = leiste.left();
        oben = leiste.top();
        rechts = leiste.right() + 1;
        unten = leiste.bottom() + 1;
    }
    switch (art) {
    case 0: return qint32(oben * twipsY);
    case 1: return qint32(links * twipsX);
    case 2: return qint32((unten - oben - 2) * twipsY);
    case 3: return qint32((rechts - links - 2) * twipsX);
    case 4:
        // A panel that starts in the top-left corner is judged by its shape: taller than wide
        // gives 1, wider than tall gives 3. For example, a 48×1080 panel gives 1. A square panel,
        // or no panel at all, gives 0.
        if (oben < 1 && links < 1) {
            if (rechts < unten)
                return 1;
            if (rechts > unten)
                return 3;
            return 0;
        }
        // With top 0 but a left edge inside the screen, the panel sits on the right side. With
        // left 0 but a top edge inside the screen, it sits at the bottom.
        if (oben < 1)
            return 2;
        if (links < 1)
            return 4;
        return 0;
    default: return 0;
    }
}

qint32 taskleistemessen(qint32 art)
{
    QRect leiste;
    // Without a GUI application there is no screen and leiste stays null. Arts 0, 1 and 4 then
    // give 0, while 2 and 3 give minus two pixels in twips.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *s = QGuiApplication::primaryScreen())
            leiste = taskleistenrechteck(s->geometry(), s->availableGeometry());
    const double t = twipsProPixel();
    return taskleistenwert(art, leiste, t, t);
}
