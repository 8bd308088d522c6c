// The start-up, the settings loader, the exit and the main window's commands.
#include "app/hauptframe.h"
#include "app/knopfbilder.h"
#include "app/passwort.h"
#include "core/cp1252.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/hersteller.h"
#include "core/inidatei.h"
#include "core/meldung.h"
#include "core/ordnersperre.h"
#include "core/passwortspeicher.h"
#include "core/programmordner.h"
#include "core/startfehler.h"
#include "core/zeileverwuerfeln.h"
#include "platform/druckerkatalog.h"
#include "platform/formliste.h"
#include "platform/handheld.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "settings/optionen.h"
#include "tests/hilfen/handheldfake.h"
#include "tests/hilfen/namensraum.h"
#include "tests/hilfen/pipewache.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testkatalog.h"
#include "widgets/fensterhilfen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QSysInfo>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands in for a book window: answers the save question with "Abbrechen" on request.
class Buchfenster : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    Buchfenster(const QString &name, const QString &pfad, bool abbrechen = false) : Tag(pfad), m_abbrechen(abbrechen)
    {
        formliste::anmelden(this, name);
        setAttribute(Qt::WA_DeleteOnClose);
    }
    QString Tag;
    bool m_abbrechen;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (m_abbrechen) {
            beendenabgebrochen = true;
            e->ignore();
        }
    }
};

// Kestro started in a process of its own on a program folder
// (tests/hilfen/kestrostart.cpp); killed when the object goes.
class Kestroprozess {
public:
    Kestroprozess() { m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel); }
    ~Kestroprozess() { beenden(); }
    Kestroprozess(const Kestroprozess &) = delete;
    Kestroprozess &operator=(const Kestroprozess &) = delete;

    // Starts it and waits for the end of its start-up: true once its main
    // window is up, false when the start ended early. Its message boxes take
    // the answers given, else "Ok". vorsatz is a command it is started
    // through (a namespace of its own); waehrend, if given, runs while each
    // box is open, before it is answered.
    bool starten(const QString &programmordner, const QList<qint32> &antworten = {},
                 const QStringList &vorsatz = {}, const std::function<void(const Meldung &)> &waehrend = {})
    {
        anfangen(programmordner, antworten, vorsatz, waehrend);
        return abwarten();
    }
    // The same in two steps: the test may act while the start runs.
    void anfangen(const QString &programmordner, const QList<qint32> &antworten = {},
                  const QStringList &vorsatz = {}, const std::function<void(const Meldung &)> &waehrend = {})
    {
        m_waehrend = waehrend;
        QStringList argumente{programmordner};
        if (!antworten.isEmpty() || waehrend) {
            QStringList a;
            for (qint32 x : antworten)
                a << QString::number(x);
            argumente << a.join(u',');
        }
        if (waehrend)
            argumente << QStringLiteral("schrittweise");
        argumente = vorsatz + QStringList{programm} + argumente;
        const QString programm = argumente.takeFirst();
        m_prozess.start(programm, argumente);
    }
    bool abwarten()
    {
        const QDeadlineTimer frist(60000);
        while (!frist.hasExpired()) {
            if (m_prozess.canReadLine()) {
                const QByteArray zeile = m_prozess.readLine().trimmed();
                if (zeile == "gestartet")
                    return true;
                if (zeile.startsWith("meldung ")) {
                    const QList<QByteArray> teile = zeile.split(' ');
                    const auto text = [&teile](int i) {
                        return QString::fromUtf8(QByteArray::fromPercentEncoding(teile.value(i)));
                    };
                    m_boxen.append({text(3), teile.value(1).toInt(), text(2)});
                    if (m_waehrend) {
                        m_waehrend(m_boxen.constLast());
                        m_prozess.write("weiter\n");
                    }
                }
                continue;
            }
            if (m_prozess.state() == QProcess::NotRunning)
                return false;
            m_prozess.waitForReadyRead(100);
        }
        return false;
    }
    // The helper program, at another path where other users must reach it.
    QString programm = QStringLiteral(KESTRO_KESTROSTART);
    // Its message boxes.
    QList<Meldung> boxen() const { return m_boxen; }
    QStringList meldungen() const
    {
        QStringList texte;
        for (const Meldung &m : m_boxen)
            texte << m.text;
        return texte;
    }
    QProcess &prozess() { return m_prozess; }
    // As kill -9 ends it: nothing of its own runs any more.
    void beenden()
    {
        m_prozess.kill();
        m_prozess.waitForFinished();
    }

private:
    QProcess m_prozess;
    QList<Meldung> m_boxen;
    std::function<void(const Meldung &)> m_waehrend;
};

// Counts the opens of a file by any process, from the counter's making on.
// Its closes are watched as well: inotify merges an event into the one
// before when both are the same, and an open follows a close.
class Oeffnungen {
public:
    explicit Oeffnungen(const QString &datei) : m_name(QFile::encodeName(QFileInfo(datei).fileName()))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0
            && inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(datei).absolutePath()).constData(),
                                 IN_OPEN | IN_CLOSE)
                   < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Oeffnungen()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Oeffnungen(const Oeffnungen &) = delete;
    Oeffnungen &operator=(const Oeffnungen &) = delete;
    bool bereit() const { return m_fd >= 0; }
    int anzahl()
    {
        alignas(inotify_event) char puffer[4096];
        for (ssize_t n; (n = ::read(m_fd, puffer, sizeof puffer)) > 0;)
            for (const char *p = puffer; p < puffer + n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(p);
                if ((e->mask & IN_OPEN) && e->len > 0 && m_name == e->name)
                    ++m_anzahl;
                p += sizeof(inotify_event) + e->len;
            }
        return m_anzahl;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_anzahl = 0;
};

// Another program's look at a lock file that ends within a copy's wait for
// it: a shared file lock, let go half a second after the file is next opened
// (by the copy that judges it, whose first try then finds it held).
class KurzerBlick {
public:
    explicit KurzerBlick(const QString &datei)
        : m_fd(::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC)), m_oeffnungen(datei)
    {
        m_gehalten = m_fd >= 0 && ::flock(m_fd, LOCK_SH | LOCK_NB) == 0 && m_oeffnungen.bereit();
        m_faden = std::thread([this] {
            const QDeadlineTimer frist(30000);
            while (m_oeffnungen.anzahl() == 0 && !frist.hasExpired())
                ::usleep(5000);
            ::usleep(500000);
            ::close(m_fd);
        });
    }
    ~KurzerBlick() { m_faden.join(); }
    KurzerBlick(const KurzerBlick &) = delete;
    KurzerBlick &operator=(const KurzerBlick &) = delete;
    bool gehalten() const { return m_gehalten; }

private:
    int m_fd;
    Oeffnungen m_oeffnungen;
    bool m_gehalten = false;
    std::thread m_faden;
};

// The process that holds the lock file, by the file's own record.
qint64 sperrinhaber(const QString &sperrdatei)
{
    qint64 pid = 0;
    return QLockFile(sperrdatei).getLockInfo(&pid, nullptr, nullptr) ? pid : 0;
}

QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A lock file as QLockFile writes it (process id, program name, host name,
// machine id, boot id, one a line), made on another computer. QLockFile asks
// after the process only on the computer that made it, which it tells by the
// machine id.
const QString fremderRechner = QStringLiteral("rechner-im-lehrerzimmer");
QByteArray sperrzeilen(const QString &rechner)
{
    return QByteArray("4711\nkestro\n") + rechner.toUtf8()
           + "\n0123456789abcdef0123456789abcdef\n01234567-89ab-cdef-0123-456789abcdef\n";
}
// Writes a lock file made on 14.03.2025 at 08:12.
void sperreschreiben(const QString &datei, const QByteArray &zeilen)
{
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(zeilen);
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(QDateTime(QDate(2025, 3, 14), QTime(8, 12)), QFileDevice::FileModificationTime));
}
void fremdesperreschreiben(const QString &datei) { sperreschreiben(datei, sperrzeilen(fremderRechner)); }
// Dates a lock file back to 14.03.2025, 08:12, as one left or made long ago:
// one that nobody holds counts as one still being made for a few seconds.
void fruehdatieren(const QString &datei)
{
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.setFileTime(QDateTime(QDate(2025, 3, 14), QTime(8, 12)), QFileDevice::FileModificationTime));
}

// The shapes of the pointer a box shows and of the one beneath it, as the
// override cursors stack them (-1: none).
QList<int> zeigerstapel()
{
    const QCursor *oben = QGuiApplication::overrideCursor();
    if (!oben)
        return {-1, -1};
    const QCursor gesetzt = *oben;
    QGuiApplication::restoreOverrideCursor();
    const QCursor *darunter = QGuiApplication::overrideCursor();
    const QList<int> formen{int(gesetzt.shape()), darunter ? int(darunter->shape()) : -1};
    QGuiApplication::setOverrideCursor(gesetzt);
    return formen;
}

// What two copies on one folder would both change.
QString dieselben(const QString &verzeichnis)
{
    return verzeichnis == u"Programmverzeichnis" ? QStringLiteral("dieselben Einstellungen (kestro.ini)")
                                                 : QStringLiteral("dieselben Bücher");
}

// The question before a lock that no copy on this computer holds is taken
// over: one that names the computer rechner, or, with rechner empty, one that
// cannot be read (a file of the user besitzer that this user may not open,
// where besitzer is given; whether a copy here holds it may be unknown).
QString uebernahmefrage(const QString &verzeichnis, const QString &ordner, const QString &datei, bool start,
                        const QString &rechner = fremderRechner, const QString &besitzer = {},
                        bool halterUnbekannt = false)
{
    const QString name = u'"' + rechner + u'"';
    QString wo = QStringLiteral("dem Computer ") + name;
    QString bedingung = QStringLiteral("wenn auf ") + name + QStringLiteral(" kein Kestro mehr läuft");
    QString zusatz;
    if (rechner.isEmpty()) {
        wo = QStringLiteral("einem unbekannten Computer");
        bedingung = QStringLiteral("wenn kein Kestro mehr damit läuft");
        zusatz = besitzer.isEmpty()
                     ? QStringLiteral("Die Datei ist leer oder unlesbar und nennt keinen Computer.\r\n")
                     : QStringLiteral("Die Datei gehört dem Benutzer \"") + besitzer
                           + QStringLiteral("\" und kann nicht gelesen werden;\r\n")
                           + (halterUnbekannt ? QStringLiteral("ob ein Kestro auf diesem Computer sie hält, ist nicht "
                                                               "zu erkennen.\r\n")
                                              : QStringLiteral("auf diesem Computer hält sie kein Kestro.\r\n"));
    } else if (rechner == QSysInfo::machineHostName()) {
        wo = QStringLiteral("einem anderen Computer namens ") + name;
        bedingung =
            QStringLiteral("wenn auf dem anderen Computer ") + name + QStringLiteral(" kein Kestro mehr läuft");
    }
    return QStringLiteral("Kestro ist auf ") + wo + QStringLiteral(" seit 14.03.2025, 08:12 Uhr\r\nmit diesem ")
           + verzeichnis + QStringLiteral(" geöffnet:\r\n") + QDir::toNativeSeparators(ordner)
           + QStringLiteral("\r\nDie Sperre steht in der Datei:\r\n") + QDir::toNativeSeparators(datei)
           + QStringLiteral("\r\n") + zusatz + QStringLiteral("\r\n")
           + (start ? QStringLiteral("Trotzdem zu starten")
                    : QStringLiteral("Dieses Datenverzeichnis trotzdem zu verwenden"))
           + QStringLiteral(" ist nur dann sicher,\r\n") + bedingung
           + QStringLiteral(", etwa nach einem Absturz oder\r\n"
                            "wenn der USB-Stick im laufenden Betrieb abgezogen wurde.\r\nSonst würden zwei Kestro ")
           + dieselben(verzeichnis) + QStringLiteral(" bearbeiten.\r\n\r\n")
           + (start ? QStringLiteral("Kestro trotzdem starten?")
                    : QStringLiteral("Dieses Datenverzeichnis trotzdem verwenden?"));
}

// The box of a start that a running copy refuses.
QString startbesetzt(const QString &verzeichnis, const QString &ordner)
{
    return QStringLiteral("Kestro ist mit diesem ") + verzeichnis + QStringLiteral(" bereits geöffnet:\r\n")
           + QDir::toNativeSeparators(ordner)
           + QStringLiteral("\r\nBitte arbeiten Sie dort weiter. Ein zweites Kestro würde ") + dieselben(verzeichnis)
           + QStringLiteral(" bearbeiten und wird deshalb beendet.");
}

// The box of a lock file that cannot be read and was made a moment ago.
QString neuesperre(const QString &verzeichnis, const QString &datei, bool start)
{
    const QString dieses = verzeichnis == u"Programmverzeichnis" ? QStringLiteral("dieses Programmverzeichnisses")
                                                                : QStringLiteral("dieses Datenverzeichnisses");
    return QStringLiteral("Die Sperrdatei ") + dieses + QStringLiteral(" ist leer oder unlesbar:\r\n")
           + QDir::toNativeSeparators(datei)
           + QStringLiteral("\r\nSie wurde eben erst angelegt: Vielleicht startet gerade ein Kestro mit\r\ndiesem ")
           + verzeichnis + QStringLiteral(" und hat sie noch nicht beschrieben,\r\noder sie ist beschädigt. ")
           + (start ? QStringLiteral("Kestro wird deshalb beendet.\r\nBitte starten Sie Kestro in einigen Sekunden "
                                     "noch einmal: Läuft dann kein\r\nKestro damit, fragt es, ob die Sperre übernommen "
                                     "werden soll.")
                    : QStringLiteral("Das bisherige Datenverzeichnis bleibt deshalb eingestellt.\r\nBitte wählen Sie "
                                     "dieses Verzeichnis in einigen Sekunden noch einmal: Läuft\r\ndann kein Kestro "
                                     "damit, fragt Kestro, ob die Sperre übernommen werden soll."));
}

// The question before a folder is used without the lock that no copy holds
// but that cannot be taken, for the reason grund.
QString ohnesperrefrage(const QString &verzeichnis, const QString &ordner, const QString &datei, bool start,
                        const QString &grund)
{
    return QStringLiteral("Kestro kann das ") + verzeichnis + QStringLiteral(" nicht sperren:\r\n")
           + QDir::toNativeSeparators(ordner) + QStringLiteral("\r\nDie Sperrdatei\r\n")
           + QDir::toNativeSeparators(datei) + QStringLiteral("\r\n") + grund
           + QStringLiteral("\r\n\r\nOhne Sperre bliebe ein zweites Kestro mit diesem ") + verzeichnis
           + QStringLiteral("\r\nunbemerkt, und zwei Kestro könnten ") + dieselben(verzeichnis)
           + QStringLiteral(" bearbeiten.\r\n\r\n")
           + (start ? QStringLiteral("Kestro trotzdem ohne Sperre starten?")
                    : QStringLiteral("Dieses Datenverzeichnis trotzdem ohne Sperre verwenden?"));
}

// Why no lock can be made where a named pipe or a device stands.
const QString besondereDateiDort = QStringLiteral("kann nicht angelegt werden: An ihrer Stelle steht eine "
                                                  "besondere Datei (keine gewöhnliche Datei).");

