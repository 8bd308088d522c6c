// Enter in the settings dialog: it acts for the input that last took the
// focus (fokuszustand) and never closes the dialog.
#include "settings/optionen.h"

#include "platform/flexgrid.h"
#include "settings/schriftprobe.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
bool Optionen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    auto *w = qobject_cast<QWidget *>(objekt);
    // Objects that are not widgets, or that belong to another window such as a popup list or a
    // message box, pass unchanged to the base filter.
    if (!w || w->window() != this)
        return QDialog::eventFilter(objekt, ereignis);

    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(ereignis)->key();
        // Returning true even when Command3 is disabled keeps the key from ever reaching a default
        // button.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            if (Command3->isEnabled())
                Command3->click();
            return true;
        }
    } else if (ereignis->type() == QEvent::FocusIn) {
        // The deferred selection runs only if the line edit still has the focus. It covers at most
        // the first 100 characters.
        const auto markieren = [](QLineEdit *t) {
            // After the click that brought the focus, which places the caret.
            QTimer::singleShot(0, t, [t] {
                if (t->hasFocus())
                    t->setSelection(0, std::min<int>(100, int(t->text().size())));
            });
        };
        if (w == text1) {
            fokuszustand = optionenfokus::Schule;
            markieren(text1);
        } else if (w == Text2) {
            fokuszustand = optionenfokus::Lehrkraft;
            markieren(Text2);
        } else if (w == Text5) {
            fokuszustand = optionenfokus::Passwort;
            markieren(Text5);
        } else if (w == Text6) {
            fokuszustand = optionenfokus::Wiederholung;
            markieren(Text6);
        } else if (w == Combo2 || w == Combo2->lineEdit()) {
            // m_groessevorher keeps the size text from the moment the combo first gains focus. A
            // FocusIn that only moves between the combo and its own line edit, while the combo
            // still has focus, keeps the earlier value.
            if (fokuszustand != optionenfokus::Schriftgroesse || !Combo2->hasFocus())
                m_groessevorher = Combo2->currentText();
            fokuszustand = optionenfokus::Schriftgroesse;
        } else if (w == Combo3 || w == Combo3->lineEdit()) {
            fokuszustand = optionenfokus::Fach;
        } else if (w == Combo9 || w == Combo9->lineEdit()) {
            fokuszustand = optionenfokus::Schluesselliste;
        } else if (w == Text4[0] || w == Text4[1]) {
            // The two editors map to Editor and Editor + 1; Command3_Click subtracts Editor again
            // to get the grid index.
            fokuszustand = optionenfokus::Editor + (w == Text4[1] ? 1 : 0);
        }
    } else if (ereignis->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        // Another window coming to the front (a message, a list's popup) is no leaving.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            // Only these inputs need work on leaving; the other boxes keep their text as typed.
            if (w == Text7)
                Text7_LostFocus();
            else if (w == Text8)
                Text8_LostFocus();
            else if (w == Combo2 || w == Combo2->lineEdit())
                Combo2_LostFocus();
            else if (w == Text4[0] || w == Text4[1])
                Text4_LostFocus(w == Text4[1] ? 1 : 0);
        }
    }
    // Handled focus events still go on to the base filter; only Enter and Return stop here.
    return QDialog::eventFilter(objekt, ereignis);
}

// Each focus state chooses the next step: Schule moves to Text2, Passwort to Text6, Wiederholung
// to the Druck tab if it is enabled, and the font size to Picture1. A grid editor commits its text
// and gives focus back to its grid. A focused grid opens its editor. The key list jumps into the
// grade grid once a name is typed. Lehrkraft, Fach and any other state do nothing.
void Optionen::Command3_Click()
{
    switch (fokuszustand) {
    case optionenfokus::Schule: Text2->setFocus(); break;
    case optionenfokus::Passwort: Text6->setFocus(); break;
    case optionenfokus::Wiederholung:
        if (SSTab1->isTabEnabled(optionenseite::Druck))
            SSTab1->setCurrentIndex(optionenseite::Druck);
        break;
    case optionenfokus::Schriftgroesse: Picture1->setFocus(); break;
    case optionenfokus::Editor:
    case optionenfokus::Editor + 1: editoruebernehmen(fokuszustand - optionenfokus::Editor, true); break;
    case optionenfokus::Gitter:
    case optionenfokus::Gitter + 1: editoroeffnen(fokuszustand - optionenfokus::Gitter); break;
    case optionenfokus::Schluesselliste:
        if (!Combo9->currentText().isEmpty()) {
            // Row 2, column 1 is the first editable upper boundary of the grade grid.
            ns[0]->setRowCol(2, 1);
            ns[0]->setFocus();
        }
        break;
    default: break;
    }
}
