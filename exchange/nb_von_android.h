#pragma once
// The Android exchange dialog: sends grade books to the Wi-Fi file-transfer
// app of an Android device and deletes them there (over FTP), or receives
// them from the companion app (over its own TCP transfer). The mode comes
// in the main window's Tag: "AO" send, "AD" delete, "AI" receive.
#include "exchange/ftpclient.h"

#include <QDialog>
#include <QList>
#include <QString>

class Androidempfaenger;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class NB_von_Android : public QDialog {
    Q_OBJECT
public:
    explicit NB_von_Android(QWidget *parent = nullptr);
    ~NB_von_Android() override;

    // Ports of the device's FTP server and of the receiver; tests point
    // them elsewhere (0 = a free port for the receiver).
    static quint16 ftpport;
    static quint16 empfangsport;
    // Time-out of each FTP wait in milliseconds (tests shorten it).
    static int ftpzeitlimitMs;

    QLineEdit *text1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Senden = nullptr;
    QPushButton *Loeschen = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;

    Ftpclient ftp;
    Androidempfaenger *Winsock1 = nullptr;

    QString modus;
    QString portnummer;
    bool abgebrochen = false;
    QString empfangspuffer; // the index once it has arrived

    void nodemarkieren(QTreeWidgetItem *knoten);
    QString filedatumgeben(const QString &name) const;
    // The book nodes in the order they were made.
    QList<QTreeWidgetItem *> buchknoten() const;
    // The mark of a book node: "NB_ZU", "NB_OFFEN" or "NB_DEL".
    static QString marke(const QTreeWidgetItem *knoten);
    // The folder on the device: "/Android/data/" & package & "/files/Kestro".
    static QString appordner();
    // The import folder of received books.
    static QString importordner();

public slots:
    void NB_von_Android_text1_Change();
    void NB_von_Android_TreeView1_NodeClick(QTreeWidgetItem *knoten);
    void NB_von_Android_TreeView1_DblClick();
    void NB_von_Android_Senden_Click();
    void NB_von_Android_Loeschen_Click();
    void NB_von_Android_Ok_Click();
    void NB_von_Android_Abbruch_Click();

    void setVisible(bool visible) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void NB_von_Android_Form_Load();
    void empfangladen(const QString &adressen);
    void indexangekommen(const QString &index);
    bool buecherbaumfuellen();
    void markesetzen(QTreeWidgetItem *knoten, const QString &marke);
    void markeumschalten(QTreeWidgetItem *knoten);
    bool verbinden(const QString &adresse);
    QString listenfehler() const;
    void melden(const QString &text, const QString &titel);
    void schliessen();

    QList<QTreeWidgetItem *> knoten; // every node in the order of creation
    QStringList abgelehnt;           // transfers the receiver refused
    int laeuft = 0;                  // handlers under way (their waits run the event loop)
    bool schliessenwartet = false;
    bool verbindungslauf = false;    // the address box's log-in and listing run
    friend class Lauf;
};
