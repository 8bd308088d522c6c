/*
 * A modal dialog that copies one grade column of a source grade-book window into a chosen column
 * of a target window, matching pupils by name. Loading resolves both windows and refuses books
 * without pupils or, for the target, without grade columns. It then mirrors each book's column
 * headings into the pattern grids G1[0] and G1[1]. A click on a source column reveals the target
 * side; a click on a target column enables Ok and draws a connector. Ok asks for confirmation,
 * reads names and grades, and applies importplan's steps through noteuebertragen. Picture2, a
 * warning panel over the whole dialog, stays until OK1 hides it. Unloading closes the source
 * window unless it is also the target.
 */
#include "gradebook_setup/nb_import.h"

#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchgitter.h"
#include "core/notenbuchprotokoll.h"
#include "core/olefarbe.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/werteformate.h"
#include "gradebook_setup/notenimport.h"
#include "platform/fensterplatz.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "widgets/hilfetaste.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace {

constexpr int hilfekontext = 2004;
// Layout in pixels: dialog width, side margin, height of each pattern grid, and the tops of the
// source and target grids. resizeEvent places everything from these.
constexpr int breite = 760;
constexpr int randbreite = 10;
constexpr int gitterhoehe = 64;
constexpr int gitter0oben = 48;
constexpr int gitter1oben = 178;

const QString warntext = QStringLiteral(
    "Beim Notenimport aus anderen Notenbüchern muss das Schlüsselsystem, das die exakte Zuordnung der Schüler in "
    "Noten- und Korrekturbüchern hundertprozentig garantiert, vorübergehend außer Kraft gesetzt werden. Die Zuordnung "
    "der Schüler erfolgt alleine über den Namen. Schüler gleichen Namens werden in ihrer Reihenfolge zugeordnet, wenn "
    "beide Notenbücher gleich viele von ihnen enthalten; sonst erhalten sie keine Note und werden gemeldet. Sollten "
    "die Namen in beiden Korrekturbüchern nicht wirklich exakt übereinstimmen (ein zusätzliches Leerzeichen genügt "
    "bereits) kann für diesen Schüler kein automatischer Notenübertrag erfolgen. Eine entsprechende Fehlermeldung wird "
    "ausgegeben. Diese Note muß später manuell übertragen werden. Ungleiche Schülerzahlen in beiden Notenbüchern werden "
    "zwar gemeldet, haben aber sonst keine Auswirkung.");

