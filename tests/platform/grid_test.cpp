// The grid widget as a person uses it: clicks, keys, the header, the redraw switch, cells at
// points, and its file.
#include "platform/Grid.h"
#include "support/Waits.h"

#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A shown 4-column list of 30 rows, 20 pixels high, header visible.
struct ListFixture : ::testing::Test {
    Grid grid;
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.addColumn("fullnum", QStringLiteral("교과목"), CellAlign::Centre, 60);
        grid.addColumn("subnum", QStringLiteral("강좌"), CellAlign::Centre, 40);
        grid.addColumn("name", QStringLiteral("과목명"), CellAlign::Centre, 180);
        grid.addColumn("prof", QStringLiteral("교수명"), CellAlign::Centre, 60);
        grid.setRowHeight(20);
        for (int r = 1; r <= 30; ++r)
            grid.setCellText(r, "fullnum", QStringLiteral("%1.001").arg(100 + r));
        grid.show();
        ASSERT_TRUE(waits::exposed(&grid));
    }
    QPoint centre(int r, int c) const { return grid.cellRect(r, c).center(); }
    void click(int r, int c, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(grid.viewport(), b, mods, centre(r, c));
    }
};

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST_F(ListFixture, CodeSelectionIsSilentButAClickIsNot)
{
    QSignalSpy changes(&grid, &Grid::selectionChanged);
    QSignalSpy clicks(&grid, &Grid::clicked);
    grid.setSelectedRow(4);
    grid.setSelected(6, 2);
    grid.setRowSelected(6, true);
    grid.clearSelection();
    EXPECT_EQ(changes.count(), 0);

    click(3, 2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 3);
    EXPECT_EQ(changes[0][1].toInt(), 2);
    EXPECT_EQ(grid.selectedRow(), 3);
    EXPECT_EQ(grid.selectedCol(), 2);
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{3});
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 3);

    grid.setSelectedRow(7); // silent, and the click's row is no longer selected
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{7});
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ListFixture, MultipleSelectionListsRowsAscending)
{
    grid.setMultiSelect(true);
    click(9, 1);
    click(2, 1, Qt::ControlModifier);
    click(5, 3, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(grid.selectedCount(), 3);
    EXPECT_EQ(grid.selectedRow(), 5);

    click(2, 1, Qt::ControlModifier); // a second CTRL click takes the row away
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{5, 9}));
    click(7, 1, Qt::ShiftModifier);   // SHIFT selects the run from the last clicked row
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{2, 3, 4, 5, 6, 7}));

    grid.setMultiSelect(false);       // a single-selection list keeps only its current row
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{7});
    click(3, 1, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{3});
}

namespace {

// A press, the pointer moved over the cells with the button held, and the release, as a person
// drags.
void drag(Grid &g, QPoint from, const QList<QPoint> &over, Qt::KeyboardModifiers mods = {})
{
    QTest::mousePress(g.viewport(), Qt::LeftButton, mods, from);
    for (const QPoint &p : over)
        QTest::mouseMove(g.viewport(), p);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, mods, over.isEmpty() ? from : over.last());
}

} // namespace

TEST_F(ListFixture, DraggingSelectsTheRowsPassedOverWhereSeveralAreAllowed)
{
    grid.setMultiSelect(true);
    QSignalSpy changes(&grid, &Grid::selectionChanged);
    drag(grid, centre(3, 3), {centre(4, 3), centre(5, 2), centre(7, 4)});
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(grid.selectedRow(), 7);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last()[0].toInt(), 7);

    // Upwards, and back over the rows passed: the range follows the pointer.
    drag(grid, centre(10, 1), {centre(8, 1), centre(6, 1), centre(9, 1)});
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{9, 10}));

    // Past the last row shown the list scrolls on, a row a move.
    const QPoint below(centre(12, 1).x(), grid.viewport()->height() + 10);
    drag(grid, centre(12, 1), {centre(14, 1), below, below});
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{12, 13, 14, 15, 16}));
    EXPECT_TRUE(grid.viewport()->rect().contains(centre(16, 1)));

    // SHIFT still selects the run from where the drag began; CTRL adds a row and a CTRL drag
    // selects nothing more.
    click(10, 1, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{10, 11, 12}));
    drag(grid, centre(14, 1), {centre(15, 1), centre(16, 1)}, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{10, 11, 12, 14}));
}

