// The grade sheet's export: the page's lines for the worked sheet and its variants, and the
// menu command with its dialog, file and closing messages.
#include "calculator/Form1.h"
#include "calculator/Pages.h"
#include "calculator/WholeFiles.h"
#include "calculator/core/GradeSheet.h"
#include "calculator/core/SheetExport.h"
#include "calculator/core/Transcript.h"
#include "platform/Grid.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace calculator;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The initialiser is positional: the four current figures, the four virtual ones, then the two
// term counts. The order here has to follow the order of the members of SheetLabels, because every
// value is a QString and a swap would still compile.
SheetLabels labelsOf(const Form1 &w)
{
    return {w.real1->text(), w.real2->text(), w.real3->text(), w.real4->text(),  w.v1->text(),
            w.v2->text(),    w.v3->text(),    w.v4->text(),    w.hakgis->text(), w.vhakgis->text()};
}

// The C++ escape yields a single backslash, so the page holds mso-number-format:\@, the format by
// which Excel keeps a cell as text. Without it a course number or a grade point such as 0.0 could
// be turned into a number and lose its zeros.
const QString kCellTag = QStringLiteral("<td style=mso-number-format:\\@>");

// Each test gets its own window holding the worked transcript, so one test may insert rows, clear
// the sheet or export without touching the next. The expected figures below all rest on that one
// sheet of four rows.
class SheetExportTest : public ::testing::Test
{
protected:
    // The window is loaded before it takes the transcript. A failed ASSERT here is fatal to the
    // set-up, and GoogleTest then skips the test body, so no test runs on an empty sheet.
    void SetUp() override
    {
        w.Load(QString());
        const TranscriptResult read = parseTranscript(pages::workedBlank());
        ASSERT_TRUE(read.ok());
        w.takeTranscript(read.transcript);
    }
    // The sheet, labels and statistics are read anew at each call, so a test that edits the grid
    // has to call this after its edits.
    QStringList lines() { return exportLines(w.grdThis->data(), labelsOf(w), w.gradestats); }

    Form1 w;
};

} // namespace

