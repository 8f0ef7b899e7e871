// The grid widget: paints the visible part of its rows straight from the row store, so that a
// list of thousands of rows fills and scrolls without per-row widget work.
#include "platform/Grid.h"

#include "platform/core/GridFile.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <cmath>

namespace platform {

namespace {
constexpr int kBorderGrip = 3; // pixels either side of a column border that start a resize

// The width a text takes as a cell draws it (its widest line, with room for its glyphs' ink
// reaching past its box on either side and for their smoothed edges). A catalogue repeats its
// times, rooms and titles, and measuring is the costly part of fitting a fill: the widths are
// kept for the font they were measured in (the lists share one).
int drawnWidth(const QFont &font, const QString &text)
{
    // One cache serves every grid, and it holds widths for a single font at a time: a call with
    // another font empties it. Lists in different fonts would therefore keep clearing each other's
    // widths, and all calls must come from the one thread that runs the widgets.
    static QFont measuredIn;
    static QHash<QString, int> widths;
    if (!(font == measuredIn)) {
        measuredIn = font;
        widths.clear();
    }
    if (const auto known = widths.constFind(text); known != widths.cend())
        return *known;
    const QFontMetricsF fm(font);
    // The box of 1 << 20 pixels a side is far larger than a cell text, so nothing is wrapped or
    // cut and the width is that of the widest line.
    const qreal box = fm.boundingRect(QRectF(0, 0, 1 << 20, 1 << 20), 0, text).width();
    const QRectF ink = fm.tightBoundingRect(text);
    // Ink may stand out to the left or right of the box; the larger excess is allowed on both
    // sides, whatever the alignment. A box of 40 with ink from -1.5 to 41 has an overhang of 1.5,
    // so the width is ceil(43) + 2 = 45.
    const qreal overhang = std::max({qreal(0), -ink.left(), ink.right() - box});
    const int width = int(std::ceil(box + 2 * overhang)) + 2;
    // Once the cache is full, further texts are still measured and answered but not kept, which
    // bounds the memory at the price of measuring them each time.
    if (widths.size() < 50000)
        widths.insert(text, width);
    return width;
}
} // namespace

QFont Grid::cellFont() const
{
    // Measuring, eliding and painting all take their font from here. If one of them used the
    // widget's plain font instead, fitted columns could cut their texts and the tooltip test in
    // viewportEvent would compare against something not drawn.
    QFont f = font();
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}

Grid::Grid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // show the resize cursor over a column border.
    viewport()->setMouseTracking(true);
    m_highlight = palette().color(QPalette::Highlight);
    // The advances must be known before the first text is fitted, since fitColumnTo adds them up.
    measureFont();
    updateScrollBars();
}

