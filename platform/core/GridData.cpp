// The grid's storage: columns, rows of cells, selection and sorting.
#include "platform/core/GridData.h"

#include <algorithm>
#include <numeric>

namespace platform {

// Stores the grid as a vector of columns and a vector of rows, each row holding one cell per
// column in column order. Callers count rows and columns from 1, so each access subtracts one.
// Reads go through cell() and writes through cellAt(), both turning a column key or index into a
// number with resolve(). Changes to the number or order of rows also carry along or reset the
// current row, which is kept as a number beside the rows.
int GridData::addColumn(const QString &key, const QString &header, int headerAlign, int width,
                        const QString &tag)
{
    GridColumn col;
    col.key = key;
    col.header = header;
    col.headerAlign = headerAlign;
    col.width = std::max(0, width);
    col.baseWidth = col.width;
    col.tag = tag;
    m_columns.push_back(col);
    // Existing rows get a blank cell for the new column, since cell access checks the column
    // number against the column list and not against the row's own length.
    for (GridRow &row : m_rows)
        row.cells.emplace_back();
    return columnCount();
}

// Returns the first match, so of two columns with the same key only the earlier is reachable by
// key.
int GridData::columnIndex(const QString &key) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (m_columns[size_t(i)].key.compare(key, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// A Col built from a key carries index -1, which sends it to the key lookup; index 0 fails
// hasColumn and gives 0.
int GridData::resolve(const Col &c) const
{
    if (c.index >= 0)
        return hasColumn(c.index) ? c.index : 0;
    return columnIndex(c.key);
}

GridRow GridData::emptyRow() const
{
    GridRow row;
    row.cells.resize(size_t(columnCount()));
    return row;
}

void GridData::setRowCount(int n)
{
    n = std::max(0, n);
    if (n < rowCount()) {
        // Shrinking drops rows from the end, so a current row that stays within n keeps its
        // number.
        m_rows.resize(size_t(n));
        if (m_curRow > n)
            m_curRow = 0, m_curCol = 0;
    } else {
        m_rows.reserve(size_t(n));
        while (rowCount() < n)
            m_rows.push_back(emptyRow());
    }
}

int GridData::addRow()
{
    m_rows.push_back(emptyRow());
    return rowCount();
}

bool GridData::insertRow(int before)
{
    if (before < 1 || before > rowCount() + 1)
        return false;
    // Positions shift by one from here on: with row 3 current, inserting before 2 makes it row 4.
    // No current row (0) stays 0, as before is at least 1.
    m_rows.insert(m_rows.begin() + (before - 1), emptyRow());
    if (m_curRow >= before)
        ++m_curRow;
    return true;
}

bool GridData::removeRow(int r)
{
    if (!hasRow(r))
        return false;
    m_rows.erase(m_rows.begin() + (r - 1));
    // The current cell is dropped with its own row, but follows its row when an earlier one goes:
    // with row 5 current, removing row 2 leaves row 4 current.
    if (m_curRow == r)
        m_curRow = 0, m_curCol = 0;
    else if (m_curRow > r)
        --m_curRow;
    return true;
}

void GridData::clearRows()
{
    m_rows.clear();
    m_curRow = 0;
    m_curCol = 0;
}

// Gives the setters their cell, or null when there is none to write. The pointer goes into the row
// vectors, so it must be used before rows or columns are added, removed or moved.
GridCell *GridData::cellAt(int r, const Col &c, bool append)
{
    const int ci = resolve(c);
    // Checked before appending, so that a write to an unknown column adds no row.
    if (ci == 0)
        return nullptr;
    // With 3 rows, a write to row 4 appends it, while one to row 5 falls through and fails.
    if (append && r == rowCount() + 1)
        addRow();
    if (!hasRow(r))
        return nullptr;
    return &m_rows[size_t(r - 1)].cells[size_t(ci - 1)];
}

const GridCell *GridData::cell(int r, const Col &c) const
{
    const int ci = resolve(c);
    if (ci == 0 || !hasRow(r))
        return nullptr;
    return &m_rows[size_t(r - 1)].cells[size_t(ci - 1)];
}

QString GridData::text(int r, const Col &c) const
{
    const GridCell *p = cell(r, c);
    return p && !p->null ? p->text : QString();
}

bool GridData::isNull(int r, const Col &c) const
{
    const GridCell *p = cell(r, c);
    return p && p->null;
}

bool GridData::setText(int r, const Col &c, const QString &text)
{
    GridCell *p = cellAt(r, c, true);
    if (!p)
        return false;
    p->text = text;
    p->null = false;
    return true;
}

bool GridData::setNull(int r, const Col &c)
{
    GridCell *p = cellAt(r, c, true);
    if (!p)
        return false;
    // The text is cleared too because sorting reads it without looking at the Null mark; the cell
    // then sorts as blank.
    p->text.clear();
    p->null = true;
    return true;
}

qint32 GridData::item(int r, const Col &c) const
{
    const GridCell *p = cell(r, c);
    return p ? p->item : 0;
}

bool GridData::setItem(int r, const Col &c, qint32 item)
{
    GridCell *p = cellAt(r, c, true);
    if (!p)
        return false;
    p->item = item;
    return true;
}

int GridData::align(int r, const Col &c) const
{
    const GridCell *p = cell(r, c);
    return p ? p->align : CellAlign::Left;
}

bool GridData::setAlign(int r, const Col &c, int align)
{
    GridCell *p = cellAt(r, c, true);
    if (!p)
        return false;
    p->align = quint8(align);
    return true;
}

qint32 GridData::foreColour(int r, const Col &c) const
{
    const GridCell *p = cell(r, c);
    return p ? p->fore : DefaultColour;
}

bool GridData::setForeColour(int r, const Col &c, qint32 colour)
{
    GridCell *p = cellAt(r, c, true);
    if (!p)
        return false;
    p->fore = colour;
    return true;
}

qint32 GridData::backColour(int r, const Col &c) const
{
    const GridCell *p = cell(r, c);
    return p ? p->back : DefaultColour;
}

bool GridData::setBackColour(int r, const Col &c, qint32 colour)
{
    GridCell *p = cellAt(r, c, true);
    if (!p)
        return false;
    p->back = colour;
    return true;
}

bool GridData::setCell(int r, const Col &c, const QString &text, int align, qint32 back, qint32 fore)
{
    GridCell *p = cellAt(r, c, true);
    if (!p)
        return false;
    p->text = text;
    p->null = false;
    p->align = quint8(align);
    p->back = back;
    p->fore = fore;
    return true;
}

// Passes append as false, so resetting the row after the last one fails instead of adding it.
bool GridData::resetCell(int r, const Col &c)
{
    GridCell *p = cellAt(r, c, false);
    if (!p)
        return false;
    // Selection belongs to the user's marking and not to the cell's content or format, so it is
    // carried over the reset.
    const bool selected = p->selected;
    *p = GridCell();
    p->selected = selected;
    return true;
}

// Takes blanks, one sign, then digits with at most one point, and converts only that stretch:
// "1.2.3" gives 1.2 and "1e5" gives 1. A stretch without digits, as in "-" or "abc", fails to
// convert and counts as 0.
double leadingNumber(const QString &s)
{
    int i = 0;
    const int n = int(s.size());
    while (i < n && s[i].isSpace())
        ++i;
    const int start = i;
    if (i < n && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    bool point = false;
    while (i < n && (s[i].isDigit() || (s[i] == u'.' && !point))) {
        if (s[i] == u'.')
            point = true;
        ++i;
    }
    bool ok = false;
    const double d = QStringView(s).mid(start, i - start).toDouble(&ok);
    return ok ? d : 0.0;
}

void GridData::sort(const Col &c, Qt::SortOrder order)
{
    const int ci = resolve(c);
    // column() does no range check, so it may be called only with a resolved number.
    if (ci)
        sort(ci, order, column(ci).sortType);
}

void GridData::sort(const Col &c, Qt::SortOrder order, SortType type)
{
    const int ci = resolve(c);
    if (ci == 0 || m_rows.size() < 2)
        return;
    const size_t k = size_t(ci - 1);
    // Holds old row positions (from 0) in their new order. Sorting these instead of the rows
    // leaves the rows in place for the comparisons, which read them by old position.
    std::vector<int> perm(m_rows.size());
    std::iota(perm.begin(), perm.end(), 0);
    const bool desc = order == Qt::DescendingOrder;
    if (type != SortType::Text) {
        const bool blanksLast = type == SortType::NumericBlanksLast;
        // Each text is parsed once here rather than at every comparison.
        std::vector<double> keys(m_rows.size());
        std::vector<char> blank(m_rows.size(), 0);
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const QString &t = m_rows[i].cells[k].text;
            keys[i] = leadingNumber(t);
            blank[i] = blanksLast && t.trimmed().isEmpty();
        }
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            // Decided before the direction is looked at, so blanks go last in descending order
            // too. For "10", "", "2" ascending, the keys are 10, 0, 2 and the order becomes "2",
            // "10", "". Under plain Numeric no row is marked blank and the keys alone decide.
            if (blank[size_t(a)] != blank[size_t(b)])
                return blank[size_t(b)] != 0;
            // Descending swaps the operands rather than reversing the result, which keeps equal
            // keys in their original order.
            return desc ? keys[size_t(b)] < keys[size_t(a)] : keys[size_t(a)] < keys[size_t(b)];
        });
    } else {
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            const int cmp = m_rows[size_t(a)].cells[k].text.compare(m_rows[size_t(b)].cells[k].text,
                                                                    Qt::CaseInsensitive);
            return desc ? cmp > 0 : cmp < 0;
        });
    }
    std::vector<GridRow> sorted;
    sorted.reserve(m_rows.size());
    int newCur = 0;
    for (size_t i = 0; i < perm.size(); ++i) {
        // Each old position occurs once in perm, so no row is moved from twice.
        sorted.push_back(std::move(m_rows[size_t(perm[i])]));
        // Finds where the current row went; with none current (0) nothing matches and newCur stays
        // 0. The current column is unaffected.
        if (perm[i] + 1 == m_curRow)
            newCur = int(i) + 1;
    }
    m_rows = std::move(sorted);
    m_curRow = newCur;
}

