// F1 anywhere in the program: the focused control's help topic, else the
// nearest window's around it, and in an open menu the highlighted item's.
#include "platform/hilfe.h"
#include "widgets/hilfetaste.h"
#include "widgets/menuebau.h"

#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

class TstHilfetaste : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Posted deferred deletes are carried out here, so widgets queued for deletion while
        // closing are gone before the next test function runs.
        hilfefensterschliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void steuerelementUndFenster_data()
    {
        QTest::addColumn<int>("feldkontext");
        QTest::addColumn<int>("erwartet");
        // A control with a HelpContextID of its own opens that topic, not the dialog's.
        QTest::newRow("eigene Nummer") << 2008 << 2008;
        // With 0 the property is left unset, and F1 on the control falls back to the dialog's
        // number 2120.
        QTest::newRow("die des Fensters") << 0 << 2120;
    }
    void steuerelementUndFenster()
    {
        QFETCH(int, feldkontext);
        QFETCH(int, erwartet);
        QDialog dialog;
        hilfekontextsetzen(&dialog, 2120);
        auto *feld = new QLineEdit(&dialog);
        if (feldkontext)
            feld->setProperty("HelpContextID", feldkontext);
        dialog.show();
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_F1);
        QVERIFY(hilfefenster());
        // The page shown must be the address of the topic for the expected number, so a wrong
        // fallback shows as a different page.
        QCOMPARE(hilfeaktuelleseite(), hilfeadresse(hilfekontextthema(erwartet)));
        // The dialog saw no F1 of its own: the key was answered once.
        QVERIFY(feld->text().isEmpty());
    }

    void ohneNummerKeineHilfe()
    {
        QDialog dialog;
        hilfetasteeinrichten();
        auto *knopf = new QPushButton(&dialog);
        dialog.show();
        QTest::keyClick(knopf, Qt::Key_F1);
        // Neither the button nor the dialog carries a help number, so F1 must open no help window
        // at all.
        QVERIFY(!hilfefenster());
    }

    void menuepunkt()
    {
        QMenuBar leiste;
        Menuebau bau(&leiste);
        QMenu *datei = bau.untermenue(nullptr, QStringLiteral("datei"), QStringLiteral("Datei"), 2001);
        QAction *oeffnen = bau.befehl(datei, QStringLiteral("oeffnen"), QStringLiteral("Öffnen"), 2008);
        QCOMPARE(oeffnen->objectName(), QStringLiteral("oeffnen"));
        // untermenue puts the submenu's number on its menu action, the item that stands for it in
        // the bar.
        QCOMPARE(datei->menuAction()->property("HelpContextID").toInt(), 2001);
        datei->setActiveAction(oeffnen);
        QTest::keyClick(datei, Qt::Key_F1);
        // A highlighted item answers F1 with its own topic, 2008.
        QCOMPARE(hilfeaktuelleseite(), hilfeadresse(hilfekontextthema(2008)));
        // Closed so that the second F1 opens help anew.
        hilfefensterschliessen();
        datei->setActiveAction(nullptr);
        QTest::keyClick(datei, Qt::Key_F1);
        // With no item highlighted, the menu's own number, 2001, is used.
        QCOMPARE(hilfeaktuelleseite(), hilfeadresse(hilfekontextthema(2001)));
    }
};

QTEST_MAIN(TstHilfetaste)
#include "tst_hilfetaste.moc"