// Red is in the lowest byte, then green, then blue: 0x0000FF gives red and 0xFF0000 gives blue. A
// negative value stands for no colour and gives an invalid QColor, so callers test the sign first
// and fall back to the list's own colour.
QColor Grid::colour(qint32 rgb)
{
    if (rgb < 0)
        return QColor();
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The two lowest bits place the text across the cell (1 centre, 2 right, otherwise left), 4 and 8
// place it down the cell (centre, bottom, otherwise top). So 6 is right and vertically centred,
// and with both 4 and 8 set the 4 wins. The 0x20 bit is not read here but by shownText and
// paintEvent, where it keeps the text on one line.
Qt::Alignment Grid::alignment(int code)
{
    Qt::Alignment a;
    switch (code & 3) {
    case 1: a |= Qt::AlignHCenter; break;
    case 2: a |= Qt::AlignRight; break;
    default: a |= Qt::AlignLeft; break;
    }
    if (code & 4)
        a |= Qt::AlignVCenter;
    else if (code & 8)
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignTop;
    return a;
}

// Every change to content or look ends here. While redrawing is off it does nothing, so the scroll
// ranges stay as they were too; setRedraw(true) calls it to catch up once for the whole batch.
void Grid::changed()
{
    if (!m_redraw)
        return;
    updateScrollBars();
    viewport()->update();
}

// ---- columns

int Grid::addColumn(const QString &key, const QString &header, int headerAlign, int width,
                    const QString &tag)
{
    const int c = m_data.addColumn(key, header, headerAlign, width, tag);
    changed();
    return c;
}

QString Grid::columnKey(const Col &c) const
{
    // Columns count from 1, and a resolved index of 0 means there is no such column. The getters
    // then give an empty or zero answer and the setters do nothing.
    const int i = m_data.resolve(c);
    return i ? m_data.column(i).key : QString();
}

QString Grid::columnHeader(const Col &c) const
{
    const int i = m_data.resolve(c);
    return i ? m_data.column(i).header : QString();
}

void Grid::setColumnHeader(const Col &c, const QString &header)
{
    if (const int i = m_data.resolve(c)) {
        m_data.column(i).header = header;
        // The header counts as one of the column's texts. Fitting only widens, so a shorter header
        // leaves the width as it is until refit.
        fitColumnTo(i, header);
        changed();
    }
}

int Grid::columnWidth(const Col &c) const
{
    const int i = m_data.resolve(c);
    return i ? m_data.column(i).width : 0;
}

void Grid::setColumnWidth(const Col &c, int pixels)
{
    if (const int i = m_data.resolve(c)) {
        GridColumn &col = m_data.column(i);
        // baseWidth is where refit starts again from. If only width were set, a column that fits
        // its content would lose the new value at the next clear, setData or font change.
        col.width = col.baseWidth = std::max(0, pixels);
        changed();
    }
}

bool Grid::columnFitsContent(const Col &c) const
{
    const int i = m_data.resolve(c);
    return i && m_data.column(i).fitsContent;
}

void Grid::setColumnFitsContent(const Col &c, bool on)
{
    const int i = m_data.resolve(c);
    if (!i || m_data.column(i).fitsContent == on)
        return;
    m_data.column(i).fitsContent = on;
    // Switching on widens the column at once for the header and the rows already there, starting
    // from its present width. Switching off leaves the width reached.
    if (on) {
        fitColumnTo(i, m_data.column(i).header);
        for (int r = 1; r <= rows(); ++r)
            fitColumnTo(i, m_data.text(r, i));
    }
    changed();
}

bool Grid::columnElides(const Col &c) const
{
    const int i = m_data.resolve(c);
    return i && m_data.column(i).elides;
}

void Grid::setColumnElides(const Col &c, bool on)
{
    if (const int i = m_data.resolve(c)) {
        m_data.column(i).elides = on;
        changed();
    }
}

// The text as it is painted, which viewportEvent also compares with the full text to decide
// whether a tooltip is due. An unknown row or column gives an empty text.
QString Grid::shownText(int r, const Col &c) const
{
    const int i = m_data.resolve(c);
    if (!i || !m_data.hasRow(r))
        return QString();
    const QString text = m_data.text(r, i);
    // Only a one-line text is cut short; a wrapping one takes its lines.
    if (!m_data.column(i).elides || !(m_data.align(r, i) & 0x20))
        return text;
    // The room is the column less a margin on each side, the same rectangle paintEvent draws into;
    // the two must change together.
    return QFontMetrics(cellFont()).elidedText(text, Qt::ElideRight, m_data.column(i).width - 2 * textMargin);
}

// Widens column c when the text needs it and tells whether it did; it does not narrow. The index
// must already be resolved. A cheap estimate comes first, and only a text that might not fit is
// really measured.
bool Grid::fitColumnTo(int c, const QString &text)
{
    GridColumn &col = m_data.column(c);
    if (!col.fitsContent || text.isEmpty())
        return false;
    // Measuring a text costs microseconds, tens of thousands of them in a fill: most cells are
    // shown to fit by adding up their characters' widest advances (a pixel of bearing each side).
    int bound = 2 + m_inkAllowance;
    // The loop goes by UTF-16 units, so a character stored as two units counts twice, and the
    // lines of a multi-line text are added together. Both err on the wide side, which merely costs
    // a measurement; an estimate that came out too small would leave a text cut off.
    for (const QChar ch : text)
        bound += size_t(ch.unicode()) < m_asciiAdvance.size() ? m_asciiAdvance[ch.unicode()] : m_otherAdvance;
    if (bound + 2 * textMargin + 1 <= col.width)
        return false;
    // The margins and the extra pixel must match those in the estimate's test above, or the
    // shortcut would accept widths that this measurement refuses.
    const int needed = drawnWidth(cellFont(), text) + 2 * textMargin + 1;
    if (needed <= col.width)
        return false;
    col.width = needed;
    return true;
}

void Grid::fitCell(int r, const Col &c)
{
    if (const int i = m_data.resolve(c))
        fitColumnTo(i, m_data.text(r, i));
}

// Fills the figures that fitColumnTo estimates with, so it has to run again whenever the font
// changes. Bearings are negative where glyphs reach past their box: a least bearing of -1.2 rounds
// up to 2 and gives an allowance of 2 * 2 + 2 = 6.
void Grid::measureFont()
{
    const QFontMetricsF fm(cellFont());
    // Every text is allowed its glyphs' overhang on either side and their smoothed edges.
    m_inkAllowance = 2 * int(std::ceil(std::max({qreal(0), -fm.minLeftBearing(), -fm.minRightBearing()}))) + 2;
    for (size_t c = 0; c < m_asciiAdvance.size(); ++c)
        m_asciiAdvance[c] = int(std::ceil(fm.horizontalAdvance(QChar(char16_t(c)))));
    // Characters outside the table all count as the font's widest glyph. This saves a lookup for
    // each character and keeps the estimate high.
    m_otherAdvance = int(std::ceil(fm.maxWidth()));
}

// Fits the columns afresh when the content or font has been replaced. Going back to baseWidth
// first is what lets a column become narrower again; columns that do not fit their content keep
// their width.
void Grid::refit()
{
    for (int c = 1; c <= columnCount(); ++c) {
        GridColumn &col = m_data.column(c);
        if (!col.fitsContent)
            continue;
        col.width = col.baseWidth;
        fitColumnTo(c, col.header);
        for (int r = 1; r <= rows(); ++r)
            fitColumnTo(c, m_data.text(r, c));
    }
}

void Grid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The order matters: refit estimates with the advances measureFont has just taken, and
        // changed then computes the scroll ranges from the new widths.
        measureFont();
        refit();
        changed();
    }
}

