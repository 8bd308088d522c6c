/*
 * Shows the averages of a grade book on two tabs and prints either one. At load, the hidden Grid1
 * gets the column headings in row 0 and the mean texts in row 1. The later steps (the list sz, the
 * chart, the three mean labels) read these rows back through grid1zeile, so the order of steps in
 * Notenbuchstatistik_Form_Load matters. Schnittbild records its drawing in twips in an
 * Aufzeichnungsziel and replays it at whatever size it is painted, on screen or into an image for
 * printing. Each tab has its own print and cancel buttons, and the tab index decides between
 * printing the table and printing the chart.
 */
#include "gradebook/notenbuchstatistik.h"

#include "core/globals.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "gradebook/drucktexte.h"
#include "gradebook/spaltenschnitte.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/hilfe.h"
#include "printing/aufzeichnungsziel.h"
#include "printing/druckauftrag.h"
#include "printing/druckziel.h"
#include "printing/flexgittertabelle.h"
#include "printing/textimrechteck.h"
#include "widgets/fensterhilfen.h"
#include "widgets/hilfetaste.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>

namespace {


// Plain text, so a book name or subject containing markup characters is shown literally instead of
// being taken as rich text.
QLabel *beschriftung(QWidget *eltern, const QString &name, const QRect &ort)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(ort);
    return l;
}

// Widths of the four list columns in twips; they add up to 4400, the inner width given to sz at
// its creation.
constexpr int listenbreiten[4] = {1500, 700, 1500, 700};

} // namespace

// ---- chart surface ----------------------------------------------------------

Schnittbild::Schnittbild(QWidget *parent)
    : QWidget(parent),
      m_ziel(std::make_unique<Aufzeichnungsziel>(QSizeF(schnittdiagramm::breite, schnittdiagramm::hoehe),
                                                 twipsProPixel()))
{
    // Drawing coordinates are in twips, so the diagram code can work in the same
    // schnittdiagramm::breite by hoehe extent that the recording was created with.
    m_ziel->setScaleMode(massstab::Twips);
    m_ziel->setFontName(QGuiApplication::font().family());
    m_ziel->setFontSize(8);
    // A fixed size keeps the replayed chart at the recorded aspect ratio on screen.
    setFixedSize(twipsZuPixel(schnittdiagramm::breite), twipsZuPixel(schnittdiagramm::hoehe));
}

Schnittbild::~Schnittbild() = default;

// The image is skalierung times the widget's pixel size in each direction, for example 4 for
// printing, so the chart is sharper on paper than on screen.
QImage Schnittbild::bild(int skalierung) const
{
    QImage b(twipsZuPixel(schnittdiagramm::breite) * skalierung, twipsZuPixel(schnittdiagramm::hoehe) * skalierung,
             QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter maler(&b);
    maler.setRenderHint(QPainter::Antialiasing);
    // Replays the recording scaled to the image's size, so the same operations fill the image at
    // any skalierung.
    m_ziel->abspielen(maler, QSizeF(b.size()));
    return b;
}

void Schnittbild::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    // White first, matching the background that bild gives its image.
    maler.fillRect(rect(), Qt::white);
    m_ziel->abspielen(maler, QSizeF(size()));
}

// ---- window -----------------------------------------------------------------

Notenbuchstatistik::Notenbuchstatistik(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Notenbuchstatistik"));
    hilfekontextsetzen(this, 2120);
    setWindowTitle(QStringLiteral("Notenstatistik"));
    setModal(true);
    // The controls must exist before the window is registered and before the load step writes
    // titles and grids into them.
    steuerelementeanlegen();
    formliste::anmelden(this, QStringLiteral("Notenbuchstatistik"));
    Notenbuchstatistik_Form_Load();
}

