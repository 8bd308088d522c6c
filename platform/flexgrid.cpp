#include "platform/flexgrid.h"

#include "core/twips.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QVarLengthArray>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The classic control's default column width (64 pixels at 96 dpi).
constexpr int standardSpalteTwips = 960;

struct Streifen {
    int index;
    int anfang;
    int laenge;
};

Qt::Alignment alsQtAusrichtung(int code, bool zahl)
{
    if (code < 0 || code > 8)
        return (zahl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static constexpr Qt::Alignment waagerecht[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment senkrecht[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return waagerecht[code / 3] | senkrecht[code % 3];
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QAbstractScrollArea(parent), m_modell(2, 2), m_dpi(logischeDpi())
{
    const QPalette farben = palette();
    m_backColor = farben.color(QPalette::Base);
    m_foreColor = farben.color(QPalette::Text);
    m_backColorFixed = farben.color(QPalette::Button);
    m_foreColorFixed = farben.color(QPalette::ButtonText);
    m_backColorSel = farben.color(QPalette::Highlight);
    m_foreColorSel = farben.color(QPalette::HighlightedText);
    m_backColorBkg = farben.color(QPalette::Dark);
    m_gridColor = QColor(192, 192, 192);
    m_gridColorFixed = farben.color(QPalette::Shadow);

    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        if (m_rollbalkenIntern)
            return;
        m_topRow = m_fixedRows + wert;
        neuZeichnen();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        if (m_rollbalkenIntern)
            return;
        m_leftCol = m_fixedCols + wert;
        neuZeichnen();
    });
    // The wheel over the scroll bar scrolls one row as well.
    verticalScrollBar()->installEventFilter(this);
    rollbalkenAnpassen();
}

// ---- structure ------------------------------------------------------------

void FlexGrid::setRows(int rows)
{
    m_modell.setZeilen(rows);
    neuVermessen();
}

void FlexGrid::setCols(int cols)
{
    m_modell.setSpalten(cols);
    neuVermessen();
}

void FlexGrid::setFixedRows(int fixedRows)
{
    m_fixedRows = std::clamp(fixedRows, 0, Rows());
    if (m_row < m_fixedRows && m_fixedRows < Rows())
        m_row = m_fixedRows;
    neuVermessen();
}

void FlexGrid::setFixedCols(int fixedCols)
{
    m_fixedCols = std::clamp(fixedCols, 0, Cols());
    if (m_col < m_fixedCols && m_fixedCols < Cols())
        m_col = m_fixedCols;
    neuVermessen();
}

void FlexGrid::Clear()
{
    m_modell.leeren();
    neuZeichnen();
}

void FlexGrid::setColPosition(int col, int position)
{
    m_modell.spalteVerschieben(col, position);
    neuVermessen();
}

// ---- current cell ---------------------------------------------------------

void FlexGrid::setRow(int row) { bewegen(row, m_col, false); }

void FlexGrid::setCol(int col) { bewegen(m_row, col, false); }

void FlexGrid::setRowCol(int row, int col) { bewegen(row, col, false); }

void FlexGrid::bewegen(int row, int col, bool sichtbar)
{
    if (!m_modell.gueltig(row, col) || (row == m_row && col == m_col))
        return;
    emit LeaveCell();
    // The handler may have changed the grid or gone there itself.
    if (!m_modell.gueltig(row, col) || (row == m_row && col == m_col))
        return;
    // Only the two cells whose frame changes repaint (scrolling repaints all).
    zelleNeuZeichnen(m_row, m_col);
    m_row = row;
    m_col = col;
    if (sichtbar)
        sichtbarMachen(row, col);
    zelleNeuZeichnen(m_row, m_col);
    emit EnterCell();
    emit RowColChange();
    emit SelChange();
}

// ---- texts and data -------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const
{
    return m_modell.gueltig(row, col) ? m_modell.zelle(row, col).text : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (!m_modell.gueltig(row, col))
        return;
    FlexZelle &zelle = m_modell.zelle(row, col);
    if (zelle.text == text)
        return;
    zelle.text = text;
    zelle.satz.stand = 0;
    zelleNeuZeichnen(row, col);
}

qint32 FlexGrid::RowData(int row) const
{
    return m_modell.zeileGueltig(row) ? m_modell.zeilenDaten(row) : 0;
}

void FlexGrid::setRowData(int row, qint32 value)
{
    if (m_modell.zeileGueltig(row))
        m_modell.setZeilenDaten(row, value);
}

qint32 FlexGrid::ColData(int col) const
{
    return m_modell.spalteGueltig(col) ? m_modell.spaltenDaten(col) : 0;
}

void FlexGrid::setColData(int col, qint32 value)
{
    if (m_modell.spalteGueltig(col))
        m_modell.setSpaltenDaten(col, value);
}

// ---- sizes and alignment --------------------------------------------------

int FlexGrid::ColWidth(int col) const
{
    if (!m_modell.spalteGueltig(col))
        return 0;
    const int twips = m_modell.spaltenBreite(col);
    return twips < 0 ? standardSpalteTwips : twips;
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (!m_modell.spalteGueltig(col))
        return;
    m_modell.setSpaltenBreite(col, std::max(-1, twips));
    neuVermessen();
}

int FlexGrid::RowHeight(int row) const
{
    if (!m_modell.zeileGueltig(row))
        return 0;
    const int twips = m_modell.zeilenHoehe(row);
    return twips < 0 ? zuTwips(standardZeilePx()) : twips;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (!m_modell.zeileGueltig(row))
        return;
    m_modell.setZeilenHoehe(row, std::max(-1, twips));
    neuVermessen();
}

int FlexGrid::ColAlignment(int col) const
{
    return m_modell.spalteGueltig(col) ? m_modell.ausrichtung(col) : int(Allgemein);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (!m_modell.spalteGueltig(col))
        return;
    m_modell.setAusrichtung(col, alignment);
    neuZeichnen();
}

int FlexGrid::ColAlignmentFixed(int col) const
{
    return m_modell.spalteGueltig(col) ? m_modell.ausrichtungFest(col) : int(Allgemein);
}

void FlexGrid::setColAlignmentFixed(int col, int alignment)
{
    if (!m_modell.spalteGueltig(col))
        return;
    m_modell.setAusrichtungFest(col, alignment);
    neuZeichnen();
}

// ---- scrolling ------------------------------------------------------------

void FlexGrid::setTopRow(int row)
{
    row = std::clamp(row, m_fixedRows, hoechsteTopRow());
    if (row == m_topRow)
        return;
    m_topRow = row;
    rollbalkenAnpassen();
    neuZeichnen();
}

void FlexGrid::setLeftCol(int col)
{
    col = std::clamp(col, m_fixedCols, hoechsteLeftCol());
    if (col == m_leftCol)
        return;
    m_leftCol = col;
    rollbalkenAnpassen();
    neuZeichnen();
}

bool FlexGrid::RowIsVisible(int row) const
{
    if (!m_modell.zeileGueltig(row) || zeilePx(row) == 0 || (row >= m_fixedRows && row < m_topRow))
        return false;
    return row < m_fixedRows || row == m_topRow || zeileY(row) + zeilePx(row) <= viewport()->height();
}

bool FlexGrid::ColIsVisible(int col) const
{
    if (!m_modell.spalteGueltig(col) || spaltePx(col) == 0 || (col >= m_fixedCols && col < m_leftCol))
        return false;
    return col < m_fixedCols || col == m_leftCol || spalteX(col) + spaltePx(col) <= viewport()->width();
}

void FlexGrid::sichtbarMachen(int row, int col)
{
    if (row >= m_fixedRows && !RowIsVisible(row)) {
        int oben = row;
        if (row > m_topRow) {
            // The highest top row that still shows the whole row.
            const int frei = viewport()->height() - festeHoehePx();
            int summe = zeilePx(row);
            while (oben - 1 >= m_fixedRows && summe + zeilePx(oben - 1) <= frei)
                summe += zeilePx(--oben);
        }
        setTopRow(oben);
    }
    if (col >= m_fixedCols && !ColIsVisible(col)) {
        int links = col;
        if (col > m_leftCol) {
            const int frei = viewport()->width() - festeBreitePx();
            int summe = spaltePx(col);
            while (links - 1 >= m_fixedCols && summe + spaltePx(links - 1) <= frei)
                summe += spaltePx(--links);
        }
        setLeftCol(links);
    }
}

int FlexGrid::hoechsteTopRow() const
{
    int summe = 0;
    for (int z = m_fixedRows; z < Rows(); ++z)
        summe += zeilePx(z);
    return summe > viewport()->height() - festeHoehePx() ? std::max(m_fixedRows, Rows() - 1) : m_fixedRows;
}

int FlexGrid::hoechsteLeftCol() const
{
    int summe = 0;
    for (int s = m_fixedCols; s < Cols(); ++s)
        summe += spaltePx(s);
    return summe > viewport()->width() - festeBreitePx() ? std::max(m_fixedCols, Cols() - 1) : m_fixedCols;
}

// Scrolling rows (columns) shown whole from TopRow (LeftCol) on; at least 1.
int FlexGrid::ganzSichtbareZeilen() const
{
    int anzahl = 0;
    for (int z = m_topRow, y = festeHoehePx(); z < Rows() && (y += zeilePx(z)) <= viewport()->height(); ++z)
        ++anzahl;
    return std::max(1, anzahl);
}

int FlexGrid::ganzSichtbareSpalten() const
{
    int anzahl = 0;
    for (int s = m_leftCol, x = festeBreitePx(); s < Cols() && (x += spaltePx(s)) <= viewport()->width(); ++s)
        ++anzahl;
    return std::max(1, anzahl);
}

void FlexGrid::grenzenEinhalten()
{
    m_fixedRows = std::clamp(m_fixedRows, 0, Rows());
    m_fixedCols = std::clamp(m_fixedCols, 0, Cols());
    m_row = std::clamp(m_row, 0, std::max(0, Rows() - 1));
    m_col = std::clamp(m_col, 0, std::max(0, Cols() - 1));
    m_topRow = std::clamp(m_topRow, m_fixedRows, hoechsteTopRow());
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, hoechsteLeftCol());
}

void FlexGrid::rollbalkenAnpassen()
{
    if (!m_redraw) {
        m_vermessenOffen = true;
        return;
    }
    m_vermessenOffen = false;
    m_rollbalkenIntern = true;
    QScrollBar *senkrecht = verticalScrollBar();
    senkrecht->setRange(0, hoechsteTopRow() - m_fixedRows);
    senkrecht->setPageStep(ganzSichtbareZeilen());
    senkrecht->setValue(m_topRow - m_fixedRows);
    QScrollBar *waagerecht = horizontalScrollBar();
    waagerecht->setRange(0, hoechsteLeftCol() - m_fixedCols);
    waagerecht->setPageStep(ganzSichtbareSpalten());
    waagerecht->setValue(m_leftCol - m_fixedCols);
    m_rollbalkenIntern = false;
}

void FlexGrid::neuVermessen()
{
    grenzenEinhalten();
    rollbalkenAnpassen();
    neuZeichnen();
}

void FlexGrid::neuZeichnen()
{
    if (m_redraw)
        viewport()->update();
}

void FlexGrid::zelleNeuZeichnen(int row, int col)
{
    // A grid not on screen yet paints whole when it is shown.
    if (!m_redraw || !viewport()->isVisible())
        return;
    const QRect rechteck = zellRechteck(row, col);
    if (!rechteck.isEmpty())
        viewport()->update(rechteck);
}

QRect FlexGrid::zellRechteck(int row, int col) const
{
    if (!m_modell.gueltig(row, col) || (row >= m_fixedRows && row < m_topRow) ||
        (col >= m_fixedCols && col < m_leftCol))
        return QRect();
    return QRect(spalteX(col), zeileY(row), spaltePx(col), zeilePx(row)).intersected(viewport()->rect());
}

void FlexGrid::setRedraw(bool on)
{
    m_redraw = on;
    if (on) {
        if (m_vermessenOffen)
            rollbalkenAnpassen();
        viewport()->update();
    }
}

// ---- geometry -------------------------------------------------------------

int FlexGrid::spaltePx(int col) const { return twipsZuPixel(ColWidth(col), m_dpi); }

int FlexGrid::zeilePx(int row) const
{
    const int twips = m_modell.zeilenHoehe(row);
    return twips < 0 ? standardZeilePx() : twipsZuPixel(twips, m_dpi);
}

int FlexGrid::ganzeHoehe(bool mitRollbalken) const
{
    int hoehe = 2 * frameWidth();
    for (int z = 0; z < Rows(); ++z)
        hoehe += zeilePx(z);
    if (mitRollbalken)
        hoehe += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontalScrollBar());
    return hoehe;
}

