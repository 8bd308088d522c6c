// Replacing files: complete or not at all, never through a link, the old
// permissions kept (access lists too), reasons in German, leftovers of a
// crash removed.
#include "core/dateiersetzen.h"
#include "core/dateikopie.h"
#include "tests/hilfen/implatz.h"
#include "tests/hilfen/testdateien.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/xattr.h>

namespace {

constexpr char listenname[] = "system.posix_acl_access";
constexpr char vorgabename[] = "system.posix_acl_default";

// An access list as the system stores it, from its text as getfacl writes it
// with commas ("user::rw-,user:12345:rw-,group::r--,mask::rw-,other::---").
QByteArray liste(const QString &text)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(2, b.data());
    for (const QString &eintrag : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList teil = eintrag.split(u':');
        const bool benannt = !teil[1].isEmpty();
        const quint16 art = teil[0] == u"user" ? (benannt ? 0x02 : 0x01)
                            : teil[0] == u"group" ? (benannt ? 0x08 : 0x04)
                            : teil[0] == u"mask"  ? 0x10
                                                  : 0x20;
        const quint16 erlaubt =
            (teil[2][0] == u'r' ? 4 : 0) | (teil[2][1] == u'w' ? 2 : 0) | (teil[2][2] == u'x' ? 1 : 0);
        char e[8];
        qToLittleEndian<quint16>(art, e);
        qToLittleEndian<quint16>(erlaubt, e + 2);
        qToLittleEndian<quint32>(benannt ? teil[1].toUInt() : 0xFFFFFFFFu, e + 4);
        b.append(e, 8);
    }
    return b;
}

// The list's text again, as liste() takes it; "" for none.
QString listentext(const QByteArray &b)
{
    QStringList eintraege;
    for (qsizetype i = 4; i + 8 <= b.size(); i += 8) {
        const quint16 art = qFromLittleEndian<quint16>(b.constData() + i);
        const quint16 erlaubt = qFromLittleEndian<quint16>(b.constData() + i + 2);
        const QString name = art == 0x02 || art == 0x08
                                 ? QString::number(qFromLittleEndian<quint32>(b.constData() + i + 4))
                                 : QString();
        const QLatin1String wer(art <= 0x02 ? "user" : art <= 0x08 ? "group" : art == 0x10 ? "mask" : "other");
        eintraege << wer + u':' + name + u':' + QChar(erlaubt & 4 ? 'r' : '-') + QChar(erlaubt & 2 ? 'w' : '-')
                         + QChar(erlaubt & 1 ? 'x' : '-');
    }
    return eintraege.join(u',');
}

// 0, or the system's error number.
int listesetzen(const QString &pfad, const QString &text, const char *art = listenname)
{
    const QByteArray b = liste(text);
    return ::setxattr(QFile::encodeName(pfad).constData(), art, b.constData(), size_t(b.size()), 0) == 0 ? 0 : errno;
}

QString listevon(const QString &pfad)
{
    char b[1024];
    const ssize_t n = ::getxattr(QFile::encodeName(pfad).constData(), listenname, b, sizeof b);
    return n < 0 ? QString() : listentext(QByteArray(b, n));
}

} // namespace

// Sets an access list in a test; a file system without them skips the test.
#define LISTE_SETZEN(...)                                                                                              \
    do {                                                                                                               \
        const int nummer = listesetzen(__VA_ARGS__);                                                                   \
        if (nummer == ENOTSUP)                                                                                         \
            QSKIP("Das Dateisystem des Testordners nimmt keine Zugriffslisten an.");                                   \
        QCOMPARE(nummer, 0);                                                                                           \
    } while (false)

class TstDateiersetzen : public QObject {
    Q_OBJECT

