#pragma once
// The edit panel Frame1 of a grade-book window: headings and comments are
// typed here, with buttons that insert the time and a date from the calendar.
// The window places and shows it; the window's commands fill and read it.
#include <QFrame>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Bearbeitungsfeld : public QFrame {
    Q_OBJECT
public:
    // fenster: the grade-book window, which also holds the calendar.
    explicit Bearbeitungsfeld(QWidget *fenster);

    // Object names are the control names.
    QLabel *Label1 = nullptr;
    QLineEdit *text1 = nullptr;   // a heading
    QPlainTextEdit *Text2 = nullptr; // a comment, held to the comment limit while typed
    QPushButton *Def = nullptr;   // hidden; takes Enter while the panel is open
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QPushButton *Uhr = nullptr;
    QPushButton *Datum = nullptr;

    // The calendar of the date button, built when it is first shown.
    QCalendarWidget *Kalender();
    // Whether the calendar exists and is shown.
    bool kalenderoffen() const;

signals:
    // A day was clicked in the calendar.
    void Kalender_DateClick(const QDate &datum);

private:
    QCalendarWidget *m_kalender = nullptr;
};
