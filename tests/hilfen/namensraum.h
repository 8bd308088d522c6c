#pragma once
// One place by two paths, as a share mounted twice or a second mount of the
// same disk gives it: a test function of this test program runs once more
// in a private user, mount and process namespace of its own, in which a folder
// is mounted at a second place. Nothing outside that run sees the mount, and
// it goes with the run (a FUSE daemon with it). Needs unshare and mount
// (util-linux), for a FUSE view bindfs and /dev/fuse, and a system that grants
// unprivileged user namespaces; otherwise the caller skips. The mounts that
// other users reach too are made by root itself, without a user namespace.
// Also: a test function run once more as an ordinary user, for a test run by
// root that needs file modes to bind it (OHNE_VORRECHTE).
#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace namensraum {

inline const char *kennung() { return "KESTRO_TEST_NAMENSRAUM"; }

// True in the run inside the namespace.
inline bool innen() { return qEnvironmentVariableIsSet(kennung()); }

// How the folder is reached at its second place.
enum class Einhaengung {
    Bind,     // a bind mount: the same device number, as one server's share mounted twice shows it
    Fuse,     // a FUSE view (bindfs) with a device number of its own, as sshfs or a second NFS or CIFS mount
    NurLesen, // a read-only bind mount, as a write-protected stick
    Klein,    // a tmpfs of its own of 256 KiB at the second place, soon full (the folder is not used)
    Knapp,    // a tmpfs of its own of 64 inodes at the second place, for a test to fill to its last file
    // Only for root, as other users reach them:
    FuseFuerAlle, // a FUSE view as Fuse
    Btrfs,        // a btrfs of its own at the second place, on a loop device (its image in the folder)
};

struct Lauf {
    QString verwehrt; // why the system gives no such namespace; empty when the run took place
    int code = -1;    // the inner run's exit code: 0 when its checks passed
    QString ausgabe;  // what the inner run wrote
};

// The current test function and data row, as the test program takes it to run only that.
inline QString testfunktion()
{
    QString funktion = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        funktion += u':' + QString::fromUtf8(QTest::currentDataTag());
    return funktion;
}

// p set up for the inner run: marked as such, werte in its environment, its
// output and errors in one.
inline void innenlauf(QProcess &p, const QList<QPair<QString, QString>> &werte)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(kennung()), QStringLiteral("1"));
    for (const auto &[name, wert] : werte)
        umgebung.insert(name, wert);
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::MergedChannels);
}

// Runs the current test function (and data row) with ordner also reachable at
// einhaengepunkt (an existing empty folder) as art says; werte go into the
// inner run's environment.
inline Lauf zweiterpfad(const QString &ordner, const QString &einhaengepunkt,
                        const QList<QPair<QString, QString>> &werte, Einhaengung art = Einhaengung::Bind)
{
    Lauf lauf;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
    if (unshare.isEmpty() || mount.isEmpty()) {
        lauf.verwehrt = QStringLiteral("unshare or mount (util-linux) is missing");
        return lauf;
    }
    QString einhaengen = QStringLiteral("mount --bind \"$1\" \"$2\"");
    if (art == Einhaengung::NurLesen)
        einhaengen += QStringLiteral(" && mount -o remount,bind,ro \"$2\"");
    if (art == Einhaengung::Klein)
        einhaengen = QStringLiteral("mount -t tmpfs -o size=256k kestro \"$2\"");
    if (art == Einhaengung::Knapp)
        einhaengen = QStringLiteral("mount -t tmpfs -o nr_inodes=64,mode=0755 kestro \"$2\"");
    const bool fuerAlle = art == Einhaengung::FuseFuerAlle || art == Einhaengung::Btrfs;
    if (fuerAlle && ::geteuid() != 0) {
        lauf.verwehrt = QStringLiteral("only root mounts a file system that other users reach");
        return lauf;
    }
    if (art == Einhaengung::Btrfs) {
        if (QStandardPaths::findExecutable(QStringLiteral("mkfs.btrfs")).isEmpty()) {
            lauf.verwehrt = QStringLiteral("mkfs.btrfs (Debian package btrfs-progs) is missing");
            return lauf;
        }
        einhaengen = QStringLiteral("truncate -s 128M \"$1/btrfs.img\" && mkfs.btrfs -q \"$1/btrfs.img\" >/dev/null "
                                    "&& mount -o loop \"$1/btrfs.img\" \"$2\"");
    }
    if (art == Einhaengung::Fuse || art == Einhaengung::FuseFuerAlle) {
        if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()) {
            lauf.verwehrt = QStringLiteral("bindfs (Debian package bindfs) is missing");
            return lauf;
        }
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            lauf.verwehrt = QStringLiteral("there is no /dev/fuse");
            return lauf;
        }
        einhaengen = fuerAlle ? QStringLiteral("bindfs -o allow_other \"$1\" \"$2\"")
                              : QStringLiteral("bindfs --no-allow-other \"$1\" \"$2\"");
    }
    QProcess p;
    innenlauf(p, werte);
    // The marker tells a namespace or mount the system refused from a test
    // that failed inside. The shell stays the namespace's first process, so
    // that everything in it (a FUSE daemon) ends when it ends.
    const QString marke = QStringLiteral("kestro: im eigenen Namensraum");
    const QString skript = QStringLiteral("{ %1; } || exit 77; echo \"$3\"; \"$4\" \"$5\"").arg(einhaengen);
    const QStringList benutzer =
        fuerAlle ? QStringList() : QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user")};
    p.start(unshare, benutzer
                         + QStringList{QStringLiteral("--mount"), QStringLiteral("--pid"), QStringLiteral("--fork"),
                                       QStringLiteral("--kill-child"), QStringLiteral("--"), QStringLiteral("/bin/sh"),
                                       QStringLiteral("-c"), skript, QStringLiteral("sh"), ordner, einhaengepunkt,
                                       marke, QCoreApplication::applicationFilePath(), testfunktion()});
    if (!p.waitForFinished(-1)) {
        lauf.verwehrt = QStringLiteral("unshare did not run: ") + p.errorString();
        return lauf;
    }
    lauf.ausgabe = QString::fromLocal8Bit(p.readAll());
    if (!lauf.ausgabe.contains(marke)) {
        lauf.verwehrt = lauf.ausgabe.trimmed();
        return lauf;
    }
    lauf.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return lauf;
}