void Notenbuchstatistik::steuerelementeanlegen()
{
    setFixedSize(twipsZuPixel(9300), twipsZuPixel(6840));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twipsRechteck(60, 60, 9180, 6720));
    // The pages start without a parent; addTab makes the tab widget their parent.
    std::array<QWidget *, 2> seiten{new QWidget, new QWidget};
    SSTab1->addTab(seiten[0], QStringLiteral("  Numerische Auswertung"));
    SSTab1->addTab(seiten[1], QStringLiteral("  Graphische Auswertung"));

    // The main frame can be absent, and then the buttons stay without icons.
    Rahmen *haupt = rahmen();
    for (int i = 0; i < 2; ++i) {
        Label4[i] = beschriftung(seiten[i], QStringLiteral("Label4"), twipsRechteck(120, 120, 8800, 300));
        QFont fett = Label4[i]->font();
        fett.setBold(true);
        Label4[i]->setFont(fett);
        Label6[i] = beschriftung(seiten[i], QStringLiteral("Label6"), twipsRechteck(120, 420, 8800, 300));

        Ok[i] = new QPushButton(QStringLiteral("Drucken"), seiten[i]);
        Ok[i]->setObjectName(QStringLiteral("Ok"));
        Ok[i]->setToolTip(QStringLiteral("Drucken beginnen"));
        Ok[i]->setGeometry(twipsRechteck(5640, 5640, 1455, 495));
        Abbruch[i] = new QPushButton(QStringLiteral("Abbruch"), seiten[i]);
        Abbruch[i]->setObjectName(QStringLiteral("Abbruch"));
        Abbruch[i]->setToolTip(QStringLiteral("Vorgang abbrechen"));
        Abbruch[i]->setGeometry(twipsRechteck(7320, 5640, 1455, 495));
        if (haupt) {
            Ok[i]->setIcon(haupt->IL(knopfbild::Drucken));
            Abbruch[i]->setIcon(haupt->IL(knopfbild::Abbruch));
        }
        // i is captured by value so each button reports its own tab: 0 prints the list, 1 prints
        // the chart.
        connect(Ok[i], &QPushButton::clicked, this, [this, i] { Notenbuchstatistik_Ok_Click(i); });
        connect(Abbruch[i], &QPushButton::clicked, this, [this, i] { Notenbuchstatistik_Abbruch_Click(i); });
    }

    // Used only as a text store for headings and means that the other steps read back.
    Grid1 = new FlexGrid(seiten[0]);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->hide();

    sz = new FlexGrid(seiten[0]);
    sz->setObjectName(QStringLiteral("sz"));
    sz->setToolTip(QStringLiteral("Schnitte numerisch"));
    // Its four columns fit beside a vertical scroll bar; the printed table
    // spans the grid's width.
    sz->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Width is 4400 twips of columns plus both frame borders plus a vertical scroll bar, so the
    // four columns fit without horizontal scrolling.
    sz->setGeometry(QRect(twipsZuPixel(120), twipsZuPixel(840),
                          twipsZuPixel(4400) + 2 * sz->frameWidth()
                              + sz->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sz),
                          twipsZuPixel(4560)));

    QFont gross = font();
    gross.setPointSize(12);
    // Pointers to the member pointers let a single loop create and store all three labels, placed
    // at 1320, 2040 and 2760 twips from the top.
    std::array<QLabel **, 3> mittel{&Bezeichnung1, &Bezeichnung2, &Bezeichnung3};
    for (int i = 0; i < 3; ++i) {
        *mittel[i] = beschriftung(seiten[0], QStringLiteral("Bezeichnung%1").arg(i + 1),
                                  twipsRechteck(4800, 1320 + 720 * i, 4200, 420));
        (*mittel[i])->setFont(gross);
    }

    Picture1 = new Schnittbild(seiten[1]);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setToolTip(QStringLiteral("Schnitte graphisch"));
    Picture1->move(twipsZuPixel(120), twipsZuPixel(840));

    Image1 = new QLabel(seiten[1]);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Rendered at the label's device pixel ratio so the axis title is not blurred on high-density
    // screens.
    Image1->setPixmap(QPixmap::fromImage(achsentitelbild(Image1->devicePixelRatioF())));
    Image1->hide();

    // The handler receives the tab that was left (m_tab), and only then is m_tab updated to the
    // tab now shown.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
        Notenbuchstatistik_SSTab1_Click(m_tab);
        m_tab = SSTab1->currentIndex();
    });
}

