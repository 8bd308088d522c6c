// The pupil-name dialog and its answer through the main window's Tag.
#include "gradebook/schuelername.h"

#include "core/buchtext.h"
#include "core/meldung.h"
#include "core/twips.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/testrahmen.h"
#include "tests/hilfen/tippen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Sets the frame's Tag to the mode before the dialog is built, so whatever the dialog reads from
// the Tag at construction or show is already in place. Returns nullptr if the window never becomes
// exposed, which the QVERIFY(d) after each call turns into a failure.
std::unique_ptr<Schuelername> zeigen(const QString &modus)
{
    rahmen()->tag() = modus;
    auto d = std::make_unique<Schuelername>(rahmenfenster());
    d->show();
    d->activateWindow();
    if (!QTest::qWaitForWindowExposed(d.get()))
        return nullptr;
    return d;
}

} // namespace

// One main frame, haupt, is shared by every test: the tests read the dialog's answer from its Tag
// and measure the dialog's centre against it.
class TstSchuelername : public QObject {
    Q_OBJECT
    Testrahmen *haupt = nullptr;

private slots:
    // Shows the frame once at a fixed place and size, so every dialog opened later has the same
    // window to centre on.
    void initTestCase()
    {
        haupt = new Testrahmen;
        haupt->setGeometry(100, 80, 900, 700);
        haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(haupt));
    }
    // Ends the message recording before the frame is deleted.
    void cleanupTestCase()
    {
        meldungstest::beenden();
        delete haupt;
    }
    // Restarts the message recorder with an empty answer list before each test; leerAbgelehnt and
    // fremdeZeichenAbgelehnt restart it with one answer of their own.
    void init() { meldungstest::starten({}); }

    void fenster()
    {
        auto d = zeigen(QStringLiteral("E"));
        QVERIFY(d);
        // Masking with WindowType_Mask leaves only the window type, so the hint flags tested on
        // the next line cannot spoil the comparison with Qt::Tool.
        QCOMPARE(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(d->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)));
        QVERIFY(d->windowTitle().isEmpty());
        QCOMPARE(d->size(), QSize(twipsZuPixel(3885), twipsZuPixel(1350)));
        QCOMPARE(d->Label1->text(), QStringLiteral("Schülername"));
        QCOMPARE(d->Text1->toolTip(), QStringLiteral("Namen eingeben"));
        QCOMPARE(d->Ok->text(), QStringLiteral("Fertig"));
        QCOMPARE(d->Ok->toolTip(), QStringLiteral("Schüler eintragen"));
        QCOMPARE(d->Abbruch->toolTip(), QStringLiteral("Vorgang abbrechen"));
        QVERIFY(!d->Ok->icon().isNull());
        QVERIFY(!d->Abbruch->icon().isNull());
        QVERIFY(d->Def->isHidden());
        QCOMPARE(formliste::name(d.get()), QStringLiteral("Schülername"));
        // Centred before it has a frame: the frame's width may shift it a little.
        const QPoint abstand = d->frameGeometry().center() - haupt->frameGeometry().center();
        // Allows up to 4 pixels of total offset in x plus y, and prints both offsets when the
        // check fails.
        QVERIFY2(abstand.manhattanLength() <= 4, qPrintable(QStringLiteral("%1 %2").arg(abstand.x()).arg(abstand.y())));
        QCOMPARE(QApplication::focusWidget(), d->Text1);
    }

    void teilorte_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("neu") << QString();
        QTest::newRow("kurz") << QStringLiteral("Ott, Ida");
        QTest::newRow("32 Zeichen") << QStringLiteral("Müller-Lüdenscheidt, Maximiliane");
        QTest::newRow("300 Zeichen") << langertext(300);
    }
    // Whatever the name, the box and the buttons keep their places and
    // sizes at the normal font, and so does the dialog.
    void teilorte()
    {
        QFETCH(QString, name);
        // An empty name opens in mode "E"; any other name is sent as "A" plus the name, so the
        // field opens holding it.
        auto d = zeigen(name.isEmpty() ? QStringLiteral("E") : u'A' + name);
        QVERIFY(d);
        QCOMPARE(d->Text1->text(), name);
        // Each widget is given its expected rectangle in twips as x, y, width, height; for example
        // Ok at 2310,120 sized 1455×495, with Abbruch in the same column 600 twips lower.
        // ortfehler returns one text per mismatch.
        const QStringList fehler = ortfehler(d.get(), {3885, 1350},
                                             {{QStringLiteral("Text1"), d->Text1, {120, 600, 2055, 285}},
                                              {QStringLiteral("Ok"), d->Ok, {2310, 120, 1455, 495}},
                                              {QStringLiteral("Abbruch"), d->Abbruch, {2310, 720, 1455, 495}}});
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
        // Only the label's top-left corner is compared, at 120,360 twips; the zero size serves
        // just to build the rectangle.
        QCOMPARE(d->Label1->pos(), twipsRechteck(120, 360, 0, 0).topLeft());
    }

    void schriftpasst_data()
    {
        schriftzeilen({0, 13});
    }
    // A name with umlauts and descenders whole in its box, the label above it.
    void schriftpasst()
    {
        QFETCH(int, punkte);
        // Declared before the dialog, so the dialog is destroyed first and schrift lasts for its
        // whole life.
        const Anwendungsschrift schrift(punkte);
        auto d = zeigen(QStringLiteral("AMüller, Jörg"));
        QVERIFY(d);
        QCOMPARE(d->Text1->text(), QStringLiteral("Müller, Jörg"));
        bildablegen(d.get(), QStringLiteral("schuelername"));
        const QStringList fehler = layoutfehler(d.get());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    void eingang_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("feld");
        QTest::newRow("umbenennen") << "AMüller" << "Müller";
        QTest::newRow("A allein") << "A" << "";
        QTest::newRow("neu") << "E" << "";
        QTest::newRow("andere Anfaenge") << "Xaver" << "";
        QTest::newRow("Blanks bleiben") << "A Max " << " Max ";
    }
    // The field holds the text after a leading "A", blanks kept; "A" alone, "E" and any other
    // first letter leave it empty. The cursor stands at the end, for " Max " at 5.
    void eingang()
    {
        QFETCH(QString, modus);
        QFETCH(QString, feld);
        auto d = zeigen(modus);
        QVERIFY(d);
        QCOMPARE(d->Text1->text(), feld);
        QCOMPARE(d->Text1->cursorPosition(), int(feld.size()));
    }

    void bestaetigen_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("tippen");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ok") << "E" << "Meier" << false << "Meier";
        QTest::newRow("Enter") << "E" << "Meier" << true << "Meier";
        QTest::newRow("ungekuerzt") << "E" << " Max " << true << " Max ";
        QTest::newRow("angehaengt") << "AAdler" << "t" << false << "Adlert";
        QTest::newRow("ein C") << "E" << "C" << true << "C";
    }
    // The Tag carries the name as typed; the result says it was confirmed,
    // also for a pupil called "C".
    void bestaetigen()
    {
        QFETCH(QString, modus);
        QFETCH(QString, tippen);
        QFETCH(bool, enter);
        QFETCH(QString, name);
        auto d = zeigen(modus);
        QVERIFY(d);
        // keyClicks types at the cursor, which opens at the end of the field, so mode "AAdler"
        // plus "t" gives "Adlert".
        QTest::keyClicks(d->Text1, tippen);
        if (enter)
            QTest::keyClick(d->Text1, Qt::Key_Return);
        else
            d->Ok->click();
        QVERIFY(d->isHidden());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The Tag holds the name exactly as typed, blanks included. The row "ein C" gives the same
        // Tag as cancelling does, so only result() tells a confirmed "C" from a cancel.
        QCOMPARE(haupt->Tag, name);
        // A confirmed name raises no message.
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // Each mode here leaves nothing but blanks or control characters in the field once the leading
    // "A" is dropped, and each is refused like an empty field.
    void leerAbgelehnt_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<bool>("enter");
        QTest::newRow("leer mit Ok") << "E" << false;
        QTest::newRow("Blanks mit Enter") << "A   " << true;
        QTest::newRow("A allein") << "A" << true;
        QTest::newRow("Steuerzeichen mit Ok") << "A\x01\x1b\x7f" << false;
    }
    void leerAbgelehnt()
    {
        QFETCH(QString, modus);
        QFETCH(bool, enter);
        meldungstest::starten({1});
        auto d = zeigen(modus);
        QVERIFY(d);
        if (enter) {
            // The keypad Enter is used here, while bestaetigen uses Return, so both keys are
            // covered.
            QTest::keyClick(d->Text1, Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            // Focus is moved to Ok first; the last check shows that the refusal moves it back into
            // the field.
            d->Ok->setFocus();
            d->Ok->click();
        }
        QVERIFY(d->isVisible());
        // The refused dialog stays open and leaves the Tag at the mode that came in, e.g. "A   ".
        QCOMPARE(haupt->Tag, modus);
        const QList<Meldung> meldungen = meldungstest::protokoll();
        QCOMPARE(meldungen.size(), 1);
        QCOMPARE(meldungen[0].text, QStringLiteral("Name darf nicht leer sein!"));
        QCOMPARE(meldungen[0].stil, -16);
        QCOMPARE(meldungen[0].titel, QStringLiteral("Fehlermeldung"));
        QCOMPARE(QApplication::focusWidget(), d->Text1);
    }

    // A name a grade book cannot hold is refused as it is typed, with a message naming the character.
    void fremdeZeichenAbgelehnt()
    {
        meldungstest::starten({antwort::Ok});
        auto d = zeigen(QStringLiteral("E"));
        QVERIFY(d);
        tippen(d->Text1, QStringLiteral("Łukasz Ó"));
        // Runs pending events before the field and the message record are read, so anything queued
        // by the typing has taken place.
        QCoreApplication::processEvents();
        // Only the refused "Ł" is removed while the rest, "Ó" included, stays, so the refusal
        // works on single characters, not on the whole input.
        QCOMPARE(d->Text1->text(), QStringLiteral("ukasz Ó"));
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].text, zeichenmeldung(QStringLiteral("Ł")));
        QCOMPARE(m[0].stil, meldung::Achtung);
        // After the refusal Ok still accepts what is left in the field.
        d->Ok->click();
        QCOMPARE(haupt->Tag, QStringLiteral("ukasz Ó"));
    }

    void abbrechen_data()
    {
        QTest::addColumn<int>("weg");
        QTest::newRow("Abbruch") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Fenster schliessen") << 2;
    }
    // Every way out but Ok answers "C", never the mode that came in.
    void abbrechen()
    {
        QFETCH(int, weg);
        auto d = zeigen(QStringLiteral("AAdler"));
        QVERIFY(d);
        // The typed "x" makes the field "Adlerx", so a Tag of "C" proves that neither the edited
        // name nor the incoming mode comes back.
        QTest::keyClicks(d->Text1, QStringLiteral("x"));
        if (weg == 0)
            d->Abbruch->click();
        else if (weg == 1)
            QTest::keyClick(d->Text1, Qt::Key_Escape);
        else
            d->close();
        QVERIFY(d->isHidden());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(haupt->Tag, QStringLiteral("C"));
    }

    void abfragen_data()
    {
        QTest::addColumn<QString>("tippen");
        QTest::addColumn<bool>("bestaetigt");
        QTest::newRow("Name C") << "C" << true;
        QTest::newRow("abgebrochen") << "Meier" << false;
    }
    // Schuelername::abfragen opens the dialog and waits on it, so the zero-delay timer set up
    // beforehand runs inside that wait, finds the dialog as the active modal widget and answers
    // it.
    void abfragen()
    {
        QFETCH(QString, tippen);
        QFETCH(bool, bestaetigt);
        QString gesehen;
        // The lambda captures locals by reference; it runs while abfragen is still waiting, before
        // those locals go out of scope.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<Schuelername *>(QApplication::activeModalWidget());
            QVERIFY(d);
            gesehen = d->Text1->text();
            // The field is cleared first because typing would otherwise add to "Zobel".
            d->Text1->clear();
            QTest::keyClicks(d->Text1, tippen);
            (bestaetigt ? d->Ok : d->Abbruch)->click();
        });
        // "AZobel" opens with "Zobel" in the field. The optional holds the name on Ok and is empty
        // on cancel, which tells a pupil named "C" from a cancel even though the Tag reads "C"
        // both times.
        const std::optional<QString> name = Schuelername::abfragen(QStringLiteral("AZobel"));
        QCOMPARE(gesehen, QStringLiteral("Zobel"));
        QCOMPARE(name.has_value(), bestaetigt);
        if (bestaetigt)
            QCOMPARE(*name, tippen);
        QCOMPARE(haupt->Tag, bestaetigt ? tippen : QStringLiteral("C"));
    }
};

QTEST_MAIN(TstSchuelername)
#include "tst_schuelername.moc"
