#pragma once
// The bold instruction text of the clipboard dialogs.
#include <QString>

class QLabel;
class QWidget;

// Label1 at its place in the dialog; the text decides the height, whatever
// font stands in for Arial. knopfoben: where the buttons below it start.
QLabel *anleitungstextaufbauen(QWidget *dialog, const QString &text, int &knopfoben);