// The question before a lock is taken over that nobody holds but that names
// the running Kestro with the process number prozess: it may reach the folder
// by another path.
QString andererpfadfrage(const QString &verzeichnis, const QString &datei, qint64 prozess, bool start)
{
    const QString dieses = verzeichnis == u"Programmverzeichnis" ? QStringLiteral("dieses Programmverzeichnisses")
                                                                : QStringLiteral("dieses Datenverzeichnisses");
    return QStringLiteral("Die Sperrdatei ") + dieses + QStringLiteral("\r\n") + QDir::toNativeSeparators(datei)
           + QStringLiteral("\r\nnennt das Kestro mit der Prozessnummer ") + QString::number(prozess)
           + QStringLiteral(", das auf diesem Computer läuft.\r\nEs hält die Sperre nicht. Es kann das ") + verzeichnis
           + QStringLiteral(" aber über einen anderen\r\nPfad verwenden (etwa eine zweite Einbindung derselben "
                            "Netzwerkfreigabe),\r\nauf dem seine Sperre von hier aus nicht zu sehen ist.\r\n\r\n")
           + (start ? QStringLiteral("Trotzdem zu starten")
                    : QStringLiteral("Dieses Datenverzeichnis trotzdem zu verwenden"))
           + QStringLiteral(" ist nur dann sicher,\r\nwenn dieses Kestro mit einem anderen ") + verzeichnis
           + QStringLiteral(" arbeitet.\r\nSonst würden zwei Kestro ") + dieselben(verzeichnis)
           + QStringLiteral(" bearbeiten.\r\n\r\n")
           + (start ? QStringLiteral("Kestro trotzdem starten?")
                    : QStringLiteral("Dieses Datenverzeichnis trotzdem verwenden?"));
}

// A lock file as QLockFile writes it on this computer for the process prozess of programm.
QByteArray hiesigeSperre(qint64 prozess, const QByteArray &programm)
{
    return QByteArray::number(prozess) + '\n' + programm + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
           + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// The command that starts a copy with flock changed by
// tests/hilfen/dateisperrenhaken.cpp as werte say (its own leak check stays).
QStringList dateisperrenhaken(const QStringList &werte)
{
    return QStringList{QStringLiteral("env"), QStringLiteral("LD_PRELOAD=" KESTRO_DATEISPERRENHAKEN),
                       QStringLiteral("ASAN_OPTIONS=") + qEnvironmentVariable("ASAN_OPTIONS")
                           + QStringLiteral(":verify_asan_link_order=0")}
           + werte;
}

// In a namespace of namensraum.h: a process list of its own at /proc, so
// that process numbers there name the namespace's processes.
bool eigeneProzessliste()
{
    const QStringList argumente{QStringLiteral("-t"), QStringLiteral("proc"), QStringLiteral("proc"),
                                QStringLiteral("/proc")};
    return QProcess::execute(QStringLiteral("mount"), argumente) == 0;
}

// A folder and a second place of it (a FUSE view, as bindfs gives it, or a
// file system of its own), named in the run inside the namespace that
// MIT_SICHT makes.
const char *const echtname = "KESTRO_TEST_ECHT";
const char *const sichtname = "KESTRO_TEST_SICHT";
QString echt() { return qEnvironmentVariable(echtname); }
QString sicht() { return qEnvironmentVariable(sichtname); }

// Runs the current test function once more in a namespace of its own with
// a folder, echt(), and its second place, sicht(), mounted as art says
// (namensraum.h), and a process list of its own; that run goes on after this.
#define MIT_SICHT(art)                                                                                              \
    do {                                                                                                            \
        if (!namensraum::innen()) {                                                                                 \
            QTemporaryDir echt_;                                                                                    \
            QTemporaryDir sicht_;                                                                                   \
            const QList<QPair<QString, QString>> werte_{{QString::fromLatin1(echtname), echt_.path()},              \
                                                        {QString::fromLatin1(sichtname), sicht_.path()}};           \
            IM_ZWEITEN_PFAD(echt_.path(), sicht_.path(), werte_, (art));                                            \
            return;                                                                                                 \
        }                                                                                                           \
        if (!eigeneProzessliste())                                                                                  \
            QSKIP("Im Namensraum kann keine eigene Prozessliste eingehängt werden.");                               \
    } while (false)
#define MIT_FUSE_SICHT() MIT_SICHT(namensraum::Einhaengung::Fuse)

// Whether a process holds the lock file, as flock -n asks: QLockFile keeps
// a file lock on it while its holder runs.
bool gehalten(const QString &sperrdatei)
{
    const int fd = ::open(QFile::encodeName(sperrdatei).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !frei;
}

// Waits until nobody holds the lock file: a copy in a namespace of its own
// dies only after the command that started it.
bool freiabwarten(const QString &sperrdatei)
{
    const QDeadlineTimer frist(20000);
    while (gehalten(sperrdatei))
        if (frist.hasExpired())
            return false;
        else
            QTest::qWait(20);
    return true;
}

// Fills the file system of ordner to its last inode, as a full stick is: true
// once no file more can be made for want of room.
bool fuellen(const QString &ordner)
{
    for (int i = 0; i < 100000; ++i) {
        const QByteArray name = QFile::encodeName(ordner + QStringLiteral("/fuellung") + QString::number(i));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return errno == ENOSPC;
        ::close(fd);
    }
    return false;
}

// A command that starts whatever follows it as it would run here, if this
// machine lets the test make one (else empty).
QStringList vorsatzWennMoeglich(const QList<QStringList> &versuche)
{
    for (const QStringList &v : versuche) {
        QProcess p;
        p.start(v.first(), v.mid(1) + QStringList{QStringLiteral("true")});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return v;
    }
    return {};
}

// As a sandbox or container starts each program: the first process of a
// process namespace of its own, so that every such copy has process id 1.
QStringList eigenerNamensraum()
{
    const QStringList pid{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child"),
                          QStringLiteral("--mount-proc")};
    return vorsatzWennMoeglich({QStringList{QStringLiteral("unshare")} + pid,
                                QStringList{QStringLiteral("unshare"), QStringLiteral("--user"),
                                            QStringLiteral("--map-root-user")}
                                    + pid});
}

// ordner read-only to the program started, as a write-protected stick is:
// a read-only bind mount in a mount namespace of its own (modes do not stop
// root, who may run the tests).
QStringList nurLesend(const QString &ordner)
{
    const QStringList binden{QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\" \"$0\" "
                                            "&& exec \"$@\""),
                             ordner};
    return vorsatzWennMoeglich(
        {QStringList{QStringLiteral("unshare"), QStringLiteral("--mount")} + binden,
         QStringList{QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                     QStringLiteral("--mount")}
             + binden});
}

QByteArray crlf(const QStringList &zeilen)
{
    QByteArray b;
    for (const QString &z : zeilen)
        b += cp1252Kodieren(z) + "\r\n";
    return b;
}

} // namespace

