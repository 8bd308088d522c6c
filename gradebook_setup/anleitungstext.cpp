/*
 * Builds the bold, word-wrapped instruction label of a dialog and tells the caller where the
 * buttons below it start.
 */
#include "gradebook_setup/anleitungstext.h"

#include "core/twips.h"

#include <QLabel>

QLabel *anleitungstextaufbauen(QWidget *dialog, const QString &text, int &knopfoben)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("Label1"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setBold(true);
    label->setFont(schrift);
    label->setToolTip(QStringLiteral("Infos"));
    label->setText(text);
    QRect textfeld = twipsRechteck(240, 180, 5520, 2040);
    // The label is at least 2040 twips tall, and taller when the wrapped text at the actual font
    // needs more.
    textfeld.setHeight(qMax(textfeld.height(), label->heightForWidth(textfeld.width())));
    label->setGeometry(textfeld);
    // The buttons start 180 twips below the label's last pixel row.
    knopfoben = textfeld.bottom() + twipsZuPixel(180);
    return label;
}