TEST_F(ListFixture, DraggingInASingleSelectionListKeepsTheRowPressed)
{
    QSignalSpy changes(&grid, &Grid::selectionChanged);
    drag(grid, centre(3, 3), {centre(4, 3), centre(7, 3)});
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{3});
    EXPECT_EQ(grid.selectedRow(), 3);
    EXPECT_EQ(changes.count(), 1);
}

TEST(GridCells, DraggingSelectsTheBlockOfCellsPassedOver)
{
    Grid grid;
    grid.resize(400, 300);
    for (int c = 1; c <= 4; ++c)
        grid.addColumn(QStringLiteral("c%1").arg(c), QString(), CellAlign::Centre, 60);
    grid.setRows(10);
    grid.setSelectionMode(Grid::SelectionMode::Cells);
    grid.setMultiSelect(true);
    grid.show();
    ASSERT_TRUE(waits::exposed(&grid));
    drag(grid, grid.cellRect(2, 2).center(), {grid.cellRect(3, 3).center(), grid.cellRect(4, 3).center()});
    QList<QPair<int, int>> selected;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 4; ++c)
            if (grid.isCellSelected(r, c))
                selected.append({r, c});
    EXPECT_EQ(selected, (QList<QPair<int, int>>{{2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 3}}));
    EXPECT_EQ(std::make_pair(grid.selectedRow(), grid.selectedCol()), std::make_pair(4, 3));
}

TEST_F(ListFixture, HandlersCanStopTheGridsOwnHandling)
{
    grid.setSelectedRow(10);
    QSignalSpy changes(&grid, &Grid::selectionChanged);
    QList<int> keys;
    QList<Qt::MouseButton> presses;
    auto stop = [](bool &own) { own = false; };
    QObject::connect(&grid, &Grid::keyDown, [&](int key, Qt::KeyboardModifiers, bool &own) {
        keys << key;
        stop(own);
    });
    QObject::connect(&grid, &Grid::mouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint, bool &own) {
        presses << b;
        stop(own);
    });

    click(3, 1, {}, Qt::RightButton);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(presses, QList<Qt::MouseButton>{Qt::RightButton});
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Down, Qt::Key_Insert}));
    EXPECT_EQ(grid.selectedRow(), 10);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ListFixture, KeysMoveTheSelectionAndTellIt)
{
    grid.setSelectedRow(10);
    QSignalSpy changes(&grid, &Grid::selectionChanged);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_End);
    QTest::keyClick(&grid, Qt::Key_Down); // already on the last row: nothing changes
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toInt(), 11);
    EXPECT_EQ(changes[1][0].toInt(), 30);
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{30});
    // The last row was scrolled into view: it is under its own rectangle.
    EXPECT_EQ(grid.cellFromPoint(centre(30, 1)), std::make_pair(30, 1));
    EXPECT_TRUE(grid.viewport()->rect().contains(centre(30, 1)));
}

TEST_F(ListFixture, CellFromPoint)
{
    grid.setColumnWidth("subnum", 0); // hidden: its pixels belong to the next column
    struct Case {
        QPoint p;
        std::pair<int, int> cell;
    };
    const std::vector<Case> cases = {
        {{5, 25}, {1, 1}},     // first row, below the 20-pixel header
        {{59, 39}, {1, 1}},    // last pixel of cell (1, 1)
        {{60, 40}, {2, 3}},    // "subnum" has no width, so x 60 is "name"
        {{239, 45}, {2, 3}},
        {{240, 45}, {2, 4}},
        {{5, 10}, {0, 0}},     // the header is no cell
        {{350, 45}, {0, 0}},   // right of the last column
        {{-1, 45}, {0, 0}},
        {{5, 20 + 30 * 20 + 5}, {0, 0}}, // below the last row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        EXPECT_EQ(grid.cellFromPoint(c.p), c.cell);
    }
    grid.ensureVisible(30); // scrolled: the top visible row is no longer row 1
    const auto [r, col] = grid.cellFromPoint({5, 25});
    EXPECT_GT(r, 1);
    EXPECT_EQ(grid.cellRect(r, 1).top(), 20);
    EXPECT_EQ(col, 1);
}

