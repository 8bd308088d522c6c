#include "app/werbung.h"

#include "core/twips.h"
#include "platform/formliste.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPolygonF>
#include <QResizeEvent>
#include <QScreen>
#include <QTextLayout>
#include <QThreadPool>
#include <QTransform>
#include <QVersionNumber>

#include <QtMath>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

// Qt's own blur, the one its drop-shadow effect uses; QtWidgets exports it
// without a public header.
Q_DECL_IMPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

namespace {

constexpr int bildbreite = 1280;
constexpr int bildhoehe = 960;

QLabel *beschriftung(QWidget *eltern, const QString &name, const QString &text, bool kursiv, const QColor &farbe)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QFont schrift(QStringLiteral("Times New Roman"));
    schrift.setStyleHint(QFont::Serif);
    schrift.setBold(true);
    schrift.setItalic(kursiv);
    l->setFont(schrift);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    // Sized when its line has been drawn; an unsized label would measure its text when shown.
    l->resize(0, 0);
    return l;
}

// A soft dark edge keeps the light colours readable on the light picture:
// the shadow of Qt's drop-shadow effect with these values, drawn without it.
constexpr qreal schattenradius = 6;
constexpr QPointF schattenversatz(1.5, 1.5);
constexpr QRgb schattenfarbe = qRgba(0, 0, 0, 150);

// What one title line is drawn from.
struct Titelzeile {
    QString text;
    QFont schrift;
    QColor farbe;
    qreal dpr = 1;
    bool operator==(const Titelzeile &) const = default;
};

// A line drawn: its text over its shadow, the picture's offset from the
// line's corner and the size of the text itself.
struct Titelbild {
    QImage bild;
    QPoint versatz;
    QSize groesse;
};

// The steps of the drop-shadow effect: the text on a transparent picture
// that reaches as far as the shadow, that picture shifted, its coverage
// blurred and coloured, and the text over it. Runs on any thread.
Titelbild titelzeichnen(const Titelzeile &zeile)
{
    QTextLayout satz(zeile.text, zeile.schrift);
    QTextOption einzeilig;
    einzeilig.setWrapMode(QTextOption::NoWrap);
    satz.setTextOption(einzeilig);
    satz.setCacheEnabled(true); // the glyphs stay for drawing
    satz.beginLayout();
    QTextLine linie = satz.createLine();
    linie.setLineWidth(std::numeric_limits<int>::max() / 256);
    linie.setPosition(QPointF(0, 0));
    satz.endLayout();
    const QSize groesse(qCeil(linie.naturalTextWidth()), qCeil(linie.height()));

    const QRectF text(QPointF(0, 0), groesse);
    const QRect rand =
        text.united(text.translated(schattenversatz).adjusted(-schattenradius, -schattenradius, schattenradius,
                                                              schattenradius))
            .toAlignedRect();
    const auto leer = [&] {
        QImage bild(rand.size() * zeile.dpr, QImage::Format_ARGB32_Premultiplied);
        bild.setDevicePixelRatio(zeile.dpr);
        bild.fill(0);
        return bild;
    };
    QImage schrift = leer();
    {
        QPainter p(&schrift);
        p.setPen(zeile.farbe);
        satz.draw(&p, -rand.topLeft());
    }
    QImage schatten = leer();
    {
        QPainter p(&schatten);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(schattenversatz, schrift);
    }
    QImage bild = leer();
    {
        QPainter p(&bild);
        qt_blurImage(&p, schatten, schattenradius, false, true);
    }
    {
        QPainter p(&bild);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRect(QPoint(0, 0), rand.size()), QColor::fromRgba(schattenfarbe));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(QPoint(0, 0), schrift);
    }
    return {bild, rand.topLeft(), groesse};
}

} // namespace

