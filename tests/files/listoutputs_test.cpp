// The plain forms of the timetable list: text-list lines, the course-number copy's alternation
// and the semester folders' names.
#include "files/core/ListOutputs.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// The columns after the first pair are named in the order in which the row's cells follow, so a
// change of column order has to touch both.
const QString kHeader =
    QStringLiteral("교과목번호(강좌번호) / 강좌명 / 담당교수명 / 학년 / 분류 / 학점 / 강의시간 / 강의실");

TEST(TextList, RowLinesJoinTheFirstTwoColumnsByATabAndTheRestBySlashes)
{
    // Nine cells give one tab and seven " / " separators. Empty cells are not skipped: the last
    // case, all empty, is still the tab followed by all seven.
    const struct {
        QStringList cells;
        QString line;
    } cases[] = {
        {{"3001.012", "001", "자료구조", "김민수", "2", "전공", "3학점", "화1-1.5", "043-101"},
         "3001.012\t001 / 자료구조 / 김민수 / 2 / 전공 / 3학점 / 화1-1.5 / 043-101"},
        // A user-defined block: empty professor between two separators.
        {{"999.999", "003", "동아리", "", "사용자", "정의", "0학점", "금7", "학생회관"},
         "999.999\t003 / 동아리 /  / 사용자 / 정의 / 0학점 / 금7 / 학생회관"},
        {{"", "", "", "", "", "", "", "", ""}, "\t /  /  /  /  /  /  / "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::textListRow(c.cells), c.line);
}

TEST(TextList, TwoCoursesGiveSixCrLfLinesInUtf8)
{
    const QList<files::ListCells> rows = {
        {"1", "001", "가", "갑", "1", "교양", "2학점", "월1", "A"},
        {"2", "002", "나", "을", "2", "전공", "3학점", "화2", "B"},
    };
    const QByteArray file = files::textListFile(rows);
    const QString text = QString::fromUtf8(file);
    // The header is followed by two blank lines, the courses are one blank line apart, and the
    // last one ends with a line break too.
    EXPECT_EQ(text, kHeader + "\r\n\r\n\r\n1\t001 / 가 / 갑 / 1 / 교양 / 2학점 / 월1 / A\r\n\r\n"
                              "2\t002 / 나 / 을 / 2 / 전공 / 3학점 / 화2 / B\r\n");
    EXPECT_EQ(text.split(QStringLiteral("\r\n")).size(), 7); // six lines and the empty rest
    // Checked on the raw bytes, since a byte order mark could go unseen in the decoded text.
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));
}

// The function keeps no memory of the last press: the clipboard text passed in decides, so copying
// something else in between starts again at the course number.
TEST(CourseNumberCopy, ClipboardDecidesWhatComesNext)
{
    const QString course = QStringLiteral("3001.012");
    const QString courseHint = QStringLiteral("Tavolin 1.6B :: 교과목번호 3001.012 - 클립보드에 복사함 (한 번 더 "
                                              "CTRL+C를 누르시면 강좌번호가 복사됩니다.)");
    const QString coursePlain = QStringLiteral("Tavolin 1.6B :: 교과목번호 3001.012 - 클립보드에 복사함");
    // Only a clipboard equal to the whole course number leads to the section; "3001.01" is a mere
    // beginning of "3001.012" and gives the course again. The sections "01" and "" are passed over
    // even after the course and get the status without the hint, while "001" and "0012" get the
    // hint.
    const struct {
        QString clipboard, section, text, status;
    } cases[] = {
        {"", "001", course, courseHint},
        {course, "001", "001", QStringLiteral("Tavolin 1.6B :: 강좌번호 001 - 클립보드에 복사함")},
        {"001", "001", course, courseHint},
        {course, "01", course, coursePlain},
        {course, "", course, coursePlain},
        {"3001.01", "0012", course, courseHint},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString() + " / " + c.section.toStdString());
        const files::ClipboardCopy copy = files::courseNumberCopy(c.clipboard, course, c.section);
        EXPECT_EQ(copy.text, c.text);
        EXPECT_EQ(copy.status, c.status);
    }
}

TEST(SemesterFolders, TermFolderFromTheListOrTheCatalogue)
{
    // The last digit is the term and the rest the year: 20143 splits into 2014 and 3, the summer
    // term. Digits 3 and 4 have names of their own, while one without a name, as in 20157, is
    // printed as a number.
    const struct {
        qint32 code;
        const char *name;
    } codes[] = {{20141, "2014년 1학기"}, {20142, "2014년 2학기"}, {20143, "2014년 여름학기"},
                 {20144, "2014년 겨울학기"}, {20157, "2015년 7학기"}};
    for (const auto &c : codes)
        EXPECT_EQ(files::termFolderName(c.code), QString::fromUtf8(c.name));
    // The catalogue's form has the year and term apart, with S and W where the list's code has 3
    // and 4. Both forms must give the same name, or one term would get two folders.
    const struct {
        const char *term, *name;
    } terms[] = {{"1", "2014년 1학기"}, {"2", "2014년 2학기"}, {"S", "2014년 여름학기"}, {"W", "2014년 겨울학기"}};
    for (const auto &t : terms)
        EXPECT_EQ(files::termFolderName(QStringLiteral("2014"), QString::fromUtf8(t.term)), QString::fromUtf8(t.name));
}

TEST(SemesterFolders, NamesInstructionAndReport)
{
    // The professor is part of the name, so courses of one title under different professors get
    // separate folders. The brackets stay when there is no professor.
    EXPECT_EQ(files::courseFolderName("자료구조", "김민수"), QStringLiteral("자료구조 (김민수)"));
    EXPECT_EQ(files::courseFolderName("동아리", ""), QStringLiteral("동아리 ()"));
    EXPECT_EQ(files::folderInstruction(QStringLiteral("2014년 1학기")),
              QStringLiteral("[2014년 1학기]와 그 아래에 강의명들로 폴더들을 선택하신 폴더에 만듭니다. (기존의 폴더가 "
                             "있다면 무시합니다.)"));
    // An empty list of failures is what turns the report into the completion text.
    EXPECT_EQ(files::foldersReport({}), QStringLiteral("폴더 생성이 완료되었습니다."));
    // The names are printed as given, one to a line and in the order passed in, with no line break
    // after the last.
    EXPECT_EQ(files::foldersReport({"a/b (x)", ". ()"}),
              QStringLiteral("다음 폴더를 만들 수 없었습니다.\r\na/b (x)\r\n. ()"));
}

} // namespace
