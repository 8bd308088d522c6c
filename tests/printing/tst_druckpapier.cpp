// The paper of the settings on the CUPS queue of druck_cups.sh, whose default
// paper is Letter. With A4 set, a job prints on A4 whether Qt's own printer
// dialog runs before it or a dialog that confirms as primed, and the program's
// printer, as the exam-record dialog shows it, still has A4 afterwards for the
// next job. A paper the teacher picks and confirms in the printer dialog is
// that job's paper, also one without a Windows paper code, and stays the
// printer's until the settings are applied again; a paper the queue does not
// offer is refused with a message that names the paper the job goes on; so is
// a paper without a code on the second queue, which offers A4 only, and the
// page settings there show the paper the job prints on. With settings that
// name a printer no longer installed, the exam-record dialog names the queue
// the job goes to.
#include "core/globals.h"
#include "core/meldung.h"
#include "platform/druckerkatalog.h"
#include "platform/ulmexbindung.h"
#include "printing/druckauftrag.h"
#include "printing/kb_druck.h"
#include "printing/textimrechteck.h"
#include "tests/hilfen/cupsdrucker.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/systemdruckdialog.h"
#include "tests/hilfen/testrahmen.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

const QSizeF a4(595, 842);
const QSizeF letter(612, 792);
// The paper lines of the exam-record dialog ("auf:", "Papiergröße:").
const QStringList dina4zeilen{QStringLiteral("auf: DINA4, 210 x 297 mm"),
                              QString::fromUtf8("Papiergröße: DIN A4, 210 x 297 mm")};
const QStringList letterzeilen{QStringLiteral("auf: US Letter, 8 1/2 x 11 Zoll"),
                               QString::fromUtf8("Papiergröße: US Letter, 8 1/2 x 11 Zoll")};

// A printer dialog that answers with a paper of its own choosing.
class Papierantwort : public Druckerdialog {
public:
    QPageSize seite;
    bool zeigen(QWidget *, Druckdialogwerte &werte) override
    {
        werte.seite = seite;
        werte.papier = qint16(seite.windowsId());
        return true;
    }
};

// The two pages of druck_cups.sh; a word in the bottom right corner of the
// first one tells where its printable area ends.
bool zweiSeiten(Druckauftrag &a)
{
    textimrechteckausgeben(*a.ziel, QStringLiteral("Ecke"), 0, 0, 0, 0, 0, 0, 8);
    return probeseiten(a);
}

// Where the word stands on the first page of the last job's PDF, in
// fractions of the page's width and height.
QRectF lage(const QString &wort)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"),
                                          qEnvironmentVariable("KESTRO_CUPS_DATEI"), QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression seite(QStringLiteral(R"x(<page width="([0-9.]+)" height="([0-9.]+)")x"));
    const QRegularExpression w(QStringLiteral(R"x(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" )x"
                                              R"x(yMax="([0-9.]+)">%1</word>)x")
                                   .arg(wort));
    const auto s = seite.match(xml), m = w.match(xml);
    if (!s.hasMatch() || !m.hasMatch())
        return {};
    const double b = s.captured(1).toDouble(), h = s.captured(2).toDouble();
    return QRectF(QPointF(m.captured(1).toDouble() / b, m.captured(2).toDouble() / h),
                  QPointF(m.captured(3).toDouble() / b, m.captured(4).toDouble() / h));
}

} // namespace

class TstDruckpapier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void papier_data();
    void papier();
    void wahlBleibt();
    void ohneCodeBleibt();
    void papierAbgelehnt();
    void ohneCodeAufAnderemDrucker_data();
    void ohneCodeAufAnderemDrucker();
    void druckerFehlt();

private:
    // Prints two pages through the path every printout takes, with Qt's
    // printer dialog worked as system says or, without it, the stand-in
    // that confirms as primed (or the one given); what came out of the queue.
    Ausdruck drucken(Systemdruckdialog *system, Druckerdialog *anderer = nullptr);
    // The paper lines of the exam-record dialog.
    QStringList gezeigtesPapier();

    std::unique_ptr<Testrahmen> haupt;
    Bestaetigen bestaetigen;
    int auftraege = 0;
};