TEST_F(SheetExportTest, WorkedSheetPage)
{
    // The 199 lines add up as 17 of summary, 6 up to the opening of the table and its first row,
    // 33 of headings (11 columns of three lines), 4 rows of 35 and 3 closing lines. The fixed
    // offsets below depend on this, which is why a wrong size ends the test at once.
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 199);
    EXPECT_EQ(l.mid(0, 17), (QStringList{
                                "<html>",
                                "<meta charset=\"utf-8\">",
                                "<body>",
                                "현재까지의 총 이수학점 : 9 / 현재까지의 총 평균평점 : 2.12",
                                "<br>",
                                "현재까지의 전공 이수학점 : 6 / 현재까지의 전공 평균평점 : 1.5",
                                "<br>",
                                "가상 변경시 총 이수학점 : 9 / 가상 변경시 총 평균평점 : 2.12",
                                "<br>",
                                "가상 변경시 전공 이수학점 : 6 / 가상 변경시 전공 평균평점 : 1.5",
                                "<br>",
                                "위의 결과는 모두 F학점 3학점을 포함한 이수학점입니다.",
                                "<br>",
                                "현재까지의 총 평균환산점수 (100점 만점) : 77.2 / 현재까지의 전공평균환산점수 (100점 만점) : 71",
                                "<br>",
                                "가상 변경시 총 평균환산점수 (100점 만점) : 77.2 / 가상 변경시 전공평균환산점수 (100점 만점) : 71",
                                "<br>",
                            }));
    EXPECT_EQ(l.mid(17, 6), (QStringList{"총 이수 학기(계절학기 제외) : 2 / 가상 총 이수 학기 : 2", "<br>",
                                         "최근 2개 정규학기 평균평점 : 2.12", "<br>", "<table border=1>", "<tr>"}));
    const QStringList header = l.mid(23, 33);
    const QStringList expectedHeader = {
        "<td width=150>", "이수학기", "</td>", "<td width=90>", "교과목", "</td>", "<td width=40>", "부제", "</td>",
        "<td width=300>", "과목명", "</td>", "<td width=40>", "분류", "</td>", "<td width=60>", "전공", "</td>",
        "<td width=40>", "학점", "</td>", "<td width=40>", "성적", "</td>", "<td width=40>", "평점", "</td>",
        "<td width=80>", "재수강", "</td>", "<td width=100>", "기이수학기", "</td>"};
    EXPECT_EQ(header, expectedHeader);
    // Row 3 of the sheet: "<tr>", then each cell in three lines, then "</tr>".
    const QStringList row3 = l.mid(56 + 2 * 35, 35);
    EXPECT_EQ(row3.first(), QStringLiteral("<tr>"));
    EXPECT_EQ(row3.last(), QStringLiteral("</tr>"));
    QStringList values;
    // Cell c takes the places 1 + 3c to 3 + 3c within the row. The last one, c = 10, ends at 33
    // and leaves 34 for the closing tag.
    for (int c = 0; c < kColumnCount; ++c) {
        EXPECT_EQ(row3[1 + 3 * c], kCellTag) << c;
        EXPECT_EQ(row3[3 + 3 * c], QStringLiteral("</td>")) << c;
        values << row3[2 + 3 * c];
    }
    // The blank after the one-word title is part of the cell's text and has to survive the export.
    // Empty cells still take their three lines, which keeps the later columns at their places.
    EXPECT_EQ(values, (QStringList{"2012-2학기", "300.201", "", "회로이론 ", "전필", "전기공학부", "3", "F", "0.0", "", ""}));
    // Four rows of 11 cells make 44. The heading cells carry a width instead of this tag, so they
    // do not enter the count.
    EXPECT_EQ(l.count(kCellTag), 44);
    EXPECT_EQ(l.mid(196), (QStringList{"</table>", "</body>", "</html>"}));

    // The file is the same lines behind a UTF-8 byte-order mark, each ended by CRLF, the last one
    // too. That is why the count of line ends equals the 199 lines.
    const QByteArray bytes = exportFile(w.grdThis->data(), labelsOf(w), w.gradestats);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<html>\r\n<meta charset=\"utf-8\">\r\n<body>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</table>\r\n</body>\r\n</html>\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 199);
}

TEST_F(SheetExportTest, SummaryLinesFollowTheStatistics)
{
    // Each case alters copies of the statistics and labels, then names whole lines that must or
    // must not appear, and the resulting line count.
    const struct {
        const char *name;
        std::function<void(GradeStats &, SheetLabels &)> change;
        QStringList present, absent;
        int lines;
    } cases[] = {
        {"no major courses",
         [](GradeStats &s, SheetLabels &l) {
             // With no graded major credits the major half of both converted lines goes, but the
             // lines themselves stay, so the count is still 199. The virtual score follows the
             // label's text: 4.3 becomes 100.
             s.majorgpacredits = 0;
             l.v2 = QStringLiteral("4.3");
         },
         {"현재까지의 총 평균환산점수 (100점 만점) : 77.2", "가상 변경시 총 평균환산점수 (100점 만점) : 100"},
         {"현재까지의 총 평균환산점수 (100점 만점) : 77.2 / 현재까지의 전공평균환산점수 (100점 만점) : 71"},
         199},
        {"no F credits", [](GradeStats &s, SheetLabels &) { s.fcredits = 0; }, {}, {"위의 결과는 모두 F학점 3학점을 포함한 이수학점입니다."}, 197},
        {"no graded credits",
         [](GradeStats &s, SheetLabels &) {
             // No graded credits leave the converted score blank while its caption stays, hence
             // the two blanks before the slash. The recent average likewise keeps its caption with
             // nothing after it.
             s.totalgpacredits = 0;
             s.recentcredits = 0;
         },
         {"현재까지의 총 평균환산점수 (100점 만점) :  / 현재까지의 전공평균환산점수 (100점 만점) : 71",
          "최근 2개 정규학기 평균평점 : "},
         {},
         199},
        {"empty virtual labels",
         [](GradeStats &, SheetLabels &l) {
             // An empty label is not the same as no graded credits: the statistics still hold
             // credits here, so the missing text is converted as 0 rather than left blank.
             l.v2.clear();
             l.v4.clear();
         },
         {"가상 변경시 총 평균환산점수 (100점 만점) : 0 / 가상 변경시 전공평균환산점수 (100점 만점) : 0"},
         {},
         199},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case keep one case's change from reaching the next.
        GradeStats s = w.gradestats;
        SheetLabels l = labelsOf(w);
        c.change(s, l);
        const QStringList out = exportLines(w.grdThis->data(), l, s);
        // QStringList::contains compares whole lines, not parts of them. So in the first case the
        // short line can be required while the longer one that begins with the same words is ruled
        // out.
        for (const QString &line : c.present)
            EXPECT_TRUE(out.contains(line)) << line.toStdString();
        for (const QString &line : c.absent)
            EXPECT_FALSE(out.contains(line)) << line.toStdString();
        EXPECT_EQ(out.size(), c.lines);
    }
}

