/*
 * Tests the help system through its free functions. Topic strings and context numbers are resolved
 * to resource pages under /hilfe, every stored page's links and anchors are checked to exist, and
 * index and search results are rendered in the single help window. Other tests check that this
 * window is reparented onto a modal dialog while that dialog runs, and that inflaeche keeps a
 * window rectangle inside a work area. The helper functions read pages straight from Qt resources.
 * cleanup closes the window after every test, so each test starts with no window.
 */
#include "platform/fensterplatz.h"
#include "platform/hilfe.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

// Start page that every unknown or malformed topic falls back to.
const QString start = QStringLiteral("/hilfe/main/willkommenseite.htm");

// Reads the resource by putting ':' before the URL path. A missing page gives an empty string, so
// any anchor check on it then fails.
QString inhalt(const QUrl &seite)
{
    QFile f(u':' + seite.path());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Succeeds for a URL without a fragment. Otherwise the page must contain name="fragment"; for
// example ".../statistik.htm#grafik" needs name="grafik".
bool ankerDa(const QUrl &seite)
{
    return !seite.hasFragment() || inhalt(seite).contains(QStringLiteral("name=\"%1\"").arg(seite.fragment()));
}

// Plain text of the first QTextBrowser inside the help window, or empty when no window is open.
QString angezeigt()
{
    auto *b = hilfefenster() ? hilfefenster()->findChild<QTextBrowser *>() : nullptr;
    return b ? b->toPlainText() : QString();
}

} // namespace