int FlexGrid::standardZeilePx() const
{
    if (m_standardZeilePx < 0)
        m_standardZeilePx = fontMetrics().height() + 4;
    return m_standardZeilePx;
}

int FlexGrid::festeBreitePx() const
{
    int summe = 0;
    for (int s = 0; s < m_fixedCols; ++s)
        summe += spaltePx(s);
    return summe;
}

int FlexGrid::festeHoehePx() const
{
    int summe = 0;
    for (int z = 0; z < m_fixedRows; ++z)
        summe += zeilePx(z);
    return summe;
}

int FlexGrid::spalteX(int col) const
{
    int x = 0;
    if (col < m_fixedCols) {
        for (int s = 0; s < col; ++s)
            x += spaltePx(s);
        return x;
    }
    x = festeBreitePx();
    for (int s = m_leftCol; s < col; ++s)
        x += spaltePx(s);
    for (int s = col; s < m_leftCol; ++s)
        x -= spaltePx(s);
    return x;
}

int FlexGrid::zeileY(int row) const
{
    int y = 0;
    if (row < m_fixedRows) {
        for (int z = 0; z < row; ++z)
            y += zeilePx(z);
        return y;
    }
    y = festeHoehePx();
    for (int z = m_topRow; z < row; ++z)
        y += zeilePx(z);
    for (int z = row; z < m_topRow; ++z)
        y -= zeilePx(z);
    return y;
}