TEST_F(SheetExportTest, CellsAreWrittenAsTheyStandWithMarkupShown)
{
    platform::Grid &g = *w.grdThis;
    g.insertRow(1);
    g.setCell(1, When, QStringLiteral("가상추가강의"), platform::CellAlign::Centre);
    g.setCell(1, Name, QStringLiteral("R&D <입문> \"세미나\""), platform::CellAlign::Left);
    g.setCell(1, Hak1, QStringLiteral("3"), platform::CellAlign::Centre);
    g.setCell(1, Hak3, QStringLiteral("3.7"), platform::CellAlign::Centre);
    const QStringList l = lines();
    const QStringList row1 = l.mid(56, 35);
    EXPECT_EQ(row1[2], QStringLiteral("가상추가강의"));
    // The ampersand has to be escaped before the other signs. Done last, it would turn &lt; into
    // &amp;lt;.
    EXPECT_EQ(row1[2 + 3 * 3], QStringLiteral("R&amp;D &lt;입문&gt; &quot;세미나&quot;"));
    EXPECT_EQ(row1[2 + 3 * 6], QStringLiteral("3"));
    EXPECT_EQ(row1[2 + 3 * 8], QStringLiteral("3.7"));
    // The grade cell was never set, and it is written empty even though the points beside it read
    // 3.7: the export does not work one out from the other.
    EXPECT_EQ(row1[2 + 3 * 7], QString());
}