bool Grid::columnVisible(const Col &c) const
{
    const int i = m_data.resolve(c);
    return i && m_data.column(i).visible;
}

void Grid::setColumnVisible(const Col &c, bool visible)
{
    if (const int i = m_data.resolve(c)) {
        m_data.column(i).visible = visible;
        changed();
    }
}

QString Grid::columnTag(const Col &c) const
{
    const int i = m_data.resolve(c);
    return i ? m_data.column(i).tag : QString();
}

void Grid::setColumnTag(const Col &c, const QString &tag)
{
    if (const int i = m_data.resolve(c))
        m_data.column(i).tag = tag;
}

SortType Grid::columnSortType(const Col &c) const
{
    const int i = m_data.resolve(c);
    return i ? m_data.column(i).sortType : SortType::Text;
}

// Only records how the column is to be compared; the rows keep their order until sort is called.
void Grid::setColumnSortType(const Col &c, SortType type)
{
    if (const int i = m_data.resolve(c))
        m_data.column(i).sortType = type;
}

// ---- rows and cells

void Grid::setRows(int n)
{
    m_data.setRowCount(n);
    changed();
}

int Grid::addRow()
{
    const int r = m_data.addRow();
    changed();
    return r;
}

bool Grid::insertRow(int before)
{
    const bool ok = m_data.insertRow(before);
    changed();
    return ok;
}

bool Grid::removeRow(int r)
{
    const bool ok = m_data.removeRow(r);
    changed();
    return ok;
}

void Grid::clear()
{
    m_data.clearRows();
    // With the rows gone this brings the fitted columns back to their base width, or to what the
    // header needs.
    refit();
    // The anchor is a plain row number, so it would point at an unrelated row once new rows are
    // filled in.
    m_anchorRow = m_anchorCol = 0;
    if (m_redraw)
        verticalScrollBar()->setValue(0);
    changed();
}

// Expands to a whole function body, return included, so it must be the only statement. A refused
// write causes no repaint. Unlike setCellText and setCell, these writes do not fit the column.
#define GRID_WRITE(call)          \
    const bool ok = m_data.call;  \
    if (ok)                       \
        changed();                \
    return ok

bool Grid::setCellText(int r, const Col &c, const QString &text)
{
    const bool ok = m_data.setText(r, c, text);
    if (ok) {
        // The fit comes before changed, so that the scroll range already counts the wider column.
        fitCell(r, c);
        changed();
    }
    return ok;
}
bool Grid::setCellNull(int r, const Col &c) { GRID_WRITE(setNull(r, c)); }
bool Grid::setCellItem(int r, const Col &c, qint32 item) { GRID_WRITE(setItem(r, c, item)); }
bool Grid::setCellAlignment(int r, const Col &c, int align) { GRID_WRITE(setAlign(r, c, align)); }
bool Grid::setCellForeColor(int r, const Col &c, qint32 colour) { GRID_WRITE(setForeColour(r, c, colour)); }
bool Grid::setCellBackColor(int r, const Col &c, qint32 colour) { GRID_WRITE(setBackColour(r, c, colour)); }
bool Grid::setCell(int r, const Col &c, const QString &text, int align, qint32 back, qint32 fore)
{
    const bool ok = m_data.setCell(r, c, text, align, back, fore);
    if (ok) {
        fitCell(r, c);
        changed();
    }
    return ok;
}
bool Grid::resetCell(int r, const Col &c) { GRID_WRITE(resetCell(r, c)); }

#undef GRID_WRITE

// ---- selection

void Grid::setSelectionMode(SelectionMode mode)
{
    m_mode = mode;
    // Rows and cells carry separate selection marks; without clearing, marks made in the former
    // mode would remain in the data after the switch.
    clearSelection();
}