void Notenbuchstatistik::Notenbuchstatistik_Form_Load()
{
    // Kept alive for the whole load and released when the function returns.
    const Sanduhr sanduhr;
    fensterzentrieren(rahmenfenster(), this);
    const QString titel = QStringLiteral("Notenschnitte für ") + nbuebergabe.kursart + QStringLiteral(" ")
                          + nbuebergabe.bezeichnung + QStringLiteral(" (") + nbuebergabe.fach + QStringLiteral(")");
    const QString stand = QStringLiteral("Stand: ") + langesdatum(heute());
    for (int i = 0; i < 2; ++i) {
        Label4[i]->setText(titel);
        Label6[i]->setText(stand);
    }
    // Grid1's headings and means must be filled before the list, the chart and the mean labels,
    // which all read Grid1.
    schnittgitteraufbauen();
    grid1ausfuellen();
    schnittlisteaufbauen();
    bild1aufbauen();
    Bezeichnung1->setText(QStringLiteral(" Schnitt schriftlich: ") + schnittberechnen(QStringLiteral("s"))
                          + QStringLiteral(" "));
    Bezeichnung2->setText(QStringLiteral(" Schnitt mündlich: ") + schnittberechnen(QStringLiteral("m"))
                          + QStringLiteral(" "));
    Bezeichnung3->setText(QStringLiteral(" Gesamtschnitt: ") + schnittberechnen(QStringLiteral("g"))
                          + QStringLiteral(" "));
    // Printing needs a default printer; without one both print buttons stay disabled.
    for (QPushButton *knopf : Ok)
        knopf->setEnabled(!standarddrucker.isEmpty());
}

void Notenbuchstatistik::schnittgitteraufbauen()
{
    // Clamped so spalten[j - 1] stays in range; with 0 columns the grid keeps only its label
    // column.
    const int n = std::clamp<int>(nbuebergabe.aufbau.spaltenzahl, 0, hoechstNotenspalten);
    Grid1->setRows(2);
    Grid1->setCols(n + 1);
    Grid1->setTextMatrix(0, 0, QStringLiteral("Spalten:"));
    Grid1->setTextMatrix(1, 0, QStringLiteral("Schnitte:"));
    // Column 0 holds the row labels, so grade column j - 1 is shown in grid column j.
    for (int j = 1; j <= n; ++j)
        Grid1->setTextMatrix(0, j, nbuebergabe.aufbau.spalten[j - 1].ueberschrift);
}

void Notenbuchstatistik::grid1ausfuellen()
{
    const QStringList schnitte = spaltenschnitte(nbuebergabe);
    for (int i = 0; i < schnitte.size(); ++i)
        Grid1->setTextMatrix(1, i + 1, schnitte.at(i));
}

QStringList Notenbuchstatistik::grid1zeile(int zeile) const
{
    QStringList texte;
    // Starts at column 1 to skip the labels, giving one text per grade column.
    for (int j = 1; j < Grid1->Cols(); ++j)
        texte << Grid1->TextMatrix(zeile, j);
    return texte;
}

void Notenbuchstatistik::schnittlisteaufbauen()
{
    // The list is built from the means in Grid1's row 1, not computed again.
    const std::vector<Schnittlistenzeile> liste = schnittliste(nbuebergabe, grid1zeile(1));
    sz->setFixedCols(0);
    sz->setCols(4);
    // One heading row plus one row per list entry, for example 3 entries give 4 rows.
    sz->setRows(1 + int(liste.size()));
    sz->setFixedRows(1);
    static const std::array<QString, 4> koepfe = {QStringLiteral("schr. Sp"), QStringLiteral("Schnitt"),
                                                  QStringLiteral("mü. Sp"), QStringLiteral("Schnitt")};
    const QColor knopffarbe = palette().color(QPalette::Button);
    for (int k = 0; k < 4; ++k) {
        sz->setTextMatrix(0, k, koepfe[k]);
        sz->setColWidth(k, listenbreiten[k]);
        sz->setColAlignment(k, FlexGrid::Mitte);
        sz->setColAlignmentFixed(k, FlexGrid::Mitte);
    }
    for (int r = 0; r < int(liste.size()); ++r) {
        const Schnittlistenzeile &z = liste[size_t(r)];
        sz->setTextMatrix(r + 1, 0, z.schrSpalte);
        sz->setTextMatrix(r + 1, 1, z.schrSchnitt);
        sz->setTextMatrix(r + 1, 2, z.muendSpalte);
        sz->setTextMatrix(r + 1, 3, z.muendSchnitt);
        // The column-name cells take the button colour so they stand apart from the mean cells.
        sz->setCellBackColor(r + 1, 0, knopffarbe);
        sz->setCellBackColor(r + 1, 2, knopffarbe);
    }
    sz->setLeftCol(0);
    sz->setTopRow(1);
}

