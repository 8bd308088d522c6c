/*
 * Builds and runs the library's info dialog. The constructor lays out a blue, fixed-size window.
 * Its upper part, Frame1, holds the caller's title, version, date and the system data that
 * Form_Load fills in; its lower part shows only when Picture3 unfolds the window. Two timers drive
 * the motion: Timer1 steps the emblem through the nine frames of Picture1, and Timer2 moves the
 * dedication up through the slit. Clicks on five child widgets reach their handlers through
 * eventFilter. The frame and colour numbers are thread-local, so a later window of the same thread
 * starts where the last one stopped.
 */
#include "library/info.h"

#include "core/hersteller.h"
#include "core/olefarbe.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "library/systeminfo.h"
#include "platform/klang.h"
#include "widgets/fensterhilfen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>
#include <algorithm>
#include <dlfcn.h>

namespace {


// Window measures in twips.
constexpr double fensterbreite = 5760;
constexpr double fensterhoehe = 3150;
// Added to the height when the window is unfolded, which makes it 4550 twips high.
constexpr double aufgeklappt = 1400;
constexpr double textStart = 3960;
constexpr double textEnde = 2500;
constexpr double textSchritt = 8;

// Outlive the window, one set per thread as the library's module data.
thread_local int bildnr = 0;
thread_local int farbnr = 0;

int px(double twips) { return twipsZuPixel(twips); }

// The folder this code was loaded from: the module's folder in the program,
// the executable's in a test that links the code.
QString bibliotheksordner()
{
    // dladdr on a function of this file reports the file that holds it. If that fails or gives no
    // name, the executable's folder is used. Both results end in '/', so callers can append a file
    // name directly.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&bibliotheksordner), &info) || !info.dli_fname)
        return QCoreApplication::applicationDirPath() + u'/';
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + u'/';
}

// Creates a plain-text label at a position in twips. Its size is set later, by adjustSize in
// Form_Load.
QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, double links, double oben)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->move(px(links), px(oben));
    return l;
}

// Frame nummer of the emblem: four petals around a ring, turned by 10 degrees
// a frame, so that frame 9 would be frame 0 again.
QPixmap emblembild(int nummer)
{
    // The pixmap is 79 pixels square, and the origin is moved to its centre so that rotations turn
    // about the middle.
    QPixmap bild(79, 79);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(39.5, 39.5);
    // save and restore keep the rotation to the petals. The ring and the letter are drawn
    // unrotated, so only the petals seem to turn.
    p.save();
    p.rotate(nummer * 10.0);
    for (int blatt = 0; blatt < 4; ++blatt) {
        QPainterPath form;
        // Each petal runs from radius 8 to radius 37 above the centre. After each one the painter
        // turns 90 degrees, which sets the four petals at right angles.
        form.moveTo(0, -8);
        form.cubicTo(14, -20, 10, -34, 0, -37);
        form.cubicTo(-10, -34, -14, -20, 0, -8);
        QLinearGradient verlauf(0, -8, 0, -37);
        verlauf.setColorAt(0, QColor(255, 200, 0));
        verlauf.setColorAt(1, QColor(255, 240, 140));
        p.setBrush(verlauf);
        p.setPen(QPen(QColor(150, 90, 0), 1.2));
        p.drawPath(form);
        p.rotate(90);
    }
    p.restore();
    QRadialGradient kugel(QPointF(-5, -5), 22);
    kugel.setColorAt(0, QColor(120, 170, 255));
    kugel.setColorAt(1, QColor(0, 40, 160));
    p.setBrush(kugel);
    p.setPen(QPen(QColor(0, 20, 90), 1.5));
    p.drawEllipse(QPointF(0, 0), 17, 17);
    QFont schrift(QStringLiteral("DejaVu Serif"));
    schrift.setBold(true);
    schrift.setPixelSize(22);
    p.setFont(schrift);
    p.setPen(Qt::white);
    p.drawText(QRectF(-17, -17, 34, 34), Qt::AlignCenter, QStringLiteral("K"));
    return bild;
}