// An arrow from (x, y) in twips, laenge long, at winkel degrees (90 up, 270
// down), with a head breite wide and 1.5 x breite long, in black.
QPixmap pfeilbild(QSize groesse, double x, double y, double laenge, double breite, double winkel)
{
    QPixmap bild(groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Converts degrees to radians. y is negated because screen y grows downward, so 90 degrees
    // points up and 270 down.
    const double bogen = winkel * std::numbers::pi / 180.0;
    const QPointF richtung(std::cos(bogen), -std::sin(bogen));
    const QPointF quer(-richtung.y(), richtung.x());
    // The geometry is computed in twips and turned into pixels only when drawn.
    const auto px = [](const QPointF &t) { return QPointF(t.x() / twipsProPixel(), t.y() / twipsProPixel()); };
    const QPointF anfang(x, y);
    const QPointF spitze = anfang + richtung * laenge;
    // The shaft stops at the head's base, 1.5 x breite back from the tip. For pfeilesetzen(false):
    // start (500,600), length 450, angle 90 gives the tip at (500,150) and the base at (500,300).
    const QPointF kopf = spitze - richtung * (1.5 * breite);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(px(anfang), px(kopf));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The triangle joins the tip to two corners, each half the head's width to either side of the
    // base.
    const QPointF dreieck[3] = {px(spitze), px(kopf + quer * (breite / 2)), px(kopf - quer * (breite / 2))};
    p.drawPolygon(dreieck, 3);
    return bild;
}

void warnen(const QString &text)
{
    u_msgbox(text, meldung::Achtung, QStringLiteral("Warnung"), rahmenfenster());
}

bool fragen(const QString &text)
{
    // Only Ja counts as consent; any other result of the box is taken as no.
    return u_msgbox(text, meldung::JaNein, QStringLiteral("Sicherheitsabfrage"), rahmenfenster()) == antwort::Ja;
}

QLabel *beschriftung(QWidget *eltern, const QString &name, const QString &text, bool fett = false)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(name);
    // Plain text, so window titles containing "<" are shown as they are and not read as markup.
    l->setTextFormat(Qt::PlainText);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

NB_Import::NB_Import(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NB_Import"));
    setWindowTitle(QStringLiteral("Noten importieren"));
    // Title bar with a close button only, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // Index 0 is the source side and 1 the target side. Object names look like "G1(0)".
    for (int i = 0; i < 2; ++i) {
        const QString nr = QStringLiteral("(%1)").arg(i);
        G1[i] = new FlexGrid(this);
        G1[i]->setObjectName(QStringLiteral("G1") + nr);
        G1[i]->setToolTip(QStringLiteral("Muster für Notenbuch"));
        // The fixed heading row takes the book's column titles. Row 1 later shows "von" or "nach"
        // under the chosen column.
        G1[i]->setRows(2);
        G1[i]->setFixedRows(1);
        G1[i]->setFixedCols(0);
        Label1[i] = beschriftung(this, QStringLiteral("Label1") + nr,
                                 i == 0 ? QStringLiteral("Struktur des Notenbuchs aus dem importiert werden soll")
                                        : QStringLiteral("Struktur des Notenbuchs in das importiert werden soll"));
        Label2[i] = beschriftung(this, QStringLiteral("Label2") + nr, QString(), true);
        Label3[i] = beschriftung(this, QStringLiteral("Label3") + nr,
                                 i == 0 ? QStringLiteral("Quellspalte im obigen Notenbuch durch Anklicken auswählen !")
                                        : QStringLiteral("Zielspalte im unteren Notenbuch durch Anklicken auswählen !"));
        Label3[i]->setAlignment(Qt::AlignCenter);
        Picture1[i] = new QLabel(this);
        Picture1[i]->setObjectName(QStringLiteral("Picture1") + nr);
        // i is captured by value, so each grid reports its own index.
        connect(G1[i], &FlexGrid::Click, this, [this, i] { NB_Import_G1_Click(i); });
    }
    // The target side stays hidden until a source column is chosen.
    for (QWidget *w : {static_cast<QWidget *>(G1[1]), static_cast<QWidget *>(Label3[1]),
                       static_cast<QWidget *>(Label1[1]), static_cast<QWidget *>(Label2[1])})
        w->hide();

    Ok = new QPushButton(QStringLiteral("Fertig"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Auswahl öffnen"));
    // Stays off until both columns are chosen.
    Ok->setEnabled(false);
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));

    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    Picture2->setFrameShape(QFrame::Panel);
    Label4 = beschriftung(Picture2, QStringLiteral("Label4"), QStringLiteral("Achtung!"), true);
    Label5 = beschriftung(Picture2, QStringLiteral("Label5"), warntext, true);
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OK1 = new QPushButton(QStringLiteral("Fertig"), Picture2);
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setToolTip(QStringLiteral("Auswahl öffnen"));
    // With autoDefault off, Enter does not press whichever button has focus.
    for (QPushButton *k : {Ok, Abbruch, OK1})
        k->setAutoDefault(false);

    connect(Ok, &QPushButton::clicked, this, &NB_Import::NB_Import_Ok_Click);
    connect(OK1, &QPushButton::clicked, this, &NB_Import::NB_Import_OK1_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_Import::NB_Import_Abbruch_Click);

    setFixedSize(breite, 340);
    hilfekontextsetzen(this, hilfekontext);
    formliste::anmelden(this, QStringLiteral("NB_Import"));
    // Runs inside the constructor. On failure it sets abgelehnt, and zeigen then never executes
    // the dialog.
    NB_Import_Form_Load();
}

// Also reached after done. m_entladen makes this second unload do nothing.
NB_Import::~NB_Import() { NB_Import_Form_Unload(); }

void NB_Import::zeigen()
{
    // The dialog lives on the stack. When loading failed, the destructor still runs the unload,
    // which closes the source window if it was resolved and differs from the target.
    NB_Import dialog;
    if (!dialog.abgelehnt)
        dialog.exec();
}

Notenbuchprotokoll *NB_Import::buch(int index) const
{
    // Null when the window is gone or is not a grade book. Callers call this again after anything
    // that can close windows, such as a message box.
    return dynamic_cast<Notenbuchprotokoll *>(index == 0 ? quelle.data() : ziel.data());
}

void NB_Import::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int w = width() - 2 * randbreite;
    Label1[0]->setGeometry(randbreite, 8, w, 18);
    Label2[0]->setGeometry(randbreite, 26, w, 18);
    G1[0]->setGeometry(randbreite, gitter0oben, w, gitterhoehe);
    // Midway between the source grid's bottom (48 + 64 = 112) and the target's top (178), that is
    // 145. The prompt labels and arrows are centred there.
    const int mitte = (gitter0oben + gitterhoehe + gitter1oben) / 2;
    for (QLabel *l : Label3)
        l->setGeometry(randbreite + 120, mitte - 12, w - 240, 24);
    // The same 1000 x 750 twips size as the pixmap from pfeilesetzen. The left arrow sits 40 px
    // inside the margin and the right one mirrors it.
    const QSize pfeil(twipsZuPixel(1000), twipsZuPixel(750));
    Picture1[0]->setGeometry(randbreite + 40, mitte - pfeil.height() / 2, pfeil.width(), pfeil.height());
    Picture1[1]->setGeometry(width() - randbreite - 40 - pfeil.width(), mitte - pfeil.height() / 2, pfeil.width(),
                             pfeil.height());
    G1[1]->setGeometry(randbreite, gitter1oben, w, gitterhoehe);
    Label1[1]->setGeometry(randbreite, gitter1oben + gitterhoehe + 6, w, 18);
    Label2[1]->setGeometry(randbreite, gitter1oben + gitterhoehe + 24, w, 18);
    Ok->setGeometry(width() - randbreite - 250, height() - 42, 120, 32);
    Abbruch->setGeometry(width() - randbreite - 120, height() - 42, 120, 32);
    // The warning panel always covers the whole dialog.
    Picture2->setGeometry(rect());
    Label4->setGeometry(20, 16, w - 20, 20);
    Label5->setGeometry(20, 44, w - 20, height() - 110);
    OK1->setGeometry((width() - 120) / 2, height() - 52, 120, 32);
}