// Whether a file's mode binds this process, as it binds an ordinary user:
// a file of its own without any permission cannot be opened. Root (or a
// process with the capability to override modes) reads it all the same.
inline bool rechtegelten()
{
    const QTemporaryDir ordner;
    const QByteArray pfad = QFile::encodeName(ordner.filePath(QStringLiteral("gesperrt")));
    const int neu = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0);
    if (neu < 0)
        return false;
    ::close(neu);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES;
    ::close(fd);
    return false;
}

// Runs the current test function (and data row) once more as an ordinary
// user whom file modes bind: user 4711 without privileges in a user
// namespace of its own (its files are root's outside), or, where the system
// grants no such namespace, root without the capabilities that override
// modes; werte go into its environment.
inline Lauf ohnevorrechte(const QList<QPair<QString, QString>> &werte)
{
    Lauf lauf;
    const QStringList wege[] = {
        {QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-user=4711"),
         QStringLiteral("--map-group=4711"), QStringLiteral("--")},
        {QStringLiteral("setpriv"), QStringLiteral("--inh-caps=-dac_override,-dac_read_search"),
         QStringLiteral("--bounding-set=-dac_override,-dac_read_search"), QStringLiteral("--")},
    };
    QStringList vorsatz;
    for (const QStringList &weg : wege) {
        QProcess probe;
        probe.start(weg.first(), weg.mid(1) + QStringList{QStringLiteral("true")});
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) {
            vorsatz = weg;
            break;
        }
        lauf.verwehrt += weg.first() + QStringLiteral(": ") + QString::fromLocal8Bit(probe.readAllStandardError())
                         + probe.errorString() + u'\n';
    }
    if (vorsatz.isEmpty())
        return lauf;
    lauf.verwehrt.clear();
    QProcess p;
    innenlauf(p, werte);
    p.start(vorsatz.first(), vorsatz.mid(1) + QStringList{QCoreApplication::applicationFilePath(), testfunktion()});
    if (!p.waitForFinished(-1)) {
        lauf.verwehrt = vorsatz.first() + QStringLiteral(" did not run: ") + p.errorString();
        return lauf;
    }
    lauf.ausgabe = QString::fromLocal8Bit(p.readAll());
    lauf.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return lauf;
}

} // namespace namensraum

// Runs the current test function inside the namespace (see above) and checks
// that it passed there; skips the test, naming the reason, where the system
// grants no such namespace.
#define IM_ZWEITEN_PFAD(ordner, einhaengepunkt, werte, ...)                                                         \
    do {                                                                                                            \
        const namensraum::Lauf lauf_ =                                                                              \
            namensraum::zweiterpfad((ordner), (einhaengepunkt), (werte) __VA_OPT__(, ) __VA_ARGS__);                \
        if (!lauf_.verwehrt.isEmpty())                                                                              \
            QSKIP(qPrintable(QStringLiteral("no private mount namespace: ") + lauf_.verwehrt));                    \
        QVERIFY2(lauf_.code == 0, qPrintable(QStringLiteral("inside the namespace:\n") + lauf_.ausgabe));          \
    } while (false)

// The rest of the current test function runs where file modes bind it, as
// they bind a teacher's account: here where they do already, otherwise once
// more as an ordinary user (see ohnevorrechte), whose run must pass; the
// caller then returns at once. Skips where neither way is open.
#define OHNE_VORRECHTE(werte)                                                                                       \
    do {                                                                                                            \
        if (namensraum::rechtegelten())                                                                             \
            break;                                                                                                  \
        QVERIFY2(!namensraum::innen(), "file modes do not bind the run meant to be without privileges");            \
        const namensraum::Lauf lauf_ = namensraum::ohnevorrechte(werte);                                            \
        if (!lauf_.verwehrt.isEmpty())                                                                              \
            QSKIP(qPrintable(QStringLiteral("cannot run as an ordinary user: ") + lauf_.verwehrt));                 \
        QVERIFY2(lauf_.code == 0, qPrintable(QStringLiteral("as an ordinary user:\n") + lauf_.ausgabe));            \
        return;                                                                                                     \
    } while (false)
