#pragma once
// The background window: fills the main window's work area while no book is
// open, with a large picture, the program's title lines and its version.
#include <QPolygonF>
#include <QString>
#include <QWidget>

class QLabel;
class QMdiArea;
class Titelebene;

class werbung : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    // bildschirmbreite: the screen width in pixels the picture is made for;
    // 0 takes the width of the screen the work area is on.
    explicit werbung(QMdiArea *bereich, int bildschirmbreite = 0);

    QString Tag;

    QLabel *stretch = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;

    // "Version: " and the three parts of the version, each a whole number.
    static QString versionszeile(const QString &version);
    // Where the sheet of paper lies in the picture when the picture is shown
    // at bild; the title lines keep off it.
    static QPolygonF blatt(const QRect &bild);
    // The stored picture for a screen width: the one stored at that width
    // (and three quarters of it high), else the next wider one, else the widest.
    static QString bilddatei(int breite);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void werbunganordnen();
    // Decodes the picture on a worker thread; the label takes it when done.
    void bildholen();

    QMdiArea *m_bereich;
    // Draws the four title lines (the labels themselves draw nothing).
    Titelebene *m_titel = nullptr;
    bool m_bildangefordert = false;
};
