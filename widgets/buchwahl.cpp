/*
 * Shared behaviour of the book choosers: a modal dialog, its two buttons and their icons, showing
 * or skipping the dialog, and the index a caller reads after it ends.
 */
#include "widgets/buchwahl.h"

#include "core/globals.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"

#include <QPushButton>

Buchwahl::Buchwahl(const QString &name, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
}

void Buchwahl::knoepfeanlegen()
{
    Ok = new QPushButton(QStringLiteral("Fertig"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Auswahl öffnen"));
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    // Not auto-default: a focused button does not become the dialog's default, so Enter in another
    // control does not press it.
    for (QPushButton *k : {Ok, Abbruch})
        k->setAutoDefault(false);
}

void Buchwahl::knoepfebebildern()
{
    if (Rahmen *r = rahmen()) {
        Ok->setIcon(r->IL(knopfbild::Ok));
        Abbruch->setIcon(r->IL(knopfbild::Abbruch));
    }
}

void Buchwahl::anzeigen()
{
    // Without books the dialog is never shown, and the caller reads -1.
    if (keinebuecher) {
        buchfensterindex = -1;
        return;
    }
    exec();
}

void Buchwahl::abbrechen()
{
    buchfensterindex = -1;
    done(QDialog::Rejected);
}

int Buchwahl::indexnachdemschliessen(QWidget *fenster) const
{
    const int i = formliste::index(fenster);
    const int selbst = formliste::index(this);
    // With the chooser at 2 and fenster at 5 the result is 4; a chooser listed later, or not at
    // all, changes nothing.
    return selbst >= 0 && selbst < i ? i - 1 : i;
}

QIcon Buchwahl::symbol(const QString &schluessel) { return rahmen() ? rahmen()->IC(schluessel) : QIcon(); }

void Buchwahl::fehlermeldung(const QString &text)
{
    u_msgbox(text, meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
}
