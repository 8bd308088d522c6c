#pragma once
// Qt's own printer dialog (no stand-in) worked as a user works it while it
// runs in its nested loop: another printer picked with the arrow keys or not,
// the page settings opened or not, the paper they show read, another paper
// picked with the arrow keys and the page settings confirmed or cancelled,
// then "Print" pressed.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

class Systemdruckdialog {
public:
    QString druckerwahl;             // not empty: pick this printer first
    bool seiteneinstellungen = true; // open the page settings before printing
    QString papierwahl;              // not empty: pick this paper there
    bool seitebestaetigen = true;    // close the page settings with OK, else Cancel

    QString gezeigt; // the paper the page settings showed when they opened
    int aufrufe = 0; // printer dialogs worked
    QString fehler;  // what could not be done as asked

    // Works the next printer dialog as soon as it shows.
    void bedienen(QObject *kontext)
    {
        gezeigt.clear();
        fehler.clear();
        warten(kontext, [this, kontext](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            if (!dialog)
                return false;
            ++aufrufe;
            if (!druckerwahl.isEmpty()) {
                auto *drucker = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
                if (!drucker || !waehlen(*drucker, druckerwahl))
                    fehler = QStringLiteral("kein Drucker \"%1\" im Druckdialog").arg(druckerwahl);
            }
            if (seiteneinstellungen) {
                auto *eigenschaften = dialog->findChild<QPushButton *>(QStringLiteral("properties"));
                if (eigenschaften && eigenschaften->isVisibleTo(dialog)) {
                    warten(kontext, [this, dialog](QWidget *s) { return seitebedienen(dialog, s); });
                    // The page settings run their own loop inside this click.
                    eigenschaften->click();
                } else {
                    fehler = QStringLiteral("keine Seiteneinstellungen im Druckdialog");
                }
            }
            if (QPushButton *drucken = knopf(*dialog, QDialogButtonBox::Ok))
                drucken->click();
            else
                dialog->reject();
            return true;
        });
    }

private:
    // Calls fertig with the modal window every few milliseconds until it
    // takes it; gives up after ten seconds (the test then finds aufrufe short).
    static void warten(QObject *kontext, std::function<bool(QWidget *)> fertig)
    {
        auto *uhr = new QTimer(kontext);
        auto versuche = std::make_shared<int>(0);
        QObject::connect(uhr, &QTimer::timeout, kontext, [uhr, versuche, fertig] {
            // Stopped while fertig runs: it may open a loop of its own.
            uhr->stop();
            QWidget *w = QApplication::activeModalWidget();
            if ((w && w->isVisible() && fertig(w)) || ++*versuche > 500)
                uhr->deleteLater();
            else
                uhr->start();
        });
        uhr->start(20);
    }

    bool seitebedienen(QDialog *dialog, QWidget *w)
    {
        auto *seite = qobject_cast<QDialog *>(w);
        QComboBox *groessen =
            seite && seite != dialog ? seite->findChild<QComboBox *>(QStringLiteral("pageSizeCombo")) : nullptr;
        if (!groessen)
            return false;
        gezeigt = groessen->currentText();
        if (!papierwahl.isEmpty() && !waehlen(*groessen, papierwahl))
            fehler = QStringLiteral("kein Papier \"%1\" in den Seiteneinstellungen").arg(papierwahl);
        if (QPushButton *schliessen = knopf(*seite, seitebestaetigen ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel))
            schliessen->click();
        else
            seite->reject();
        return true;
    }

    // Picks the entry text in the list with the arrow keys; false when it has none.
    static bool waehlen(QComboBox &liste, const QString &text)
    {
        const int ziel = liste.findText(text);
        const Qt::Key taste = ziel < liste.currentIndex() ? Qt::Key_Up : Qt::Key_Down;
        for (int i = 0; ziel >= 0 && i < 100 && liste.currentIndex() != ziel; ++i)
            QTest::keyClick(&liste, taste);
        return ziel >= 0;
    }

    // The dialog's own button (the page settings are a dialog inside it).
    static QPushButton *knopf(QDialog &dialog, QDialogButtonBox::StandardButton art)
    {
        const auto leisten = dialog.findChildren<QDialogButtonBox *>(Qt::FindDirectChildrenOnly);
        return leisten.isEmpty() ? nullptr : leisten.first()->button(art);
    }
};
