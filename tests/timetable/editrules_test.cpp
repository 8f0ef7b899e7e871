// The editing's rules without a window: the cells of a typed time text, the checks of a
// user-defined block, a block's course key and memo line, the shuffle's draw table, and the
// statement and lab rooms of the course edit.
#include "timetable/core/BlockRules.h"
#include "timetable/core/CellTokens.h"
#include "timetable/core/Colours.h"
#include "timetable/core/CourseEdit.h"
#include "timetable/core/UserBlock.h"
#include "support/QStringPrinting.h"

#include <QVector>
#include <gtest/gtest.h>

#include <map>

using namespace timetable;

TEST(CellTokens, TheTimeTextsOfTheFormat)
{
    const struct {
        const char *time, *cells;
    } cases[] = {
        {"수2,3", "(5,4)(6,4)(7,4)(8,4)"},
        {"수2-2", "(5,4)(6,4)(7,4)(8,4)"},
        {"수2-3", "(5,4)(6,4)(7,4)(8,4)(9,4)(10,4)"},
        {"월1.5-1.5 수1.5-1.5", "(4,2)(5,2)(6,2)(4,4)(5,4)(6,4)"},
        {"금1.25-1", "(3,6)(4,6)(5,6)"}, // 09:15~10:15: the half hours it touches
        {"목1,2.5", "(3,5)(4,5)(6,5)(7,5)"},
        {"월1-2,3", "(3,2)(4,2)(5,2)(6,2)(7,2)(8,2)"}, // every item of a list, a range too
        {"일2-1", ""}, // Sunday has no column of the board
        {"화3-1 일2-1", "(7,3)(8,3)"},
        {"월-1-2", "(-1,2)(0,2)(1,2)(2,2)"}, // 07:00 keeps its sign
        {"토1,1.25", "(3,7)(4,7)(3,7)(4,7)(5,7)"}, // every token names a row: 11:15 takes 11:00~12:30
        {"월3-1 수3-1 월3-1", "(7,2)(8,2)(7,4)(8,4)(7,2)(8,2)"},
        {"월5-1  수5-1", "(11,2)(12,2)(11,4)(12,4)"}, // the empty meeting gives nothing
        // six meetings, each with its cells, as the catalogue's cells of the same text
        {"월1 화1 수1 목1 금1 토1", "(3,2)(4,2)(3,3)(4,3)(3,4)(4,4)(3,5)(4,5)(3,6)(4,6)(3,7)(4,7)"},
        {" ", "null"},
        {"Null", "null"},
        {"null", "null"},
        {"N/A", "null"},
        {"미정", "null"},
        {"월1-2n", "null"},
    };
    for (const auto &c : cases) {
        const QString time = QString::fromUtf8(c.time);
        const std::optional<CellString> got = celltokens(time);
        ASSERT_TRUE(got) << c.time;
        EXPECT_EQ(got->cells, QString::fromUtf8(c.cells)) << c.time;
        EXPECT_EQ(got->time, time) << c.time;
    }
}

