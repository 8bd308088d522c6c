/*
 * Runs a print job on the printer or in a preview. druckauftragausfuehren starts on the first
 * preview page or on the printer. Each printer pass shows the printer dialog, draws and ends the
 * document. A preview pass shows the preview modally and, when printing is chosen there, repeats
 * the job on the printer.
 */
#include "printing/druckauftrag.h"

#include "core/globals.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/startfehler.h"
#include "core/tagcodes.h"
#include "platform/ulmexbindung.h"
#include "printing/druckereinstellen.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <memory>

// A job is on the printer when its target shares the printer's device context.
bool Druckauftrag::aufDrucker() const { return ziel && ziel->hDC() == Printer().hDC(); }

void Druckauftrag::neueSeite()
{
    // Without printer or preview, nothing happens.
    if (aufDrucker())
        Printer().NewPage();
    else if (vorschau)
        ziel = vorschau->Seite.laden();
}

bool druckauftragausfuehren(QWidget *owner, const std::function<bool(Druckauftrag &)> &zeichnen)
{
    Druckerziel &drucker = Printer();
    // First: the preview copies the printer's scale when it loads.
    drucker.setScaleMode(massstab::Zentimeter);
    Druckauftrag auftrag;
    std::unique_ptr<Druckvorschau> vorschau;
    if (einstellungen.Druckvorschau != 0) {
        vorschau = std::make_unique<Druckvorschau>(rahmenfenster());
        auftrag.vorschau = vorschau.get();
        auftrag.ziel = vorschau->Seite(0);
    } else {
        auftrag.ziel = &drucker;
    }

    for (;;) {
        if (auftrag.aufDrucker()) {
            QString name;
            // Cancelling the dialog ends the job before drawing.
            if (druckdialogzeigen(owner, name, einstellungen.drucker.Size, einstellungen.drucker.Font))
                return false;
        }
        try {
            if (!zeichnen(auftrag)) {
                drucker.KillDoc();
                return false;
            }
            if (auftrag.aufDrucker()) {
                // Orientation is read before EndDoc and set again afterwards.
                const int orientation = drucker.Orientation();
                drucker.EndDoc();
                // Only what is pending for the printer and the screen: a click now
                // would start the next job before this one has set the printer back.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                drucker.setOrientation(orientation);
                return true;
            }
        } catch (const Druckerfehler &fehler) {
            // Only Druckerfehler is caught here; other exceptions pass on to the caller.
            drucker.KillDoc();
            u_msgbox(fehler.text + QStringLiteral("\r\nDer Druckauftrag wurde abgebrochen."), meldungsstil(Knoepfe::Ok, Symbol::Stopp, Vorgabe::Erster, Lage::Bildschirmmitte),
                     QStringLiteral("Drucken"), owner);
            return false;
        }
        // Only a preview pass reaches here, since a printer pass returns above.
        vorschau->text1->setText(QStringLiteral("1"));
        vorschau->exec();
        // Printing follows only if a frame window exists and its tag holds the print code after
        // the preview closes.
        const bool drucken = rahmenfenster() && rahmen()->tag() == tagcode::Drucken;
        // The pages go with the window.
        auftrag.vorschau = nullptr;
        vorschau.reset();
        if (!drucken)
            return false;
        auftrag.ziel = &drucker;
    }
}
