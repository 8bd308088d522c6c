#pragma once
// The password prompt at start: the program goes on only with the right
// password; a wrong one blinks a warning and ends the program after eight ticks.
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class Passwort : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    // gespeichert is the stored form of the password (see passwortspeicher.h).
    Passwort(QWidget *hauptfenster, const QString &gespeichert, const QString &standardpasswort);

    QString Tag;

    QLabel *Label1 = nullptr;
    QLineEdit *text1 = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Def = nullptr; // lies under Ok; the default button, so Enter checks
    QLabel *Label2 = nullptr;
    QTimer *Timer1 = nullptr;

    // The warning's beep; tests put a counter in its place.
    std::function<void()> piepen;

    // After the right password against a value of the old scrambled form:
    // the hashed form to store in its place; "" otherwise.
    const QString &neueform() const { return m_neueform; }

signals:
    // On the eighth tick after a wrong entry: the program is to end.
    void programmbeenden();

public slots:
    void Ok_Click();
    void Def_Click();
    void Timer1_Timer();
    // Refused: the prompt closes only on the right password or at the end.
    void reject() override;

private:
    QString m_gespeichert;
    QString m_neueform;
    int m_ticks = 0;
    bool m_beenden = false;
};
