#pragma once
// The update window: fetches the version list, compares it with the
// program's version and downloads a newer setup with its signature into the
// update folder, while an animation plays and a status line reports. A timer
// of 500 ms drives the steps, so that each runs from the message loop. It
// answers in the main window's Tag: "O" downloaded, "C" otherwise.
#include <QDialog>
#include <QString>

class Animation;
class QLabel;
class QPushButton;
class QTimer;

class showcopy : public QDialog {
    Q_OBJECT
public:
    explicit showcopy(QWidget *parent = nullptr);
    ~showcopy() override;

    enum class Schritt { ListeHolen, Vergleichen, Fertig, Abgebrochen };

    Animation *Animation1 = nullptr;
    // Two status lines in one place: lblStatus until the download starts,
    // labelstatus2 from then on; labelstatus2's "Tag" holds the setup's size text.
    QLabel *lblStatus = nullptr;
    QLabel *labelstatus2 = nullptr;
    QPushButton *Abbruch = nullptr;
    QLabel *Picture1 = nullptr; // the picture on the cancel button, a cancel button itself
    QTimer *Timer1 = nullptr;

    Schritt schritt = Schritt::ListeHolen;
    // The product's line of the version list; after the comparison the setup's file name.
    QString zeile;

    void versionholen();
    void fileholen();

public slots:
    void showcopy_Abbruch_Click();
    void showcopy_Picture1_Click();
    void showcopy_Timer1_Timer();

protected:
    // No control box: neither Escape nor the window manager closes the window.
    void reject() override {}
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;
    // Without a caption the window manager draws no border: the window draws its own.
    void paintEvent(QPaintEvent *event) override;

private:
    void showcopy_Form_Load();
    void showcopy_Form_Unload();
    // Ends the window with answer "C" after a report.
    void fehlschlag(const QString &text);
    void entladen();
};
