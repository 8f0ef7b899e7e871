// The grid's row store and its file: round trips, wider and narrower lists, damaged files,
// interrupted saves, sorting and the selection list.
#include "platform/core/GridData.h"
#include "platform/core/GridFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The order matters: listWithColumns hands these out from column 1 on, so "fullnum" is column 1,
// "subnum" 2 and "name" 3, and the tests below mix keys and numbers on that basis.
const QStringList kKeys = {"fullnum", "subnum", "name", "prof", "year", "att", "hak",
                           "time", "class", "section", "jungwon", "infobigo", "memo"};

// Gives a list with n columns and no rows. Past the thirteen known keys the name comes from the
// zero-based index, so a 15-column list ends in "extra13" and "extra14".
GridData listWithColumns(int n)
{
    GridData g;
    for (int c = 0; c < n; ++c)
        g.addColumn(c < kKeys.size() ? kKeys[c] : QStringLiteral("extra%1").arg(c), QStringLiteral("h"));
    return g;
}

// The null flag is kept beside the text because QString() == QString("") holds in Qt: comparing
// texts alone could not tell a Null cell from an empty one.
struct Awkward {
    const char *what;
    QString text;
    bool null;
};

const std::vector<Awkward> &awkwardCells()
{
    // Row r of awkwardList holds entry r - 1. "empty" and "null" must stay first and second, since
    // the round-trip test checks rows 1 and 2 for exactly that difference.
    static const std::vector<Awkward> cells = {
        {"empty", QString(""), false},
        {"null", QString(), true},
        {"blank", QStringLiteral(" "), false},
        {"three blanks", QStringLiteral("   "), false},
        {"the word null", QStringLiteral("null"), false},
        {"carriage return", QStringLiteral("a\rb"), false},
        {"CRLF", QStringLiteral("첫 줄\r\n둘째 줄\r\n"), false},
        {"line feed only", QStringLiteral("\n"), false},
        {"Korean", QStringLiteral("교양필수 - 글쓰기와 토론"), false},
        {"2,000 characters", QString(2000, QChar(u'가')), false},
        {"byte-order mark first", QStringLiteral("\uFEFFx"), false},
        {"looks like the layout", QStringLiteral("T 0 0 -1 -1 3:abc\nend\n"), false},
        {"tab and colon", QStringLiteral("12:30\t"), false},
    };
    return cells;
}

// Every awkward cell in a 13-column list, row by row, with a distinct item, alignment and
// colours per cell so that a shift or mix-up of any field shows.
GridData awkwardList()
{
    GridData g = listWithColumns(13);
    int n = 0;
    for (const Awkward &a : awkwardCells()) {
        // Taken once per entry, before the inner loop: the write to column 1 appends row r and the
        // other twelve land in it. Computed per cell, each write would start a new row.
        const int r = g.rowCount() + 1;
        for (int c = 1; c <= 13; ++c, ++n) {
            if (a.null)
                EXPECT_TRUE(g.setNull(r, c));
            else
                EXPECT_TRUE(g.setText(r, c, c == 1 ? a.text : a.text + QString::number(c)));
            // The items cycle through both ends of the 32-bit range and small negatives: n = 0
            // gives INT32_MIN, 1 gives INT32_MAX - 1, 2 gives -2, 3 gives INT32_MIN + 3.
            g.setItem(r, c, n % 3 == 0 ? INT32_MIN + n : n % 3 == 1 ? INT32_MAX - n : -n);
            // Thirteen columns make n grow by 13 from one row to the next, an odd step, so the
            // alignment differs from the cell above as well as from the cell beside it.
            g.setAlign(r, c, n % 2 ? CellAlign::Left : CellAlign::Centre);
            // The two colours fall back to the default at different steps, so each is also seen
            // default while the other is set: n = 5 has only a default text colour, n = 4 only a
            // default background.
            g.setForeColour(r, c, n % 5 == 0 ? DefaultColour : 0x0000C0 + n);
            g.setBackColour(r, c, n % 4 == 0 ? DefaultColour : 0x8080FF - n);
        }
    }
    return g;
}

