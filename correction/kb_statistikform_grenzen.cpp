// The statistics dialog's bounds: the key chooser, the options, the bound
// markers on the frequency chart, dragging them and the regrading.
#include "correction/kb_statistikform.h"

#include "core/einstellungen.h"
#include "core/globals.h"
#include "core/twips.h"
#include "correction/kbstatistikbilder.h"
#include "correction/zeichenflaeche.h"
#include "printing/aufzeichnungsziel.h"
#include "printing/textimrechteck.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// Markers start at chart y 480 and the band-number strip at 180; pixely adds the 300 twips of
// skalaoben, so they land 780 and 480 twips below the chart's top pixel row.
constexpr float markeroben = 480;   // markers, in chart y
constexpr float streifenoben = 180; // band numbers, in chart y
const QColor markerhell(255, 255, 128);

int grenzenzahl() { return std::clamp<int>(kbuebergabe.aufbau.grenzenzahl, 0, hoechstGrenzen); }

// Twips per quarter point on the frequency chart, taken from the current book's highest bound; 0
// when that bound is -1 or lower.
float viertel() { return viertelbreite(hoechstgrenze(kbuebergabe)); }

// Chart y of a pixel row of the chart, and back.
float charty(int pixel) { return float(pixelZuTwips(pixel)) + kbdiagramm::skalaoben; }
int pixely(float y) { return twipsZuPixel(y - kbdiagramm::skalaoben); }

} // namespace

float KB_statistikform::markerlinks(int index) const
{
    // Out-of-range indexes read as 0, so erlaubt can ask for a neighbour that has no stored
    // position.
    return index >= 0 && index < int(m_markerlinks.size()) ? m_markerlinks[size_t(index)] : 0.0f;
}

// Appends one marker widget per bound behind Picture6[0], which must already exist because its
// object name is copied, and pushes one m_markerlinks slot per new widget; the event filter sends
// the markers' mouse events to eventFilter.
void KB_statistikform::markeranlegen()
{
    for (int i = 1; i <= grenzenzahl(); ++i) {
        auto *m = new QWidget(Picture5);
        m->setObjectName(Picture6[0]->objectName());
        m->setAutoFillBackground(true);
        m->installEventFilter(this);
        Picture6 << m;
        m_markerlinks.push_back(0);
        // i is the new widget's index only when Picture6 held just its first marker before the
        // call.
        markerfaerben(i, kbdiagramm::grenzfarbe);
        m->show();
    }
}

// Stores the left edge in twips for the drop checks and places the widget there: top at
// markeroben, at least 2 pixels wide, as tall as the chart's scale. Invalid indexes are ignored.
void KB_statistikform::markersetzen(int index, float links)
{
    if (index < 0 || index >= Picture6.size())
        return;
    m_markerlinks[size_t(index)] = links;
    Picture6[index]->setGeometry(twipsZuPixel(links), pixely(markeroben),
                                 std::max(2, twipsZuPixel(haeufigkeitsbild::markerbreite)),
                                 twipsZuPixel(haeufigkeitsbild::skala));
}

void KB_statistikform::markerfaerben(int index, const QColor &farbe)
{
    if (index < 0 || index >= Picture6.size())
        return;
    // The colour goes into the palette's Window role, which autoFillBackground paints.
    QPalette p = Picture6[index]->palette();
    p.setColor(QPalette::Window, farbe);
    Picture6[index]->setPalette(p);
}

// With automatisch false every marker shows ImageList1[0]. With true only markers 1 to
// grenzenzahl()-1 get ImageList1[2], the same range eventFilter lets the user press, while marker
// 0 and the last keep their cursor. m_ziehbar gates each press.
void KB_statistikform::markerziehbar(bool automatisch)
{
    m_ziehbar = automatisch;
    for (int i = 0; i < Picture6.size(); ++i) {
        if (!automatisch)
            Picture6[i]->setCursor(ImageList1[0]);
        else if (i >= 1 && i < grenzenzahl())
            Picture6[i]->setCursor(ImageList1[2]);
    }
}

void KB_statistikform::grenzenzeichnen(QWidget *ziel)
{
    const float q = viertel();
    const float x0 = wertx(0, q);
    // For the chart itself the strip moves so its left edge lies at value 0, and the markers go to
    // x0 and to every bound of part 0. For any other ziel the strip is hidden and lines and
    // numbers are painted into Picture5's drawing.
    if (ziel == Picture5) {
        Picture7->move(twipsZuPixel(x0), pixely(streifenoben));
        Picture7->show();
        grenzenstreifenzeichnen(Picture7->ziel(), kbuebergabe);
        Picture7->update();
        markersetzen(0, x0);
        Picture6[0]->show();
        for (int k = 0; k < grenzenzahl(); ++k)
            markersetzen(k + 1, wertx(kbuebergabe.aufbau.teile[0].grenzen[size_t(k)], q));
        Picture5->ziel().DrawWidth = 1;
    } else {
        Picture7->hide();
        grenzenindiagrammzeichnen(Picture5->ziel(), kbuebergabe);
    }
    Picture5->update();
}