class TstHilfe : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        hilfefensterschliessen();
        // Delivers pending deferred deletions right away, so a window scheduled for deletion is
        // gone before the next test asks for hilfefenster.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The part after "::" selects a page below /hilfe, and any help-file name in front of "::" is
    // ignored. A "#" part becomes the anchor. A missing page, no "::", a ".." segment or a doubled
    // slash all lead to the start page.
    void thema_data()
    {
        QTest::addColumn<QString>("thema");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("anker");
        QTest::newRow("Inhalt") << "::/main/willkommenseite.htm" << start << "";
        QTest::newRow("Notenbuch") << "::/notenbuch/nbuebersicht.htm" << "/hilfe/notenbuch/nbuebersicht.htm" << "";
        QTest::newRow("mit Hilfedatei") << "/opt/kestro/kestro.chm::/notenbuch/nbuebersicht.htm"
                                        << "/hilfe/notenbuch/nbuebersicht.htm" << "";
        QTest::newRow("mit Anker") << "::/notenbuch/statistik.htm#grafik" << "/hilfe/notenbuch/statistik.htm"
                                   << "grafik";
        QTest::newRow("unbekannt") << "::/main/gibtsnicht.htm" << start << "";
        QTest::newRow("leer") << "" << start << "";
        QTest::newRow("ohne Trenner") << "/main/datei.htm" << start << "";
        QTest::newRow("aus dem Ordner") << "::/../main/datei.htm" << start << "";
        QTest::newRow("doppelter Schraegstrich") << "::/main//datei.htm" << start << "";
    }
    void thema()
    {
        QFETCH(QString, thema);
        QFETCH(QString, seite);
        QFETCH(QString, anker);
        hilfethemazeigen(thema);
        QVERIFY(hilfefenster() && hilfefenster()->isVisible());
        QCOMPARE(hilfeaktuelleseite().path(), seite);
        QCOMPARE(hilfeaktuelleseite().fragment(), anker);
        QVERIFY(!angezeigt().isEmpty());
    }

    // Every help context number the dialogs and menus carry opens a page of its own.
    void kontext_data()
    {
        QTest::addColumn<int>("nummer");
        const QList<int> nummern = {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1201, 1202, 1203,
                                    1204, 1205, 1207, 1208, 1209, 1301, 1302, 1303, 1304, 1401, 1501, 2000, 2001,
                                    2002, 2004, 2006, 2007, 2008, 2009, 2100, 2106, 2107, 2108, 2110, 2112, 2115,
                                    2120, 2121, 2130, 3110, 3111, 3112, 3113, 3114, 3115, 3120, 3125, 3126, 3127,
                                    3128};
        // One row per context number, named after the number itself.
        for (int n : nummern)
            QTest::addRow("%d", n) << n;
    }
    // Every number must resolve to a page other than the start page, which shows it did not fall
    // back. Any anchor it names must exist in that page.
    void kontext()
    {
        QFETCH(int, nummer);
        const QUrl seite = hilfeadresse(hilfekontextthema(nummer));
        QVERIFY2(seite.path() != start, qPrintable(hilfekontextthema(nummer)));
        QVERIFY2(ankerDa(seite), qPrintable(seite.toString()));
    }
    void unbekannterKontext()
    {
        // An unknown number shows the start page, and the known number 2107 then moves the same
        // window to schueler.htm.
        hilfekontextzeigen(9999);
        QCOMPARE(hilfeaktuelleseite().path(), start);
        hilfekontextzeigen(2107);
        QCOMPARE(hilfeaktuelleseite().path(), QStringLiteral("/hilfe/notenbuch/schueler.htm"));
    }

    // Titles and links of the stored pages: every link leads to a page (and anchor) that exists.
    void seitenUndVerweise()
    {
        const QList<QUrl> seiten = hilfeseiten();
        QVERIFY(seiten.size() > 40);
        // Captures each href value. It is static so the pattern is compiled only once across
        // calls.
        static const QRegularExpression verweis(QStringLiteral("href=\"([^\"]+)\""));
        for (const QUrl &s : seiten) {
            const QString html = inhalt(s);
            QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(s.toString()));
            for (const QRegularExpressionMatch &m : verweis.globalMatch(html)) {
                // Links are resolved against their page, so "statistik.htm#grafik" on
                // /hilfe/notenbuch/nbuebersicht.htm points to
                // /hilfe/notenbuch/statistik.htm#grafik.
                const QUrl ziel = s.resolved(QUrl(m.captured(1)));
                QVERIFY2(QFile::exists(u':' + ziel.path()) && ankerDa(ziel),
                         qPrintable(s.toString() + " -> " + m.captured(1)));
            }
        }
    }

    void index()
    {
        hilfeindexzeigen();
        const QString text = angezeigt();
        QVERIFY(text.startsWith(QStringLiteral("Index")));
        QVERIFY(text.contains(QStringLiteral("Jahresabschluss")));
        QVERIFY(text.contains(QStringLiteral("Das Korrekturbuch")));
    }

    // All words must occur, and case is ignored. No hits gives a message quoting the term in „“,
    // and an empty term asks for a search term. Markup characters such as "<b>" are shown as text,
    // not rendered.
    void suche_data()
    {
        QTest::addColumn<QString>("suchtext");
        QTest::addColumn<QString>("enthalten");
        QTest::addColumn<QString>("fehlt");
        QTest::newRow("ein Wort") << "Sicherungsordner" << "Jahresabschluss" << "Keine Seite";
        QTest::newRow("zwei Woerter, Schreibung egal") << "sj25_26 ORDNER" << "Jahresabschluss" << "Eigene Notenschlüssel";
        QTest::newRow("nichts gefunden") << "foobar" << "Keine Seite enthält „foobar“" << "Jahresabschluss";
        QTest::newRow("leer") << "" << "Suchbegriff" << "Keine Seite";
        QTest::newRow("Zeichen bleiben Text") << "<b>x" << "„<b>x“" << "Jahresabschluss";
    }
    void suche()
    {
        QFETCH(QString, suchtext);
        QFETCH(QString, enthalten);
        QFETCH(QString, fehlt);
        hilfesuchezeigen(suchtext);
        const QString text = angezeigt();
        QVERIFY2(text.contains(enthalten), qPrintable(text));
        QVERIFY2(!text.contains(fehlt), qPrintable(text));
    }

    void einFensterUndSchliessen()
    {
        hilfethemazeigen(QStringLiteral("::/main/datei.htm"));
        QWidget *erstes = hilfefenster();
        // A second request reuses the open window instead of making another one.
        hilfekontextzeigen(1401);
        QCOMPARE(hilfefenster(), erstes);
        QCOMPARE(hilfeaktuelleseite().path(), QStringLiteral("/hilfe/main/jahresabschluss.htm"));
        hilfefensterschliessen();
        QVERIFY(!hilfefenster());
        // Closing also clears the current page, and closing again with nothing open is harmless.
        QVERIFY(hilfeaktuelleseite().isEmpty());
        hilfefensterschliessen(); // nothing open: no effect
    }

    // Over a modal dialog the help window belongs to the dialog, so that it
    // takes clicks; when the dialog ends it is a window of its own again.
    void ueberModalemDialog()
    {
        QDialog dialog;
        dialog.resize(300, 200);
        // QPointer becomes null if the help window is deleted, so the later checks can tell that
        // it survived the dialog.
        QPointer<QWidget> hilfe;
        bool ueberDialog = false;
        QUrl nachKlick;
        // A zero-delay timer fires only once dialog.exec has started its event loop, so the help
        // opens while the dialog is modal.
        QTimer::singleShot(0, &dialog, [&] {
            hilfekontextzeigen(2120);
            hilfe = hilfefenster();
            // The window must be a child of the dialog and still be a separate top-level window.
            ueberDialog = hilfe && hilfe->parentWidget() == &dialog && hilfe->isVisible() && hilfe->isWindow();
            // A click that the dialog's modality would swallow.
            for (QToolButton *k : hilfe ? hilfe->findChildren<QToolButton *>() : QList<QToolButton *>())
                if (k->text() == u"Index")
                    QTest::mouseClick(k, Qt::LeftButton);
            // Reaching "hilfe:index" proves that the Index button click got through the dialog's
            // modality.
            nachKlick = hilfeaktuelleseite();
            // Ends exec so the checks below run after the dialog has closed.
            dialog.accept();
        });
        dialog.exec();
        QVERIFY(ueberDialog);
        QCOMPARE(nachKlick, QUrl(QStringLiteral("hilfe:index")));
        QVERIFY(hilfe);
        // Once the dialog is gone the help window has no parent again and stays visible.
        QCOMPARE(hilfe->parentWidget(), nullptr);
        QVERIFY(hilfe->isVisible());
    }

    // The help window lies inside the screen's work area.
    void inArbeitsflaeche_data()
    {
        QTest::addColumn<QRect>("fenster");
        QTest::addColumn<QRect>("ziel");
        const QRect flaeche(0, 0, 1280, 1000);
        QTest::newRow("passt") << QRect(100, 100, 760, 620) << QRect(100, 100, 760, 620);
        // 900+760 goes past 1280, so x becomes 1280-760=520; 700+620 goes past 1000, so y becomes
        // 1000-620=380.
        QTest::newRow("rechts unten hinaus") << QRect(900, 700, 760, 620) << QRect(520, 380, 760, 620);
        QTest::newRow("links oben hinaus") << QRect(-50, -30, 760, 620) << QRect(0, 0, 760, 620);
        // A window larger than the area is cut down to the area's full size at its origin.
        QTest::newRow("zu groß") << QRect(10, 10, 1400, 1100) << QRect(0, 0, 1280, 1000);
    }
    void inArbeitsflaeche()
    {
        QFETCH(QRect, fenster);
        QFETCH(QRect, ziel);
        QCOMPARE(inflaeche(fenster, QRect(0, 0, 1280, 1000)), ziel);
    }
};

QTEST_MAIN(TstHilfe)
#include "tst_hilfe.moc"
