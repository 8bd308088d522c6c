#pragma once
// Instructions after the pupils' names were put on the clipboard: how to
// paste them into another program. Reads and answers nothing.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class showeinfuegen : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit showeinfuegen(QWidget *parent = nullptr);

    QString Tag;

    QLabel *Label1 = nullptr;
    QPushButton *Ok = nullptr;

public slots:
    void Ok_Click();
};