int FlexGrid::zuTwips(int pixel) const { return int(std::lround(pixelZuTwips(pixel, m_dpi))); }

int FlexGrid::CellLeft() const
{
    return m_modell.gueltig(m_row, m_col) ? zuTwips(viewport()->x() + spalteX(m_col)) : 0;
}

int FlexGrid::CellTop() const
{
    return m_modell.gueltig(m_row, m_col) ? zuTwips(viewport()->y() + zeileY(m_row)) : 0;
}

int FlexGrid::CellWidth() const { return m_modell.gueltig(m_row, m_col) ? zuTwips(spaltePx(m_col)) : 0; }

int FlexGrid::CellHeight() const { return m_modell.gueltig(m_row, m_col) ? zuTwips(zeilePx(m_row)) : 0; }

FlexGrid::Zellenort FlexGrid::zelleBei(const QPoint &punkt) const
{
    Zellenort ort;
    const auto suchen = [](int wert, int fest, int erster, int anzahl, int festeLaenge, auto laenge) {
        int anfang = 0;
        for (int i = 0; i < fest; anfang += laenge(i), ++i)
            if (wert >= anfang && wert < anfang + laenge(i))
                return i;
        anfang = festeLaenge;
        if (wert < anfang)
            return -1;
        for (int i = erster; i < anzahl; anfang += laenge(i), ++i)
            if (wert < anfang + laenge(i))
                return i;
        return -1;
    };
    ort.spalte = suchen(punkt.x(), m_fixedCols, m_leftCol, Cols(), festeBreitePx(),
                        [this](int s) { return spaltePx(s); });
    ort.zeile = suchen(punkt.y(), m_fixedRows, m_topRow, Rows(), festeHoehePx(),
                       [this](int z) { return zeilePx(z); });
    if (ort.spalte < 0 || ort.zeile < 0)
        ort = Zellenort();
    return ort;
}

