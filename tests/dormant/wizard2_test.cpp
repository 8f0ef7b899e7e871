// The registration wizard window: its list, swaps, hand-off file and starts, driven as a person
// would, over a timetable list and course counter of the test's own.
#include "dormant/Wizard2.h"

#include "common/core/DataFolder.h"
#include "common/core/MainState.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// Plain pointers to UTF-8 literals, in the order of list columns 1 to 4, so a test can write a row
// as a braced list.
struct Course {
    const char *num, *sub, *name, *prof;
};

// Holds what the wizard works on, the list and the state, next to the recorders of its message
// boxes and program starts. Each test keeps its window in a local variable, so the window is gone
// before these members are destroyed.
class Wizard2Test : public DataFolderTest
{
protected:
    void SetUp() override
    {
        // The base class's set-up runs first; the columns are then added once, because each test
        // gets a fresh fixture. open() addresses them by number, so their order matters.
        DataFolderTest::SetUp();
        for (const char *key : {"fullnum", "subnum", "name", "prof"})
            list.addColumn(QString::fromLatin1(key), QString::fromLatin1(key));
    }

    // The timetable list as the main window holds it; blocks are "999.999" rows, not counted.
    std::unique_ptr<dormant::Wizard2> open(const QList<Course> &rows)
    {
        // A test may call open() twice on the same list; without this the second window would also
        // see the first one's rows.
        list.clear();
        int counted = 0;
        for (const Course &c : rows) {
            const int r = list.addRow();
            list.setCellText(r, 1, QString::fromUtf8(c.num));
            list.setCellText(r, 2, QString::fromUtf8(c.sub));
            list.setCellText(r, 3, QString::fromUtf8(c.name));
            list.setCellText(r, 4, QString::fromUtf8(c.prof));
            // The comparison adds 0 or 1: two courses with a block between them make three list
            // rows but a count of 2.
            counted += QString::fromUtf8(c.num) != QLatin1String("999.999");
        }
        // The rows and the count are both in place before the window is built, so it cannot load
        // from a half-filled list.
        state.setChoclass(counted);
        auto w = std::make_unique<dormant::Wizard2>(dormant::Wizard2Host{state, list});
        w->show();
        return w;
    }

    // Gives the first n sample courses. n must lie between 0 and 9, since the end pointer is not
    // checked against the array.
    static QList<Course> courses(int n)
    {
        static const Course all[] = {
            {"L0440.000100", "001", "대학영어 1", "김하나"}, {"L0440.000200", "002", "대학영어 2", "이둘"},
            {"033.005", "003", "미적분학", "박셋"},          {"100.101", "001", "경제원론", "최넷"},
            {"200.202", "004", "심리학개론", "정다섯"},      {"300.303", "001", "일반물리", "강여섯"},
            {"400.404", "002", "일반화학", "조일곱"},        {"500.505", "001", "철학개론", "윤여덟"},
            {"600.606", "003", "한국사", "장아홉"},
        };
        return QList<Course>(std::begin(all), std::begin(all) + n);
    }

