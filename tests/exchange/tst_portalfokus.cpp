// The web-portal export typing through the X display into real windows of
// this process, while the focus moves from the portal to another window (or
// the portal goes away) after the third pupil. Runs on an X server of its
// own under a window manager (it switches the layout and moves the focus).
#include "core/globals.h"
#include "core/meldung.h"
#include "exchange/nb_export.h"
#include "platform/fernsteuerung.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/xfokus.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <memory>

namespace {

// Keys go through the X server and the window manager: on a loaded machine
// they take their time.
constexpr int geduld = 20000;

const QStringList namen{"Anna Amsel", "Ben Bach", "Cora Cordes", "Dora Dorn", "Emil Ernst"};

// A window with one input field per line, as the portal's grade page and
// the spreadsheet have them; Tab moves to the next field.
class Eingabefenster : public QWidget {
public:
    Eingabefenster(const QString &titel, int zahl)
    {
        setWindowTitle(titel);
        auto *l = new QVBoxLayout(this);
        for (int i = 0; i < zahl; ++i) {
            felder.append(new QLineEdit(this));
            l->addWidget(felder.last());
        }
        resize(300, 40 * zahl);
    }
    QStringList texte() const
    {
        QStringList t;
        for (const QLineEdit *f : felder)
            t << f->text();
        return t;
    }
    QList<QLineEdit *> felder;
};

} // namespace

class TstPortalfokus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!qgetenv("DISPLAY").isEmpty(), "needs an X server");
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("de")}), 0);
        QCOMPARE(fernsteuerung().bereit(), QString());
    }
    void cleanup() { meldungstest::beenden(); }

    // Nothing is typed after the change, the message names the pupil the
    // export stopped at, and "Fertig" hands back the marks of the three
    // pupils whose grades reached the portal.
    void fokusweg_data()
    {
        QTest::addColumn<bool>("schliessen");
        QTest::newRow("anderes Fenster") << false;
        QTest::newRow("Portal geschlossen") << true;
    }
    void fokusweg()
    {
        QFETCH(bool, schliessen);
        programmzustandzuruecksetzen();
        const std::array<QString, 5> noten{"+3", "3-", "1 ", "5 ", "2 "};
        nbuebergabe.bezeichnung = QStringLiteral("7a");
        nbuebergabe.fach = QStringLiteral("Deutsch");
        nbuebergabe.schuelerzahl = qint16(noten.size());
        for (size_t j = 0; j < noten.size(); ++j) {
            nbuebergabe.schueler[j].name = namen[qsizetype(j)];
            nbuebergabe.schueler[j].zellen[0].note = noten[j];
        }
        exportoffen = true;

        auto portal = std::make_unique<Eingabefenster>(QStringLiteral("Infoportal"), 5);
        Eingabefenster tabelle(QStringLiteral("Tabelle"), 1);
        tabelle.move(400, 0);
        tabelle.show();
        portal->show();
        QVERIFY(xaktivieren(portal.get(), geduld));
        portal->felder[0]->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(portal->felder[0]->hasFocus(), geduld);

        // The box is answered after a real nested event loop has run.
        meldungstest::starten({antwort::Ok});
        meldungstest::mitEreignisschleife(200);
        // Not shown: a modal window of this process would shut the portal
        // window off, which in school is another program's.
        NB_Export d;
        int pausen = 0;
        d.Warten = [&](int) {
            if (++pausen != 3)
                return;
            // The third pupil's keys are taken by the portal before the
            // focus moves (this process handles keys for its focus window).
            QTRY_COMPARE_WITH_TIMEOUT(portal->felder[3]->hasFocus(), true, geduld);
            if (schliessen)
                portal.reset();
            QVERIFY(xaktivieren(&tabelle, geduld));
        };
        d.NB_Export_Ok_Click();
        QVERIFY(d.Timer1->isActive());
        for (int i = 0; i < exportsekunden; ++i)
            d.NB_Export_Timer1_Timer();

        // Keys sent after the change would arrive meanwhile.
        QTest::qWait(500);
        QCOMPARE(tabelle.texte(), QStringList{QString()});
        if (!schliessen)
            QCOMPARE(portal->texte(), (QStringList{"3", "3", "1", "", ""}));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll()[0];
        QVERIFY2(m.text.contains(QStringLiteral("beim 4. Schüler (Dora Dorn) angehalten")), qPrintable(m.text));
        QCOMPARE(m.stil, meldung::Achtung);

        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
        d.Ok->click();
        QCOMPARE(exportoffen, false);
        for (size_t j = 0; j < noten.size(); ++j)
            QCOMPARE(nbuebergabe.schueler[j].zellen[0].portalmarke, j < 3);
    }
};

QTEST_MAIN(TstPortalfokus)
#include "tst_portalfokus.moc"