// ---- cell formats ---------------------------------------------------------

QColor FlexGrid::CellBackColor(int row, int col) const
{
    if (!m_modell.gueltig(row, col))
        return QColor();
    const QColor &eigen = m_modell.zelle(row, col).hintergrund;
    return eigen.isValid() ? eigen : (istFest(row, col) ? m_backColorFixed : m_backColor);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color)
{
    if (!m_modell.gueltig(row, col))
        return;
    QColor &farbe = m_modell.zelle(row, col).hintergrund;
    if (farbe == color)
        return;
    farbe = color;
    zelleNeuZeichnen(row, col);
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    if (!m_modell.gueltig(row, col))
        return QColor();
    const QColor &eigen = m_modell.zelle(row, col).vordergrund;
    return eigen.isValid() ? eigen : (istFest(row, col) ? m_foreColorFixed : m_foreColor);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    if (!m_modell.gueltig(row, col))
        return;
    QColor &farbe = m_modell.zelle(row, col).vordergrund;
    if (farbe == color)
        return;
    farbe = color;
    zelleNeuZeichnen(row, col);
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    const qint8 wert = m_modell.gueltig(row, col) ? m_modell.zelle(row, col).fett : qint8(-1);
    return wert < 0 ? font().bold() : wert != 0;
}