TEST_F(ListFixture, HeaderClickColumnDragAndDoubleClick)
{
    QSignalSpy headers(&grid, &Grid::headerClicked);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(150, 10));
    ASSERT_EQ(headers.count(), 1);
    EXPECT_EQ(headers[0][0].toInt(), 3);

    // Dragging the border of column 1 (x 60) by 25 pixels; the first drag is refused.
    bool refuse = true;
    QObject::connect(&grid, &Grid::columnWidthChanging, [&](int col, int width, bool &cancel) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(width, 85);
        cancel = refuse;
    });
    auto drag = [&] {
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(60, 10));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(85, 10));
    };
    drag();
    EXPECT_EQ(grid.columnWidth(1), 60);
    refuse = false;
    drag();
    EXPECT_EQ(grid.columnWidth("fullnum"), 85);
    EXPECT_EQ(headers.count(), 1); // a drag is no header click

    QSignalSpy doubles(&grid, &Grid::doubleClicked);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(4, 2));
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles[0][0].toInt(), 4);
    EXPECT_EQ(doubles[0][1].toInt(), 2);
}

TEST_F(ListFixture, EditRequestsOnEditableGrids)
{
    QList<QPair<int, int>> asked;
    QObject::connect(&grid, &Grid::editRequest, [&](int r, int c, int, bool &cancel) {
        asked << qMakePair(r, c);
        EXPECT_EQ(grid.selectedRow(), r); // the selection is already the clicked cell
        cancel = (r == 2);
    });
    QSignalSpy cancelled(&grid, &Grid::editCancelled);
    click(3, 3);
    EXPECT_TRUE(asked.isEmpty()); // not editable yet

    grid.setEditable(true);
    click(2, 4);
    click(5, 3);
    EXPECT_EQ(cancelled.count(), 0); // the refused edit was never in progress
    click(6, 3);
    EXPECT_EQ(cancelled.count(), 1); // the edit of (5, 3) ends for the new one
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 2);
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{2, 4}, {5, 3}, {6, 3}}));
}

TEST_F(ListFixture, RedrawOffDoesNoPaintingUntilSwitchedOn)
{
    PaintCounter counter;
    grid.viewport()->installEventFilter(&counter);
    grid.setRedraw(false);
    EXPECT_FALSE(grid.redraw());
    for (int r = 31; r <= 300; ++r) {
        grid.setCellText(r, 1, QStringLiteral("x"));
        grid.setCellBackColor(r, 2, 0x8080FF);
        QCoreApplication::processEvents();
    }
    grid.sort(1, Qt::DescendingOrder);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(grid.rows(), 300);

    grid.setRedraw(true);
    ASSERT_TRUE(waits::until([&] { return counter.paints > 0; }));
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 300 - (300 - 20) / 20);
}

