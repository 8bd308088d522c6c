/*
 * Asks for one pupil name in a small modal tool dialog of fixed size, with every position given in
 * twips and turned into pixels. The mode goes in and the answer comes out through the main
 * window's tag string. abfragen writes the mode there before it builds the dialog, and the
 * constructor reads it to fill the box. Ok_Click writes the typed name there and Abbruch_Click the
 * cancel code. Enter reaches Ok_Click through the hidden Def button, and Escape or closing reaches
 * Abbruch_Click through reject, so each way out of the dialog leaves an answer in the tag.
 */
#include "gradebook/schuelername.h"

#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "platform/formliste.h"
#include "platform/textplatz.h"
#include "platform/ulmexbindung.h"
#include "widgets/buchtextfeld.h"
#include "widgets/fensterhilfen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {


// Without a main window the answer is written nowhere, and callers can only go by the dialog's
// result.
void antworten(const QString &text)
{
    if (Rahmen *haupt = rahmen())
        haupt->tag() = text;
}

} // namespace

Schuelername::Schuelername(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Schülername"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(twipsZuPixel(3885), twipsZuPixel(1350));

    Label1 = new QLabel(QStringLiteral("Schülername"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the top-left corner comes from the twips rectangle; the width is the label's own size
    // hint, so the whole text fits at any font.
    Label1->setGeometry(QRect(twipsRechteck(120, 360, 0, 240).topLeft(),
                              QSize(Label1->sizeHint().width(), twipsZuPixel(240))));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Namen eingeben"));
    Text1->setGeometry(twipsRechteck(120, 600, 2055, 285));
    buchtextfeld(Text1);

    Ok = new QPushButton(QStringLiteral("Fertig"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Schüler eintragen"));
    Ok->setGeometry(twipsRechteck(2310, 120, 1455, 495));
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setGeometry(twipsRechteck(2310, 720, 1455, 495));
    Def = new QPushButton(this);
    Def->setObjectName(QStringLiteral("Def"));
    // Def takes no focus and is not auto-default, so it never takes the caret from the box; only
    // keyPressEvent presses it.
    Def->setFocusPolicy(Qt::NoFocus);
    Def->setAutoDefault(false);
    Def->hide();

    Rahmen *haupt = rahmen();
    if (haupt) {
        Ok->setIcon(haupt->IL(knopfbild::Ok));
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
    }

    connect(Ok, &QPushButton::clicked, this, &Schuelername::Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &Schuelername::Abbruch_Click);
    connect(Def, &QPushButton::clicked, this, &Schuelername::Def_Click);

    // "A" alone is a rename of an empty name: the box stays empty.
    const QString modus = haupt ? haupt->tag() : QString();
    // Example: a tag of the rename code followed by "Meier" gives "Meier" in the box; any tag that
    // does not start with that code gives an empty box for a new pupil.
    Text1->setText(modus.startsWith(tagcode::Umbenennen) ? modus.mid(tagcode::Umbenennen.size()) : QString());
    Text1->setCursorPosition(int(Text1->text().size()));
    Text1->setFocus();

    // The label and the whole height of a name at the user's font.
    textplatzschaffen(this, {Def});
    formliste::anmelden(this, QStringLiteral("Schülername"));
    fensterzentrieren(rahmenfenster(), this);
}

std::optional<QString> Schuelername::abfragen(const QString &modus)
{
    // The mode has to be in the tag before the dialog is built, because the constructor reads it.
    antworten(modus);
    Schuelername dialog(rahmenfenster());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is returned as typed, untrimmed; the only accept in this dialog comes after
    // Ok_Click's blank-name check.
    return dialog.Text1->text();
}

void Schuelername::Ok_Click()
{
    // A blank name keeps the dialog open and puts the focus back into the box.
    if (namenleer(Text1->text())) {
        u_msgbox(QStringLiteral("Name darf nicht leer sein!"), meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
        Text1->setFocus();
        return;
    }
    antworten(Text1->text());
    accept();
}

void Schuelername::Def_Click() { Ok_Click(); }

void Schuelername::Abbruch_Click()
{
    // The cancel code replaces the mode in the tag, so after a cancel the tag never still holds
    // the mode.
    antworten(tagcode::Abgebrochen);
    // The base class is called directly, because this class's reject calls Abbruch_Click and would
    // loop.
    QDialog::reject();
}

void Schuelername::reject() { Abbruch_Click(); }

void Schuelername::setVisible(bool sichtbar)
{
    // The base class runs first because showing is what hands the box its tab focus; the selection
    // can only be undone after that.
    QDialog::setVisible(sichtbar);
    // Showing hands the box a tab focus, which would select the whole name:
    // the caret belongs behind it.
    if (sichtbar) {
        Text1->deselect();
        Text1->setCursorPosition(int(Text1->text().size()));
    }
}

void Schuelername::keyPressEvent(QKeyEvent *event)
{
    // Def is hidden, and QDialog presses only a visible default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // click() goes through Def_Click to Ok_Click, so Enter passes the same blank-name check as
        // the button does.
        Def->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