void FlexGrid::setCellFontBold(int row, int col, bool on)
{
    if (!m_modell.gueltig(row, col))
        return;
    FlexZelle &zelle = m_modell.zelle(row, col);
    if (zelle.fett == qint8(on))
        return;
    zelle.fett = on;
    zelle.satz.stand = 0;
    zelleNeuZeichnen(row, col);
}

bool FlexGrid::CellFontItalic(int row, int col) const
{
    const qint8 wert = m_modell.gueltig(row, col) ? m_modell.zelle(row, col).kursiv : qint8(-1);
    return wert < 0 ? font().italic() : wert != 0;
}

void FlexGrid::setCellFontItalic(int row, int col, bool on)
{
    if (!m_modell.gueltig(row, col))
        return;
    FlexZelle &zelle = m_modell.zelle(row, col);
    if (zelle.kursiv == qint8(on))
        return;
    zelle.kursiv = on;
    zelle.satz.stand = 0;
    zelleNeuZeichnen(row, col);
}

bool FlexGrid::CellFontUnderline(int row, int col) const
{
    const qint8 wert = m_modell.gueltig(row, col) ? m_modell.zelle(row, col).unterstrichen : qint8(-1);
    return wert < 0 ? font().underline() : wert != 0;
}

void FlexGrid::setCellFontUnderline(int row, int col, bool on)
{
    if (!m_modell.gueltig(row, col))
        return;
    FlexZelle &zelle = m_modell.zelle(row, col);
    if (zelle.unterstrichen == qint8(on))
        return;
    zelle.unterstrichen = on;
    zelle.satz.stand = 0;
    zelleNeuZeichnen(row, col);
}

QPixmap FlexGrid::CellPicture(int row, int col) const
{
    if (!m_modell.gueltig(row, col) || !m_modell.zelle(row, col).bild)
        return QPixmap();
    return *m_modell.zelle(row, col).bild;
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap &picture)
{
    if (!m_modell.gueltig(row, col))
        return;
    auto &bild = m_modell.zelle(row, col).bild;
    if (picture.isNull() ? !bild : bild && bild->cacheKey() == picture.cacheKey())
        return;
    if (picture.isNull())
        bild.reset();
    else
        bild = std::make_shared<const QPixmap>(picture);
    zelleNeuZeichnen(row, col);
}

void FlexGrid::setBackColor(const QColor &color)
{
    m_backColor = color;
    neuZeichnen();
}

void FlexGrid::setForeColor(const QColor &color)
{
    m_foreColor = color;
    neuZeichnen();
}

void FlexGrid::setBackColorFixed(const QColor &color)
{
    m_backColorFixed = color;
    neuZeichnen();
}

void FlexGrid::setForeColorFixed(const QColor &color)
{
    m_foreColorFixed = color;
    neuZeichnen();
}

void FlexGrid::setBackColorSel(const QColor &color) { m_backColorSel = color; }

void FlexGrid::setForeColorSel(const QColor &color) { m_foreColorSel = color; }

// ---- painting -------------------------------------------------------------

void FlexGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QRegion &bereich = event->region();
    const QRect grenzen = event->rect();
    const QRect flaeche = viewport()->rect();

    // The fixed part first, then the scrolled part from TopRow/LeftCol on;
    // only the strips that reach into the region to paint.
    QVarLengthArray<Streifen, 64> spalten;
    const auto spalteNehmen = [&](int s, int x) {
        const int breite = spaltePx(s);
        if (breite > 0 && x < grenzen.right() + 1 && x + breite > grenzen.left())
            spalten.append({s, x, breite});
    };
    int x = 0;
    for (int s = 0; s < m_fixedCols && x < flaeche.width(); x += spaltePx(s), ++s)
        spalteNehmen(s, x);
    x = festeBreitePx();
    for (int s = m_leftCol; s < Cols() && x < flaeche.width(); x += spaltePx(s), ++s)
        spalteNehmen(s, x);
    QVarLengthArray<Streifen, 64> zeilen;
    const auto zeileNehmen = [&](int z, int y) {
        const int hoehe = zeilePx(z);
        if (hoehe > 0 && y < grenzen.bottom() + 1 && y + hoehe > grenzen.top())
            zeilen.append({z, y, hoehe});
    };
    int y = 0;
    for (int z = 0; z < m_fixedRows && y < flaeche.height(); y += zeilePx(z), ++z)
        zeileNehmen(z, y);
    y = festeHoehePx();
    for (int z = m_topRow; z < Rows() && y < flaeche.height(); y += zeilePx(z), ++z)
        zeileNehmen(z, y);

    // Beyond the last column and row: the grid's background.
    p.fillRect(QRect(x, 0, flaeche.width() - x, flaeche.height()), m_backColorBkg);
    p.fillRect(QRect(0, y, flaeche.width(), flaeche.height() - y), m_backColorBkg);

    int schrift = -1;
    const bool einRechteck = bereich.rectCount() == 1;
    for (const Streifen &z : zeilen)
        for (const Streifen &s : spalten) {
            const QRect zelle(s.anfang, z.anfang, s.laenge, z.laenge);
            if (einRechteck || bereich.intersects(zelle))
                zelleZeichnen(p, zelle, z.index, s.index, schrift);
        }

    // The frame of the current cell (only on scrolling cells, as the user
    // cannot stand on fixed ones).
    if (m_modell.gueltig(m_row, m_col) && !istFest(m_row, m_col) && m_row >= m_topRow && m_col >= m_leftCol) {
        const QRect zelle(spalteX(m_col), zeileY(m_row), spaltePx(m_col) - 1, zeilePx(m_row) - 1);
        if (zelle.width() > 0 && zelle.height() > 0 && bereich.intersects(zelle)) {
            if (hasFocus()) {
                p.setPen(QPen(m_foreColor, 2));
                p.drawRect(zelle.adjusted(1, 1, -1, -1));
            } else {
                p.setPen(QPen(m_foreColor, 1, Qt::DotLine));
                p.drawRect(zelle.adjusted(0, 0, -1, -1));
            }
        }
    }
}

QFont FlexGrid::zellSchrift(const FlexZelle &zelle) const
{
    QFont schrift = font();
    if (zelle.fett >= 0)
        schrift.setBold(zelle.fett);
    if (zelle.kursiv >= 0)
        schrift.setItalic(zelle.kursiv);
    if (zelle.unterstrichen >= 0)
        schrift.setUnderline(zelle.unterstrichen);
    return schrift;
}

void FlexGrid::zelleZeichnen(QPainter &p, const QRect &rechteck, int row, int col, int &schrift) const
{
    const FlexZelle &zelle = m_modell.zelle(row, col);
    const bool fest = istFest(row, col);
    p.fillRect(rechteck, zelle.hintergrund.isValid() ? zelle.hintergrund : (fest ? m_backColorFixed : m_backColor));
    const QColor linie = fest ? m_gridColorFixed : m_gridColor;
    p.fillRect(rechteck.right(), rechteck.top(), 1, rechteck.height(), linie);
    p.fillRect(rechteck.left(), rechteck.bottom(), rechteck.width(), 1, linie);

    QRect innen = rechteck.adjusted(TextrandLinks, 0, -TextrandRechts, -1);
    if (innen.width() <= 0 || innen.height() <= 0)
        return;
    if (zelle.bild) {
        // The picture at the left; the text keeps to the room beside it.
        QPixmap bild = *zelle.bild;
        if (bild.height() > innen.height())
            bild = bild.scaledToHeight(innen.height(), Qt::SmoothTransformation);
        const int breite = std::min(bild.width(), innen.width());
        p.drawPixmap(QRect(innen.left(), innen.top() + (innen.height() - bild.height()) / 2, breite, bild.height()),
                     bild, QRect(0, 0, breite, bild.height()));
        innen.setLeft(innen.left() + breite + 1);
    }
    if (zelle.text.isEmpty())
        return;
    // The painter keeps the last cell's font while the next cell uses the same.
    const int schriftart = (zelle.fett + 1) * 9 + (zelle.kursiv + 1) * 3 + (zelle.unterstrichen + 1);
    if (schriftart != schrift) {
        p.setFont(zellSchrift(zelle));
        schrift = schriftart;
    }
    FlexSatz &satz = zelle.satz;
    if (satz.stand != m_schriftStand) {
        satz = FlexSatz();
        bool zahl = false;
        QString(zelle.text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&zahl);
        satz.zahl = zahl;
        // The layout cache underlines no trailing blanks, drawText does.
        satz.einfach = std::none_of(zelle.text.cbegin(), zelle.text.cend(),
                                    [](QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator; }) &&
                       !(p.font().underline() && zelle.text.back().isSpace());
        if (satz.einfach) {
            QStaticText &text = satz.text.emplace(zelle.text);
            text.setTextFormat(Qt::PlainText);
            text.prepare(p.transform(), p.font());
            satz.groesse = text.size();
        }
        satz.stand = m_schriftStand;
    }
    p.setPen(zelle.vordergrund.isValid() ? zelle.vordergrund : (fest ? m_foreColorFixed : m_foreColor));
    const int code = row < m_fixedRows ? m_modell.ausrichtungFest(col) : m_modell.ausrichtung(col);
    const Qt::Alignment ausrichtung = alsQtAusrichtung(code, satz.zahl);
    if (!satz.einfach) {
        p.drawText(innen, int(ausrichtung), zelle.text);
        return;
    }
    // Placed as drawText places one line; clipped to the cell only when it
    // does not fit.
    QPointF ort = innen.topLeft();
    if (ausrichtung & Qt::AlignRight)
        ort.rx() += innen.width() - satz.groesse.width();
    else if (ausrichtung & Qt::AlignHCenter)
        ort.rx() += (innen.width() - satz.groesse.width()) / 2;
    if (ausrichtung & Qt::AlignBottom)
        ort.ry() += innen.height() - satz.groesse.height();
    else if (ausrichtung & Qt::AlignVCenter)
        ort.ry() += (innen.height() - satz.groesse.height()) / 2;
    const bool passt = QRectF(innen).contains(QRectF(ort, satz.groesse));
    if (!passt)
        p.setClipRect(innen);
    p.drawStaticText(ort, *satz.text);
    if (!passt)
        p.setClipping(false);
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    neuVermessen();
}

void FlexGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_standardZeilePx = -1;
        ++m_schriftStand;
        neuVermessen();
    }
}

// ---- keyboard -------------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    int taste = event->key();
    emit KeyDown(taste, event->modifiers());
    if (taste == 0 || tasteAusfuehren(taste, event->modifiers())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit KeyPress(13);
        break;
    case Qt::Key_Backspace:
        emit KeyPress(8);
        break;
    case Qt::Key_Escape:
        emit KeyPress(27);
        break;
    default:
        // Alt with a key belongs to the menus (as on the old system, where
        // it gave no character); AltGr characters come without it.
        if ((event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier)
            break;
        for (const QChar zeichen : event->text())
            if (zeichen.unicode() != 127)
                emit KeyPress(zeichen.unicode());
    }
    // Left to the window: a dialog still sees Enter and Escape.
    event->ignore();
}

// The next row (column) in that direction that the user may stand on: a
// scrolling one that is not hidden; -1 when there is none.
int FlexGrid::naechsteZeile(int von, int schritt) const
{
    for (int z = schritt > 0 ? std::max(von + 1, m_fixedRows) : std::min(von - 1, Rows() - 1);
         z >= m_fixedRows && z < Rows(); z += schritt)
        if (zeilePx(z) > 0)
            return z;
    return -1;
}

int FlexGrid::naechsteSpalte(int von, int schritt) const
{
    for (int s = schritt > 0 ? std::max(von + 1, m_fixedCols) : std::min(von - 1, Cols() - 1);
         s >= m_fixedCols && s < Cols(); s += schritt)
        if (spaltePx(s) > 0)
            return s;
    return -1;
}

