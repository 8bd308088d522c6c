#include "platform/druckerdialog.h"

#include "platform/druckerkatalog.h"

#include <QChildEvent>
#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Qt's printer dialog builds its page settings from the queue's default paper
// (CUPS: the driver's, often Letter) rather than from the printer it was given,
// when they are first opened or else when OK is pressed. This keeps the
// program's paper: the page settings open showing it, and a paper counts as the
// user's choice only once the page settings were confirmed with OK. A printer
// that lacks the program's paper shows another one there: that one is the
// job's then, as shown.
class Papierwahl : public QObject {
public:
    Papierwahl(QPrintDialog &dialog, qint16 papier, const QPageSize &seite)
        : m_dialog(dialog), m_papier(papier), m_seite(seite)
    {
        dialog.installEventFilter(this);
    }

    // The paper to print on: the user's confirmed choice, else the one given;
    // its code, unchanged for a paper that has none.
    qint16 papier() const { return m_papier; }
    QPageSize seite() const { return m_seite; }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // The page settings are a dialog of their own, made again whenever the
        // user picks another printer; each is watched from its first showing.
        if (objekt == &m_dialog && ereignis->type() == QEvent::ChildAdded) {
            QObject *kind = static_cast<QChildEvent *>(ereignis)->child();
            if (kind->isWidgetType())
                kind->installEventFilter(this);
        } else if (ereignis->type() == QEvent::Show) {
            if (auto *seite = qobject_cast<QDialog *>(objekt); seite && seite->parentWidget() == &m_dialog)
                seiteneinstellungen(*seite);
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    void seiteneinstellungen(QDialog &seite)
    {
        QComboBox *groessen = seite.findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
        if (!groessen)
            return;
        const int index = eintrag(*groessen);
        if (index >= 0)
            groessen->setCurrentIndex(index);
        else
            uebernehmen(*groessen);
        disconnect(&seite, &QDialog::accepted, this, nullptr);
        connect(&seite, &QDialog::accepted, this, [this, groessen] { uebernehmen(*groessen); });
    }

    // The paper the list shows becomes the one to print on.
    void uebernehmen(const QComboBox &groessen)
    {
        const QPageSize gezeigt = qvariant_cast<QPageSize>(groessen.currentData());
        if (!gezeigt.isValid())
            return;
        m_seite = gezeigt;
        if (papiercodegueltig(gezeigt.windowsId()))
            m_papier = qint16(gezeigt.windowsId());
    }

    // The list entry of the paper: the printer's paper itself, else the
    // standard size of its code, else one of the same size (a driver may
    // offer it under its own name only).
    int eintrag(const QComboBox &groessen) const
    {
        if (m_seite.isValid()) {
            for (int i = 0; i < groessen.count(); ++i) {
                const QPageSize g = qvariant_cast<QPageSize>(groessen.itemData(i));
                if (g.key() == m_seite.key() && g.isEquivalentTo(m_seite))
                    return i;
            }
        }
        if (!papiercodegueltig(m_papier))
            return -1;
        const QPageSize gesucht(QPageSize::id(m_papier));
        const int gleich = groessen.findData(QVariant::fromValue(gesucht));
        if (gleich >= 0)
            return gleich;
        for (int i = 0; i < groessen.count(); ++i)
            if (qvariant_cast<QPageSize>(groessen.itemData(i)).windowsId() == m_papier)
                return i;
        return -1;
    }

    QPrintDialog &m_dialog;
    qint16 m_papier;
    QPageSize m_seite;
};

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
        if (werte.seite.isValid())
            drucker.setPageSize(werte.seite);
        else if (papiercodegueltig(werte.papier))
            drucker.setPageSize(QPageSize(QPageSize::id(werte.papier)));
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
        Papierwahl papier(dialog, werte.papier, werte.seite);
        if (dialog.exec() != QDialog::Accepted)
            return false;

        werte.druckername = drucker.printerName();
        werte.ausgabedatei = drucker.outputFileName();
        werte.orientation = drucker.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        werte.papier = papier.papier();
        werte.seite = papier.seite();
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
