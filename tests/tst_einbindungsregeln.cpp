// Checks what each source folder may include, so that the layers stay as the
// house layout says: core/ is widget-free and includes nothing of ours but
// itself, platform/ builds only on core/, the window kit and the print base
// build on those two, subsystems reach each other only through core/, and
// only app/ and main.cpp know the main window's class.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QMap>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

const QStringList eigeneOrdner = {QStringLiteral("core"),     QStringLiteral("platform"),
                                  QStringLiteral("widgets"),  QStringLiteral("printing"),
                                  QStringLiteral("app"),      QStringLiteral("gradebook"),
                                  QStringLiteral("gradebook_setup"), QStringLiteral("correction"),
                                  QStringLiteral("settings"), QStringLiteral("exchange"),
                                  QStringLiteral("library"),  QStringLiteral("tests"),
                                  QStringLiteral("bench")};

const QStringList subsysteme = {QStringLiteral("gradebook"), QStringLiteral("gradebook_setup"),
                                QStringLiteral("correction"), QStringLiteral("settings"),
                                QStringLiteral("exchange")};

// The folders a source folder may include besides itself.
QStringList erlaubt(const QString &ordner)
{
    if (ordner == QLatin1String("core"))
        return {};
    if (ordner == QLatin1String("platform"))
        return {QStringLiteral("core")};
    if (ordner == QLatin1String("widgets") || ordner == QLatin1String("printing"))
        return {QStringLiteral("core"), QStringLiteral("platform")};
    if (subsysteme.contains(ordner))
        return {QStringLiteral("core"), QStringLiteral("platform"), QStringLiteral("widgets"),
                QStringLiteral("printing")};
    if (ordner == QLatin1String("library"))
        return {QStringLiteral("core"), QStringLiteral("platform"), QStringLiteral("widgets")};
    return eigeneOrdner; // app/, tests/, bench/ and the composition root
}

struct Einbindung {
    QString datei; // relative to the source tree
    int zeile = 0;
    QString ziel;  // what stands between the quotes or brackets
    bool eigen = false;
};

