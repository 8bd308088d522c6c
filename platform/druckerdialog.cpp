#include "platform/druckerdialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class Systemdialog : public Druckerdialog {
public:
    bool zeigen(QWidget *owner, Druckdialogwerte &werte) override
    {
        QPrinter drucker(QPrinter::HighResolution);
        if (!werte.ausgabedatei.isEmpty())
            drucker.setOutputFileName(werte.ausgabedatei);
        else
            drucker.setPrinterName(werte.druckername);
        drucker.setPageOrientation(werte.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QPageSize groesse(QPageSize::id(werte.papier));
        if (groesse.isValid() && groesse.id() != QPageSize::Custom)
            drucker.setPageSize(groesse);
        drucker.setCopyCount(werte.kopien);

        QPrintDialog dialog(&drucker, owner);
        QAbstractPrintDialog::PrintDialogOptions optionen = QAbstractPrintDialog::PrintToFile
                                                            | QAbstractPrintDialog::PrintShowPageSize;
        if (werte.seitenbereich) {
            optionen |= QAbstractPrintDialog::PrintPageRange;
            dialog.setMinMax(werte.von, werte.bis);
            drucker.setFromTo(werte.von, werte.bis);
        }
        dialog.setOptions(optionen);
        if (dialog.exec() != QDialog::Accepted)
            return false;

        werte.druckername = drucker.printerName();
        werte.ausgabedatei = drucker.outputFileName();
        werte.orientation = drucker.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        if (drucker.pageLayout().pageSize().windowsId() > 0)
            werte.papier = qint16(drucker.pageLayout().pageSize().windowsId());
        werte.kopien = drucker.copyCount();
        if (werte.seitenbereich && drucker.printRange() == QPrinter::PageRange) {
            werte.von = drucker.fromPage();
            werte.bis = drucker.toPage();
        }
        return true;
    }
};

Druckerdialog *&gesetzt()
{
    static Druckerdialog *dialog = nullptr;
    return dialog;
}

} // namespace

Druckerdialog &druckerdialog()
{
    static Systemdialog system;
    return gesetzt() ? *gesetzt() : system;
}

void druckerdialogsetzen(Druckerdialog *dialog) { gesetzt() = dialog; }
