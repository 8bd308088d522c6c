#pragma once
// A small animation that plays a picture strip of the program's resources:
// frames of equal width side by side. Opening resource n takes the strip
// ":/bilder/animation<n>.png"; playing repeats it endlessly or a given number of times.
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QTimer>

class Animation : public QLabel {
    Q_OBJECT
public:
    explicit Animation(QWidget *parent = nullptr);

    // False when the program has no such strip.
    bool oeffnen(int ressource);
    // Frames von to bis (counted from 0; -1 the last), wiederholungen times (-1: without end).
    void abspielen(int von, int bis, int wiederholungen);
    void anhalten();

    int bildzahl() const { return int(m_bilder.size()); }
    int aktuellesbild() const { return m_bild; }
    bool laeuft() const { return m_takt.isActive(); }

private:
    void weiter();

    QList<QPixmap> m_bilder;
    QTimer m_takt;
    int m_von = 0;
    int m_bis = 0;
    int m_bild = 0;
    int m_uebrig = -1;
};
