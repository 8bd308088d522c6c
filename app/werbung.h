#pragma once
// The background window: fills the main window's work area while no book is
// open, with a large picture, the program's title lines and its version.
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QMdiArea;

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

    // Starts decoding the background picture on a worker thread, so that the
    // rest of the start-up does not wait for it; the window takes it when built.
    // An empty size means the size for the primary screen's width.
    static void bildvorladen(QSize groesse = QSize());

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void werbunganordnen();

    QMdiArea *m_bereich;
};