// The picture that plays the sound: a loudspeaker with its waves.
QPixmap klangbild()
{
    QPixmap bild(81, 97);
    bild.fill(QColor(230, 236, 255));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 60), 2));
    p.setBrush(QColor(60, 60, 90));
    p.drawRect(QRectF(10, 38, 12, 20));
    QPolygonF trichter;
    trichter << QPointF(22, 38) << QPointF(40, 22) << QPointF(40, 74) << QPointF(22, 58);
    p.drawPolygon(trichter);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 60, 200), 3, Qt::SolidLine, Qt::RoundCap));
    for (int welle = 0; welle < 3; ++welle) {
        const double r = 12 + welle * 10;
        // drawArc angles are in sixteenths of a degree: the arc starts at -45 degrees and spans
        // 90. Each wave is therefore a quarter circle around (40, 48), the funnel's mouth, opening
        // to the right, with radii 12, 22 and 32.
        p.drawArc(QRectF(40 - r, 48 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    p.setPen(QPen(QColor(20, 20, 60), 1));
    p.drawRect(QRectF(0.5, 0.5, 80, 96));
    return bild;
}

// The small picture that folds the lower part in and out.
QPixmap klappbild()
{
    QPixmap bild(17, 17);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Two chevrons 5 pixels apart, each running from x 3 to x 14 and pointing 4 pixels down.
    for (double y : {4.0, 9.0}) {
        const QPointF spitze[] = {QPointF(3, y), QPointF(8.5, y + 4), QPointF(14, y)};
        p.drawPolyline(spitze, 3);
    }
    return bild;
}

} // namespace

// A null object gives empty texts and zeros. A property wins over any fallback. The fallbacks
// apply only when app is the QCoreApplication instance, so another object without the properties
// also gives empty texts and zeros. A version of "4.1" gives Major 4, Minor 1 and Revision 0,
// because segmentAt returns 0 for a missing segment.
Aufruferangaben aufruferangabenlesen(const QObject *app)
{
    Aufruferangaben a;
    if (!app)
        return a;
    const bool anwendung = app == QCoreApplication::instance();
    const QVariant titel = app->property("Title");
    a.Title = titel.isValid() ? titel.toString() : (anwendung ? QCoreApplication::applicationName() : QString());
    const QVariant datei = app->property("EXEName");
    a.EXEName = datei.isValid() ? datei.toString()
                                : (anwendung ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : QString());
    const QVersionNumber version = anwendung ? QVersionNumber::fromString(QCoreApplication::applicationVersion())
                                             : QVersionNumber();
    const auto nummer = [&](const char *name, int stelle) {
        const QVariant wert = app->property(name);
        return wert.isValid() ? wert.toInt() : version.segmentAt(stelle);
    };
    a.Major = nummer("Major", 0);
    a.Minor = nummer("Minor", 1);
    a.Revision = nummer("Revision", 2);
    return a;
}


// CustomizeWindowHint with only the title hint leaves the window without a close button. It is
// closed by OK, which is also the default button.
Info::Info()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Info"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette blau = palette();
    blau.setColor(QPalette::Window, QColor(0, 0, 255));
    setPalette(blau);
    // The fixed size starts at the folded height; Picture3_Click changes it.
    setFixedSize(px(fensterbreite), px(fensterhoehe));
    // The fixed places of the labels were laid out for a small, narrow font.
    QFont schrift = font();
    schrift.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed")});
    schrift.setPointSizeF(8);
    setFont(schrift);

    // The lower part: the text rises through the slit between the two covers.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setAutoFillBackground(true);
    QPalette gelb = Label1->palette();
    gelb.setColor(QPalette::Window, QColor(0, 0, 255));
    gelb.setColor(QPalette::WindowText, QColor(255, 255, 0));
    Label1->setPalette(gelb);
    Label1->setText(QStringLiteral("Gewidmet allen Lehrerinnen und Lehrern, die Noten lieber führen als suchen, "
                                   "und allen, die mit Geduld, Fragen und Ideen dazu beigetragen haben, "
                                   "dass dieses Programm wurde, was es ist. Danke!"));
    Label1->setGeometry(twipsRechteck(1200, textStart, 4455, 1095));
    // Picture4 (3120 to 3495 twips) and Picture5 (from 3960) are created after Label1, so they
    // stack above it. The text shows only in the gap between them.
    Picture4 = new QWidget(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setAutoFillBackground(true);
    Picture4->setGeometry(twipsRechteck(1200, 3120, 4575, 375));
    Picture5 = new QWidget(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setAutoFillBackground(true);
    Picture5->setGeometry(twipsRechteck(1200, 3960, 4575, 615));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(klangbild());
    Image1->setGeometry(twipsRechteck(0, 3120, 1215, 1455));

    // The upper part, in the system's colours.
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    QPalette system = Frame1->palette();
    system.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    Frame1->setPalette(system);
    Frame1->setAutoFillBackground(true);
    // Frame1 is created after the lower part, so it lies above it. It starts 120 twips outside the
    // window on the left and at the top, and it ends at 3135 twips.
    Frame1->setGeometry(twipsRechteck(-120, -120, 5895, 3255));

    Aname = beschriftung(Frame1, "Aname", QStringLiteral("Applikation"), 2160, 240);
    QFont fett = Aname->font();
    fett.setBold(true);
    fett.setPointSizeF(10);
    Aname->setFont(fett);
    Aversion = beschriftung(Frame1, "Aversion", QStringLiteral("Version:  "), 2160, 480);
    Label6 = beschriftung(Frame1, "Label6", QStringLiteral("Stand:  "), 2160, 720);
    Label7 = beschriftung(Frame1, "Label7", QStringLiteral("© "), 2160, 1080);
    QPalette link = Label7->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label7->setPalette(link);
    Label7->setCursor(Qt::PointingHandCursor);
    Label7->setToolTip(QString::fromLatin1(herstelleradresse));
    Label8 = beschriftung(Frame1, "Label8", QStringLiteral("Oberfläche und Druck: Qt 6 (LGPL)"), 2160, 1440);
    Label9 = beschriftung(Frame1, "Label9", QStringLiteral("Klang: Qt Multimedia (LGPL)"), 2160, 1650);
    Label10 = beschriftung(Frame1, "Label10", QStringLiteral("Symbole und Hilfe: Kestro Software"), 2160, 1860);
    Label2 = beschriftung(Frame1, "Label2", QStringLiteral("Speicherplatz:"), 1400, 2280);
    Label4 = beschriftung(Frame1, "Label4", QString(), 2600, 2280);
    Label3 = beschriftung(Frame1, "Label3", QString(), 1400, 2520);
    Label5 = beschriftung(Frame1, "Label5", QString(), 2600, 2520);
    Label11 = beschriftung(Frame1, "Label11", QStringLiteral("Betriebssystem:"), 1400, 2760);
    Label12 = beschriftung(Frame1, "Label12", QString(), 2600, 2760);

    // The nine frames are drawn once. Picture2 starts on bildnr, the frame where the last window
    // of this thread stopped.
    for (int i = 0; i < int(Picture1.size()); ++i)
        Picture1[i] = emblembild(i);
    Picture2 = new QLabel(Frame1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setGeometry(twipsRechteck(600, 480, 1155, 1215));
    Picture2->setPixmap(Picture1[bildnr]);
    Picture3 = new QLabel(Frame1);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setPixmap(klappbild());
    Picture3->setToolTip(QStringLiteral("Mehr anzeigen"));
    Picture3->setGeometry(twipsRechteck(900, 2760, 255, 255));

    Command1 = new QPushButton(QStringLiteral("OK"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Fenster schließen"));
    Command1->setDefault(true);
    Command1->setGeometry(twipsRechteck(4620, 240, 1095, 375));
    Command1->setFocus();

    // These five widgets have no click signal of their own. The filter turns a left-button release
    // inside each of them into its _Click handler.
    for (QWidget *w : std::initializer_list<QWidget *>{Picture2, Picture3, Image1, Label1, Label7})
        w->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(80);
    connect(Timer1, &QTimer::timeout, this, &Info::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Info::Timer2_Timer);
    connect(Command1, &QPushButton::clicked, this, &Info::Command1_Click);

    // Timer1 runs for the window's whole life; Timer2 runs only while the window is unfolded.
    Form_Load();
    Timer1->start();
}

Info::~Info() = default;

void Info::Form_Load()
{
    const Sanduhr sanduhr;
    m_rollen = false;
    m_richtung = 1;
    Label12->setText(betriebssystembenennen());
    Label3->setText(QStringLiteral("CPU:"));
    QString prozessoren = prozessornamenholen();
    // Any CRLF pairs in the processor text become plain line breaks for the label.
    Label5->setText(prozessoren.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QString gesamt, frei;
    GetRAMInfo(gesamt, frei);
    Label4->setText(gesamt + QStringLiteral(" davon ") + frei + QStringLiteral(" frei"));
    move(px(300), px(800));

    // Reads the object last stored in aufruferapp(). If that object has been deleted, the QPointer
    // is null and every field stays empty or zero.
    const Aufruferangaben app = aufruferangabenlesen(aufruferapp());
    setWindowTitle(QStringLiteral("Über ") + app.Title);
    const QDate heute = ::heute();
    // Label7 keeps its designed prefix and gains the current year and the maker's name.
    Label7->setText(Label7->text() + QString::number(heute.year()) + QStringLiteral("  Kestro Software"));
    Aname->setText(app.Title);

    // A Linux program file has no extension.
    const QFileInfo programmdatei(bibliotheksordner() + app.EXEName);
    // The date is the modification date of the program file beside bibliotheksordner(). Without an
    // EXEName, or without such a file, today's date is used. It is shown as the German month name
    // and the year.
    const QDate stand = !app.EXEName.isEmpty() && programmdatei.isFile() ? programmdatei.lastModified().date() : heute;
    // For example, Major 2, Minor 3 and Revision 0 append "2.3.0", followed in parentheses by the
    // bit count from programmbits.
    const QString version = QStringLiteral("%1.%2.%3").arg(app.Major).arg(app.Minor).arg(app.Revision);
    Aversion->setText(Aversion->text() + version + QStringLiteral(" (%1 bit)").arg(programmbits()));
    Label6->setText(Label6->text() + QLocale(QLocale::German, QLocale::Germany).toString(stand, QStringLiteral("MMMM yyyy")));

    // adjustSize runs first so that each label's geometry fits its text before the widths below
    // are read.
    for (QLabel *l : Frame1->findChildren<QLabel *>())
        l->adjustSize();
    // The values start right of the longest caption, however wide the font sets it.
    int wertlinks = px(2600);
    for (const QLabel *titel : {Label2, Label3, Label11})
        wertlinks = std::max(wertlinks, titel->geometry().right() + 1 + px(120));
    for (QLabel *wert : {Label4, Label5, Label12})
        wert->move(wertlinks, wert->y());
}

void Info::GetRAMInfo(QString &sTotal, QString &sFree) { speichertexte(speicherholen(), sTotal, sFree); }

int Info::bildnummer() { return bildnr; }

int Info::farbnummer() { return farbnr; }

QString Info::klangdatei() { return bibliotheksordner() + QStringLiteral("vindel.wav"); }

void Info::Command1_Click() { accept(); }

void Info::Image1_Click()
{
    // With no sound output device the click does nothing. If playback fails, the system beep
    // sounds instead.
    if (ausgabegeraetezahl() < 1)
        return;
    if (!wavspielen(klangdatei()))
        QApplication::beep();
}

void Info::Label1_Click()
{
    // The colour number cycles from 0 to 15, with 15 wrapping to 0. Label1 and the window get the
    // same background, so the area around the slit matches the text.
    farbnr = (farbnr + 1) % 16;
    const QColor farbe = palettenfarbe(farbnr);
    QPalette p = Label1->palette();
    p.setColor(QPalette::Window, farbe);
    Label1->setPalette(p);
    QPalette f = palette();
    f.setColor(QPalette::Window, farbe);
    setPalette(f);
}

void Info::Label7_Click()
{
    // melden may be empty; a page that fails to open then goes unreported.
    if (!herstellerseiteoeffnen() && melden)
        melden(keinbrowsermeldung());
}

// Reverses Timer1's step, so the emblem turns the other way.
void Info::Picture2_Click() { m_richtung = m_richtung == 1 ? -1 : 1; }

void Info::Picture3_Click()
{
    m_rollen = !m_rollen;
    // The window is 3150 twips high folded and 4550 unfolded. m_label1Oben is not reset, so the
    // text goes on from where it stopped.
    setFixedSize(px(fensterbreite), px(m_rollen ? fensterhoehe + aufgeklappt : fensterhoehe));
    if (m_rollen)
        Timer2->start();
    else
        Timer2->stop();
}

void Info::Timer1_Timer()
{
    // qBound keeps the frame between 0 and 8. Going forward, 7 becomes 8 and is shown, then bildnr
    // is set to -1, so the next tick shows 0. Going back, 0 is shown, then bildnr is set to 9, so
    // the next tick shows 8.
    bildnr = qBound(0, bildnr + m_richtung, 8);
    Picture2->setPixmap(Picture1[bildnr]);
    // Past the last frame the count starts over, so no frame is shown twice in a row.
    if (m_richtung == 1 && bildnr == 8)
        bildnr = -1;
    else if (m_richtung == -1 && bildnr == 0)
        bildnr = 9;
}

void Info::Timer2_Timer()
{
    m_label1Oben -= textSchritt;
    if (m_label1Oben < textEnde)
        m_label1Oben = textStart;
    Label1->move(px(1200), px(m_label1Oben));
}

bool Info::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *maus = static_cast<QMouseEvent *>(event);
        auto *w = static_cast<QWidget *>(objekt);
        // The release must lie inside the widget, so pressing and then dragging off gives no
        // click. The event is then passed on, not consumed.
        if (maus->button() == Qt::LeftButton && w->rect().contains(maus->position().toPoint())) {
            if (objekt == Picture2)
                Picture2_Click();
            else if (objekt == Picture3)
                Picture3_Click();
            else if (objekt == Image1)
                Image1_Click();
            else if (objekt == Label1)
                Label1_Click();
            else if (objekt == Label7)
                Label7_Click();
        }
    }
    return QDialog::eventFilter(objekt, event);
}

void Info::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape leaves the window open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPointer<QObject> &aufruferapp()
{
    // One per thread, as each thread that uses the class has its own module data.
    thread_local QPointer<QObject> app;
    return app;
}
