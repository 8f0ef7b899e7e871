// The grade-sheet file: the statistics items, the files refused, and Save and Open driven through
// the window's menu with every cell, mark, label and statistic coming back.
#include "calculator/Form1.h"
#include "calculator/Pages.h"
#include "calculator/WholeFiles.h"
#include "calculator/core/GradeSheet.h"
#include "calculator/core/SheetItems.h"
#include "calculator/core/Transcript.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/DialogsFilter.h"
#include "platform/core/GridFile.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace calculator;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Everything a person sees of one cell, and its item.
QString cellView(const platform::Grid &g, int r, int c)
{
    // Joins text, alignment, both colours and the item with bars, so one string comparison catches
    // a difference in any of them and a failure prints the two cells side by side.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(g.cellText(r, c))
        .arg(g.cellAlignment(r, c))
        .arg(g.cellForeColor(r, c))
        .arg(g.cellBackColor(r, c))
        .arg(g.cellItem(r, c));
}
// Walks the grid row by row, with rows and columns counted from 1. Each row adds kColumnCount
// entries, so two sheets with different row counts give lists of different length and compare
// unequal.
QStringList sheetView(const platform::Grid &g)
{
    QStringList out;
    for (int r = 1; r <= g.rows(); ++r)
        for (int c = 1; c <= kColumnCount; ++c)
            out << cellView(g, r, c);
    return out;
}

// The order of this list matters: the last test compares the result with literal texts by
// position, the four real labels first, then the four v labels, the two semester counts, and
// Label12 and Label13.
QStringList labelTexts(const Form1 &w)
{
    QStringList out;
    for (const QLabel *l : std::initializer_list<const QLabel *>{w.real1, w.real2, w.real3, w.real4, w.v1, w.v2, w.v3, w.v4, w.hakgis, w.vhakgis,
                            w.Label12, w.Label13})
        out << l->text();
    return out;
}

// The statistics with every point total written to two decimals.
QString statsView(const GradeStats &s)
{
    // A saved sheet keeps points as whole hundredths, so a sum such as 9 + 3.9 + 21 may come back
    // with other last bits. Two decimals are what the file promises to preserve.
    auto p = [](double v) { return QString::number(v, 'f', 2); };
    return QStringList{QString::number(s.semestercount), p(s.majorpoints), QString::number(s.majorcredits),
                       p(s.totalpoints), QString::number(s.totalcredits), p(s.recentpoints),
                       QString::number(s.recentcredits), p(s.vmajorpoints), QString::number(s.vmajorcredits),
                       p(s.vtotalpoints), QString::number(s.vtotalcredits), QString::number(s.totalgpacredits),
                       QString::number(s.totalscredits), QString::number(s.majorgpacredits),
                       QString::number(s.majorscredits), QString::number(s.vtotalgpacredits),
                       QString::number(s.vtotalscredits), QString::number(s.vmajorgpacredits),
                       QString::number(s.vmajorscredits), QString::number(s.vaddcount), QString::number(s.fcredits)}
        .join(QLatin1Char(' '));
}