    // Each row of the hot-key list: its five cells joined by "|".
    static QStringList shown(const dormant::Wizard2 &w)
    {
        // Grid rows and columns count from 1, unlike the QStringList returned, so shown(w)[0] is
        // grid row 1.
        QStringList out;
        for (int r = 1; r <= w.grdmacro->rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 5; ++c)
                cells << w.grdmacro->cellText(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Seven places for down, a blank, seven for up; place k stands for row k + 1, and a dash means
    // disabled. Three courses give "dd----- -uu----": rows 1 and 2 can go down, rows 2 and 3 can
    // go up. Row 7 has nothing below it and row 1 nothing above.
    static QString enabledSwaps(const dormant::Wizard2 &w)
    {
        QString s;
        for (int k = 0; k < 7; ++k)
            s += w.down[size_t(k)]->isEnabled() ? QLatin1Char('d') : QLatin1Char('-');
        s += QLatin1Char(' ');
        for (int k = 0; k < 7; ++k)
            s += w.up[size_t(k)]->isEnabled() ? QLatin1Char('u') : QLatin1Char('-');
        return s;
    }

    QByteArray timeIni() const
    {
        QFile f(common::dataFile(QStringLiteral("time.ini")));
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    platform::Grid list;
    common::MainState state;
    // Answers are queued before the click that raises the box, and the calls are checked
    // afterwards, in order.
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
};

// Opens on an empty list, so the defaults show without any course. At 15 twips to the pixel, 7830
// x 6990 twips are 522 x 466 pixels.
TEST_F(Wizard2Test, WindowAsItLoads)
{
    auto w = open({});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavolin 수강신청 마법사"));
    // 7830 x 6990 twips, centred on the screen (the frame's few pixels aside).
    EXPECT_EQ(w->size(), QSize(522, 466));
    // manhattanLength adds the horizontal and vertical offsets, so the 10 pixels cover both
    // together.
    EXPECT_LE((w->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength(), 10);
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_FALSE(w->ButtonPlus1->isEnabled());
    EXPECT_FALSE(w->ButtonPlus2->isEnabled());
    EXPECT_EQ(w->Label->text(), QStringLiteral("수강신청 서버와의 시각 동기화 기능을 사용하실 수 있습니다."));
    EXPECT_EQ(w->command1->caption(), QStringLiteral("수강신청 서버와 사용자 컴퓨터의 시각을 동기화하기"));
    QStringList headers;
    QList<int> widths;
    for (int c = 1; c <= w->grdmacro->columnCount(); ++c) {
        headers << w->grdmacro->columnKey(c) + QLatin1Char(':') + w->grdmacro->columnHeader(c);
        widths << w->grdmacro->columnWidth(c);
    }
    EXPECT_EQ(headers, (QStringList{"Skey:단축키", "Scode1:교과목", "Scode2:강좌", "Sname:과목명", "Sname2:교수명"}));
    EXPECT_EQ(widths, (QList<int>{70, 80, 40, 200, 60}));
    EXPECT_EQ(w->grdmacro->rowHeight(), 20);
    // No courses: an empty list and the swap buttons as the window has them.
    EXPECT_EQ(w->grdmacro->rows(), 0);
    EXPECT_EQ(enabledSwaps(*w), QStringLiteral("dddddd- -uuuuuu"));
}

TEST_F(Wizard2Test, ThreeCoursesTakeTheFirstThreeKeys)
{
    auto w = open(courses(3));
    // Keys are given by position, CTRL+1 for the first row, and the other four cells come from the
    // timetable list in column order.
    EXPECT_EQ(shown(*w), (QStringList{"CTRL+1|L0440.000100|001|대학영어 1|김하나", "CTRL+2|L0440.000200|002|대학영어 2|이둘",
                                      "CTRL+3|033.005|003|미적분학|박셋"}));
    EXPECT_EQ(w->grdmacro->cellAlignment(2, 4), platform::CellAlign::Centre);
    EXPECT_EQ(enabledSwaps(*w), QStringLiteral("dd----- -uu----"));
}

TEST_F(Wizard2Test, NineCoursesListTheFirstSevenAndTheStartWritesThem)
{
    auto w = open(courses(9));
    // An assertion, as the next check takes the last row of the result.
    ASSERT_EQ(w->grdmacro->rows(), 7);
    EXPECT_EQ(shown(*w).last(), QStringLiteral("CTRL+7|400.404|002|일반화학|조일곱"));
    EXPECT_EQ(enabledSwaps(*w), QStringLiteral("dddddd- -uuuuuu"));
    w->ButtonPlus1_Click();
    // The count line says 7, the courses listed, not the 9 in the timetable. The comparison is
    // byte for byte: a blank on either side of the count, one blank between number and section, CR
    // LF after each line.
    EXPECT_EQ(timeIni(), QByteArray(" 7 \r\nL0440.000100 001\r\nL0440.000200 002\r\n033.005 003\r\n100.101 001\r\n"
                                    "200.202 004\r\n300.303 001\r\n400.404 002\r\n"));
}

TEST_F(Wizard2Test, ABlockIsSkippedAndTheCoursesAfterItMoveUp)
{
    QList<Course> rows = courses(2);
    // The block goes between the two courses, so the second one has to move up from list row 3 to
    // hot-key row 2.
    rows.insert(1, Course{"999.999", "001", "동아리", ""});
    auto w = open(rows);
    EXPECT_EQ(shown(*w), (QStringList{"CTRL+1|L0440.000100|001|대학영어 1|김하나", "CTRL+2|L0440.000200|002|대학영어 2|이둘"}));
    // The block counts for the buttons: the pair of rows 2 and 3 stays enabled, and does nothing.
    EXPECT_EQ(enabledSwaps(*w), QStringLiteral("dd----- -uu----"));
    const QStringList before = shown(*w);
    // Both clicks aim at the pair of rows 2 and 3, from either side. Row 3 is empty, so a swap
    // would leave a gap at CTRL+2.
    QTest::mouseClick(w->down[1], Qt::LeftButton);
    QTest::mouseClick(w->up[2], Qt::LeftButton);
    EXPECT_EQ(shown(*w), before);
}

TEST_F(Wizard2Test, SwapsMoveTheCoursesAndKeepTheKeys)
{
    auto w = open(courses(3));
    const QStringList before = shown(*w);
    // With the courses called A, B and C, down[1] gives A C B, up[2] undoes it to A B C, and up[1]
    // then gives B A C. The key column stays put throughout.
    QTest::mouseClick(w->down[1], Qt::LeftButton);
    EXPECT_EQ(shown(*w).mid(1), (QStringList{"CTRL+2|033.005|003|미적분학|박셋", "CTRL+3|L0440.000200|002|대학영어 2|이둘"}));
    QTest::mouseClick(w->up[2], Qt::LeftButton);
    EXPECT_EQ(shown(*w), before);
    QTest::mouseClick(w->up[1], Qt::LeftButton);
    EXPECT_EQ(shown(*w)[0], QStringLiteral("CTRL+1|L0440.000200|002|대학영어 2|이둘"));
    // The start writes the list in its order now.
    w->ButtonPlus1_Click();
    // The file holds no keys, only lines in order, so the swapped order is what hands the new key
    // assignment over.
    EXPECT_EQ(timeIni(), QByteArray(" 3 \r\nL0440.000200 002\r\nL0440.000100 001\r\n033.005 003\r\n"));
}

TEST_F(Wizard2Test, StartReplacesTheHandOffFileAndStartsTheLauncher)
{
    {
        // The inner block closes the file, and so flushes it, before the wizard replaces it.
        QFile old(common::dataFile(QStringLiteral("time.ini")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Neither the count nor any course line here recurs in the new file, so anything kept or
        // appended would show up in the comparison.
        old.write(" 7 \r\n1 1\r\n2 2\r\n3 3\r\n4 4\r\n5 5\r\n6 6\r\n7 7\r\n");
    }
    auto w = open(courses(3));
    w->ButtonPlus1_Click();
    EXPECT_EQ(timeIni(), QByteArray(" 3 \r\nL0440.000100 001\r\nL0440.000200 002\r\n033.005 003\r\n"));
    // Must hold before front() is called, which is undefined on an empty container.
    ASSERT_EQ(desktop.requests().size(), 1u);
    const DesktopRequest &start = desktop.requests().front();
    EXPECT_EQ(start.kind, DesktopRequestKind::StartProgram);
    EXPECT_EQ(start.target, common::dataFile(QStringLiteral("Dravenhol.exe")));
    // The launcher is told only the mode. The courses reach it through time.ini, which is why its
    // working folder has to be the data folder.
    EXPECT_EQ(start.arguments, QStringList{QStringLiteral("anfang")});
    EXPECT_EQ(start.workingFolder, common::dataFolder());
    EXPECT_FALSE(start.hidden);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(common::dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("time.ini")});
}

// A hand-off file's name that is a symbolic link is replaced by the file; what the link led to
// stays byte for byte as it was.
TEST_F(Wizard2Test, AHandOffFileThatIsALinkIsReplacedAndItsTargetNeverWritten)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("crontab"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0 * * * * root true\n");
    }
    // QFile::link does not overwrite an existing name, so any earlier file has to go first. The
    // result is ignored because there may be none.
    QFile::remove(common::dataFile(QStringLiteral("time.ini")));
    ASSERT_TRUE(QFile::link(target, common::dataFile(QStringLiteral("time.ini"))));
    auto w = open(courses(1));
    w->ButtonPlus1_Click();
    // Reading the file would follow a link just as well, so its contents alone could not show that
    // the link is gone.
    EXPECT_FALSE(QFileInfo(common::dataFile(QStringLiteral("time.ini"))).isSymLink());
    EXPECT_EQ(timeIni(), QByteArray(" 1 \r\nL0440.000100 001\r\n"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0 * * * * root true\n"));
}

TEST_F(Wizard2Test, StartWithoutCoursesOrConsentWritesNothing)
{
    // The list has a row here, but it is a block: the counter stays 0 and no hot-key row appears.
    auto blocksOnly = open({Course{"999.999", "001", "동아리", ""}});
    EXPECT_EQ(blocksOnly->grdmacro->rows(), 0);
    dialogs.answer(platform::vbOK);
    // Calling the handler directly reaches its own check whatever the enabled state of the button.
    blocksOnly->ButtonPlus1_Click();

    auto w = open(courses(2));
    w->Check1->setChecked(false);
    // One answer for each of the two starts, as both ask for the consent box to be ticked.
    dialogs.answer(platform::vbOK).answer(platform::vbOK);
    w->ButtonPlus1_Click();
    w->ButtonPlus2_Click();

    // Box 0 belongs to the block-only window, whose consent box is still ticked as loaded; boxes 1
    // and 2 come from the window with courses but no consent.
    ASSERT_EQ(dialogs.calls().size(), 3u);
    expectMessage(dialogs.calls()[0], QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
                  QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    for (int i : {1, 2})
        expectMessage(dialogs.calls()[size_t(i)],
                      QStringLiteral("사용자 동의 체크박스에 체크를 하셔야만 수강신청 마법사를 기동할 수 있습니다."),
                      QStringLiteral("사용자 동의 필요"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(timeIni(), QByteArray("(none)"));
    EXPECT_TRUE(desktop.requests().empty());
}

TEST_F(Wizard2Test, TestStartOpensLauncherAndPageAndLeavesTheFile)
{
    {
        QFile old(common::dataFile(QStringLiteral("time.ini")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // This course is not among those opened below, so a rewrite of the file would be noticed.
        old.write(" 1 \r\n9 9\r\n");
    }
    // The page address is built from this variable, so it is set before the click. The desktop
    // recorder takes the request and no browser is involved.
    qputenv("TAVOLIN_WEB_SPACE", "http://127.0.0.1:9/space");
    auto w = open(courses(2));
    w->ButtonPlus2_Click();
    // Unset ahead of the assertions: a failing ASSERT leaves the test at once, and the variable
    // would then carry over into later tests.
    qunsetenv("TAVOLIN_WEB_SPACE");
    ASSERT_EQ(desktop.requests().size(), 2u);
    // The order matters: the launcher is requested first, the page second.
    EXPECT_EQ(desktop.requests()[0].arguments, QStringList{QStringLiteral("anfang")});
    EXPECT_EQ(desktop.requests()[1].kind, DesktopRequestKind::OpenUrl);
    EXPECT_EQ(desktop.requests()[1].target, QStringLiteral("http://127.0.0.1:9/space/vtest1.html"));
    EXPECT_EQ(timeIni(), QByteArray(" 1 \r\n9 9\r\n"));
}

TEST_F(Wizard2Test, FailuresAreReportedAndNothingHalfWrittenStays)
{
    const QString failure = QStringLiteral("데이터 처리 도중 에러가 발생했습니다. 다시 시도해 주세요.");
    auto w = open(courses(2));
    // The launcher does not start: the file is written, the failure shown.
    desktop.queueResult(false);
    dialogs.answer(platform::vbOK);
    w->ButtonPlus1_Click();
    // The file is written before the launcher is started, and a failed start does not take it
    // back.
    EXPECT_EQ(timeIni(), QByteArray(" 2 \r\nL0440.000100 001\r\nL0440.000200 002\r\n"));
    // The browser does not start.
    desktop.queueResult(true).queueResult(false);
    dialogs.answer(platform::vbOK);
    w->ButtonPlus2_Click();
    // The file cannot be written (a folder stands in its place): the launcher is not started and
    // no temporary file is left behind.
    const int startsBefore = int(desktop.requests().size());
    // mkdir fails while a file of that name exists, so the file from the first start is removed
    // first.
    ASSERT_TRUE(QFile::remove(common::dataFile(QStringLiteral("time.ini"))));
    ASSERT_TRUE(QDir(common::dataFolder()).mkdir(QStringLiteral("time.ini")));
    dialogs.answer(platform::vbOK);
    w->ButtonPlus1_Click();
    // Failed starts are recorded too, so the count is compared with the one taken just before, not
    // with zero.
    EXPECT_EQ(int(desktop.requests().size()), startsBefore);
    EXPECT_TRUE(QFileInfo(common::dataFile(QStringLiteral("time.ini"))).isDir());
    // QDir::Files leaves folders out, so the time.ini folder does not count and a leftover
    // temporary file would.
    EXPECT_TRUE(QDir(common::dataFolder()).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(dialogs.calls().size(), 3u);
    for (const DialogCall &call : {dialogs.calls()[0], dialogs.calls()[1]})
        expectMessage(call, failure, QStringLiteral("파일 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    // The write itself names the file and the cause.
    expectMessage(dialogs.calls()[2],
                  failure + QStringLiteral("\r\n\r\n") + common::dataFile(QStringLiteral("time.ini"))
                      + QStringLiteral("\r\n같은 이름의 폴더가 있어 파일을 쓸 수 없습니다."),
                  QStringLiteral("파일 오류"), MsgButtons::OK, MsgIcon::Exclamation);
}

// The launcher's "anfang" reads the file the start wrote, in its working folder.
int runLauncher(const QString &folder, QByteArray *out)
{
    QProcess launcher;
    launcher.setWorkingDirectory(folder);
    // The binary folder is a string macro joined to the path at compile time, so this runs the
    // launcher that was built, not a copy in the data folder.
    launcher.start(QStringLiteral(TAVOLIN_BINARY_DIR "/app/Dravenhol.exe"), {QStringLiteral("anfang")});
    // Also false when the program could not be started. The -1 keeps that apart from the exit
    // codes 0 and 1 the test expects, and out is then left as it was.
    if (!launcher.waitForFinished(waits::kHangMs))
        return -1;
    *out = launcher.readAllStandardOutput();
    return launcher.exitCode();
}

TEST_F(Wizard2Test, TheLauncherShowsTheHandedOffCourses)
{
    QByteArray out;
    EXPECT_EQ(runLauncher(common::dataFolder(), &out), 1); // no file yet
    auto w = open(courses(3));
    // Swapping rows 1 and 2 makes the launcher's order differ from the timetable's, so the output
    // has to come from the file as written.
    QTest::mouseClick(w->down[0], Qt::LeftButton);
    w->ButtonPlus1_Click();
    ASSERT_EQ(runLauncher(common::dataFolder(), &out), 0);
    // The launcher numbers the keys itself from the line order. Course names are missing because
    // the file does not carry them.
    EXPECT_EQ(QString::fromUtf8(out),
              QStringLiteral("CTRL+1\tL0440.000200\t002\nCTRL+2\tL0440.000100\t001\nCTRL+3\t033.005\t003\n"));
    // A file that is not a course list shows nothing.
    for (const QByteArray &bad : {QByteArray(" 0 \r\n"), QByteArray(" 3 \r\nA 1\r\n"), QByteArray("x\r\n"),
                                  QByteArray(" 1 \r\nnoblank\r\n")}) {
        // The four contents fail in different ways: a count of zero, a count of 3 with one line, a
        // count that is no number, and a course line with no blank to split at.
        QFile f(common::dataFile(QStringLiteral("time.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        // Flushes the bytes to disk; the launcher is a separate process and would not see what is
        // still buffered here.
        f.close();
        EXPECT_EQ(runLauncher(common::dataFolder(), &out), 1) << bad.constData();
        EXPECT_TRUE(out.isEmpty());
    }
}

} // namespace
