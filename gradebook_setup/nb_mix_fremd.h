#pragma once
// Instructions for taking grades from another application through the
// clipboard. "Eintragen" hands the clipboard's text back in the main window's
// Tag, "Abbruch" the empty text; closing the window leaves the Tag alone.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class NB_mix_fremd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit NB_mix_fremd(QWidget *parent = nullptr);

    QString Tag;

    QLabel *Label1 = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;

public slots:
    void Ok_Click();
    void Abbruch_Click();
};