// The title lines with their shadows, above the picture; the labels keep
// text, font, colour and place but draw nothing. The lines are first drawn
// once the window has been painted (as the picture is decoded then);
// afterwards a change of size or text draws them at once.
class Titelebene : public QWidget {
public:
    Titelebene(QWidget *eltern, const std::array<QLabel *, 4> &labels) : QWidget(eltern), m_labels(labels)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The labels' text or font may have changed.
    void erneuern()
    {
        if (!m_bereit)
            return;
        for (size_t i = 0; i < m_labels.size(); ++i) {
            const Titelzeile z = zeile(i);
            if (!(z == m_gezeichnet[i]))
                uebernehmen(i, z, titelzeichnen(z));
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_bereit && !m_angefordert)
            anfordern();
        QPainter maler(this);
        for (size_t i = 0; i < m_labels.size(); ++i)
            if (!m_labels[i]->isHidden() && !m_bilder[i].bild.isNull())
                maler.drawImage(m_labels[i]->pos() + m_bilder[i].versatz, m_bilder[i].bild);
    }

private:
    // A line as its label shows it now, with a font made from the label's
    // family, size, weight and slant.
    Titelzeile zeile(size_t i) const
    {
        const QLabel *l = m_labels[i];
        QFont schrift(l->font().families(), l->font().pointSize(), l->font().weight(), l->font().italic());
        schrift.setStyleHint(l->font().styleHint());
        return {l->text(), schrift, l->palette().color(QPalette::WindowText), devicePixelRatioF()};
    }

    void uebernehmen(size_t i, const Titelzeile &z, Titelbild b)
    {
        m_gezeichnet[i] = z;
        m_bilder[i] = std::move(b);
        m_labels[i]->resize(m_bilder[i].groesse);
    }

    void anfordern()
    {
        m_angefordert = true;
        // Drawn right after this paint, on this thread: the labels' fonts
        // were just measured here, and a worker would load every one of them
        // anew (fonts are cached per thread).
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_bereit = true;
                erneuern();
            },
            Qt::QueuedConnection);
    }

    std::array<QLabel *, 4> m_labels;
    std::array<Titelzeile, 4> m_gezeichnet;
    std::array<Titelbild, 4> m_bilder;
    bool m_angefordert = false;
    bool m_bereit = false;
};

namespace {

// The picture once decoded, for the next background window; touched on the GUI thread only.
QImage &fertigesBild()
{
    static QImage bild;
    return bild;
}

} // namespace

static void bilderladen()
{
    static const bool geladen = [] {
        Q_INIT_RESOURCE(bilder);
        return true;
    }();
    Q_UNUSED(geladen);
}

QString werbung::bilddatei(int breite)
{
    bilderladen();
    // The usual screen widths; scripts/hintergrundbild.sh makes the pictures.
    static constexpr std::array breiten{800, 1024, 1280, 1366, 1440, 1600, 1680, 1920, 2560};
    const auto passend = std::find_if(breiten.begin(), breiten.end(), [breite](int b) { return b >= breite; });
    return QStringLiteral(":/bilder/hintergrund-%1.jpg").arg(passend == breiten.end() ? breiten.back() : *passend);
}

void werbung::bildholen()
{
    if (m_bildangefordert)
        return;
    m_bildangefordert = true;
    const QSize groesse = stretch->size();
    if (fertigesBild().size() == groesse) {
        stretch->setPixmap(QPixmap::fromImage(fertigesBild()));
        return;
    }
    // Decoded straight at the size it is shown in, so no scaling is left for
    // painting; a picture stored at that size needs no scaling at all.
    QThreadPool::globalInstance()->start([fenster = QPointer<werbung>(this), groesse]() mutable {
        QImageReader leser(bilddatei(groesse.width()));
        if (leser.size() != groesse)
            leser.setScaledSize(groesse);
        QImage bild = leser.read();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [fenster = std::move(fenster), bild = std::move(bild)] {
                fertigesBild() = bild;
                if (fenster)
                    fenster->stretch->setPixmap(QPixmap::fromImage(bild));
            },
            Qt::QueuedConnection);
    });
}

werbung::werbung(QMdiArea *bereich, int bildschirmbreite)
    : QWidget(bereich->viewport())
    , m_bereich(bereich)
{
    setObjectName(QStringLiteral("werbung"));
    setAutoFillBackground(true);

    stretch = new QLabel(this);
    stretch->setObjectName(QStringLiteral("stretch"));
    stretch->setScaledContents(true);
    if (bildschirmbreite <= 0) {
        const QScreen *s = bereich->screen() ? bereich->screen() : QGuiApplication::primaryScreen();
        bildschirmbreite = s ? s->geometry().width() : bildbreite;
    }
    stretch->setGeometry(0, 0, bildschirmbreite, bildschirmbreite * bildhoehe / bildbreite);

    Label1 = beschriftung(this, QStringLiteral("Label1"), QStringLiteral("Die Notenverwaltung"), true, Qt::red);
    Label2 = beschriftung(this, QStringLiteral("Label2"), QStringLiteral("die wenig Wünsche offen lässt"), true,
                          Qt::red);
    Label3 = beschriftung(this, QStringLiteral("Label3"),
                          QStringLiteral("für Lehrkräfte an bayerischen Gymnasien"), false, Qt::blue);
    Label4 = beschriftung(this, QStringLiteral("Label4"), QString(), false, Qt::yellow);
    m_titel = new Titelebene(this, {Label1, Label2, Label3, Label4});
    // The layer draws the lines; the labels keep their text, font, colour and place.
    for (QLabel *l : {Label1, Label2, Label3, Label4})
        l->installEventFilter(this);

    formliste::anmelden(this, QStringLiteral("werbung"));
    bereich->viewport()->installEventFilter(this);
    setGeometry(bereich->viewport()->rect());
    lower();
}