bool FlexGrid::tasteAusfuehren(int taste, Qt::KeyboardModifiers shift)
{
    const int ersteZeile = naechsteZeile(-1, 1);
    const int ersteSpalte = naechsteSpalte(-1, 1);
    // The user never stands on a fixed or hidden cell: from one, the keys
    // lead to the first cell the user may reach.
    int zeile = m_row >= m_fixedRows && zeilePx(m_row) > 0 ? m_row : ersteZeile;
    int spalte = m_col >= m_fixedCols && spaltePx(m_col) > 0 ? m_col : ersteSpalte;
    const auto oder = [](int neu, int alt) { return neu < 0 ? alt : neu; };
    const int seite = ganzSichtbareZeilen();
    const bool strg = shift & Qt::ControlModifier;

    switch (taste) {
    case Qt::Key_Up:
        zeile = oder(naechsteZeile(m_row, -1), zeile);
        break;
    case Qt::Key_Down:
        zeile = oder(naechsteZeile(m_row, 1), zeile);
        break;
    case Qt::Key_Left:
        spalte = oder(naechsteSpalte(m_col, -1), spalte);
        break;
    case Qt::Key_Right:
        spalte = oder(naechsteSpalte(m_col, 1), spalte);
        break;
    case Qt::Key_PageUp:
        zeile = oder(naechsteZeile(std::max(zeile - seite, m_fixedRows) - 1, 1), zeile);
        break;
    case Qt::Key_PageDown:
        zeile = oder(naechsteZeile(std::min(zeile + seite, Rows() - 1) + 1, -1), zeile);
        break;
    case Qt::Key_Home:
        spalte = ersteSpalte;
        if (strg)
            zeile = ersteZeile;
        break;
    case Qt::Key_End:
        spalte = naechsteSpalte(Cols(), -1);
        if (strg)
            zeile = naechsteZeile(Rows(), -1);
        break;
    default:
        return false;
    }
    if (zeile < 0 || spalte < 0)
        return true;
    if (zeile == m_row && spalte == m_col)
        sichtbarMachen(zeile, spalte); // a key at the edge still shows where the cursor is
    else
        bewegen(zeile, spalte, true);
    return true;
}

// ---- mouse ----------------------------------------------------------------

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint punkt = event->position().toPoint();
    const Zellenort ort = zelleBei(punkt);
    m_mouseRow = ort.zeile;
    m_mouseCol = ort.spalte;
    emit MouseDown(event->button(), event->modifiers(), punkt + viewport()->pos());
    if (event->button() != Qt::LeftButton)
        return;
    m_linksGedrueckt = true;
    if (ort.zeile >= 0 && !istFest(ort.zeile, ort.spalte))
        bewegen(ort.zeile, ort.spalte, true);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_linksGedrueckt)
        return;
    m_linksGedrueckt = false;
    if (viewport()->rect().contains(event->position().toPoint()))
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void FlexGrid::wheelEvent(QWheelEvent *event)
{
    int drehung = event->angleDelta().y();
    if (drehung == 0)
        drehung = event->pixelDelta().y();
    if (drehung == 0) {
        event->ignore();
        return;
    }
    radschritt(drehung);
    event->accept();
}

void FlexGrid::radschritt(int drehung)
{
    // Away from the user: one row up, down to the first scrolling row;
    // towards the user: one row down, until the last row stands at the top.
    if (drehung > 0) {
        if (m_topRow > m_fixedRows)
            setTopRow(m_topRow - 1);
    } else if (m_topRow < Rows() - 1) {
        setTopRow(m_topRow + 1);
    }
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

QString FlexGrid::abgeschnittenerKopf(int row, int col) const
{
    if (!m_modell.gueltig(row, col) || !istFest(row, col))
        return {};
    const FlexZelle &zelle = m_modell.zelle(row, col);
    if (zelle.text.isEmpty())
        return {};
    QFont schrift = font();
    if (zelle.fett >= 0)
        schrift.setBold(zelle.fett);
    if (zelle.kursiv >= 0)
        schrift.setItalic(zelle.kursiv);
    // The room the painting leaves the text: 2 pixels left, 3 right.
    int platz = spaltePx(col) - 5;
    if (zelle.bild)
        platz -= std::min(zelle.bild->width(), platz) + 1;
    return QFontMetrics(schrift).horizontalAdvance(zelle.text) > platz ? zelle.text : QString();
}

bool FlexGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *hilfe = static_cast<QHelpEvent *>(event);
        const Zellenort ort = zelleBei(hilfe->pos());
        const QString tipp = abgeschnittenerKopf(ort.zeile, ort.spalte);
        if (tipp.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(hilfe->globalPos(), tipp, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- focus ----------------------------------------------------------------

void FlexGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    zelleNeuZeichnen(m_row, m_col);
    if (m_fokusGeparkt)
        m_fokusGeparkt = false;
    else
        emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    zelleNeuZeichnen(m_row, m_col);
    // A popup menu or another window on top takes the focus only for a
    // while; it comes back here without the grid having lost it for good.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        m_fokusGeparkt = true;
    else
        emit LostFocus();
}
