#pragma once
// FlexGrid: the flexible grid of the grade-book, correction-book and set-up
// windows, with the members of the classic control that those windows use.
//
// - Fixed rows (top) and fixed columns (left) stay in place while the rest
//   scrolls by whole rows and columns; TopRow and LeftCol name the first
//   scrolled row and column shown. While the rows do not all fit, TopRow may
//   go up to the last row, so that the last pupil can stand at the top.
// - The current cell (Row, Col) may be put on a fixed cell by the program;
//   the user reaches only scrolling cells. Every move, by the user or the
//   program, raises LeaveCell before it and EnterCell, RowColChange and
//   SelChange after it. Handlers may move the cell again (nested events).
//   Moves by the program do not scroll; moves by the user bring the cell into
//   view. Structural changes (Rows, Cols, fixed counts) raise no events.
// - There is no in-cell editor and no type-ahead search: keys go to the
//   window through KeyDown (before the grid moves) and KeyPress.
// - The CellXxx members act on the current cell; the overloads taking
//   (row, col) act on any cell without moving the current cell.
// - Sizes are in twips (core/twips.h); ColWidth 0 hides a column.
// - One wheel message scrolls one row, whatever the turn.
#include "platform/flexgridmodell.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPixmap>

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // ColAlignment codes: 3 x horizontal + vertical; Allgemein puts text
    // left and numbers right.
    enum Ausrichtung {
        LinksOben = 0, LinksMitte = 1, LinksUnten = 2,
        MitteOben = 3, Mitte = 4, MitteUnten = 5,
        RechtsOben = 6, RechtsMitte = 7, RechtsUnten = 8,
        Allgemein = FlexGridModell::ausrichtungAllgemein,
    };
    // Pixels of a cell's width that its text leaves free: at the left, and
    // at the right with the grid line.
    static constexpr int TextrandLinks = 2;
    static constexpr int TextrandRechts = 3;

    explicit FlexGrid(QWidget *parent = nullptr);

    // Structure. Two rows and two columns, one of each fixed, to start with.
    int Rows() const { return m_modell.zeilen(); }
    void setRows(int rows);
    int Cols() const { return m_modell.spalten(); }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);
    // Empties every cell's text and format; sizes and data stay.
    void Clear();
    // Moves column col to position, with its cells, data, width and alignments.
    void setColPosition(int col, int position);

    // The current cell. Setting it to the cell it is already on does nothing.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    // One move to (row, col): one LeaveCell, one EnterCell.
    void setRowCol(int row, int col);

    // Cell texts and the per-row and per-column numbers. Positions outside
    // the grid read as empty or 0 and are not written.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }
    qint32 RowData(int row) const;
    void setRowData(int row, qint32 value);
    qint32 ColData(int col) const;
    void setColData(int col, qint32 value);

    // Sizes in twips; -1 gives back the default size.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // The alignment of the column's cells in the fixed rows.
    int ColAlignmentFixed(int col) const;
    void setColAlignmentFixed(int col, int alignment);
    // Width of the grid lines in pixels.
    int GridLineWidth() const { return 1; }
    // The height in pixels that shows every row, and the horizontal scroll
    // bar below them where mitRollbalken is set.
    int ganzeHoehe(bool mitRollbalken) const;

    // Scrolling: TopRow and LeftCol are kept between the first scrolling
    // row/column and the last one (the first, while all of them fit).
    int TopRow() const { return m_topRow; }
    void setTopRow(int row);
    int LeftCol() const { return m_leftCol; }
    void setLeftCol(int col);
    // Fully in view (the top row and left column count as in view).
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;

    // Place and size of the current cell in twips, from the grid's top left
    // corner (add the grid's own position to place a control over the cell).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // Formats of the current cell. The colours and font flags read back what
    // the cell shows: its own value, else the grid's for that kind of cell.
    // An invalid colour gives the cell back the grid's colour.
    QColor CellBackColor() const { return CellBackColor(m_row, m_col); }
    void setCellBackColor(const QColor &color) { setCellBackColor(m_row, m_col, color); }
    QColor CellForeColor() const { return CellForeColor(m_row, m_col); }
    void setCellForeColor(const QColor &color) { setCellForeColor(m_row, m_col, color); }
    bool CellFontBold() const { return CellFontBold(m_row, m_col); }
    void setCellFontBold(bool on) { setCellFontBold(m_row, m_col, on); }
    bool CellFontItalic() const { return CellFontItalic(m_row, m_col); }
    void setCellFontItalic(bool on) { setCellFontItalic(m_row, m_col, on); }
    bool CellFontUnderline() const { return CellFontUnderline(m_row, m_col); }
    void setCellFontUnderline(bool on) { setCellFontUnderline(m_row, m_col, on); }
    // A null picture removes the cell's picture.
    QPixmap CellPicture() const { return CellPicture(m_row, m_col); }
    void setCellPicture(const QPixmap &picture) { setCellPicture(m_row, m_col, picture); }

    // The same for any cell, leaving the current cell where it is.
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool on);
    bool CellFontItalic(int row, int col) const;
    void setCellFontItalic(int row, int col, bool on);
    bool CellFontUnderline(int row, int col) const;
    void setCellFontUnderline(int row, int col, bool on);
    QPixmap CellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap &picture);

    // The grid's colours: scrolling cells, fixed cells, and the selection
    // colours that the windows use to mark a pupil's name.
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &color);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &color);
    QColor BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(const QColor &color);
    QColor ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(const QColor &color);
    QColor BackColorSel() const { return m_backColorSel; }
    void setBackColorSel(const QColor &color);
    QColor ForeColorSel() const { return m_foreColorSel; }
    void setForeColorSel(const QColor &color);

    // The cell under the mouse at its last button press (-1 outside cells).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // The whole text of a fixed cell (a heading) that its cell cuts off, as
    // its tooltip shows it; empty when the text fits or the cell scrolls.
    QString abgeschnittenerKopf(int row, int col) const;

    // Off: changes are not painted until it is switched on again.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