void Notenbuchstatistik::bild1aufbauen()
{
    // Cls runs before the chart is drawn into the recording.
    Picture1->ziel().Cls();
    // The chart gets the kurs flag together with the headings row and the means row of Grid1.
    schnittdiagrammzeichnen(Picture1->ziel(), nbuebergabe.kurs, grid1zeile(0), grid1zeile(1),
                            Picture1->devicePixelRatioF());
    Picture1->update();
}

// art selects the mean: "s" written, "m" oral, "g" overall.
QString Notenbuchstatistik::schnittberechnen(const QString &art) const
{
    return ::schnittberechnen(nbuebergabe, grid1zeile(1), art);
}

void Notenbuchstatistik::Notenbuchstatistik_Form_Activate()
{
    // The buttons take their captions again, as the window's buttons repaint on it.
    for (QPushButton *knopf : Ok)
        knopf->setText(knopf->text());
    for (QPushButton *knopf : Abbruch)
        knopf->setText(knopf->text());
}

void Notenbuchstatistik::Notenbuchstatistik_Ok_Click(int index)
{
    // The chart image is taken before the print job starts, at four times screen size; the table
    // tab needs no image.
    const QImage diagramm = index == 1 ? Picture1->bild(4) : QImage();
    druckauftragausfuehren(this, [&](Druckauftrag &auftrag) {
        Druckziel &z = *auftrag.ziel;
        // The line step is measured at the normal font size, before the title enlarges the font.
        const float zh = z.TextHeight(QStringLiteral("M")) * 1.5f;
        z.setFontSize(z.FontSize() * 1.4f);
        z.setFontBold(true);
        textimrechteckausgeben(z, Label4[0]->text(), 1.5f, 0, 0, 1.0f, 0, 0, 0);
        // Dividing by the same factor brings the font back to the size it had before the title.
        z.setFontSize(z.FontSize() / 1.4f);
        z.setFontBold(false);
        const QString leiter =
            nbuebergabe.kurs ? QStringLiteral("Kursleiter: ") + einstellungen.Name
                                   + QStringLiteral("   Ausb.-Abschnitt: ") + abschnittbenennen(nbuebergabe.abschnitt)
                             : QStringLiteral("Klassleiter: ") + nbuebergabe.klassleiter;
        textimrechteckausgeben(z, leiter, 1.5f, 0, 0, 1.0f + zh, 0, 0, 0);
        const QString stand = QStringLiteral("Stand: ") + standdatum(heute());
        // The date ends 0.5 units before the right edge and sits on the same line as the leader
        // line.
        textimrechteckausgeben(z, stand, z.ScaleWidth() - 0.5f - z.TextWidth(stand), 0, 0, 1.0f + zh, 0, 0, 0);
        if (index == 0) {
            gittertabellezeichnen(z, *sz, 2, 4);
        } else {
            const float breite = z.ScaleWidth() - 4;
            // Height is scaled by the recorded height-to-width ratio, so the chart keeps its shape
            // at the page width minus 4.
            z.PaintPicture(diagramm, 2, 3, breite, schnittdiagramm::hoehe * breite / schnittdiagramm::breite);
        }
        // Restores the configured printer font size for later output.
        z.setFontSize(einstellungen.drucker.Size);
        return true;
    });
}

void Notenbuchstatistik::Notenbuchstatistik_Abbruch_Click(int) { close(); }

void Notenbuchstatistik::Notenbuchstatistik_SSTab1_Click(int)
{
    // The parameter is not used; the tab now shown picks the topic, 2120 or 2121.
    hilfekontextsetzen(this, 2120 + SSTab1->currentIndex());
}

void Notenbuchstatistik::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Runs only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Notenbuchstatistik_Form_Activate();
}

