// The settings dialog against a settings file of the fixtures: loading fills
// every page, "Fertig" writes exactly the expected file, "Abbruch" and every
// refused input leave the file as it was.
#include "core/inidatei.h"
#include "core/passwortspeicher.h"
#include "platform/flexgrid.h"
#include "printing/druckerziel.h"
#include "settings/optionen.h"
#include "tests/settings/optionenumgebung.h"
#include "widgets/animation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// Each private slot is a test function. Qt Test calls init before and cleanup after every test
// function and every data row, so each row runs between its own einrichten and aufraeumen on the
// environment u.
class TstOptionen : public QObject {
    Q_OBJECT
    Optionenumgebung u;

    // These forward to the environment so the test bodies stay short. zeigen hands back an owning
    // pointer, and every test checks it with QVERIFY(d) before touching a control, so a dialog
    // that failed to open fails the test instead of crashing it.
    QString daten() const { return u.daten(); }
    QString datei() const { return u.datei(); }
    QByteArray vorlage(const QString &name) const { return u.vorlage(name); }
    std::unique_ptr<Optionen> zeigen() { return u.zeigen(); }

private slots:
    void init() { u.einrichten(); }
    void cleanup() { u.aufraeumen(); }

    // Every page shows the settings file's values.
    void ladenFuelltJedeSeite()
    {
        auto d = zeigen();
        QVERIFY(d);
        // A freshly opened dialog stands on the first page of both tab strips, with the focus in
        // the school name box.
        QCOMPARE(d->windowTitle(), QStringLiteral("Optionen"));
        QCOMPARE(d->SSTab1->currentIndex(), 0);
        QCOMPARE(d->SSTab2->currentIndex(), 0);
        QVERIFY(d->text1->hasFocus());
        QCOMPARE(d->text1->text(), QStringLiteral("Gymnasium am Turm"));
        QCOMPARE(d->Text2->text(), QStringLiteral("Frau Kestrel"));
        // The data folder label shows exactly the folder that the environment reports, with
        // nothing added or trimmed.
        QCOMPARE(d->Label5->text(), daten());
        QCOMPARE(d->Label38->text(), QStringLiteral("\\Programme"));
        // The factory password is no password: both boxes are empty.
        QCOMPARE(d->Text5->text(), QString());
        QCOMPARE(d->Text6->text(), QString());

        // Page 3 is the printer page. It is enabled here because the environment has a default
        // printer; ohneDrucker shows the disabled case.
        QVERIFY(d->SSTab1->isTabEnabled(3));
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("Laser"));
        QCOMPARE(d->List1->currentItem()->text(), QStringLiteral("Courier New"));
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("11"));
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("2"));
        // The paper list keeps the numeric paper code as item data, and that code is what ends up
        // under Drucker/Papier. Only the length of the item text is checked here, not its wording.
        QCOMPARE(d->Combo6->currentData().toInt(), 9);
        QCOMPARE(d->Combo6->currentText().size(), 24);
        QVERIFY(d->waagrecht->isChecked());
        QVERIFY(d->Option5[0]->isChecked());
        // Margins load with a decimal comma, so 1.5 in the file shows as "1,5".
        QCOMPARE(d->Text11->text(), QStringLiteral("1,5"));
        QCOMPARE(d->Text12->text(), QStringLiteral("0,5"));

        QVERIFY(d->Check5->isChecked());
        // This button's choice is read from its dynamic property Tag as text, not from a checked
        // state.
        QCOMPARE(d->NBR->property("Tag").toString(), QStringLiteral("1"));
        QCOMPARE(d->Combo4[0]->currentText(), QStringLiteral("10"));
        QCOMPARE(d->Combo7->currentText(), QStringLiteral("2"));
        QVERIFY(d->Option4[0]->isChecked());
        QVERIFY(d->Option2[1]->isChecked());
        QVERIFY(d->Check9->isChecked());
        QVERIFY(!d->Check16->isChecked());

        QCOMPARE(d->Text7->text(), QStringLiteral("8"));
        QCOMPARE(d->Text8->text(), QStringLiteral("40"));
        QCOMPARE(d->Text10->text(), QStringLiteral("24"));
        QCOMPARE(d->Text9->text(), QStringLiteral("0,5"));
        QCOMPARE(d->KBR->property("Tag").toString(), QStringLiteral("2"));
        QCOMPARE(d->Combo4[1]->currentText(), QStringLiteral("12"));
        QVERIFY(d->Check2->isChecked());
        QVERIFY(!d->Check3->isChecked());
        QVERIFY(d->Check4->isChecked());
        QVERIFY(d->Check10->isChecked());
        QVERIFY(d->Check11->isChecked());
        QVERIFY(!d->Check12->isChecked());
        QVERIFY(!d->Check14->isChecked());
        QVERIFY(d->Frame8->isHidden());
        QCOMPARE(d->Combo9->count(), 2);
        QCOMPARE(d->Combo9->itemText(1), QStringLiteral("Mild"));
        QVERIFY(d->OK2->isEnabled());
        QCOMPARE(d->ns[0]->TextMatrix(2, 3), QStringLiteral("55"));
        QCOMPARE(d->ns[1]->TextMatrix(1, 0), QStringLiteral("[ab"));

        QVERIFY(!d->Check1->isChecked());
        QVERIFY(d->Check7->isChecked());
        QVERIFY(d->Check6->isChecked());
        QVERIFY(d->Check8->isChecked());
        QVERIFY(d->Check15->isChecked());
        QVERIFY(d->Check13->isChecked());
        QCOMPARE(d->Text13->text(), QStringLiteral("10"));
        QCOMPARE(d->Combo3->count(), 3);
        QCOMPARE(d->Combo3->itemText(2), QStringLiteral("Physik"));
        QCOMPARE(d->Combo3->itemData(0).toInt(), 2);
        // This option is checked but disabled, and the add button is disabled too, so the user
        // cannot change the choice from this page as loaded.
        QVERIFY(d->Option1[0]->isChecked());
        QVERIFY(!d->Option1[0]->isEnabled());
        QVERIFY(!d->Hinzu->isEnabled());

        // The preview entries carry the stored colour and the bold, italic and underline flags of
        // their settings entry.
        QCOMPARE(d->fvorschau[3]->palette().color(QPalette::Text), QColor(0, 4, 0));
        QVERIFY(d->fvorschau[3]->font().bold());
        QVERIFY(d->fvorschau[3]->font().italic());
        QVERIFY(d->fvorschau[4]->font().underline());

        QVERIFY(!d->Frame3->isHidden());
        QVERIFY(!d->Frame5->isEnabled());
        QVERIFY(!d->PDA_Setup[0]->isEnabled());
        // The button text keeps its trailing line break and space, so the comparison is exact.
        QCOMPARE(d->PDA_Setup[0]->text(), QStringLiteral("Programm Setup\n "));
        // The animation is hidden yet still running, and both states are checked.
        QVERIFY(d->Animation1->isHidden());
        QVERIFY(d->Animation1->laeuft());
    }

    // "Fertig" without a change writes every key in the dialog's order: new
    // keys stand right below their section's line, a share of 0 loses its line.
    void fertigSchreibtErwarteteDatei()
    {
        auto d = zeigen();
        QVERIFY(d);
        // No value was changed, so the click must accept without showing any message; the protocol
        // stays empty.
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(meldungstest::protokoll().size(), 0);
        const QByteArray erwartet = vorlage(QStringLiteral("kestro_fertig.ini"));
        // The bytes are compared first. Only on a mismatch are both files split at CRLF, so
        // QCOMPARE reports the first differing line instead of two long byte arrays.
        if (lesen(datei()) != erwartet)
            QCOMPARE(QString::fromLatin1(lesen(datei())).split(QStringLiteral("\r\n")),
                     QString::fromLatin1(erwartet).split(QStringLiteral("\r\n")));
        // Accepting also copies the values into the global einstellungen, not only into the file.
        QCOMPARE(einstellungen.Schule, QStringLiteral("Gymnasium am Turm"));
    }

    void abbruchLaesstDateiUnveraendert_data()
    {
        QTest::addColumn<bool>("schliessfeld");
        // Each row cancels one way: "Abbruch" clicks the button, "Schließfeld" calls close() as a
        // window close box would.
        QTest::newRow("Abbruch") << false;
        // The window manager may draw a close box the dialog does not have.
        QTest::newRow("Schließfeld") << true;
    }
    void abbruchLaesstDateiUnveraendert()
    {
        QFETCH(bool, schliessfeld);
        // Both the file bytes and the in-memory settings are captured before the dialog opens, so
        // the checks after cancelling can compare against them.
        const QByteArray vorher = lesen(datei());
        const Einstellungen gespeichert = einstellungen;
        auto d = zeigen();
        QVERIFY(d);
        // Changes are made on several pages: the school name, the bold style of colour entry 0
        // (read back as farben[0].fett), and the printer chosen on page 3.
        d->text1->setText(QStringLiteral("Andere Schule"));
        d->bold_Click(0);
        d->SSTab1->setCurrentIndex(3);
        d->Combo1->setCurrentIndex(1);
        // Choosing another printer in the list does not switch the current printer while the
        // dialog is open.
        QCOMPARE(aktuellerdrucker(), QStringLiteral("Laser"));
        // The current printer is then changed behind the dialog. After cancelling it must be
        // "Laser" again, so cancelling restores the printer the dialog started with rather than
        // just leaving it alone.
        aktuellendruckersetzen(QStringLiteral("Tinte"));
        if (schliessfeld)
            d->close();
        else
            d->Abbruch->click();
        // Whichever way the dialog closes, it is hidden and reports Rejected, and the file, the
        // school name and the bold flag equal the values captured before.
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(lesen(datei()), vorher);
        QCOMPARE(einstellungen.Schule, gespeichert.Schule);
        QCOMPARE(einstellungen.farben[0].fett, gespeichert.farben[0].fett);
        QCOMPARE(aktuellerdrucker(), QStringLiteral("Laser"));
    }

    // The printer chosen for the run is not installed at the moment (a
    // network printer briefly offline): the jobs go to the default printer
    // meanwhile. Opening the settings, even choosing a printer on their page,
    // and cancelling leaves the chosen printer as it was.
    void abbruchLaesstFehlendenDrucker_data()
    {
        QTest::addColumn<bool>("waehlen");
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("geöffnet, Abbruch") << false << false;
        QTest::newRow("Drucker gewählt, Abbruch") << true << false;
        QTest::newRow("Drucker gewählt, Schließfeld") << true << true;
    }
    void abbruchLaesstFehlendenDrucker()
    {
        QFETCH(bool, waehlen);
        QFETCH(bool, schliessfeld);
        // "Netzdrucker" is set as the current printer, a name the printer list does not hold.
        aktuellendruckersetzen(QStringLiteral("Netzdrucker"));
        auto d = zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(3);
        if (waehlen) {
            d->Combo1->setFocus();
            // Down is pressed at most three times and stops once "Tinte" is current, so a list
            // without "Tinte" fails at the next QCOMPARE instead of looping forever.
            for (int i = 0; i < 3 && d->Combo1->currentText() != u"Tinte"; ++i)
                QTest::keyClick(d->Combo1, Qt::Key_Down);
            QCOMPARE(d->Combo1->currentText(), QStringLiteral("Tinte"));
            // Choosing "Tinte" refills the paper list for that printer, whose first paper is
            // Letter; the item text is trimmed before comparing.
            QCOMPARE(d->Combo6->itemText(0).trimmed(), QStringLiteral("Letter"));
        }
        if (schliessfeld)
            d->close();
        else
            d->Abbruch->click();
        QVERIFY(!d->isVisible());
        // After cancelling, the chosen name is still "Netzdrucker", while Printer() reports
        // "Laser" as the printer that jobs actually use.
        QCOMPARE(aktuellerdrucker(), QStringLiteral("Netzdrucker"));
        QCOMPARE(Printer().benutzterdrucker(), QStringLiteral("Laser"));
    }

    // The stored password never shows; untouched boxes keep it, a new one is
    // stored hashed, emptied boxes store the factory password.
    void passwort_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ergebnis"); // "alt", "werk" or the password the stored value must match
        // The "-" input means both password boxes stay untouched.
        QTest::newRow("unberuehrt") << "-" << "alt";
        QTest::newRow("neu") << "Kestrel9" << "Kestrel9";
        QTest::newRow("geleert") << "" << "werk";
    }
    void passwort()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ergebnis);
        // A hash of "Alt1" becomes the stored password, so the test can check that the clear text
        // never appears in the box.
        const QString alt = passwortverschluesseln(QStringLiteral("Alt1"));
        einstellungen.Passwort = alt;
        auto d = zeigen();
        QVERIFY(d);
        QVERIFY(!d->Text5->text().contains(QStringLiteral("Alt1")));
        QCOMPARE(d->Text5->echoMode(), QLineEdit::Password);
        // Both boxes get the same text the way a user would type it: select all, Delete, then
        // type. Typing "Kestrel9" must display "********", one star per character. The empty row
        // types nothing and expects an empty display.
        if (eingabe != u"-") {
            for (QLineEdit *t : {d->Text5, d->Text6}) {
                t->setFocus();
                t->selectAll();
                QTest::keyClick(t, Qt::Key_Delete);
                QTest::keyClicks(t, eingabe);
                QCOMPARE(t->displayText(), QString(eingabe.size(), u'*'));
            }
        }
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QString gespeichert;
        // The stored value is read back from the file under User/Passwort and must equal the
        // in-memory value.
        QVERIFY(inilesen(datei(), QStringLiteral("User"), QStringLiteral("Passwort"), gespeichert));
        QCOMPARE(einstellungen.Passwort, gespeichert);
        // "alt" expects the old hash unchanged. "werk" expects the value zeileverwuerfeln makes
        // for the factory password. Otherwise the value must carry passwortmarke and pass
        // passwortpruefen for the typed text, so the clear text is never stored.
        if (ergebnis == u"alt")
            QCOMPARE(gespeichert, alt);
        else if (ergebnis == u"werk")
            QCOMPARE(gespeichert, zeileverwuerfeln(QStringLiteral("480917"), true));
        else
            QVERIFY(gespeichert.startsWith(QLatin1String(passwortmarke)) && passwortpruefen(ergebnis, gespeichert));
    }

    // Stored values that no control offers load without a selection and stay as they were.
    void werteAusserhalbBleiben()
    {
        // Eight values that no control offers are written straight into the file, among them a
        // rounding mode of 5 and a paper code of 70.
        for (const auto &[b, k, w] : {std::tuple{"Allgemein", "NBRunden", 5}, {"Allgemein", "NBuchLeser", 3},
                                      {"Drucker", "Umschlag", 2}, {"Allgemein", "NBNachkommastellen", 7},
                                      {"Allgemein", "NBuchEingaberichtung", 3}, {"Drucker", "Linienbreite", 6},
                                      {"Allgemein", "NBuchSchriftgr", 15}, {"Drucker", "Papier", 70}})
            QVERIFY(inischreiben(datei(), QString::fromLatin1(b), QString::fromLatin1(k), w));
        // The file was changed under the environment, so laden runs before zeigen and the dialog
        // opens on these values.
        u.laden();
        auto d = zeigen();
        QVERIFY(d);
        // With no matching choice, neither radio button of a pair is checked, each combo box has
        // index -1, and the button shows no icon.
        QVERIFY(!d->Option4[0]->isChecked() && !d->Option4[1]->isChecked());
        QVERIFY(!d->Option2[0]->isChecked() && !d->Option2[1]->isChecked());
        QVERIFY(!d->Option5[0]->isChecked() && !d->Option5[1]->isChecked());
        QCOMPARE(d->Combo7->currentIndex(), -1);
        QCOMPARE(d->Combo5->currentIndex(), -1);
        QCOMPARE(d->Combo4[0]->currentIndex(), -1);
        QCOMPARE(d->Combo6->currentIndex(), -1);
        QVERIFY(d->NBR->icon().isNull());
        // Accepting without touching these controls keeps every out-of-range value, both in memory
        // and in the file, where NBRunden reads back as "5".
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(einstellungen.NBRunden, 5);
        QCOMPARE(einstellungen.NBuchLeser, 3);
        QCOMPARE(einstellungen.Umschlag, 2);
        QCOMPARE(einstellungen.NBNachkommastellen, 7);
        QCOMPARE(einstellungen.NBuchEingaberichtung, 3);
        QCOMPARE(einstellungen.drucker.Linienbreite, 6);
        QCOMPARE(einstellungen.NBuchSchriftgr, 15);
        QCOMPARE(einstellungen.drucker.Papier, 70);
        QString w;
        QVERIFY(inilesen(datei(), QStringLiteral("Allgemein"), QStringLiteral("NBRunden"), w));
        QCOMPARE(w, QStringLiteral("5"));
    }

    // A settings file that cannot be written: the reason, and the dialog stays with every input.
    void schreibfehlerWirdGemeldet()
    {
        auto d = zeigen();
        QVERIFY(d);
        d->text1->setText(QStringLiteral("Neue Schule"));
        // The settings file is replaced by a folder of the same name, so writing it must fail.
        QVERIFY(QFile::remove(datei()));
        QVERIFY(QDir().mkdir(datei()));
        // meldungstest::starten begins the protocol of messages that the checks below read.
        meldungstest::starten({1});
        d->Ok->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QVERIFY(meldungstest::protokoll().first().text.startsWith(
            QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n")));
        // The fixed prefix is 53 characters long, CRLF included. A length above 55 therefore
        // proves that at least 3 more characters of reason follow it.
        QVERIFY(meldungstest::protokoll().first().text.size() > 55);
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral("Fehler"));
        // After the failure the dialog stays open on its pages and keeps the typed school name,
        // while the global settings still hold the old one.
        QVERIFY(d->isVisible());
        QVERIFY(!d->SSTab1->isHidden());
        QCOMPARE(d->windowTitle(), QStringLiteral("Optionen"));
        QCOMPARE(d->text1->text(), QStringLiteral("Neue Schule"));
        QCOMPARE(einstellungen.Schule, QStringLiteral("Gymnasium am Turm"));
    }

    // Without a default printer the printer page is closed and the printer keys but "Umschlag" stay.
    void ohneDrucker()
    {
        // Clearing the default printer leaves the dialog with no printer to list.
        standarddrucker.clear();
        // The in-memory font is changed to "Zapf", yet "Courier New" is read back from the file
        // after accepting, so the printer keys keep what the file had.
        einstellungen.drucker.Font = QStringLiteral("Zapf");
        auto d = zeigen();
        QVERIFY(d);
        QVERIFY(!d->SSTab1->isTabEnabled(3));
        QCOMPARE(d->Combo1->count(), 0);
        QCOMPARE(d->List1->count(), 0);
        QCOMPARE(d->Text11->text(), QString());
        // No printer is recorded as the one the dialog started with.
        QCOMPARE(d->startdrucker, QString());
        QCOMPARE(d->text1->text(), QStringLiteral("Gymnasium am Turm"));
        // "Umschlag" is the one printer key still written. Checking the second option stores "1".
        d->Option5[1]->setChecked(true);
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QString w;
        QVERIFY(inilesen(datei(), QStringLiteral("Drucker"), QStringLiteral("Font"), w));
        QCOMPARE(w, QStringLiteral("Courier New"));
        QVERIFY(inilesen(datei(), QStringLiteral("Drucker"), QStringLiteral("Umschlag"), w));
        QCOMPARE(w, QStringLiteral("1"));
    }

    void hilfekontext_data()
    {
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("innereseite");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<int>("nummer");
        // Columns: outer page, inner page, whether the key editor is opened, and the help topic
        // expected. Only page 4 has inner pages that change the topic, and its inner page 1 has
        // two topics depending on the editor.
        QTest::newRow("Benutzer") << 0 << 0 << false << 1101;
        QTest::newRow("Daten") << 1 << 0 << false << 1102;
        QTest::newRow("Sicherheit") << 2 << 0 << false << 1103;
        QTest::newRow("Druck") << 3 << 0 << false << 1104;
        QTest::newRow("Notenbuch") << 4 << 0 << false << 1105;
        QTest::newRow("Korrekturbuch") << 4 << 1 << false << 1106;
        QTest::newRow("Schluessel") << 4 << 1 << true << 1108;
        QTest::newRow("Allgemeines") << 4 << 2 << false << 1107;
        QTest::newRow("PDA") << 5 << 0 << false << 1109;
    }
    // The tab strips and both buttons carry the topic of the page shown.
    void hilfekontext()
    {
        QFETCH(int, seite);
        QFETCH(int, innereseite);
        QFETCH(bool, editor);
        QFETCH(int, nummer);
        auto d = zeigen();
        QVERIFY(d);
        // The outer tab is first moved to a different page, because QTabWidget emits
        // currentChanged only on a real change. The inner page is set before the outer one, so the
        // topic is chosen with the inner page already in place.
        d->SSTab1->setCurrentIndex(seite == 0 ? 1 : 0);
        d->SSTab2->setCurrentIndex(innereseite);
        d->SSTab1->setCurrentIndex(seite);
        if (editor)
            d->nsch->click();
        // The outer tab strip and both buttons must all carry the same topic number.
        for (QObject *o : {static_cast<QObject *>(d->SSTab1), static_cast<QObject *>(d->Ok), static_cast<QObject *>(d->Abbruch)})
            QCOMPARE(o->property("HelpContextID").toInt(), nummer);
    }

    // Escape does not close the dialog.
    void escapeSchliesstNicht()
    {
        auto d = zeigen();
        QVERIFY(d);
        // Escape pressed in a text box must leave the dialog open.
        QTest::keyClick(d->text1, Qt::Key_Escape);
        QVERIFY(d->isVisible());
    }

    // With KESTRO_BILDER set to a folder, run under an X server with a window
    // manager: a picture of the whole screen for every page.
    void bildschirmfotos()
    {
        const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
        // Without the variable the test is skipped, so normal runs take no screen pictures.
        if (ziel.isEmpty())
            QSKIP("KESTRO_BILDER names no folder");
        meldungstest::beenden();
        auto d = zeigen();
        QVERIFY(d);

        // Each picture waits 400 ms so the page can finish drawing, then runs ImageMagick's import
        // on the root window, saving to <folder>/<name>.png.
        const auto foto = [&](const QString &name) {
            QTest::qWait(400);
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         ziel + u'/' + name + QStringLiteral(".png")});
        };
        for (int i = 0; i < d->SSTab1->count(); ++i) {
            d->SSTab1->setCurrentIndex(i);
            // Page 4 is photographed once per inner page (seite4_0, seite4_1, and so on); every
            // other page gets a single picture named seite<i>.
            if (i != 4) {
                foto(QStringLiteral("seite%1").arg(i));
                continue;
            }
            for (int j = 0; j < d->SSTab2->count(); ++j) {
                d->SSTab2->setCurrentIndex(j);
                foto(QStringLiteral("seite4_%1").arg(j));
            }
        }
        // The key editor is opened from inner page 1 of page 4, the same way hilfekontext reaches
        // topic 1108.
        d->SSTab1->setCurrentIndex(4);
        d->SSTab2->setCurrentIndex(1);
        d->nsch_Click();
        foto(QStringLiteral("schluessel"));
        // A new key whose points grid holds bounds with a decimal.
        d->neu->click();
        // A new key is named by typing "Eng" into the combo box and confirming with Return.
        QTest::keyClicks(d->Combo9, QStringLiteral("Eng"));
        QTest::keyClick(d->Combo9, Qt::Key_Return);
        // Each bound is typed key by key to whatever widget has the focus, because the editor that
        // opens after the first key takes the focus. "68,8" checks that a decimal comma is
        // accepted; Return commits each cell.
        for (const char *grenze : {"25", "35", "45", "68,8", "90"}) {
            // The first key opens the cell's editor, which takes the rest.
            for (const char *z = grenze; *z; ++z)
                QTest::keyClick(QApplication::focusWidget(), *z);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        foto(QStringLiteral("schluessel_neu"));
    }

    void pruefungen_data()
    {
        // Per row: the field to spoil, its text, the exact message, the page and inner page that
        // must show afterwards, and the object name that must hold the focus.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("innereseite");
        QTest::addColumn<QString>("fokus");
        const QString fehler = QStringLiteral("Fehler bei der Eingabe");
        QTest::newRow("Schule leer") << "text1" << "" << fehler << 0 << 0 << "text1";
        QTest::newRow("Name leer") << "Text2" << "" << fehler << 0 << 0 << "Text2";
        // A data folder that does not exist is refused, and the focus lands on Speicherort rather
        // than on the label itself.
        QTest::newRow("Ordner fehlt") << "Label5" << "/nirgends/Daten/" << fehler << 1 << 0 << "Speicherort";
        QTest::newRow("Passwoerter verschieden") << "Passwort" << "Geheim2" << fehler << 2 << 0 << "Text5";
        // "geheim" differs from "Geheim" only in case, and it is still refused as a mismatch.
        QTest::newRow("Gross und klein") << "Passwort" << "geheim" << fehler << 2 << 0 << "Text5";
        QTest::newRow("Tendenz leer") << "Text9" << "" << fehler << 4 << 1 << "Text9";
        QTest::newRow("Tendenz keine Zahl") << "Text9" << "halb" << fehler + "\r\n\r\n\"halb\" ist keine Zahl.\r\n"
                                                                  "Bitte eine Zahl von -1 bis 1000000 eingeben."
                                            << 4 << 1 << "Text9";
        // 40000 is above 32767, the range named in the message. 2,5 in the next row is refused
        // because it is not a whole number.
        QTest::newRow("BE ueber Integer") << "Text10" << "40000"
                                              << fehler + "\r\n\r\n40000 liegt nicht im erlaubten Bereich.\r\n"
                                                          "Bitte eine ganze Zahl von 1 bis 32767 eingeben."
                                              << 4 << 1 << "Text10";
        QTest::newRow("BE mit Komma") << "Text10" << "2,5" << fehler + "\r\n\r\n2,5 liegt nicht im erlaubten Bereich.\r\n"
                                                                      "Bitte eine ganze Zahl von 1 bis 32767 eingeben."
                                      << 4 << 1 << "Text10";
        QTest::newRow("Rand keine Zahl") << "Text11" << "1,2,3" << fehler + "\r\n\r\n\"1,2,3\" ist keine Zahl.\r\n"
                                                                          "Bitte eine Zahl von 0 bis 100 eingeben."
                                         << 3 << 0 << "Text11";
        // The font size is typed into the combo box's edit field, and 2000 is above the limit of
        // 1638.
        QTest::newRow("Schriftgroesse zu gross")
            << "Combo2" << "2000" << fehler + "\r\n\r\n2000 liegt nicht im erlaubten Bereich.\r\nBitte eine Zahl von 1 bis 1638 eingeben."
            << 3 << 0 << "Combo2";
    }
    // Each refused input: its message, its page, the focus where to mend, nothing written.
    void pruefungen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        QFETCH(int, seite);
        QFETCH(int, innereseite);
        QFETCH(QString, fokus);
        const QByteArray vorher = lesen(datei());
        auto d = zeigen();
        QVERIFY(d);
        // "Passwort" is a made-up field name: the test types "Geheim" into Text5 and the row's
        // text into Text6. Every other field is found by object name.
        QWidget *w = feld == u"Passwort" ? d->Text6 : d->findChild<QWidget *>(feld);
        QVERIFY(w);
        if (feld == u"Passwort") {
            QTest::keyClicks(d->Text5, QStringLiteral("Geheim"));
            QTest::keyClicks(d->Text6, text);
        } else if (auto *t = qobject_cast<QLineEdit *>(w)) {
            t->setFocus();
            t->selectAll();
            // An empty value is made with select all and Delete, the way a user would, rather than
            // with setText.
            if (text.isEmpty())
                QTest::keyClick(t, Qt::Key_Delete);
            else
                t->setText(text);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            l->setText(text);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->setEditText(text);
        }
        // The focus is moved to the school name first, so the focus check proves the dialog moved
        // it to the faulty field.
        d->text1->setFocus();
        meldungstest::starten({1});
        d->Ok->click();
        // Exactly one message must be shown, with the exact text and a single-space title.
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text, meldung);
        QCOMPARE(meldungstest::protokoll().first().stil, -64);
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral(" "));
        QVERIFY(d->isVisible());
        // The dialog must stay open on the page of the faulty field, with the file bytes
        // unchanged.
        QCOMPARE(d->SSTab1->currentIndex(), seite);
        QCOMPARE(d->SSTab2->currentIndex(), innereseite);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), fokus);
        QCOMPARE(lesen(datei()), vorher);
    }
};

// QTEST_MAIN builds the application object and runs every private slot in declaration order, each
// data function before its test.
QTEST_MAIN(TstOptionen)
#include "tst_optionen.moc"
