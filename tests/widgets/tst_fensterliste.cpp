#include "platform/formliste.h"
#include "widgets/fensterliste.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <memory>

class TstFensterliste : public QObject {
    Q_OBJECT
private slots:
    void listeUndHaken();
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

QTEST_MAIN(TstFensterliste)
#include "tst_fensterliste.moc"