// ---- key chooser and options ----------------------------------------------------------

void KB_statistikform::combo1setzen(int index)
{
    {
        // The blocker keeps setCurrentIndex from firing the handler, and the explicit call below
        // then runs it exactly once, also when the index did not change.
        const QSignalBlocker sperre(Combo1);
        Combo1->setCurrentIndex(index);
    }
    KB_statistikform_Combo1_Click();
}

void KB_statistikform::KB_statistikform_Combo1_Click()
{
    if (!isVisible())
        return;
    const int j = Combo1->currentIndex();
    // Entry 0 is the manual distribution: the key number drops to 0 and the inner markers become
    // draggable, while the bounds keep their values.
    if (j <= 0) {
        kbuebergabe.aufbau.teile[0].schluesselnr = 0;
        markerziehbar(true);
        return;
    }
    // Entry j maps to template j-1 because schluesselliste puts the manual entry first; an index
    // past the templates does nothing.
    if (j > int(einstellungen.schluesselvorlagen.size()))
        return;
    grenzengeaendert = true;
    vorlageanwenden(kbuebergabe, einstellungen.schluesselvorlagen[size_t(j - 1)], j);
    grenzenzeichnen(Picture5);
    notenberechnen();
    statistikwerteberechnen();
    labelsfuellen();
    gitter2ausfuellen();
    bild1aufbauen();
}

void KB_statistikform::KB_statistikform_Option1_Click(int index)
{
    // Option 0 unlocks the chooser and resets it to manual, which makes the markers draggable
    // through the click handler; any other option locks both the chooser and the markers.
    if (index == 0) {
        Combo1->setEnabled(true);
        combo1setzen(0);
    } else {
        Combo1->setEnabled(false);
        markerziehbar(false);
    }
}

// ---- dragging -------------------------------------------------------------------------

void KB_statistikform::wertkastenzeigen(float x, float y)
{
    // The box stands 150 twips right of and 100 above the pointer and shows the half-point bound
    // that a drop at x would give.
    Picture12->move(twipsZuPixel(x + 150), pixely(y - 100));
    Aufzeichnungsziel &kasten = Picture12->ziel();
    kasten.Cls();
    textimrechteckausgeben(kasten, ablagetext(x, viertel()), 0, 615, 0, 0, 255, 0, 4);
    Picture12->update();
    Picture12->show();
    Picture12->raise();
}

namespace {

// Only an inner marker (1 to n-1) that has a right-hand neighbour widget may drop, and only
// strictly between its neighbours' left edges: with neighbours at 2000 and 2600, x 2000 is refused
// and 2001 is allowed.
bool erlaubt(const KB_statistikform &f, int quelle, float x)
{
    const int n = std::clamp<int>(kbuebergabe.aufbau.grenzenzahl, 0, hoechstGrenzen);
    if (quelle <= 0 || quelle >= n || quelle + 1 >= f.Picture6.size())
        return false;
    return ablageerlaubt(quelle, n, x, f.markerlinks(quelle - 1), f.markerlinks(quelle + 1));
}

} // namespace

void KB_statistikform::KB_statistikform_Picture5_DragOver(int Quelle, float X, float Y)
{
    // The override cursor changes only while a press in eventFilter has started a drag:
    // ImageList1[1] where the drop may go, ImageList1[0] where it may not.
    if (erlaubt(*this, Quelle, X)) {
        wertkastenzeigen(X, Y);
        if (m_gezogen >= 0)
            QGuiApplication::changeOverrideCursor(ImageList1[1]);
    } else {
        Picture12->hide();
        if (m_gezogen >= 0)
            QGuiApplication::changeOverrideCursor(ImageList1[0]);
    }
}

void KB_statistikform::KB_statistikform_Picture6_DragOver(int Index, int Quelle, float X, float Y)
{
    // X and Y arrive relative to the hovered marker; adding its left edge and markeroben gives the
    // chart coordinates that erlaubt and the value box expect.
    X += markerlinks(Index);
    Y += markeroben;
    if (erlaubt(*this, Quelle, X)) {
        // The dragged marker lights up, not the hovered one, and the cursor is left as it is.
        markerfaerben(Quelle, markerhell);
        wertkastenzeigen(X, Y);
    } else {
        Picture12->hide();
    }
}

