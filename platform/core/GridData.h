// The rows, cells, columns and selection of a list or timetable grid, without any widget.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace platform {

// Cell alignment codes as the program states them: horizontal position in the low bits
// (0 left, 1 centre, 2 right), 4 vertically centred, 8 bottom, 0x20 a single line.
namespace CellAlign {
constexpr int LeftTop = 0;
constexpr int Left = 36;   // left, vertically centred, single line
constexpr int Centre = 37; // centred, vertically centred, single line
constexpr int Right = 38;  // right, vertically centred, single line
} // namespace CellAlign

// A colour is a 24-bit value with red in the lowest byte; DefaultColour means "the grid's own".
constexpr qint32 DefaultColour = -1;

// Text compares case-blind; Numeric by the leading number of the text; NumericBlanksLast the
// same, with cells holding nothing but blanks after every other cell in either order.
enum class SortType { Text, Numeric, NumericBlanksLast };

// A column named by its 1-based index or by its key (keys compare case-blind).
struct Col {
    Col(int i) : index(i) {}
    Col(const QString &k) : index(-1), key(k) {}
    Col(const char *k) : index(-1), key(QString::fromUtf8(k)) {}
    int index;
    QString key;
};

struct GridColumn {
    QString key;
    QString header;
    int headerAlign = CellAlign::Centre;
    int width = 64; // pixels
    QString tag;
    bool visible = true;
    SortType sortType = SortType::Text;
    // A column sized to its content widens from baseWidth to its widest text (the grid widget
    // measures); a width a person or the program sets becomes the new base.
    bool fitsContent = false;
    int baseWidth = 64;
    // A column of fixed width whose one-line texts may be longer: such a text ends in "…" and
    // shows whole as the cell's tooltip.
    bool elides = false;
};

struct GridCell {
    QString text;
    qint32 item = 0;
    qint32 fore = DefaultColour;
    qint32 back = DefaultColour;
    quint8 align = CellAlign::Left;
    bool null = false;
    bool selected = false; // cell-selection grids only
};

struct GridRow {
    std::vector<GridCell> cells;
    bool selected = false; // row-selection grids
};

// Rows and columns are numbered from 1, as the program counts them; 0 means "none".
// Reads outside the grid give an empty, non-Null text and item 0; writes outside it do nothing
// and return false, except a write to the row just after the last, which appends that row.
class GridData
{
public:
    // Columns
    int addColumn(const QString &key, const QString &header, int headerAlign = CellAlign::Centre,
                  int width = 64, const QString &tag = QString());
    int columnCount() const { return int(m_columns.size()); }
    int columnIndex(const QString &key) const; // 0 when no column has that key
    int resolve(const Col &c) const;           // 0 when out of range / unknown key
    const GridColumn &column(int c) const { return m_columns[size_t(c - 1)]; }
    GridColumn &column(int c) { return m_columns[size_t(c - 1)]; }
    bool hasColumn(int c) const { return c >= 1 && c <= columnCount(); }

    // Rows
    int rowCount() const { return int(m_rows.size()); }
    void setRowCount(int n);
    int addRow();                 // appends an empty row, gives its number
    bool insertRow(int before);   // before rowCount()+1 appends
    bool removeRow(int r);
    void clearRows();             // the columns stay
    bool hasRow(int r) const { return r >= 1 && r <= rowCount(); }

    // Cells
    QString text(int r, const Col &c) const;
    bool isNull(int r, const Col &c) const;
    bool setText(int r, const Col &c, const QString &text);
    bool setNull(int r, const Col &c);
    qint32 item(int r, const Col &c) const;
    bool setItem(int r, const Col &c, qint32 item);
    int align(int r, const Col &c) const;
    bool setAlign(int r, const Col &c, int align);
    qint32 foreColour(int r, const Col &c) const;
    bool setForeColour(int r, const Col &c, qint32 colour);
    qint32 backColour(int r, const Col &c) const;
    bool setBackColour(int r, const Col &c, qint32 colour);
    // The cell-format operation: text, alignment and both colours at once.
    bool setCell(int r, const Col &c, const QString &text, int align,
                 qint32 back = DefaultColour, qint32 fore = DefaultColour);
    // Back to a fresh cell: empty text, item 0, default alignment and colours.
    bool resetCell(int r, const Col &c);
    const GridCell *cell(int r, const Col &c) const;

    // Sorting moves whole rows (texts, Null marks, items, colours, selection); equal keys keep
    // their order; see SortType for the comparisons.
    void sort(const Col &c, Qt::SortOrder order);
    void sort(const Col &c, Qt::SortOrder order, SortType type);

    // Selection. The current cell is what selectedRow/selectedCol report.
    int currentRow() const { return m_curRow; }
    int currentCol() const { return m_curCol; }
    void setCurrent(int r, int c);
    bool isRowSelected(int r) const { return hasRow(r) && m_rows[size_t(r - 1)].selected; }
    void setRowSelected(int r, bool on);
    bool isCellSelected(int r, int c) const;
    void setCellSelected(int r, int c, bool on);
    void clearSelection();
    std::vector<int> selectedRows() const; // ascending; a row counts when it or any cell is selected
    int selectedCount() const;

    // The whole row store, for the file format.
    const std::vector<GridRow> &rows() const { return m_rows; }
    void replaceRows(std::vector<GridRow> rows); // cells padded or cut to the columns

private:
    GridCell *cellAt(int r, const Col &c, bool append);
    GridRow emptyRow() const;

    std::vector<GridColumn> m_columns;
    std::vector<GridRow> m_rows;
    int m_curRow = 0;
    int m_curCol = 0;
};

// The leading number of a text as numeric sorting reads it ("40 (35)" -> 40, "abc" -> 0).
double leadingNumber(const QString &s);

} // namespace platform
