#include "platform/formliste.h"
#include "widgets/fensterliste.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <stdio.h>
#include <unistd.h>

class TstFensterliste : public QObject {
    Q_OBJECT
private slots:
    void listeUndHaken();
    void eintragwaehltseinfenster();
    void fensterzudatei();
};

namespace {

std::unique_ptr<QWidget> fenster(const QString &name, const QString &tag, const QString &titel)
{
    auto w = std::make_unique<QWidget>();
    w->setProperty("Tag", tag);
    w->setWindowTitle(titel);
    formliste::anmelden(w.get(), name);
    return w;
}

QStringList texte(const QList<QAction *> &eintraege)
{
    QStringList t;
    for (const QAction *a : eintraege)
        t << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
    return t;
}

} // namespace

void TstFensterliste::listeUndHaken()
{
    QMenu menue;
    QList<QAction *> eintraege{menue.addAction(QStringLiteral("form"))};
    eintraege.first()->setVisible(false);
    int geklickt = -1;
    const auto verbinden = [&](QAction *a) {
        fenstereintragverbinden(a, [&, a] { geklickt = int(eintraege.indexOf(a)); });
    };
    verbinden(eintraege.first());
    const auto neu = [&] {
        QAction *a = menue.addAction(QString());
        verbinden(a);
        return a;
    };

    auto nb = fenster(QStringLiteral("Notenbuch"), QStringLiteral("a.dat"), QStringLiteral("Notenbuch: 7a & b"));
    auto andere = fenster(QStringLiteral("Optionen"), QString(), QStringLiteral("Optionen"));
    auto kb = fenster(QStringLiteral("Korrekturbuch"), QStringLiteral("a.k01"), QStringLiteral("Korrekturbuch: 7a"));

    fensterlisteaufbauen(eintraege, QStringLiteral("a.k01"), neu);
    // Only book windows, "&" shown as it is, the own window ticked.
    QCOMPARE(texte(eintraege), (QStringList{"Notenbuch: 7a && b", "Korrekturbuch: 7a *"}));
    QVERIFY(eintraege.first()->isVisible());
    QCOMPARE(eintraege[1]->property("Tag").toString(), QStringLiteral("a.k01"));

    // A click names its entry and moves no tick.
    eintraege.first()->trigger();
    QCOMPARE(geklickt, 0);
    QCOMPARE(texte(eintraege), (QStringList{"Notenbuch: 7a && b", "Korrekturbuch: 7a *"}));

    // A rebuild with the same windows keeps the entries it has: none made anew.
    const QList<QAction *> vorher = eintraege;
    int gemacht = 0;
    const auto zaehlend = [&] {
        ++gemacht;
        return neu();
    };
    fensterlisteaufbauen(eintraege, QStringLiteral("a.dat"), zaehlend);
    QCOMPARE(eintraege, vorher);
    QCOMPARE(gemacht, 0);
    QCOMPARE(texte(eintraege), (QStringList{"Notenbuch: 7a && b *", "Korrekturbuch: 7a"}));

    // A closed book leaves the list at the next rebuild; the first entry stays.
    nb.reset();
    fensterlisteaufbauen(eintraege, QStringLiteral("a.k01"), neu);
    QCOMPARE(texte(eintraege), QStringList{"Korrekturbuch: 7a *"});
    eintraege.first()->trigger();
    QCOMPARE(geklickt, 0);
}

// An entry chooses the window it was made for, also where two windows bear
// one Tag (a file replaced from outside and opened anew beside the window
// that read the old one); a window that has closed is chosen by none.
void TstFensterliste::eintragwaehltseinfenster()
{
    QMenu menue;
    QList<QAction *> eintraege{menue.addAction(QStringLiteral("form"))};
    const auto neu = [&] { return menue.addAction(QString()); };
    auto alt = fenster(QStringLiteral("Notenbuch"), QStringLiteral("a.dat"), QStringLiteral("Notenbuch: 7a (Mathe)"));
    auto kb = fenster(QStringLiteral("Korrekturbuch"), QStringLiteral("a.k01"), QStringLiteral("Korrekturbuch: 7a"));
    auto neues = fenster(QStringLiteral("Notenbuch"), QStringLiteral("a.dat"), QStringLiteral("Notenbuch: 7a (Mathe)"));
    fensterlisteaufbauen(eintraege, QStringLiteral("a.k01"), neu);
    QCOMPARE(eintraege.size(), 3);
    QCOMPARE(fenstereintragwaehlen(eintraege[0]), alt.get());
    QCOMPARE(fenstereintragwaehlen(eintraege[1]), kb.get());
    QCOMPARE(fenstereintragwaehlen(eintraege[2]), neues.get());
    neues.reset();
    QCOMPARE(fenstereintragwaehlen(eintraege[2]), nullptr);
}

// The window that holds a file is found under any name of that file, as
// the file was when the window noted it; a window still loading (nothing
// noted) holds none, and a name that led to its file once but no longer
// does (the file replaced from outside) is another file.
void TstFensterliste::fensterzudatei()
{
    QTemporaryDir ordner;
    const QDir o(ordner.path());
    QVERIFY(o.mkdir(QStringLiteral("Daten")) && o.mkdir(QStringLiteral("Stick")));
    const QString buch = o.filePath(QStringLiteral("Daten/7a-Mathematik.dat"));
    const QString zweitname = o.filePath(QStringLiteral("Stick/7a-Mathematik.dat"));
    QFile f(buch);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Buch") == 4);
    f.close();
    QCOMPARE(::link(QFile::encodeName(buch).constData(), QFile::encodeName(zweitname).constData()), 0);

    auto laedt = fenster(QStringLiteral("Notenbuch"), buch, QStringLiteral("Notenbuch: lädt"));
    auto nb = fenster(QStringLiteral("Notenbuch"), o.filePath(QStringLiteral("Daten/./7a-Mathematik.dat")),
                      QStringLiteral("Notenbuch: 7a"));
    buchdateimerken(nb.get());
    QCOMPARE(buchfensterzudatei(buch), nb.get());
    QCOMPARE(buchfensterzudatei(zweitname), nb.get());
    QCOMPARE(buchfensterzudatei(o.filePath(QStringLiteral("Daten/8b-Mathematik.dat"))), nullptr);

    // Replaced from outside by another file of the same name: the stick's name
    // now leads to the old file, which no window holds.
    const QString neu = o.filePath(QStringLiteral("Daten/neu.dat"));
    QFile n(neu);
    QVERIFY(n.open(QIODevice::WriteOnly) && n.write("Neu") == 3);
    n.close();
    QCOMPARE(::rename(QFile::encodeName(neu).constData(), QFile::encodeName(buch).constData()), 0);
    QCOMPARE(buchfensterzudatei(zweitname), nullptr);
    QCOMPARE(buchfensterzudatei(buch), nb.get());
    // Noted again (as after its own write), it holds the new file.
    buchdateimerken(nb.get());
    QCOMPARE(buchfensterzudatei(buch), nb.get());
    QCOMPARE(buchfensterzudatei(zweitname), nullptr);
    nb.reset();
    QCOMPARE(buchfensterzudatei(buch), nullptr);
}

QTEST_MAIN(TstFensterliste)
#include "tst_fensterliste.moc"