// A valid row with an invalid column still becomes current, with column 0. The selected marks are
// not touched.
void GridData::setCurrent(int r, int c)
{
    if (hasRow(r)) {
        m_curRow = r;
        m_curCol = hasColumn(c) ? c : 0;
    } else {
        m_curRow = 0;
        m_curCol = 0;
    }
}

void GridData::setRowSelected(int r, bool on)
{
    if (hasRow(r))
        m_rows[size_t(r - 1)].selected = on;
}

bool GridData::isCellSelected(int r, int c) const
{
    return hasRow(r) && hasColumn(c) && m_rows[size_t(r - 1)].cells[size_t(c - 1)].selected;
}

void GridData::setCellSelected(int r, int c, bool on)
{
    if (hasRow(r) && hasColumn(c))
        m_rows[size_t(r - 1)].cells[size_t(c - 1)].selected = on;
}

// Clears row and cell marks alike; the current cell stays.
void GridData::clearSelection()
{
    for (GridRow &row : m_rows) {
        row.selected = false;
        for (GridCell &cell : row.cells)
            cell.selected = false;
    }
}

std::vector<int> GridData::selectedRows() const
{
    std::vector<int> out;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const GridRow &row = m_rows[i];
        bool on = row.selected;
        // Stops at the first selected cell, since one is enough for the row to count.
        for (size_t j = 0; !on && j < row.cells.size(); ++j)
            on = row.cells[j].selected;
        if (on)
            out.push_back(int(i) + 1);
    }
    return out;
}

// Counts rows, not cells: three selected cells in one row count as 1.
int GridData::selectedCount() const
{
    return int(selectedRows().size());
}

void GridData::replaceRows(std::vector<GridRow> rows)
{
    // Restores one cell per column, which cell access relies on. The selected marks come in with
    // the new rows.
    for (GridRow &row : rows)
        row.cells.resize(size_t(columnCount()));
    m_rows = std::move(rows);
    m_curRow = 0;
    m_curCol = 0;
}

} // namespace platform