void Grid::setMultiSelect(bool on)
{
    m_multi = on;
    if (!on && m_data.selectedCount() > 1) {
        // A single-selection list keeps only its current row.
        const int r = m_data.currentRow(), c = m_data.currentCol();
        m_data.clearSelection();
        setSelected(r, c);
    }
    changed();
}

void Grid::setSelectedRow(int r)
{
    setSelected(r, m_data.currentCol() ? m_data.currentCol() : 1);
}

// Replaces the selection from code and makes this cell the anchor for a later SHIFT click. No
// selectionChanged is emitted; that signal is left to the mouse and key handlers, so an owner can
// select from within its handler without being called again.
void Grid::setSelected(int r, int c)
{
    m_data.clearSelection();
    m_data.setCurrent(r, c);
    if (m_data.hasRow(r)) {
        if (m_mode == SelectionMode::Rows)
            m_data.setRowSelected(r, true);
        else
            m_data.setCellSelected(r, c, true);
    }
    m_anchorRow = m_data.currentRow();
    m_anchorCol = m_data.currentCol();
    changed();
}

bool Grid::isRowSelected(int r) const
{
    if (m_mode == SelectionMode::Rows)
        return m_data.isRowSelected(r);
    // When cells are selected singly, a row counts as selected as soon as one of its cells is.
    for (int c = 1; c <= columnCount(); ++c)
        if (m_data.isCellSelected(r, c))
            return true;
    return false;
}

void Grid::setRowSelected(int r, bool on)
{
    // In a single-selection list, marking a row replaces the former selection. Unmarking goes on
    // below and takes away just this row's mark, leaving the current row in place.
    if (!m_multi && on) {
        setSelectedRow(r);
        return;
    }
    m_data.setRowSelected(r, on);
    if (on)
        m_data.setCurrent(r, m_data.currentCol() ? m_data.currentCol() : 1);
    changed();
}

void Grid::setCellSelected(int r, int c, bool on)
{
    if (!m_multi && on) {
        setSelected(r, c);
        return;
    }
    m_data.setCellSelected(r, c, on);
    if (on)
        m_data.setCurrent(r, c);
    changed();
}

void Grid::clearSelection()
{
    m_data.clearSelection();
    m_data.setCurrent(0, 0);
    m_anchorRow = m_anchorCol = 0;
    changed();
}

std::vector<int> Grid::selectedRows() const
{
    return m_data.selectedRows();
}

int Grid::selectedCount() const
{
    return m_data.selectedCount();
}

// Adds to the selection without clearing it or repainting; selectByUser does both. The corners may
// come in either order: from (5, 3) to (2, 1) marks rows 2 to 5, and in cell mode columns 1 to 3
// of them.
void Grid::selectRange(int fromRow, int fromCol, int toRow, int toCol)
{
    const int r0 = std::min(fromRow, toRow), r1 = std::max(fromRow, toRow);
    const int c0 = std::min(fromCol, toCol), c1 = std::max(fromCol, toCol);
    for (int r = r0; r <= r1; ++r) {
        if (m_mode == SelectionMode::Rows)
            m_data.setRowSelected(r, true);
        else
            for (int c = c0; c <= c1; ++c)
                m_data.setCellSelected(r, c, true);
    }
}

// What a user's click or key does to the selection; true when anything changed.
bool Grid::selectByUser(int r, int c, Qt::KeyboardModifiers mods)
{
    const int oldRow = m_data.currentRow(), oldCol = m_data.currentCol();
    const std::vector<int> oldRows = m_data.selectedRows();
    // In cell mode the selections before and after are compared by the number of marked cells,
    // which walks the whole list twice at each click or key; in row mode the walk is skipped.
    const int oldCells = m_mode == SelectionMode::Cells ? [&] {
        int n = 0;
        for (const GridRow &row : m_data.rows())
            for (const GridCell &cell : row.cells)
                n += cell.selected;
        return n;
    }() : 0;

    // CTRL is tested first, so it wins when SHIFT is held too, and it moves the anchor. The SHIFT
    // branch leaves the anchor alone: with the anchor at row 3, SHIFT at row 7 selects 3 to 7 and
    // then SHIFT at row 1 selects 1 to 3. Without a usable anchor, or in a single-selection list,
    // the press acts as a plain one.
    if (m_multi && (mods & Qt::ControlModifier)) {
        if (m_mode == SelectionMode::Rows)
            m_data.setRowSelected(r, !m_data.isRowSelected(r));
        else
            m_data.setCellSelected(r, c, !m_data.isCellSelected(r, c));
        m_anchorRow = r, m_anchorCol = c;
    } else if (m_multi && (mods & Qt::ShiftModifier) && m_data.hasRow(m_anchorRow)) {
        m_data.clearSelection();
        selectRange(m_anchorRow, m_anchorCol ? m_anchorCol : c, r, c);
    } else {
        m_data.clearSelection();
        if (m_mode == SelectionMode::Rows)
            m_data.setRowSelected(r, true);
        else
            m_data.setCellSelected(r, c, true);
        m_anchorRow = r, m_anchorCol = c;
    }
    m_data.setCurrent(r, c);

    int newCells = 0;
    if (m_mode == SelectionMode::Cells)
        for (const GridRow &row : m_data.rows())
            for (const GridCell &cell : row.cells)
                newCells += cell.selected;
    // A move of the current cell alone counts as a change, so in row mode a click in another
    // column of the same row is reported as well.
    const bool differs = oldRow != r || oldCol != c || oldRows != m_data.selectedRows()
                         || oldCells != newCells;
    changed();
    return differs;
}