// Each test gets its own temporary directory and a window loaded without a file. The window is
// declared after the directory, so it is destroyed first, while the directory still exists.
class SheetFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to an
        // invalid directory.
        ASSERT_TRUE(dir.isValid());
        w.Load(QString());
        w.show();
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Fills the window from a parsed transcript and not from a file, which leaves it with a sheet
    // that was never saved. That is why opening another file over it asks a question first.
    void loadWorked(Form1 &f)
    {
        const TranscriptResult read = parseTranscript(pages::workedBlank());
        ASSERT_TRUE(read.ok());
        f.takeTranscript(read.transcript);
    }

    // The worked sheet tried out: a what-if grade on 전자기학, 대학 영어 left out, and one
    // virtual regular semester of two rows on top, with the statistics and labels they give.
    void tryOut(Form1 &f)
    {
        loadWorked(f);
        platform::Grid &g = *f.grdThis;
        // These are row numbers before the two insertions below. Each insertion at row 1 pushes
        // the existing rows down by one, so row 4 ends as row 6 and row 1 as row 3, which is where
        // the save test looks for their marks.
        const int whatIf = 4, ignored = 1;
        g.setCell(whatIf, Hak2, QStringLiteral("A+"), platform::CellAlign::Centre);
        g.setCell(whatIf, Hak3, QStringLiteral("4.3"), platform::CellAlign::Centre, kChangeMark);
        g.setCellForeColor(whatIf, Name, kChangeText);
        g.setCellBackColor(ignored, Name, kIgnoreMark);
        const struct {
            const char *name, *att, *credits, *points;
        } virtualRows[] = {{"가상추가 전공수업들", "전공", "6", "3.5"}, {"가상추가 전공 외 수업들", "기타", "12", "3.25"}};
        for (const auto &v : virtualRows) {
            // Inserting at the top reverses the array: the major courses go in first and are
            // pushed to row 2, and the other courses with 3.25 points end in row 1.
            g.insertRow(1);
            g.setCell(1, When, QStringLiteral("가상추가학기"), platform::CellAlign::Centre);
            g.setCell(1, Name, QString::fromUtf8(v.name), platform::CellAlign::Left);
            g.setCell(1, Att, QString::fromUtf8(v.att), platform::CellAlign::Centre);
            g.setCell(1, Hak1, QString::fromUtf8(v.credits), platform::CellAlign::Centre);
            g.setCell(1, Hak3, QString::fromUtf8(v.points), platform::CellAlign::Centre);
        }
        GradeStats &s = f.gradestats;
        // The figures are set by hand and must agree with the rows above. From the worked 17
        // points: 3 credits raised from 3.0 to 4.3 add 3.9, leaving out 2 credits at 4.0 takes 8,
        // and the virtual rows add 6 × 3.5 = 21 and 12 × 3.25 = 39.
        s.vtotalpoints = 17 + 3.9 - 8 + 21 + 39; // 72.9
        s.vtotalcredits = 9 - 2 + 18;
        // One less than the 25 credits above, because the worked sheet's one-credit pass course
        // counts as credits but enters no average: 8 − 2 + 18 = 24.
        s.vtotalgpacredits = 8 - 2 + 18;
        s.vmajorpoints = 9 + 3.9 + 21;           // 33.9
        s.vmajorcredits = 12;
        s.vmajorgpacredits = 12;
        // The two virtual rows stand for one added semester, so this is 1 and the label below
        // shows 2 + 1 = 3.
        s.vaddcount = 1;
        f.v1->setText(QStringLiteral("25"));
        // 72.9 / 24 is 3.0375 and 33.9 / 12 is 2.825; the labels carry them cut to two decimals,
        // not rounded up, as 3.03 and 2.82.
        f.v2->setText(QStringLiteral("3.03"));
        f.v3->setText(QStringLiteral("12"));
        f.v4->setText(QStringLiteral("2.82"));
        f.vhakgis->setText(QStringLiteral("3"));
    }

    QTemporaryDir dir;
    Form1 w;
};

} // namespace

// Checks the layout in both directions: statistics to cell items, then items in a sheet back to
// statistics. The positions are the file format, so changing one here means that sheets already
// saved would be read wrongly.
TEST(SheetItems, StatisticsGoIntoTheItemsOfRowsOneToThree)
{
    GradeStats s = pages::workedStats();
    // In hundredths this is 212.5, exactly between two integers, and it goes to the even 212. The
    // next value, 237.5, goes to 238, and 0.125 becomes 12.
    s.majorpoints = 2.125;   // halves go to the even hundredth
    s.recentpoints = 2.375;  // and up when the even one is above
    s.vtotalpoints = 0.125;
    s.vmajorpoints = -1.25;
    s.vaddcount = 3;
    s.vmajorscredits = 7;
    // Ten items in row 1, ten in row 2 and two in row 3, in the order statItems returns them.
    // Points are stored as hundredths, so 17 becomes 1700 and -1.25 becomes -125, while credits
    // and counts are stored as they are.
    const struct {
        int row, column;
        qint32 value;
    } expected[] = {{1, 1, 212}, {1, 2, 6},  {1, 3, 1700}, {1, 4, 9},  {1, 5, 238}, {1, 6, 8},  {1, 7, -125},
                    {1, 8, 0},   {1, 9, 12}, {1, 10, 0},   {2, 1, 8},  {2, 2, 1},   {2, 3, 6},  {2, 4, 0},
                    {2, 5, 0},   {2, 6, 0},  {2, 7, 0},    {2, 8, 7},  {2, 9, 3},   {2, 10, 3}, {3, 1, 4},
                    {3, 2, 2}};
    // The first text goes to row 3, column 2, and the second to row 3, column 1. "3.5학기" is read
    // as 3.5 and rounds to the even 4.
    const auto items = statItems(s, QStringLiteral("2"), QStringLiteral("3.5학기"));
    // Fatal, because the loop below indexes the expected table by the position of each returned
    // item.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].row, expected[i].row) << i;
        EXPECT_EQ(items[i].column, expected[i].column) << i;
        EXPECT_EQ(items[i].value, expected[i].value) << i;
    }

    platform::GridData sheet = emptySheet();
    // The items reach down to row 3, so a sheet needs at least three rows to hold them.
    sheet.setRowCount(3);
    for (const StatItem &i : items)
        sheet.setItem(i.row, i.column, i.value);
    const std::optional<SheetItems> back = readStatItems(sheet);
    ASSERT_TRUE(back);
    // The rounding at the save is not undone: 2.125 went in as 212 and comes back as 2.12.
    EXPECT_EQ(back->stats.majorpoints, 2.12);
    EXPECT_EQ(back->stats.totalpoints, 17);
    EXPECT_EQ(back->stats.semestercount, 2);
    EXPECT_EQ(back->stats.vaddcount, 3);
    EXPECT_EQ(back->stats.fcredits, 3);
    EXPECT_EQ(back->virtualSemesters, 4);

    // Row 3 reads the labels by their leading number, halves to even.
    for (const auto &[text, count] : std::initializer_list<std::pair<const char *, qint32>>{
             {"", 0}, {"2.5", 2}, {" 3 ", 3}, {"학기", 0}}) {
        const auto row3 = statItems(GradeStats(), QString::fromUtf8(text), QString());
        // Index 21 is the last of the 22 items, row 3, column 2, which takes its value from the
        // first text. Text without a leading number gives 0.
        EXPECT_EQ(row3[21].value, count) << text;
    }
}