// Typed or pasted with another space or dash, the time is read and saved as the board reads it.
TEST(CellTokens, AnySpaceIsABlankAndEveryDashAMinus)
{
    const std::optional<CellString> got = celltokens(QString::fromUtf8("수5,6\u3000월1\u20131\u00a0화2\u20141 목-1\u22122"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->time, QString::fromUtf8("수5,6 월1-1 화2-1 목-1-2"));
    EXPECT_EQ(got->cells, QStringLiteral("(11,4)(12,4)(13,4)(14,4)(3,2)(4,2)(5,3)(6,3)(-1,5)(0,5)(1,5)(2,5)"));
}

// Blanks at the edges of a typed time are nothing a person sees in the field: the time is read
// and saved without them.
TEST(CellTokens, BlanksAtTheEdgesAreNotTheTime)
{
    for (const char *typed : {" 월1-2", "월1-2 ", "\u3000월1-2\t"}) {
        const std::optional<CellString> got = celltokens(QString::fromUtf8(typed));
        ASSERT_TRUE(got) << typed;
        EXPECT_EQ(got->time, QStringLiteral("월1-2")) << typed;
        EXPECT_EQ(got->cells, QStringLiteral("(3,2)(4,2)(5,2)(6,2)")) << typed;
    }
}

TEST(CellTokens, OneMeetingTypedTwiceIsSavedOnce)
{
    const std::optional<CellString> twice = celltokens(QStringLiteral("월1-2 월1-2"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->time, QStringLiteral("월1-2"));
    EXPECT_EQ(twice->cells, QStringLiteral("(3,2)(4,2)(5,2)(6,2)"));
    const std::optional<CellString> thrice = celltokens(QStringLiteral("월1-1 월1-1 월1-1"));
    ASSERT_TRUE(thrice);
    EXPECT_EQ(thrice->time, QStringLiteral("월1-1 월1-1 월1-1"));
    EXPECT_EQ(thrice->cells, QStringLiteral("(3,2)(4,2)(3,2)(4,2)(3,2)(4,2)"));
}

TEST(CellTokens, RefusedTexts)
{
    for (const char *time : {"1-2", "(a) 월1-2", "", "  ", "월1,,2", "월1,", "월1,x", "월1-99999",
                             "월99999-1", "화3-1 4-1", "월1-2147483648", "월1e300-1", "월abc", "월"})
        EXPECT_FALSE(celltokens(QString::fromUtf8(time))) << time;
}

// A typed time means what the same text means in the catalogue's class-time cell: a clock range,
// full-width digits and joiners, "교시" and a blank after the day letter are read as the cell
// reads them and saved as the catalogue stores them; a text the board reads alike stays as
// typed. Cells worked out by hand: row r is the half hour from 08:00 + (r - 1) x 30 minutes.
TEST(CellTokens, ATypedTimeIsReadAsTheCellReadsIt)
{
    const struct {
        const char *typed, *time, *cells;
    } cases[] = {
        {"월13.30-15.00", "월5.5-1.5", "(12,2)(13,2)(14,2)"},   // 13:30~15:00
        {"수 13.30-15.00", "수5.5-1.5", "(12,4)(13,4)(14,4)"},
        {"수５，６", "수5-2", "(11,4)(12,4)(13,4)(14,4)"},        // 13:00~15:00
        {"목１，２／금３", "목1-2 금3-1", "(3,5)(4,5)(5,5)(6,5)(7,6)(8,6)"},
        {"수５,６", "수5-2", "(11,4)(12,4)(13,4)(14,4)"},
        {"화(13:00-14:15)", "화5-1.5", "(11,3)(12,3)(13,3)"},
        {"월 1,2", "월1-2", "(3,2)(4,2)(5,2)(6,2)"},
        {"월1,2교시", "월1-2", "(3,2)(4,2)(5,2)(6,2)"},
        {"화,목(9:00-10:15)", "화1-1.5 목1-1.5", "(3,3)(4,3)(5,3)(3,5)(4,5)(5,5)"},
        {"화15-1", "화15-1", "(31,3)(32,3)"},                     // 23:00~24:00, by midnight
        {"수2,3", "수2,3", "(5,4)(6,4)(7,4)(8,4)"},
        {"월3,1", "월3,1", "(7,2)(8,2)(3,2)(4,2)"},
    };
    for (const auto &c : cases) {
        const TypedTime got = readTypedTime(QString::fromUtf8(c.typed));
        ASSERT_TRUE(got.saved) << c.typed << ": " << got.refusal.toStdString();
        EXPECT_EQ(got.saved->time, QString::fromUtf8(c.time)) << c.typed;
        EXPECT_EQ(got.saved->cells, QString::fromUtf8(c.cells)) << c.typed;
    }
}

// What the cell tells as no time the edit refuses, each part named as typed; a time the board
// would read past midnight says so.
TEST(CellTokens, WhatTheCellTellsIsRefusedAndNamedAsTyped)
{
    const struct {
        const char *typed;
        QStringList named;  // the parts, as typed
        QStringList lines;  // as the refusal names them
    } cases[] = {
        {"목13-5", {"목13-5"}, {"목13-5 (목요일 21:00~다음 날 02:00: 자정을 넘습니다)"}},
        {"수14-16", {"수14-16"}, {"수14-16 (수요일 22:00~다음 날 14:00: 자정을 넘습니다)"}},
        {"월15,15.5", {"월15,15.5"}, {"월15,15.5 (월요일 23:00~다음 날 00:30: 자정을 넘습니다)"}},
        {"월(23:00-01:00)", {"월(23:00-01:00)"}, {"월(23:00-01:00) (월요일 23:00~다음 날 01:00: 자정을 넘습니다)"}},
        {"월16-1", {"월16-1"}, {"월16-1 (월요일 24:00~다음 날 01:00: 자정을 넘습니다)"}},
        {"월1-2 화,목(23:30-00:30)",
         {"화,목(23:30-00:30)"},
         {"화,목(23:30-00:30) (화요일 23:30~다음 날 00:30, 목요일 23:30~다음 날 00:30: 자정을 넘습니다)"}},
        {"수 14-16", {"수 14-16"}, {"수 14-16"}},           // hours of the clock or of the periods
        {"월1.00-2.30", {"월1.00-2.30"}, {"월1.00-2.30"}},   // 09:00 for 2.3 hours, or 01:00~02:30
        {"월1-2 원격 화3", {"원격"}, {"원격"}},
        {"월1-2 미정", {"미정"}, {"미정"}}, // a meeting the cell reads is no course without a time
        {"화3-1 4-1", {"4-1"}, {"4-1"}},
        {"월", {"월"}, {"월"}},
        {"수５，６x", {"수５，６x"}, {"수５，６x"}},
    };
    const QString lead = QString::fromUtf8("입력하신 강의시간대 중 다음 부분은 시간으로 읽을 수 없어 저장하지 않았습니다.");
    const QString hint = QString::fromUtf8(
        "요일 다음에 시작 교시와 시간 길이를 -로 이어 쓰거나(월1-1.5), 교시를 ,로 이어 쓰거나(화3,4), 시각을 괄호 안에 써 "
        "주십시오(수(13:30-15:00)). 자정을 넘어 이어지는 시간은 입력하실 수 없습니다.");
    for (const auto &c : cases) {
        const TypedTime got = readTypedTime(QString::fromUtf8(c.typed));
        EXPECT_FALSE(got.saved) << c.typed;
        EXPECT_EQ(got.unreadable, c.named) << c.typed;
        EXPECT_EQ(got.refusal, lead + QStringLiteral("\r\n\r\n") + c.lines.join(QStringLiteral("\r\n")) +
                                   QStringLiteral("\r\n\r\n") + hint)
            << c.typed;
    }
}

TEST(UserBlock, RefusalsInTheirOrder)
{
    const QString sixPieces = QStringLiteral("주 5회를 초과하여 입력하실 수 없습니다.\r\n\r\n혹은 공백을 정확히 입력하였는지 확인해 주십시오.");
    const QString commaDash = QStringLiteral("하루의 요일 표기 안에 ,와 -를 같이 사용하실 수 없습니다.");
    const QString day = QStringLiteral("월요일부터 토요일 중의 요일을 입력하셔야 합니다.");
    const auto unread = [](const QString &piece) {
        return QStringLiteral("시간대로 읽을 수 없는 입력이 있습니다: ") + piece +
               QStringLiteral("\r\n\r\n요일 다음에 시작 교시와 시간 길이를 -로 이어 쓰거나(월1-1.5), 교시를 ,로 이어 써 "
                              "주십시오(화3,4).");
    };
    const struct {
        const char *name, *time;
        QString refusal;
    } cases[] = {
        {"", "", QStringLiteral("이름을 입력해 주십시오.")},
        {"", "월1", QStringLiteral("이름을 입력해 주십시오.")},
        {"운동", "", QStringLiteral("시간대를 입력해 주십시오.")},
        {"운동", "월1 화1 수1 목1 금1 토1", sixPieces},
        {"운동", "월1 화1 수1 목1   ", sixPieces}, // trailing blanks make pieces too
        {"운동", "월5,6-1", commaDash},
        {"운동", "일5 화5,6-1", commaDash}, // before any day error, whatever the order
        {"운동", "일5", day},
        {"운동", "월5  수5", day},
        {"운동", " 월5", day},
        {"운동", "월5 ", day},
        {"운동", "월1 화1 수1 목1 금1", QString()},
        {"운동", "월5-1.5 수5-1.5", QString()},
        {"운동", "월5,6,7", QString()},
        {"운동", "화5 수5 목5", QString()},
        // Every number is read and bounded before it becomes a row.
        {"운동", "월abc", unread(QStringLiteral("월abc"))},
        {"운동", "월1073741823-1", unread(QStringLiteral("월1073741823-1"))},
        {"운동", "월1-2147483648", unread(QStringLiteral("월1-2147483648"))},
        {"운동", "월1-2147483647.5", unread(QStringLiteral("월1-2147483647.5"))},
        {"운동", "화1-1 월1e300-1", unread(QStringLiteral("월1e300-1"))},
        {"운동", "월1-100", unread(QStringLiteral("월1-100"))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(userBlockRefusal(QString::fromUtf8(c.name), QString::fromUtf8(c.time)), c.refusal)
            << c.name << " / " << c.time;
}

TEST(BlockRules, KeySplitsAtTheFirstBlankOnly)
{
    EXPECT_EQ(blockKey(QStringLiteral("010.001 002")), (BlockKey{QStringLiteral("010.001"), QStringLiteral("002")}));
    EXPECT_EQ(blockKey(QStringLiteral("010.001  ")), (BlockKey{QStringLiteral("010.001"), QStringLiteral(" ")}));
    EXPECT_EQ(blockKey(QStringLiteral("010.001 a b")), (BlockKey{QStringLiteral("010.001"), QStringLiteral("a b")}));
    EXPECT_EQ(blockKey(QStringLiteral("010.001")), (BlockKey{QStringLiteral("010.001"), std::nullopt}));
}

TEST(BlockRules, MemoLineKeepsEachBlocksOwnLines)
{
    const QChar cr(13);
    const QString a = QStringLiteral("과목") + cr + QStringLiteral("301-101");
    EXPECT_EQ(memoLine(a, QStringLiteral("시험")), a + cr + QStringLiteral("시험"));
    EXPECT_EQ(memoLine(a + cr + QStringLiteral("old"), QStringLiteral("new")), a + cr + QStringLiteral("new"));
    EXPECT_EQ(memoLine(a + cr + QStringLiteral("old"), QString()), a);
}

TEST(Colours, ShuffleTableOfFortyDraws)
{
    const std::map<int, std::vector<int>> entries{
        {1, {1, 16, 21, 26, 31, 36}},   {2, {4, 17, 22, 27, 32, 37}}, {3, {6, 18, 23, 28, 33, 38}},
        {4, {7, 8, 19, 24, 29, 34, 39}}, {5, {13, 20, 25, 30, 35, 40}}, {6, {2}},  {7, {3}},  {8, {5}},
        {10, {9}}, {11, {10}}, {12, {11}}, {13, {12}}, {14, {14}}, {15, {15}}};
    int covered = 0;
    for (const auto &[entry, draws] : entries) {
        for (int n : draws)
            EXPECT_EQ(colourEntryForDraw(n), entry) << n;
        covered += int(draws.size());
    }
    EXPECT_EQ(covered, 40);
    EXPECT_EQ(colourEntryForDraw(41), 0);
    EXPECT_EQ(colourEntryForDraw(0), 0);
}

TEST(CourseEdit, StatementQuotesEveryValue)
{
    const CourseTexts texts{QStringLiteral("O'Neil 강독"), QStringLiteral(" "), QStringLiteral("수2,3"),
                            QStringLiteral("301-101"), QStringLiteral(" ")};
    EXPECT_EQ(courseUpdateSql(QStringLiteral("010.001"), QStringLiteral("001"), QStringLiteral("(5,4)(6,4)(7,4)(8,4)"), texts),
              QStringLiteral("UPDATE sugang SET nouse4='(5,4)(6,4)(7,4)(8,4)', Name='O''Neil 강독', prof=' ', "
                             "fulltime='수2,3', wheredong='301-101', infobigo=' ' WHERE Num='010.001' AND subnum ='001'"));
    EXPECT_EQ(labRoomSql(QStringLiteral("0'1"), QStringLiteral("001")),
              QStringLiteral("SELECT * FROM sugang WHERE num = '0''1' and subnum = '001'"));
}

TEST(CourseEdit, LabRoomChoices)
{
    EXPECT_EQ(labRoomChoices(QStringLiteral("301-101/302-201")), (QStringList{"301-101", "302-201"}));
    EXPECT_EQ(labRoomChoices(QStringLiteral(" ")), QStringList{" "});
    EXPECT_EQ(labRoomChoices(QString()), QStringList());
    EXPECT_EQ(labRoomChoices(QStringLiteral("a/b/c/d/e/f/g/h")), (QStringList{"a", "b", "c", "d", "e", "f"}));
}

// The cell reads a form with blanks in it as a meeting (around a clock range's dash or inside its
// parenthesis, after the day letter, after a comma: "월(22:00 - 23:00)", "월 15-1", "월, 화(…)",
// "월14, 15"); the same forms run past midnight are named whole, with that reason and every day
// they name, as the forms without blanks are.
TEST(CellTokens, APastMidnightFormWithBlanksIsNamedWithItsReason)
{
    for (const char *within : {"월(22:00 - 23:00)", "월 (22:00-23:00)", "월 15-1", "월(22:00-23:00 )", "월( 22:00-23:00)",
                               "월, 화(22:00-23:00)", "월14, 15", "월 14,15"})
        ASSERT_TRUE(readTypedTime(QString::fromUtf8(within)).saved) << within;
    const struct {
        const char *typed, *line;
    } cases[] = {
        {"월(23:00 - 01:00)", "월(23:00 - 01:00) (월요일 23:00~다음 날 01:00: 자정을 넘습니다)"},
        {"월 (23:00-01:00)", "월 (23:00-01:00) (월요일 23:00~다음 날 01:00: 자정을 넘습니다)"},
        {"월 16-1", "월 16-1 (월요일 24:00~다음 날 01:00: 자정을 넘습니다)"},
        {"월( 23:00-01:00)", "월( 23:00-01:00) (월요일 23:00~다음 날 01:00: 자정을 넘습니다)"},
        {"월14, 15, 16", "월14, 15, 16 (월요일 22:00~다음 날 01:00: 자정을 넘습니다)"},
        {"월 14,15,16", "월 14,15,16 (월요일 22:00~다음 날 01:00: 자정을 넘습니다)"},
        // the reason after the whole form, not inside its parenthesis
        {"월(23:00-01:00 )", "월(23:00-01:00 ) (월요일 23:00~다음 날 01:00: 자정을 넘습니다)"},
        // every day of the form, not only the one beside the clock
        {"월, 화(23:00-01:00)", "월, 화(23:00-01:00) (월요일 23:00~다음 날 01:00, 화요일 23:00~다음 날 01:00: 자정을 넘습니다)"},
    };
    const QString lead = QString::fromUtf8("입력하신 강의시간대 중 다음 부분은 시간으로 읽을 수 없어 저장하지 않았습니다.");
    const QString hint = QString::fromUtf8(
        "요일 다음에 시작 교시와 시간 길이를 -로 이어 쓰거나(월1-1.5), 교시를 ,로 이어 쓰거나(화3,4), 시각을 괄호 안에 써 "
        "주십시오(수(13:30-15:00)). 자정을 넘어 이어지는 시간은 입력하실 수 없습니다.");
    for (const auto &c : cases) {
        const TypedTime got = readTypedTime(QString::fromUtf8(c.typed));
        EXPECT_FALSE(got.saved) << c.typed;
        EXPECT_EQ(got.refusal, lead + QStringLiteral("\r\n\r\n") + QString::fromUtf8(c.line) + QStringLiteral("\r\n\r\n") + hint)
            << c.typed;
    }
}
