#pragma once
// A small stand-in for the main window: a work area for book windows, the
// Tag channel, stand-in pictures and a record of what was asked of it.
// Windows under test find it through rahmen() as they would the real one.
#include "core/rahmen.h"
#include "platform/formliste.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>

class Testrahmen : public QMainWindow, public Rahmen {
public:
    Testrahmen()
    {
        setObjectName(QStringLiteral("Hauptframe"));
        bereich = new QMdiArea(this);
        setCentralWidget(bereich);
        leisten = new QStackedWidget(this);
        eigeneLeiste = new QMenuBar(leisten);
        leisten->addWidget(eigeneLeiste);
        setMenuWidget(leisten);
        QObject::connect(bereich, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *f) {
            QMenuBar *leiste = nullptr;
            if (f && f->widget())
                leiste = qobject_cast<QMenuBar *>(f->widget()->property("Menueleiste").value<QObject *>());
            menueleisteanzeigen(leiste);
        });
        formliste::anmelden(this, QStringLiteral("Hauptframe"));
        rahmensetzen(this);
    }
    ~Testrahmen() override
    {
        disconnect(bereich, nullptr, this, nullptr);
        qDeleteAll(bereich->subWindowList());
        delete werbung;
        if (rahmen() == this)
            rahmensetzen(nullptr);
    }

    QString Tag;
    QMdiArea *bereich = nullptr;
    QStackedWidget *leisten = nullptr;
    QMenuBar *eigeneLeiste = nullptr;
    QWidget *werbung = nullptr;
    QList<int> anordnungen; // the arrangements asked for, in order
    int nachvorn = 0;       // how often the newest window was brought forward
    int handheldmenue = 0;  // how often the handheld menu was made available

    QWidget *fenster() override { return this; }
    QString &tag() override { return Tag; }
    QIcon IL(int nummer) const override
    {
        return nummer == 2 ? style()->standardIcon(QStyle::SP_DialogCancelButton)
                           : style()->standardIcon(QStyle::SP_DialogOkButton);
    }
    QIcon IC(const QString &) const override { return style()->standardIcon(QStyle::SP_FileIcon); }
    QPixmap herstellerbild() const override
    {
        QPixmap bild(16, 16);
        bild.fill(Qt::darkBlue);
        return bild;
    }
    QMdiArea *arbeitsbereich() override { return bereich; }
    void menueleisteanzeigen(QMenuBar *leiste) override
    {
        if (!leiste)
            leiste = eigeneLeiste;
        if (leisten->indexOf(leiste) < 0)
            leisten->addWidget(leiste);
        leisten->setCurrentWidget(leiste);
    }
    void fensteranordnen(int art) override { anordnungen.append(art); }
    void neuestesfensternachvorn() override { ++nachvorn; }
    void handheldmenuefreigeben() override { ++handheldmenue; }
    void werbungzeigen() override
    {
        if (!werbung) {
            werbung = new QWidget(bereich);
            werbung->setObjectName(QStringLiteral("werbung"));
            formliste::anmelden(werbung, QStringLiteral("werbung"));
        }
        werbung->show();
    }
    void werbungschliessen() override
    {
        if (werbung)
            werbung->hide();
    }
    QWidget *werbungfenster() const override { return werbung; }
};
