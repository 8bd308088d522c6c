#include "library/ulmex_class.h"

#include "core/hilfsroutinen.h"
#include "core/inidatei.h"
#include "core/meldung.h"
#include "core/twips.h"
#include "library/bibliothekshilfen.h"
#include "library/f_msgbox.h"
#include "library/info.h"
#include "library/meldungsstil.h"
#include "library/mittigsetzen.h"
#include "library/regspeicher.h"
#include "widgets/fensterhilfen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <limits>

namespace {

std::atomic<int> instanzzahl{0};

// Room of a title bar beside its text: the window's icon, up to three
// buttons (window managers show minimize and maximize even on a fixed-size
// box) and margins (pixels).
constexpr int titelbalkenrand = 128;
// The window manager's frame left and right of a box, known only once it is
// shown: at least this much, or the owner's where it is wider (pixels).
constexpr int rahmenzugabe = 16;

int px(double twips) { return twipsZuPixel(twips); }
double twips(int pixel) { return pixelZuTwips(pixel); }

} // namespace

ulmex_class::ulmex_class(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ulmex_class"));
    ++instanzzahl;
}

ulmex_class::~ulmex_class() { --instanzzahl; }

int ulmex_class::instanzen() { return instanzzahl; }

bool ulmex_class::show_infoform(QWidget *o, QObject *App_t)
{
    aufruferapp() = App_t;
    // Loaded anew for every call and without an owner window.
    Info fenster;
    fenster.melden = [this, &fenster](const QString &text) {
        u_msgbox(text, meldung::Achtung, QStringLiteral("Hinweis"), &fenster);
    };
    mittigsetzen(o, &fenster);
    fenster.exec();
    return true;
}

void ulmex_class::u_zentrieren(QObject *oa, QWidget *oi) { mittigsetzen(oa, oi); }

bool ulmex_class::u_ifl(const QString &dnam, const QString &bereich, const QString &eintrag, QVariant &wert)
{
    return iniwertlesen(dnam, bereich, eintrag, wert);
}

bool ulmex_class::u_ifs(const QString &dnam, const QString &bereich, const QString &eintrag, const QVariant &wert)
{
    return inischreiben(dnam, bereich, eintrag, wert);
}

bool ulmex_class::u_ifd(const QString &dnam, const QString &bereich, const std::optional<QVariant> &eintrag)
{
    return inieintragloeschen(dnam, bereich, eintrag);
}

QString ulmex_class::u_sl(const QString &p) { return backslashergaenzen(p); }

QString ulmex_class::u_extrahiere(const QString &s, qint16 i, const QString &zei)
{
    return feldausschneiden(s, i, zei);
}

void ulmex_class::u_neudirzeigen(QWidget *X, const QString &s, qint16 f, QString &p) { ordnerwaehlen(X, s, f, p); }

QString ulmex_class::u_pfadex(const QString &s, quint8 f) { return pfadteilholen(s, f); }

QString ulmex_class::u_RegRead(const QString &Path, const std::optional<QVariant> &standard)
{
    return regwertlesen(Path, standard);
}

bool ulmex_class::u_RegWrite(const QString &Path, const QVariant &Value, const QString &Typ)
{
    return regwertschreiben(Path, Value, Typ);
}

bool ulmex_class::u_RegDelete(const QString &Path) { return regwertloeschen(Path); }

void ulmex_class::schliessenentfernen(QWidget *fenster) { fenster->setWindowFlag(Qt::WindowCloseButtonHint, false); }

qint32 ulmex_class::u_msgbox(const QString &nachricht, qint32 schalter, const QString &titel, QWidget *o)
{
    const Meldungsstil stil = meldungsstilLesen(schalter);
    const QList<Meldungsknopf> knoepfe = meldungsknoepfe(stil.knopfsatz);

    // Built anew for every call and without an owner window.
    f_msgbox box;
    box.setWindowTitle(titel);
    QString text = nachricht;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const double I = stil.symbol >= 1 ? 780 : 0;

    // The box fits the free width of the screen it is centred on: a line
    // too wide for it (a long path) is broken, and so is the title's claim.
    const QScreen *bildschirm = o ? o->screen() : nullptr;
    if (!bildschirm)
        bildschirm = QGuiApplication::primaryScreen();
    int rahmen = rahmenzugabe;
    if (o && o->window()->isVisible())
        rahmen = std::max(rahmen, o->window()->frameGeometry().width() - o->window()->geometry().width());
    const int frei = bildschirm ? bildschirm->availableGeometry().width() - rahmen : std::numeric_limits<int>::max();
    if (bildschirm) {
        const QFontMetrics fm = box.Label1->fontMetrics();
        // Measured as the label measures its text; one pixel for the
        // rounding through twips.
        text = zeilenumbrechen(text, frei - px(600 + I) - 1, [&fm](QStringView stueck) {
            return fm.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, stueck.toString()).width();
        });
    }
    box.Label1->setText(text);
    box.Label1->adjustSize();

    box.Command1[0]->setText(knoepfe[0].beschriftung);
    for (qsizetype k = 1; k < knoepfe.size(); ++k)
        box.knopfHinzufuegen()->setText(knoepfe[k].beschriftung);
    box.knoepfeanpassen();
    if (stil.knopfsatz >= 1)
        schliessenentfernen(&box);

    if (stil.symbol >= 1)
        box.Image1[stil.symbol - 1]->show();

    // The default button comes first in the tab order and holds the focus.
    QList<QPushButton *> reihe{box.Command1[stil.vorgabe]};
    for (QPushButton *knopf : std::as_const(box.Command1))
        if (knopf != reihe.front())
            reihe.append(knopf);
    for (qsizetype k = 1; k < reihe.size(); ++k)
        QWidget::setTabOrder(reihe[k - 1], reihe[k]);
    reihe.front()->setDefault(true);
    reihe.front()->setFocus();

    const QSize textgroesse = box.Label1->size();
    const QSize knopf = box.Command1[0]->size();
    // The title bar shows the whole title: its text plus the room of the
    // window manager's buttons. Title bars mostly draw their text bold.
    QFont titelschrift = QApplication::font();
    titelschrift.setBold(true);
    const int titelbreite = std::min(QFontMetrics(titelschrift).horizontalAdvance(titel) + titelbalkenrand, frei);
    const Meldungsmasse m = meldungsmasseBerechnen(twips(textgroesse.width()), twips(textgroesse.height()), twips(knopf.width()),
                                                   twips(knopf.height()), int(knoepfe.size()), I, twips(titelbreite));
    box.setFixedSize(px(m.innenBreite), px(m.innenHoehe));
    box.Label1->move(px(m.textLinks), px(m.textOben));
    for (qsizetype k = 0; k < box.Command1.size(); ++k)
        box.Command1[k]->move(px(m.knopfLinks[k]), px(m.knopfOben));

    if (stil.ueberFenster && o)
        mittigaufdembildschirm(o, &box);
    else
        mittigaufdembildschirm(o ? o->screen() : QGuiApplication::primaryScreen(), &box);

    box.exec();
    bool zahl = false;
    const qint32 antwort = box.Tag.toInt(&zahl);
    return zahl ? antwort : 0;
}