void TstDruckpapier::initTestCase()
{
    QVERIFY(!qEnvironmentVariable("KESTRO_CUPS_DATEI").isEmpty());
    QCOMPARE(druckerkatalog().standarddrucker(), cupswarteschlange);
    QCOMPARE(druckerkatalog().werte(cupswarteschlange).papier, qint16(1));
    haupt = std::make_unique<Testrahmen>();
    kbuebergabe = korrekturbuchbauen(1, 3, 2);
    einstellungen.Druckvorschau = 0;
}

// The settings' printer block (A4) applied, as at start and after saving the
// settings.
void TstDruckpapier::init()
{
    cupsdruckereinrichten();
    meldungstest::starten({});
}

void TstDruckpapier::cleanup()
{
    meldungstest::beenden();
    druckerdialogsetzen(nullptr);
}

Ausdruck TstDruckpapier::drucken(Systemdruckdialog *system, Druckerdialog *anderer)
{
    druckerdialogsetzen(system ? nullptr : anderer ? anderer : &bestaetigen);
    if (system)
        system->bedienen(this);
    const QString titel = QStringLiteral("%1_%2").arg(qEnvironmentVariable("KESTRO_CUPS_TITEL")).arg(++auftraege);
    Printer().DocName = titel;
    if (!druckauftragausfuehren(nullptr, zweiSeiten))
        return {};
    return ausdruckholen(titel);
}

QStringList TstDruckpapier::gezeigtesPapier()
{
    KB_Druck k;
    return {k.Label3->text(), k.Label20->text()};
}

void TstDruckpapier::papier_data()
{
    QTest::addColumn<bool>("systemdialog");
    QTest::addColumn<bool>("seiteneinstellungen");
    QTest::addColumn<QString>("wahl");
    QTest::addColumn<bool>("bestaetigt");
    QTest::addColumn<QString>("gezeigt"); // in the page settings when they opened
    QTest::addColumn<QSizeF>("seite");
    QTest::addColumn<QString>("protokoll");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("danach"); // the exam-record dialog's paper lines

    QTest::newRow("ohne Druckdialog") << false << false << "" << true << "" << a4 << "A4" << 9 << dina4zeilen;
    QTest::newRow("Druckdialog, gleich gedruckt")
        << true << false << "" << true << "" << a4 << "A4" << 9 << dina4zeilen;
    QTest::newRow("Druckdialog, Seite angesehen")
        << true << true << "" << true << "A4" << a4 << "A4" << 9 << dina4zeilen;
    QTest::newRow("Druckdialog, Seite abgebrochen")
        << true << true << "" << false << "A4" << a4 << "A4" << 9 << dina4zeilen;
    QTest::newRow("Letter gewählt")
        << true << true << "Letter" << true << "A4" << letter << "Letter" << 1 << letterzeilen;
    QTest::newRow("Letter verworfen") << true << true << "Letter" << false << "A4" << a4 << "A4" << 9 << dina4zeilen;
    // A paper without a Windows code, and a variant of a paper with one.
    QTest::newRow("Eight Point gewählt")
        << true << true << "Eight Point 5x13" << true << "A4" << QSizeF(360, 936) << "5x13" << 256
        << QStringList{QStringLiteral("auf: Benutzerdefiniert"), QStringLiteral("Papiergröße: Benutzerdefiniert")};
    QTest::newRow("A4 randlos gewählt")
        << true << true << "A4 (Borderless)" << true << "A4" << a4 << "A4.Fullbleed" << 9 << dina4zeilen;
}

