#include "platform/systemmeldung.h"

#include "core/meldung.h"
#include "platform/fensterplatz.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

struct Skript {
    bool aktiv = false;
    QList<qint32> antworten;
    QList<systemmeldungtest::Eintrag> protokoll;
};

Skript &skript()
{
    static Skript s;
    return s;
}

QMessageBox::Icon symbol(qint32 code)
{
    switch (Symbol(code)) {
    case Symbol::Stopp:
        return QMessageBox::Critical;
    case Symbol::Frage:
        return QMessageBox::Question;
    case Symbol::Ausrufezeichen:
        return QMessageBox::Warning;
    case Symbol::Information:
        return QMessageBox::Information;
    case Symbol::Keins:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

qint32 systemmeldung(const QString &text, qint32 stil, const QString &titel, QWidget *ueber)
{
    Skript &s = skript();
    if (s.aktiv) {
        s.protokoll.append({{text, stil, titel}, ueber != nullptr});
        if (s.antworten.isEmpty())
            qFatal("Systemmeldung ohne vorgesehene Antwort: \"%s\" (%s)", qPrintable(text), qPrintable(titel));
        const qint32 antwort = s.antworten.takeFirst();
        meldungstest::vorDerAntwort(s.protokoll.constLast().meldung);
        return antwort;
    }
    const qint32 code = stil < 0 ? -stil : stil;
    QMessageBox box(symbol((code >> 4) & 0xF), titel, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    QMessageBox::NoButton, ueber);
    QList<std::pair<QPushButton *, qint32>> knoepfe;
    const auto knopf = [&](const QString &beschriftung, QMessageBox::ButtonRole rolle, qint32 antwort) {
        knoepfe.append({box.addButton(beschriftung, rolle), antwort});
    };
    switch (Knoepfe(code & 0xF)) {
    case Knoepfe::JaNein:
        knopf(QStringLiteral("&Ja"), QMessageBox::YesRole, antwort::Ja);
        knopf(QStringLiteral("&Nein"), QMessageBox::NoRole, antwort::Nein);
        break;
    case Knoepfe::OkAbbrechen:
        knopf(QStringLiteral("OK"), QMessageBox::AcceptRole, antwort::Ok);
        knopf(QStringLiteral("Abbrechen"), QMessageBox::RejectRole, antwort::Abbrechen);
        break;
    default:
        knopf(QStringLiteral("OK"), QMessageBox::AcceptRole, antwort::Ok);
        break;
    }
    const int vorgabe = (code >> 8) & 0xF;
    box.setDefaultButton(knoepfe.value(vorgabe, knoepfe.first()).first);
    if (ueber) {
        // Placed before it is shown, so that it appears over the window at once.
        box.adjustSize();
        fensterzentrieren(ueber->window(), &box);
    }
    box.exec();
    for (const auto &[k, antwort] : knoepfe)
        if (box.clickedButton() == k)
            return antwort;
    return antwort::Geschlossen;
}

namespace systemmeldungtest {

void starten(const QList<qint32> &antworten) { skript() = Skript{true, antworten, {}}; }

void beenden()
{
    skript().aktiv = false;
    skript().antworten.clear();
}

QList<Eintrag> protokoll() { return skript().protokoll; }

} // namespace systemmeldungtest