// Works only for lists built by awkwardList, because the trace label is looked up by row number.
// Only the first `columns` columns are compared, which lets lists of different widths share it.
void expectSameCells(const GridData &want, const GridData &got, int columns)
{
    // The loop below runs over the rows of `want`, so a differing count has to stop here. ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(want.rowCount(), got.rowCount());
    for (int r = 1; r <= want.rowCount(); ++r)
        for (int c = 1; c <= columns; ++c) {
            SCOPED_TRACE(QStringLiteral("row %1 (%2), column %3").arg(r)
                             .arg(awkwardCells()[size_t(r - 1)].what).arg(c).toStdString());
            EXPECT_EQ(want.text(r, c), got.text(r, c));
            EXPECT_EQ(want.isNull(r, c), got.isNull(r, c));
            EXPECT_EQ(want.item(r, c), got.item(r, c));
            EXPECT_EQ(want.align(r, c), got.align(r, c));
            EXPECT_EQ(want.foreColour(r, c), got.foreColour(r, c));
            EXPECT_EQ(want.backColour(r, c), got.backColour(r, c));
        }
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(GridFile, SaveAndLoadGiveBackEveryCellExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.tvl");
    const GridData saved = awkwardList();
    QString error;
    WriteFailure failure;
    ASSERT_TRUE(saveGridFile(saved, path, &failure)) << failure.cause().toStdString();

    // The columns must exist before loading: cells are placed by position into the columns the
    // list already has.
    GridData loaded = listWithColumns(13);
    ASSERT_TRUE(loadGridFile(loaded, path, &error)) << error.toStdString();
    expectSameCells(saved, loaded, 13);
    EXPECT_FALSE(loaded.isNull(1, 1)); // an empty text stays apart from Null
    EXPECT_TRUE(loaded.isNull(2, 1));
}

TEST(GridFile, ListsOfOtherWidthsLoadByPosition)
{
    const GridData saved = awkwardList();
    const QByteArray bytes = gridFileBytes(saved);

    GridData wider = listWithColumns(15);
    ASSERT_TRUE(readGridBytes(bytes, wider));
    expectSameCells(saved, wider, 13);
    for (int r = 1; r <= wider.rowCount(); ++r)
        for (int c : {14, 15}) {
            // This comparison accepts a null string as well as an empty one, so the Null flag is
            // checked separately on the next line.
            EXPECT_EQ(wider.text(r, c), QString());
            EXPECT_FALSE(wider.isNull(r, c));
            EXPECT_EQ(wider.item(r, c), 0);
        }

    GridData narrower = listWithColumns(9); // an older layout's hidden list
    ASSERT_TRUE(readGridBytes(bytes, narrower));
    expectSameCells(saved, narrower, 9);
}

TEST(GridFile, ReadingTellsTheFilesOwnColumnCount)
{
    const QByteArray bytes = gridFileBytes(awkwardList());
    for (int width : {9, 13, 15}) {
        GridData list = listWithColumns(width);
        int columns = -1;
        ASSERT_TRUE(readGridBytes(bytes, list, nullptr, &columns));
        EXPECT_EQ(columns, 13) << width;
    }
    GridData list = listWithColumns(3);
    // -1 is a value no file can report. It shows below that a failed read leaves the output alone,
    // even though "columns 2" could already be read from those bytes.
    int columns = -1;
    EXPECT_FALSE(readGridBytes(QByteArray("TavolinGrid 1\ncolumns 2\n"), list, nullptr, &columns));
    EXPECT_EQ(columns, -1);
}

TEST(GridFile, LoadingReplacesEveryRow)
{
    GridData source = listWithColumns(3);
    source.setText(1, 1, QStringLiteral("only"));
    GridData target = listWithColumns(3);
    for (int r = 1; r <= 5; ++r)
        target.setText(r, 2, QStringLiteral("old %1").arg(r));
    // The selection and the current cell sit on row 4, which the one-row file does not have, so
    // keeping either after the load would point past the end.
    target.setRowSelected(4, true);
    target.setCurrent(4, 2);

    ASSERT_TRUE(readGridBytes(gridFileBytes(source), target));
    EXPECT_EQ(target.rowCount(), 1);
    EXPECT_EQ(target.text(1, 1), QStringLiteral("only"));
    // This cell held "old 1" before, so an empty text proves that the row was replaced and not
    // merged with the loaded one.
    EXPECT_EQ(target.text(1, 2), QString());
    EXPECT_EQ(target.currentRow(), 0);
    EXPECT_TRUE(target.selectedRows().empty());

    GridData empty = listWithColumns(3);
    ASSERT_TRUE(readGridBytes(gridFileBytes(empty), target));
    EXPECT_EQ(target.rowCount(), 0);
}

TEST(GridFile, DamagedOrForeignFilesAreRefusedAndTheListStays)
{
    const GridData saved = awkwardList();
    const QByteArray good = gridFileBytes(saved);

    // Some cases miss by as little as possible: 2147483648 is one above INT32_MAX, and in the
    // UTF-8 case the length 2 matches its two bytes, so only the encoding is wrong, as 0x28 cannot
    // follow 0xC3.
    std::vector<std::pair<std::string, QByteArray>> bad = {
        {"empty file", QByteArray()},
        {"foreign text", QByteArray("fullnum,subnum,name\r\n123.456,001,x\r\n")},
        {"newer version", QByteArray(good).replace("TavolinGrid 1\n", "TavolinGrid 2\n")},
        {"trailing bytes", good + "x"},
        {"huge row count", QByteArray("TavolinGrid 1\ncolumns 1\ncolumn 1:a\nrows 2147483647\nend\n")},
        {"text longer than file", QByteArray("TavolinGrid 1\ncolumns 1\ncolumn 1:a\nrows 1\nT 0 0 -1 -1 99999999:ab\nend\n")},
        {"item beyond 32 bits", QByteArray("TavolinGrid 1\ncolumns 1\ncolumn 1:a\nrows 1\nT 2147483648 0 -1 -1 0:\nend\n")},
        {"invalid UTF-8", QByteArray("TavolinGrid 1\ncolumns 1\ncolumn 1:a\nrows 1\nT 0 0 -1 -1 2:\xC3\x28\nend\n")},
        {"Null with text", QByteArray("TavolinGrid 1\ncolumns 1\ncolumn 1:a\nrows 1\nN 0 0 -1 -1 1:x\nend\n")},
    };
    // Every truncation of a good file, and a bit flipped at spread positions.
    for (qsizetype n = 0; n < good.size(); n += (n < 400 ? 1 : 97))
        bad.push_back({"truncated to " + std::to_string(n), good.left(n)});
    // The fixed seed yields the same bytes on each run, so a failing "random bytes" case can be
    // repeated by its number.
    QRandomGenerator rng(20140301);
    for (int i = 0; i < 200; ++i) {
        QByteArray noise(int(rng.bounded(1, 400)), Qt::Uninitialized);
        for (char &ch : noise)
            ch = char(rng.bounded(256));
        // Plain noise would normally fail at the first line. Odd cases get a valid start so that
        // the reader goes on and meets the noise where it expects the columns.
        if (i % 2)
            noise.prepend("TavolinGrid 1\ncolumns 13\n");
        bad.push_back({"random bytes " + std::to_string(i), noise});
    }

    GridData list = listWithColumns(13);
    list.setText(1, 1, QStringLiteral("kept"));
    list.setItem(1, 3, 1550);
    // The list's own file bytes serve as a snapshot, so one comparison covers texts, items,
    // alignment and colours. The same list goes through all the cases.
    const QByteArray before = gridFileBytes(list);
    for (const auto &[what, bytes] : bad) {
        SCOPED_TRACE(what);
        QString error;
        EXPECT_FALSE(readGridBytes(bytes, list, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(gridFileBytes(list), before);
    }

    // A flipped digit in a length is not always detectable, but it must never be taken silently
    // as a different number of rows: flipped files either fail or keep the row count.
    for (qsizetype i = 0; i < good.size(); i += 53) {
        QByteArray flipped = good;
        // Flipping 0x10 turns a digit into a blank or a sign, '0' (0x30) into ' ' and '1' (0x31)
        // into '!', but a letter in a cell's text may become another letter, 'a' into 'q'. Such a
        // file can still load, so success is allowed here.
        flipped[i] = char(flipped[i] ^ 0x10);
        GridData g = listWithColumns(13);
        if (readGridBytes(flipped, g)) {
            EXPECT_EQ(g.rowCount(), saved.rowCount());
        }
    }
}

TEST(GridFile, MissingFileIsAnErrorAndTheListStays)
{
    QTemporaryDir dir;
    GridData list = listWithColumns(2);
    list.setText(1, 1, QStringLiteral("kept"));
    QString error;
    EXPECT_FALSE(loadGridFile(list, dir.filePath("none.tvl"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(1, 1), QStringLiteral("kept"));
}

TEST(GridFile, InterruptedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tavolin.fav");
    GridData first = listWithColumns(2);
    first.setText(1, 1, QStringLiteral("first"));
    ASSERT_TRUE(saveGridFile(first, path));
    const QByteArray old = readAll(path);

    GridData second = awkwardList();
    // The hook makes the save fail at its commit step. It outlives this call, so it is reset
    // straight after the save; the check between them is an EXPECT because an ASSERT could leave
    // the test with the hook still set.
    setGridSaveCommitHook([] { return false; });
    WriteFailure error;
    EXPECT_FALSE(saveGridFile(second, path, &error));
    setGridSaveCommitHook({});
    EXPECT_EQ(error.path, path);
    EXPECT_TRUE(error.targetKept);
    EXPECT_FALSE(error.cause().isEmpty());
    EXPECT_EQ(readAll(path), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tavolin.fav"});

    EXPECT_FALSE(saveGridFile(second, dir.filePath("no such folder/x.tvl"), &error));
    // The same list and path now succeed, so the earlier failure came from the hook alone and
    // leaves nothing that blocks a later save.
    ASSERT_TRUE(saveGridFile(second, path));
    GridData back = listWithColumns(13);
    ASSERT_TRUE(loadGridFile(back, path));
    EXPECT_EQ(back.rowCount(), second.rowCount());
}

TEST(GridData, WritingTheRowAfterTheLastAppendsIt)
{
    GridData g = listWithColumns(3);
    EXPECT_TRUE(g.setText(1, "name", QStringLiteral("a")));
    EXPECT_TRUE(g.setItem(2, 1, 7));
    EXPECT_EQ(g.rowCount(), 2);
    // With two rows present, row 3 would be appended; row 4 would leave a hole and is refused
    // without changing the count.
    EXPECT_FALSE(g.setText(4, 1, QStringLiteral("gap"))); // not the row after the last
    EXPECT_FALSE(g.setText(1, "nokey", QStringLiteral("x")));
    EXPECT_FALSE(g.setText(1, 4, QStringLiteral("x")));
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.text(1, "NAME"), QStringLiteral("a")); // keys are case-blind
    EXPECT_EQ(g.item(2, "fullnum"), 7);
    // Reading outside the list is allowed and gives the defaults, an empty text and item 0,
    // whereas writing there fails.
    EXPECT_EQ(g.text(9, 1), QString());
    EXPECT_EQ(g.item(0, 1), 0);

    g.clearRows();
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.columnIndex("subnum"), 2);
}

TEST(GridData, SortMovesWholeRows)
{
    GridData g = listWithColumns(3);
    const QStringList texts = {"b", "100", "A", "30", "a", ""};
    for (int i = 0; i < texts.size(); ++i) {
        const int r = i + 1;
        g.setText(r, 1, texts[i]);
        // Column 2 carries the original row number through the sort. The item, the background and
        // the one Null in row 5 are derived from that number, so a field left behind by its row is
        // noticed.
        g.setText(r, 2, QStringLiteral("row%1").arg(r));
        g.setItem(r, 1, 1000 + r);
        g.setBackColour(r, 3, 0x010101 * r);
        if (r == 5)
            g.setNull(r, 3);
    }
    g.setRowSelected(3, true);
    g.setCurrent(3, 1);

    struct Case {
        Qt::SortOrder order;
        SortType type;
        std::vector<int> rows; // original row numbers in the sorted order
    };
    // By row the keys are 1 "b", 2 "100", 3 "A", 4 "30", 5 "a", 6 "". Descending is not ascending
    // read backwards: row 3 stays before row 5 in both, as their keys are equal.
    const std::vector<Case> cases = {
        // Text: case-blind, equal keys ("A", "a") keep their order; "100" before "30".
        {Qt::AscendingOrder, SortType::Text, {6, 2, 4, 3, 5, 1}},
        {Qt::DescendingOrder, SortType::Text, {1, 3, 5, 4, 2, 6}},
        // Numeric: texts without a number read as 0 and keep their order.
        {Qt::AscendingOrder, SortType::Numeric, {1, 3, 5, 6, 4, 2}},
        {Qt::DescendingOrder, SortType::Numeric, {2, 4, 1, 3, 5, 6}},
        // Blanks last in either order; a text without a number is 0, not a blank.
        {Qt::AscendingOrder, SortType::NumericBlanksLast, {1, 3, 5, 4, 2, 6}},
        {Qt::DescendingOrder, SortType::NumericBlanksLast, {2, 4, 1, 3, 5, 6}},
    };
    for (const Case &c : cases) {
        // Each case sorts a fresh copy. Sorting one list repeatedly would let equal keys keep the
        // order left by the previous case, and the expected rows would no longer hold.
        GridData s = g;
        s.sort("fullnum", c.order, c.type);
        std::vector<int> got;
        for (int r = 1; r <= s.rowCount(); ++r) {
            // Skips the three letters of "row", so "row4" gives 4.
            const int orig = s.text(r, 2).mid(3).toInt();
            got.push_back(orig);
            EXPECT_EQ(s.item(r, 1), 1000 + orig);
            EXPECT_EQ(s.backColour(r, 3), 0x010101 * orig);
            EXPECT_EQ(s.isNull(r, 3), orig == 5);
            EXPECT_EQ(s.isRowSelected(r), orig == 3);
            if (orig == 3) {
                EXPECT_EQ(s.currentRow(), r);
            }
        }
        EXPECT_EQ(got, c.rows);
    }
}

TEST(GridData, SelectedRowsAreListedAscendingAndFollowRowChanges)
{
    GridData g = listWithColumns(2);
    g.setRowCount(10);
    // Selected out of order on purpose: the list must come back by row number, not in the order of
    // selection.
    for (int r : {9, 2, 5})
        g.setRowSelected(r, true);
    // Selecting a single cell is enough for its row to be listed and counted.
    g.setCellSelected(7, 2, true);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{2, 5, 7, 9}));
    EXPECT_EQ(g.selectedCount(), 4);

    g.setCurrent(5, 1);
    // Rows below the removed one move up: 5, 7 and 9 become 4, 6 and 8 while 2 stays, and the
    // current row goes from 5 to 4.
    g.removeRow(3);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(g.currentRow(), 4);
    g.insertRow(1);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{3, 5, 7, 9}));
    EXPECT_EQ(g.currentRow(), 5);
    // This removes the current row itself. The current row then becomes 0, meaning none, and does
    // not pass to a neighbour.
    g.removeRow(5);
    EXPECT_EQ(g.currentRow(), 0);
}
