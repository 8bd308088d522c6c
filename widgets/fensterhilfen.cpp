/*
 * Small window helpers: a modal folder or printer chooser that writes its answer into pfad, a
 * filter run on a line edit, and the maker's site opened through a replaceable opener.
 */
#include "widgets/fensterhilfen.h"

#include "core/hersteller.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QScreen>
#include <QUrl>

namespace {
QString startordner;
} // namespace

void ordnerwaehlen(QWidget *besitzer, const QString &titel, int art, QString &pfad)
{
    if (!pfad.isEmpty())
        startordner = pfad;
    const QString start = pfad;
    // pfad is cleared first, so a cancelled dialog and any art other than 0 to 3 leave it empty.
    pfad.clear();
    // Only the repaint of what the chooser will cover: a click or a close now
    // would act on the window whose command is asking.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    switch (art) {
    case 0:
    case 1:
    case 2:
        pfad = QFileDialog::getExistingDirectory(besitzer, titel, start);
        break;
    case 3: {
        const QStringList drucker = QPrinterInfo::availablePrinterNames();
        bool ok = false;
        const QString wahl = QInputDialog::getItem(besitzer, titel, titel, drucker, 0, false, &ok);
        // ok is false when the user cancels the printer choice, and pfad then stays empty.
        if (ok)
            pfad = wahl;
        break;
    }
    default:
        break;
    }
}


void eingabefiltern(QLineEdit *feld, Gefiltert (*filter)(const QString &, int))
{
    const Gefiltert g = filter(feld->text(), feld->cursorPosition());
    // setText would reset the line edit's undo history, so an unchanged text is left alone; the
    // cursor is set either way.
    if (g.text != feld->text())
        feld->setText(g.text);
    feld->setCursorPosition(g.cursor);
    for (int i = 0; i < g.beeps; ++i)
        QApplication::beep();
}

std::function<bool(const QUrl &)> &webseitenoeffner()
{
    static std::function<bool(const QUrl &)> oeffner = [](const QUrl &adresse) {
        return QDesktopServices::openUrl(adresse);
    };
    return oeffner;
}

bool herstellerseiteoeffnen()
{
    // An emptied opener counts as no browser instead of throwing when called.
    return webseitenoeffner() && webseitenoeffner()(QUrl(QString::fromLatin1(herstelleradresse)));
}

QString keinbrowsermeldung()
{
    return QStringLiteral("Es wurde kein Webbrowser gefunden, der die Internetseite des Herstellers öffnen kann.\r\n"
                          "Bitte öffnen Sie die Adresse %1 selbst in Ihrem Browser.")
        .arg(QString::fromLatin1(herstelleradresse));
}
