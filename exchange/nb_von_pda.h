#pragma once
// The handheld exchange dialog: lists the grade books on the handheld and
// fetches the marked ones into the data folder or deletes the marked ones on
// the device. The mode comes in the main window's Tag: "Ü" fetch, "L" delete.
// Each listing and each run opens its own connection and closes it again.
#include "exchange/handheldbuecher.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class NB_von_PDA : public QDialog {
    Q_OBJECT
public:
    explicit NB_von_PDA(QWidget *parent = nullptr);
    ~NB_von_PDA() override;

    QTreeWidget *TreeView1 = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;

    QString modus;
    // Nothing to show: no device or no books on it. The dialog closes itself
    // as soon as it would be shown.
    bool nichtsgefunden = false;

    void nodemarkieren(QTreeWidgetItem *knoten);
    // The mark of a book node: "NB_ZU", "NB_OFFEN" or "NB_DEL".
    static QString marke(const QTreeWidgetItem *knoten);

public slots:
    void NB_von_PDA_Ok_Click();
    void NB_von_PDA_Abbruch_Click();
    void NB_von_PDA_TreeView1_NodeClick(QTreeWidgetItem *knoten);
    void NB_von_PDA_TreeView1_DblClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void NB_von_PDA_Form_Load();
    void baumbauen();
    void markeumschalten(QTreeWidgetItem *knoten);
    void markesetzen(QTreeWidgetItem *knoten, const QString &marke);
    void melden(const QString &text, const QString &titel);

    QList<Geraetebuch> m_buecher;      // the device's books in tree order
    QList<QTreeWidgetItem *> m_knoten; // their nodes, index for index
    bool m_laeuft = false;             // a run is under way
};
