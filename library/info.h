#pragma once
// The info window of the component library: the calling program's title,
// version and date, the maker, the computer's system, processors and memory,
// a turning emblem and, unfolded, a dedication that scrolls through a slit
// beside a picture that plays a sound.
#include <QDate>
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QObject;
class QPushButton;
class QTimer;

// What the dialog reads of the caller's application object: the properties
// "Title", "EXEName", "Major", "Minor" and "Revision" where the object has
// them; the application object itself gives its name, file and version.
struct Aufruferangaben {
    QString Title;
    QString EXEName;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};
Aufruferangaben aufruferangabenlesen(const QObject *app);

// The caller's application object from the last show_infoform of this thread.
QPointer<QObject> &aufruferapp();

class Info : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    // How the window reports a text to the user (the library's message box, set by its caller).
    std::function<void(const QString &)> melden;

    // Loads the window with the data of aufruferapp().
    Info();
    ~Info() override;

    QString Tag;

    QWidget *Frame1 = nullptr;
    QLabel *Aname = nullptr;
    QLabel *Aversion = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Picture2 = nullptr;
    std::array<QPixmap, 9> Picture1; // the emblem, turned a little further in each frame
    QLabel *Picture3 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label1 = nullptr;
    QWidget *Picture4 = nullptr;
    QWidget *Picture5 = nullptr;
    QLabel *Image1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // Total and free physical memory as texts; a value that cannot be read stays empty.
    void GetRAMInfo(QString &sTotal, QString &sFree);

    // State: the frame shown and the colour number outlive the window.
    static int bildnummer();
    static int farbnummer();
    int richtung() const { return m_richtung; }
    bool rollt() const { return m_rollen; }
    double label1Oben() const { return m_label1Oben; } // in twips

    // The sound file beside the library.
    static QString klangdatei();

public slots:
    void Command1_Click();
    void Image1_Click();
    void Label1_Click();
    void Label7_Click();
    void Picture2_Click();
    void Picture3_Click();
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();

    bool m_rollen = false;
    int m_richtung = 1;
    double m_label1Oben = 3960;
};
