// The list and timetable grid: columns by key, cells with text, alignment, colours and one item,
// row or cell selection, a redraw switch, sorting, the cell at a point, and its own file.
#pragma once

#include "platform/core/GridData.h"
#include "platform/core/WholeFile.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <array>

namespace platform {

// Rows and columns are numbered from 1; 0 means "none". Positions in the mouse signals,
// cellFromPoint and cellRect are pixels of the viewport (header included). Events fire as the
// old toolkit fired them: selecting from code emits nothing; a user's click or key does.
class Grid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class SelectionMode { Rows, Cells };
    // Pixels between a cell's edges and its text, on either side.
    static constexpr int textMargin = 2;
    // The font the cells are laid out and drawn in: the list's own, its glyphs placed at their
    // designed widths. Fitted to whole pixels they are placed at the screen's own pixels, and on
    // a scaled screen a long text came out wider than measured (by three pixels at 150 %) and
    // touched its cell's border; placed as designed, a text takes the width it is measured at
    // on every screen.
    QFont cellFont() const;

    explicit Grid(QWidget *parent = nullptr);

    // Columns
    int addColumn(const QString &key, const QString &header, int headerAlign = CellAlign::Centre,
                  int width = 64, const QString &tag = QString());
    int columnCount() const { return m_data.columnCount(); }
    int columnIndex(const QString &key) const { return m_data.columnIndex(key); }
    QString columnKey(const Col &c) const;
    QString columnHeader(const Col &c) const;
    void setColumnHeader(const Col &c, const QString &header);
    int columnWidth(const Col &c) const;
    void setColumnWidth(const Col &c, int pixels);
    bool columnVisible(const Col &c) const;
    void setColumnVisible(const Col &c, bool visible);
    QString columnTag(const Col &c) const;
    void setColumnTag(const Col &c, const QString &tag);
    SortType columnSortType(const Col &c) const;
    void setColumnSortType(const Col &c, SortType type);
    // A column that fits its content keeps its width until a text needs more: then it widens
    // to the widest text it holds (header included), so that every cell shows whole. A width a
    // person drags it to ends the fitting; emptying the list gives it back its own width.
    bool columnFitsContent(const Col &c) const;
    void setColumnFitsContent(const Col &c, bool on);
    // A column that keeps its width while its texts may be longer (a sheet whose columns cannot
    // move): a one-line text that does not fit is drawn cut short with "…" at its end, and its
    // cell shows the whole text as its tooltip.
    bool columnElides(const Col &c) const;
    void setColumnElides(const Col &c, bool on);

    // Rows
    int rows() const { return m_data.rowCount(); }
    void setRows(int n);
    int addRow();
    bool insertRow(int before);
    bool removeRow(int r);
    void clear(); // removes every row, keeps the columns

    // Cells; writing a cell of row rows()+1 appends that row.
    QString cellText(int r, const Col &c) const { return m_data.text(r, c); }
    // The text as the cell draws it: its own, or cut short with "…" in an eliding column.
    QString shownText(int r, const Col &c) const;
    bool cellIsNull(int r, const Col &c) const { return m_data.isNull(r, c); }
    bool setCellText(int r, const Col &c, const QString &text);
    bool setCellNull(int r, const Col &c);
    qint32 cellItem(int r, const Col &c) const { return m_data.item(r, c); }
    bool setCellItem(int r, const Col &c, qint32 item);
    int cellAlignment(int r, const Col &c) const { return m_data.align(r, c); }
    bool setCellAlignment(int r, const Col &c, int align);
    qint32 cellForeColor(int r, const Col &c) const { return m_data.foreColour(r, c); }
    bool setCellForeColor(int r, const Col &c, qint32 colour);
    qint32 cellBackColor(int r, const Col &c) const { return m_data.backColour(r, c); }
    bool setCellBackColor(int r, const Col &c, qint32 colour);
    bool setCell(int r, const Col &c, const QString &text, int align,
                 qint32 back = DefaultColour, qint32 fore = DefaultColour);
    bool resetCell(int r, const Col &c);

    // Selection
    SelectionMode selectionMode() const { return m_mode; }
    void setSelectionMode(SelectionMode mode);
    // A grid that allows several rows or cells also selects by dragging: pressing the left button
    // (alone or with SHIFT) and moving selects the range from the anchor to the cell under the
    // pointer. With CTRL a drag selects nothing of itself.
    bool multiSelect() const { return m_multi; }
    void setMultiSelect(bool on);
    int selectedRow() const { return m_data.currentRow(); }
    int selectedCol() const { return m_data.currentCol(); }
    void setSelectedRow(int r);          // selects that row alone; 0 clears
    void setSelected(int r, int c);      // the current cell, alone
    bool isRowSelected(int r) const;
    void setRowSelected(int r, bool on); // adds to or takes from a multiple selection
    bool isCellSelected(int r, int c) const { return m_data.isCellSelected(r, c); }
    void setCellSelected(int r, int c, bool on);
    void clearSelection();
    std::vector<int> selectedRows() const; // ascending
    int selectedCount() const;

