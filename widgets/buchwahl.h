#pragma once
// What the two book choosers (grade books and correction books) do alike: a
// modal dialog with "Fertig" and "Abbruch" beside the list, shown only when
// there are books to choose, that tells its caller through buchfensterindex
// which window a choice opened or found.
#include <QDialog>
#include <QIcon>
#include <QString>

class QPushButton;

class Buchwahl : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    QString Tag;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    bool keinebuecher = false;

    // Shows the loaded chooser modally, unless it found no book.
    void anzeigen();

protected:
    // name: the object name, by which the list of open windows knows it.
    Buchwahl(const QString &name, QWidget *parent);

    // Ok and Abbruch; made after the list, so that they follow it in the focus chain.
    void knoepfeanlegen();
    // Their pictures from the main window.
    void knoepfebebildern();
    // Ends without a choice.
    void abbrechen();
    // The position of fenster in the list of open windows once this chooser,
    // listed before any window it opens, has closed.
    int indexnachdemschliessen(QWidget *fenster) const;

    static QIcon symbol(const QString &schluessel);
    static void fehlermeldung(const QString &text);
};
