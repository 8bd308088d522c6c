#pragma once
// One place by two paths, as a share mounted twice or a second mount of the
// same disk gives it: a test function of this test program runs once more
// in a private user and mount namespace of its own, in which a folder is
// bind-mounted at a second place. Nothing outside that run sees the mount,
// and it goes with the run. Needs unshare and mount (util-linux) and a
// system that grants unprivileged user namespaces; otherwise the caller skips.
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace namensraum {

inline const char *kennung() { return "KESTRO_TEST_NAMENSRAUM"; }

// True in the run inside the namespace.
inline bool innen() { return qEnvironmentVariableIsSet(kennung()); }

struct Lauf {
    QString verwehrt; // why the system gives no such namespace; empty when the run took place
    int code = -1;    // the inner run's exit code: 0 when its checks passed
    QString ausgabe;  // what the inner run wrote
};

// Runs the current test function (and data row) with ordner also reachable at
// einhaengepunkt (an existing empty folder); werte go into the inner run's
// environment.
inline Lauf zweiterpfad(const QString &ordner, const QString &einhaengepunkt,
                        const QList<QPair<QString, QString>> &werte)
{
    Lauf lauf;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
    if (unshare.isEmpty() || mount.isEmpty()) {
        lauf.verwehrt = QStringLiteral("unshare or mount (util-linux) is missing");
        return lauf;
    }
    QString funktion = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        funktion += u':' + QString::fromUtf8(QTest::currentDataTag());

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(kennung()), QStringLiteral("1"));
    for (const auto &[name, wert] : werte)
        umgebung.insert(name, wert);
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The marker tells a namespace or mount the system refused from a test
    // that failed inside.
    const QString marke = QStringLiteral("kestro: im eigenen Namensraum");
    const QString skript = QStringLiteral("\"$1\" --bind \"$2\" \"$3\" || exit 77; echo \"$4\"; exec \"$5\" \"$6\"");
    p.start(unshare, {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                      QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), skript, QStringLiteral("sh"),
                      mount, ordner, einhaengepunkt, marke, QCoreApplication::applicationFilePath(), funktion});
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

} // namespace namensraum

// Runs the current test function inside the namespace (see above) and checks
// that it passed there; skips the test, naming the reason, where the system
// grants no such namespace.
#define IM_ZWEITEN_PFAD(ordner, einhaengepunkt, werte)                                                              \
    do {                                                                                                            \
        const namensraum::Lauf lauf_ = namensraum::zweiterpfad((ordner), (einhaengepunkt), (werte));                \
        if (!lauf_.verwehrt.isEmpty())                                                                              \
            QSKIP(qPrintable(QStringLiteral("no private mount namespace: ") + lauf_.verwehrt));                    \
        QVERIFY2(lauf_.code == 0, qPrintable(QStringLiteral("inside the namespace:\n") + lauf_.ausgabe));          \
    } while (false)