// ---- redraw, sort, geometry

void Grid::setRedraw(bool on)
{
    // A plain switch, not a counter: after two calls with false, the first call with true turns
    // drawing on again.
    if (m_redraw == on)
        return;
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    changed();
}

void Grid::sort(const Col &c, Qt::SortOrder order)
{
    m_data.sort(c, order);
    changed();
}

void Grid::sort(const Col &c, Qt::SortOrder order, SortType type)
{
    m_data.sort(c, order, type);
    changed();
}

// Measured from the left edge of the content, without the horizontal scroll, which callers
// subtract. Hidden columns take no room: with widths 50, 80 (hidden) and 30, column 4 begins at
// 80.
int Grid::columnLeft(int c) const
{
    int x = 0;
    for (int i = 1; i < c; ++i)
        if (m_data.column(i).visible)
            x += m_data.column(i).width;
    return x;
}

// Counts whole rows only: a viewport 205 high with a header of 20 and rows of 18 gives 185 / 18 =
// 10. It is at least 1, so that Page Up and Page Down still move in a window lower than one row.
int Grid::visibleRowCount() const
{
    return std::max(1, (viewport()->height() - headerHeight()) / std::max(1, m_rowHeight));
}

int Grid::columnAt(int x) const
{
    int left = -horizontalScrollBar()->value();
    for (int c = 1; c <= columnCount(); ++c) {
        const GridColumn &col = m_data.column(c);
        if (!col.visible || col.width <= 0)
            continue;
        if (x >= left && x < left + col.width)
            return c;
        left += col.width;
    }
    return 0;
}

// Gives the column whose right edge is near x, or 0. An edge at 120 answers from 117 to 123; where
// two edges are that close together, the left one is taken.
int Grid::borderAt(int x) const
{
    int right = -horizontalScrollBar()->value();
    for (int c = 1; c <= columnCount(); ++c) {
        const GridColumn &col = m_data.column(c);
        if (!col.visible)
            continue;
        right += col.width;
        if (col.width > 0 && std::abs(x - right) <= kBorderGrip)
            return c;
    }
    return 0;
}

std::pair<int, int> Grid::cellFromPoint(QPoint p) const
{
    const int y = p.y() - headerHeight();
    if (y < 0 || p.x() < 0 || m_rowHeight <= 0)
        return {0, 0};
    // The vertical scroll bar counts rows, not pixels. With the bar at 10, a header of 20 and rows
    // of 18, a point at y = 60 is 40 / 18 = 2 rows down and so in row 13.
    const int r = verticalScrollBar()->value() + y / m_rowHeight + 1;
    const int c = columnAt(p.x());
    if (!m_data.hasRow(r) || c == 0)
        return {0, 0};
    return {r, c};
}

std::pair<int, int> Grid::dragCell(QPoint p) const
{
    if (rows() == 0 || m_rowHeight <= 0)
        return {0, 0};
    // Above the rows (over the header or the window's edge) is the row before the first shown,
    // below them the row after the last, so that a drag past an edge scrolls on.
    const int y = p.y() - headerHeight();
    const int shown = y < 0 ? -1 : y / m_rowHeight;
    // With the bar at 10 the first row shown is 11; a pointer above the rows gives 10 - 1 + 1 =
    // 10, which ensureVisible then scrolls into view. The clamp stops this at the first and last
    // rows.
    const int r = std::clamp(verticalScrollBar()->value() + shown + 1, 1, rows());
    int c = columnAt(p.x());
    // Reached when no column lies under x, beside the columns on either side. A pointer left of a
    // list scrolled sideways can still hit a column that is out of view, and keeps it.
    if (c == 0) {
        int first = 0, last = 0;
        for (int i = 1; i <= columnCount(); ++i)
            if (m_data.column(i).visible && m_data.column(i).width > 0) {
                first = first ? first : i;
                last = i;
            }
        c = p.x() < 0 ? first : last;
    }
    return c ? std::pair{r, c} : std::pair{0, 0};
}

