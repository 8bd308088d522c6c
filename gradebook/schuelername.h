#pragma once
// The small dialog that asks for a pupil's name, for a new pupil or a new
// name. Mode and answer travel through the main window's Tag: in "A" & the
// current name (rename) or anything else (new pupil, empty box); out the name
// exactly as typed, or "C" when cancelled. Callers decide by the dialog's
// result, since a pupil may well be called "C".
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class Schuelername : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    // Reads its mode from the main window's Tag and centres itself over it.
    explicit Schuelername(QWidget *parent = nullptr);

    // Writes modus into the main window's Tag, shows the dialog modally and
    // gives the confirmed name, or nothing when cancelled.
    static std::optional<QString> abfragen(const QString &modus);

    QString Tag;

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QPushButton *Def = nullptr; // hidden; takes the Enter key

public slots:
    void Ok_Click();
    void Abbruch_Click();
    void Def_Click();
    // Escape and closing the window answer as Abbruch does.
    void reject() override;
    void setVisible(bool sichtbar) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