TEST_F(ListFixture, LoadFromFileReplacesRowsOrLeavesThemOnError)
{
    QTemporaryDir dir;
    grid.setCellNull(2, "prof");
    grid.setCellItem(2, "name", 1550);
    grid.setCell(3, 2, QStringLiteral("가\r\n나"), CellAlign::Left, 0x80FF80, 192);
    ASSERT_TRUE(grid.saveToFile(dir.filePath("a.tvl")));

    Grid wider;
    for (const char *k : {"fullnum", "subnum", "name", "prof", "year"})
        wider.addColumn(k, k);
    wider.setCellText(1, 1, QStringLiteral("before"));
    QFile bad(dir.filePath("bad.tvl"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("TavolinGrid 1\ncolumns 4\n"); // cut short
    bad.close();
    QString error;
    EXPECT_FALSE(wider.loadFromFile(dir.filePath("bad.tvl"), &error));
    EXPECT_EQ(wider.rows(), 1);
    EXPECT_EQ(wider.cellText(1, 1), QStringLiteral("before"));

    ASSERT_TRUE(wider.loadFromFile(dir.filePath("a.tvl"), &error)) << error.toStdString();
    EXPECT_EQ(wider.rows(), 30);
    EXPECT_EQ(wider.cellText(30, "fullnum"), QStringLiteral("130.001"));
    EXPECT_TRUE(wider.cellIsNull(2, "prof"));
    EXPECT_EQ(wider.cellItem(2, "name"), 1550);
    EXPECT_EQ(wider.cellText(3, 2), QStringLiteral("가\r\n나"));
    EXPECT_EQ(wider.cellBackColor(3, 2), 0x80FF80);
    EXPECT_EQ(wider.cellForeColor(3, 2), 192);
    EXPECT_EQ(wider.cellAlignment(3, 2), CellAlign::Left);
    EXPECT_EQ(wider.cellText(3, "year"), QString());
    EXPECT_EQ(wider.cellItem(3, "year"), 0);
}

TEST_F(ListFixture, FilesClaimingRowsTheirBytesCannotHoldAreRefusedAndTheListStays)
{
    // 41 bytes that claimed a million rows without columns (the committed fuzz seed), and
    // files whose rows and cells outnumber their bytes.
    QFile seed(QStringLiteral(TAVOLIN_FIXTURES "/fuzz/gridfile/rows-without-columns"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"a million rows, no columns", seed.readAll(), "damaged row count: rows without columns"},
        {"one row, no columns", "TavolinGrid 1\ncolumns 0\nrows 1\nend\n",
         "damaged row count: rows without columns"},
        {"more cells than bytes", "TavolinGrid 1\ncolumns 2\ncolumn 1:a\ncolumn 1:b\nrows 3\n"
                                  "T 0 0 -1 -1 0:\nT 0 0 -1 -1 0:\nT 0 0 -1 -1 0:\nend\n",
         "the file is shorter than its rows"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(dir.filePath("bad.tvl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        QString error;
        EXPECT_FALSE(grid.loadFromFile(file.fileName(), &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(grid.rows(), 30);
        EXPECT_EQ(grid.cellText(30, "fullnum"), QStringLiteral("130.001"));
    }

    // A list without columns saves no rows, so that what it saves it can load.
    Grid bare;
    bare.addRow();
    bare.addRow();
    ASSERT_TRUE(bare.saveToFile(dir.filePath("bare.tvl")));
    QFile saved(dir.filePath("bare.tvl"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "TavolinGrid 1\ncolumns 0\nrows 0\nend\n");
    QString error;
    EXPECT_TRUE(bare.loadFromFile(dir.filePath("bare.tvl"), &error)) << error.toStdString();
    EXPECT_EQ(bare.rows(), 0);
}

TEST(GridLook, ColoursAndAlignmentCodes)
{
    EXPECT_EQ(Grid::colour(0x8080FF), QColor(255, 128, 128)); // red in the lowest byte
    EXPECT_EQ(Grid::colour(192), QColor(192, 0, 0));
    EXPECT_FALSE(Grid::colour(DefaultColour).isValid());
    EXPECT_EQ(Grid::alignment(CellAlign::Centre), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(Grid::alignment(CellAlign::Left), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(Grid::alignment(CellAlign::LeftTop), Qt::AlignLeft | Qt::AlignTop);
}

namespace {

// The width a cell's text takes as the grid draws it, with the margins either side.
int drawnWidth(const Grid &g, const QString &text)
{
    return QFontMetrics(g.font()).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text).width()
           + 2 * Grid::textMargin;
}

} // namespace

TEST_F(ListFixture, ColumnsFittingTheirContentWidenToTheWidestTextUntilDraggedOrEmptied)
{
    grid.setColumnFitsContent("fullnum", true);
    grid.setColumnFitsContent("prof", true);
    EXPECT_EQ(grid.columnWidth("fullnum"), 60); // "130.001" fits its designed width

    const QString wide = QStringLiteral("L0042.900001");
    const QString wider = QStringLiteral("L0042.900001 L0042.900002");
    grid.setCellText(3, "fullnum", wide);
    const int afterWide = grid.columnWidth("fullnum");
    EXPECT_GT(afterWide, 60);
    EXPECT_GE(afterWide, drawnWidth(grid, wide));
    grid.setCell(31, "fullnum", wider, CellAlign::Centre); // an appended row
    EXPECT_GE(grid.columnWidth("fullnum"), drawnWidth(grid, wider));
    // A shorter text never narrows it; a column that does not fit keeps its width.
    grid.setCellText(31, "fullnum", QStringLiteral("1"));
    EXPECT_GE(grid.columnWidth("fullnum"), drawnWidth(grid, wider));
    grid.setCellText(1, "subnum", wider);
    EXPECT_EQ(grid.columnWidth("subnum"), 40);
    // The next columns start further right: the cell under a point follows the widths.
    EXPECT_EQ(grid.cellFromPoint(QPoint(grid.columnWidth(1) + 41, 30)), (std::pair{1, 3}));

    // Emptied, each column is back at its own width; refilled, it widens again.
    grid.clear();
    EXPECT_EQ(grid.columnWidth("fullnum"), 60);
    grid.setCellText(1, "prof", wide);
    EXPECT_GE(grid.columnWidth("prof"), drawnWidth(grid, wide));

    // A person's drag gives the column their width for good.
    const int border = grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3) + grid.columnWidth(4);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(border, 10));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(border - 30, 10));
    const int dragged = grid.columnWidth("prof");
    EXPECT_LT(dragged, drawnWidth(grid, wide));
    EXPECT_FALSE(grid.columnFitsContent("prof"));
    grid.setCellText(2, "prof", wider);
    EXPECT_EQ(grid.columnWidth("prof"), dragged);
}