void NB_Import::NB_Import_Form_Load()
{
    // The source is the window in buchfensterindex. The target is the one whose number is the
    // frame's tag, read as an integer.
    quellfenster = buchfensterindex;
    zielfenster = integerLesen(rahmentag()).wert;
    quelle = formliste::an(quellfenster);
    ziel = formliste::an(zielfenster);
    // Either window is gone or is not a grade book: after the message, abgelehnt keeps the dialog
    // from being shown.
    if (!buch(0) || !buch(1) || !quelle || !ziel) {
        u_msgbox(QStringLiteral("Das Notenbuch für den Notenimport ist nicht mehr geöffnet."), meldung::Stopp,
                 QStringLiteral("Fehlermeldung"), rahmenfenster());
        abgelehnt = true;
        return;
    }
    Label2[0]->setText(quelle->windowTitle());
    Label2[1]->setText(ziel->windowTitle());
    pfeilesetzen(false);

    // A book without pupils has nothing to give, one without grade columns nowhere to take.
    const FlexGrid *qnf = buch(0)->gitter();
    const FlexGrid *znf = buch(1)->gitter();
    // Fewer than 2 rows means only the heading row, so there are no pupils.
    if (qnf->Rows() < 2) {
        u_msgbox(QStringLiteral("Das Notenbuch, aus dem importiert werden soll, enthält keine Schüler."), meldung::Stopp,
                 QStringLiteral("Fehlermeldung"), rahmenfenster());
        abgelehnt = true;
        return;
    }
    // With no column from ErsteNote on, the target has no grade column to write into.
    if (znf->Rows() < 2 || znf->Cols() <= nfspalte::ErsteNote) {
        u_msgbox(QStringLiteral("Das Notenbuch, in das importiert werden soll, enthält keine Schüler oder keine "
                                "Notenspalten."),
                 meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
        abgelehnt = true;
        return;
    }
    gitterfuellen(0);
    gitterfuellen(1);
    // The button icons come from the frame's image list and are set only when a frame exists.
    if (Rahmen *r = rahmen()) {
        Ok->setIcon(r->IL(knopfbild::Ok));
        OK1->setIcon(r->IL(knopfbild::Ok));
        Abbruch->setIcon(r->IL(knopfbild::Abbruch));
    }
    fensterzentrieren(rahmenfenster(), this);
}

bool NB_Import::gitterfuellen(int index)
{
    Notenbuchprotokoll *b = buch(index);
    FlexGrid *nf = b->gitter();
    FlexGrid *g = G1[index];
    // The source shows its overall grade ("No") before its grade columns.
    const int erste = index == 0 ? nfspalte::Note : nfspalte::ErsteNote;
    // Called again before returning, so the toggled state is restored.
    b->beschaeftigtumschalten();
    // The target pattern has one column per grade column. The source pattern also starts with the
    // overall grade, so it has ErsteNote - Note more columns.
    g->setCols(std::max(0, nf->Cols() - erste));
    for (int i = 0; i < g->Cols(); ++i) {
        const int c = i + erste;
        g->setTextMatrix(0, i, nf->TextMatrix(0, c));
        g->setColWidth(i, nf->ColWidth(c));
        g->setColAlignment(i, FlexGrid::Mitte);
        g->setColAlignmentFixed(i, FlexGrid::Mitte);
        g->setCellBackColor(0, i, nf->CellBackColor(0, c));
        g->setCellForeColor(0, i, nf->CellForeColor(0, c));
        // Columns before the first grade get the fixed-row colour in row 1. A grade column gets
        // its kind's colour: spaltenart "1" selects farben[1], anything else farben[0].
        if (c < nfspalte::ErsteNote) {
            g->setCellBackColor(1, i, g->BackColorFixed());
        } else {
            const int art = b->spaltenart(c - nfspalte::ErsteNote) == QLatin1String("1") ? 1 : 0;
            g->setCellBackColor(1, i, olefarbe(einstellungen.farben[size_t(art)].hintergrund));
        }
    }
    // Puts the book grid's current cell on the first pupil's first grade.
    nf->setRowCol(1, nfspalte::ErsteNote);
    b->beschaeftigtumschalten();
    return true;
}

void NB_Import::pfeilesetzen(bool nachunten)
{
    const QSize groesse(twipsZuPixel(1000), twipsZuPixel(750));
    // Up from y 600 to 150 while the source is chosen, and down from 150 to 600 once the target is
    // to be chosen. Both arrow labels get the same picture.
    const QPixmap bild = nachunten ? pfeilbild(groesse, 500, 150, 450, 100, 270) : pfeilbild(groesse, 500, 600, 450, 100, 90);
    for (QLabel *p : Picture1) {
        p->setPixmap(bild);
        p->show();
    }
}

void NB_Import::NB_Import_OK1_Click() { Picture2->hide(); }

void NB_Import::NB_Import_G1_Click(int index)
{
    FlexGrid *g = G1[index];
    if (!g->isEnabled())
        return;
    // The clicked column, also when the click was on the heading.
    const int spalte = g->MouseCol() >= 0 ? g->MouseCol() : g->Col();
    if (spalte < 0 || spalte >= g->Cols())
        return;
    // Source chosen: the column is marked "von" and the grid is disabled, so the guard above
    // ignores later clicks. The target side then appears and the arrows turn down.
    if (index == 0) {
        quellspalte = spalte;
        Label3[0]->hide();
        g->setTextMatrix(1, spalte, QStringLiteral("von"));
        g->setEnabled(false);
        for (QWidget *w : {static_cast<QWidget *>(G1[1]), static_cast<QWidget *>(Label3[1]),
                           static_cast<QWidget *>(Label1[1]), static_cast<QWidget *>(Label2[1])})
            w->show();
        pfeilesetzen(true);
    } else {
        // Target chosen: the column is marked "nach", the grid is locked, Ok is enabled and the
        // arrows go. The repaint lets paintEvent draw the connector.
        zielspalte = spalte;
        Label3[1]->hide();
        g->setTextMatrix(1, spalte, QStringLiteral("nach"));
        g->setEnabled(false);
        Ok->setEnabled(true);
        for (QLabel *p : Picture1)
            p->hide();
        m_verbinder = true;
        update();
    }
}

void NB_Import::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_verbinder || quellspalte < 0 || zielspalte < 0)
        return;
    // From the middle of the source column down, across, and down to the
    // middle of the target column, with an arrow head.
    const auto mitte = [](const FlexGrid *g, int spalte) {
        int x = 0;
        // Adds up the widths of the columns from the first visible one, so the line follows
        // horizontal scrolling. A column left of LeftCol gets offset 0.
        for (int c = g->LeftCol(); c < spalte && c < g->Cols(); ++c)
            x += twipsZuPixel(g->ColWidth(c));
        // ColWidth is in twips. The grid's and viewport's positions are added to place the middle
        // of the column in dialog coordinates.
        return g->x() + g->viewport()->x() + x + twipsZuPixel(g->ColWidth(spalte)) / 2;
    };
    const int x0 = mitte(G1[0], quellspalte);
    const int y0 = G1[0]->geometry().bottom() + 1;
    const int x1 = mitte(G1[1], zielspalte);
    const int y1 = G1[1]->y() - twipsZuPixel(100);
    // The horizontal run lies midway between the source grid's bottom edge and the target grid's
    // top.
    const int quer = (G1[0]->geometry().bottom() + G1[1]->y()) / 2;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(x0, y0, x0, quer);
    p.drawLine(x0, quer, x1, quer);
    p.drawLine(x1, quer, x1, y1);
    // The head is two strokes from the end point, 120 twips to each side and 240 twips up.
    p.drawLine(x1, y1, x1 - twipsZuPixel(120), y1 - twipsZuPixel(240));
    p.drawLine(x1, y1, x1 + twipsZuPixel(120), y1 - twipsZuPixel(240));
}