// In viewport pixels, and possibly outside the viewport when the row or column is scrolled away. A
// hidden column gives a width of 0.
QRect Grid::cellRect(int r, const Col &c) const
{
    const int ci = m_data.resolve(c);
    if (!ci || !m_data.hasRow(r))
        return QRect();
    const int x = columnLeft(ci) - horizontalScrollBar()->value();
    const int y = headerHeight() + (r - 1 - verticalScrollBar()->value()) * m_rowHeight;
    const GridColumn &col = m_data.column(ci);
    return QRect(x, y, col.visible ? col.width : 0, m_rowHeight);
}

void Grid::ensureVisible(int r)
{
    // While redrawing is off the scroll range may not yet cover the rows added, so no scrolling is
    // tried.
    if (!m_data.hasRow(r) || !m_redraw)
        return;
    QScrollBar *v = verticalScrollBar();
    if (r - 1 < v->value())
        v->setValue(r - 1);
    else if (r > v->value() + visibleRowCount())
        v->setValue(r - visibleRowCount());
}

void Grid::updateScrollBars()
{
    const int page = visibleRowCount();
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
    // The last position shows the last full page: 100 rows with 10 to a page give 0 to 90, and at
    // 90 the first row shown is 91. Setting a smaller range pulls the position back into it.
    verticalScrollBar()->setRange(0, std::max(0, rows() - page));
    const int total = columnCount() ? columnLeft(columnCount()) + (m_data.column(columnCount()).visible
                                                                       ? m_data.column(columnCount()).width
                                                                       : 0)
                                    : 0;
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, std::max(0, total - viewport()->width()));
}

void Grid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    changed();
}

// The distances are not used, as one counts rows and the other pixels; the visible part is simply
// painted again.
void Grid::scrollContentsBy(int, int)
{
    if (m_editing)
        cancelEdit(); // a chooser over a cell would now sit over another one
    if (m_redraw)
        viewport()->update();
}

// ---- look

void Grid::setRowHeight(int pixels) { m_rowHeight = std::max(1, pixels); changed(); }
void Grid::setHeaderVisible(bool on) { m_headerVisible = on; changed(); }
void Grid::setGridLines(bool on) { m_gridLines = on; changed(); }
// In these colour setters a negative value leaves the present colour as it is.
void Grid::setGridLineColor(qint32 colour) { if (colour >= 0) m_lines = Grid::colour(colour); changed(); }
void Grid::setBackColor(qint32 colour) { if (colour >= 0) m_back = Grid::colour(colour); changed(); }
void Grid::setForeColor(qint32 colour) { if (colour >= 0) m_fore = Grid::colour(colour); changed(); }
void Grid::setHighlightColor(qint32 colour) { if (colour >= 0) m_highlight = Grid::colour(colour); changed(); }
void Grid::setEditable(bool on) { m_editable = on; }

// ---- files

bool Grid::saveToFile(const QString &path, WriteFailure *failure) const
{
    return saveGridFile(m_data, path, failure);
}

bool Grid::loadFromFile(const QString &path, QString *error)
{
    // The file is read into a copy, so a failed load leaves the rows on screen as they were.
    GridData loaded = m_data;
    if (!loadGridFile(loaded, path, error))
        return false;
    setData(loaded);
    return true;
}

void Grid::setData(const GridData &data)
{
    m_data = data;
    refit();
    m_anchorRow = m_anchorCol = 0;
    if (m_redraw)
        verticalScrollBar()->setValue(0);
    changed();
}

// ---- painting