class TstHauptframe : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    Testkatalog katalog;
    int endecode = -1;

    QString ini() const { return ordner->filePath(QStringLiteral("kestro.ini")); }
    // The folder a row locks (data or program folder), its lock file and its name in the texts.
    struct Gesperrt {
        QString ordner, datei, verzeichnis;
    };
    Gesperrt sperrort(bool datenordner) const
    {
        if (datenordner)
            return {ordner->filePath(QStringLiteral("Daten/")),
                    ordner->filePath(QStringLiteral("Daten/kestro-daten.lock")), QStringLiteral("Datenverzeichnis")};
        return {ordner->path() + u'/', ordner->filePath(QStringLiteral("kestro.lock")),
                QStringLiteral("Programmverzeichnis")};
    }
    void iniSchreiben(const QStringList &zeilen)
    {
        QFile f(ini());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(crlf(zeilen));
    }
    QString iniText()
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The keys the start-up writes when they are missing, already there.
    QStringList vollstaendig()
    {
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        return {QStringLiteral("[Drucker]"), QStringLiteral("Name = Laser"), QStringLiteral("[Verzeichnis]"),
                QStringLiteral("Daten = ") + ordner->filePath(QStringLiteral("Daten/"))};
    }
    // The settings of vollstaendig() with a grade book in Daten/ that the start reopens.
    void mitBuchSchreiben(QString &buch)
    {
        const QStringList zeilen = vollstaendig();
        buch = ordner->filePath(QStringLiteral("Daten/7a-Mathematik.dat"));
        QVERIFY(QFile::copy(QStringLiteral(KESTRO_FIXTURES "/buchdateien/7a-Mathematik.dat"), buch));
        QFile(buch).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        iniSchreiben(zeilen + QStringList{QStringLiteral("[Allgemein]"), QStringLiteral("NBuchAutoload = 1"),
                                          QStringLiteral("[Notenbücher]"), QStringLiteral("Buch0 = ") + buch});
    }
    QString wert(const QString &bereich, const QString &schluessel)
    {
        QString w = QStringLiteral("<fehlt>");
        inilesen(ini(), bereich, schluessel, w);
        return w;
    }
    // Shows the main window at 800 x 600 with n empty book windows.
    static QList<QMdiSubWindow *> mitFenstern(Hauptframe &f, int n)
    {
        f.resize(800, 600);
        f.show();
        QList<QMdiSubWindow *> fenster;
        for (int i = 0; i < n; ++i) {
            fenster << f.bereich->addSubWindow(new QWidget);
            fenster.last()->show();
        }
        return fenster;
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        katalog.namen.clear();
        katalog.standard.clear();
        katalog.vorgabe.font = QStringLiteral("Arial");
        katalog.vorgabe.size = 10;
        katalog.vorgabe.papier = 9;
        druckerkatalogsetzen(&katalog);
        endecode = -1;
        Hauptframe::programmende = [this](int code) { endecode = code; };
        programmzustandzuruecksetzen();
        meldungstest::starten({});
        klangtest::starten();
    }
    void cleanup()
    {
        meldungstest::beenden();
        klangtest::beenden();
        druckerkatalogsetzen(nullptr);
        programmordnerSetzen(QString());
    }

    void ersterStartOhneDrucker()
    {
        meldungstest::starten({1, 1});
        {
            Hauptframe f;
            f.Hauptframe_MDIForm_Load();
            QCOMPARE(endecode, -1);
            const QList<Meldung> m = meldungstest::protokoll();
            QCOMPARE(m.size(), 1);
            QCOMPARE(m[0].text, QStringLiteral("Die Druckfunktionen wurden deaktiviert!\r\nEs ist kein Standard-Drucker vorhanden"));
            QCOMPARE(m[0].stil, -16);
            QCOMPARE(m[0].titel, QStringLiteral("Warnung"));
            QVERIFY(standarddrucker.isEmpty());
            QVERIFY(!f.werbungfenster()->isHidden());
        }
        const QString daten = ordner->filePath(QStringLiteral("Daten")) + u'/';
        QCOMPARE(wert(QStringLiteral("Verzeichnis"), QStringLiteral("Daten")), daten);
        QVERIFY(QDir(daten).exists());
        QCOMPARE(wert(QStringLiteral("User"), QStringLiteral("Passwort")), zeileverwuerfeln(QStringLiteral("480917"), true));
        QVERIFY(!iniText().contains(QStringLiteral("[Drucker]")));
        QCOMPARE(einstellungen.Daten, daten);
        QCOMPARE(einstellungen.KBuchStandardpunkte, qint16(30));
        QCOMPARE(einstellungen.KBuchEingaberichtung, quint8(2));
        QCOMPARE(einstellungen.farben[3].hintergrund, systemfarbeSchaltflaeche);
        QCOMPARE(einstellungen.farben[0].vordergrund, systemfarbeFenstertext);
        QCOMPARE(einstellungen.schluesselvorlagen[4].name, QStringLiteral("B-Schlüssel"));
        QCOMPARE(einstellungen.schluesselvorlagen[4].punktanteile[14], 0.96666666f);
        QCOMPARE(einstellungen.schluesselvorlagen[0].notenanteile[0], 0.16666667f);

        // A second start reads the file back and changes nothing in it.
        const QString vorher = iniText();
        einstellungen = Einstellungen{};
        Hauptframe g;
        g.Hauptframe_MDIForm_Load();
        QCOMPARE(einstellungen.Daten, daten);
        QCOMPARE(iniText(), vorher);
    }

    void startMitDrucker()
    {
        katalog.namen = {QStringLiteral("Laser"), QStringLiteral("PDF")};
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QVERIFY(meldungstest::protokoll().isEmpty());
        QCOMPARE(standarddrucker, QStringLiteral("Laser"));
        QCOMPARE(wert(QStringLiteral("Drucker"), QStringLiteral("Name")), QStringLiteral("Laser"));
        QCOMPARE(einstellungen.drucker.Font, QStringLiteral("Arial"));
        QCOMPARE(einstellungen.drucker.Links, 1.0f);
        QCOMPARE(einstellungen.drucker.Oben, 0.7f);
        QCOMPARE(einstellungen.drucker.Papier, qint16(9));
    }

    void druckerfehlerWarntEinmal()
    {
        meldungstest::starten({1});
        katalog.standard = QStringLiteral("Laser");
        iniSchreiben({QStringLiteral("[User]"), QStringLiteral("Name = Frau Huber")});
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QVERIFY(standarddrucker.isEmpty());
        // The loader went on after the printer.
        QCOMPARE(einstellungen.Name, QStringLiteral("Frau Huber"));
        QVERIFY(QDir(einstellungen.Daten).exists());
    }

    void falscherWert_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Buchstaben") << "Startmusik = ja"
                                    << "Fehler 13\nTypen unverträglich (Einstellung [Allgemein] Startmusik = \"ja\")";
        QTest::newRow("leer") << "NBuchLeser =" << "Fehler 13\nTypen unverträglich (Einstellung [Allgemein] NBuchLeser = \"\")";
        QTest::newRow("zu gross") << "KBuchStandardpunkte = 40000"
                                  << "Fehler 6\nÜberlauf (Einstellung [Allgemein] KBuchStandardpunkte = \"40000\")";
    }
    void falscherWert()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, meldung);
        meldungstest::starten({1});
        katalog.namen = {QStringLiteral("Laser")};
        iniSchreiben({QStringLiteral("[Allgemein]"), zeile});
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QCOMPARE(endecode, 1);
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].text, meldung);
        QCOMPARE(m[0].stil, -16);
        QCOMPARE(m[0].titel, QStringLiteral("Fehler"));
    }

    void datenordnerFaelltZurueck()
    {
        katalog.namen = {QStringLiteral("Laser")};
        iniSchreiben({QStringLiteral("[Verzeichnis]"), QStringLiteral("Daten = /gibt/es/nicht/")});
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        const QString daten = ordner->filePath(QStringLiteral("Daten")) + u'/';
        QCOMPARE(einstellungen.Daten, daten);
        QCOMPARE(wert(QStringLiteral("Verzeichnis"), QStringLiteral("Daten")), daten);
    }

    // The start takes every key from one reading of kestro.ini: the data
    // folder it locks, the settings with the school's subjects, the password
    // and the books it reopens.
    void startLiestEinstellungsdateiEinmal()
    {
        QString buch;
        mitBuchSchreiben(buch);
        // Nothing for the start to write back.
        QStringList dazu{QStringLiteral("[User]"),
                         QStringLiteral("Passwort = ") + zeileverwuerfeln(QStringLiteral("480917"), true),
                         QStringLiteral("[Fächer]")};
        for (int i = 0; i < 23; ++i)
            dazu << QStringLiteral("Fach%1 = Fach %1").arg(i) << QStringLiteral("Wertung%1 = 1").arg(i);
        QFile f(ini());
        QVERIFY(f.open(QIODevice::Append));
        f.write(crlf(dazu));
        f.close();
        const QByteArray vorher = inhalt(ini());
        Oeffnungen oeffnungen(ini());
        QVERIFY(oeffnungen.bereit());
        Kestroprozess k;
        QVERIFY(k.starten(ordner->path()));
        QCOMPARE(oeffnungen.anzahl(), 1);
        QCOMPARE(inhalt(ini()), vorher);
    }

    void listenUndSchluessel()
    {
        katalog.namen = {QStringLiteral("Laser")};
        iniSchreiben({QStringLiteral("[Fächer]"), QStringLiteral("Fach0 = Mathematik"), QStringLiteral("Wertung0 = 2"),
                      QStringLiteral("Fach1 = Physik"), QStringLiteral("Wertung1 = 1"), QStringLiteral("Fach2 = Sport"),
                      QStringLiteral("[Schluessel]"), QStringLiteral("Name6 = Eigener"),
                      QStringLiteral("Datum6 = 01.09.2026"), QStringLiteral("S6SGrenze0 = 0,25"),
                      QStringLiteral("Name8 = Verwaist")});
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QCOMPARE(einstellungen.faecher.anzahl, qint16(2));
        QCOMPARE(einstellungen.faecher.faecher[1].fach, QStringLiteral("Physik"));
        QCOMPARE(einstellungen.faecher.faecher[0].wertung, qint16(2));
        QCOMPARE(einstellungen.schluesselvorlagen[6].name, QStringLiteral("Eigener"));
        QCOMPARE(einstellungen.schluesselvorlagen[6].notenanteile[0], 0.25f);
        QCOMPARE(einstellungen.schluesselvorlagen[6].datum.date(), QDate(2026, 9, 1));
        QVERIFY(einstellungen.schluesselvorlagen[8].name.isEmpty());
    }

    void passwortAbfrage_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("frage");
        QTest::newRow("Standard als Hash") << passwortverschluesseln(QStringLiteral("480917")) << false;
        QTest::newRow("Standard alt verwuerfelt") << zeileverwuerfeln(QStringLiteral("480917"), true) << false;
        QTest::newRow("eigenes") << passwortverschluesseln(QStringLiteral("Geheim")) << true;
        QTest::newRow("eigenes alt verwuerfelt") << zeileverwuerfeln(QStringLiteral("Geheim"), true) << true;
    }
    void passwortAbfrage()
    {
        QFETCH(QString, gespeichert);
        QFETCH(bool, frage);
        katalog.namen = {QStringLiteral("Laser")};
        iniSchreiben(QStringList{QStringLiteral("[User]"), QStringLiteral("Passwort = ") + gespeichert} + vollstaendig());
        bool gefragt = false;
        QTimer::singleShot(0, this, [&] {
            auto *p = qobject_cast<Passwort *>(QApplication::activeModalWidget());
            if (!p)
                return;
            gefragt = true;
            p->findChild<QLineEdit *>(QStringLiteral("text1"))->setText(QStringLiteral("Geheim"));
            p->findChild<QAbstractButton *>(QStringLiteral("Ok"))->click();
        });
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QCOMPARE(gefragt, frage);
        QCOMPARE(endecode, -1);
        QVERIFY(!f.werbungfenster()->isHidden()); // the start-up went on
        // After the right password an old scrambled value has given way to the hash.
        const QString danach = wert(QStringLiteral("User"), QStringLiteral("Passwort"));
        QCOMPARE(einstellungen.Passwort, danach);
        if (frage) {
            QVERIFY(!altesformat(danach));
            QVERIFY(passwortpruefen(QStringLiteral("Geheim"), danach));
        } else {
            QCOMPARE(danach, gespeichert);
        }
    }

    // A stored value no entry could match (more rounds than the program
    // writes, or no hex) ends the start at once with a way to reset it.
    void beschaedigtesPasswort_data()
    {
        QTest::addColumn<QString>("gespeichert");
        const QString hash64(64, u'a');
        QTest::newRow("fünf Millionen Runden") << QLatin1String(passwortmarke) + QStringLiteral("5000000$00$") + hash64;
        QTest::newRow("alt kein Hex") << QStringLiteral("XY");
    }
    void beschaedigtesPasswort()
    {
        QFETCH(QString, gespeichert);
        katalog.namen = {QStringLiteral("Laser")};
        iniSchreiben(QStringList{QStringLiteral("[User]"), QStringLiteral("Passwort = ") + gespeichert} + vollstaendig());
        meldungstest::starten({antwort::Ok});
        bool gefragt = false;
        // A timer of this test only: when no prompt comes it must not fire in a later one.
        QTimer wache;
        wache.setSingleShot(true);
        connect(&wache, &QTimer::timeout, this, [&] {
            if (auto *p = qobject_cast<Passwort *>(QApplication::activeModalWidget())) {
                gefragt = true;
                p->QDialog::reject();
            }
        });
        wache.start(0);
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QVERIFY(!gefragt);
        QCOMPARE(endecode, 0);
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].text, passwortbeschaedigtmeldung(ini()));
        QCOMPARE(m[0].stil, meldung::Stopp);
        QCOMPARE(wert(QStringLiteral("User"), QStringLiteral("Passwort")), gespeichert);
    }

    // What a settings save cut off by a crash left beside the file is gone after the next start.
    void zwischendateiDerEinstellungen()
    {
        katalog.namen = {QStringLiteral("Laser")};
        iniSchreiben({QStringLiteral("[User]"), QStringLiteral("Name = Huber")});
        const QString rest = ini() + QStringLiteral(".kestro-Ab12Cd");
        QFile f(rest);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Hauptframe h;
        h.Hauptframe_MDIForm_Load();
        QVERIFY(!QFileInfo::exists(rest));
        QCOMPARE(einstellungen.Name, QStringLiteral("Huber"));
    }

    // Another letter case, or a character that only shares the right one's
    // low byte in the old scrambled form, is a wrong password.
    void falschesPasswortBeendet_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("Schreibung") << passwortverschluesseln(QStringLiteral("Geheim")) << "geheim";
        QTest::newRow("alt, Doppelgänger") << zeileverwuerfeln(QStringLiteral("Geheim"), true) << QStringLiteral("Ňeheim");
    }
    void falschesPasswortBeendet()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, eingabe);
        katalog.namen = {QStringLiteral("Laser")};
        iniSchreiben(QStringList{QStringLiteral("[User]"), QStringLiteral("Passwort = ") + gespeichert} + vollstaendig());
        QTimer::singleShot(0, this, [eingabe] {
            auto *p = qobject_cast<Passwort *>(QApplication::activeModalWidget());
            if (!p)
                return;
            p->piepen = [] {};
            p->text1->setText(eingabe);
            p->Ok->click();
            for (int i = 0; i < 8; ++i)
                p->Timer1_Timer();
        });
        const QString vorher = iniText();
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QCOMPARE(endecode, 0);
        QCOMPARE(iniText(), vorher); // the exit wrote nothing
    }

    // Started a second time on the same program folder, as by a double click
    // that seemed not to work: the second copy says so and ends before it
    // reads anything; the first copy runs on with its book and settings as
    // they were, and its lock stays. So too where a sandbox starts each copy
    // in a process namespace of its own, in which both have process id 1.
    void zweiterStartEndet_data()
    {
        QTest::addColumn<bool>("namensraum");
        QTest::newRow("eigene Prozessnummer") << false;
        QTest::newRow("gleiche Prozessnummer in eigenem Namensraum") << true;
    }
    void zweiterStartEndet()
    {
        QFETCH(bool, namensraum);
        const QStringList vorsatz = namensraum ? eigenerNamensraum() : QStringList();
        if (namensraum && vorsatz.isEmpty())
            QSKIP("Hier kann kein Prozessnamensraum angelegt werden.");
        const QString buch = ordner->filePath(QStringLiteral("Daten/7a-Mathematik.dat"));
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        QVERIFY(QFile::copy(QStringLiteral(KESTRO_FIXTURES "/buchdateien/7a-Mathematik.dat"), buch));
        QFile(buch).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        iniSchreiben(vollstaendig() + QStringList{QStringLiteral("[Allgemein]"), QStringLiteral("NBuchAutoload = 1"),
                                                  QStringLiteral("[Notenbücher]"), QStringLiteral("Buch0 = ") + buch});
        const QString sperrdatei = ordner->filePath(QStringLiteral("kestro.lock"));
        Kestroprozess erster;
        QVERIFY(erster.starten(ordner->path(), {}, vorsatz));
        QCOMPARE(erster.meldungen(), QStringList());
        QCOMPARE(sperrinhaber(sperrdatei), namensraum ? 1 : erster.prozess().processId());
        const QByteArray vorherSperre = inhalt(sperrdatei);
        const QString vorherIni = iniText();
        const QByteArray vorherBuch = inhalt(buch);
        const QDateTime vorherZeit = QFileInfo(buch).lastModified();

        Kestroprozess zweiter;
        QVERIFY(!zweiter.starten(ordner->path(), {}, vorsatz));
        QCOMPARE(zweiter.prozess().exitStatus(), QProcess::NormalExit);
        QCOMPARE(zweiter.prozess().exitCode(), 1);
        QCOMPARE(zweiter.meldungen(),
                 QStringList{startbesetzt(QStringLiteral("Programmverzeichnis"), ordner->path() + u'/')});
        QCOMPARE(erster.prozess().state(), QProcess::Running);
        QCOMPARE(inhalt(sperrdatei), vorherSperre);
        QCOMPARE(inhalt(buch), vorherBuch);
        QCOMPARE(QFileInfo(buch).lastModified(), vorherZeit);
        QCOMPARE(iniText(), vorherIni);
    }

    // A copy killed (kill -9, a crash) leaves its lock file behind, which no
    // process holds any more: the next start takes it over without a word. So
    // too where a sandbox starts each copy as process 1 of a namespace of its
    // own: the lock names a process id that runs again, the new copy's; and
    // where another program looks at the lock (a shared file lock on it) and
    // lets it go within the seconds for which the start tries again.
    void verwaisteSperre_data()
    {
        QTest::addColumn<bool>("namensraum");
        QTest::addColumn<bool>("angesehen"); // another program looks at the data folder's lock for a moment
        QTest::newRow("eigene Prozessnummer") << false << false;
        QTest::newRow("gleiche Prozessnummer in eigenem Namensraum") << true << false;
        QTest::newRow("Datensperre von einem anderen Programm kurz gehalten") << false << true;
    }
    void verwaisteSperre()
    {
        QFETCH(bool, namensraum);
        QFETCH(bool, angesehen);
        const QStringList vorsatz = namensraum ? eigenerNamensraum() : QStringList();
        if (namensraum && vorsatz.isEmpty())
            QSKIP("Hier kann kein Prozessnamensraum angelegt werden.");
        iniSchreiben(vollstaendig());
        const QString sperrdatei = ordner->filePath(QStringLiteral("kestro.lock"));
        const QString datensperre = ordner->filePath(QStringLiteral("Daten/kestro-daten.lock"));
        Kestroprozess erster;
        QVERIFY(erster.starten(ordner->path(), {}, vorsatz));
        const qint64 getoetet = sperrinhaber(sperrdatei);
        QCOMPARE(getoetet, namensraum ? 1 : erster.prozess().processId());
        erster.beenden();
        QCOMPARE(erster.prozess().exitStatus(), QProcess::CrashExit);
        QVERIFY(freiabwarten(sperrdatei));
        QCOMPARE(sperrinhaber(sperrdatei), getoetet);
        // Killed long ago: locks just made may be a starting copy's.
        fruehdatieren(sperrdatei);
        fruehdatieren(datensperre);
        std::optional<KurzerBlick> blick;
        if (angesehen) {
            blick.emplace(datensperre);
            QVERIFY(blick->gehalten());
        }

        Kestroprozess zweiter;
        QVERIFY(zweiter.starten(ordner->path(), {}, vorsatz));
        QCOMPARE(zweiter.meldungen(), QStringList());
        QCOMPARE(sperrinhaber(sperrdatei), namensraum ? 1 : zweiter.prozess().processId());
        QCOMPARE(sperrinhaber(datensperre), namensraum ? 1 : zweiter.prozess().processId());
        QVERIFY(gehalten(sperrdatei));
        QVERIFY(gehalten(datensperre));
    }

    // A copy that reaches the data folder by another path, whose files are
    // numbered anew and whose file locks do not meet those of the folder's
    // own path (a FUSE view here, as desktop file managers mount shares; a
    // second network mount): the running copy's lock is free there, but it
    // names a Kestro running on this computer. The second start asks; "Nein",
    // the default, ends it and leaves the running copy its lock; "Ja" takes
    // the lock over.
    void andererPfad_data()
    {
        QTest::addColumn<qint32>("antwort");
        QTest::newRow("Nein") << antwort::Nein;
        QTest::newRow("Ja") << antwort::Ja;
    }
    void andererPfad()
    {
        QFETCH(qint32, antwort);
        MIT_FUSE_SICHT();
        const QString daten = echt() + u'/';
        const QString ansicht = sicht() + u'/';
        const QString sperrdatei = daten + QStringLiteral("kestro-daten.lock");
        iniSchreiben({QStringLiteral("[Drucker]"), QStringLiteral("Name = Laser"), QStringLiteral("[Verzeichnis]"),
                      QStringLiteral("Daten = ") + daten});
        Kestroprozess laufend;
        QVERIFY(laufend.starten(ordner->path()));
        // Running for a while: a lock just made may be a starting copy's.
        fruehdatieren(sperrdatei);
        const QByteArray vorher = inhalt(sperrdatei);
        QTemporaryDir anderer;
        {
            QFile i(anderer.filePath(QStringLiteral("kestro.ini")));
            QVERIFY(i.open(QIODevice::WriteOnly));
            i.write(crlf({QStringLiteral("[Verzeichnis]"), QStringLiteral("Daten = ") + ansicht}));
        }

        Kestroprozess k;
        QCOMPARE(k.starten(anderer.path(), {antwort}), antwort == antwort::Ja);
        const QList<Meldung> boxen = k.boxen();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, andererpfadfrage(QStringLiteral("Datenverzeichnis"),
                                                 ansicht + QStringLiteral("kestro-daten.lock"),
                                                 laufend.prozess().processId(), true));
        QCOMPARE(boxen[0].stil,
                 meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, Lage::Bildschirmmitte));
        QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(laufend.prozess().state(), QProcess::Running);
        if (antwort == antwort::Ja) {
            QCOMPARE(sperrinhaber(sperrdatei), k.prozess().processId());
            return;
        }
        QCOMPARE(k.prozess().exitCode(), 1);
        QCOMPARE(inhalt(sperrdatei), vorher);
        QVERIFY(gehalten(sperrdatei));
    }

    // A file system that keeps no file locks (a share without a lock daemon:
    // flock fails with ENOLCK): a lock is judged by its process. A copy killed
    // there leaves a lock that the next start takes over without a word; a
    // running copy's lock still ends a second start.
    void ohneDateisperren_data()
    {
        QTest::addColumn<bool>("laeuft");
        QTest::newRow("Kestro beendet") << false;
        QTest::newRow("Kestro läuft") << true;
    }
    void ohneDateisperren()
    {
        QFETCH(bool, laeuft);
        iniSchreiben(vollstaendig());
        const QStringList ohne = dateisperrenhaken({QStringLiteral("KESTRO_FLOCK_FEHLER=1")});
        const QString sperrdatei = ordner->filePath(QStringLiteral("kestro.lock"));
        const QString datensperre = ordner->filePath(QStringLiteral("Daten/kestro-daten.lock"));
        Kestroprozess erster;
        QVERIFY(erster.starten(ordner->path(), {}, ohne));
        // Killed long ago: locks just made may be a starting copy's.
        if (!laeuft) {
            erster.beenden();
            fruehdatieren(sperrdatei);
            fruehdatieren(datensperre);
        }
        const QByteArray vorher = inhalt(sperrdatei);

        Kestroprozess zweiter;
        QCOMPARE(zweiter.starten(ordner->path(), {}, ohne), !laeuft);
        if (laeuft) {
            QCOMPARE(zweiter.meldungen(),
                     QStringList{startbesetzt(QStringLiteral("Programmverzeichnis"), ordner->path() + u'/')});
            QCOMPARE(erster.prozess().state(), QProcess::Running);
            QCOMPARE(inhalt(sperrdatei), vorher);
            return;
        }
        QCOMPARE(zweiter.meldungen(), QStringList());
        QCOMPARE(sperrinhaber(sperrdatei), zweiter.prozess().processId());
        QCOMPARE(sperrinhaber(datensperre), zweiter.prozess().processId());
    }

    // A named pipe in a lock's place (made by hand, or by a program that
    // mistook the folder): never opened, as its open waits for a writer and
    // the start would hang without a window. The start asks about it as about
    // a folder there, "Nein" the default.
    void pipeAnDerStelle_data()
    {
        QTest::addColumn<bool>("datenordner");
        QTest::addColumn<qint32>("antwort");
        QTest::newRow("Programmverzeichnis, Nein") << false << antwort::Nein;
        QTest::newRow("Datenverzeichnis, Ja") << true << antwort::Ja;
    }
    void pipeAnDerStelle()
    {
        QFETCH(bool, datenordner);
        QFETCH(qint32, antwort);
        iniSchreiben(vollstaendig());
        const auto [gesperrt, sperrdatei, verzeichnis] = sperrort(datenordner);
        Pipewache pipe(sperrdatei, std::chrono::seconds(20));
        QVERIFY(pipe.angelegt());

        Kestroprozess k;
        QCOMPARE(k.starten(ordner->path(), {antwort}), antwort == antwort::Ja);
        QVERIFY2(!pipe.geweckt(), "Die Pipe an der Stelle der Sperrdatei wurde geöffnet.");
        const QList<Meldung> boxen = k.boxen();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, ohnesperrefrage(verzeichnis, gesperrt, sperrdatei, true, besondereDateiDort));
        QCOMPARE(boxen[0].stil,
                 meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, Lage::Bildschirmmitte));
        QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        QVERIFY(QFileInfo(sperrdatei).exists() && !QFileInfo(sperrdatei).isFile());
    }

    // A kestro.ini that cannot be read ends the start before any lock is
    // taken, with the box a read error during the load gives (the file and
    // the reason), and the program ends with its own code, not an abort.
    void unlesbareEinstellungsdatei_data()
    {
        QTest::addColumn<QString>("dort");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Ordner") << "Ordner" << "Es ist ein Ordner.";
        QTest::newRow("Pipe") << "Pipe" << "Es ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät).";
        QTest::newRow("ohne Leserecht") << "ohne Leserecht" << "Zugriff verweigert.";
    }
    void unlesbareEinstellungsdatei()
    {
        QFETCH(QString, dort);
        QFETCH(QString, grund);
        if (dort == u"ohne Leserecht")
            OHNE_VORRECHTE({});
        const QByteArray name = QFile::encodeName(ini());
        if (dort == u"Ordner")
            QVERIFY(QDir().mkdir(ini()));
        else if (dort == u"Pipe")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else
            iniSchreiben(vollstaendig());
        if (dort == u"ohne Leserecht")
            QCOMPARE(::chmod(name.constData(), 0), 0);

        Kestroprozess k;
        QVERIFY(!k.starten(ordner->path()));
        k.prozess().waitForFinished();
        QCOMPARE(k.prozess().state(), QProcess::NotRunning);
        QCOMPARE(k.prozess().exitStatus(), QProcess::NormalExit);
        QCOMPARE(k.prozess().exitCode(), 1);
        const QList<Meldung> boxen = k.boxen();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, QStringLiteral("Fehler 75\nDie Datei \"%1\" kann nicht gelesen werden: %2").arg(ini(), grund));
        QCOMPARE(boxen[0].stil, meldung::Stopp);
        QCOMPARE(boxen[0].titel, QStringLiteral("Fehler"));
        QVERIFY(!QFileInfo::exists(ordner->filePath(QStringLiteral("kestro.lock"))));
    }

    // A folder on a share whose clients open files without share-delete
    // (tests/hilfen/dateisperrenhaken.cpp): the server refuses to remove a
    // file that is open (EBUSY). A killed copy's locks are still taken over
    // without a word, closed before they are removed. Where the server
    // refuses even then, the question gives its reason.
    void verwaisteSperreAufFreigabe_data()
    {
        QTest::addColumn<QString>("verweigert");
        QTest::newRow("geöffnete Dateien nicht löschbar") << QStringLiteral("offen");
        QTest::newRow("keine Datei löschbar, Nein") << QStringLiteral("immer");
    }
    void verwaisteSperreAufFreigabe()
    {
        QFETCH(QString, verweigert);
        iniSchreiben(vollstaendig());
        const QString programm = ordner->path() + u'/';
        const QString sperrdatei = programm + QStringLiteral("kestro.lock");
        const QString datensperre = ordner->filePath(QStringLiteral("Daten/kestro-daten.lock"));
        Kestroprozess erster;
        QVERIFY(erster.starten(ordner->path()));
        erster.beenden();
        QVERIFY(freiabwarten(sperrdatei));
        fruehdatieren(sperrdatei);
        fruehdatieren(datensperre);
        const QByteArray vorher = inhalt(sperrdatei);

        Kestroprozess zweiter;
        const bool offen = verweigert == u"offen";
        QCOMPARE(zweiter.starten(ordner->path(), {antwort::Nein},
                                 dateisperrenhaken({QStringLiteral("KESTRO_UNLINK_BELEGT=") + verweigert})),
                 offen);
        if (offen) {
            QCOMPARE(zweiter.meldungen(), QStringList());
            QCOMPARE(sperrinhaber(sperrdatei), zweiter.prozess().processId());
            QCOMPARE(sperrinhaber(datensperre), zweiter.prozess().processId());
            return;
        }
        QCOMPARE(zweiter.meldungen(),
                 QStringList{ohnesperrefrage(QStringLiteral("Programmverzeichnis"), programm, sperrdatei, true,
                                             QStringLiteral("stammt von einem beendeten Kestro und kann nicht "
                                                            "gelöscht werden:\r\nDie Datei wird gerade benutzt."))});
        QCOMPARE(inhalt(sperrdatei), vorher);
    }

    // A data folder on a medium full to its last inode (a full stick or
    // quota): a copy that runs there still ends a second start. With none
    // there, no lock can be made: the start says so and asks whether to go
    // on without one; "Nein" ends it.
    void vollerDatentraeger_data()
    {
        QTest::addColumn<bool>("laeuft");
        QTest::addColumn<qint32>("antwort");
        QTest::newRow("von einem laufenden Kestro gehalten") << true << antwort::Ok;
        QTest::newRow("ohne Sperre, Nein") << false << antwort::Nein;
        QTest::newRow("ohne Sperre, Ja") << false << antwort::Ja;
    }
    void vollerDatentraeger()
    {
        QFETCH(bool, laeuft);
        QFETCH(qint32, antwort);
        const char *stickname = "KESTRO_TEST_STICK";
        if (!namensraum::innen()) {
            QTemporaryDir stick;
            const QList<QPair<QString, QString>> werte{{QString::fromLatin1(stickname), stick.path()}};
            IM_ZWEITEN_PFAD(stick.path(), stick.path(), werte, namensraum::Einhaengung::Knapp);
            return;
        }
        const QString daten = qEnvironmentVariable(stickname) + u'/';
        iniSchreiben({QStringLiteral("[Drucker]"), QStringLiteral("Name = Laser"), QStringLiteral("[Verzeichnis]"),
                      QStringLiteral("Daten = ") + daten});
        QTemporaryDir anderer;
        QVERIFY(QFile::copy(ini(), anderer.filePath(QStringLiteral("kestro.ini"))));
        Kestroprozess erster;
        if (laeuft)
            QVERIFY(erster.starten(anderer.path()));
        QVERIFY(fuellen(daten));
        const QString sperrdatei = daten + QStringLiteral("kestro-daten.lock");
        const QByteArray vorher = inhalt(sperrdatei);

        Kestroprozess k;
        QCOMPARE(k.starten(ordner->path(), {antwort}), antwort == antwort::Ja);
        const QList<Meldung> boxen = k.boxen();
        QCOMPARE(boxen.size(), 1);
        if (laeuft) {
            QCOMPARE(boxen[0].text, startbesetzt(QStringLiteral("Datenverzeichnis"), daten));
            QCOMPARE(erster.prozess().state(), QProcess::Running);
            QCOMPARE(inhalt(sperrdatei), vorher);
            return;
        }
        QCOMPARE(boxen[0].text, ohnesperrefrage(QStringLiteral("Datenverzeichnis"), daten, sperrdatei, true,
                                                QStringLiteral("kann nicht angelegt werden: Der Datenträger ist voll.")));
        QCOMPARE(boxen[0].stil,
                 meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, Lage::Bildschirmmitte));
        QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        QVERIFY(!QFileInfo::exists(sperrdatei));
    }

    // A shared data folder with the sticky bit (mode 1777, as /tmp has) in
    // which another user's copy was killed: its lock is dead, but only that
    // user may remove it. The start names the file and its owner and asks
    // whether to go on without a lock; either way the lock stays as it is.
    // With umask 077 that user's lock cannot even be read: a running copy's
    // is still seen (the kernel lists its file lock, on btrfs under the
    // device of its mount, not the subvolume's that stat gives) and ends the
    // start. A dead one is asked about once, as a file of that user that
    // cannot be read; where the folder lets it be removed (no sticky bit),
    // "Ja" takes it over. Where the mount cannot be looked up (a kernel
    // without mount ids), that question does not claim that no copy here
    // holds it. A copy killed but not yet collected by its parent (a zombie)
    // has ended: its lock goes without a question. A running copy's lock
    // that this user may write (umask 000), seen through a FUSE view of the
    // folder whose file locks do not meet the running copy's, names a running
    // Kestro: asked about, and "Nein" leaves it as it is. One it may not read,
    // seen so, is not listed under the view (its file lock was taken on the
    // file system below): asked about as one whose holder cannot be seen.
    void sperreEinesAnderenBenutzers_data()
    {
        QTest::addColumn<int>("maske");
        QTest::addColumn<QString>("erster"); // "läuft", "beendet", "Zombie"
        QTest::addColumn<bool>("klebrig");
        // The second user's way to the folder: "" the same path; "Sicht" a FUSE view;
        // "btrfs" the same, on btrfs; "ohne Einhängung" as a kernel without mount ids.
        QTest::addColumn<QString>("weg");
        QTest::addColumn<qint32>("antwort");
        QTest::addColumn<QString>("box"); // "besetzt", "ohne Sperre", "Übernahme", "anderer Pfad"; "": none
        const QString ohne = QStringLiteral("ohne Sperre");
        const QString uebernahme = QStringLiteral("Übernahme");
        QTest::newRow("lesbar, beendet, Ja") << 022 << "beendet" << true << "" << antwort::Ja << ohne;
        QTest::newRow("lesbar, beendet, Nein") << 022 << "beendet" << true << "" << antwort::Nein << ohne;
        QTest::newRow("unlesbar, läuft") << 077 << "läuft" << true << "" << antwort::Ok << "besetzt";
        QTest::newRow("unlesbar, beendet, Ja") << 077 << "beendet" << true << "" << antwort::Ja << ohne;
        QTest::newRow("unlesbar, beendet, ohne Sticky-Bit, Ja")
            << 077 << "beendet" << false << "" << antwort::Ja << uebernahme;
        QTest::newRow("lesbar, beendet, noch nicht abgeholt") << 022 << "Zombie" << false << "" << antwort::Ok << "";
        QTest::newRow("beschreibbar, läuft, über eine FUSE-Sicht, Nein")
            << 0 << "läuft" << false << "Sicht" << antwort::Nein << "anderer Pfad";
        QTest::newRow("unlesbar, läuft, über eine FUSE-Sicht, Nein")
            << 077 << "läuft" << false << "Sicht" << antwort::Nein << uebernahme;
        QTest::newRow("unlesbar, läuft, btrfs, Ja") << 077 << "läuft" << false << "btrfs" << antwort::Ja << "besetzt";
        QTest::newRow("unlesbar, läuft, Einhängung unbekannt")
            << 077 << "läuft" << true << "ohne Einhängung" << antwort::Ok << "besetzt";
        QTest::newRow("unlesbar, beendet, Einhängung unbekannt, ohne Sticky-Bit, Ja")
            << 077 << "beendet" << false << "ohne Einhängung" << antwort::Ja << uebernahme;
    }
    void sperreEinesAnderenBenutzers()
    {
        QFETCH(int, maske);
        QFETCH(QString, erster);
        QFETCH(bool, klebrig);
        QFETCH(QString, weg);
        QFETCH(qint32, antwort);
        QFETCH(QString, box);
        // Root may remove anything: both copies run as users of their own,
        // without the leak check, whose suppressions may lie out of their reach.
        const uint a_id = 65534; // nobody
        const uint b_id = 4712;
        // (werte: more of its environment)
        const auto als = [](uint id, const QStringList &werte = {}) {
            const QString n = QString::number(id);
            return QStringList{QStringLiteral("env"), QStringLiteral("ASAN_OPTIONS=")
                                                          + qEnvironmentVariable("ASAN_OPTIONS")
                                                          + QStringLiteral(":detect_leaks=0:verify_asan_link_order=0")}
                   + werte
                   + QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + n,
                                 QStringLiteral("--regid=") + n, QStringLiteral("--clear-groups")};
        };
        if (::geteuid() != 0 || vorsatzWennMoeglich({als(a_id)}).isEmpty())
            QSKIP("Hier kann der Test nicht als anderer Benutzer starten (nur als root mit setpriv).");
        const auto unerreichbar = [&](const QString &pfad, const QString &wie) {
            const QStringList probe = als(b_id) + QStringList{QStringLiteral("test"), wie, pfad};
            return QProcess::execute(probe.first(), probe.mid(1)) != 0;
        };
        const QString unerreichbarGrund = QStringLiteral("Der Testordner liegt in einem Ordner, den andere Benutzer "
                                                         "nicht erreichen (etwa TMPDIR in einem privaten Ordner).");
        if (unerreichbar(QDir::tempPath(), QStringLiteral("-x")))
            QSKIP(qPrintable(unerreichbarGrund));
        if (weg == u"Sicht")
            MIT_SICHT(namensraum::Einhaengung::FuseFuerAlle);
        else if (weg == u"btrfs")
            MIT_SICHT(namensraum::Einhaengung::Btrfs);
        const mode_t vorherMaske = ::umask(mode_t(maske));
        const auto zurueck = qScopeGuard([vorherMaske] { ::umask(vorherMaske); });
        const QFile::Permissions offen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                         | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(ordner->path(), offen));
        // The shared data folder as the first user reaches it, and as the second.
        const QString basis = weg == u"Sicht" ? echt() : weg == u"btrfs" ? sicht() : ordner->path();
        QVERIFY(QFile::setPermissions(basis, offen));
        const QString daten = basis + QStringLiteral("/Daten/");
        QVERIFY(QDir(basis).mkdir(QStringLiteral("Daten")));
        QCOMPARE(::chmod(QFile::encodeName(daten).constData(), klebrig ? 01777 : 0777), 0);
        const QString datenB = weg == u"Sicht" ? sicht() + QStringLiteral("/Daten/") : daten;
        // Each user has a program folder of their own that names the shared data folder.
        const auto ordnerVon = [&](uint id, const QString &d) {
            const QString p = ordner->filePath(QString::number(id));
            QDir(ordner->path()).mkdir(QString::number(id));
            QFile i(p + QStringLiteral("/kestro.ini"));
            if (i.open(QIODevice::WriteOnly))
                i.write(crlf({QStringLiteral("[Drucker]"), QStringLiteral("Name = Laser"),
                              QStringLiteral("[Verzeichnis]"), QStringLiteral("Daten = ") + d}));
            i.close();
            for (const QString &x : {p, i.fileName()})
                if (::chown(QFile::encodeName(x).constData(), id, id) != 0)
                    return QString();
            return p;
        };
        const QString programmA = ordnerVon(a_id, daten);
        const QString programmB = ordnerVon(b_id, datenB);
        QVERIFY(!programmA.isEmpty() && !programmB.isEmpty());
        // The build folder may lie in root's home: the helpers where the test's folder is.
        const auto hierher = [this](const char *pfad) {
            const QString kopie = ordner->filePath(QFileInfo(QString::fromLocal8Bit(pfad)).fileName());
            if (::link(pfad, QFile::encodeName(kopie).constData()) != 0
                && !QFile::copy(QString::fromLocal8Bit(pfad), kopie))
                return QString();
            return kopie;
        };
        const QString kestrostart = hierher(KESTRO_KESTROSTART);
        const QString haken = hierher(KESTRO_DATEISPERRENHAKEN);
        QVERIFY(!kestrostart.isEmpty() && !haken.isEmpty());
        if (unerreichbar(kestrostart, QStringLiteral("-x")) || unerreichbar(datenB, QStringLiteral("-w")))
            QSKIP(qPrintable(unerreichbarGrund));
        Kestroprozess a;
        a.programm = kestrostart;
        // A parent that never collects its ended child: the copy stays a zombie.
        const QStringList ohneAbholen{QStringLiteral("sh"), QStringLiteral("-c"),
                                      QStringLiteral("\"$0\" \"$@\" & exec sleep 600")};
        QVERIFY(a.starten(programmA, {}, als(a_id) + (erster == u"Zombie" ? ohneAbholen : QStringList())));
        const QString sperrdatei = daten + QStringLiteral("kestro-daten.lock");
        const qint64 prozessA = sperrinhaber(sperrdatei);
        if (erster == u"beendet")
            a.beenden();
        if (erster == u"Zombie") {
            QVERIFY(prozessA > 0);
            QCOMPARE(::kill(pid_t(prozessA), SIGKILL), 0);
            QTRY_VERIFY(inhalt(QStringLiteral("/proc/%1/stat").arg(prozessA)).contains(") Z "));
        }
        if (erster != u"läuft")
            QVERIFY(freiabwarten(sperrdatei));
        // The time the question names; a lock just made may be a starting copy's.
        fruehdatieren(sperrdatei);
        QCOMPARE(QFileInfo(sperrdatei).ownerId(), a_id);
        const QByteArray vorher = inhalt(sperrdatei);

        Kestroprozess b;
        b.programm = kestrostart;
        const QStringList ohneEinhaengung{QStringLiteral("LD_PRELOAD=") + haken,
                                          QStringLiteral("KESTRO_OHNE_EINHAENGUNG=1")};
        const bool gestartet = box.isEmpty() || (box != u"besetzt" && antwort == antwort::Ja);
        const QStringList vorsatzB = als(b_id, weg == u"ohne Einhängung" ? ohneEinhaengung : QStringList());
        QCOMPARE(b.starten(programmB, {antwort}, vorsatzB), gestartet);
        const QList<Meldung> boxen = b.boxen();
        QCOMPARE(boxen.size(), box.isEmpty() ? 0 : 1);
        const QString sperrdateiB = datenB + QStringLiteral("kestro-daten.lock");
        const QString grund =
            maske == 022
                ? QStringLiteral("stammt von einem beendeten Kestro und kann nicht gelöscht werden:\r\n"
                                 "Sie gehört dem Benutzer \"nobody\". Bitte lassen Sie sie von diesem "
                                 "Benutzer\r\noder vom Administrator löschen.")
                : QStringLiteral("gehört dem Benutzer \"nobody\" und kann weder gelesen noch gelöscht werden.\r\n"
                                 "Auf diesem Computer hält sie kein Kestro; ob eines auf einem anderen "
                                 "Computer\r\ndamit läuft, ist von hier aus nicht zu erkennen.\r\nBitte lassen "
                                 "Sie sie von diesem Benutzer\r\noder vom Administrator löschen.");
        if (box == u"besetzt")
            QCOMPARE(boxen[0].text, startbesetzt(QStringLiteral("Datenverzeichnis"), datenB));
        else if (box == u"ohne Sperre")
            QCOMPARE(boxen[0].text,
                     ohnesperrefrage(QStringLiteral("Datenverzeichnis"), datenB, sperrdateiB, true, grund));
        else if (box == u"Übernahme")
            QCOMPARE(boxen[0].text, uebernahmefrage(QStringLiteral("Datenverzeichnis"), datenB, sperrdateiB, true,
                                                    QString(), QStringLiteral("nobody"),
                                                    weg == u"ohne Einhängung" || weg == u"Sicht"));
        else if (box == u"anderer Pfad")
            QCOMPARE(boxen[0].text, andererpfadfrage(QStringLiteral("Datenverzeichnis"), sperrdateiB, prozessA, true));
        if (!box.isEmpty() && box != u"besetzt") {
            QCOMPARE(boxen[0].stil,
                     meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, Lage::Bildschirmmitte));
            QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        }
        if (erster == u"läuft") {
            QCOMPARE(a.prozess().state(), QProcess::Running);
            QVERIFY(gehalten(sperrdatei));
        }
        if (gestartet && box != u"ohne Sperre") {
            QCOMPARE(QFileInfo(sperrdatei).ownerId(), b_id);
            QCOMPARE(sperrinhaber(sperrdatei), b.prozess().processId());
            return;
        }
        QCOMPARE(inhalt(sperrdatei), vorher);
        QCOMPARE(QFileInfo(sperrdatei).ownerId(), a_id);
    }

    // A lock file that cannot be read and was made a moment ago: a copy may
    // be writing it just now, or it is damaged. The start says what is known
    // and that a start a few seconds later asks, ends, and leaves it as it is.
    void neueUnlesbareSperre_data()
    {
        QTest::addColumn<bool>("datenordner");
        QTest::addColumn<QByteArray>("sperre");
        QTest::newRow("Programmverzeichnis, leer") << false << QByteArray();
        QTest::newRow("Datenverzeichnis, Nullbytes") << true << QByteArray(64, '\0');
    }
    void neueUnlesbareSperre()
    {
        QFETCH(bool, datenordner);
        QFETCH(QByteArray, sperre);
        iniSchreiben(vollstaendig());
        const auto [gesperrt, sperrdatei, verzeichnis] = sperrort(datenordner);
        {
            QFile f(sperrdatei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(sperre);
            // A little ahead, so that a slow start still finds it new.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(3), QFileDevice::FileModificationTime));
        }

        Kestroprozess k;
        QVERIFY(!k.starten(ordner->path()));
        QCOMPARE(k.prozess().exitCode(), 1);
        const QList<Meldung> boxen = k.boxen();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, neuesperre(verzeichnis, sperrdatei, true));
        QCOMPARE(boxen[0].stil,
                 meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, Lage::Bildschirmmitte));
        QCOMPARE(boxen[0].titel, QStringLiteral("Hinweis"));
        QCOMPARE(inhalt(sperrdatei), sperre);
    }

    // The data folder is held too. With a program folder no lock can be made
    // in (read-only on a school network, or a folder in the lock's place,
    // which the first copy was told of and went on without), or with two
    // program folders whose kestro.ini name one data folder, a second copy
    // still says so and ends before it reads anything (and before it asks
    // anything), in a process namespace of its own too.
    void zweiterStartImDatenverzeichnis_data()
    {
        QTest::addColumn<bool>("zweiProgrammordner");
        QTest::addColumn<bool>("namensraum");
        QTest::newRow("Programmverzeichnis ohne Sperre") << false << false;
        QTest::newRow("zwei Programmverzeichnisse") << true << false;
        QTest::newRow("zwei Programmverzeichnisse, gleiche Prozessnummer in eigenem Namensraum") << true << true;
    }
    void zweiterStartImDatenverzeichnis()
    {
        QFETCH(bool, zweiProgrammordner);
        QFETCH(bool, namensraum);
        const QStringList vorsatz = namensraum ? eigenerNamensraum() : QStringList();
        if (namensraum && vorsatz.isEmpty())
            QSKIP("Hier kann kein Prozessnamensraum angelegt werden.");
        QString buch;
        mitBuchSchreiben(buch);
        QTemporaryDir anderer;
        const QString programmordner2 = zweiProgrammordner ? anderer.path() : ordner->path();
        if (zweiProgrammordner)
            QVERIFY(QFile::copy(ini(), anderer.filePath(QStringLiteral("kestro.ini"))));
        else // a read-only folder does not stop root, who may run the tests: no file replaces a folder
            QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("kestro.lock")));
        Kestroprozess erster;
        QVERIFY(erster.starten(ordner->path(), {antwort::Ja}, vorsatz));
        const QString programm = ordner->path() + u'/';
        QCOMPARE(erster.meldungen(),
                 zweiProgrammordner
                     ? QStringList()
                     : QStringList{ohnesperrefrage(QStringLiteral("Programmverzeichnis"), programm,
                                                   programm + QStringLiteral("kestro.lock"), true,
                                                   QStringLiteral("kann nicht angelegt werden: An ihrer Stelle "
                                                                  "steht ein Ordner."))});
        const QString daten = ordner->filePath(QStringLiteral("Daten/"));
        const QString sperrdatei = daten + QStringLiteral("kestro-daten.lock");
        QCOMPARE(sperrinhaber(sperrdatei), namensraum ? 1 : erster.prozess().processId());
        const QByteArray vorherSperre = inhalt(sperrdatei);
        const QString ini2 = programmordner2 + QStringLiteral("/kestro.ini");
        const QByteArray vorherIni = inhalt(ini2);
        const QByteArray vorherBuch = inhalt(buch);
        const QDateTime vorherZeit = QFileInfo(buch).lastModified();

        Kestroprozess zweiter;
        QVERIFY(!zweiter.starten(programmordner2, {}, vorsatz));
        QCOMPARE(zweiter.prozess().exitCode(), 1);
        const QList<Meldung> boxen = zweiter.boxen();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, startbesetzt(QStringLiteral("Datenverzeichnis"), daten));
        QCOMPARE(boxen[0].stil,
                 meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, Lage::Bildschirmmitte));
        QCOMPARE(boxen[0].titel, QStringLiteral("Hinweis"));
        QCOMPARE(erster.prozess().state(), QProcess::Running);
        QCOMPARE(inhalt(sperrdatei), vorherSperre);
        QCOMPARE(inhalt(buch), vorherBuch);
        QCOMPARE(QFileInfo(buch).lastModified(), vorherZeit);
        QCOMPARE(inhalt(ini2), vorherIni);
    }

    // A lock that no copy on this computer holds: one made on another
    // computer (a stick pulled out of a running school computer, a crashed
    // computer on a share), also one of the same host name (computers cloned
    // from one image), or one that cannot be read (a stick pulled out while it
    // was written). Whether its copy still runs cannot be seen from here: the
    // start names the computer where it is known, since when and the lock
    // file, and asks. "Nein", the default, ends the start and leaves the
    // lock, the settings and the books as they were; "Ja" takes the lock over.
    void sperreEinesAnderenRechners_data()
    {
        QTest::addColumn<bool>("datenordner");
        QTest::addColumn<QByteArray>("sperre");
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<bool>("uebernehmen");
        const QByteArray fremd = sperrzeilen(fremderRechner);
        const QString hier = QSysInfo::machineHostName();
        QTest::newRow("anderer Rechner, Programmverzeichnis, Nein") << false << fremd << fremderRechner << false;
        QTest::newRow("anderer Rechner, Programmverzeichnis, Ja") << false << fremd << fremderRechner << true;
        QTest::newRow("anderer Rechner, Datenverzeichnis, Nein") << true << fremd << fremderRechner << false;
        QTest::newRow("anderer Rechner, Datenverzeichnis, Ja") << true << fremd << fremderRechner << true;
        QTest::newRow("gleicher Rechnername, Programmverzeichnis, Nein") << false << sperrzeilen(hier) << hier << false;
        QTest::newRow("gleicher Rechnername, Datenverzeichnis, Ja") << true << sperrzeilen(hier) << hier << true;
        QTest::newRow("leer, Programmverzeichnis, Ja") << false << QByteArray() << QString() << true;
        QTest::newRow("leer, Datenverzeichnis, Nein") << true << QByteArray() << QString() << false;
        QTest::newRow("Nullbytes, Programmverzeichnis, Nein") << false << QByteArray(64, '\0') << QString() << false;
    }
    void sperreEinesAnderenRechners()
    {
        QFETCH(bool, datenordner);
        QFETCH(QByteArray, sperre);
        QFETCH(QString, rechner);
        QFETCH(bool, uebernehmen);
        QString buch;
        mitBuchSchreiben(buch);
        const auto [gesperrt, sperrdatei, verzeichnis] = sperrort(datenordner);
        sperreschreiben(sperrdatei, sperre);
        const QString vorherIni = iniText();
        const QByteArray vorherBuch = inhalt(buch);
        const QDateTime vorherZeit = QFileInfo(buch).lastModified();

        Kestroprozess k;
        QCOMPARE(k.starten(ordner->path(), {uebernehmen ? antwort::Ja : antwort::Nein}), uebernehmen);
        const QList<Meldung> boxen = k.boxen();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, uebernahmefrage(verzeichnis, gesperrt, sperrdatei, true, rechner));
        QCOMPARE(boxen[0].stil,
                 meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, Lage::Bildschirmmitte));
        QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        if (uebernehmen) {
            QCOMPARE(sperrinhaber(sperrdatei), k.prozess().processId());
            return;
        }
        QCOMPARE(k.prozess().exitCode(), 1);
        QCOMPARE(inhalt(sperrdatei), sperre);
        QCOMPARE(iniText(), vorherIni);
        QCOMPARE(inhalt(buch), vorherBuch);
        QCOMPARE(QFileInfo(buch).lastModified(), vorherZeit);
    }

    // Locks in both folders: every question is answered before either lock
    // is taken over, so that "Nein" to any leaves both as they were. A copy
    // that runs on one folder ends the start before anything is asked.
    void sperrenInBeidenOrdnern_data()
    {
        QTest::addColumn<bool>("datenordnerLaeuft");
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<bool>("gestartet");
        QTest::newRow("Ja, Ja") << false << QList<qint32>{antwort::Ja, antwort::Ja} << 2 << true;
        QTest::newRow("Ja, Nein") << false << QList<qint32>{antwort::Ja, antwort::Nein} << 2 << false;
        QTest::newRow("Nein") << false << QList<qint32>{antwort::Nein} << 1 << false;
        QTest::newRow("Datenverzeichnis von einem laufenden Kestro gehalten")
            << true << QList<qint32>{antwort::Ok} << 0 << false;
    }
    void sperrenInBeidenOrdnern()
    {
        QFETCH(bool, datenordnerLaeuft);
        QFETCH(QList<qint32>, antworten);
        QFETCH(int, fragen);
        QFETCH(bool, gestartet);
        QString buch;
        mitBuchSchreiben(buch);
        const QString programm = ordner->path() + u'/';
        const QString daten = ordner->filePath(QStringLiteral("Daten/"));
        const QString programmsperre = programm + QStringLiteral("kestro.lock");
        const QString datensperre = daten + QStringLiteral("kestro-daten.lock");
        fremdesperreschreiben(programmsperre);
        QTemporaryDir anderer;
        Kestroprozess laufend;
        if (datenordnerLaeuft) {
            QVERIFY(QFile::copy(ini(), anderer.filePath(QStringLiteral("kestro.ini"))));
            QVERIFY(laufend.starten(anderer.path()));
        } else {
            fremdesperreschreiben(datensperre);
        }
        const QByteArray vorherProgramm = inhalt(programmsperre);
        const QByteArray vorherDaten = inhalt(datensperre);

        Kestroprozess k;
        QCOMPARE(k.starten(ordner->path(), antworten), gestartet);
        QStringList erwartet =
            QStringList{uebernahmefrage(QStringLiteral("Programmverzeichnis"), programm, programmsperre, true),
                        uebernahmefrage(QStringLiteral("Datenverzeichnis"), daten, datensperre, true)}
                .mid(0, fragen);
        if (datenordnerLaeuft)
            erwartet << startbesetzt(QStringLiteral("Datenverzeichnis"), daten);
        QCOMPARE(k.meldungen(), erwartet);
        if (gestartet) {
            QCOMPARE(sperrinhaber(programmsperre), k.prozess().processId());
            QCOMPARE(sperrinhaber(datensperre), k.prozess().processId());
            return;
        }
        QCOMPARE(inhalt(programmsperre), vorherProgramm);
        QCOMPARE(inhalt(datensperre), vorherDaten);
    }

    // A lock is read again before it is taken over: one that another
    // computer has made anew while the teacher read a question is asked
    // about anew, and "Nein" leaves it as that computer wrote it.
    void geaenderteSperre_data()
    {
        QTest::addColumn<int>("waehrendFrage");
        QTest::addColumn<qint32>("letzteAntwort");
        QTest::newRow("während ihrer Frage, Nein") << 0 << antwort::Nein;
        QTest::newRow("während ihrer Frage, Ja") << 0 << antwort::Ja;
        QTest::newRow("während der Frage zum Datenverzeichnis, Nein") << 1 << antwort::Nein;
    }
    void geaenderteSperre()
    {
        QFETCH(int, waehrendFrage);
        QFETCH(qint32, letzteAntwort);
        QString buch;
        mitBuchSchreiben(buch);
        const QString programm = ordner->path() + u'/';
        const QString daten = ordner->filePath(QStringLiteral("Daten/"));
        const QString programmsperre = programm + QStringLiteral("kestro.lock");
        const QString datensperre = daten + QStringLiteral("kestro-daten.lock");
        fremdesperreschreiben(programmsperre);
        fremdesperreschreiben(datensperre);
        const QByteArray vorherDaten = inhalt(datensperre);
        const QString altbau = QStringLiteral("rechner-im-altbau");
        const QByteArray neu = sperrzeilen(altbau);

        Kestroprozess k;
        int frage = 0;
        const bool gestartet = k.starten(ordner->path(), {antwort::Ja, antwort::Ja, letzteAntwort}, {},
                                         [&](const Meldung &) {
                                             if (frage++ == waehrendFrage)
                                                 sperreschreiben(programmsperre, neu);
                                         });
        QCOMPARE(gestartet, letzteAntwort == antwort::Ja);
        QCOMPARE(k.meldungen(),
                 (QStringList{uebernahmefrage(QStringLiteral("Programmverzeichnis"), programm, programmsperre, true),
                              uebernahmefrage(QStringLiteral("Datenverzeichnis"), daten, datensperre, true),
                              uebernahmefrage(QStringLiteral("Programmverzeichnis"), programm, programmsperre, true,
                                              altbau)}));
        if (gestartet) {
            QCOMPARE(sperrinhaber(programmsperre), k.prozess().processId());
            QCOMPARE(sperrinhaber(datensperre), k.prozess().processId());
            return;
        }
        QCOMPARE(inhalt(programmsperre), neu);
        QCOMPARE(inhalt(datensperre), vorherDaten);
    }

    // Two copies (of two program folders) take over one data folder's lock
    // at the same time. The one that opened the lock file first but got its
    // file lock on it late (held up here in flock) must not remove the lock
    // the other has made meanwhile: it looks again, finds that copy running,
    // and ends.
    void gleichzeitigeUebernahme()
    {
        iniSchreiben(vollstaendig());
        QTemporaryDir anderer;
        QVERIFY(QFile::copy(ini(), anderer.filePath(QStringLiteral("kestro.ini"))));
        // A lock nobody holds that names a process still running the
        // program that made it: both copies ask, and are told "Ja".
        QProcess schlaefer;
        schlaefer.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(schlaefer.waitForStarted());
        const auto wecken = qScopeGuard([&schlaefer] {
            schlaefer.kill();
            schlaefer.waitForFinished();
        });
        const QString daten = ordner->filePath(QStringLiteral("Daten/"));
        const QString sperrdatei = daten + QStringLiteral("kestro-daten.lock");
        sperreschreiben(sperrdatei, hiesigeSperre(schlaefer.processId(), "sleep"));
        const QString halt = ordner->filePath(QStringLiteral("flock-angehalten"));

        Kestroprozess spaet;
        const QStringList anhalten{QStringLiteral("KESTRO_FLOCK_DATEI=") + QFileInfo(sperrdatei).canonicalFilePath(),
                                   QStringLiteral("KESTRO_FLOCK_HALT=") + halt};
        spaet.anfangen(ordner->path(), {antwort::Ja, antwort::Ok}, dateisperrenhaken(anhalten));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(halt), 60000);
        Kestroprozess frueh;
        QVERIFY(frueh.starten(anderer.path(), {antwort::Ja}));
        QVERIFY(QFile::remove(halt));

        QVERIFY(!spaet.abwarten());
        QCOMPARE(spaet.prozess().exitCode(), 1);
        const QString frage =
            andererpfadfrage(QStringLiteral("Datenverzeichnis"), sperrdatei, schlaefer.processId(), true);
        QCOMPARE(spaet.meldungen(), (QStringList{frage, startbesetzt(QStringLiteral("Datenverzeichnis"), daten)}));
        QCOMPARE(frueh.meldungen(), QStringList{frage});
        QCOMPARE(frueh.prozess().state(), QProcess::Running);
        QCOMPARE(sperrinhaber(sperrdatei), frueh.prozess().processId());
        QVERIFY(gehalten(sperrdatei));
    }

    // A folder that cannot be written (a write-protected stick, a share made
    // read-only) is not guarded, whatever lock lies in it: no copy can save
    // anything there, and no lock there can be taken over. The start goes on
    // without a word and leaves the lock as it is.
    void schreibgeschuetzterOrdner_data()
    {
        QTest::addColumn<bool>("datenordner");
        QTest::addColumn<QString>("sperre");
        QTest::newRow("Programmverzeichnis, verwaiste Sperre") << false << QStringLiteral("verwaist");
        QTest::newRow("Programmverzeichnis, anderer Rechner") << false << QStringLiteral("fremd");
        QTest::newRow("Datenverzeichnis, verwaiste Sperre") << true << QStringLiteral("verwaist");
        QTest::newRow("Datenverzeichnis, leere Sperre") << true << QStringLiteral("leer");
    }
    void schreibgeschuetzterOrdner()
    {
        QFETCH(bool, datenordner);
        QFETCH(QString, sperre);
        QString buch;
        mitBuchSchreiben(buch);
        const auto [gesperrt, sperrdatei, verzeichnis] = sperrort(datenordner);
        const QStringList vorsatz = nurLesend(gesperrt);
        if (vorsatz.isEmpty())
            QSKIP("Hier kann kein Ordner schreibgeschützt eingebunden werden.");
        // A copy killed on this computer long ago leaves its locks behind.
        Kestroprozess erster;
        QVERIFY(erster.starten(ordner->path()));
        erster.beenden();
        for (const QString &datei : {ordner->filePath(QStringLiteral("kestro.lock")),
                                     ordner->filePath(QStringLiteral("Daten/kestro-daten.lock"))})
            fruehdatieren(datei);
        if (sperre == u"fremd")
            fremdesperreschreiben(sperrdatei);
        else if (sperre == u"leer")
            sperreschreiben(sperrdatei, QByteArray());
        const QByteArray vorher = inhalt(sperrdatei);
        QVERIFY(QFileInfo::exists(sperrdatei));

        Kestroprozess zweiter;
        QVERIFY(zweiter.starten(ordner->path(), {}, vorsatz));
        QCOMPARE(zweiter.meldungen(), QStringList());
        QCOMPARE(inhalt(sperrdatei), vorher);
    }

    // The data folder's lock follows the folder the settings dialog sets: the
    // new folder's lock comes first. A folder another running copy works in,
    // or a lock of another computer (or one that cannot be read) left alone,
    // keeps the old folder (and the dialog open on its page); so does "Nein"
    // to a lock that another computer made anew while its question was open,
    // asked about once more. A lock file just made that cannot be read keeps
    // the old folder too, and so does a running copy's lock on a full stick,
    // and "Nein" to the lock of a running copy that uses the folder by another
    // path. So does a dead copy's lock that another program keeps a file lock
    // on, once it has been tried a few seconds; one let go within them is
    // taken over without a word. Once the new lock is held, the old one goes;
    // this copy's own lock met again under another name, even through a FUSE
    // view, stays. The hourglass shows while the lock is judged (which may
    // wait seconds), the ordinary pointer over each box.
    void datenverzeichnisWechseln_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<bool>("gewechselt");
        QTest::newRow("von einem laufenden Kestro gehalten")
            << QStringLiteral("laufend") << QList<qint32>{antwort::Ok} << false;
        QTest::newRow("voller Datenträger, von einem laufenden Kestro gehalten")
            << QStringLiteral("voll") << QList<qint32>{antwort::Ok} << false;
        QTest::newRow("eben angelegte leere Sperre") << QStringLiteral("neu") << QList<qint32>{antwort::Ok} << false;
        QTest::newRow("anderer Rechner, Nein") << QStringLiteral("fremd") << QList<qint32>{antwort::Nein} << false;
        QTest::newRow("anderer Rechner, Ja") << QStringLiteral("fremd") << QList<qint32>{antwort::Ja} << true;
        QTest::newRow("leere Sperre, Ja") << QStringLiteral("leer") << QList<qint32>{antwort::Ja} << true;
        QTest::newRow("während der Frage neu geschrieben, Ja, Nein")
            << QStringLiteral("geaendert") << QList<qint32>{antwort::Ja, antwort::Nein} << false;
        QTest::newRow("frei") << QStringLiteral("frei") << QList<qint32>() << true;
        QTest::newRow("das eigene unter anderem Namen") << QStringLiteral("eigenes") << QList<qint32>() << true;
        QTest::newRow("über einen anderen Pfad von einem laufenden Kestro benutzt, Nein")
            << QStringLiteral("sicht") << QList<qint32>{antwort::Nein} << false;
        QTest::newRow("das eigene über eine FUSE-Sicht") << QStringLiteral("eigenessicht") << QList<qint32>() << true;
        QTest::newRow("benannte Pipe an der Stelle, Nein") << QStringLiteral("pipe") << QList<qint32>{antwort::Nein}
                                                           << false;
        QTest::newRow("Sperre eines beendeten Kestro, von einem anderen Programm gehalten")
            << QStringLiteral("festgehalten") << QList<qint32>{antwort::Ok} << false;
        QTest::newRow("Sperre eines beendeten Kestro, von einem anderen Programm kurz gehalten")
            << QStringLiteral("kurzgehalten") << QList<qint32>() << true;
    }
    void datenverzeichnisWechseln()
    {
        QFETCH(QString, fall);
        QFETCH(QList<qint32>, antworten);
        QFETCH(bool, gewechselt);
        // The full stick: a tmpfs of few inodes, mounted in a namespace of the test's own.
        const char *stickname = "KESTRO_TEST_STICK";
        if (fall == u"voll" && !namensraum::innen()) {
            QTemporaryDir stick;
            const QList<QPair<QString, QString>> werte{{QString::fromLatin1(stickname), stick.path()}};
            IM_ZWEITEN_PFAD(stick.path(), stick.path(), werte, namensraum::Einhaengung::Knapp);
            return;
        }
        if (fall == u"sicht" || fall == u"eigenessicht")
            MIT_FUSE_SICHT();
        const bool laeuft = fall == u"laufend" || fall == u"voll" || fall == u"sicht";
        katalog.namen = {QStringLiteral("Laser")};
        QStringList zeilen = vollstaendig() + QStringList{QStringLiteral("[User]"), QStringLiteral("Name = Frau Huber"),
                                                          QStringLiteral("Schule = Am Turm")};
        QString alt = ordner->filePath(QStringLiteral("Daten/"));
        if (fall == u"eigenessicht") {
            zeilen.removeAll(QStringLiteral("Daten = ") + alt);
            alt = echt() + QStringLiteral("/Daten/");
            QVERIFY(QDir().mkpath(alt));
            zeilen << QStringLiteral("[Verzeichnis]") << QStringLiteral("Daten = ") + alt;
        }
        iniSchreiben(zeilen);
        const QString altsperre = alt + QStringLiteral("kestro-daten.lock");
        QTemporaryDir andererOrt;
        const QDir anderer(fall == u"voll"    ? qEnvironmentVariable(stickname)
                           : fall == u"sicht" ? echt()
                                              : andererOrt.path());
        // Held as the start takes it.
        datenordnersperrehalten(ordnersperren(Sperrort::Datenverzeichnis, alt, Sperranlass::Start,
                                              [](const QString &text, qint32 stil, const QString &titel) {
                                                  return u_msgbox(text, stil, titel);
                                              }));
        const auto loslassen = qScopeGuard([] { datenordnersperrehalten({}); });
        QCOMPARE(sperrinhaber(altsperre), QCoreApplication::applicationPid());

        QString neu = anderer.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir(anderer.path()).mkdir(QStringLiteral("Daten")));
        Kestroprozess laufend;
        if (laeuft) {
            QFile i(anderer.filePath(QStringLiteral("kestro.ini")));
            QVERIFY(i.open(QIODevice::WriteOnly));
            i.write(crlf({QStringLiteral("[Verzeichnis]"), QStringLiteral("Daten = ") + neu}));
            i.close();
            QVERIFY(laufend.starten(anderer.path()));
            // Running for a while: a lock just made may be a starting copy's.
            fruehdatieren(neu + QStringLiteral("kestro-daten.lock"));
            if (fall == u"voll")
                QVERIFY(fuellen(neu));
            if (fall == u"sicht")
                neu = sicht() + QStringLiteral("/Daten/");
        } else if (fall == u"neu") {
            QFile f(neu + QStringLiteral("kestro-daten.lock"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(3), QFileDevice::FileModificationTime));
        } else if (fall == u"fremd" || fall == u"geaendert") {
            fremdesperreschreiben(neu + QStringLiteral("kestro-daten.lock"));
        } else if (fall == u"leer") {
            sperreschreiben(neu + QStringLiteral("kestro-daten.lock"), QByteArray());
        } else if (fall == u"eigenes") {
            neu = anderer.filePath(QStringLiteral("verweis/"));
            QVERIFY(QFile::link(ordner->filePath(QStringLiteral("Daten")),
                                anderer.filePath(QStringLiteral("verweis"))));
        } else if (fall == u"eigenessicht") {
            neu = sicht() + QStringLiteral("/Daten/");
        }
        const QString neusperre = neu + QStringLiteral("kestro-daten.lock");
        // A dead copy's lock that another program looks at and keeps a shared
        // file lock on, for half a minute at most: a judge that waits on ends.
        QProcess betrachter;
        if (fall == u"festgehalten" || fall == u"kurzgehalten") {
            QProcess beendet;
            beendet.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(beendet.waitForStarted());
            const qint64 nummer = beendet.processId();
            beendet.kill();
            QVERIFY(beendet.waitForFinished());
            sperreschreiben(neusperre, hiesigeSperre(nummer, "sleep"));
        }
        if (fall == u"festgehalten") {
            betrachter.start(QStringLiteral("flock"), {QStringLiteral("--shared"), QStringLiteral("--no-fork"),
                                                       neusperre, QStringLiteral("sleep"), QStringLiteral("30")});
            QVERIFY(betrachter.waitForStarted());
            QTRY_VERIFY(gehalten(neusperre));
        }
        // Opened by mistake, it would hang the dialog: its guard ends that.
        std::optional<Pipewache> pipe;
        if (fall == u"pipe") {
            pipe.emplace(neusperre, std::chrono::seconds(20));
            QVERIFY(pipe->angelegt());
        }
        const QByteArray vorherNeu = pipe ? QByteArray() : inhalt(neusperre);

        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        Optionen d(&f);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.ordnerdialog = [&neu](QWidget *, const QString &, const QString &) { return neu; };
        d.Speicherort->click();
        d.SSTab1->setCurrentIndex(optionenseite::Benutzer);
        const QString vorherIni = iniText();
        std::optional<KurzerBlick> blick;
        if (fall == u"kurzgehalten") {
            blick.emplace(neusperre);
            QVERIFY(blick->gehalten());
        }
        meldungstest::starten(antworten);
        const QByteArray altbau = sperrzeilen(QStringLiteral("rechner-im-altbau"));
        // The pointer over each box, and beneath it: the hourglass of the
        // lock's judgement (which may wait seconds), lifted for the answer.
        QList<QList<int>> zeiger;
        meldungstest::mitEreignisschleife(50, [&](const Meldung &) {
            zeiger << zeigerstapel();
            if (fall == u"geaendert" && meldungstest::protokoll().size() == 1)
                sperreschreiben(neusperre, altbau);
        });
        d.Ok->click();
        QCOMPARE(zeiger, QList<QList<int>>(antworten.size(), {int(Qt::ArrowCursor), int(Qt::WaitCursor)}));
        QVERIFY(!QGuiApplication::overrideCursor());

        const QList<Meldung> boxen = meldungstest::protokoll();
        QCOMPARE(boxen.size(), antworten.size());
        if (fall == u"sicht") {
            QCOMPARE(boxen[0].text, andererpfadfrage(QStringLiteral("Datenverzeichnis"), neusperre,
                                                     laufend.prozess().processId(), false));
            QCOMPARE(boxen[0].stil, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter));
            QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        } else if (laeuft) {
            QCOMPARE(boxen[0].text, QStringLiteral("Kestro ist mit diesem Datenverzeichnis bereits geöffnet:\r\n")
                                        + QDir::toNativeSeparators(neu)
                                        + QStringLiteral("\r\nZwei Kestro würden dieselben Bücher bearbeiten.\r\nDas "
                                                         "bisherige Datenverzeichnis bleibt deshalb eingestellt."));
            QCOMPARE(boxen[0].stil, meldung::Achtung);
            QCOMPARE(boxen[0].titel, QStringLiteral("Hinweis"));
        } else if (fall == u"neu") {
            QCOMPARE(boxen[0].text, neuesperre(QStringLiteral("Datenverzeichnis"), neusperre, false));
            QCOMPARE(boxen[0].stil, meldung::Achtung);
        } else if (fall == u"festgehalten") {
            QCOMPARE(boxen[0].text,
                     QStringLiteral("Kestro kann das Datenverzeichnis nicht sperren:\r\n") + neu
                         + QStringLiteral("\r\nEin anderes Programm hielt die Sperrdatei eines beendeten Kestro\r\n")
                         + neusperre
                         + QStringLiteral("\r\nmehrere Sekunden lang gesperrt.\r\n\r\nOhne Sperre bliebe ein zweites "
                                          "Kestro mit diesem Datenverzeichnis\r\nunbemerkt, und zwei Kestro könnten "
                                          "dieselben Bücher bearbeiten.\r\nDas bisherige Datenverzeichnis bleibt "
                                          "deshalb eingestellt.\r\nBitte wählen Sie dieses Verzeichnis noch einmal."));
            QCOMPARE(boxen[0].stil, meldung::Achtung);
        } else if (pipe) {
            QVERIFY2(!pipe->geweckt(), "Die Pipe an der Stelle der Sperrdatei wurde geöffnet.");
            QCOMPARE(boxen[0].text,
                     ohnesperrefrage(QStringLiteral("Datenverzeichnis"), neu, neusperre, false, besondereDateiDort));
            QCOMPARE(boxen[0].stil, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter));
        } else if (!antworten.isEmpty()) {
            QCOMPARE(boxen[0].text, uebernahmefrage(QStringLiteral("Datenverzeichnis"), neu, neusperre, false,
                                                    fall == u"leer" ? QString() : fremderRechner));
            QCOMPARE(boxen[0].stil, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter));
            QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        }
        if (fall == u"geaendert")
            QCOMPARE(boxen[1].text, uebernahmefrage(QStringLiteral("Datenverzeichnis"), neu, neusperre, false,
                                                    QStringLiteral("rechner-im-altbau")));
        if (!gewechselt) {
            QVERIFY(d.isVisible());
            QCOMPARE(d.SSTab1->currentIndex(), optionenseite::Daten);
            QCOMPARE(d.Label5->text(), alt);
            QCOMPARE(einstellungen.Daten, alt);
            QCOMPARE(iniText(), vorherIni);
            QCOMPARE(sperrinhaber(altsperre), QCoreApplication::applicationPid());
            if (laeuft)
                QCOMPARE(sperrinhaber(neusperre), laufend.prozess().processId());
            else if (pipe)
                QVERIFY(QFileInfo(neusperre).exists() && !QFileInfo(neusperre).isFile());
            else
                QCOMPARE(inhalt(neusperre), fall == u"geaendert" ? altbau : vorherNeu);
            return;
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(einstellungen.Daten, neu);
        QCOMPARE(wert(QStringLiteral("Verzeichnis"), QStringLiteral("Daten")), neu);
        QCOMPARE(sperrinhaber(neusperre), QCoreApplication::applicationPid());
        // One folder under two names keeps its one lock.
        QCOMPARE(QFileInfo::exists(altsperre), fall == u"eigenes" || fall == u"eigenessicht");
    }

    // The reopen list after an exit: only books open at the exit replace it.
    void wiederoeffnungsliste_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<QStringList>("offen");
        QTest::addColumn<QStringList>("danach");
        QTest::newRow("falsches Passwort") << 0 << QStringList() << QStringList{"a.dat", "weg.dat", "b.K00"};
        QTest::newRow("letztes Buch vorher geschlossen") << 1 << QStringList() << QStringList{"a.dat", "b.K00"};
        QTest::newRow("Bücher offen") << 1 << QStringList{"c.dat", "a.dat"} << QStringList{"c.dat", "a.dat"};
    }
    void wiederoeffnungsliste()
    {
        QFETCH(int, fall);
        QFETCH(QStringList, offen);
        QFETCH(QStringList, danach);
        katalog.namen = {QStringLiteral("Laser")};
        const auto pfad = [this](const QString &datei) { return ordner->filePath(datei); };
        for (const QString &datei : {QStringLiteral("a.dat"), QStringLiteral("b.K00"), QStringLiteral("c.dat")}) {
            QFile d(pfad(datei));
            QVERIFY(d.open(QIODevice::WriteOnly));
        }
        QStringList ini{QStringLiteral("[Allgemein]"), QStringLiteral("NBuchAutoload = 1"),
                        QStringLiteral("[Notenbücher]"), QStringLiteral("Buch0 = ") + pfad(QStringLiteral("a.dat")),
                        QStringLiteral("Buch1 = ") + pfad(QStringLiteral("weg.dat")),
                        QStringLiteral("Buch2 = ") + pfad(QStringLiteral("b.K00"))};
        if (fall == 0)
            ini << QStringLiteral("[User]") << QStringLiteral("Passwort = ") + passwortverschluesseln(QStringLiteral("Geheim"));
        iniSchreiben(ini + vollstaendig());
        const QString vorher = iniText();
        // The books of the list open as stand-ins.
        dienste().notenbuchErzeugen = [] { return nullptr; };
        dienste().korrekturbuchErzeugen = [] { return nullptr; };
        if (fall == 0) {
            QTimer::singleShot(0, this, [] {
                auto *p = qobject_cast<Passwort *>(QApplication::activeModalWidget());
                if (!p)
                    return;
                p->piepen = [] {};
                p->text1->setText(QStringLiteral("falsch"));
                p->Ok->click();
                for (int i = 0; i < 8; ++i)
                    p->Timer1_Timer();
            });
        }
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        if (fall == 0) {
            QCOMPARE(endecode, 0);
            QCOMPARE(iniText(), vorher);
        } else {
            for (const QString &datei : offen)
                new Buchfenster(QStringLiteral("Notenbuch"), pfad(datei));
            QVERIFY(!f.Hauptframe_MDIForm_QueryUnload());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QStringList liste;
        for (int i = 0;; ++i) {
            const QString w = wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(i));
            if (w == u"<fehlt>" || w.isEmpty())
                break;
            liste << QFileInfo(w).fileName();
        }
        QCOMPARE(liste, danach);
    }

    void buecherWiederOeffnen()
    {
        katalog.namen = {QStringLiteral("Laser")};
        QDir(ordner->path()).mkdir(QStringLiteral("b"));
        const QString a = ordner->filePath(QStringLiteral("b/7a-Mathe.dat"));
        const QString k = ordner->filePath(QStringLiteral("b/7a-Mathe.K05"));
        const QString weg = ordner->filePath(QStringLiteral("b/weg.dat"));
        const QString danach = ordner->filePath(QStringLiteral("b/8b-Physik.dat"));
        for (const QString &p : {a, k, danach}) {
            QFile d(p);
            QVERIFY(d.open(QIODevice::WriteOnly));
        }
        iniSchreiben({QStringLiteral("[Allgemein]"), QStringLiteral("NBuchAutoload = 1"), QStringLiteral("[Notenbücher]"),
                      QStringLiteral("Buch0 = ") + a, QStringLiteral("Buch1 = ") + k, QStringLiteral("Buch2 = ") + weg,
                      QStringLiteral("Buch3 = ") + danach, QStringLiteral("Buch5 = ") + a});
        QStringList geoeffnet;
        dienste().notenbuchErzeugen = [&] {
            geoeffnet << QStringLiteral("N:") + hauptfenster()->Tag;
            return nullptr;
        };
        dienste().korrekturbuchErzeugen = [&] {
            geoeffnet << QStringLiteral("K:") + hauptfenster()->Tag;
            return nullptr;
        };
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QCOMPARE(geoeffnet, (QStringList{QStringLiteral("N:") + a, QStringLiteral("K:") + k, QStringLiteral("N:") + danach}));
    }

    // The first showing activates the reopened books at most once, not each
    // in turn (every activation deactivates all the others); the last one is
    // active with its focus, none is left disabled, and each keeps its own
    // state: a maximised window does not hand it on to the active one.
    void ersteAnzeigeOhneReihumAktivierung_data()
    {
        QTest::addColumn<int>("maximiert"); // index of the window saved maximised, -1 none
        QTest::addColumn<int>("beimZeigen"); // activations while showing
        QTest::addColumn<bool>("vorher");    // each window activated as it opened
        QTest::newRow("normal") << -1 << 0 << true;
        QTest::newRow("eines maximiert") << 1 << 0 << true;
        // Books reopened at start wait for the showing: the last one opened is activated, once.
        QTest::newRow("keines aktiviert") << -1 << 1 << false;
        QTest::newRow("keines aktiviert, eines maximiert") << 1 << 1 << false;
    }
    void ersteAnzeigeOhneReihumAktivierung()
    {
        QFETCH(int, maximiert);
        QFETCH(int, beimZeigen);
        QFETCH(bool, vorher);
        katalog.namen = {QStringLiteral("Laser")};
        Hauptframe f;
        f.Hauptframe_MDIForm_Load();
        QList<QMdiSubWindow *> fenster;
        QList<QLineEdit *> felder;
        int aktivierungen = 0;
        for (int i = 0; i < 4; ++i) {
            auto *inhalt = new QWidget;
            felder << new QLineEdit(inhalt);
            fenster << f.bereich->addSubWindow(inhalt);
            connect(fenster.last(), &QMdiSubWindow::aboutToActivate, this, [&] { ++aktivierungen; });
            if (i == maximiert)
                fenster.last()->showMaximized();
            else
                fenster.last()->show();
            if (vorher)
                f.bereich->setActiveSubWindow(fenster.last());
        }
        const int zuvor = vorher ? 4 : 0;
        QCOMPARE(aktivierungen, zuvor);
        f.zustandanzeigen();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(aktivierungen, zuvor + beimZeigen);
        QCOMPARE(f.bereich->activeSubWindow(), fenster.last());
        QCOMPARE(f.focusWidget(), felder.last());
        for (int i = 0; i < fenster.size(); ++i) {
            QVERIFY(fenster[i]->isVisible() && fenster[i]->isEnabled());
            QCOMPARE(fenster[i]->isMaximized(), i == maximiert);
        }
        // Later the windows activate as always, and a maximised window hands
        // its state on to the one activated.
        aktivierungen = 0;
        f.bereich->setActiveSubWindow(fenster.first());
        QVERIFY(aktivierungen >= 1);
        QCOMPARE(f.bereich->activeSubWindow(), fenster.first());
        QCOMPARE(f.focusWidget(), felder.first());
        QCOMPARE(fenster.first()->isMaximized(), maximiert >= 0);
    }

    void beendenWaehrendUebertrag()
    {
        Hauptframe f;
        uebertragaktiv = true;
        QVERIFY(f.Hauptframe_MDIForm_QueryUnload());
        QVERIFY(!QFile::exists(ini()));
        uebertragaktiv = false;
    }

    void beendenMitAbbruchUndBuchliste()
    {
        einstellungen.NBuchAutoload = 1;
        iniSchreiben({QStringLiteral("[Notenbücher]"), QStringLiteral("Buch0 = alt0"), QStringLiteral("Buch1 = alt1"),
                      QStringLiteral("Buch2 = alt2"), QStringLiteral("Buch3 = alt3"), QStringLiteral("Buch4 = alt4")});
        Hauptframe f;
        QPointer<Buchfenster> eins = new Buchfenster(QStringLiteral("Notenbuch"), QStringLiteral("/d/eins.dat"));
        QPointer<Buchfenster> zwei = new Buchfenster(QStringLiteral("Korrekturbuch"), QStringLiteral("/d/eins.k00"), true);
        QPointer<Buchfenster> drei = new Buchfenster(QStringLiteral("Notenbuch"), QStringLiteral("/d/drei.dat"));
        QVERIFY(f.Hauptframe_MDIForm_QueryUnload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(eins.isNull());
        QVERIFY(!zwei.isNull());
        QVERIFY(!drei.isNull());
        QVERIFY(!beendenabgebrochen);
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch1")), QStringLiteral("/d/eins.k00"));
        // Written whole, with the book the exit did not reach (still open): no
        // older entry stays behind them.
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch2")), QStringLiteral("/d/drei.dat"));
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch3")), QStringLiteral("<fehlt>"));
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch4")), QStringLiteral("<fehlt>"));

        zwei->m_abbrechen = false;
        QVERIFY(!f.Hauptframe_MDIForm_QueryUnload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(zwei.isNull() && drei.isNull());
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch0")), QStringLiteral("/d/eins.k00"));
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch1")), QStringLiteral("/d/drei.dat"));
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch2")), QStringLiteral("<fehlt>"));
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch4")), QStringLiteral("<fehlt>"));
    }

    void beendenOhneAutoloadLaesstListe()
    {
        iniSchreiben({QStringLiteral("[Notenbücher]"), QStringLiteral("Buch0 = alt0")});
        Hauptframe f;
        new Buchfenster(QStringLiteral("Notenbuch"), QStringLiteral("/d/eins.dat"));
        QVERIFY(!f.Hauptframe_MDIForm_QueryUnload());
        QCOMPARE(wert(QStringLiteral("Notenbücher"), QStringLiteral("Buch0")), QStringLiteral("alt0"));
    }

    // A settings file that cannot be written is reported once at the exit; the exit goes on.
    void beendenMeldetSchreibfehler()
    {
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("kestro.ini")));
        einstellungen.NBuchAutoload = 1;
        Hauptframe f;
        new Buchfenster(QStringLiteral("Notenbuch"), QStringLiteral("/d/eins.dat"));
        meldungstest::starten({1});
        QVERIFY(!f.Hauptframe_MDIForm_QueryUnload());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QVERIFY(m.text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n")));
        QCOMPARE(m.stil, -16);
        QCOMPARE(m.titel, QStringLiteral("Fehler"));
    }

    void platzierungOhneDrift()
    {
        katalog.namen = {QStringLiteral("Laser")};
        {
            Hauptframe f;
            f.Hauptframe_MDIForm_Load();
            f.show();
            // Inside the test screen (800 x 800): a placement beyond it is brought in at the start.
            f.setGeometry(40, 30, 700, 500);
            QVERIFY(!f.Hauptframe_MDIForm_QueryUnload());
        }
        QCOMPARE(wert(QStringLiteral("Position"), QStringLiteral("Windowstate")), QStringLiteral("0"));
        const QString links = wert(QStringLiteral("Position"), QStringLiteral("Left"));
        const QString breite = wert(QStringLiteral("Position"), QStringLiteral("Width"));
        {
            Hauptframe g;
            g.Hauptframe_MDIForm_Load();
            g.zustandanzeigen();
            g.showMaximized();
            QVERIFY(!g.Hauptframe_MDIForm_QueryUnload());
        }
        QCOMPARE(wert(QStringLiteral("Position"), QStringLiteral("Windowstate")), QStringLiteral("2"));
        QCOMPARE(wert(QStringLiteral("Position"), QStringLiteral("Left")), links);
        QCOMPARE(wert(QStringLiteral("Position"), QStringLiteral("Width")), breite);
        Hauptframe h;
        h.Hauptframe_MDIForm_Load();
        QCOMPARE(h.fensterzustand, 2);
    }

    // The program's dialogs have no default buttons, so that Enter in a box
    // presses none: a focused button still takes Return and Enter.
    void knopfNimmtEingabetaste()
    {
        Hauptframe f;
        QDialog d;
        auto *k = new QPushButton(QStringLiteral("Fertig"), &d);
        k->setAutoDefault(false);
        int gedrueckt = 0;
        connect(k, &QPushButton::clicked, &d, [&gedrueckt] { ++gedrueckt; });
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(k, Qt::Key_Return);
        QTest::keyClick(k, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(gedrueckt, 2);
    }

    // Every picture of the image list is there and its own; windows carry the program's icon.
    void knopfbilder()
    {
        Hauptframe f;
        const QList<int> nummern = knopfbildnummern();
        QCOMPARE(nummern, (QList<int>{knopfbild::Ok, knopfbild::Abbruch, knopfbild::Drucken, knopfbild::Gewichte,
                                      knopfbild::Kalender, knopfbild::Linksbuendig, knopfbild::Zentriert,
                                      knopfbild::Rechtsbuendig, knopfbild::Loeschen, knopfbild::Standardliste,
                                      knopfbild::SpalteEinfuegen, knopfbild::SpalteEntfernen, knopfbild::Uhr,
                                      knopfbild::Hintergrundfarbe, knopfbild::Schriftfarbe, knopfbild::Fett,
                                      knopfbild::Kursiv, knopfbild::Unterstrichen, knopfbild::Hinzufuegen,
                                      knopfbild::Schluessel, knopfbild::Neu, knopfbild::Hilfe}));
        QList<QImage> bilder;
        for (const int n : nummern) {
            const QImage bild = f.IL(n).pixmap(16, 16).toImage();
            QVERIFY2(!bild.isNull(), qPrintable(QString::number(n)));
            QVERIFY2(!bilder.contains(bild), qPrintable(QString::number(n)));
            bilder << bild;
        }
        QVERIFY(f.IL(23).isNull());
        // The pictures beside a caption leave their sides free: the caption
        // keeps its distance. Checked at both sizes drawn.
        for (const int n : {knopfbild::Gewichte, knopfbild::Drucken, knopfbild::Standardliste})
            for (const int groesse : {16, 32}) {
                const QImage bild = f.IL(n).pixmap(groesse, groesse).toImage();
                for (int y = 0; y < bild.height(); ++y)
                    QVERIFY2(qAlpha(bild.pixel(0, y)) == 0 && qAlpha(bild.pixel(bild.width() - 1, y)) == 0,
                             qPrintable(QStringLiteral("%1, %2 Pixel, Zeile %3").arg(n).arg(groesse).arg(y)));
            }
        QCOMPARE(QApplication::windowIcon().cacheKey(), programmbild().cacheKey());
        QCOMPARE(f.windowIcon().cacheKey(), programmbild().cacheKey());
    }

    // The maker's link says so when no browser takes it.
    void herstellerseite_data()
    {
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("Browser da") << true;
        QTest::newRow("kein Browser") << false;
    }
    void herstellerseite()
    {
        QFETCH(bool, geoeffnet);
        QUrl adresse;
        const auto vorher = webseitenoeffner();
        webseitenoeffner() = [&](const QUrl &u) {
            adresse = u;
            return geoeffnet;
        };
        meldungstest::starten({1});
        Hauptframe f;
        f.Hauptframe_ulmex_Click();
        webseitenoeffner() = vorher;
        QCOMPARE(adresse, QUrl(QString::fromLatin1(herstelleradresse)));
        QCOMPARE(meldungstest::protokoll().size(), geoeffnet ? 0 : 1);
        if (!geoeffnet) {
            QCOMPARE(meldungstest::protokoll().first().text, keinbrowsermeldung());
            QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral("Hinweis"));
            QVERIFY(keinbrowsermeldung().startsWith(QStringLiteral("Es wurde kein Webbrowser gefunden")));
        }
        meldungstest::starten({});
    }

    void menues()
    {
        Hauptframe f;
        QStringList gefunden;
        std::function<void(const QList<QAction *> &, const QString &)> sammeln = [&](const QList<QAction *> &aktionen,
                                                                                     const QString &einzug) {
            for (QAction *a : aktionen) {
                gefunden << QStringLiteral("%1%2|%3|%4")
                                .arg(einzug, a->isSeparator() ? QStringLiteral("-") : a->text(), a->objectName(),
                                     a->property("HelpContextID").toString());
                if (a->menu())
                    sammeln(a->menu()->actions(), einzug + u'.');
            }
        };
        sammeln(f.menuWidget()->findChild<QMenuBar *>()->actions(), QString());
        const QStringList erwartet = {
            "&Datei|Datei_Hauptframe|1201",
            ".&Neues Notenbuch|neueklasse_Datei_Hauptframe|1201",
            "..Notenbuch &selbst anlegen|manuell_neueklasse_Datei_Hauptframe|1202",
            "..-|strichdateim|1202",
            "..Notenbuch von &Datenträger|Vondisk_neueklasse_Datei_Hauptframe|1202",
            ".-|strich0_Datei_Hauptframe|1201",
            ".Notenbuch &öffnen|Klasseoeffnen_Datei_Hauptframe|1201",
            ".-|strich1_Datei_Hauptframe|1201",
            ".Import/Export|Imp_Exp_Datei_Hauptframe|1201",
            "..Import|Imp_Datei_Hauptframe|1203",
            "..-|strich4_Datei_Hauptframe|1203",
            "..Export|Exp_Datei_Hauptframe|1203",
            "..-|strich5_Datei_Hauptframe|1203",
            "..Webimport (für Experten)|webimp_m|1203",
            ".-|strich2_Datei_Hauptframe|1201",
            ".Notenbuch &löschen|Klasselöschen_Datei_Hauptframe|1201",
            ".-|strich3_Datei_Hauptframe|1201",
            ".&Beenden|Beenden_Datei_Hauptframe|1201",
            "&Optionen|Optionen_Hauptframe|1101",
            "&Jahresabschluss|jahresabschluss_hauptframe|1401",
            "&PDA Unterstützung|HF_PDA|1301",
            ".Notenbücher zum PDA &senden|HF_NB_zum_PDA|1301",
            ".-|HF_Strich1_PDA|1301",
            ".Notenbücher vom PDA &holen|HF_NB_von_PDA|1301",
            ".-|HF_Strich2_PDA|1301",
            ".Notenbücher auf dem PDA &löschen|HF_NB_von_PDA_loe|1301",
            "&Android Unterstützung|HF_Android|0",
            ".Notenbücher zum Androidgerät senden|HF_Android_send|0",
            ".-|HF_Android_strich1|0",
            ".Notenbücher vom Androidgerät empfangen|HF_Android_get|0",
            ".-|HF_Android_strich2|0",
            ".Notenbücher vom Androidgerät löschen|HF_Android_del|0",
            "&Update|HF_update|0",
            "&Hilfe|Hilfe_Hauptframe|1501",
            ".&Inhalt|inhalt_Hilfe_Hauptframe|1501",
            ".Inde&x|index_Hilfe_Hauptframe|1501",
            ".-|Strich1_Hilfe_Hauptframe|1501",
            ".&Suchen|suchen_Hilfe_Hauptframe|1501",
            ".-|Strich2_Hilfe_Hauptframe|1501",
            ".In&fo|Info_Hilfe_Hauptframe|1501",
            ".-|Strich3_Hilfe_Hauptframe|1501",
            ".Kestro Software|ulmex|1501",
        };
        QCOMPARE(gefunden, erwartet);
        f.Hauptframe_MDIForm_Activate();
        QVERIFY(!f.ulmex->icon().isNull());
        // Commands whose windows are not there yet stay disabled.
        QVERIFY(!f.Optionen_Hauptframe->isEnabled());
        QVERIFY(!f.HF_PDA->menuAction()->isEnabled());
        dienste().Optionen = [] {};
        f.befehlefreigeben();
        QVERIFY(f.Optionen_Hauptframe->isEnabled());
        // The settings dialog makes the handheld menu available once the app is installed.
        f.handheldmenuefreigeben();
        QVERIFY(f.HF_PDA->menuAction()->isEnabled());
    }

    void handheldmenue_data()
    {
        QTest::addColumn<QString>("verzeichnis"); // the handheld's program folder in the settings file
        QTest::addColumn<bool>("suchen");         // "Beginnen" on the handheld page
        QTest::addColumn<bool>("frei");
        QTest::newRow("gefunden") << "" << true << true;
        QTest::newRow("kein Ordner") << "" << false << false;
        QTest::newRow("gespeichert") << "\\Programme" << false << true;
    }
    // The handheld menu is available exactly when the program folder is
    // known: after "Fertig" in the settings as after the next start.
    void handheldmenue()
    {
        QFETCH(QString, verzeichnis);
        QFETCH(bool, suchen);
        QFETCH(bool, frei);
        QTemporaryDir pda;
        QVERIFY(QDir(pda.path()).mkpath(QStringLiteral("Program Files")));
        Handheldfake geraet(pda.path());
        handheldsetzen(&geraet);
        const auto ohneGeraet = qScopeGuard([] { handheldsetzen(nullptr); });
        katalog.namen = {QStringLiteral("Laser")};
        QStringList zeilen = vollstaendig();
        zeilen << QStringLiteral("[User]") << QStringLiteral("Name = Frau Huber") << QStringLiteral("Schule = Am Turm");
        if (!verzeichnis.isEmpty())
            zeilen << QStringLiteral("[PDA]") << QStringLiteral("Programmverzeichnis = ") + verzeichnis;
        iniSchreiben(zeilen);
        {
            Hauptframe f;
            f.Hauptframe_MDIForm_Load();
            QCOMPARE(f.HF_PDA->menuAction()->isEnabled(), !verzeichnis.isEmpty());
            Optionen d(&f);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            if (suchen) {
                d.SSTab1->setCurrentIndex(optionenseite::Pda);
                QTest::mouseClick(d.OK1, Qt::LeftButton);
                QCOMPARE(einstellungen.Programmverzeichnis, QStringLiteral("\\Program Files"));
            }
            d.Ok->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(f.HF_PDA->menuAction()->isEnabled(), frei);
        }
        einstellungen = Einstellungen{};
        Hauptframe g;
        g.Hauptframe_MDIForm_Load();
        QCOMPARE(g.HF_PDA->menuAction()->isEnabled(), frei);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    void fensterAnordnen()
    {
        Hauptframe f;
        const QList<QMdiSubWindow *> fenster = mitFenstern(f, 3);
        const QRect flaeche = f.bereich->viewport()->rect();
        f.fensteranordnen(1);
        QCOMPARE(fenster[1]->geometry().top(), flaeche.height() / 3);
        QCOMPARE(fenster[2]->geometry().bottom(), flaeche.bottom());
        QCOMPARE(fenster[0]->width(), flaeche.width());
        f.fensteranordnen(2);
        QCOMPARE(fenster[1]->geometry().left(), flaeche.width() / 3);
        QCOMPARE(fenster[0]->height(), flaeche.height());
        fenster[0]->showMinimized();
        fenster[2]->showMinimized();
        f.fensteranordnen(3);
        QCOMPARE(fenster[0]->geometry().bottom(), flaeche.bottom());
        QCOMPARE(fenster[2]->geometry().left(), fenster[0]->geometry().right() + 1);
    }

    void fensterUeberlappend()
    {
        Hauptframe f;
        const QList<QMdiSubWindow *> fenster = mitFenstern(f, 4);
        fenster[1]->showMaximized();
        const QRect flaeche = f.bereich->viewport()->rect();
        f.fensteranordnen(0);
        const QList<QMdiSubWindow *> stapel = f.bereich->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stapel.size(), 4);
        const int schritt = stapel[1]->y() - stapel[0]->y();
        QVERIFY(schritt > 0);
        for (int i = 0; i < 4; ++i) {
            QMdiSubWindow *w = stapel[i];
            QVERIFY(!w->isMaximized());
            // One title bar further down and right each; all of the same
            // usable size, the whole stack inside the area.
            QCOMPARE(w->pos(), QPoint(i * schritt, i * schritt));
            QCOMPARE(w->size(), stapel[0]->size());
            QVERIFY2(w->width() >= flaeche.width() / 2 && w->height() >= flaeche.height() / 2,
                     qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
            QVERIFY(flaeche.contains(w->geometry()));
        }
        QCOMPARE(stapel[3]->geometry().bottomRight(), flaeche.bottomRight());

        // More windows than the area holds start again at the top left.
        for (int i = 0; i < 30; ++i)
            f.bereich->addSubWindow(new QWidget)->show();
        f.fensteranordnen(0);
        for (QMdiSubWindow *w : f.bereich->subWindowList()) {
            QVERIFY(flaeche.contains(w->geometry()));
            QVERIFY(w->width() >= flaeche.width() / 2 && w->height() >= flaeche.height() / 2);
        }
    }

    void befehleUndTag()
    {
        Hauptframe f;
        QStringList aufrufe;
        dienste().NB_von_Android = [&] {
            aufrufe << QStringLiteral("Android ") + f.Tag;
            f.Tag = QStringLiteral("x");
        };
        dienste().NB_von_PDA = [&] { aufrufe << QStringLiteral("PDA ") + f.Tag; };
        dienste().NB_VonDisk_Info = [&] { f.Tag = QStringLiteral("C"); };
        dienste().NB_Vondisk = [&] { aufrufe << QStringLiteral("Vondisk"); };
        f.Hauptframe_HF_Android_get_Click();
        QVERIFY(f.Tag.isEmpty());
        meldungstest::starten({2, 1});
        f.Hauptframe_HF_NB_von_PDA_Click();
        f.Hauptframe_HF_NB_von_PDA_loe_Click();
        f.Hauptframe_Vondisk_neueklasse_Datei_Hauptframe_Click();
        QCOMPARE(aufrufe, (QStringList{QStringLiteral("Android AI"), QStringLiteral("PDA L")}));
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0].stil, -305);
        QCOMPARE(m[0].titel, QStringLiteral("Sicherheitsabfrage"));
    }
};

QTEST_MAIN(TstHauptframe)
#include "tst_hauptframe.moc"
