#include "app/werbung.h"

#include "core/twips.h"
#include "platform/formliste.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QThreadPool>
#include <QVersionNumber>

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
    // A soft dark edge keeps the light colours readable on the light picture.
    auto *schatten = new QGraphicsDropShadowEffect(l);
    schatten->setBlurRadius(6);
    schatten->setOffset(1.5, 1.5);
    schatten->setColor(QColor(0, 0, 0, 150));
    l->setGraphicsEffect(schatten);
    return l;
}

// The picture once decoded, for the next background window; touched on the GUI thread only.
QImage &fertigesBild()
{
    static QImage bild;
    return bild;
}

} // namespace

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
    // Decoded straight at the size it is shown in, so no scaling is left for painting.
    QThreadPool::globalInstance()->start([fenster = QPointer<werbung>(this), groesse]() mutable {
        QImageReader leser(QStringLiteral(":/bilder/hintergrund.jpg"));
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
    static const bool bilderGeladen = [] {
        Q_INIT_RESOURCE(bilder);
        return true;
    }();
    Q_UNUSED(bilderGeladen);

    Label1 = beschriftung(this, QStringLiteral("Label1"), QStringLiteral("Die Notenverwaltung"), true, Qt::red);
    Label2 = beschriftung(this, QStringLiteral("Label2"), QStringLiteral("die wenig Wünsche offen lässt"), true,
                          Qt::red);
    Label3 = beschriftung(this, QStringLiteral("Label3"),
                          QStringLiteral("für Lehrkräfte an bayerischen Gymnasien"), false, Qt::blue);
    Label4 = beschriftung(this, QStringLiteral("Label4"), QString(), false, Qt::yellow);

    formliste::anmelden(this, QStringLiteral("werbung"));
    bereich->viewport()->installEventFilter(this);
    setGeometry(bereich->viewport()->rect());
    lower();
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
    for (size_t i = 0; i < labels.size(); ++i) {
        QFont schrift = labels[i]->font();
        // Whole points, as a font of the screen takes them; a few pixels of
        // resizing then reuse the fonts already made.
        schrift.setPointSize(qMax(1, qRound(h / lagen[i].teiler)));
        labels[i]->setFont(schrift);
        labels[i]->adjustSize();
        labels[i]->move(int(lagen[i].links * width()), int(lagen[i].oben * height()));
    }
    for (QLabel *l : labels)
        l->show();
}