// The includes of every source file below the given folders ("" = main.cpp).
QList<Einbindung> einbindungen(const QDir &wurzel, const QStringList &ordner)
{
    static const QRegularExpression muster(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    QList<Einbindung> liste;
    QStringList dateien;
    for (const QString &o : ordner) {
        QDirIterator it(wurzel.filePath(o), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            dateien << wurzel.relativeFilePath(it.next());
    }
    dateien << QStringLiteral("main.cpp");
    for (const QString &d : std::as_const(dateien)) {
        QFile f(wurzel.filePath(d));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        int nr = 0;
        while (!f.atEnd()) {
            const QString zeile = QString::fromUtf8(f.readLine());
            ++nr;
            const auto m = muster.match(zeile);
            if (m.hasMatch())
                liste.append({d, nr, m.captured(2), m.captured(1) == QLatin1String("\"")});
        }
    }
    return liste;
}

QString ordnerVon(const QString &datei)
{
    const int s = datei.indexOf(QLatin1Char('/'));
    return s < 0 ? QString() : datei.left(s);
}

// Breaches of the folder rules, one line each.
QStringList verstoesse(const QDir &wurzel, const QStringList &ordner)
{
    const QString qtKopf = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    QStringList fehler;
    for (const Einbindung &e : einbindungen(wurzel, ordner)) {
        const QString von = ordnerVon(e.datei);
        const QString ort = QStringLiteral("%1:%2 includes %3").arg(e.datei).arg(e.zeile).arg(e.ziel);
        if (e.eigen) {
            const QString nach = ordnerVon(e.ziel);
            if (!eigeneOrdner.contains(nach))
                continue; // a file beside the includer (moc output, test helpers)
            if (nach != von && !erlaubt(von).contains(nach))
                fehler << ort + QStringLiteral(" (") + von + QStringLiteral("/ may not include ") + nach +
                              QStringLiteral("/)");
            if (e.ziel == QLatin1String("app/hauptframe.h") && von != QLatin1String("app") &&
                !e.datei.startsWith(QLatin1String("tests/app/")) && e.datei != QLatin1String("main.cpp"))
                fehler << ort + QStringLiteral(" (only app/ and main.cpp know the main window's class)");
        } else if (von == QLatin1String("core") && e.ziel.startsWith(QLatin1Char('Q'))) {
            // core/ is widget-free: a Qt class header must come from QtCore or QtGui.
            const QString name = e.ziel.section(QLatin1Char('/'), -1);
            if (!QFileInfo::exists(qtKopf + QStringLiteral("/QtCore/") + name) &&
                !QFileInfo::exists(qtKopf + QStringLiteral("/QtGui/") + name))
                fehler << ort + QStringLiteral(" (core/ uses only QtCore and QtGui)");
        }
    }
    return fehler;
}

// Source modules (a header with its source) that include each other, directly
// or around a ring: each ring once, its members sorted.
QStringList ringe(const QDir &wurzel, const QStringList &ordner)
{
    auto modul = [](const QString &datei) { return datei.left(datei.lastIndexOf(QLatin1Char('.'))); };
    QMap<QString, QSet<QString>> kanten;
    for (const Einbindung &e : einbindungen(wurzel, ordner)) {
        if (!e.eigen || !eigeneOrdner.contains(ordnerVon(e.ziel)))
            continue;
        const QString von = modul(e.datei), nach = modul(e.ziel);
        if (von != nach)
            kanten[von].insert(nach);
    }
    // Tarjan's strongly connected components.
    QMap<QString, int> index, tief;
    QStringList stapel;
    QSet<QString> aufStapel;
    QStringList gefunden;
    int zaehler = 0;
    std::function<void(const QString &)> besuchen = [&](const QString &v) {
        index[v] = tief[v] = zaehler++;
        stapel << v;
        aufStapel.insert(v);
        for (const QString &w : kanten.value(v)) {
            if (!index.contains(w)) {
                besuchen(w);
                tief[v] = qMin(tief[v], tief[w]);
            } else if (aufStapel.contains(w)) {
                tief[v] = qMin(tief[v], index[w]);
            }
        }
        if (tief[v] == index[v]) {
            QStringList ring;
            QString w;
            do {
                w = stapel.takeLast();
                aufStapel.remove(w);
                ring << w;
            } while (w != v);
            if (ring.size() > 1) {
                ring.sort();
                gefunden << ring.join(QStringLiteral(" <-> "));
            }
        }
    };
    for (auto it = kanten.cbegin(); it != kanten.cend(); ++it)
        if (!index.contains(it.key()))
            besuchen(it.key());
    gefunden.sort();
    return gefunden;
}

} // namespace

class TestEinbindungsregeln : public QObject {
    Q_OBJECT
private slots:
    void quellbaum()
    {
        const QStringList fehler = verstoesse(QDir(QStringLiteral(KESTRO_SOURCE_DIR)), eigeneOrdner);
        if (!fehler.isEmpty())
            QFAIL(qPrintable(QStringLiteral("\n") + fehler.join(QLatin1Char('\n'))));
    }

    // No two modules need each other: each layer and each module builds on the ones below it.
    void keineRinge()
    {
        const QStringList gefunden = ringe(QDir(QStringLiteral(KESTRO_SOURCE_DIR)), eigeneOrdner);
        if (!gefunden.isEmpty())
            QFAIL(qPrintable(QStringLiteral("\n") + gefunden.join(QLatin1Char('\n'))));
    }

    // The check itself: a small tree with one breach of each kind is caught.
    void erkenntVerstoesse()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QDir w(tmp.path());
        auto schreiben = [&](const QString &datei, const QByteArray &inhalt) {
            QVERIFY(w.mkpath(QFileInfo(w.filePath(datei)).path()));
            QFile f(w.filePath(datei));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        };
        schreiben(QStringLiteral("core/a.cpp"), "#include \"core/b.h\"\n#include <QWidget>\n#include \"platform/x.h\"\n");
        schreiben(QStringLiteral("platform/x.h"), "#include \"core/b.h\"\n#include \"widgets/y.h\"\n");
        schreiben(QStringLiteral("widgets/y.h"), "#include \"printing/z.h\"\n");
        schreiben(QStringLiteral("gradebook/n.cpp"), "#include \"correction/k.h\"\n#include \"app/hauptframe.h\"\n"
                                                     "#include \"widgets/y.h\"\n");
        schreiben(QStringLiteral("app/h.cpp"), "#include \"app/hauptframe.h\"\n#include \"gradebook/n.h\"\n");
        schreiben(QStringLiteral("main.cpp"), "#include \"app/hauptframe.h\"\n");
        const QStringList fehler = verstoesse(w, eigeneOrdner);
        const QStringList erwartet = {
            QStringLiteral("core/a.cpp:2 includes QWidget"),
            QStringLiteral("core/a.cpp:3 includes platform/x.h"),
            QStringLiteral("platform/x.h:2 includes widgets/y.h"),
            QStringLiteral("widgets/y.h:1 includes printing/z.h"),
            QStringLiteral("gradebook/n.cpp:1 includes correction/k.h"),
            QStringLiteral("gradebook/n.cpp:2 includes app/hauptframe.h"),
        };
        QStringList gefunden;
        for (const QString &f : fehler)
            gefunden << f.section(QStringLiteral(" ("), 0, 0);
        gefunden.removeDuplicates();
        gefunden.sort();
        QStringList soll = erwartet;
        soll.sort();
        QCOMPARE(gefunden, soll);
        QCOMPARE(ringe(w, eigeneOrdner), QStringList{});
        schreiben(QStringLiteral("gradebook/n.h"), "#include \"gradebook/m.h\"\n");
        schreiben(QStringLiteral("gradebook/m.cpp"), "#include \"gradebook/n.h\"\n");
        QCOMPARE(ringe(w, eigeneOrdner), QStringList{QStringLiteral("gradebook/m <-> gradebook/n")});
    }
};

QTEST_GUILESS_MAIN(TestEinbindungsregeln)
#include "tst_einbindungsregeln.moc"
