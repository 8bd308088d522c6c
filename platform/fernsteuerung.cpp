#include "platform/fernsteuerung.h"

#include "platform/modul.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

// Without the module no keys go out; every attempt says why.
class OhneModul final : public Fernsteuerung, public Tastenbelegung {
public:
    explicit OhneModul(QString grund) : m_grund(std::move(grund)) {}
    QString bereit() override { return m_grund; }
    const Tastenbelegung &belegung() override { return *this; }
    bool senden(const QList<Tastenereignis> &) override { return false; }
    bool fenstermittitel(const QString &) override { return false; }
    quint64 fokusfenster() override { return 0; }
    void eingriffebeobachten(bool) override {}
    Eingriff eingegriffen() override { return Eingriff::Keiner; }
    bool vordemletzten() override { return false; }
    bool eigenesfenster(quint64, const QList<quint64> &) override { return false; }
    std::optional<Griff> zeichen(char32_t) const override { return std::nullopt; }
    bool vorhanden(quint32) const override { return false; }

private:
    QString m_grund;
};

Fernsteuerung *&ersatz()
{
    static Fernsteuerung *e = nullptr;
    return e;
}

} // namespace

Fernsteuerung &fernsteuerung()
{
    if (Fernsteuerung *e = ersatz())
        return *e;
    static Fernsteuerung *const x = [] () -> Fernsteuerung * {
        using Einstieg = Fernsteuerung *(*)();
        QString fehler;
        if (const auto einstieg = reinterpret_cast<Einstieg>(
                modulfunktion(QLatin1String(fernsteuerungsmodulname), fernsteuerungsmoduleinstieg, &fehler)))
            return einstieg();
        static OhneModul ohne(fehler);
        return &ohne;
    }();
    return *x;
}

void fernsteuerungsetzen(Fernsteuerung *f) { ersatz() = f; }

bool eigenesfenster(quint64 fenster)
{
    QList<quint64> eigene;
    // Only windows that exist on the display; asking the others for an id would create them.
    for (const QWindow *w : QGuiApplication::allWindows())
        if (w->handle())
            eigene.append(quint64(w->winId()));
    return fernsteuerung().eigenesfenster(fenster, eigene);
}

Tastenausgang tastensenden(const QString &text)
{
    Fernsteuerung &f = fernsteuerung();
    if (QString fehler = f.bereit(); !fehler.isEmpty())
        return {std::move(fehler)};
    const Tastenfolge folge = tastenfolgeplanen(text, f.belegung());
    if (!folge.fehler.isEmpty())
        return {folge.fehler};
    // The caller must hear of keys held back: they did not go where they were meant to.
    return {QString(), !folge.ereignisse.isEmpty() && !f.senden(folge.ereignisse)};
}