void Grid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setFont(cellFont());
    const QRect area = viewport()->rect();
    p.fillRect(area, m_back);
    const int hx = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const int hh = headerHeight();

    // Starts at the first row shown and stops at the lower edge, so the cost depends on the
    // window's height and not on the length of the list. A row cut by the edge is painted too.
    for (int r = top + 1, y = hh; r <= rows() && y < area.height(); ++r, y += m_rowHeight) {
        const GridRow &row = m_data.rows()[size_t(r - 1)];
        int x = -hx;
        for (int c = 1; c <= columnCount(); ++c) {
            const GridColumn &col = m_data.column(c);
            if (!col.visible || col.width <= 0)
                continue;
            const QRect rect(x, y, col.width, m_rowHeight);
            x += col.width;
            if (rect.right() < 0)
                continue;
            if (rect.left() > area.width())
                break;
            const GridCell &cell = row.cells[size_t(c - 1)];
            const QColor back = cell.back >= 0 ? colour(cell.back) : m_back;
            // The layers go on in this order: cell colour, highlight, lines, text. The highlight
            // is partly transparent (110 of 255), so the cell's own colour still shows through a
            // selection, and the lines and text stay clear above it.
            p.fillRect(rect, back);
            if (m_mode == SelectionMode::Rows ? row.selected : cell.selected) {
                QColor h = m_highlight;
                h.setAlpha(110);
                p.fillRect(rect, h);
            }
            if (m_gridLines) {
                p.setPen(m_lines);
                // Each cell draws just its right and bottom lines, inside its own rectangle, so
                // neighbours do not double them.
                p.drawLine(rect.topRight(), rect.bottomRight());
                p.drawLine(rect.bottomLeft(), rect.bottomRight());
            }
            if (!cell.text.isEmpty()) {
                p.setPen(cell.fore >= 0 ? colour(cell.fore) : m_fore);
                int flags = int(alignment(cell.align));
                if (!(cell.align & 0x20))
                    flags |= Qt::TextWordWrap;
                p.drawText(rect.adjusted(textMargin, 0, -textMargin, 0), flags,
                           col.elides ? shownText(r, c) : cell.text);
            }
        }
    }

    if (hh > 0) {
        const QColor face = palette().color(QPalette::Button);
        p.fillRect(QRect(0, 0, area.width(), hh), face);
        // The header follows the horizontal scroll but not the vertical one, and must skip the
        // same columns as the rows do to stay in line with them.
        int x = -hx;
        for (int c = 1; c <= columnCount(); ++c) {
            const GridColumn &col = m_data.column(c);
            if (!col.visible || col.width <= 0)
                continue;
            const QRect rect(x, 0, col.width, hh);
            x += col.width;
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(rect.topRight(), rect.bottomRight());
            p.drawLine(rect.bottomLeft(), rect.bottomRight());
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(rect.adjusted(textMargin, 0, -textMargin, 0),
                       int(alignment(col.headerAlign) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                       col.header);
        }
    }

    // A person walking the window with the keyboard sees where the keys now go: the style's
    // focus frame round the whole list, since a list may have no row to mark.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = area.adjusted(1, 1, -1, -1);
        focus.backgroundColor = m_back;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void Grid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void Grid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- user events

bool Grid::viewportEvent(QEvent *event)
{
    // A cell cut short shows its whole text while the pointer rests on it.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const auto [r, c] = cellFromPoint(help->pos());
        if (r && columnElides(c) && shownText(r, c) != cellText(r, c)) {
            // Given the cell's rectangle, the tooltip closes when the pointer leaves the cell, so
            // the next cell can show its own.
            QToolTip::showText(help->globalPos(), cellText(r, c), viewport(), cellRect(r, c));
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    if (pos.y() < headerHeight()) {
        // A press near a border starts a resize and takes precedence over a press on the header
        // itself. Either is only remembered here and carried out on release; header presses do not
        // emit mouseDown.
        m_resizeCol = borderAt(pos.x());
        if (m_resizeCol) {
            m_resizeStartX = pos.x();
            m_resizeStartWidth = m_data.column(m_resizeCol).width;
        } else {
            m_pressHeader = columnAt(pos.x());
        }
        return;
    }
    m_dragSelecting = false;
    bool own = true;
    emit mouseDown(event->button(), event->modifiers(), pos, own);
    // The handler may have changed the rows; find the cell afresh.
    const auto [r, c] = cellFromPoint(pos);
    // Kept even when the handler clears own, so that the release can still report a click on the
    // cell.
    m_pressRow = r;
    m_pressCol = c;
    if (!own || r == 0)
        return;
    // A right press inside the selection leaves it whole, so that a menu can act on all the
    // selected rows; elsewhere it selects like a left press.
    const bool keepForMenu = event->button() == Qt::RightButton && isRowSelected(r)
                             && (m_mode == SelectionMode::Rows || m_data.isCellSelected(r, c));
    if (!keepForMenu && selectByUser(r, c, event->modifiers()))
        emit selectionChanged(r, c);
    // Must come before the edit request: scrolling cancels an open edit, so a chooser opened first
    // would be closed at once.
    ensureVisible(r);
    // The row is checked again because a selectionChanged handler may have removed rows.
    if (m_editable && event->button() == Qt::LeftButton && m_data.hasRow(r)) {
        if (m_editing)
            cancelEdit();
        bool cancel = false;
        emit editRequest(r, c, 0, cancel);
        m_editing = !cancel;
    }
    // CTRL adds single cells or rows and leaves a drag to the grid's owner; a single-selection
    // list keeps the row pressed.
    m_dragSelecting = m_multi && event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ControlModifier)
                      && !m_editing && m_data.hasRow(r);
    m_dragRow = r;
    m_dragCol = c;
}

void Grid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_dragSelecting = false;
    if (m_resizeCol) {
        const int col = m_resizeCol;
        // Cleared before the signal goes out, so that events arriving while the handler runs do
        // not find a resize still under way.
        m_resizeCol = 0;
        // A border pressed at x = 200 on a column of 80 and released at 230 gives 110; released at
        // 100 it would give -20 and is held at 0.
        const int width = std::max(0, m_resizeStartWidth + pos.x() - m_resizeStartX);
        bool cancel = false;
        if (width != m_data.column(col).width)
            emit columnWidthChanging(col, width, cancel);
        // The handler may have refused the width or removed columns, so the column is looked up
        // again before it is touched.
        if (!cancel && m_data.hasColumn(col) && width != m_data.column(col).width) {
            m_data.column(col).fitsContent = false; // the person's width stays
            setColumnWidth(col, width);
        }
        return;
    }
    if (m_pressHeader) {
        const int col = m_pressHeader;
        m_pressHeader = 0;
        // Dragging off the header or on to another column before letting go calls the click off.
        if (pos.y() < headerHeight() && columnAt(pos.x()) == col)
            emit headerClicked(col);
        return;
    }
    if (pos.y() < headerHeight() && m_pressRow == 0)
        return;
    const int pr = m_pressRow, pc = m_pressCol;
    // Taken and cleared before mouseUp, whose handler may change the rows or open a window. The
    // cell is then found afresh, and a click is reported only if press and release name the same
    // cell.
    m_pressRow = m_pressCol = 0;
    emit mouseUp(event->button(), event->modifiers(), pos);
    const auto [r, c] = cellFromPoint(pos);
    if (r != 0 && r == pr && c == pc)
        emit clicked(r, c);
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is a press as well, then the double-click.
    mousePressEvent(event);
    // The press may have scrolled the list or changed its rows, so the cell is looked up after it,
    // not before.
    const QPoint pos = event->position().toPoint();
    if (pos.y() < headerHeight())
        return;
    const auto [r, c] = cellFromPoint(pos);
    if (r != 0)
        emit doubleClicked(r, c);
}