void NB_Import::zielwahlzuruecknehmen()
{
    // Undoes only the target choice. The source stays chosen and locked, and the prompt and
    // downward arrows return.
    G1[1]->setEnabled(true);
    m_verbinder = false;
    update();
    Ok->setEnabled(false);
    G1[1]->setTextMatrix(1, zielspalte, QString());
    Label3[1]->show();
    pfeilesetzen(true);
}

void NB_Import::NB_Import_Ok_Click()
{
    Notenbuchprotokoll *q = buch(0);
    Notenbuchprotokoll *z = buch(1);
    if (!q || !z || quellspalte < 0 || zielspalte < 0)
        return;
    if (!fragen(QStringLiteral("Notenimport wirklich durchführen?")))
        return;
    FlexGrid *qnf = q->gitter();
    FlexGrid *znf = z->gitter();
    // Different row counts only warn; the import goes on.
    if (qnf->Rows() != znf->Rows())
        warnen(schuelerzahlwarnung());
    // Target pattern column 0 is book column ErsteNote.
    const int zielgitterspalte = zielspalte + nfspalte::ErsteNote;
    QStringList zielnoten;
    QStringList zielnamen;
    for (int r = 1; r < znf->Rows(); ++r) {
        zielnoten << znf->TextMatrix(r, zielgitterspalte);
        zielnamen << znf->TextMatrix(r, nfspalte::Name);
    }
    // When the user declines to overwrite a column that holds grades, the target choice is undone
    // and the dialog stays open for another choice.
    if (spaltebelegt(zielnoten)
        && !fragen(QStringLiteral("Gewählte Spalte im Notenbuch ist nicht leer\r\nNoten trotzdem überschreiben?"))) {
        zielwahlzuruecknehmen();
        return;
    }

    QStringList quellnamen;
    QStringList quellnoten;
    for (int r = 1; r < qnf->Rows(); ++r) {
        quellnamen << qnf->TextMatrix(r, nfspalte::Name);
        // Source pattern column 0 is book column Note, the overall grade.
        quellnoten << qnf->TextMatrix(r, quellspalte + nfspalte::Note);
    }
    // When source and target are one window, its busy state is toggled once, because a second
    // toggle would undo the first.
    const bool zweifenster = quelle != ziel;
    q->beschaeftigtumschalten();
    if (zweifenster)
        z->beschaeftigtumschalten();
    // The target grid stays hidden while grades are written and is shown again after the loop.
    znf->setVisible(false);
    for (const Importschritt &s : importplan(quellnamen, quellnoten, zielnamen)) {
        // zielzeile above 0 means a matched pupil row. A step may carry only a message.
        if (s.zielzeile > 0)
            z->noteuebertragen(s.zielzeile, zielspalte, s.note, false);
        if (!s.meldung.isEmpty())
            warnen(s.meldung);
        // A window closed while a message was open ends the import there.
        if (!buch(1))
            break;
    }
    // Fetched again through buch, because a window may have closed during a message. Only the
    // books still open are restored.
    if (buch(1))
        buch(1)->gitter()->setVisible(true);
    if (buch(0))
        buch(0)->beschaeftigtumschalten();
    if (zweifenster && buch(1))
        buch(1)->beschaeftigtumschalten();
    // done unloads first, which closes the source window.
    done(QDialog::Accepted);
}

void NB_Import::NB_Import_Abbruch_Click() { done(QDialog::Rejected); }

// Every way out goes through here: Fertig, Abbruch, and reject from the close button. So the
// source window is closed before the dialog ends.
void NB_Import::done(int ergebnis)
{
    NB_Import_Form_Unload();
    QDialog::done(ergebnis);
}

void NB_Import::NB_Import_Form_Unload()
{
    if (m_entladen)
        return;
    m_entladen = true;
    // The source was opened for the import; the target is the caller's book.
    if (quelle && quelle != ziel) {
        // Closed through its MDI frame when it has one, so the frame goes too; otherwise the
        // widget itself is closed.
        if (auto *rahmen = qobject_cast<QMdiSubWindow *>(quelle->parentWidget()))
            rahmen->close();
        else
            quelle->close();
    }
}