void KB_statistikform::KB_statistikform_Picture5_DragDrop(int Quelle, float X, float)
{
    // Any drop first switches the chooser to the manual entry, so a moved bound no longer belongs
    // to a template.
    combo1setzen(0);
    markerfaerben(Quelle, kbdiagramm::grenzfarbe);
    if (!erlaubt(*this, Quelle, X)) {
        Picture12->hide();
        return;
    }
    markerfaerben(Quelle, markerhell);
    const float q = viertel();
    // The drop snaps to a half point. Marker Quelle stands for bound Quelle-1 and moves onto that
    // value's x, not onto the raw pointer x.
    const float grenze = ablagegrenze(X, q);
    kbuebergabe.aufbau.teile[0].grenzen[size_t(Quelle - 1)] = grenze;
    markersetzen(Quelle, ::markerlinks(grenze, q));
    grenzengeaendert = true;
    // Regrading runs before the statistics, bounds and views are rebuilt.
    notenberechnen();
    statistikwerteberechnen();
    grenzenzeichnen(Picture5);
    labelsfuellen();
    gitter2ausfuellen();
    bild1aufbauen();
    markerfaerben(Quelle, kbdiagramm::grenzfarbe);
    Picture12->hide();
}

// A drop onto a marker leaves every bound as it was; only the colour and the value box are reset.
void KB_statistikform::KB_statistikform_Picture6_DragDrop(int, int Quelle, float, float)
{
    markerfaerben(Quelle, kbdiagramm::grenzfarbe);
    Picture12->hide();
}

void KB_statistikform::ziehenbeenden()
{
    m_gezogen = -1;
    // Pairs with the setOverrideCursor of the press, so each drag pushes and pops one cursor.
    QGuiApplication::restoreOverrideCursor();
}

bool KB_statistikform::eventFilter(QObject *objekt, QEvent *event)
{
    // Only marker widgets are handled here; other objects and non-mouse events go to the base
    // filter.
    const int marker = Picture6.indexOf(qobject_cast<QWidget *>(objekt));
    if (marker < 0)
        return QDialog::eventFilter(objekt, event);
    const auto typ = event->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseMove && typ != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(objekt, event);
    auto *maus = static_cast<QMouseEvent *>(event);
    if (typ == QEvent::MouseButtonPress) {
        // A press starts a drag only with the left button, in draggable mode, on an inner marker
        // and with no drag already running; every other press is swallowed.
        if (maus->button() != Qt::LeftButton || !m_ziehbar || marker < 1 || marker >= grenzenzahl() || m_gezogen >= 0)
            return true;
        m_gezogen = marker;
        // The pressed marker keeps the mouse until the button is released.
        QGuiApplication::setOverrideCursor(ImageList1[1]);
        return true;
    }
    // Moves and releases without a running drag are swallowed too.
    if (m_gezogen < 0)
        return true;
    // Where the pointer stands: on a marker (the topmost first), on the chart or beside it.
    const QPoint p = Picture5->mapFromGlobal(maus->globalPosition().toPoint());
    const float x = float(pixelZuTwips(p.x()));
    const float y = charty(p.y());
    int unter = -1;
    for (int i = int(Picture6.size()) - 1; i >= 0 && unter < 0; --i)
        if (!Picture6[i]->isHidden() && Picture6[i]->geometry().contains(p))
            unter = i;
    const bool aufbild = Picture5->rect().contains(p);
    const int quelle = m_gezogen;
    if (typ == QEvent::MouseMove) {
        if (unter >= 0)
            KB_statistikform_Picture6_DragOver(unter, quelle, x - markerlinks(unter), y - markeroben);
        else if (aufbild)
            KB_statistikform_Picture5_DragOver(quelle, x, y);
        else {
            Picture12->hide();
            QGuiApplication::changeOverrideCursor(ImageList1[0]);
        }
        return true;
    }
    // Releases of other buttons keep the drag going until the left button comes up.
    if (maus->button() != Qt::LeftButton)
        return true;
    // The drag state and cursor are reset before the drop handlers run, so they come back even
    // when the drop is refused.
    ziehenbeenden();
    if (unter >= 0)
        KB_statistikform_Picture6_DragDrop(unter, quelle, x - markerlinks(unter), y - markeroben);
    else if (aufbild)
        KB_statistikform_Picture5_DragDrop(quelle, x, y);
    else {
        // Releasing beside the chart cancels the drag: the marker's colour returns and no bound
        // moves.
        markerfaerben(quelle, kbdiagramm::grenzfarbe);
        Picture12->hide();
    }
    return true;
}
