#pragma once
// The grade-book chooser: lists the grade books of a folder as a tree
// grouped by subject; the user marks books by clicking them, and Ok acts on
// the marked ones by the mode letter the caller put into the main window's
// Tag: "L" open, "D" delete, "S" + folder copy out, "G" + folder copy in,
// "Ü" send to the handheld, "I" and "F" + folder name the source of a grade
// import. In "L", "I" and "F" buchfensterindex holds the window opened or
// found (its position once the chooser has closed), -1 without a choice.
#include "gradebook_setup/buecherordner.h"
#include "widgets/buchwahl.h"

#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

class NB_Laden : public Buchwahl {
    Q_OBJECT
public:
    explicit NB_Laden(QWidget *parent = nullptr);
    ~NB_Laden() override;

    // Loads the chooser in the mode of the main window's Tag and shows it
    // modally, unless the folder held no book.
    static void zeigen();

    QTreeWidget *TreeView1 = nullptr;

    QString modus;      // the mode letter
    QString buchordner; // the listed folder
    bool ersteanpassung = true;

    // Inverts the mark of every book below knoten.
    void nodemarkieren(QTreeWidgetItem *knoten);
    // The mark of a node, its icon key: "NB_ZU", "NB_OFFEN", "NB_DEL", or
    // "NB_ALLE" and "NB_FACH" for the root and the subjects.
    static QString marke(const QTreeWidgetItem *knoten);
    static QString schluessel(const QTreeWidgetItem *knoten);
    static QString knotentag(const QTreeWidgetItem *knoten);
    // The book nodes in the order the tree received them.
    QList<QTreeWidgetItem *> buchknoten() const;

    // The height the dialog stores under [Position] KLLaden: its outer height in twips.
    int gespeicherthoehe() const;

public slots:
    void NB_Laden_TreeView1_NodeClick(QTreeWidgetItem *knoten);
    void NB_Laden_TreeView1_DblClick();
    void NB_Laden_Ok_Click();
    void NB_Laden_Abbruch_Click();

protected:
    void reject() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void NB_Laden_Form_Load();
    void NB_Laden_Form_Activate();
    void baumfuellen(const QList<Fachgruppe> &gruppen);
    void markesetzen(QTreeWidgetItem *knoten, const QString &marke);
    void umkehren(QTreeWidgetItem *knoten);
    QList<Buchdatei> markiertebuecher(const QString &marke) const;
    void oeffnen();
    void kopieren();
    void loeschen();
    void senden();
    void schliessen();
    void wiederzeigen();
    void anordnen();

    QList<QTreeWidgetItem *> m_buecher;
};
