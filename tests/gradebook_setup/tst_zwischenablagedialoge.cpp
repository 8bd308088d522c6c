/*
 * Tests two clipboard dialogs, NB_mix_fremd and showeinfuegen, against one main window that
 * initTestCase shows and keeps for the whole run. Each dialog's texts, tooltips, icons, fixed
 * size, window flags, layout and centring over that window are checked. The dialogs are then run
 * modally through modalZeigen, where a zero-delay timer clicks a button or closes the dialog from
 * inside its own event loop. The answer tests fill the system clipboard first, then compare the
 * main window's Tag and the clipboard afterwards. The help test presses F1 and reads the page the
 * help window shows.
 */
#include "core/programmordner.h"
#include "gradebook_setup/nb_mix_fremd.h"
#include "gradebook_setup/showeinfuegen.h"
#include "platform/hilfe.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/testrahmen.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Leer leaves the clipboard cleared, so a test sees what a dialog does when there is nothing to
// read.
enum class Inhalt { Text, Bild, Leer };

void zwischenablageFuellen(Inhalt inhalt, const QString &text)
{
    QClipboard *ablage = QGuiApplication::clipboard();
    // Clearing first keeps text or an image from an earlier row out of this one; for Leer it is
    // the only step.
    ablage->clear();
    if (inhalt == Inhalt::Text) {
        ablage->setText(text);
    } else if (inhalt == Inhalt::Bild) {
        // A 4×4 image gives the clipboard image data but no text, so clipboard()->text() reads ""
        // in the "nur ein Bild" row.
        QImage bild(4, 4, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ablage->setImage(bild);
    }
}

// Runs the dialog modally; wahl acts on it once it is up.
int modalZeigen(QDialog &d, const std::function<void(QDialog &)> &wahl)
{
    // The timer is parented to the dialog and fires only once exec() runs its event loop, so wahl
    // finds the dialog shown and modal; wahl is copied into the lambda.
    QTimer::singleShot(0, &d, [&d, wahl] { wahl(d); });
    return d.exec();
}

// The whole text shows above the buttons, and the buttons inside the dialog.
bool allesSichtbar(const QDialog &d, const QLabel *text)
{
    // heightForWidth gives the height the wrapped text needs at the label's current width; needing
    // more than the label has means lines are cut off.
    if (text->heightForWidth(text->width()) > text->height())
        return false;
    for (const QPushButton *k : d.findChildren<QPushButton *>()) {
        // A button whose top is at or above the label's bottom overlaps the text; one not inside
        // d.rect() is clipped by the dialog.
        if (k->geometry().top() <= text->geometry().bottom() || !d.rect().contains(k->geometry()))
            return false;
    }
    return true;
}

// The outer frames' centres, measured once the dialog is shown and has its frame.
bool mittig(const QWidget *aussen, QWidget *innen)
{
    innen->show();
    // frameGeometry includes the window frame only once the window is exposed, so centres measured
    // earlier could differ.
    if (!QTest::qWaitForWindowExposed(innen))
        return false;
    const QPoint abstand = aussen->frameGeometry().center() - innen->frameGeometry().center();
    // Centres one pixel apart in both x and y give 2 and still pass; 2 and 1 give 3 and fail.
    return abstand.manhattanLength() <= 2;
}

} // namespace

