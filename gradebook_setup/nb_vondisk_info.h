#pragma once
// The first step of a new grade book from a pupil-list file: says what the
// import does, shows on request how the two accepted files are built, and
// asks which one the user has. The answer goes into the main window's Tag:
// "O" the report list, "B" the sports-day export, "C" cancelled. Its three
// answer buttons close it (a window manager's close box as "Abbruch").
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

class NB_VonDisk_Info : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit NB_VonDisk_Info(QWidget *parent = nullptr);

    // Shows the dialog modally over the main window.
    static void zeigen();

    static QString einleitung();
    static QString formatbeschreibung();

    QString Tag;

    QPlainTextEdit *Label1 = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *OK1 = nullptr;
    QPushButton *Abbruch = nullptr;
    QPushButton *Hilfe = nullptr;

public slots:
    void Ok_Click();
    void OK1_Click();
    void Abbruch_Click();
    void Hilfe_Click();
    // Escape leaves the dialog open: it has no way out but its buttons.
    void reject() override;

protected:
    bool event(QEvent *event) override;
    // The dialog has no close box; one that the window manager draws anyway
    // answers as "Abbruch" does.
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Activate();
    void antworten(const QString &antwort);
};