TEST_F(SheetExportTest, MenuCommandWritesThePageAndTellsItsKind)
{
    QTemporaryDir dir;
    const QString xls = QStringLiteral("현재 시간표가 Microsoft Excel 문서인 XLS 파일로 저장되었습니다.\r\n\r\n"
                                       "단 이 파일은 HTML 형식으로 만들어졌으므로, Excel에서 자동으로 변환해 엽니다. (사용자 확인 필요)");
    const QString html = QStringLiteral("현재 시간표가 HTML 형식의 파일로 저장되었습니다.");
    // The message depends on the ending exactly as typed: .xls gets the Excel text, while .XLS,
    // .htm and no ending get the HTML one. The count of four files below needs a file system that
    // tells .xls from .XLS.
    const struct {
        const char *name;
        QString message;
    } cases[] = {{"성적.xls", xls}, {"성적.XLS", html}, {"성적", html}, {"성적.htm", html}, {"성적.xls", xls}};
    const QByteArray page = exportFile(w.grdThis->data(), labelsOf(w), w.gradestats);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        ScriptedDialogs dialogs;
        // Answers are used up in the order the command asks: first the file dialog, then the
        // closing message.
        dialogs.answerFile(path).answer(platform::vbOK);
        w.MNUFile[3]->trigger();
        ASSERT_EQ(dialogs.calls().size(), 2u);
        const platform::FileRequest &r = dialogs.calls()[0].file;
        EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::SaveFile);
        EXPECT_EQ(r.title, QStringLiteral("성적표를 다른 형식으로 바꾸어 저장합니다."));
        EXPECT_EQ(r.filter, QStringLiteral("Excel 97 - 2003 통합 문서 (*.xls)|*.xls|웹 페이지 HTML 문서 (*.htm; *.html)|"
                                           "*.htm; *.html|모든 파일 (*.*)|*.*"));
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_TRUE(r.defaultExt.isEmpty());
        EXPECT_FALSE(r.overwritePrompt);
        expectMessage(dialogs.calls()[1], c.message, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Information);
        EXPECT_EQ(fileBytes(path), page);
    }
    // Five exports, four names: the second ".xls" replaced the first without a question.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);

    {
        // Cancelled: nothing written, nothing said.
        ScriptedDialogs dialogs;
        // An empty path stands for a cancelled file dialog.
        dialogs.answerFile(QString());
        w.MNUFile[3]->trigger();
        EXPECT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    }
    {
        // A folder that does not exist: no file, and the person is told which and why, so that
        // no older page is taken for the new one.
        ScriptedDialogs dialogs;
        // The parent folder is never created, so the export has to fail and report the full path.
        // The count of files afterwards also shows that nothing was left behind in the existing
        // folder.
        const QString nowhere = dir.filePath(QStringLiteral("없는 폴더/성적.htm"));
        dialogs.answerFile(nowhere).answer(platform::vbOK);
        w.MNUFile[3]->trigger();
        ASSERT_EQ(dialogs.calls().size(), 2u);
        expectMessage(dialogs.calls()[1],
                      QStringLiteral("성적표를 다른 형식으로 저장하지 못했습니다.\r\n\r\n") + nowhere
                          + QStringLiteral("\r\n파일을 저장할 폴더가 없습니다."),
                      QStringLiteral("Pellund"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    }

    // An empty sheet is refused before the file dialog opens, so the single recorded call is the
    // message itself.
    w.grdThis->clear();
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    w.MNUFile[3]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("성적표에 입력된 강의가 없습니다. 성적표를 확인해 주세요."),
                  QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
}

TEST_F(SheetExportTest, TheDialogOffersTheLastNameWithTheExtensionOfItsFirstEntry)
{
    // The dialog always opens at its spreadsheet entry: a web page's name kept from the last
    // export is offered as a spreadsheet's, so Enter does not replace the page.
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("성적.htm"));
    ScriptedDialogs dialogs;
    // The second argument picks the web page entry, counted from 1. Both exports share one script,
    // so the calls run file, message, file, message, and index 2 is the second file dialog.
    dialogs.answerFile(page, 2).answer(platform::vbOK);
    w.MNUFile[3]->trigger();
    dialogs.acceptOfferedFile().answer(platform::vbOK);
    w.MNUFile[3]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 4u);
    EXPECT_EQ(dialogs.calls()[0].file.fileName, QString());
    EXPECT_EQ(dialogs.calls()[2].file.filterIndex, 1);
    EXPECT_EQ(dialogs.calls()[2].file.fileName, dir.filePath(QStringLiteral("성적.xls")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"성적.htm", "성적.xls"}));
}

TEST_F(SheetExportTest, AnOldPageIsReplacedByANewFileNotWrittenOver)
{
    // The page is written beside the old one and put in its place, so a reader still holding
    // the old page (here a second name of the same file) keeps it whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("성적.htm"));
    const QString held = dir.filePath(QStringLiteral("held.htm"));
    writeBytes(path, "older page");
    // A hard link gives the old file a second name. Writing into the file in place would change
    // both names, whereas putting a new file under the path leaves the held one with its old
    // bytes.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(held).constData()), 0);
    ScriptedDialogs dialogs;
    dialogs.answerFile(path).answer(platform::vbOK);
    w.MNUFile[3]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(fileBytes(path), exportFile(w.grdThis->data(), labelsOf(w), w.gradestats));
    EXPECT_EQ(fileBytes(held), QByteArray("older page"));
    // Only the two known names may remain, so a temporary file left beside the page would fail
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"held.htm", "성적.htm"}));
}
