#pragma once
// The pupil-list import: reads the file the user chooses, in the format the
// main window's Tag names ("O" report list, "B" sports-day export), shows its
// classes and pupils as a tree in which a click marks a pupil or inverts the
// marks below a class or the school, and hands the marked pupils to a fresh
// grade-book dialog in mode "ND", which it shows itself. Answers in the Tag:
// the grade-book dialog's own, or "C" when cancelled; a cancelled file
// choice, or a file that cannot be read or names no class (reported), leaves
// the Tag as it was.
#include "gradebook_setup/schuelerlisten.h"

#include <QDialog>
#include <QIcon>
#include <QString>

#include <array>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The pictures of the tree's nodes; a node's mark is its picture.
namespace knotenbild {
inline constexpr int Schule = 1;
inline constexpr int Klasse = 2;
inline constexpr int Schueler = 3;
inline constexpr int SchuleMarkiert = 4;
inline constexpr int KlasseMarkiert = 5;
inline constexpr int SchuelerMarkiert = 6;
} // namespace knotenbild

class NB_Vondisk : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    // Loads the dialog: asks for the file and reads it.
    explicit NB_Vondisk(QWidget *parent = nullptr);

    // Loads the dialog and shows it modally unless no file was chosen.
    static void zeigen();

    QString Tag;
    bool keinedatei = false; // no file was chosen

    QTreeWidget *TreeView1 = nullptr;
    QCheckBox *Check2 = nullptr; // class names in front of the pupils
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;

    // Inverts the mark of every node below knoten.
    void nodemarkieren(QTreeWidgetItem *knoten);

    // The message for a file in which the reader of format finds no class.
    static QString keineklasse(const QString &pfad, Listenformat format);
    // The message for chosen pupils whose names as handed over (namen[i] for
    // auswahl[i]) a book cannot store, each with the character it cannot;
    // "" when it can store every one. *erster: the first such pupil.
    static QString nichtspeicherbar(const QList<Gewaehlterschueler> &auswahl, const QStringList &namen,
                                    qsizetype *erster = nullptr);

    static int bild(const QTreeWidgetItem *knoten);
    static QString schluessel(const QTreeWidgetItem *knoten);
    static QString knotentag(const QTreeWidgetItem *knoten);

public slots:
    void TreeView1_NodeClick(QTreeWidgetItem *knoten);
    void Ok_Click();
    void Abbruch_Click();
    // The close box and Escape cancel, as Abbruch does.
    void reject() override;

protected:
    bool event(QEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    QString dateiwaehlen(bool bjs);
    void berichtslisteeinlesen(const QString &pfad);
    void bjslisteeinlesen(const QString &pfad);
    void einlesen(const QString &pfad, Listenformat format);
    void baumfuellen(const QList<Listenklasse> &klassen);
    void bildsetzen(QTreeWidgetItem *knoten, int nummer);
    // The marked pupils' nodes in node order.
    QList<QTreeWidgetItem *> markierteschueler() const;
    void fehlermelden(const QString &text);

    std::array<QIcon, 7> ImageList1; // pictures 1 to 6
};