class TstZwischenablagedialoge : public QObject {
    Q_OBJECT
    std::unique_ptr<Testrahmen> haupt;

private slots:
    void initTestCase()
    {
        // The program folder is set before any dialog is built and reset to empty in
        // cleanupTestCase.
        programmordnerSetzen(QStringLiteral(KESTRO_BIN_DIR));
        haupt = std::make_unique<Testrahmen>();
        // A fixed geometry gives mittig a known window to centre against.
        haupt->setGeometry(100, 80, 900, 700);
        haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(haupt.get()));
    }
    void cleanupTestCase()
    {
        // Teardown runs in reverse of setup, after closing a help window the hilfe test may have
        // left.
        hilfefensterschliessen();
        haupt.reset();
        programmordnerSetzen(QString());
    }

    void mixFremdAufbau()
    {
        NB_mix_fremd d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Noten aus Fremdanwendung"));
        QCOMPARE(d.Label1->text(), QStringLiteral("Vorgehen:\n\n"
                                                  "1. Öffnen Sie die Fremdanwendung.\n"
                                                  "2. Markieren Sie die Noten in der Fremdanwendung.\n"
                                                  "3. Kopieren Sie die Noten in die Zwischenablage.\n"
                                                  "4. Bringen Sie Kestro in den Vordergrund.\n"
                                                  "5. Klicken Sie auf Eintragen."));
        QVERIFY(d.Label1->font().bold());
        QCOMPARE(d.Label1->toolTip(), QStringLiteral("Infos"));
        QCOMPARE(d.Ok->text(), QStringLiteral("Eintragen"));
        QCOMPARE(d.Ok->toolTip(), QStringLiteral("Noten eintragen"));
        QCOMPARE(d.Abbruch->text(), QStringLiteral("Abbruch"));
        QCOMPARE(d.Abbruch->toolTip(), QStringLiteral("Vorgang abbrechen"));
        QVERIFY(!d.Ok->icon().isNull() && !d.Abbruch->icon().isNull());
        // The dialog has no parent, yet mittig expects it centred on haupt.
        QVERIFY(!d.parentWidget());
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(allesSichtbar(d, d.Label1));
        QVERIFY(mittig(haupt.get(), &d));
    }

    void mixFremdAntwort_data()
    {
        QTest::addColumn<int>("inhalt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<int>("ergebnis");
        // The expected Tag equals the clipboard text character for character, \r\n included.
        QTest::newRow("zwei Noten, genau so") << int(Inhalt::Text) << "2\r\n3-" << "Ok" << "2\r\n3-"
                                              << int(QDialog::Accepted);
        // Blank lines, a leading "+", spaces around "4" and trailing line breaks all survive
        // unchanged.
        QTest::newRow("Leerzeilen und Schluss bleiben")
            << int(Inhalt::Text) << "2\r\n\r\n+3\n\n 4 \r\n" << "Ok" << "2\r\n\r\n+3\n\n 4 \r\n"
            << int(QDialog::Accepted);
        // Image data without text is still accepted, and the Tag becomes "".
        QTest::newRow("nur ein Bild") << int(Inhalt::Bild) << "" << "Ok" << "" << int(QDialog::Accepted);
        QTest::newRow("leere Ablage") << int(Inhalt::Leer) << "" << "Ok" << "" << int(QDialog::Accepted);
        // Here the Abbruch button is expected to set the Tag to "", overwriting "vom Aufrufer".
        QTest::newRow("Abbruch") << int(Inhalt::Text) << "2\r\n3" << "Abbruch" << "" << int(QDialog::Rejected);
    }
    // The answer is exactly the clipboard's text, or "": the dialog neither
    // checks nor changes it, and leaves the clipboard as it was.
    void mixFremdAntwort()
    {
        QFETCH(int, inhalt);
        QFETCH(QString, text);
        QFETCH(QString, knopf);
        QFETCH(QString, erwartet);
        QFETCH(int, ergebnis);
        zwischenablageFuellen(Inhalt(inhalt), text);
        // Every row expects a Tag other than this one, so each button press must write it.
        haupt->Tag = QStringLiteral("vom Aufrufer");
        NB_mix_fremd d;
        const int r = modalZeigen(d, [&](QDialog &dlg) {
            QVERIFY(dlg.isModal() && dlg.isVisible());
            // The button is found by object name, "Ok" or "Abbruch" from the knopf column.
            dlg.findChild<QPushButton *>(knopf)->click();
        });
        QCOMPARE(r, ergebnis);
        QCOMPARE(haupt->Tag, erwartet);
        // For Bild and Leer the text put in is "", matching a clipboard without text.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // The close box and Escape leave the Tag as the caller set it.
    void mixFremdSchliessen_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Schließfeld") << false;
        QTest::newRow("Escape") << true;
    }
    void mixFremdSchliessen()
    {
        QFETCH(bool, escape);
        zwischenablageFuellen(Inhalt::Text, QStringLiteral("1"));
        // Starting empty, the check after the run shows that neither way of closing writes a Tag.
        haupt->Tag.clear();
        NB_mix_fremd d;
        const int r = modalZeigen(d, [escape](QDialog &dlg) {
            if (escape)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.close();
        });
        QCOMPARE(r, int(QDialog::Rejected));
        QCOMPARE(haupt->Tag, QString());
    }

    void mixFremdSchriftpasst_data()
    {
        // Rows for the values 0 and 13 come from schriftzeilen; each row supplies the punkte
        // column read below.
        schriftzeilen({0, 13});
    }
    // The buttons' captions whole below the instructions.
    void mixFremdSchriftpasst()
    {
        QFETCH(int, punkte);
        // schrift lives until the function ends, so the dialog is built and checked under it.
        const Anwendungsschrift schrift(punkte);
        NB_mix_fremd d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        bildablegen(&d, QStringLiteral("nb_mix_fremd"));
        const QStringList fehler = layoutfehler(&d);
        // On failure every layout message is printed, one per line.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    void showeinfuegenAufbau()
    {
        showeinfuegen d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Information"));
        QCOMPARE(d.Label1->text(),
                 QStringLiteral("Öffnen Sie nun die Fremdanwendung und stellen Sie in Ihr die Eingabemarke auf die "
                                "Position an der Sie die Schülernamen benötigen.\n\n"
                                "Drücken Sie dann die Tastenkombination <SHIFT>+<Einfg> oder <Strg>+<V>.\n\n"
                                "Die Schülernamen werden dann aus der Zwischenablage an der ausgewählten Stelle "
                                "untereinander eingefügt."));
        // PlainText keeps "<SHIFT>" and "<Einfg>" from being read as rich-text tags.
        QCOMPARE(d.Label1->textFormat(), Qt::PlainText);
        QVERIFY(d.Label1->font().bold());
        QCOMPARE(d.Label1->toolTip(), QStringLiteral("Infos"));
        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
        QCOMPARE(d.Ok->toolTip(), QStringLiteral("Programm fortsetzen"));
        QVERIFY(!d.Ok->icon().isNull());
        QVERIFY(!d.parentWidget());
        // Masking with WindowType_Mask compares only the window type, ignoring the hint flags.
        QCOMPARE(d.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(allesSichtbar(d, d.Label1));
        QVERIFY(mittig(haupt.get(), &d));
    }

    // "Fertig" ends the modal run and touches neither the clipboard nor the Tag.
    void showeinfuegenFertig()
    {
        const QString namen = QStringLiteral("Abel, Anna\r\nBauer, Ben\r\n");
        zwischenablageFuellen(Inhalt::Text, namen);
        haupt->Tag = QStringLiteral("unberührt");
        showeinfuegen d;
        // Only the Ok button is clicked; showeinfuegen has no cancel button under test.
        const int r = modalZeigen(d, [](QDialog &dlg) { dlg.findChild<QPushButton *>(QStringLiteral("Ok"))->click(); });
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(haupt->Tag, QStringLiteral("unberührt"));
        QCOMPARE(QGuiApplication::clipboard()->text(), namen);
    }

    void hilfe_data()
    {
        QTest::addColumn<bool>("mix");
        QTest::addColumn<QString>("seite");
        // The bool picks the dialog; seite is compared as the end of the page's path.
        QTest::newRow("NB_mix_fremd") << true << "fremdanwendung.htm";
        QTest::newRow("showeinfuegen") << false << "namenexport.htm";
    }
    // F1 on the dialog's button shows its help page.
    void hilfe()
    {
        QFETCH(bool, mix);
        QFETCH(QString, seite);
        // A QDialog pointer lets one code path build either dialog type.
        std::unique_ptr<QDialog> d;
        if (mix)
            d = std::make_unique<NB_mix_fremd>();
        else
            d = std::make_unique<showeinfuegen>();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QPushButton *ok = d->findChild<QPushButton *>(QStringLiteral("Ok"));
        // With the focus on Ok, the F1 press goes to the button itself.
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_F1);
        // On failure the message shows the full URL of the page that did open.
        QVERIFY2(hilfeaktuelleseite().path().endsWith(seite), qPrintable(hilfeaktuelleseite().toString()));
        // Closing after each row means the next row's page must come from its own F1.
        hilfefensterschliessen();
    }
};

// QTEST_MAIN makes the QApplication that the clipboard and widgets need.
QTEST_MAIN(TstZwischenablagedialoge)
#include "tst_zwischenablagedialoge.moc"
