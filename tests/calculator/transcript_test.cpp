// Reading the pasted cumulative-grades page: the worked page in both layouts, with every kind of
// line end and with the portal's table header in each layout, the edges of its lines as a table,
// the last line of a page in the tab layout, the refusals, and pages refused whole because a
// number leaves its field's range.
#include "calculator/Pages.h"
#include "calculator/core/Transcript.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QFile>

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

// The portal prints the table's header with further columns, the last of which ends in "학기".
// In each layout a page has, the header starts a table and never becomes a term: every course
// keeps its own term, and the first two regular terms give the recent average.
TEST(Transcript, PortalsTableHeaderIsAHeaderInEveryLayout)
{
    const QString portal = QStringLiteral("교과목번호 교과목명 교과구분 전공 학점 성적 재수강 기이수학기");
    const QString tabbed = QString(portal).replace(QLatin1Char(' '), QLatin1Char('\t'));
    const struct {
        const char *name;
        QString page;
        QString header;
    } cases[] = {
        {"blank layout", pages::workedBlank(), portal},
        {"blank layout, two blanks after it", pages::workedBlank(), portal + QStringLiteral("  ")},
        {"blank layout, TABs between its columns", pages::workedBlank(), tabbed},
        {"blank layout, runs of blanks and a TAB after it", pages::workedBlank(),
         QString(portal).replace(QLatin1Char(' '), QStringLiteral("   ")) + QStringLiteral("\t")},
        {"blank layout, a blank before it", pages::workedBlank(), QStringLiteral(" ") + portal},
        {"tab layout", pages::workedTab(), tabbed},
        {"tab layout, a TAB after it", pages::workedTab(), tabbed + QStringLiteral("\t")},
        {"tab layout, two blanks after it", pages::workedTab(), tabbed + QStringLiteral("  ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = c.page.split(QStringLiteral("\r\n"));
        int headers = 0;
        for (QString &l : lines)
            if (l.startsWith(QStringLiteral("교과목번호"))) {
                l = c.header;
                ++headers;
            }
        ASSERT_EQ(headers, 2);
        const TranscriptResult r = parseTranscript(lines.join(QStringLiteral("\r\n")));
        expectWorked(r);
        EXPECT_EQ(recentAverageLabel(r.transcript.stats), QStringLiteral("최근 2개 정규학기 평균평점 : 2.12"));
    }
}

// A page in the tab layout is the blank layout under an extra first line: its last line is one
// course, counted once, whether its fields are parted by TABs, blanks or both.
TEST(Transcript, LastLineOfATabPageCountsOnce)
{
    const char *const lastLines[] = {
        "300.203\t신호\t전필\t전기공학부\t2\tF\t-\t-",
        "300.203 신호 전필 전기공학부 2 F - - ",
        "300.203 \t신호 \t전필 \t전기공학부 \t2 \tF \t- \t- ",
        "300.203\t신호\t전필\t전기공학부\t2 \tF\t-\t-\t",
    };
    auto check = [](const char *last) {
        const TranscriptResult r = parseTranscript(pages::workedTab() + QStringLiteral("\r\n") + QString::fromUtf8(last));
        ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
        ASSERT_EQ(r.transcript.rows.size(), 5u);
        EXPECT_EQ(shown(r.transcript.rows[4]),
                  cells({"2012-2학기", "300.203", "-", "신호 ", "전필", "전기공학부", "2", "F", "0.0", "-", "-"}));
        EXPECT_TRUE(r.transcript.leftOut.empty());
        // The worked page's 9 credits and 2 more, 5 of them F; the F course in the second of the
        // two recent terms.
        GradeStats s = workedStats();
        s.totalcredits = s.vtotalcredits = 11;
        s.totalgpacredits = s.vtotalgpacredits = 10;
        s.majorcredits = s.vmajorcredits = 8;
        s.majorgpacredits = s.vmajorgpacredits = 8;
        s.fcredits = 5;
        s.recentcredits = 10;
        EXPECT_EQ(r.transcript.stats, s);
        EXPECT_TRUE(fCoursesMessage(r.transcript.stats).endsWith(QStringLiteral("실제 이수학점은 [6] 입니다.")));
    };
    for (const char *last : lastLines) {
        SCOPED_TRACE(last);
        check(last);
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
const char *const kNoRetakeFields = "성적 다음에 재수강, 기이수학기 두 칸이 없습니다(재수강이 아니면 \"- -\").";
const char *const kNoCategory =
    "교과구분 칸(교양, 전선, 전필, 일선, 전탐, 교직, 대학원 가운데 하나를 앞뒤를 띄어 적은 칸)이 없습니다.";
#define kHalfCredits(field)                                                                                            \
    "학점 칸이 정수가 아닙니다: \"" field "\". 학점계산기의 합계는 정수 학점만 셀 수 있어, 이 과목을 넣으면 합계가 성적표의 "   \
    "학점과 맞지 않게 됩니다."
#define kNegativeCredits(field) "학점 칸이 0보다 작은 수입니다: \"" field "\". 학점은 0 이상의 수입니다."

// One course line read between a term and its table header and a course after it; a case that
// fails stops only itself.
void checkLine(const LineCase &c)
{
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
        EXPECT_EQ(left[0].text, QString::fromUtf8(c.line).replace(QLatin1Char('\t'), QLatin1Char(' ')).trimmed());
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
        {"U course", "041.004 체육 교양 1 U ",
         cells({"2013-1학기", "041.004", "-", "체육 ", "교양", "-", "1", "U", "", "-", "-"}), true, 0, 0, 0, 0},
        {"U course with its two empty fields", "041.010 체육 교양 1 U - - ",
         cells({"2013-1학기", "041.010", "-", "체육 ", "교양", "-", "1", "U", "", "-", "-"}), true, 0, 0, 0, 0},
        {"major pass", "041.005 실습 전선 전기공학부 2 S - - - ",
         cells({"2013-1학기", "041.005", "-", "실습 ", "전선", "전기공학부", "2", "S", "", "-", "-"}), false, 2, 0, 2, 0},
        {"pass line too long", "041.006 실습 전선 전기공학부 2 S x y z w ", {}, false, 0, 0, 0, 0,
         "성적 다음에 칸이 더 있습니다: \"w\""},
        {"U makes a pass line too long", "041.008 실습 전선 전기공학부 2 U - - - ", {}, false, 0, 0, 0, 0,
         "성적 다음에 칸이 더 있습니다: \"-\""},
        // A pass line with its major and nothing after the grade, as the ordinary pass line has:
        // its fields say which is the major and which the credits.
        {"short major pass line", "041.009 실습 전선 전기공학부 2 S ",
         cells({"2013-1학기", "041.009", "-", "실습 ", "전선", "전기공학부", "2", "S", "", "-", "-"}), false, 2, 0, 2, 0},
        // The category is the line's last category word; one before it is the title's.
        {"category word inside a title", "033.100 한국 교양 문화 교양 3 A0 - - ",
         cells({"2013-1학기", "033.100", "-", "한국 교양 문화", "교양", "-", "3", "A0", "4.0", "-", "-"}), false, 3, 3, 0,
         3 * 4.0},
        {"a title that is a category word", "041.269 교양 교양 2 F - - ",
         cells({"2013-1학기", "041.269", "-", "교양 ", "교양", "-", "2", "F", "0.0", "-", "-"}), true, 2, 2, 0, 0},
        {"a major course whose title is a category word", "300.269 전필 전필 전기공학부 3 B+ - - ",
         cells({"2013-1학기", "300.269", "-", "전필 ", "전필", "전기공학부", "3", "B+", "3.3", "-", "-"}), false, 3, 3, 0,
         3 * 3.3},
        // A numbered line under a table header is taken whole or named, never dropped.
        {"no category word", "033.101 세미나 3 A0 - - ", {}, false, 0, 0, 0, 0, kNoCategory},
        {"category typed as two words", "033.103 독서 교양 필수 2 B+ - - ", {}, false, 0, 0, 0, 0,
         "교과구분이 두 낱말입니다: \"교양 필수\". 교과구분은 \"교양\"처럼 한 낱말입니다."},
        {"required major course without its major", "300.212 전자기학 전필 3 A+ - - ", {}, false, 0, 0, 0, 0,
         "교과구분이 \"전필\"인데 그 다음에 전공 칸이 없습니다."},
        {"elective major pass course without its major", "300.213 실습 전선 2 S ", {}, false, 0, 0, 0, 0,
         "교과구분이 \"전선\"인데 그 다음에 전공 칸이 없습니다."},
        {"major of two words", "300.214 회로 전필 전기 공학부 3 A0 - - ", {}, false, 0, 0, 0, 0,
         "교과구분과 학점 사이에 전공 한 칸보다 많은 칸이 있습니다: \"전기 공학부\""},
        // The field named is the one that is wrong as it stands on the line.
        {"lower-case grade after the major", "300.210 신호처리 전필 전기공학부 3 a+ - - ", {}, false, 0, 0, 0, 0,
         "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"a+\""},
        {"a field too many after the grade", "033.022 작문 교양 2 A0 - - - ", {}, false, 0, 0, 0, 0,
         "성적 다음에 칸이 더 있습니다: \"-\""},
        {"no retake fields", "033.023 작문 교양 2 A0", {}, false, 0, 0, 0, 0, kNoRetakeFields},
        {"credits and grade swapped", "033.024 국어 교양 B0 2 - - ", {}, false, 0, 0, 0, 0,
         "학점 칸이 숫자가 아닙니다: \"B0\""},
        {"no grade after the credits", "300.215 실험 전필 전기공학부 3", {}, false, 0, 0, 0, 0, "학점 다음에 성적 칸이 없습니다."},
        // A TAB or a run of blanks parts fields as one blank does, before, between and after them.
        {"TABs between the fields", "033.030\t대학 글쓰기\t교양\t3\tA0\t-\t-",
         cells({"2013-1학기", "033.030", "-", "대학 글쓰기", "교양", "-", "3", "A0", "4.0", "-", "-"}), false, 3, 3, 0, 3 * 4.0},
        {"a credits cell with a blank inside its TAB field", "300.211\t제어공학\t전필\t전기공학부\t3 \tA0\t-\t-",
         cells({"2013-1학기", "300.211", "-", "제어공학 ", "전필", "전기공학부", "3", "A0", "4.0", "-", "-"}), false, 3, 3, 0,
         3 * 4.0},
        {"runs of blanks and TABs", "033.031   대학  영어 \t 교양   2  B0 -  - \t ",
         cells({"2013-1학기", "033.031", "-", "대학 영어", "교양", "-", "2", "B0", "3.0", "-", "-"}), false, 2, 2, 0, 2 * 3.0},
        {"blanks before the number", "   033.034 수학 교양 3 A+ - - ",
         cells({"2013-1학기", "033.034", "-", "수학 ", "교양", "-", "3", "A+", "4.3", "-", "-"}), false, 3, 3, 0, 3 * 4.3},
        {"a TAB before the number", "\t300.216 회로이론 전필 전기공학부 3 B+ 재수강 2012-2학기",
         cells({"2013-1학기", "300.216", "-", "회로이론 ", "전필", "전기공학부", "3", "B+", "3.3", "재수강", "2012-2학기"}), false,
         3, 3, 0, 3 * 3.3},
        // The newer course numbers begin with capital letters.
        {"course number with a letter first", "M33.019 대학 영어 교양 2 A0 - - ",
         cells({"2013-1학기", "M33.019", "-", "대학 영어", "교양", "-", "2", "A0", "4.0", "-", "-"}), false, 2, 2, 0, 2 * 4.0},
        {"course number of the newer form", "M1522.000100 프로그래밍 전필 컴퓨터공학부 3 A0 - -",
         cells({"2013-1학기", "M1522.000100", "-", "프로그래밍 ", "전필", "컴퓨터공학부", "3", "A0", "4.0", "-", "-"}), false, 3, 3,
         0, 3 * 4.0},
        // The figures count whole credits: a course of a half credit would stand on the sheet
        // beside sums that do not hold it, and is named. Credits are never below 0.
        {"credits 2.5", "033.200 수학 교양 2.5 A0 - - ", {}, false, 0, 0, 0, 0, kHalfCredits("2.5")},
        {"credits 0.5", "041.001 체육 교양 0.5 A0 - - ", {}, false, 0, 0, 0, 0, kHalfCredits("0.5")},
        {"credits 3.5 of a pass course", "033.201 물리 교양 3.5 S ", {}, false, 0, 0, 0, 0, kHalfCredits("3.5")},
        {"credits 3.0", "033.210 물리 교양 3.0 A0 - - ",
         cells({"2013-1학기", "033.210", "-", "물리 ", "교양", "-", "3.0", "A0", "4.0", "-", "-"}), false, 3, 3, 0, 3 * 4.0},
        {"credits below 0", "300.201 회로이론 교양 -3 B0 - - ", {}, false, 0, 0, 0, 0, kNegativeCredits("-3")},
        {"credits below 0 of a major pass course", "300.202 실습 전선 전기공학부 -1 S ", {}, false, 0, 0, 0, 0,
         kNegativeCredits("-1")},
        {"credits of 0", "041.003 채플 교양 0 S ",
         cells({"2013-1학기", "041.003", "-", "채플 ", "교양", "-", "0", "S", "", "-", "-"}), false, 0, 0, 0, 0},
        // A numbering put before a course line is no part of it: the course is read from its
        // number on, or named with its own wrong field.
        {"a numbering before a whole course line", "1. 300.203 회로이론 전필 전기공학부 3 A0 - -",
         cells({"2013-1학기", "300.203", "-", "회로이론 ", "전필", "전기공학부", "3", "A0", "4.0", "-", "-"}), false, 3, 3, 0,
         3 * 4.0},
        {"a numbering before a line with a wrong grade", "1. 300.201 회로이론 전필 전기공학부 3 a0 - -", {}, false, 0, 0, 0, 0,
         "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"a0\""},
        {"a numbering before a pass line with a wrong grade", "2) 300.202 전자기학 전필 전기공학부 3 P", {}, false, 0, 0, 0, 0,
         "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"P\""},
        {"credits that are no number", "033.202 화학 교양 x A0 - - ", {}, false, 0, 0, 0, 0,
         "학점 칸이 숫자가 아닙니다: \"x\""},
        {"two blanks part fields as one", "033.207 화학 교양 2  A0 - - ",
         cells({"2013-1학기", "033.207", "-", "화학 ", "교양", "-", "2", "A0", "4.0", "-", "-"}), false, 2, 2, 0, 2 * 4.0},
        {"a grade that is no grade", "033.208 국어 교양 3 A - - ", {}, false, 0, 0, 0, 0,
         "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"A\""},
        {"a course line that ends at its category", "033.209 국어 교양", {}, false, 0, 0, 0, 0, kFields},
        // Full-width digits are digits, wherever the reader takes a number: the cells keep the
        // page's text, the figures count it.
        {"full-width credits", "033.203 생물 교양 ３ B0 - - ",
         cells({"2013-1학기", "033.203", "-", "생물 ", "교양", "-", "３", "B0", "3.0", "-", "-"}), false, 3, 3, 0, 3 * 3.0},
        {"full-width credits 2.5", "033.204 지구 교양 ２．５ A0 - - ", {}, false, 0, 0, 0, 0, kHalfCredits("２．５")},
        {"full-width course number", "０３３.２０５ 천문 교양 1 S ",
         cells({"2013-1학기", "０３３.２０５", "-", "천문 ", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"points where the grade stands", "033.206 A 교양 2 ３．５ - - ", {}, false, 0, 0, 0, 0,
         "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"３．５\""},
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
        checkLine(c);
    }
}

// A course is read by its fields: its grade field alone says whether it is graded or passed or
// failed, and a title's letters, signs and spaces are the title's, whatever they are.
TEST(Transcript, ACourseIsReadByItsFieldsWhateverItsTitleHolds)
{
    const LineCase cases[] = {
        // A capital U in a pass course's title.
        {"UNIX", "041.073 UNIX 실습 교양 1 S",
         cells({"2013-1학기", "041.073", "-", "UNIX 실습", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"U of a pass course with its two empty fields", "041.004 GUI 교양 1 S - - ",
         cells({"2013-1학기", "041.004", "-", "GUI ", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"U of a major's pass course", "041.008 UX 실습 전선 전기공학부 2 S - - - ",
         cells({"2013-1학기", "041.008", "-", "UX 실습", "전선", "전기공학부", "2", "S", "", "-", "-"}), false, 2, 0, 2, 0},
        // A capital A, B, C, D or F in a pass or fail course's title.
        {"AI", "041.070 AI 입문 교양 1 S",
         cells({"2013-1학기", "041.070", "-", "AI 입문", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"CAD, a major's", "400.290 CAD 실습 전선 전기공학부 1 S",
         cells({"2013-1학기", "400.290", "-", "CAD 실습", "전선", "전기공학부", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"BASIC failed", "041.071 BASIC 프로그래밍 교양 2 U",
         cells({"2013-1학기", "041.071", "-", "BASIC 프로그래밍", "교양", "-", "2", "U", "", "-", "-"}), true, 0, 0, 0, 0},
        {"C with two empty fields", "041.072 C 프로그래밍 교양 1 S - - ",
         cells({"2013-1학기", "041.072", "-", "C 프로그래밍", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"영어 A", "041.002 영어 A 교양 1 S - - ",
         cells({"2013-1학기", "041.002", "-", "영어 A", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        {"a graded course's title with U and S", "033.070 UNIX SQL 교양 3 B0 - - ",
         cells({"2013-1학기", "033.070", "-", "UNIX SQL", "교양", "-", "3", "B0", "3.0", "-", "-"}), false, 3, 3, 0, 3 * 3.0},
        // Signs of the page's own in a title.
        {"star after a title", "500.113 통계학* 교양 3 B0 - -",
         cells({"2013-1학기", "500.113", "-", "통계학* ", "교양", "-", "3", "B0", "3.0", "-", "-"}), false, 3, 3, 0, 3 * 3.0},
        {"star before a title", "500.114 *통계학 교양 3 B0 - -",
         cells({"2013-1학기", "500.114", "-", "*통계학 ", "교양", "-", "3", "B0", "3.0", "-", "-"}), false, 3, 3, 0, 3 * 3.0},
        {"stars of a pass course", "041.007 a** 교양 1 S ",
         cells({"2013-1학기", "041.007", "-", "a** ", "교양", "-", "1", "S", "", "-", "-"}), false, 1, 0, 1, 0},
        // Any space character parts fields as a blank does.
        {"no-break spaces", "033.060\u00a0대학\u00a0글쓰기\u00a0교양\u00a03\u00a0A+\u00a0-\u00a0-\u00a0",
         cells({"2013-1학기", "033.060", "-", "대학 글쓰기", "교양", "-", "3", "A+", "4.3", "-", "-"}), false, 3, 3, 0, 3 * 4.3},
        {"a no-break space after the category", "033.102 세미나\t교양\u00a03 A0 - - ",
         cells({"2013-1학기", "033.102", "-", "세미나 ", "교양", "-", "3", "A0", "4.0", "-", "-"}), false, 3, 3, 0, 3 * 4.0},
        {"ideographic spaces", "300.220\u3000회로\u3000전필\u3000전기공학부\u30003\u3000B+\u3000-\u3000-",
         cells({"2013-1학기", "300.220", "-", "회로 ", "전필", "전기공학부", "3", "B+", "3.3", "-", "-"}), false, 3, 3, 0, 3 * 3.3},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        checkLine(c);
    }
    // A title that names a retake is no retake: the retake cells stay empty.
    const TranscriptResult r = parseTranscript(pages::page(
        {pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.071 재수강 안내 교양 2 A0 - -")}));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.transcript.rows.size(), 1u);
    EXPECT_EQ(*r.transcript.rows[0][Name], QStringLiteral("재수강 안내"));
    EXPECT_FALSE(r.transcript.rows[0][Re1]);
    EXPECT_FALSE(r.transcript.rows[0][Re2]);
}

const char *const kNoCourseNumber = "교과목번호(033.019처럼)로 시작하지 않습니다. 과목 줄이라면 맨 앞에 교과목번호를 적고, "
                                    "한 과목이 두 줄로 나뉘었다면 한 줄로 이어 적어 주십시오.";

const char *const kTermNotRead = "학기 줄로 읽지 않았습니다. 학기 줄은 \"학년도/학기: 2014-1학기\"나 \"2014-1학기\"처럼 연도와 "
                                 "학기를 붙여 적습니다. 그 아래의 과목은 그 위의 학기에 들어갔습니다.";

// Under a table every line is a course read whole, a term, a header, the page's own furniture by
// its shape (the sums, the print date in each form, a numbered note), or named with its reason:
// a line the reader cannot read is never dropped without a word, and the near neighbours of the
// furniture (a note holding a category word or grades, a print date of a year and month) are
// the page's own, not courses to mend.
TEST(Transcript, EveryLineUnderATableIsReadNamedOrThePagesOwn)
{
    const struct {
        const char *line;
        const char *leftOut; // nullptr: passed over
    } cases[] = {
        // The sums.
        {"17 15 평점 3.05", nullptr},
        {"합계 20 학점", nullptr},
        {"평점평균 3.46", nullptr},
        {"2 합계 학점 20", nullptr},
        {"합계: 20학점", nullptr},
        {"취득학점 : 17 평점평균 : 3.46", nullptr},
        // The print date.
        {"2009-02-25 출력", nullptr},
        {"2009.02.25", nullptr},
        {"2009/2/25 14:03", nullptr},
        {"2014.12 출력", nullptr},
        {"출력일: 2014-12-20 오후 3:15", nullptr},
        {"2014년 12월 20일 출력", nullptr},
        // Numbered notes.
        {"1. 재수강한 과목은 이전 성적이 평점에서 빠집니다.", nullptr},
        {"2. 교양 과목의 학점은 졸업학점에 포함됩니다.", nullptr},
        {"1. 성적: A+ 4.3 A0 4.0 A- 3.7 B+ 3.3", nullptr},
        {"1. 전필 과목은 재수강 시 …", nullptr},
        {"3) 계절학기 성적은 평점에 들어갑니다.", nullptr},
        // A numbering or a sums word beside what looks like a course is no furniture: named.
        {"12. 회로이론 전필 전기공학부 3 NP", kNoCourseNumber},
        {"3) 회로이론 전선 3 A0 - -", kNoCourseNumber},
        {"041.001 학점", kNoCategory},
        {"300.201 총 3", kNoCategory},
        {"합계 300.201 학점", kNoCourseNumber},
        // Lines that are neither: named.
        {"300-201 회로이론 전공 3 P", kNoCategory},
        {"300201 회로이론 전공 3.0 NP", kNoCategory},
        {"4190101 프로그래밍 전공 3 W", kNoCategory},
        {"300201 회로이론 전공 3 I", kNoCategory},
        {"300201-01 회로이론 일반 3 P", kNoCategory},
        {"300201 회로이론", kNoCategory},
        {"300201 회로이론 전공필수 3", kNoCategory},
        {"300-201 회로이론 전공 3 a0 - -", kNoCategory},
        {"033.101 세미나 3 A0 - - ", kNoCategory},
        {"33 세미나 교양 학점 - - ", "학점 칸이 숫자가 아닙니다: \"학점\""},
        {"2 세미나 3 A0 - - ", kNoCategory},
        {"2014.12", kNoCategory},
        {"1.5 세미나 교양 2 A0", "성적 다음에 재수강, 기이수학기 두 칸이 없습니다(재수강이 아니면 \"- -\")."},
        {"회로이론 전필 전기공학부 3 A0 - -", kNoCourseNumber},
        {"전기공학부 3 A0 재수강 2012-1학기", kNoCourseNumber},
        {"14:03", kNoCategory},
        {"합계 20 학점 A0", kNoCourseNumber},
        {"Copyright 2014 온새미대학교", kNoCourseNumber},
        // A year and a term with a gap: no term, and told so.
        {"2014년 1학기", kTermNotRead},
        {"2014 2 학기", kTermNotRead},
    };
    // Each case on its own: a case that fails stops only itself. The course after it keeps its
    // term: no line here is a term.
    auto check = [](const char *line, const char *leftOut) {
        const TranscriptResult r = parseTranscript(pages::page({pages::semester("2013-1학기"), pages::tableHeader(),
                                                                QStringLiteral("033.001 가 교양 3 A+ - - "),
                                                                QString::fromUtf8(line),
                                                                QStringLiteral("033.002 나 교양 2 B0 - - ")}));
        ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
        ASSERT_EQ(r.transcript.rows.size(), 2u);
        EXPECT_EQ(*r.transcript.rows[1][When], QStringLiteral("2013-1학기"));
        EXPECT_EQ(r.transcript.stats.semestercount, 1);
        ASSERT_EQ(r.transcript.leftOut.size(), leftOut ? 1u : 0u);
        if (leftOut) {
            EXPECT_EQ(r.transcript.leftOut[0].number, 5);
            EXPECT_EQ(r.transcript.leftOut[0].text, QString::fromUtf8(line).trimmed());
            EXPECT_EQ(r.transcript.leftOut[0].reason, QString::fromUtf8(leftOut));
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        check(c.line, c.leftOut);
    }
}

// Above the first table header is the page's top: a course line there, its table's header lost
// in the copy, is no row and is named; the page's own lines there (a term, the print date, a
// number that is no course number) are not.
TEST(Transcript, ACourseLineAboveTheFirstHeaderIsNamed)
{
    const char *const noHeader = "과목 줄인데 그 위에 성적표의 머리 줄(\"교과목번호\"로 시작하는 줄)이 없습니다. 학기 줄과 "
                                 "과목 줄 사이에 머리 줄까지 함께 복사해 붙여넣어 주십시오.";
    const TranscriptResult r = parseTranscript(pages::page(
        {QStringLiteral("2009-02-25 출력"), pages::semester("2014-2학기"),
         QStringLiteral("300.203 신호와 시스템 전필 전기공학부 3 A+ - -"), QStringLiteral("300.204 전자회로 전필 전기공학부 3 b+ - -"),
         QStringLiteral("2) 300.205 제어공학 전필 전기공학부 3 A0 - -"), QStringLiteral("4.3 만점"),
         QStringLiteral("1 회로 교양 3 A0 - -"), pages::semester("2014-1학기"), pages::tableHeader(),
         QStringLiteral("033.019 대학 영어 교양 2 A0 - -")}));
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    ASSERT_EQ(r.transcript.rows.size(), 1u);
    EXPECT_EQ(*r.transcript.rows[0][Fullnum], QStringLiteral("033.019"));
    EXPECT_EQ(r.transcript.stats.semestercount, 1);
    const std::vector<LeftOutLine> &left = r.transcript.leftOut;
    ASSERT_EQ(left.size(), 4u);
    const int numbers[] = {4, 5, 6, 8};
    for (size_t k = 0; k < left.size(); ++k) {
        EXPECT_EQ(left[k].number, numbers[k]);
        EXPECT_EQ(left[k].reason, QString::fromUtf8(noHeader));
    }
    EXPECT_EQ(left[2].text, QStringLiteral("2) 300.205 제어공학 전필 전기공학부 3 A0 - -"));
}

// A retake's row that the copy broke after its 재수강 leaves its earlier term alone on the next
// line: that term is the broken row's, named with it, and the rows below keep their own term. A
// term alone after any other line is a term.
TEST(Transcript, TheEarlierTermOfARowBrokenAfterItsRetakeIsNoTerm)
{
    const TranscriptResult r = parseTranscript(pages::page(
        {pages::semester("2014-1학기"), pages::tableHeader(), QStringLiteral("300.201 회로이론 전필 전기공학부 3 A- 재수강"),
         QStringLiteral("2013-2학기"), QStringLiteral("033.019 대학 영어 교양 2 A0 - -"), QStringLiteral("2013-1학기"),
         QStringLiteral("033.020 대학 글쓰기 교양 2 B0 - -")}));
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    ASSERT_EQ(r.transcript.rows.size(), 2u);
    EXPECT_EQ(*r.transcript.rows[0][When], QStringLiteral("2014-1학기"));
    EXPECT_EQ(*r.transcript.rows[1][When], QStringLiteral("2013-1학기"));
    EXPECT_EQ(r.transcript.stats.semestercount, 2);
    const std::vector<LeftOutLine> &left = r.transcript.leftOut;
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].number, 4);
    EXPECT_EQ(left[0].reason, QString::fromUtf8(kNoRetakeFields));
    EXPECT_EQ(left[1].number, 5);
    EXPECT_EQ(left[1].text, QStringLiteral("2013-2학기"));
    EXPECT_EQ(left[1].reason, QStringLiteral("앞 줄 끝의 \"재수강\" 다음 칸(기이수학기)이 이 줄로 나뉜 것으로 보여 학기 줄로 "
                                             "읽지 않았습니다. 앞 줄과 한 줄로 이어 적어 주십시오."));
}

// An invisible character (a byte-order mark U+FEFF before a line, a zero-width space) shows
// nothing on the screen and is not read: the line is what it shows, the page's title line too.
TEST(Transcript, InvisibleCharactersAreNotRead)
{
    const TranscriptResult r = parseTranscript(QStringLiteral("\uFEFF") + pages::page(
        {pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("\uFEFF300.201 회로이론 전필 전기공학부 3 B+ - -"),
         QStringLiteral("033.019 대학\u200B 영어 교양 2 A0 \uFEFF- -"), QStringLiteral("\uFEFF"),
         QStringLiteral("\uFEFF033.020 글쓰기 3 A0 - -")}));
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    ASSERT_EQ(r.transcript.rows.size(), 2u);
    EXPECT_EQ(shown(r.transcript.rows[0]),
              cells({"2013-1학기", "300.201", "-", "회로이론 ", "전필", "전기공학부", "3", "B+", "3.3", "-", "-"}));
    EXPECT_EQ(shown(r.transcript.rows[1]), cells({"2013-1학기", "033.019", "-", "대학 영어", "교양", "-", "2", "A0", "4.0", "-", "-"}));
    ASSERT_EQ(r.transcript.leftOut.size(), 1u);
    EXPECT_EQ(r.transcript.leftOut[0].number, 7);
    EXPECT_EQ(r.transcript.leftOut[0].text, QStringLiteral("033.020 글쓰기 3 A0 - -"));
    EXPECT_EQ(r.transcript.leftOut[0].reason, QString::fromUtf8(kNoCategory));
}

// A line that begins with a number, ends in "학기" and names no category word is a term only
// when it is one word, as a term typed without its label is; with more words it stands where a
// course line does, and no blanks at its end make it a term: it is named as a course line
// without its category.
TEST(Transcript, NumberedLineEndingInATermIsATermOnlyAsOneWord)
{
    const struct {
        const char *line;
        const char *termAfter; // the term of the course under it
        qint32 semestercount;
        const char *leftOut;
    } cases[] = {
        {"2013-2학기", "2013-2학기", 2, nullptr},
        {"2013-여름학기", "2013-여름학기", 1, nullptr},
        {"033.019 대학영어 2 B+ 재수강 2012-1학기", "2013-1학기", 1, kNoCategory},
    };
    for (const auto &c : cases) {
        for (const char *end : {"", " ", "  ", "   "}) {
            SCOPED_TRACE(testing::Message() << c.line << " with " << strlen(end) << " end blanks");
            const TranscriptResult r = parseTranscript(pages::page(
                {pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.001 가 교양 3 A+ - - "),
                 QString::fromUtf8(c.line) + QString::fromLatin1(end), QStringLiteral("033.002 나 교양 2 B0 - - ")}));
            ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
            ASSERT_EQ(r.transcript.rows.size(), 2u);
            ASSERT_EQ(r.transcript.leftOut.size(), c.leftOut ? 1u : 0u);
            if (c.leftOut) {
                EXPECT_EQ(r.transcript.leftOut[0].reason, QString::fromUtf8(c.leftOut));
            }
            EXPECT_EQ(*r.transcript.rows[0][When], QStringLiteral("2013-1학기"));
            EXPECT_EQ(*r.transcript.rows[1][When], QString::fromUtf8(c.termAfter));
            EXPECT_EQ(r.transcript.stats.semestercount, c.semestercount);
        }
    }
}

TEST(Transcript, TheTwoLatestRegularSemestersAreRecent)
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

namespace {

// The docs' sample page as its terms: the term line, the table header and the courses of each,
// the latest first, as the page lists them.
std::vector<QStringList> sampleTerms()
{
    std::vector<QStringList> terms;
    for (const QString &line : splitLines(QString::fromUtf8(
             []() {
                 QFile f(QStringLiteral(TAVOLIN_FIXTURES "/../../docs/sample-transcript.txt"));
                 return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
             }())).mid(1)) {
        if (line.startsWith(QStringLiteral("학년도/학기")))
            terms.emplace_back();
        if (!line.trimmed().isEmpty())
            terms.back() << line;
    }
    return terms;
}

GradeStats statsOf(const std::vector<QStringList> &terms)
{
    QStringList lines;
    for (const QStringList &t : terms)
        lines << t;
    const TranscriptResult r = parseTranscript(pages::page(lines));
    EXPECT_TRUE(r.ok()) << r.refusal.toStdString();
    EXPECT_TRUE(r.transcript.leftOut.empty());
    return r.transcript.stats;
}

} // namespace

// The recent average is that of the two latest regular terms by year and part, in whatever order
// the text lists them, and of terms that hold a course entering an average: a term's header with
// no course under it, or with pass/fail courses only, takes no place among the two. 총 이수 학기
// counts the regular terms the sheet has a course of, each once.
TEST(Transcript, TheRecentTermsAreTheLatestByYearAndPartInAnyOrder)
{
    const std::vector<QStringList> sample = sampleTerms();
    ASSERT_EQ(sample.size(), 3u);
    const GradeStats asPrinted = statsOf(sample);
    // 2014-2: 3×4.3 + 3×3.3 + 3×4.0; 2014-1: 3×3.7 + 2×3.0 (the S course enters no average).
    EXPECT_EQ(asPrinted.recentcredits, 14);
    EXPECT_DOUBLE_EQ(asPrinted.recentpoints, 3 * 4.3 + 3 * 3.3 + 3 * 4.0 + 3 * 3.7 + 2 * 3.0);
    EXPECT_EQ(asPrinted.semestercount, 3);
    EXPECT_EQ(recentAverageLabel(asPrinted), QStringLiteral("최근 2개 정규학기 평균평점 : 3.7"));

    const QStringList emptyTerm{pages::semester("2015-1학기"), pages::tableHeader()};
    const QStringList passTerm{pages::semester("2015-2학기"), pages::tableHeader(), QStringLiteral("041.009 봉사 교양 1 S ")};
    const QStringList seasonal{pages::semester("2015-겨울학기"), pages::tableHeader(),
                               QStringLiteral("033.090 계절 교양 3 F - - ")};
    const struct {
        const char *name;
        std::vector<QStringList> terms;
        qint32 semestercount;
    } cases[] = {
        {"oldest first", {sample[2], sample[1], sample[0]}, 3},
        {"in no order", {sample[1], sample[2], sample[0]}, 3},
        {"an empty term on top", {emptyTerm, sample[0], sample[1], sample[2]}, 3},
        {"an empty term at the end, oldest first", {sample[2], sample[1], sample[0], emptyTerm}, 3},
        {"a pass/fail term on top", {passTerm, sample[0], sample[1], sample[2]}, 4},
        {"a seasonal term on top", {seasonal, sample[0], sample[1], sample[2]}, 3},
        {"a term printed in two tables", {sample[0], QStringList{sample[0][0], sample[0][1]} << sample[1].mid(2), sample[2]}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const GradeStats s = statsOf(c.terms);
        EXPECT_EQ(s.semestercount, c.semestercount);
        if (QString::fromUtf8(c.name).contains(QStringLiteral("two tables"))) {
            // 2014-2 with 2014-1's courses, then 2013-2.
            EXPECT_DOUBLE_EQ(s.recentpoints, asPrinted.totalpoints);
            continue;
        }
        EXPECT_EQ(s.recentcredits, asPrinted.recentcredits);
        EXPECT_DOUBLE_EQ(s.recentpoints, asPrinted.recentpoints);
        EXPECT_EQ(recentAverageLabel(s), QStringLiteral("최근 2개 정규학기 평균평점 : 3.7"));
    }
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
        {"credits one past 16 bits",
         pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.019 가 교양 32768 A0 - - ")}),
         wrongPageMessage(QStringLiteral("4번째 줄 \"033.019 가 교양 32768 A0 - -\": 학점이나 평점, 또는 그 합이 "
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

// A browser copies the gaps of a page's cells as no-break spaces, the title line's among them:
// the page copied so, every blank a no-break space, reads as the same page with blanks.
TEST(Transcript, APageWhoseEveryBlankIsANoBreakSpaceReadsAsTheBlankPage)
{
    QString page = pages::workedBlank();
    page.replace(QLatin1Char(' '), QChar(0x00A0));
    ASSERT_FALSE(page.contains(QLatin1Char(' ')));
    expectWorked(parseTranscript(page));
}

// The print date in its dotted form is the page's own line, as in its dashed form: passed over,
// never named as a course that lacks its category.
TEST(Transcript, ADottedPrintDateUnderATableIsPassedOver)
{
    for (const char *line : {"2009.02.25", "2009.02.25 출력", "2009.2.25 14:03"}) {
        SCOPED_TRACE(line);
        const TranscriptResult r = parseTranscript(pages::page({pages::semester("2013-1학기"), pages::tableHeader(),
                                                                QStringLiteral("033.001 가 교양 3 A+ - - "),
                                                                QString::fromUtf8(line)}));
        ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
        EXPECT_EQ(r.transcript.rows.size(), 1u);
        for (const LeftOutLine &l : r.transcript.leftOut)
            ADD_FAILURE() << "named line " << l.number << ": " << l.text.toStdString() << " -- " << l.reason.toStdString();
    }
}
