// The rules behind the search dialogs: the time-slot condition, the "RUVAR UZIR!" condition and
// its number boxes (checked against a small catalogue too), the zone map and the area finder.
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/core/Db.h"
#include "search/core/AreaFinder.h"
#include "search/core/SmartCondition.h"
#include "search/core/TimeCondition.h"
#include "search/core/ZoneMap.h"
#include "support/QStringPrinting.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

using namespace search;

namespace {

// Looks each (row, column) up in `cells`, so the order in which a case lists its cells cannot
// reach the result. The order of the terms comes from timeCondition's own walk: {1,3},{9,2} comes
// out as (9,2), then (1,3).
QString timeOf(const QList<QPair<int, int>> &cells, TimeJoin join)
{
    return timeCondition([&](int r, int c) { return cells.contains({r, c}); }, join);
}

// Starts from a SmartTicks with no box set and sets the numbers listed, so ticks({}) stands for a
// window with nothing ticked.
SmartTicks ticks(std::initializer_list<int> boxes)
{
    SmartTicks t;
    for (int b : boxes)
        t.set(b);
    return t;
}

} // namespace

TEST(TimeCondition, CellsDayFirstJoinedByTheOption)
{
    // A cell is {row, column}: rows 1 to 28 are the half-period rows, column 1 holds the period
    // labels and columns 2 to 7 are Monday to Saturday.
    struct Case {
        QList<QPair<int, int>> cells;
        TimeJoin join;
        const char *expected;
    };
    // Each term keeps the cell's opening bracket inside the pattern. '*(3,2)*' therefore finds
    // "(3,2)(4,2)" but not "(13,2)", which a bare "3,2)" would also match.
    const Case cases[] = {
        {{{3, 2}, {4, 2}}, TimeJoin::And, "(nouse4 like '*(3,2)*' AND nouse4 like '*(4,2)*' )"},
        {{{3, 2}, {4, 2}}, TimeJoin::Or, "(nouse4 like '*(3,2)*' OR nouse4 like '*(4,2)*' )"},
        {{{28, 7}}, TimeJoin::And, "(nouse4 like '*(28,7)*' )"},
        {{{28, 7}}, TimeJoin::Or, "(nouse4 like '*(28,7)*' )"},
        // Tuesday row 1 comes after Monday row 9: the day decides first.
        {{{1, 3}, {9, 2}}, TimeJoin::Or, "(nouse4 like '*(9,2)*' OR nouse4 like '*(1,3)*' )"},
        // Nothing marked, or the period column alone: the opening text, which holds no ")".
        {{}, TimeJoin::And, "(nouse4 like '*"},
        {{{5, 1}, {6, 1}}, TimeJoin::Or, "(nouse4 like '*"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(timeOf(c.cells, c.join), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(TimeCondition, AllDayCellsGiveOneTermEachFromMondayMorningToSaturdayNight)
{
    // The predicate says yes to column 1 as well, so the count also proves that the period column
    // gives no term: 6 days of 28 rows make 168.
    const QString all = timeCondition([](int, int) { return true; }, TimeJoin::And);
    const QStringList terms = all.split(QStringLiteral(" AND "));
    // Fatal on purpose, because the checks below index the list up to 167.
    ASSERT_EQ(terms.size(), 168);
    // The split takes away only the joining words, so the first term still carries the opening
    // bracket and the last one the closing " )". The place of a cell is (column - 2) * 28 + row -
    // 1: (1,3) is 28 and (28,7) is 5 * 28 + 27 = 167.
    EXPECT_EQ(terms[0], QStringLiteral("(nouse4 like '*(1,2)*'"));
    EXPECT_EQ(terms[27], QStringLiteral("nouse4 like '*(28,2)*'"));
    EXPECT_EQ(terms[28], QStringLiteral("nouse4 like '*(1,3)*'"));
    EXPECT_EQ(terms[167], QStringLiteral("nouse4 like '*(28,7)*' )"));
}

TEST(SmartCondition, PiecesInTheirOrder)
{
    // text1 is the number that box 25 compares with and text2 the one for box 26; without those
    // ticks the texts leave no trace in the result.
    struct Case {
        SmartTicks ticks;
        const char *text1;
        const char *text2;
        const char *expected;
    };
    // Each non-empty result opens with " AND " because it is appended to a WHERE clause that
    // already has a term. In the first case box 1 shuts out column 2, box 9 row 9, boxes 11 and 14
    // share one OR bracket for zones A and B, box 25 takes the 30 and box 34 asks for three
    // credits.
    const Case cases[] = {
        {ticks({1, 9, 11, 14, 25, 34}), "30", "150",
         " AND nouse4 not like '*,2)*' AND nouse4 not like '*(9,*' AND ( dongzone = 'A' OR dongzone = 'B' ) AND "
         "(jungwon <= 30) AND ( nouse1 like '3-*' OR nouse1 like '3.*' )"},
        {ticks({11}), "30", "150", " AND ( dongzone = 'A' )"},
        {ticks({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}), "30", "150",
         " AND ( dongzone = 'A' OR dongzone = 'I-1' OR dongzone = 'I-2' OR dongzone = 'B' OR dongzone = 'H' OR "
         "dongzone = 'C-1' OR dongzone = 'C-2' OR dongzone = 'D' OR dongzone = 'E' OR dongzone = 'F' OR dongzone = "
         "'G' OR dongzone = 'U' )"},
        {ticks({33}), "30", "150",
         " AND ( nouse1 like '[4-9]*' OR nouse1 like '##*' )"},
        {ticks({36, 35}), "30", "150",
         " AND ( nouse1 like '1-*' OR nouse1 like '1.*' OR nouse1 like '2-*' OR nouse1 like '2.*' )"},
        {ticks({23, 24}), "30", "150",
         " AND ( nouse4 like '(3,*' OR nouse4 like '(4,*' OR nouse4 like '(5,*' OR nouse4 like '(6,*' OR nouse4 "
         "like '(7,*' OR nouse4 like '(8,*' OR nouse4 like '(11,*' OR nouse4 like '(12,*' OR nouse4 like '(13,*' "
         "OR nouse4 like '(14,*' OR nouse4 like '(15,*' OR nouse4 like '(16,*' )"},
        {ticks({6, 7}), "30", "150",
         " AND nouse4 not like '*,7)*' AND nouse4 not like '*(1,*' AND nouse4 not like '*(2,*' AND nouse4 not like "
         "'*(3,*' AND nouse4 not like '*(4,*' AND nouse4 not like '*(5,*'"},
        {ticks({8}), "30", "150",
         " AND nouse4 not like '*(20,*' AND nouse4 not like '*(21,*' AND nouse4 not like '*(22,*' AND nouse4 not "
         "like '*(23,*' AND nouse4 not like '*(24,*' AND nouse4 not like '*(25,*' AND nouse4 not like '*(26,*' AND "
         "nouse4 not like '*(27,*' AND nouse4 not like '*(28,*'"},
        {ticks({10, 26, 27}), "30", "150",
         " AND nouse4 not like '*(10,*' AND (jungwon >= 150) AND (hyunwon <> jungwon)"},
        // A number box without a number reads as 0.
        {ticks({25}), "", "150", " AND (jungwon <= 0)"},
        {ticks({28, 30}), "30", "150", " AND infobigo like '영어강의*' AND infobigo like 'S/U*'"},
        // The second English box replaces the first; the second retake box adds to the first.
        {ticks({28, 29, 31, 32}), "30", "150",
         " AND infobigo NOT like '영어강의*' AND nouse2 NOT like 'N' AND nouse2='Y'"},
        {ticks({}), "77", "88", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(smartCondition(c.ticks, QString::fromUtf8(c.text1), QString::fromUtf8(c.text2)),
                  QString::fromUtf8(c.expected))
            << c.expected;
    // any() is checked with no box and with 36, the highest box number, so a range that stops one
    // short would show here.
    EXPECT_FALSE(ticks({}).any());
    EXPECT_TRUE(ticks({36}).any());
}

TEST(SmartCondition, NumberBoxesKeepTheirLeadingNumber)
{
    // Digits are kept up to the first other character and then read as a number: "30a" gives "30",
    // "05" loses its zero, and "a1", which does not start with a digit, gives "0" like an empty
    // box.
    const std::pair<const char *, const char *> cases[] = {
        {"30", "30"}, {"30a", "30"}, {"", "0"}, {"05", "5"}, {"a1", "0"}, {"150", "150"},
    };
    for (const auto &[typed, kept] : cases)
        EXPECT_EQ(leadingNumberText(QString::fromUtf8(typed)), QString::fromUtf8(kept)) << typed;
}

// The condition run on a catalogue: which courses each box lets through.
class SmartConditionOnCatalogue : public ::testing::Test
{
protected:
    // APPDATA has to point at the temporary folder before the catalogue calls below, so that the
    // file is made and filled there and not in the user's own data folder.
    void SetUp() override
    {
        m_old = qgetenv("APPDATA");
        qputenv("APPDATA", m_dir.path().toUtf8());
        // A fatal failure in SetUp keeps the test body from running, so no test queries a
        // catalogue that was never made.
        ASSERT_TRUE(QDir().mkpath(common::dataFolder()));
        common::createCatalog();
        platform::Database db = common::openCatalog();
        // The fields go into Num, nouse4, nouse1, infobigo and nouse2, in that order; cells is the
        // time text as (row,column) pairs.
        struct Row {
            const char *num, *cells, *credits, *remarks, *flag;
        };
        // The first two rows hold the same cells in opposite order, which separates rules about
        // the first meeting from rules about the whole text. "late" has a two-digit credit count
        // and a remark that does not begin with the English-taught word; a flag of " " means no
        // flag.
        const Row rows[] = {
            {"mon9-wed14", "(3,2)(4,2)(13,4)(14,4)", "3-3-0", "", " "},
            {"wed14-mon9", "(13,4)(14,4)(3,2)(4,2)", "3-3-0", "", "Y"},
            {"late", "(6,3)(7,3)", "12-3-0", "S/U 영어강의", "N"},
            {"early", "(5,5)(6,5)", "2-2-0", "영어강의", "Y"},
            {"row10", "(10,6)", "4-4-0", "", "N"},
        };
        // One arg() call fills the five markers together, so a percent sign inside a value is not
        // taken for a marker. The zone and the two head counts are not filled, so boxes 11 to 22
        // and 25 to 27 have no case on this catalogue.
        for (const Row &r : rows)
            db.execute(QStringLiteral("INSERT INTO sugang (Num, nouse4, nouse1, infobigo, nouse2, fulltime, wheredong, "
                                      "nouse3) VALUES ('%1', '%2', '%3', '%4', '%5', 'x', 'x', 'x')")
                           .arg(platform::sqlLiteralText(QString::fromUtf8(r.num)),
                                platform::sqlLiteralText(QString::fromUtf8(r.cells)),
                                platform::sqlLiteralText(QString::fromUtf8(r.credits)),
                                platform::sqlLiteralText(QString::fromUtf8(r.remarks)),
                                platform::sqlLiteralText(QString::fromUtf8(r.flag))));
    }
    // Puts the saved value back, so later tests in the same process do not look into a folder that
    // is about to be deleted.
    void TearDown() override { qputenv("APPDATA", m_old); }

    // The clause Num <> '' lets each row of the fixture through and gives the condition's leading
    // " AND " something to join. The number texts are fixed at 30 and 150, and the answer is a
    // set, so row order does not matter.
    QSet<QString> passing(std::initializer_list<int> boxes)
    {
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang WHERE Num <> ''")
                                                  + smartCondition(ticks(boxes), "30", "150"));
        QSet<QString> out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Num"));
        return out;
    }

    // Lives as long as the fixture object and removes the folder when it goes, which is after
    // TearDown.
    QTemporaryDir m_dir;
    QByteArray m_old;
};

TEST_F(SmartConditionOnCatalogue, EachBoxLetsThroughWhatItSays)
{
    struct Case {
        std::initializer_list<int> boxes;
        QSet<QString> expected;
    };
    // Boxes 23 and 24 have no leading wildcard: "(3,2)(4,2)(13,4)(14,4)" matches '(3,*' and so
    // passes 23, while the same cells starting with "(13,4)" pass 24 alone. Row 10 is in neither
    // band. For box 7 the cell (5,5) is enough to drop "early", although its other cell, row 6,
    // would pass.
    const Case cases[] = {
        // Only the first meeting as the time text lists it decides the start.
        {{23}, {"mon9-wed14", "late", "early"}},
        {{24}, {"wed14-mon9"}},
        {{23, 24}, {"mon9-wed14", "wed14-mon9", "late", "early"}},
        // Cells from 10:30 on pass the morning band; one cell before it is left out.
        {{7}, {"late", "row10"}},
        {{9}, {"mon9-wed14", "wed14-mon9", "late", "early", "row10"}},
        {{10}, {"mon9-wed14", "wed14-mon9", "late", "early"}},
        // The English-taught pass/fail course begins "S/U ".
        {{28}, {"early"}},
        {{29}, {"mon9-wed14", "wed14-mon9", "late", "row10"}},
        {{28, 30}, {}},
        // A course without a flag passes the first retake box and fails the second.
        {{31}, {"mon9-wed14", "wed14-mon9", "early"}},
        {{32}, {"wed14-mon9", "early"}},
        // A two-digit credit count is the number it is: 12 credits is four or more, not one.
        {{36}, {}},
        {{33}, {"late", "row10"}},
        {{1, 5}, {"late", "early"}},
    };
    // The failure message names the first box of the list, so a case needs at least one box.
    for (const Case &c : cases)
        EXPECT_EQ(passing(c.boxes), c.expected) << *c.boxes.begin();
}

TEST(ZoneMap, CountsCoursesByTheZoneOfTheirFirstRoom)
{
    // zone1(7) is H, zone1(10) is F.
    ASSERT_EQ(QStringView(zoneLabelPlaces()[7].zone), QStringLiteral("H"));
    // The indexes count() returns below are places in this table; if the table were reordered,
    // these two checks would stop the test before the rest misled.
    ASSERT_EQ(QStringView(zoneLabelPlaces()[10].zone), QStringLiteral("F"));
    ZoneMap map;
    // A fresh map has a caption for zero courses on each label, yet shows none of them.
    for (int i = 0; i < kZoneLabels; ++i) {
        EXPECT_EQ(map.caption(i), QStringLiteral("0개 강의\r\n"));
        EXPECT_FALSE(map.shown(i));
    }
    // count() returns the index of the label it added to, or -1. Only the room before the comma
    // decides, and "001" and "1" are the same building: "1-201,301-118" goes to 7, although
    // building 301 alone gives 10.
    EXPECT_EQ(map.count({"화학", "수3-1.5", "001-101"}), 7);
    EXPECT_EQ(map.count({"국어", "월1-1 수1-1", "1-201,301-118"}), 7);
    // A time of "null" and a building that belongs to no zone are both refused; the total of two
    // checked for label 7 below shows that they left no count behind.
    EXPECT_EQ(map.count({"체육", "null", "001-101"}), -1);
    EXPECT_EQ(map.count({"미정", "금1-1", "999-101"}), -1);
    EXPECT_EQ(map.count({"공학", "토2-1", "301-118"}), 10);
    // The days of both courses are merged, each once and in week order: 수 from the first and 월, 수
    // from the second make 월수.
    EXPECT_EQ(map.caption(7), QStringLiteral("2개 강의\r\n월수"));
    // The tag keeps the courses in the order they were counted, with the full room text, and puts
    // an empty line after each, the last included.
    EXPECT_EQ(map.tag(7), QStringLiteral("화학 / 수3-1.5 (001-101)\r\n\r\n국어 / 월1-1 수1-1 (1-201,301-118)\r\n\r\n"));
    EXPECT_TRUE(map.shown(7));
    EXPECT_EQ(map.caption(10), QStringLiteral("1개 강의\r\n토"));
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9})
        EXPECT_FALSE(map.shown(i)) << i;
}

TEST(ZoneMap, DayLettersInWeekOrderFromTimesAndRoomsNeverNames)
{
    struct Case {
        QList<TimetableRow> rows;
        const char *caption;
    };
    // The first two cases hold the same rows in reverse, so the caption cannot depend on the order
    // of counting. In the third the course name contains 화, which is also the letter for Tuesday,
    // and must not add a day.
    const Case cases[] = {
        {{{"A", "월1-1 수2-1", "15-101"}, {"B", "화3-1", "16-101"}}, "2개 강의\r\n월화수"},
        {{{"B", "화3-1", "16-101"}, {"A", "월1-1 수2-1", "15-101"}}, "2개 강의\r\n월화수"},
        {{{"유기화학", "월1-1", "15-101"}}, "1개 강의\r\n월"},
        {{{"A", "월1-1", "15-101"}, {"B", "수1-1", "15-102"}, {"C", "금1-1", "17-101"}}, "3개 강의\r\n월수금"},
    };
    // Counts pile up inside a map, so each case needs its own.
    for (const Case &c : cases) {
        ZoneMap map;
        for (const TimetableRow &r : c.rows)
            EXPECT_EQ(map.count(r), 2); // zone1(2) is B
        EXPECT_EQ(map.caption(2), QString::fromUtf8(c.caption));
    }
}

TEST(ZoneMap, CountsOnlyWithARealCourseAndRows)
{
    // Both arguments have to be above zero; either one alone is not enough.
    EXPECT_FALSE(ZoneMap::counts(0, 3)); // user-defined blocks only
    EXPECT_FALSE(ZoneMap::counts(2, 0));
    EXPECT_TRUE(ZoneMap::counts(1, 1));
}

TEST(ZoneMap, NoticeQuotesTheImportTime)
{
    // The import time is put into the sentence exactly as it is stored, with no parsing or
    // reformatting.
    EXPECT_EQ(catalogueNotice(QStringLiteral("2014-02-03 오후 3:04:05")),
              QStringLiteral("단, Tavolin에서 나타나는 현원은 2014-02-03 오후 3:04:05보다 1~2분 이전의 정보이므로 실제 "
                             "현원과 동일하지 않을 수 있음을 주의하십시오."));
    EXPECT_TRUE(designNotice().startsWith(QStringLiteral("단, Tavolin에서 나타나는 현원은 수강편람 마법사를")));
}

TEST(AreaFinder, ListsEachGroupBeforeItsAreas)
{
    // nullopt stands for a course whose area is Null, which is kept apart from an empty text.
    struct Case {
        QList<std::optional<QString>> areas;
        QStringList expected;
    };
    // The group is the text before " - ". Two areas of one group share a single heading; "교직" has
    // no dash, so it is its own group and appears twice, as heading and as area. "교직과목" begins
    // with the same letters but still gets its own heading.
    const Case cases[] = {
        {{"학문의 기초 - 사고와 표현", "학문의 기초 - 외국어", "선택교양 - 체육"},
         {"학문의 기초", "학문의 기초 - 사고와 표현", "학문의 기초 - 외국어", "선택교양", "선택교양 - 체육"}},
        {{std::nullopt}, {}},
        {{std::nullopt, "교직", "교직과목 - 교육학과"}, {"교직", "교직", "교직과목", "교직과목 - 교육학과"}},
        // An empty area has no group to stand under.
        {{"", "선택교양 - 체육"}, {"선택교양", "선택교양 - 체육"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(areaFinderEntries(c.areas), c.expected);
}

TEST(AreaFinder, EnterFindsTheFirstEntryHoldingTheText)
{
    const QStringList entries = {"학문의 기초", "학문의 기초 - 외국어", "학문의 기초 - 컴퓨터와 정보 활용",
                                 "핵심교양 - 컴퓨터"};
    // The text may stand in the middle of an entry, and the lowest index wins: entries 2 and 3
    // both hold "컴퓨터". -1 means no entry has it.
    EXPECT_EQ(firstEntryContaining(entries, "컴퓨터"), 2);
    EXPECT_EQ(firstEntryContaining(entries, "기초"), 0);
    EXPECT_EQ(firstEntryContaining(entries, "없는 영역"), -1);
}

TEST(AreaFinder, FirstUnsetFavouriteSlot)
{
    // Slots are numbered from 1, and 0 means that none is free. A slot is unset only while it
    // holds its own placeholder, "영역선택 #" with the same number.
    EXPECT_EQ(firstUnsetSlot({"영역선택 #1", "영역선택 #2", "영역선택 #3"}), 1);
    EXPECT_EQ(firstUnsetSlot({"학문의 기초", "영역선택 #2", "영역선택 #3"}), 2);
    EXPECT_EQ(firstUnsetSlot({"학문의 기초", "외국어", "영역선택 #3"}), 3);
    // A placeholder in the wrong slot does not count as that slot's.
    EXPECT_EQ(firstUnsetSlot({"a", "영역선택 #1", "b"}), 0);
    EXPECT_EQ(firstUnsetSlot({"a", "b", "c"}), 0);
}
