#pragma once
// The small window that stops the reading of grades aloud: the reading runs
// while the window is visible; its one button hides it.
#include <QString>
#include <QWidget>

class QPushButton;

class NB_Soundabbruch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit NB_Soundabbruch(QWidget *hauptfenster);

    QString Tag;

    QPushButton *Abbruch = nullptr;

public slots:
    void Abbruch_Click();
};