TEST_F(SheetFileTest, SavedThenOpenedGivesTheSameSheet)
{
    tryOut(w);
    // The views are taken before the save, since saving writes the statistics items into this same
    // grid.
    const QStringList cells = sheetView(*w.grdThis);
    const QStringList labels = labelTexts(w);
    const QString stats = statsView(w.gradestats);
    EXPECT_EQ(w.grdThis->rows(), 6);

    const QString file = path("성적.tvl2");
    ScriptedDialogs dialogs;
    // Answers are used up in order: the first file name goes to the save dialog, the second to the
    // open dialog of the other window further down.
    dialogs.answerFile(file).answerFile(file);
    w.MNUFile[2]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const platform::FileRequest &save = dialogs.calls()[0].file;
    EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(save.filter, QStringLiteral("Tavolin 학점계산기 성적표 파일 (*.tvl2)|*.tvl2|모든 파일|*.*"));
    EXPECT_EQ(save.filterIndex, 1);
    EXPECT_EQ(save.defaultExt, QStringLiteral("TVL2"));
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(save.owner, &w);
    // The single pattern becomes two, so files with either spelling of the extension match.
    // value(0) yields an empty string if the list is empty, which fails the comparison without an
    // out-of-range access.
    EXPECT_EQ(platform::nameFiltersOf(save.filter).value(0),
              QStringLiteral("Tavolin 학점계산기 성적표 파일 (*.tvl2 *.TVL2)"));
    ASSERT_TRUE(QFile::exists(file));

    Form1 f;
    f.Load(QString());
    f.MNUFile[1]->trigger();
    // Exactly one more dialog than after the save: a window without a sheet goes straight to the
    // file dialog, with no question about unsaved work.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    const platform::FileRequest &open = dialogs.calls()[1].file;
    EXPECT_EQ(dialogs.calls()[1].kind, DialogKind::OpenFile);
    EXPECT_EQ(open.filter, save.filter);
    EXPECT_EQ(open.defaultExt, QStringLiteral("TVL2"));
    EXPECT_TRUE(open.fileMustExist);
    EXPECT_EQ(f.sheetpath, file);

    // The items of rows 1 to 3 were written at the save, so the source shows them too.
    EXPECT_NE(sheetView(*w.grdThis), cells);
    EXPECT_EQ(sheetView(*f.grdThis), sheetView(*w.grdThis));
    // Rows 6 and 3 hold the marks set in tryOut on rows 4 and 1, and the failed course's retake
    // mark moved from row 3 to 5.
    EXPECT_EQ(f.grdThis->cellBackColor(6, Hak3), kChangeMark);
    EXPECT_EQ(f.grdThis->cellForeColor(6, Name), kChangeText);
    EXPECT_EQ(f.grdThis->cellBackColor(3, Name), kIgnoreMark);
    EXPECT_EQ(f.grdThis->cellBackColor(5, Hak3), kRetakeMark);
    EXPECT_EQ(f.grdThis->cellText(1, Hak3), QStringLiteral("3.25"));
    EXPECT_EQ(labelTexts(f), labels);
    EXPECT_EQ(statsView(f.gradestats), stats);
    EXPECT_EQ(f.hakgis->text(), QStringLiteral("2"));
    EXPECT_EQ(f.vhakgis->text(), QStringLiteral("3"));
    EXPECT_TRUE(f.ButtonPlus1->isEnabled());
    EXPECT_TRUE(f.ButtonPlus3->isEnabled());

    // The same file named on the command line opens at start.
    Form1 started;
    started.Load(file);
    EXPECT_EQ(sheetView(*started.grdThis), sheetView(*w.grdThis));
    EXPECT_EQ(labelTexts(started), labels);
    // Opening through the menu records the path, as checked above; opening at start shows the same
    // sheet but leaves sheetpath empty.
    EXPECT_TRUE(started.sheetpath.isEmpty());
}

