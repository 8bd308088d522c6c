#pragma once
// The year-end closing: moves every grade-book, correction-book and
// portal-mark file of the data folder into a backup folder named after the
// school year, so that the new year starts with an empty data folder.
#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class Jahresab : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    // Reads the data folder's book files; hauptfenster owns the dialog and its messages.
    explicit Jahresab(QWidget *hauptfenster);

    QString Tag;

    QLabel *Bezeichnung2 = nullptr;
    QLabel *Label1 = nullptr; // the backup location; while moving, the current step
    QPushButton *Speicherort = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QProgressBar *Anzeige = nullptr;
    QLabel *Image1 = nullptr;
    QTimer *Timer1 = nullptr;
    // The data folder's files, read at load: "*.dat", "*.k??" and "*.ueb".
    QStringList File1, File2, File3;

    // Sets Label1's text; Ok follows it.
    void label1setzen(const QString &text);
    int bildzaehler() const { return m_zaehler; }

public slots:
    void Speicherort_Click();
    void Ok_Click();
    void Abbruch_Click();
    void Label1_Change();
    void Timer1_Timer();

private:
    // One file: the overwrite question, then the move. False when the closing ends.
    bool dateisichern(const QString &name, bool notenbuch, const QString &ziel);
    // A link in the way: the file is skipped and the user told why.
    void verknuepfungmelden(const QString &name, const QString &grund);

    QWidget *m_hauptfenster = nullptr;
    QString m_daten;
    int m_zaehler = 0;
};
