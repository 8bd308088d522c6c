#pragma once
// What the message box takes from its style code, its button sets and its
// layout. Widget-free: sizes go in and out in twips.
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <functional>

struct Meldungsstil {
    bool ueberFenster = false; // a negative code centres the box over its window
    int knopfsatz = 0;         // 0 to 6
    int symbol = 0;            // 0 none, 1 stop, 2 question, 3 exclamation, 4 information
    int vorgabe = 0;           // index of the default button within the set
};

// Sign and three hexadecimal digits of the code's absolute value; every
// other digit is ignored. A button digit of 7 or more gives set 0, an icon
// digit of 5 or more no icon, a default index past the set's last button the
// first button.
Meldungsstil meldungsstilLesen(qint32 schalter);

struct Meldungsknopf {
    QString beschriftung;
    qint32 antwort = 0;
};

// The buttons of a set from left to right.
QList<Meldungsknopf> meldungsknoepfe(int knopfsatz);
// The answer a caption stands for (compared exactly); 0 for any other caption.
qint32 meldungsantwort(const QString &beschriftung);

// Layout of the box in twips, from the text's size (Lw, Lh), the button size
// (Bw, Bh), the number of buttons n, the icon allowance I (0 or 780) and the
// width T that the title bar needs to show the whole title.
struct Meldungsmasse {
    double innenBreite = 0;
    double innenHoehe = 0;
    double textLinks = 0;
    double textOben = 300;
    double knopfOben = 0;
    QList<double> knopfLinks;
};
Meldungsmasse meldungsmasseBerechnen(double Lw, double Lh, double Bw, double Bh, int n, double I, double T = 0);

// The text with every line that is wider than raum (in the unit breite
// measures a piece of text in) broken into lines that fit: after the last
// blank that still fits, and a word that alone is too wide between two
// characters, before the first that does not fit. The blanks at a break are
// dropped; lines that fit stay as they are. A break is found with a few
// measurements where a longer piece is never narrower, as in the scripts of
// Europe; a word whose letters take another form at a piece's end (Arabic)
// is measured one character after the other.
QString zeilenumbrechen(const QString &text, int raum, const std::function<int(QStringView)> &breite);