signals:
    void LeaveCell();
    void EnterCell();
    void RowColChange();
    void SelChange();
    // Every key press, before the grid acts on it; keyCode is a Qt::Key.
    // Setting keyCode to 0 takes the key away from the grid: it neither
    // moves nor raises KeyPress; another key code makes the grid act as for
    // that key. (Connect directly: the handler writes into keyCode.)
    void KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    // The character of a key: its code, 13 for Enter, 8 for Backspace,
    // 27 for Escape. The grid itself does nothing with it.
    void KeyPress(int keyAscii);
    // A mouse button went down at pos (grid coordinates in pixels). Only the
    // left button moves the current cell, and only onto a scrolling cell.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    // Left button released / double-clicked over the grid.
    void Click();
    void DblClick();
    // The grid got or lost the input focus. A popup menu or another
    // application taking the focus for a while does not count.
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Zellenort {
        int zeile = -1;
        int spalte = -1;
    };

    void bewegen(int row, int col, bool sichtbarMachen);
    bool tasteAusfuehren(int taste, Qt::KeyboardModifiers shift);
    void radschritt(int drehung);
    void sichtbarMachen(int row, int col);
    void grenzenEinhalten();
    void rollbalkenAnpassen();
    void neuZeichnen();
    void neuVermessen();
    // Repaints the one cell (and the current-cell frame on it), if shown.
    void zelleNeuZeichnen(int row, int col);
    // The cell's rectangle in the viewport; empty when it is not in view.
    QRect zellRechteck(int row, int col) const;

    int spaltePx(int col) const;
    int zeilePx(int row) const;
    int standardZeilePx() const;
    int festeBreitePx() const;
    int festeHoehePx() const;
    int spalteX(int col) const;
    int zeileY(int row) const;
    int hoechsteTopRow() const;
    int ganzSichtbareZeilen() const;
    int ganzSichtbareSpalten() const;
    int hoechsteLeftCol() const;
    int naechsteZeile(int von, int schritt) const;
    int naechsteSpalte(int von, int schritt) const;
    Zellenort zelleBei(const QPoint &punkt) const;
    bool istFest(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    int zuTwips(int pixel) const;
    QFont zellSchrift(const FlexZelle &zelle) const;
    // schrift carries the painter's cell font from cell to cell (-1: none yet).
    void zelleZeichnen(QPainter &p, const QRect &rechteck, int row, int col, int &schrift) const;

    FlexGridModell m_modell;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_topRow = 1;
    int m_leftCol = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_redraw = true;
    bool m_vermessenOffen = false;
    bool m_rollbalkenIntern = false;
    bool m_linksGedrueckt = false;
    bool m_fokusGeparkt = false;
    double m_dpi;
    mutable int m_standardZeilePx = -1; // from the font; -1 until asked after a font change
    quint32 m_schriftStand = 1;         // counts font changes: a cell layout of another stand is stale

    QColor m_backColor;
    QColor m_foreColor;
    QColor m_backColorFixed;
    QColor m_foreColorFixed;
    QColor m_backColorSel;
    QColor m_foreColorSel;
    QColor m_backColorBkg;
    QColor m_gridColor;
    QColor m_gridColorFixed;
};