void Grid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->buttons() == Qt::NoButton)
        viewport()->setCursor(pos.y() < headerHeight() && borderAt(pos.x()) ? Qt::SplitHCursor
                                                                             : Qt::ArrowCursor);
    if (m_resizeCol || m_pressHeader)
        return;
    if (m_dragSelecting && m_multi && (event->buttons() & Qt::LeftButton)) {
        const auto [r, c] = dragCell(pos);
        // Acts only on reaching another row, or another cell in cell mode; otherwise every pixel
        // of movement would rebuild the selection.
        if (r != 0 && (r != m_dragRow || (m_mode == SelectionMode::Cells && c != m_dragCol))) {
            m_dragRow = r;
            m_dragCol = c;
            // The range from where the drag began (or the SHIFT press's anchor) to the cell reached.
            if (selectByUser(r, c, Qt::ShiftModifier))
                emit selectionChanged(r, c);
            ensureVisible(r);
        }
    }
    emit mouseMoved(event->buttons(), event->modifiers(), pos);
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    bool own = true;
    emit keyDown(event->key(), event->modifiers(), own);
    if (!own)
        return;
    // Handled before the test for an empty list, so that an edit can be given up even when no rows
    // are left.
    if (event->key() == Qt::Key_Escape) {
        cancelEdit();
        return;
    }
    if (rows() == 0)
        return;
    int r = std::max(1, m_data.currentRow());
    int c = std::max(1, m_data.currentCol());
    const int page = visibleRowCount();
    switch (event->key()) {
    case Qt::Key_Up: r -= 1; break;
    // With no current row r already stands at 1, so the first Down selects row 1 instead of
    // passing over it to row 2.
    case Qt::Key_Down: r += m_data.currentRow() ? 1 : 0; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Home: r = 1; break;
    case Qt::Key_End: r = rows(); break;
    case Qt::Key_Left: if (m_mode == SelectionMode::Cells) c -= 1; else return; break;
    case Qt::Key_Right: if (m_mode == SelectionMode::Cells) c += 1; else return; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    r = std::clamp(r, 1, rows());
    c = std::clamp(c, 1, std::max(1, columnCount()));
    // Only SHIFT is handed on. With CTRL passed as well, an arrow key would toggle rows as a CTRL
    // click does instead of moving.
    if (selectByUser(r, c, event->modifiers() & Qt::ShiftModifier))
        emit selectionChanged(r, c);
    ensureVisible(r);
}

void Grid::cancelEdit()
{
    if (!m_editing)
        return;
    // Reset before the signal, so that a handler which scrolls the list or calls this again does
    // not cause a second editCancelled.
    m_editing = false;
    emit editCancelled();
}

} // namespace platform
