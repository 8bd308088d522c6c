#pragma once
// The menu bar of a book window, which takes the main window's place while
// the window is active; its file menu ends with the window list.
#include <QMenuBar>
#include <QString>

class QMenu;

class Buchmenue : public QMenuBar {
    Q_OBJECT
public:
    explicit Buchmenue(QWidget *parent = nullptr) : QMenuBar(parent) {}

    // Rebuilds the window list from the open grade-book and correction-book
    // windows in load order; the item whose Tag is eigenerTag is checked.
    virtual void fensterlisteaufbauen(const QString &eigenerTag) = 0;
    // The menu that ends with the window list.
    virtual QMenu *dateimenue() const = 0;
};