    // The folder's names, hidden ones and links included.
    static QStringList namen(const QString &ordner)
    {
        return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

private slots:
    // Whatever stands at the target, the new file takes its place as a plain
    // file; a link is replaced, and what it pointed to stays as it was.
    void ersetzen_data()
    {
        QTest::addColumn<QString>("vorher"); // "", "datei", "link", "leer" (a link to nothing)
        QTest::newRow("neu") << "";
        QTest::newRow("Datei") << "datei";
        QTest::newRow("Verknüpfung auf Datei draußen") << "link";
        QTest::newRow("Verknüpfung ins Leere") << "leer";
    }
    void ersetzen()
    {
        QFETCH(QString, vorher);
        QTemporaryDir wurzel;
        const QString ordner = wurzel.filePath(QStringLiteral("daten"));
        const QString draussen = wurzel.filePath(QStringLiteral("draussen.txt"));
        QVERIFY(QDir().mkdir(ordner));
        const QString a = ordner + QStringLiteral("/7a-M.dat"), b = ordner + QStringLiteral("/7a-M.ueb");
        if (vorher == u"datei")
            schreiben(a, "alt und länger");
        if (vorher == u"link")
            schreiben(draussen, "fremd");
        if (vorher == u"link" || vorher == u"leer")
            QVERIFY(QFile::link(draussen, a));

        QString fehler;
        QVERIFY2(dateienersetzen({{a, "neu A"}, {b, QByteArray()}}, &fehler), qPrintable(fehler));
        QCOMPARE(lesen(a), QByteArray("neu A"));
        QCOMPARE(lesen(b), QByteArray());
        QVERIFY(!QFileInfo(a).isSymLink());
        QCOMPARE(lesen(draussen), vorher == u"link" ? QByteArray("fremd") : QByteArray("<fehlt>"));
        QCOMPARE(namen(ordner), (QStringList{"7a-M.dat", "7a-M.ueb"}));
    }

    // One target that cannot be written: no target changes, nothing is left behind.
    void allesOderNichts()
    {
        QTemporaryDir ordner;
        const QString a = ordner.filePath(QStringLiteral("a.dat")), b = ordner.filePath(QStringLiteral("b.ueb"));
        schreiben(a, "alt");
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("b.ueb")));
        QString fehler;
        QVERIFY(!dateienersetzen({{a, "neu"}, {b, "neu"}}, &fehler));
        QCOMPARE(fehler, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: An dieser Stelle steht ein Ordner.")
                             .arg(b));
        QCOMPARE(lesen(a), QByteArray("alt"));
        QCOMPARE(namen(ordner.path()), (QStringList{"a.dat", "b.ueb"}));
    }

    // A target cleared by a check is replaced only while it is as the check
    // saw it at the last look before the rename: a file put there meanwhile
    // (by copy and rename, as a sync client does) stays, and nothing of the
    // call is replaced. Where the check read what the target held, its bytes
    // tell, not its size and time: other bytes of the same size written in
    // place with the time set back stay; the same bytes with the time moved
    // are written over. A replaced target is noted as the written file, with
    // what it holds.
    void letzterBlick_data()
    {
        QTest::addColumn<bool>("vorher");        // a file lies at the target when it is checked
        QTest::addColumn<bool>("mitinhalt");     // the check read what it held
        QTest::addColumn<QString>("dazwischen"); // done to the target before the last look
        QTest::addColumn<bool>("bleibt");        // the target stays, nothing replaced
        QTest::newRow("unverändert") << true << false << "" << false;
        QTest::newRow("unverändert, mit Inhalt") << true << true << "" << false;
        QTest::newRow("neu") << false << false << "" << false;
        QTest::newRow("ersetzt") << true << false << "ersetzt" << true;
        QTest::newRow("ersetzt, mit Inhalt") << true << true << "ersetzt" << true;
        QTest::newRow("angelegt") << false << false << "ersetzt" << true;
        QTest::newRow("an Ort und Stelle, Größe und Zeit gleich") << true << true << "implatz" << true;
        QTest::newRow("an Ort und Stelle, länger") << true << true << "laenger" << true;
        QTest::newRow("gleicher Inhalt, neue Zeit") << true << true << "zeit" << false;
    }
    void letzterBlick()
    {
        QFETCH(bool, vorher);
        QFETCH(bool, mitinhalt);
        QFETCH(QString, dazwischen);
        QFETCH(bool, bleibt);
        QTemporaryDir ordner;
        const QString a = ordner.filePath(QStringLiteral("a.dat")), b = ordner.filePath(QStringLiteral("a.ueb"));
        if (vorher)
            schreiben(a, "alt");
        schreiben(b, "alt");
        Ersetzpruefung pruefung;
        pruefung.bisher = mitinhalt ? dateiortmitinhalt(a, 1000) : dateiortbestimmen(a);
        QCOMPARE(pruefung.bisher->inhalt.has_value(), mitinhalt);
        // What is written in place: other bytes of the same size, more, or the same.
        const QByteArray aussen = dazwischen == u"zeit" ? "alt" : dazwischen == u"laenger" ? "altneu" : "xyz";
        ersetzenbeobachten([&](const QString &ziel, Ersetzstand stand) {
            if (ziel != a || stand != Ersetzstand::Geschrieben)
                return;
            if (dazwischen == u"ersetzt") {
                schreiben(a + QStringLiteral(".sync"), "fremd");
                QCOMPARE(::rename(QFile::encodeName(a + QStringLiteral(".sync")).constData(),
                                  QFile::encodeName(a).constData()),
                         0);
            } else if (!dazwischen.isEmpty()) {
                QVERIFY(imPlatzSchreiben(a, aussen, dazwischen == u"zeit"));
            }
        });
        QString fehler;
        const bool ok = dateienersetzen({{a, "neu", {}, -1, &pruefung}, {b, "neu"}}, &fehler);
        ersetzenbeobachten({});
        QCOMPARE(ok, !bleibt);
        QCOMPARE(pruefung.veraendert, bleibt);
        QCOMPARE(namen(ordner.path()), (QStringList{"a.dat", "a.ueb"}));
        if (bleibt) {
            QCOMPARE(fehler, QStringLiteral("Die Datei \"%1\" wurde während des Speicherns von außen geändert oder "
                                            "ersetzt und nicht überschrieben.")
                                 .arg(a));
            QCOMPARE(lesen(a), dazwischen == u"ersetzt" ? QByteArray("fremd") : aussen);
            QCOMPARE(lesen(b), QByteArray("alt"));
            QVERIFY(!pruefung.geschrieben.vorhanden);
            return;
        }
        QCOMPARE(lesen(a), QByteArray("neu"));
        const Dateiort jetzt = dateiortbestimmen(a);
        const Dateiort &g = pruefung.geschrieben;
        QVERIFY(g.vorhanden);
        QCOMPARE(g.pfad, jetzt.pfad);
        QCOMPARE(g.geraet, jetzt.geraet);
        QCOMPARE(g.knoten, jetzt.knoten);
        QCOMPARE(g.groesse, jetzt.groesse);
        QCOMPARE(g.geaendert, jetzt.geaendert);
        QVERIFY(g.inhalt);
        QCOMPARE(*g.inhalt, QByteArray("neu"));
    }

    // A replaced file keeps its mode, but what it writes its owner may
    // always read back; a read-only file stays so, group and others get
    // nothing more.
    void rechteBleiben_data()
    {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("nachher");
        QTest::newRow("nur der Besitzer") << 0600 << 0600;
        QTest::newRow("alle lesen") << 0644 << 0644;
        QTest::newRow("gesperrt") << 0000 << 0400;
        QTest::newRow("nur lesbar") << 0444 << 0444;
        QTest::newRow("Gruppe ohne Besitzer") << 0060 << 0460;
    }
    void rechteBleiben()
    {
        QFETCH(int, vorher);
        QFETCH(int, nachher);
        QTemporaryDir ordner;
        const QString a = ordner.filePath(QStringLiteral("a.dat"));
        schreiben(a, "alt");
        const QByteArray name = QFile::encodeName(a);
        QCOMPARE(::chmod(name.constData(), mode_t(vorher)), 0);
        QVERIFY(dateienersetzen({{a, "neu"}}));
        struct stat st {};
        QCOMPARE(::stat(name.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), nachher);
        QCOMPARE(lesen(a), QByteArray("neu"));
    }

    // Where the mode's group bits are an access list's mask, the owning group
    // may only what its own entry grants within that mask; a list that cannot
    // be read leaves the mode, whose group bits bound every group entry.
    void gewaehrteRechte_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QByteArray>("zugriff");
        QTest::addColumn<int>("rechte");
        const QByteArray benannt = liste(QStringLiteral("user::rw-,user:12345:rw-,group::r--,mask::rw-,other::---"));
        QTest::newRow("ohne Liste") << 0660 << QByteArray() << 0660;
        QTest::newRow("benannter Nutzer, Maske rw-") << 0660 << benannt << 0640;
        QTest::newRow("Maske enger als die Gruppe")
            << 0644 << liste(QStringLiteral("user::rw-,group::rw-,group:100:r--,mask::r--,other::r--")) << 0644;
        QTest::newRow("Gruppe ohne Rechte, Sonderbits bleiben")
            << 02670 << liste(QStringLiteral("user::rw-,group::---,group:100:rwx,mask::rwx,other::---")) << 02600;
        QTest::newRow("nur die drei Grundeinträge")
            << 0640 << liste(QStringLiteral("user::rw-,group::r--,other::---")) << 0640;
        QByteArray version = benannt;
        version[0] = 1;
        QTest::newRow("andere Version") << 0660 << version << 0660;
        QTest::newRow("Länge kein Vielfaches von 8") << 0660 << benannt.chopped(2) << 0660;
        QTest::newRow("zu kurz") << 0660 << benannt.left(2) << 0660;
        QTest::newRow("ohne Gruppeneintrag")
            << 0660 << liste(QStringLiteral("user::rw-,user:12345:rw-,mask::rw-,other::---")) << 0660;
    }
    void gewaehrteRechte()
    {
        QFETCH(int, modus);
        QFETCH(QByteArray, zugriff);
        QFETCH(int, rechte);
        QCOMPARE(QString::number(gewaehrterechte(unsigned(modus), zugriff), 8), QString::number(rechte, 8));
    }

    // A replaced file keeps its access list, its owner's read added; where it
    // had none, it takes none from its folder's default either.
    void zugriffslisteBleibt_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("vorher");  // the target's list; "": none
        QTest::addColumn<QString>("vorgabe"); // the folder's default list; "": none
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<int>("nachhermodus");
        const QString benannt = QStringLiteral("user::rw-,user:12345:rw-,group::r--,mask::rw-,other::---");
        const QString vorgabe = QStringLiteral("user::rwx,user:54321:rwx,group::r-x,mask::rwx,other::---");
        QTest::newRow("benannter Nutzer") << 0640 << benannt << "" << benannt << 0660;
        QTest::newRow("benannter Nutzer, Ordner mit Vorgabe") << 0640 << benannt << vorgabe << benannt << 0660;
        QTest::newRow("Besitzer ohne Lesen")
            << 0240 << "user::-w-,user:12345:r--,group::r--,mask::r--,other::---" << ""
            << "user::rw-,user:12345:r--,group::r--,mask::r--,other::---" << 0640;
        QTest::newRow("nur lesbar") << 0440 << "user::r--,user:12345:r--,group::---,mask::r--,other::---" << ""
                                    << "user::r--,user:12345:r--,group::---,mask::r--,other::---" << 0440;
        QTest::newRow("ohne Liste") << 0640 << "" << "" << "" << 0640;
        QTest::newRow("ohne Liste, Ordner mit Vorgabe") << 0640 << "" << vorgabe << "" << 0640;
    }
    void zugriffslisteBleibt()
    {
        QFETCH(int, modus);
        QFETCH(QString, vorher);
        QFETCH(QString, vorgabe);
        QFETCH(QString, nachher);
        QFETCH(int, nachhermodus);
        QTemporaryDir ordner;
        const QString a = ordner.filePath(QStringLiteral("7a-M.dat"));
        schreiben(a, "alt");
        rechtesetzen(a, modus);
        if (!vorher.isEmpty())
            LISTE_SETZEN(a, vorher);
        if (!vorgabe.isEmpty())
            LISTE_SETZEN(ordner.path(), vorgabe, vorgabename);
        QString fehler;
        QVERIFY2(dateienersetzen({{a, "neu"}}, &fehler), qPrintable(fehler));
        QCOMPARE(lesen(a), QByteArray("neu"));
        QCOMPARE(listevon(a), nachher);
        QCOMPARE(QString::number(rechtevon(a), 8), QString::number(nachhermodus, 8));
    }

    // A copy gets no more than its source: the owning group's own entry where
    // the source has a list (not the mask a named entry widened), nor more than
    // the file it replaces granted, never an execute bit; its owner may read
    // and write it. A copy keeps the list of the file it replaces as a save
    // does, named entries and mask as they were, whatever the source and the
    // umask, so that a colleague named there keeps what they had; where that
    // file had none, the copy takes none from its folder's default either. A
    // new copy takes the folder's default as a new save does (the mask too),
    // the owning group and others bound by the source.
    void kopierechte_data()
    {
        QTest::addColumn<int>("quellmodus");
        QTest::addColumn<QString>("quellliste");
        QTest::addColumn<int>("zielmodus"); // -1: no file there
        QTest::addColumn<QString>("zielliste");
        QTest::addColumn<QString>("vorgabe"); // the folder's default list; "": none
        QTest::addColumn<int>("nachher");     // what owner, owning group and others may
        QTest::addColumn<QString>("nachherliste");
        const QString benannt = QStringLiteral("user::rw-,user:12345:rw-,group::r--,mask::rw-,other::---");
        const QString vorgabe = QStringLiteral("user::rwx,user:54321:rwx,group::r-x,mask::rwx,other::---");
        QTest::newRow("Quelle mit Liste") << 0640 << benannt << -1 << "" << "" << 0640 << "";
        QTest::newRow("ersetzte Datei mit Liste") << 0666 << "" << 0640 << benannt << "" << 0640 << benannt;
        QTest::newRow("ersetzte Datei mit Liste, Quelle alle lesen")
            << 0644 << "" << 0640 << benannt << "" << 0640 << benannt;
        QTest::newRow("ersetzte Datei mit Liste, Quelle nur für den Besitzer")
            << 0600 << "" << 0640 << benannt << "" << 0600
            << "user::rw-,user:12345:rw-,group::---,mask::rw-,other::---";
        QTest::newRow("ersetzte Datei mit Liste, Ordner mit Vorgabe")
            << 0666 << "" << 0640 << benannt << vorgabe << 0640 << benannt;
        QTest::newRow("ersetzte Datei ohne Liste, Ordner mit Vorgabe")
            << 0666 << "" << 0640 << "" << vorgabe << 0640 << "";
        QTest::newRow("neue Kopie, Ordner mit Vorgabe")
            << 0644 << "" << -1 << "" << vorgabe << 0640 << "user::rw-,user:54321:rwx,group::r--,mask::rw-,other::---";
        QTest::newRow("neue Kopie, Quelle nur für den Besitzer, Ordner mit Vorgabe")
            << 0600 << "" << -1 << "" << vorgabe << 0600 << "user::rw-,user:54321:rwx,group::---,mask::rw-,other::---";
        QTest::newRow("ohne Listen") << 0664 << "" << 0644 << "" << "" << 0644 << "";
        QTest::newRow("ohne Listen, Gruppe schreibt") << 0664 << "" << 0664 << "" << "" << 0664 << "";
        QTest::newRow("ausführbare Datei ersetzt") << 0644 << "" << 0775 << "" << "" << 0644 << "";
        QTest::newRow("neue Kopie ohne Listen") << 0666 << "" << -1 << "" << "" << 0644 << "";
    }
    void kopierechte()
    {
        QFETCH(int, quellmodus);
        QFETCH(QString, quellliste);
        QFETCH(int, zielmodus);
        QFETCH(QString, zielliste);
        QFETCH(QString, vorgabe);
        QFETCH(int, nachher);
        QFETCH(QString, nachherliste);
        // The usual umask, which must not narrow a file replaced.
        const Umask maske(022);
        QTemporaryDir ordner;
        const QString quelle = ordner.filePath(QStringLiteral("7a-M.dat"));
        const QString ziel = ordner.filePath(QStringLiteral("kopie.dat"));
        schreiben(quelle, "Buch");
        rechtesetzen(quelle, quellmodus);
        if (!quellliste.isEmpty())
            LISTE_SETZEN(quelle, quellliste);
        if (zielmodus >= 0) {
            schreiben(ziel, "alt");
            rechtesetzen(ziel, zielmodus);
        }
        if (!zielliste.isEmpty())
            LISTE_SETZEN(ziel, zielliste);
        if (!vorgabe.isEmpty())
            LISTE_SETZEN(ordner.path(), vorgabe, vorgabename);
        QString fehler;
        QVERIFY2(dateikopieren(quelle, ziel, &fehler), qPrintable(fehler));
        QCOMPARE(lesen(ziel), QByteArray("Buch"));
        QCOMPARE(listevon(ziel), nachherliste);
        QCOMPARE(QString::number(gewaehrterechte(unsigned(rechtevon(ziel)), zugriffsliste(ziel)), 8),
                 QString::number(nachher, 8));
    }

    void geaendertAm()
    {
        QTemporaryDir ordner;
        const QString a = ordner.filePath(QStringLiteral("a.dat"));
        const QDateTime stand(QDate(2026, 3, 1), QTime(10, 15, 0, 250));
        QVERIFY(dateienersetzen({{a, "neu", stand}}));
        QCOMPARE(QFileInfo(a).lastModified(), stand);
    }

    // A write the system refuses halfway (here: the file-size limit, as a full
    // disk would) leaves the old file and says why in German.
    void schreibfehler()
    {
        QTemporaryDir ordner;
        const QString a = ordner.filePath(QStringLiteral("a.dat"));
        schreiben(a, "alt");
        rlimit alt{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &alt), 0);
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit eng = alt;
        eng.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
        QString fehler;
        const bool ok = dateienersetzen({{a, QByteArray(4096, 'x')}}, &fehler);
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, signal);
        QVERIFY(!ok);
        QCOMPARE(fehler, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: Die Datei ist zu groß.").arg(a));
        QCOMPARE(lesen(a), QByteArray("alt"));
        QCOMPARE(namen(ordner.path()), QStringList{"a.dat"});
    }

    void systemfehler_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("text");
        QTest::newRow("voll") << ENOSPC << "Der Datenträger ist voll.";
        QTest::newRow("schreibgeschützt") << EROFS << "Der Datenträger ist schreibgeschützt.";
        QTest::newRow("Zugriff") << EACCES << "Zugriff verweigert.";
        QTest::newRow("Datei im Weg") << EEXIST << "An dieser Stelle steht schon eine Datei.";
        QTest::newRow("unbekannt") << 9999 << "Systemfehler 9999.";
    }
    void systemfehler()
    {
        QFETCH(int, nummer);
        QFETCH(QString, text);
        QCOMPARE(systemfehlerText(nummer), text);
    }

    // Only the temporary files of that very target go; look-alikes stay.
    void zwischendateien()
    {
        QTemporaryDir ordner;
        const QString d = ordner.path() + u'/';
        for (const char *name : {"7a-M.dat", "7a-M.dat.kestro-Ab12Cd", "7a-M.dat.kestro-09zzZZ", "7a-M.dat.backup",
                                 "7a-M.dat.kestro-Ab12C", "7a-M.dat.kestro-Ab12Cd.txt", "7b-M.dat.kestro-Ab12Cd",
                                 "draussen"})
            schreiben(d + QLatin1String(name), "x");
        QVERIFY(QDir(d).mkdir(QStringLiteral("7a-M.dat.kestro-Ordner")));
        QVERIFY(QFile::link(d + QStringLiteral("draussen"), d + QStringLiteral("7a-M.dat.kestro-Link00")));
        zwischendateienentfernen(d + QStringLiteral("7a-M.dat"));
        QCOMPARE(namen(d), (QStringList{"7a-M.dat", "7a-M.dat.backup", "7a-M.dat.kestro-Ab12C",
                                        "7a-M.dat.kestro-Ab12Cd.txt", "7a-M.dat.kestro-Link00",
                                        "7a-M.dat.kestro-Ordner", "7b-M.dat.kestro-Ab12Cd", "draussen"}));
        QCOMPARE(lesen(d + QStringLiteral("draussen")), QByteArray("x"));

        // Pattern characters in the book's name count as themselves.
        QTemporaryDir muster;
        const QString m = muster.path() + u'/';
        for (const char *name : {"[7a]*.dat", "[7a]*.dat.kestro-Ab12Cd", "7a.dat.kestro-Ab12Cd"})
            schreiben(m + QLatin1String(name), "x");
        zwischendateienentfernen(m + QStringLiteral("[7a]*.dat"));
        QCOMPARE(namen(m), (QStringList{"7a.dat.kestro-Ab12Cd", "[7a]*.dat"}));
    }
};

QTEST_GUILESS_MAIN(TstDateiersetzen)
#include "tst_dateiersetzen.moc"
