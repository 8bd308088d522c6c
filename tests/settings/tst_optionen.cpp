// The settings dialog against a settings file of the fixtures: loading fills
// every page, "Fertig" writes exactly the expected file, "Abbruch" and every
// refused input leave the file as it was.
#include "app/einstellungenladen.h"
#include "core/globals.h"
#include "core/inidatei.h"
#include "core/programmordner.h"
#include "core/zeileverwuerfeln.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "printing/druckerziel.h"
#include "settings/animation.h"
#include "settings/optionen.h"
#include "settings/schriftprobe.h"
#include "settings/updown.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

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

namespace {

QString vorlagetext(const QString &name)
{
    QFile f(QStringLiteral(KESTRO_FIXTURES "/einstellungen/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

class TstOptionen : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;
    Testkatalog katalog;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }
    QString datei() const { return einstellungsdatei(); }

    // A fixture with the test's folder and the factory password in its place.
    QByteArray vorlage(const QString &name) const
    {
        QString text = vorlagetext(name);
        text.replace(QStringLiteral("@DATEN@"), daten());
        text.replace(QStringLiteral("@PASSWORT@"), zeileverwuerfeln(QStringLiteral("480917"), true));
        return text.toLatin1();
    }

    void laden()
    {
        Startfenster start;
        start.fenster = haupt.get();
        start.platzieren = [](double, double, double, double, int) {};
        start.befehlefreigeben = [] {};
        start.zeigen = [] {};
        start.beenden = [] {};
        QVERIFY(einstellungenladen(start));
    }

    std::unique_ptr<Optionen> zeigen()
    {
        auto d = std::make_unique<Optionen>(haupt.get());
        d->piepen = [] {};
        d->show();
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        return d;
    }

private slots:
    void init()
    {
        programmzustandzuruecksetzen();
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        katalog = Testkatalog{};
        katalog.namen = {QStringLiteral("Laser"), QStringLiteral("Tinte")};
        katalog.vorgabe.font = QStringLiteral("Arial");
        katalog.vorgabe.size = 10;
        katalog.schriftliste.insert(QStringLiteral("Laser"),
                                    {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times")});
        katalog.schriftliste.insert(QStringLiteral("Tinte"), {QStringLiteral("Courier New"), QStringLiteral("Arial"),
                                                              QStringLiteral("Courier New")});
        katalog.papierliste.insert(QStringLiteral("Laser"), {{QStringLiteral("A4"), 9}, {QStringLiteral("A5"), 11}});
        katalog.papierliste.insert(QStringLiteral("Tinte"), {{QStringLiteral("Letter"), 1}, {QStringLiteral("A4"), 9}});
        katalog.groessen.insert(QStringLiteral("Tinte"), {12, 14});
        druckerkatalogsetzen(&katalog);
        aktuellendruckersetzen(QStringLiteral("Laser"));
        standarddrucker = QStringLiteral("Laser");
        haupt = std::make_unique<Testrahmen>();
        schreiben(datei(), vorlage(QStringLiteral("kestro.ini")));
        laden();
        meldungstest::starten({});
    }
    void cleanup()
    {
        meldungstest::beenden();
        haupt.reset();
        druckerkatalogsetzen(nullptr);
        programmordnerSetzen(QString());
    }

    // Every page shows the settings file's values.
    void ladenFuelltJedeSeite()
    {
        auto d = zeigen();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Optionen"));
        QCOMPARE(d->SSTab1->currentIndex(), 0);
        QCOMPARE(d->SSTab2->currentIndex(), 0);
        QVERIFY(d->text1->hasFocus());
        QCOMPARE(d->text1->text(), QStringLiteral("Gymnasium am Turm"));
        QCOMPARE(d->Text2->text(), QStringLiteral("Frau Kestrel"));
        QCOMPARE(d->Label5->text(), daten());
        QCOMPARE(d->Label38->text(), QStringLiteral("\\Programme"));
        // The factory password is no password: both boxes are empty.
        QCOMPARE(d->Text5->text(), QString());
        QCOMPARE(d->Text6->text(), QString());

        QVERIFY(d->SSTab1->isTabEnabled(3));
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("Laser"));
        QCOMPARE(d->List1->currentItem()->text(), QStringLiteral("Courier New"));
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("11"));
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("2"));
        QCOMPARE(d->Combo6->currentData().toInt(), 9);
        QCOMPARE(d->Combo6->currentText().size(), 24);
        QVERIFY(d->waagrecht->isChecked());
        QVERIFY(d->Option5[0]->isChecked());
        QCOMPARE(d->Text11->text(), QStringLiteral("1,5"));
        QCOMPARE(d->Text12->text(), QStringLiteral("0,5"));

        QVERIFY(d->Check5->isChecked());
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
        QVERIFY(d->Option1[0]->isChecked());
        QVERIFY(!d->Option1[0]->isEnabled());
        QVERIFY(!d->Hinzu->isEnabled());

        QCOMPARE(d->fvorschau[3]->palette().color(QPalette::Text), QColor(0, 4, 0));
        QVERIFY(d->fvorschau[3]->font().bold());
        QVERIFY(d->fvorschau[3]->font().italic());
        QVERIFY(d->fvorschau[4]->font().underline());

        QVERIFY(!d->Frame3->isHidden());
        QVERIFY(!d->Frame5->isEnabled());
        QVERIFY(!d->PDA_Setup[0]->isEnabled());
        QVERIFY(d->Animation1->isHidden());
        QVERIFY(d->Animation1->laeuft());
    }

    // "Fertig" without a change writes every key in the dialog's order: new
    // keys stand right below their section's line, a share of 0 loses its line.
    void fertigSchreibtErwarteteDatei()
    {
        auto d = zeigen();
        QVERIFY(d);
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(meldungstest::protokoll().size(), 0);
        const QByteArray erwartet = vorlage(QStringLiteral("kestro_fertig.ini"));
        if (lesen(datei()) != erwartet)
            QCOMPARE(QString::fromLatin1(lesen(datei())).split(QStringLiteral("\r\n")),
                     QString::fromLatin1(erwartet).split(QStringLiteral("\r\n")));
        QCOMPARE(einstellungen.Schule, QStringLiteral("Gymnasium am Turm"));
    }

    void abbruchLaesstDateiUnveraendert()
    {
        const QByteArray vorher = lesen(datei());
        const Einstellungen gespeichert = einstellungen;
        auto d = zeigen();
        QVERIFY(d);
        d->text1->setText(QStringLiteral("Andere Schule"));
        d->bold_Click(0);
        d->SSTab1->setCurrentIndex(3);
        d->Combo1->setCurrentIndex(1);
        QCOMPARE(aktuellerdrucker(), QStringLiteral("Laser"));
        aktuellendruckersetzen(QStringLiteral("Tinte"));
        d->Abbruch->click();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(lesen(datei()), vorher);
        QCOMPARE(einstellungen.Schule, gespeichert.Schule);
        QCOMPARE(einstellungen.farben[0].fett, gespeichert.farben[0].fett);
        QCOMPARE(aktuellerdrucker(), QStringLiteral("Laser"));
    }

    // Escape does not close the dialog.
    void escapeSchliesstNicht()
    {
        auto d = zeigen();
        QVERIFY(d);
        QTest::keyClick(d->text1, Qt::Key_Escape);
        QVERIFY(d->isVisible());
    }

    // With KESTRO_BILDER set to a folder, run under an X server with a window
    // manager: a picture of the whole screen for every page.
    void bildschirmfotos()
    {
        const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
        if (ziel.isEmpty())
            QSKIP("KESTRO_BILDER names no folder");
        meldungstest::beenden();
        auto d = zeigen();
        QVERIFY(d);

        const auto foto = [&](const QString &name) {
            QTest::qWait(400);
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         ziel + u'/' + name + QStringLiteral(".png")});
        };
        for (int i = 0; i < d->SSTab1->count(); ++i) {
            d->SSTab1->setCurrentIndex(i);
            if (i != 4) {
                foto(QStringLiteral("seite%1").arg(i));
                continue;
            }
            for (int j = 0; j < d->SSTab2->count(); ++j) {
                d->SSTab2->setCurrentIndex(j);
                foto(QStringLiteral("seite4_%1").arg(j));
            }
        }
        d->SSTab1->setCurrentIndex(4);
        d->SSTab2->setCurrentIndex(1);
        d->nsch_Click();
        foto(QStringLiteral("schluessel"));
    }

    void pruefungen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("innereseite");
        QTest::addColumn<QString>("fokus");
        const QString fehler = QStringLiteral("Fehler bei der Eingabe");
        QTest::newRow("Schule leer") << "text1" << "" << fehler << 0 << 0 << "text1";
        QTest::newRow("Name leer") << "Text2" << "" << fehler << 0 << 0 << "Text2";
        QTest::newRow("Ordner fehlt") << "Label5" << "/nirgends/Daten/" << fehler << 1 << 0 << "Speicherort";
        QTest::newRow("Passwoerter verschieden") << "Passwort" << "Geheim2" << fehler << 2 << 0 << "Text5";
        QTest::newRow("Gross und klein") << "Passwort" << "geheim" << fehler << 2 << 0 << "Text5";
        QTest::newRow("Tendenz leer") << "Text9" << "" << fehler << 4 << 1 << "Text9";
        QTest::newRow("Tendenz keine Zahl") << "Text9" << "halb" << fehler + "\r\n\r\n\"halb\" ist keine Zahl.\r\n"
                                                                  "Bitte eine Zahl von -1 bis 1000000 eingeben."
                                            << 4 << 1 << "Text9";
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
        QWidget *w = feld == u"Passwort" ? d->Text6 : d->findChild<QWidget *>(feld);
        QVERIFY(w);
        if (feld == u"Passwort") {
            QTest::keyClicks(d->Text5, QStringLiteral("Geheim"));
            QTest::keyClicks(d->Text6, text);
        } else if (auto *t = qobject_cast<QLineEdit *>(w)) {
            t->setFocus();
            t->selectAll();
            if (text.isEmpty())
                QTest::keyClick(t, Qt::Key_Delete);
            else
                t->setText(text);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            l->setText(text);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->setEditText(text);
        }
        d->text1->setFocus();
        meldungstest::starten({1});
        d->Ok->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text, meldung);
        QCOMPARE(meldungstest::protokoll().first().stil, -64);
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral(" "));
        QVERIFY(d->isVisible());
        QCOMPARE(d->SSTab1->currentIndex(), seite);
        QCOMPARE(d->SSTab2->currentIndex(), innereseite);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), fokus);
        QCOMPARE(lesen(datei()), vorher);
    }
};

QTEST_MAIN(TstOptionen)
#include "tst_optionen.moc"