    // The redraw switch: while off, changes do no paint or layout work.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);

    void sort(const Col &c, Qt::SortOrder order);
    void sort(const Col &c, Qt::SortOrder order, SortType type);

    // The cell under a point (row, column), or (0, 0) outside every cell; and a cell's rectangle.
    std::pair<int, int> cellFromPoint(QPoint p) const;
    QRect cellRect(int r, const Col &c) const;
    void ensureVisible(int r);

    // Look
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int pixels);
    bool headerVisible() const { return m_headerVisible; }
    void setHeaderVisible(bool on);
    bool gridLines() const { return m_gridLines; }
    void setGridLines(bool on);
    void setGridLineColor(qint32 colour);
    void setBackColor(qint32 colour);
    void setForeColor(qint32 colour);
    // The colours of cells that have none of their own.
    QColor backColor() const { return m_back; }
    QColor foreColor() const { return m_fore; }
    void setHighlightColor(qint32 colour);
    bool editable() const { return m_editable; }
    void setEditable(bool on); // a click on a cell then raises editRequest

    // The file of the list: see platform/core/GridFile.h. A failed load leaves the rows as they were.
    bool saveToFile(const QString &path, WriteFailure *failure = nullptr) const;
    bool loadFromFile(const QString &path, QString *error = nullptr);
    // The rows (and columns) of a list read before, in place of the ones shown.
    void setData(const GridData &data);

    const GridData &data() const { return m_data; }

    static QColor colour(qint32 rgb); // red in the lowest byte
    static Qt::Alignment alignment(int code);

public slots:
    void cancelEdit(); // ends an edit in progress, with editCancelled

signals:
    void selectionChanged(int row, int col);
    void clicked(int row, int col);
    void doubleClicked(int row, int col);
    // ownHandling starts true; a handler sets it false to stop the grid moving or changing its
    // selection for this press or key.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos, bool &ownHandling);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint pos);
    void keyDown(int key, Qt::KeyboardModifiers shift, bool &ownHandling);
    void headerClicked(int col);
    // A user's drag of a column border; cancel keeps the old width.
    void columnWidthChanging(int col, int width, bool &cancel);
    // A click on a cell of an editable grid; cancel refuses the edit. key is 0 for a click.
    void editRequest(int row, int col, int key, bool &cancel);
    void editCancelled();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void changed();            // repaint and relayout, unless redraw is off
    // Widens a fitting column to a text it shows (true when it widened); refit measures every
    // text of the fitting columns afresh from their own widths.
    bool fitColumnTo(int c, const QString &text);
    void fitCell(int r, const Col &c);
    void measureFont();
    void refit();
    void changeEvent(QEvent *event) override;
    void updateScrollBars();
    int headerHeight() const { return m_headerVisible ? m_rowHeight : 0; }
    int columnLeft(int c) const; // content x of a column's left edge
    int visibleRowCount() const;
    int columnAt(int x) const;   // viewport x -> column, 0 outside
    int borderAt(int x) const;   // viewport x on a column's right border -> that column
    bool selectByUser(int r, int c, Qt::KeyboardModifiers mods);
    void selectRange(int fromRow, int fromCol, int toRow, int toCol);
    // The cell a drag has reached: the one under the point, or the nearest edge cell when the
    // pointer has left the cells.
    std::pair<int, int> dragCell(QPoint p) const;

    GridData m_data;
    SelectionMode m_mode = SelectionMode::Rows;
    bool m_multi = false;
    bool m_redraw = true;
    bool m_editable = false;
    bool m_editing = false;
    bool m_headerVisible = true;
    bool m_gridLines = true;
    int m_rowHeight = 20;
    int m_anchorRow = 0, m_anchorCol = 0;
    int m_pressRow = 0, m_pressCol = 0;
    // A plain or SHIFT press of the left button on a cell of a grid that allows several: moving
    // with the button held selects the range from the anchor to the cell reached, as table views do.
    bool m_dragSelecting = false;
    int m_dragRow = 0, m_dragCol = 0;
    int m_pressHeader = 0;
    int m_resizeCol = 0, m_resizeStartX = 0, m_resizeStartWidth = 0;
    QColor m_back = Qt::white;
    QColor m_fore = QColor(64, 64, 64);
    QColor m_lines = QColor(224, 224, 224);
    QColor m_highlight;
    std::array<int, 128> m_asciiAdvance{}; // of the font, rounded up; others take the widest
    int m_otherAdvance = 0;
    int m_inkAllowance = 2; // pixels beyond the advances a text's ink may take
};

} // namespace platform
