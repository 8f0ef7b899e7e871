// Reading the pasted cumulative-grades page: the worked page in both layouts and with every
// kind of line end, the edges of its lines as a table, the refusals, and pages refused whole
// because a number leaves its field's range.
#include "calculator/Pages.h"
#include "calculator/core/Transcript.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace calculator;

namespace {

// A row as the sheet shows it: every column, "-" where the row leaves a cell unwritten.
QStringList shown(const CourseRow &row)
{
    QStringList cells;
    for (const std::optional<QString> &c : row.cells)
        cells << (c ? *c : QStringLiteral("-"));
    return cells;
}

QStringList cells(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

GradeStats workedStats()
{
    GradeStats s = pages::workedStats();
    s.vtotalcredits = 9;
    s.vtotalgpacredits = 8;
    s.vtotalpoints = 17;
    s.vmajorcredits = 6;
    s.vmajorgpacredits = 6;
    s.vmajorpoints = 9;
    return s;
}

void expectWorked(const TranscriptResult &r)
{
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    const std::vector<CourseRow> &rows = r.transcript.rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(shown(rows[0]), cells({"2013-1학기", "033.019", "-", "대학 영어", "교양", "-", "2", "A0", "4.0", "-", "-"}));
    EXPECT_EQ(shown(rows[1]), cells({"2013-1학기", "041.001", "-", "체육 ", "교양", "-", "1", "S", "", "-", "-"}));
    EXPECT_EQ(shown(rows[2]), cells({"2012-2학기", "300.201", "-", "회로이론 ", "전필", "전기공학부", "3", "F", "0.0", "-", "-"}));
    EXPECT_EQ(shown(rows[3]), cells({"2012-2학기", "300.202", "-", "전자기학 ", "전필", "전기공학부", "3", "B0", "3.0", "-", "-"}));
    EXPECT_EQ((std::vector<bool>{rows[0].retakeMark, rows[1].retakeMark, rows[2].retakeMark, rows[3].retakeMark}),
              (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(r.transcript.stats, workedStats());
    EXPECT_TRUE(r.transcript.fCourseRead);
}

QString withLineEnds(QString text, const char *end)
{
    return text.replace(QStringLiteral("\r\n"), QString::fromLatin1(end));
}

} // namespace

TEST(Transcript, WorkedPageInBothLayoutsAndWithEveryLineEnd)
{
    for (const QString &page : {pages::workedBlank(), pages::workedTab()}) {
        ASSERT_FALSE(page.isEmpty());
        for (const char *end : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(testing::Message() << "line end " << QByteArray(end).toHex().constData()
                                            << (page.startsWith(QStringLiteral("MyVyr")) ? " tab layout" : " blank layout"));
            expectWorked(parseTranscript(withLineEnds(page, end)));
        }
    }
}

// Blanks at a line's end are not seen on a page and not typed alike: taken off, doubled or
// followed by a TAB on every line (the title line, the term lines, the course lines alike), the
// worked page in either layout reads as it does with the blanks it came with.
TEST(Transcript, WorkedPageReadsTheSameWhateverBlanksEndItsLines)
{
    const struct {
        const char *name;
        std::function<QString(const QString &)> end;
    } ends[] = {
        {"taken off", [](const QString &l) { QString t = l; while (t.endsWith(' ')) t.chop(1); return t; }},
        {"one more", [](const QString &l) { return l + QStringLiteral(" "); }},
        {"three more", [](const QString &l) { return l + QStringLiteral("   "); }},
        {"a TAB after them", [](const QString &l) { return l + QStringLiteral("\t"); }},
        {"taken off on every other line",
         [](const QString &l) { static int n = 0; return n++ % 2 ? l.trimmed() : l; }},
    };
    for (const QString &page : {pages::workedBlank(), pages::workedTab()}) {
        for (const auto &e : ends) {
            SCOPED_TRACE(testing::Message() << e.name << (page.startsWith(QStringLiteral("MyVyr")) ? " tab layout" : " blank layout"));
            QStringList lines = page.split(QStringLiteral("\r\n"));
            for (QString &l : lines)
                l = e.end(l);
            expectWorked(parseTranscript(lines.join(QStringLiteral("\r\n"))));
        }
    }
}

TEST(Transcript, SplitsAtEachKindOfLineEnd)
{
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines(QStringLiteral("a\r\rb\n")), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(splitLines(QStringLiteral("\n\r\n")), (QStringList{"", "", ""}));
}

// One course line under a regular semester and a table header.
struct LineCase {
    const char *name;
    const char *line;
    QStringList row;      // empty: the line is skipped
    bool retakeMark;
    qint32 totalcredits, totalgpacredits, totalscredits;
    double totalpoints;
    const char *leftOut = nullptr; // why a skipped line is named to the person; none: not named
};

const char *const kFields = "교과구분 다음의 칸이 과목 줄의 칸(학점, 성적 …)과 맞지 않습니다.";

TEST(Transcript, CourseLinesAsTheSheetGetsThem)
{
    const LineCase cases[] = {
        {"retake line", "033.019 대학 영어 교양 2 B+ 재수강 2012-1학기 ",
         cells({"2013-1학기", "033.019", "-", "대학 영어", "교양", "-", "2", "B+", "3.3", "재수강", "2012-1학기"}), false,
         2, 2, 0, 2 * 3.3},
        {"major retake line", "300.201 회로이론 전필 전기공학부 3 C+ 재수강 2012-2학기 ",
         cells({"2013-1학기", "300.201", "-", "회로이론 ", "전필", "전기공학부", "3", "C+", "2.3", "재수강", "2012-2학기"}), true,
         3, 3, 0, 3 * 2.3},
        {"B- keeps no mark", "033.020 작문 교양 3 B- - - ",
         cells({"2013-1학기", "033.020", "-", "작문 ", "교양", "-", "3", "B-", "2.7", "-", "-"}), false, 3, 3, 0, 3 * 2.7},
        {"capital in a title makes a letter line", "041.002 영어 A 교양 1 S - - ",
         cells({"2013-1학기", "041.002", "-", "영어 A", "교양", "-", "1", "S", "S", "-", "-"}), false, 1, 0, 1, 0},
        {"letter line of the wrong length", "041.003 체육A 교양 1 S ", {}, false, 0, 0, 0, 0, kFields},
        {"capital U", "041.004 체육U 교양 1 S ",
         cells({"2013-1학기", "041.004", "-", "체육U ", "교양", "-", "1", "U", "", "-", "-"}), true, 0, 0, 0, 0},
        {"major pass", "041.005 실습 전선 전기공학부 2 S - - - ",
         cells({"2013-1학기", "041.005", "-", "실습 ", "전선", "전기공학부", "2", "S", "", "-", "-"}), false, 2, 0, 2, 0},
        {"pass line too long", "041.006 실습 전선 전기공학부 2 S x y z w ", {}, false, 0, 0, 0, 0, kFields},
        {"capital U makes a pass line too long", "041.008 실습U 전선 전기공학부 2 S - - - ", {}, false, 0, 0, 0, 0,
         kFields},
        // A pass line with its major but without the three extra fields would be read as an
        // ordinary one, the major where the credits are looked for: it is left out instead.
        {"short major pass line", "041.009 실습 전선 전기공학부 2 S ", {}, false, 0, 0, 0, 0,
         "학점 칸이 숫자가 아닙니다: \"전기공학부\""},
        {"category word inside a title", "033.100 한국 교양 문화 교양 3 A0 - - ", {}, false, 0, 0, 0, 0, kFields},
        {"no category word", "033.101 세미나 3 A0 - - ", {}, false, 0, 0, 0, 0},
        {"course number with a letter first", "M33.019 대학 영어 교양 2 A0 - - ", {}, false, 0, 0, 0, 0},
        {"credits 2.5 count 2", "033.200 수학 교양 2.5 A0 - - ",
         cells({"2013-1학기", "033.200", "-", "수학 ", "교양", "-", "2.5", "A0", "4.0", "-", "-"}), false, 2, 2, 0, 2 * 4.0},
        {"credits 3.5 count 4", "033.201 물리 교양 3.5 A0 - - ",
         cells({"2013-1학기", "033.201", "-", "물리 ", "교양", "-", "3.5", "A0", "4.0", "-", "-"}), false, 4, 4, 0, 4 * 4.0},
        {"credits that are no number", "033.202 화학 교양 x A0 - - ", {}, false, 0, 0, 0, 0,
         "학점 칸이 숫자가 아닙니다: \"x\""},
        {"a blank too many moves the fields", "033.207 화학 교양 2  A0 - - ", {}, false, 0, 0, 0, 0,
         "학점 칸이 숫자가 아닙니다: \"\""},
        {"a grade that is no grade", "033.208 국어 교양 3 A - - ", {}, false, 0, 0, 0, 0,
         "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"A\""},
        {"a course line that ends at its category", "033.209 국어 교양", {}, false, 0, 0, 0, 0, kFields},
        // Full-width digits are digits, wherever the reader takes a number: the cells keep the
        // page's text, the figures count it.
        {"full-width credits", "033.203 생물 교양 ３ B0 - - ",
         cells({"2013-1학기", "033.203", "-", "생물 ", "교양", "-", "３", "B0", "3.0", "-", "-"}), false, 3, 3, 0, 3 * 3.0},
        {"full-width credits 2.5 count 2", "033.204 지구 교양 ２．５ A0 - - ",
         cells({"2013-1학기", "033.204", "-", "지구 ", "교양", "-", "２．５", "A0", "4.0", "-", "-"}), false, 2, 2, 0, 2 * 4.0},
        {"full-width course number", "０３３.２０５ 천문 교양 1 S ",
         cells({"2013-1학기", "０３３.２０５", "-", "천문 ", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"points where the grade stands", "033.206 A 교양 2 ３．５ - - ", {}, false, 0, 0, 0, 0,
         "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"３．５\""},
        // Before the mend these lines stopped the old program: a "*" of the page's own left the
        // line without its title or without any back field.
        {"page's own star after the number", "033.300* 교양 1 S ", {}, false, 0, 0, 0, 0,
         "교과목번호와 교과목명을 읽을 수 없습니다."},
        {"page's own stars before the category", "041.007 a** 교양 1 S ", {}, false, 0, 0, 0, 0, kFields},
        // Blanks at a line's end: the line means what it means with its one closing blank.
        {"letter line without its end blank", "033.020 대학 글쓰기 교양 2 B0 - -",
         cells({"2013-1학기", "033.020", "-", "대학 글쓰기", "교양", "-", "2", "B0", "3.0", "-", "-"}), false, 2, 2, 0, 2 * 3.0},
        {"major line without its end blank", "300.201 회로이론 전필 전기공학부 3 A- - -",
         cells({"2013-1학기", "300.201", "-", "회로이론 ", "전필", "전기공학부", "3", "A-", "3.7", "-", "-"}), false, 3, 3, 0,
         3 * 3.7},
        {"major line with three end blanks and a TAB", "300.202 전자기학 전필 전기공학부 3 C0 - -   \t",
         cells({"2013-1학기", "300.202", "-", "전자기학 ", "전필", "전기공학부", "3", "C0", "2.0", "-", "-"}), true, 3, 3, 0,
         3 * 2.0},
        {"retake line without its end blank is no term line", "300.201 회로이론 전필 전기공학부 3 A- 재수강 2012-2학기",
         cells({"2013-1학기", "300.201", "-", "회로이론 ", "전필", "전기공학부", "3", "A-", "3.7", "재수강", "2012-2학기"}), false,
         3, 3, 0, 3 * 3.7},
        {"retake line ending in two blanks is no term line", "033.019 대학 영어 교양 2 B+ 재수강 2012-1학기  ",
         cells({"2013-1학기", "033.019", "-", "대학 영어", "교양", "-", "2", "B+", "3.3", "재수강", "2012-1학기"}), false, 2, 2, 0,
         2 * 3.3},
        {"pass line without its end blank", "041.001 체육 교양 1 S",
         cells({"2013-1학기", "041.001", "-", "체육 ", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"major pass line without its end blank", "041.005 실습 전선 전기공학부 2 S - - -",
         cells({"2013-1학기", "041.005", "-", "실습 ", "전선", "전기공학부", "2", "S", "", "-", "-"}), false, 2, 0, 2, 0},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TranscriptResult r = parseTranscript(pages::page(
            {pages::semester("2013-1학기"), pages::tableHeader(), QString::fromUtf8(c.line),
             QStringLiteral("033.999 남은 과목 교양 3 A+ - - ")}));
        ASSERT_TRUE(r.ok());
        const std::vector<CourseRow> &rows = r.transcript.rows;
        // The line after it is always read: a line that does not fit is skipped alone.
        ASSERT_EQ(rows.size(), c.row.isEmpty() ? 1u : 2u);
        const std::vector<LeftOutLine> &left = r.transcript.leftOut;
        ASSERT_EQ(left.size(), c.leftOut ? 1u : 0u);
        if (c.leftOut) {
            EXPECT_EQ(left[0].number, 4);
            EXPECT_EQ(left[0].text, QString::fromUtf8(c.line).trimmed());
            EXPECT_EQ(left[0].reason, QString::fromUtf8(c.leftOut));
        }
        EXPECT_EQ(shown(rows.back())[1], QStringLiteral("033.999"));
        // No course line is taken for a term line, whatever it ends in.
        EXPECT_EQ(shown(rows.back())[0], QStringLiteral("2013-1학기"));
        EXPECT_EQ(r.transcript.stats.semestercount, 1);
        const GradeStats &s = r.transcript.stats;
        EXPECT_EQ(s.totalcredits - 3, c.totalcredits);
        EXPECT_EQ(s.totalgpacredits - 3, c.totalgpacredits);
        EXPECT_EQ(s.totalscredits, c.totalscredits);
        EXPECT_DOUBLE_EQ(s.totalpoints, c.totalpoints + 3 * 4.3);
        if (!c.row.isEmpty()) {
            EXPECT_EQ(shown(rows[0]), c.row);
            EXPECT_EQ(rows[0].retakeMark, c.retakeMark);
        }
    }
}

// A line that begins with a number, ends in "학기" and names no category word is a term only
// when it is one word, as a term typed without its label is; with more words it may be a
// course line of another layout, and no blanks at its end make it a term.
TEST(Transcript, NumberedLineEndingInATermIsATermOnlyAsOneWord)
{
    const struct {
        const char *line;
        const char *termAfter; // the term of the course under it
        qint32 semestercount;
    } cases[] = {
        {"2013-2학기", "2013-2학기", 2},
        {"2013-여름학기", "2013-여름학기", 1},
        {"033.019 대학영어 2 B+ 재수강 2012-1학기", "2013-1학기", 1},
    };
    for (const auto &c : cases) {
        for (const char *end : {"", " ", "  ", "   "}) {
            SCOPED_TRACE(testing::Message() << c.line << " with " << strlen(end) << " end blanks");
            const TranscriptResult r = parseTranscript(pages::page(
                {pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.001 가 교양 3 A+ - - "),
                 QString::fromUtf8(c.line) + QString::fromLatin1(end), QStringLiteral("033.002 나 교양 2 B0 - - ")}));
            ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
            ASSERT_EQ(r.transcript.rows.size(), 2u);
            EXPECT_TRUE(r.transcript.leftOut.empty());
            EXPECT_EQ(*r.transcript.rows[0][When], QStringLiteral("2013-1학기"));
            EXPECT_EQ(*r.transcript.rows[1][When], QString::fromUtf8(c.termAfter));
            EXPECT_EQ(r.transcript.stats.semestercount, c.semestercount);
        }
    }
}

TEST(Transcript, OnlyTheFirstTwoRegularSemestersAreRecent)
{
    const TranscriptResult r = parseTranscript(pages::page({
        QStringLiteral("033.000 앞줄 교양 3 A+ - - "), // before any table header: not a course
        pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.001 가 교양 3 A+ - - "),
        pages::semester("2012-여름학기"), pages::tableHeader(), QStringLiteral("033.002 나 교양 3 B0 - - "),
        pages::semester("2012-2학기"), pages::tableHeader(), QStringLiteral("033.003 다 교양 2 C+ - - "),
        pages::semester("2012-1학기"), pages::tableHeader(), QStringLiteral("033.004 라 교양 3 A0 - - "),
    }));
    ASSERT_TRUE(r.ok());
    const GradeStats &s = r.transcript.stats;
    EXPECT_EQ(r.transcript.rows.size(), 4u);
    EXPECT_EQ(s.semestercount, 3);
    EXPECT_EQ(s.recentcredits, 5);
    EXPECT_DOUBLE_EQ(s.recentpoints, 3 * 4.3 + 2 * 2.3);
    EXPECT_EQ(s.totalcredits, 11);
    EXPECT_EQ(*r.transcript.rows[1][When], QStringLiteral("2012-여름학기"));
    EXPECT_EQ(recentAverageLabel(s), QStringLiteral("최근 2개 정규학기 평균평점 : 3.5"));
}

TEST(Transcript, PassFailPageCountsNoAverage)
{
    const TranscriptResult r = parseTranscript(pages::page(
        {pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("041.001 체육 교양 1 S "),
         QStringLiteral("041.002 봉사 교양 2 U "), pages::semester("2012-2학기"), pages::tableHeader(),
         QStringLiteral("041.003 실습 전선 전기공학부 2 S - - - ")}));
    ASSERT_TRUE(r.ok());
    const GradeStats &s = r.transcript.stats;
    EXPECT_EQ(r.transcript.rows.size(), 3u);
    EXPECT_EQ(s.totalcredits, 3);
    EXPECT_EQ(s.majorcredits, 2);
    EXPECT_EQ(s.totalscredits, 3);
    EXPECT_EQ(s.majorscredits, 2);
    EXPECT_EQ(s.totalgpacredits, 0);
    EXPECT_FALSE(averageText(s.totalpoints, s.totalgpacredits));
    EXPECT_FALSE(recentAverageLabel(s));
    EXPECT_FALSE(r.transcript.fCourseRead);
}

TEST(Transcript, RefusedTexts)
{
    const struct {
        const char *name;
        QString text;
        QString message;
    } cases[] = {
        {"nine characters", QStringLiteral("전체성적 조회 도"), kNoDataMessage},
        {"empty", QString(), kNoDataMessage},
        {"another page", QStringLiteral("수강신청 내역\r\n") + pages::tableHeader(),
         wrongPageMessage(kLacksPageHeader + QStringLiteral("\r\n첫 줄: \"수강신청 내역\"\r\n"
                                                            "1번째 낱말이 \"수강신청\"입니다(제목 줄에는 \"전체성적\")."))},
        {"the header alone", QStringLiteral("전체성적 조회   도움말       "), wrongPageMessage(kLacksSemesterLine)},
        {"the header alone without its end blanks", QStringLiteral("전체성적 조회   도움말"), wrongPageMessage(kLacksSemesterLine)},
        // Blanks at the header's end do not count: what is missing is the rest of the page.
        {"header with one blank less at its end", QStringLiteral("전체성적 조회   도움말      \r\nx"),
         wrongPageMessage(kLacksSemesterLine)},
        {"the header and a semester", pages::page({pages::semester("2013-1학기")}), wrongPageMessage(kLacksTableHeader)},
        {"a table without a course",
         pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("합계 3 학점")}),
         wrongPageMessage(kLacksCourseRows)},
        // Numbers that leave their field's range: the old runtime stopped half way through.
        {"credits beyond 16 bits",
         pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.019 가 교양 40000 A0 - - ")}),
         wrongPageMessage(QStringLiteral("4번째 줄 \"033.019 가 교양 40000 A0 - -\": 학점이나 평점, 또는 그 합이 "
                                         "학점계산기가 셀 수 있는 범위를 넘습니다."))},
        {"credits rounding past 16 bits",
         pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.019 가 교양 32767.5 A0 - - ")}),
         wrongPageMessage(QStringLiteral("4번째 줄 \"033.019 가 교양 32767.5 A0 - -\": 학점이나 평점, 또는 그 합이 "
                                         "학점계산기가 셀 수 있는 범위를 넘습니다."))},
        {"F credits past 16 bits",
         pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.019 가 교양 20000 F - - "),
                      QStringLiteral("033.020 나 교양 20000 F - - ")}),
         wrongPageMessage(QStringLiteral("5번째 줄 \"033.020 나 교양 20000 F - -\": 학점이나 평점, 또는 그 합이 "
                                         "학점계산기가 셀 수 있는 범위를 넘습니다."))},
        // Points past every number could only come from a grade field that is no grade: such a
        // line is not read, and a page of nothing else has no course to read.
        {"points past every number",
         pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.019 A 교양 30000 1E308 - - ")}),
         wrongPageMessage(kLacksCourseRows + QStringLiteral("\r\n4번째 줄 \"033.019 A 교양 30000 1E308 - -\": "
                                                            "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"1E308\""))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TranscriptResult r = parseTranscript(c.text);
        EXPECT_EQ(r.refusal, c.message);
        EXPECT_TRUE(r.transcript.rows.empty());
        EXPECT_EQ(r.transcript.stats, GradeStats());
    }
    // The widest credits that fit are read.
    const TranscriptResult widest = parseTranscript(
        pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.019 가 교양 32767 A0 - - ")}));
    ASSERT_TRUE(widest.ok());
    EXPECT_EQ(widest.transcript.stats.totalcredits, 32767);
}