void TstDruckpapier::papier()
{
    QFETCH(bool, systemdialog);
    QFETCH(bool, seiteneinstellungen);
    QFETCH(QString, wahl);
    QFETCH(bool, bestaetigt);
    QFETCH(QString, gezeigt);
    QFETCH(QSizeF, seite);
    QFETCH(QString, protokoll);
    QFETCH(int, code);
    QFETCH(QStringList, danach);

    QCOMPARE(gezeigtesPapier(), dina4zeilen);
    Systemdruckdialog system;
    system.seiteneinstellungen = seiteneinstellungen;
    system.papierwahl = wahl;
    system.seitebestaetigen = bestaetigt;
    const Ausdruck ausdruck = drucken(systemdialog ? &system : nullptr);
    QCOMPARE(system.fehler, QString());
    QCOMPARE(system.aufrufe, systemdialog ? 1 : 0);
    QCOMPARE(system.gezeigt, gezeigt);
    QCOMPARE(ausdruck.seiten, QList<QSizeF>({seite, seite}));
    QCOMPARE(ausdruck.papier, protokoll);
    QCOMPARE(int(Printer().Papier()), code);
    QCOMPARE(gezeigtesPapier(), danach);

    // A job without the dialog after it prints on that paper, too.
    const Ausdruck ohne = drucken(nullptr);
    QCOMPARE(ohne.seiten, QList<QSizeF>({seite, seite}));
    QCOMPARE(ohne.papier, protokoll);
}

void TstDruckpapier::wahlBleibt()
{
    Systemdruckdialog system;
    system.papierwahl = QStringLiteral("Letter");
    QCOMPARE(drucken(&system).seiten, QList<QSizeF>({letter, letter}));

    // The next printer dialog opens with the picked paper, and so does the
    // next job print.
    system.papierwahl.clear();
    QCOMPARE(drucken(&system).seiten, QList<QSizeF>({letter, letter}));
    QCOMPARE(system.gezeigt, QStringLiteral("Letter"));
    QCOMPARE(int(Printer().Papier()), 1);

    // The settings applied again give their paper back.
    cupsdruckereinrichten();
    const Ausdruck ausdruck = drucken(&system);
    QCOMPARE(system.gezeigt, QStringLiteral("A4"));
    QCOMPARE(ausdruck.seiten, QList<QSizeF>({a4, a4}));
    QCOMPARE(ausdruck.papier, QStringLiteral("A4"));
    QCOMPARE(system.aufrufe, 3);
    QCOMPARE(system.fehler, QString());
}

// A paper without a Windows code stays the printer's like any other: the
// next printer dialog opens with it and the job prints on it.
void TstDruckpapier::ohneCodeBleibt()
{
    const QSizeF fuenfmaldreizehn(360, 936);
    Systemdruckdialog system;
    system.papierwahl = QStringLiteral("Eight Point 5x13");
    QCOMPARE(drucken(&system).seiten, QList<QSizeF>({fuenfmaldreizehn, fuenfmaldreizehn}));
    system.papierwahl.clear();
    const Ausdruck ausdruck = drucken(&system);
    QCOMPARE(system.gezeigt, QStringLiteral("Eight Point 5x13"));
    QCOMPARE(ausdruck.seiten, QList<QSizeF>({fuenfmaldreizehn, fuenfmaldreizehn}));
    QCOMPARE(ausdruck.papier, QStringLiteral("5x13"));
    QCOMPARE(system.fehler, QString());
}

// A paper the queue does not offer, as a printer dialog may answer: the
// teacher is told, and the job goes on the paper the printer had.
void TstDruckpapier::papierAbgelehnt()
{
    Papierantwort a3;
    a3.seite = QPageSize(QPageSize::A3);
    meldungstest::starten({antwort::Ok});
    const Ausdruck ausdruck = drucken(nullptr, &a3);
    const QList<Meldung> meldungen = meldungstest::protokoll();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(meldungen.first().text,
             QStringLiteral("Das Papier \"DIN A3, 297 x 420 mm\" kann der Drucker \"KestroPDF\" nicht verwenden.\r\n"
                            "Der Auftrag wird auf \"DIN A4, 210 x 297 mm\" gedruckt."));
    QCOMPARE(meldungen.first().titel, QStringLiteral("Hinweis"));
    QCOMPARE(ausdruck.seiten, QList<QSizeF>({a4, a4}));
    QCOMPARE(ausdruck.papier, QStringLiteral("A4"));
    QCOMPARE(gezeigtesPapier(), dina4zeilen);
}

