/*
 * Wraps Qt dialogs and geometry for three chores. It fills an in/out string with a chosen folder
 * or printer, centres one widget over another or over the screen, and writes a text filter's
 * result back to a line edit.
 */
#include "core/fensterhilfen.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QScreen>

namespace {
QString startordner;
} // namespace

void ordnerwaehlen(QWidget *besitzer, const QString &titel, int art, QString &pfad)
{
    if (!pfad.isEmpty())
        startordner = pfad;
    const QString start = pfad;
    // Clearing pfad before any dialog makes a cancel leave it empty; art 4, 5 and unknown values
    // do the same.
    pfad.clear();
    QCoreApplication::processEvents();
    switch (art) {
    case 0:
    case 1:
    case 2:
        pfad = QFileDialog::getExistingDirectory(besitzer, titel, start);
        break;
    case 3: {
        const QStringList drucker = QPrinterInfo::availablePrinterNames();
        bool ok = false;
        // A non-editable list preselecting the first printer; ok is false when cancelled.
        const QString wahl = QInputDialog::getItem(besitzer, titel, titel, drucker, 0, false, &ok);
        if (ok)
            pfad = wahl;
        break;
    }
    default:
        break;
    }
}

void fensterzentrieren(QWidget *aussen, QWidget *innen)
{
    if (!innen)
        return;
    // A child's position is relative to its parent, so only the size difference counts: a 400-wide
    // parent and a 100-wide child put the child at x 150.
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
    const QRect eigen = innen->frameGeometry();
    innen->move(rahmen.left() + (rahmen.width() - eigen.width()) / 2,
                rahmen.top() + (rahmen.height() - eigen.height()) / 2);
}

void eingabefiltern(QLineEdit *feld, Gefiltert (*filter)(const QString &, int))
{
    const Gefiltert g = filter(feld->text(), feld->cursorPosition());
    if (g.text != feld->text())
        feld->setText(g.text);
    feld->setCursorPosition(g.cursor);
    for (int i = 0; i < g.beeps; ++i)
        QApplication::beep();
}