QPolygonF werbung::blatt(const QRect &bild)
{
    // Its corners in the picture's 1280 x 960 pixels; it leaves the picture
    // at the right and at the bottom.
    static const QPolygonF ecken({QPointF(627, 265), QPointF(1181, 187), QPointF(1280, 890), QPointF(1280, 960),
                                  QPointF(727, 960)});
    QTransform abbildung;
    abbildung.translate(bild.x(), bild.y());
    abbildung.scale(bild.width() / double(bildbreite), bild.height() / double(bildhoehe));
    return abbildung.map(ecken);
}

QString werbung::versionszeile(const QString &version)
{
    const QVersionNumber v = QVersionNumber::fromString(version);
    return QStringLiteral("Version: %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

bool werbung::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == m_bereich->viewport() && event->type() == QEvent::Resize)
        setGeometry(m_bereich->viewport()->rect());
    if (event->type() == QEvent::Paint && objekt->parent() == this && objekt != stretch)
        return true;
    return QWidget::eventFilter(objekt, event);
}

void werbung::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The picture is decoded once the window has been drawn: the program is
    // ready sooner, and the picture follows a moment later.
    bildholen();
}

void werbung::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    stretch->move((width() - stretch->width()) / 2, (height() - stretch->height()) / 3);
    m_titel->resize(size());
    werbunganordnen();
    update();
}

void werbung::werbunganordnen()
{
    if (window()->isMinimized())
        return;
    const std::array<QLabel *, 4> labels{Label1, Label2, Label3, Label4};
    for (QLabel *l : labels)
        l->hide();
    // Font sizes follow the inner height in twips, positions the outer size.
    const double h = pixelZuTwips(height());
    struct Lage {
        double teiler, oben, links;
    };
    const std::array<Lage, 4> lagen{{{300, 0.07, 0.05}, {400, 0.15, 0.06}, {500, 0.22, 0.08}, {600, 0.28, 0.10}}};
    Label4->setText(versionszeile(QCoreApplication::applicationVersion()));
    const QPolygonF blattflaeche = blatt(stretch->geometry());
    for (size_t i = 0; i < labels.size(); ++i) {
        QFont schrift = labels[i]->font();
        const QPoint ort(int(lagen[i].links * width()), int(lagen[i].oben * height()));
        // Whole points, as a font of the screen takes them; a few pixels of
        // resizing then reuse the fonts already made. A line that would run
        // onto the sheet of paper in the picture is set smaller.
        const int oben = qMax(1, qRound(h / lagen[i].teiler));
        const auto flaeche = [&](int p) {
            schrift.setPointSize(p);
            return QFontMetrics(schrift).size(0, labels[i]->text());
        };
        const auto aufdemblatt = [&](QSizeF groesse) {
            return blattflaeche.intersects(QPolygonF(QRectF(ort, groesse)));
        };
        int punkte = oben;
        // The largest size down from the top whose line keeps off the sheet.
        // Every size measured makes a font of its own, so the search starts
        // at the size the top size's measure suggests (a line grows with its
        // size) and measures only around it.
        const QSizeF amgroessten = oben > 1 ? QSizeF(flaeche(oben)) : QSizeF();
        if (oben > 1 && aufdemblatt(amgroessten)) {
            punkte = oben - 1;
            while (punkte > 1 && aufdemblatt(amgroessten * punkte / oben))
                --punkte;
            while (punkte > 1 && aufdemblatt(flaeche(punkte)))
                --punkte;
            while (punkte + 1 < oben && !aufdemblatt(flaeche(punkte + 1)))
                ++punkte;
        }
        schrift.setPointSize(punkte);
        labels[i]->setFont(schrift);
        labels[i]->move(ort);
    }
    for (QLabel *l : labels)
        l->show();
    m_titel->erneuern();
}