// A paper without a code, then the queue that offers A4 only chosen in the
// printer dialog: the job prints on A4, laid out for A4 and whole. Where the
// page settings were not looked at, the teacher is told that the paper cannot
// be used there and which one the job goes on; where they were looked at and
// closed unchanged, they showed A4, the paper the job then prints on. The
// next job there prints on A4 too.
void TstDruckpapier::ohneCodeAufAnderemDrucker_data()
{
    QTest::addColumn<bool>("seiteneinstellungen");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Seite nicht angesehen")
        << false
        << "Das Papier \"Eight Point 5x13\" kann der Drucker \"KestroA4\" nicht verwenden.\r\n"
           "Der Auftrag wird auf \"DIN A4, 210 x 297 mm\" gedruckt.";
    QTest::newRow("Seite angesehen") << true << "";
}

void TstDruckpapier::ohneCodeAufAnderemDrucker()
{
    QFETCH(bool, seiteneinstellungen);
    QFETCH(QString, meldung);
    const QSizeF karte(360, 936);
    Systemdruckdialog system;
    system.papierwahl = QStringLiteral("Eight Point 5x13");
    QCOMPARE(drucken(&system).seiten, QList<QSizeF>({karte, karte}));

    system.papierwahl.clear();
    system.druckerwahl = cupsa4;
    system.seiteneinstellungen = seiteneinstellungen;
    system.seitebestaetigen = false;
    meldungstest::starten(meldung.isEmpty() ? QList<qint32>{} : QList<qint32>{antwort::Ok});
    Ausdruck ausdruck = drucken(&system);
    QCOMPARE(system.fehler, QString());
    QCOMPARE(system.gezeigt, seiteneinstellungen ? QStringLiteral("A4") : QString());
    QStringList meldungen;
    for (const Meldung &m : meldungstest::protokoll())
        meldungen << m.text;
    QCOMPARE(meldungen, meldung.isEmpty() ? QStringList{} : QStringList{meldung});
    QCOMPARE(ausdruck.seiten, QList<QSizeF>({a4, a4}));
    QCOMPARE(ausdruck.papier, QStringLiteral("A4"));
    const QRectF ecke = lage(QStringLiteral("Ecke"));
    QVERIFY2(ecke.right() > 0.9 && ecke.bottom() > 0.9,
             qPrintable(QStringLiteral("Ecke bei %1, %2").arg(ecke.right()).arg(ecke.bottom())));

    system.druckerwahl.clear();
    system.seiteneinstellungen = true;
    meldungstest::starten({});
    ausdruck = drucken(&system);
    QCOMPARE(system.gezeigt, QStringLiteral("A4"));
    QCOMPARE(ausdruck.seiten, QList<QSizeF>({a4, a4}));
    QCOMPARE(meldungstest::protokoll().size(), 0);
}

// Settings that name a printer that is gone ("Laser") leave the system's
// default queue in use; the exam-record dialog's printer lines name it, and
// the job goes there.
void TstDruckpapier::druckerFehlt()
{
    aktuellendruckersetzen(QString()); // as at start: the default printer
    Druckereinstellung d = einstellungen.drucker;
    d.Name = QStringLiteral("Laser");
    druckereinstellen(d);
    einstellungen.drucker.Name = d.Name;
    {
        KB_Druck k;
        QCOMPARE(k.Label2->text(), QStringLiteral("Drucker: ") + cupswarteschlange);
        QCOMPARE(k.Label3->text(), dina4zeilen.first());
    }
    const Ausdruck ausdruck = drucken(nullptr);
    QCOMPARE(ausdruck.seiten, QList<QSizeF>({a4, a4}));
    QCOMPARE(ausdruck.papier, QStringLiteral("A4"));
}

QTEST_MAIN(TstDruckpapier)
#include "tst_druckpapier.moc"