TEST_F(SheetFileTest, SaveNeedsThreeRowsAndReplacesAnOldFileWhole)
{
    loadWorked(w);
    const QString file = path("old.tvl2");
    writeBytes(file, "older sheet");
    // With too few rows the message is the sole dialog, so the refusal comes before a file name is
    // asked for and the old file cannot be touched.
    for (int rows : {0, 2}) {
        w.grdThis->setRows(rows);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        w.MNUFile[2]->trigger();
        ASSERT_EQ(dialogs.calls().size(), 1u) << rows;
        expectMessage(dialogs.calls()[0], QStringLiteral("성적표에 올바른 누적성적이 입력되지 않았습니다. 다시 확인해 주세요."),
                      QStringLiteral("Tavolin 학점계산기"), MsgButtons::OK, MsgIcon::Exclamation);
    }
    EXPECT_EQ(fileBytes(file), QByteArray("older sheet"));

    w.grdThis->setRows(3);
    {
        // A save that breaks off before its end leaves the old file as it was.
        platform::setGridSaveCommitHook([] { return false; });
        ScriptedDialogs dialogs;
        dialogs.answerFile(file).answer(platform::vbOK);
        w.MNUFile[2]->trigger();
        // The hook is global, so it is taken off before the assertions: a fatal one returns from
        // the test at once and would leave later saves failing.
        platform::setGridSaveCommitHook({});
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Pellund"));
        EXPECT_EQ(dialogs.calls()[1].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(dialogs.calls()[1].text.isEmpty());
        EXPECT_EQ(fileBytes(file), QByteArray("older sheet"));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answerFile(file);
        w.MNUFile[2]->trigger();
        EXPECT_EQ(dialogs.calls().size(), 1u);
        // Compared after the save, when the grid already holds its statistics items. Equality of
        // the whole content also shows that nothing of the older text is left behind.
        EXPECT_EQ(fileBytes(file), platform::gridFileBytes(w.grdThis->data()));
    }
    {
        // Cancelled: nothing written.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        ScriptedDialogs dialogs;
        // An empty name is how the script cancels a file dialog. The directory listing must stay
        // the same too, which would reveal a stray temporary file.
        dialogs.answerFile(QString());
        w.MNUFile[2]->trigger();
        EXPECT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    }
}

TEST_F(SheetFileTest, CancelledOrRefusedOpensChangeNothing)
{
    loadWorked(w);
    const QStringList cells = sheetView(*w.grdThis);
    const QStringList labels = labelTexts(w);
    const GradeStats stats = w.gradestats;

    {
        ScriptedDialogs dialogs;
        w.sheetpath = QStringLiteral("earlier.tvl2");
        dialogs.answer(platform::vbNo).answerFile(QString()); // the imported sheet was never saved
        w.MNUFile[1]->trigger();
        EXPECT_EQ(dialogs.calls().size(), 2u);
        // The path is emptied even though the open was cancelled, while the cells, labels and
        // statistics stay as they were.
        EXPECT_TRUE(w.sheetpath.isEmpty());
        EXPECT_EQ(sheetView(*w.grdThis), cells);
        EXPECT_EQ(labelTexts(w), labels);
        EXPECT_EQ(w.gradestats, stats);
    }

    // An empty sheet of three rows without items is the smallest file that is accepted. The
    // damaged and overflowing files below are made from it, each with one thing wrong.
    platform::GridData good = emptySheet();
    good.setRowCount(3);
    const QByteArray goodBytes = platform::gridFileBytes(good);
    platform::GridData twoRows = emptySheet();
    twoRows.setRowCount(2);
    platform::GridData narrow;
    // Ten columns would be enough for the statistics items, whose highest column is 10, so this
    // file is refused for its column count alone.
    for (int c = 1; c <= 10; ++c)
        narrow.addColumn(QStringLiteral("c%1").arg(c), QString());
    narrow.setRowCount(3);
    platform::GridData overflow = good;
    // Row 2, column 9 is the place of vaddcount, as in the expected table of the first test; 40000
    // is above the 16-bit limit of 32767.
    overflow.setItem(2, 9, 40000); // vaddcount is kept in 16 bits
    // A timetable of Tavolin's is a grid file too, with more columns than a sheet has.
    QFile timetable(QStringLiteral(TAVOLIN_FIXTURES "/timetables/current.tvl"));
    ASSERT_TRUE(timetable.open(QIODevice::ReadOnly));
    const QString notASheet = QStringLiteral("성적표가 아닌 목록(시간표, 관심 강의 목록 등)의 파일입니다.");
    const struct {
        const char *name;
        QByteArray bytes;
        QString reason;
    } files[] = {
        {"text.tvl2", "성적표가 아닌 글", QStringLiteral("Tavolin 학점계산기의 성적표 파일이 아닙니다.")},
        {"damaged.tvl2", goodBytes.left(goodBytes.size() - 20), QStringLiteral("성적표 파일이 손상되었습니다.")},
        {"two-rows.tvl2", platform::gridFileBytes(twoRows),
         QStringLiteral("성적표에 줄이 2개뿐입니다. 저장된 성적표에는 3줄 이상이 있습니다.")},
        {"ten-columns.tvl2", platform::gridFileBytes(narrow), notASheet},
        {"timetable.tvl2", timetable.readAll(), notASheet},
        {"overflow.tvl2", platform::gridFileBytes(overflow), QStringLiteral("성적표에 저장된 통계 값이 손상되었습니다.")},
    };
    // Each file is tried twice, through the menu over a loaded sheet and at the start of a new
    // window. Both ways must give the same message.
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        writeBytes(path(f.name), f.bytes);
        // The file, where the person can find it, and what is wrong with it.
        const QString message = QStringLiteral("성적표 파일을 불러올 수 없습니다.\r\n\r\n")
                                + QDir::toNativeSeparators(path(f.name)) + QStringLiteral("\r\n") + f.reason;
        {
            ScriptedDialogs dialogs;
            // The sheet is still unsaved after each refusal, so the question returns every time
            // round: No to it, then the file, then OK to the error message, three dialogs in all.
            dialogs.answer(platform::vbNo).answerFile(path(f.name)).answer(platform::vbOK);
            w.MNUFile[1]->trigger();
            ASSERT_EQ(dialogs.calls().size(), 3u);
            expectMessage(dialogs.calls()[2], message, QStringLiteral("Pellund"), MsgButtons::OK, MsgIcon::Exclamation);
            // Checked inside the loop so that a file which changed the sheet before being refused
            // is reported under its own name and not under a later one.
            EXPECT_EQ(sheetView(*w.grdThis), cells);
            EXPECT_EQ(labelTexts(w), labels);
            EXPECT_EQ(w.gradestats, stats);
        }
        {
            ScriptedDialogs dialogs;
            // The script has to exist before Load, because a refused file at start raises its
            // message from inside that call.
            dialogs.answer(platform::vbOK);
            Form1 started;
            started.Load(path(f.name));
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls()[0].text, message);
            EXPECT_EQ(started.grdThis->rows(), 0);
            EXPECT_FALSE(started.ButtonPlus3->isEnabled());
        }
    }

    // A file that passes replaces the sheet and every figure: those the file's sheet has no
    // value for are empty, never the earlier sheet's.
    {
        // Named on the command line, a file that is not there says so.
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        Form1 started;
        started.Load(path("none.tvl2"));
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("성적표 파일을 불러올 수 없습니다.\r\n\r\n")
                                               + QDir::toNativeSeparators(path("none.tvl2"))
                                               + QStringLiteral("\r\n파일이 없습니다."));
    }
    writeBytes(path("plain.tvl2"), goodBytes);
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbNo).answerFile(path("plain.tvl2"));
    w.MNUFile[1]->trigger();
    EXPECT_EQ(w.grdThis->rows(), 3);
    // The file holds no items, so each figure reads as zero and the worked sheet's statistics must
    // be gone.
    EXPECT_EQ(w.gradestats, GradeStats());
    // In the order of labelTexts: credits and semester counts show 0, while the averages and the
    // last two labels are empty, as there are no credits to divide by.
    EXPECT_EQ(labelTexts(w), (QStringList{"0", "", "0", "", "0", "", "0", "", "0", "0", "", ""}));
}
