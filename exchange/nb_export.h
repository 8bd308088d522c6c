#pragma once
// The web-portal export window: it tells the teacher how to open the
// portal's grade page, counts down while the teacher clicks into the first
// pupil's field and then types the grades there as key presses. What it
// exports was handed over in nbuebergabe and kbuebergabe (oral averages, a
// grade column or an exam); the marks of the grades typed come back there,
// also when the export stopped early, and "Fertig" clears exportoffen.
#include "exchange/portalexport.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class Bildfeld;
class QPushButton;
class QTimer;

class NB_Export : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit NB_Export(QWidget *parent = nullptr);

    QString Tag;
    // The book window the export was started from: the oral averages are
    // read from its grid, whatever other window shows the same class and subject.
    QPointer<QWidget> buchfenster;

    Bildfeld *Anzeige = nullptr; // the instructions
    Bildfeld *PB = nullptr;      // countdown and progress
    QTimer *Timer1 = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;

    // The pause between the typed texts; tests replace it.
    std::function<void(int)> Warten;

public slots:
    void NB_Export_Ok_Click();
    void NB_Export_Abbruch_Click();
    void NB_Export_Timer1_Timer();

protected:
    // Every way of closing ends here.
    void done(int ergebnis) override;

private:
    void NB_Export_Form_Load();
    void anleitungzeichnen();
    void balkenzeichnen(double anteil, const QString &text);
    // The plan of the export of the handed-over books, every text checked
    // against the keyboard; the message when it cannot run.
    QString planen(Exportplan &plan, const Notenbuchdaten &nb, const Korrekturbuchdaten &kb, bool browsersuchen);
    void exportieren();

    Exportart m_art = Exportart::Spalte;
    quint8 m_zaehler = 0; // countdown ticks
};
