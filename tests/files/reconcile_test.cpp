// The check of a loaded list against the catalogue without a window: the time rule, the query,
// the report lines, the cells the update writes, and both passes over a list with a catalogue
// of a few courses.
#include "files/core/Reconcile.h"
#include "platform/core/Db.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

using files::CatalogueCourse;
using files::CheckedList;
using files::ListRow;
using files::RowEdit;

namespace {

// Report lines end with this break, the last one included, so the reports of several courses can
// be strung together without a separator.
const QString kCrlf = QStringLiteral("\r\n");

// A list of the first twelve columns, as the favourites and the timetable share them.
class ListOf : public files::CheckedRows
{
public:
    // Positions in the inner list count from 0 and row numbers in the interface from 1, hence the
    // r - 1 in each method. The texts used by the check are 0 number, 1 section, 2 name, 3
    // professor, 7 time, 8 room, 10 capacity and 11 remarks.
    QList<QStringList> rows; // 12 texts each
    int rowCount() const override { return int(rows.size()); }
    // Hands out seven of the twelve texts in the order of ListRow. The capacity at position 10 is
    // not among them, so the check can write it through setCapacity but cannot compare it.
    ListRow row(int r) const override
    {
        const QStringList &t = rows[r - 1];
        return {t[0], t[1], t[2], t[3], t[7], t[8], t[11]};
    }
    void setCapacity(int r, const QString &text) override { rows[r - 1][10] = text; }
    // The rows behind the removed one move up, so the same row number then names the next course.
    // A pass that removes a row must look at that number again before going on.
    void removeRow(int r) override { rows.removeAt(r - 1); }
    // A field without a value leaves its cell alone, while a field holding an empty text clears
    // the cell. That is why each is tested for presence and not for emptiness.
    void update(int r, const RowEdit &edit) override
    {
        QStringList &t = rows[r - 1];
        if (edit.prof)
            t[3] = *edit.prof;
        if (edit.time)
            t[7] = *edit.time;
        if (edit.where)
            t[8] = *edit.where;
        if (edit.bigo)
            t[11] = *edit.bigo;
    }
};

// The texts at positions 4, 5, 6 and 9 are fixed because the check does not read them. The default
// capacity of 30 differs from the 40 (35) that course() leads to, so a capacity written by a pass
// shows up.
QStringList listRow(const char *num, const char *sub, const char *name, const char *prof, const char *time,
                    const char *where, const char *bigo = "", const char *capacity = "30")
{
    return {QString::fromUtf8(num),  QString::fromUtf8(sub),      QString::fromUtf8(name),
            QString::fromUtf8(prof), QStringLiteral("3"),         QStringLiteral("전필"),
            QStringLiteral("3학점"), QString::fromUtf8(time),     QString::fromUtf8(where),
            QStringLiteral("전공"),  QString::fromUtf8(capacity), QString::fromUtf8(bigo)};
}

CatalogueCourse course(const char *prof, const char *time, const char *where, const char *bigo = "",
                       const char *jungwon = "40", const char *hyunwon = "35")
{
    // A null pointer becomes a missing value and "" a value that is empty. The rules treat them
    // differently: empty remarks against filled ones are reported as a change, missing ones are
    // not.
    auto v = [](const char *s) { return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt; };
    return {v(prof), v(time), v(where), v(bigo), v(jungwon), v(hyunwon)};
}

// A catalogue keyed by the query of each course; every query asked is noted.
struct Catalogue {
    // The key is the whole query text, so a course is found only when the pass asks with exactly
    // what courseQuery builds.
    QMap<QString, CatalogueCourse> courses;
    QStringList asked;
    void add(const char *num, const char *sub, const CatalogueCourse &c)
    {
        courses.insert(files::courseQuery(QString::fromUtf8(num), QString::fromUtf8(sub)), c);
    }
    // The returned function keeps a pointer to this catalogue, which must outlive it. Functions
    // from separate calls share the same courses and the same list of queries, so a test can count
    // queries over several passes.
    files::CourseLookup lookup()
    {
        return [this](const QString &sql) -> std::optional<CatalogueCourse> {
            asked << sql;
            const auto it = courses.constFind(sql);
            // No value means that the query worked and found no course. A query that fails is a
            // different matter and is shown by an exception.
            return it == courses.constEnd() ? std::nullopt : std::optional(*it);
        };
    }
};

// The worked case: one course changed in professor and room, its two meetings swapped, and one
// course gone from the catalogue.
struct WorkedCase {
    ListOf list;
    Catalogue catalogue;
    WorkedCase()
    {
        list.rows = {listRow("300.201", "01", "자료구조", "김민수", "월1-1.5 수1-1.5", "043-101"),
                     listRow("300.305", "02", "회로이론", "박철", "화3-2", "301-118")};
        // Only the first course is entered, which is what makes 300.305 gone. The default numbers
        // give the first course the capacity text 40 (35).
        catalogue.add("300.201", "01", course("이영희", "수1-1.5 월1-1.5", "043-201"));
    }
};

} // namespace

TEST(ReconcileRules, TimeRule)
{
    // The texts are split at blanks, and two pieces may stand in either order, but three may not
    // be rearranged. " 월1-2" gives an empty piece and the meeting, "월1-2 " the meeting and an
    // empty piece, so they count as swapped. The list's word null matches a single blank in the
    // catalogue, but not an empty text, and not the other way round.
    const struct {
        const char *listTime, *catalogueTime;
        bool same;
    } cases[] = {
        {"null", " ", true},
        {"월1-2", "월1-2", true},
        {"월1-1.5 수1-1.5", "월1-1.5 수1-1.5", true},
        {"월1-1.5 수1-1.5", "수1-1.5 월1-1.5", true},
        {"월1-1 수1-1 금1-1", "금1-1 월1-1 수1-1", false},
        {"월1-1 수1-1 금1-1", "수1-1 월1-1 금1-1", false},
        // Each blank splits: a leading, trailing or doubled one makes an empty piece.
        {" 월1-2", "월1-2 ", true},
        {"월1-2 ", "월1-2", false},
        {"월1-1  수1-1", "수1-1 월1-1", false},
        {"월1-1 수1-1", " 수1-1 월1-1", false},
        // A told entry is one part however many blanks it shows, in a list of this build or of an
        // earlier one that kept ordinary blanks.
        {"월1-2 원격\u00a0실험", "원격\u00a0실험 월1-2", true},
        {"월1-2 원격 실험", "원격\u00a0실험 월1-2", true},
        {"원격 실험", "실험 원격", false},
        {"null", "월1-2", false},
        {"null", "", false},
        {" ", "null", false},
        {"월1-2", "화1-2", false},
    };
    // The brackets in the failure message make leading and trailing blanks visible, since several
    // rows differ in nothing else.
    for (const auto &c : cases)
        EXPECT_EQ(files::sameTime(QString::fromUtf8(c.listTime), QString::fromUtf8(c.catalogueTime)), c.same)
            << "[" << c.listTime << "] [" << c.catalogueTime << "]";
}

TEST(ReconcileRules, QueryDoublesApostrophes)
{
    EXPECT_EQ(files::courseQuery(QStringLiteral("300.201"), QStringLiteral("01")),
              QStringLiteral("SELECT * FROM sugang WHERE num = '300.201' and subnum = '01'"));
    // Each apostrophe inside a value is doubled so that it cannot end the quoted text early. 0'1'
    // becomes 0''1'', and with the closing quote the query ends in three apostrophes.
    EXPECT_EQ(files::courseQuery(QStringLiteral("O'Neil.1"), QStringLiteral("0'1'")),
              QStringLiteral("SELECT * FROM sugang WHERE num = 'O''Neil.1' and subnum = '0''1'''"));
}

TEST(ReconcileRules, ReportLinesInTheirOrderWithTheNameOnce)
{
    // The professor's name has capitals and a single blank so that the cases can change just the
    // case or the blanks. Both count as differences, because the texts are compared exactly.
    const ListRow row{QStringLiteral("300.201"), QStringLiteral("01"), QStringLiteral("자료구조"),
                      QStringLiteral("Kim Minsu"), QStringLiteral("월1-2"), QStringLiteral("043-101"),
                      QStringLiteral("영어강의")};
    const struct {
        const char *why;
        CatalogueCourse catalogue;
        QStringList lines; // after the name line
    } cases[] = {
        {"nothing changed", course("Kim Minsu", "월1-2", "043-101", "영어강의"), {}},
        {"professor in another case", course("kim minsu", "월1-2", "043-101", "영어강의"),
         {"교수명 변경 : Kim Minsu▶kim minsu"}},
        {"professor with one more blank", course("Kim  Minsu", "월1-2", "043-101", "영어강의"),
         {"교수명 변경 : Kim Minsu▶Kim  Minsu"}},
        {"every field", course("Lee", "화3-2", "301-118", ""),
         {"교수명 변경 : Kim Minsu▶Lee", "시간대 변경 : 월1-2▶화3-2", "강의실 변경 : 043-101▶301-118",
          "비고 변경 : 영어강의▶"}},
        {"rooms and remarks", course("Kim Minsu", "월1-2", "043-101,043-102", "한국어강의"),
         {"강의실 변경 : 043-101▶043-101,043-102", "비고 변경 : 영어강의▶한국어강의"}},
        // A field the catalogue holds no value in is never a difference.
        {"no values at all", course(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), {}},
        {"no professor, another room", course(nullptr, "월1-2", "043-201", "영어강의"),
         {"강의실 변경 : 043-101▶043-201"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const files::RowReport r = files::reportOf(row, c.catalogue);
        // The count covers the changes, not the name line: four changed fields give 4 although the
        // report has five lines. Without a change the name line is left out too and the text is
        // empty.
        EXPECT_EQ(r.count, c.lines.size());
        QString expected;
        if (!c.lines.isEmpty())
            expected = QStringLiteral("▶ 자료구조") + kCrlf + c.lines.join(kCrlf) + kCrlf;
        EXPECT_EQ(r.lines, expected);
    }
    // A course missing from the catalogue counts as one change and has its one line under the
    // name.
    const files::RowReport gone = files::missingReport(row);
    EXPECT_EQ(gone.count, 1);
    EXPECT_EQ(gone.lines, QStringLiteral("▶ 자료구조\r\n이 강의를 현재 Tavolin 수강편람에서 찾을 수 없습니다.\r\n"));
}

TEST(ReconcileRules, UpdateWritesWhatDiffersAsText)
{
    auto row = [](const char *time) {
        return ListRow{QStringLiteral("1"),       QStringLiteral("1"),       QStringLiteral("과목"), QStringLiteral("김"),
                       QString::fromUtf8(time), QStringLiteral("043-101"), QStringLiteral("")};
    };
    const auto text = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
    // The edit lists professor, time, room and remarks in that order. The time follows two rules:
    // swapped meetings, which sameTime accepts as equal, are still rewritten in the catalogue's
    // order, but the list's null is kept when the catalogue holds one blank.
    const struct {
        const char *why, *listTime;
        CatalogueCourse catalogue;
        RowEdit edit;
    } cases[] = {
        {"equal", "월1-2", course("김", "월1-2", "043-101"), {}},
        {"two meetings swapped take the catalogue's order", "월1-1 수1-1", course("김", "수1-1 월1-1", "043-101"),
         {std::nullopt, text("수1-1 월1-1"), std::nullopt, std::nullopt}},
        {"null against one blank stays null", "null", course("이", " ", "043-101"),
         {text("이"), std::nullopt, std::nullopt, std::nullopt}},
        {"null against real times", "null", course("김", "화3-2", "043-101"),
         {std::nullopt, text("화3-2"), std::nullopt, std::nullopt}},
        {"every field", "월1-2", course("이", "화3-2", "301-118", "비고"),
         {text("이"), text("화3-2"), text("301-118"), text("비고")}},
        {"no values: nothing written", "월1-2", course(nullptr, nullptr, nullptr, nullptr), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The whole edit is compared, so a case also fails when a field that should stay untouched
        // is given a value.
        EXPECT_EQ(files::updateOf(row(c.listTime), c.catalogue), c.edit);
    }
}

TEST(ReconcileRules, CapacityNeedsBothNumbers)
{
    EXPECT_EQ(files::capacityText(course("", "", "", "", "40", "35")), QStringLiteral("40 (35)"));
    // Zero is a number like any other and is shown. Only a missing value, as in the next two
    // checks, suppresses the whole text, and then the capacity cell has nothing to receive.
    EXPECT_EQ(files::capacityText(course("", "", "", "", "0", "0")), QStringLiteral("0 (0)"));
    EXPECT_EQ(files::capacityText(course("", "", "", "", nullptr, "35")), std::nullopt);
    EXPECT_EQ(files::capacityText(course("", "", "", "", "40", nullptr)), std::nullopt);
    // An enrolment the export left empty: the capacity alone, as the search list shows it.
    EXPECT_EQ(files::capacityText(course("", "", "", "", "30", "")), QStringLiteral("30"));
}

TEST(ReconcilePasses, TimetableReportsTheGoneCourseAndRemovesItOnlyInTheUpdate)
{
    WorkedCase c;
    const files::FirstPass found = files::firstPass(CheckedList::Timetable, c.list, c.catalogue.lookup());
    // Two changed fields of the first course and one gone course make 3. The swapped meetings are
    // not counted and have no line in the report.
    EXPECT_EQ(found.count, 3);
    EXPECT_EQ(found.report, QStringLiteral("▶ 자료구조\r\n교수명 변경 : 김민수▶이영희\r\n강의실 변경 : 043-101▶043-201\r\n"
                                           "▶ 회로이론\r\n이 강의를 현재 Tavolin 수강편람에서 찾을 수 없습니다.\r\n"));
    EXPECT_EQ(files::reportBoxText(CheckedList::Timetable, found.report),
              found.report + QStringLiteral("\r\n시간표의 내용을 현재 수강편람에 맞게 갱신하시겠습니까?"));
    // Only the capacity changed; the gone course keeps its row.
    ASSERT_EQ(c.list.rows.size(), 2);
    QStringList first = listRow("300.201", "01", "자료구조", "김민수", "월1-1.5 수1-1.5", "043-101", "", "40 (35)");
    EXPECT_EQ(c.list.rows[0], first);
    EXPECT_EQ(c.list.rows[1], listRow("300.305", "02", "회로이론", "박철", "화3-2", "301-118"));

    // The second pass asks the catalogue again instead of using results from the first. It puts
    // the meetings in the catalogue's order even though the report did not mention them, and it
    // removes the gone course.
    files::secondPass(c.list, c.catalogue.lookup());
    first[3] = QStringLiteral("이영희");
    first[7] = QStringLiteral("수1-1.5 월1-1.5");
    first[8] = QStringLiteral("043-201");
    EXPECT_EQ(c.list.rows, QList<QStringList>{first});
    // Two rows looked up in each of two passes make four queries.
    EXPECT_EQ(c.catalogue.asked.size(), 4);
}

TEST(ReconcilePasses, FavouritesDropTheGoneCourseAtOnceWithoutAWord)
{
    WorkedCase c;
    // A second gone course right behind the first: the row moving up is looked at too.
    c.list.rows << listRow("400.001", "01", "열역학", "최", "목1-2", "301-101")
                << listRow("999.999", "001", "동아리", "", "화3-1", "학생회관");
    const files::FirstPass found = files::firstPass(CheckedList::Favourites, c.list, c.catalogue.lookup());
    // Both changes belong to the first course. Unlike in the timetable, the two gone courses add
    // neither to the count nor to the report.
    EXPECT_EQ(found.count, 2);
    EXPECT_EQ(found.report,
              QStringLiteral("▶ 자료구조\r\n교수명 변경 : 김민수▶이영희\r\n강의실 변경 : 043-101▶043-201\r\n"));
    ASSERT_EQ(c.list.rows.size(), 2);
    EXPECT_EQ(c.list.rows[0][2], QStringLiteral("자료구조"));
    EXPECT_EQ(c.list.rows[0][10], QStringLiteral("40 (35)"));
    // The catalogue does not know this block either, yet it stays: it is skipped before the lookup
    // and so is never taken for a gone course.
    EXPECT_EQ(c.list.rows[1][0], QStringLiteral("999.999"));
    EXPECT_EQ(files::reportBoxText(CheckedList::Favourites, found.report),
              found.report + QStringLiteral("\r\n관심 강의 목록을 현재 수강편람에 맞게 갱신하시겠습니까?"));
    // The user-defined block is never looked up.
    EXPECT_EQ(c.catalogue.asked,
              (QStringList{files::courseQuery("300.201", "01"), files::courseQuery("300.305", "02"),
                           files::courseQuery("400.001", "01")}));
}

TEST(ReconcilePasses, UserBlocksOnlyAskNothing)
{
    ListOf list;
    list.rows = {listRow("999.999", "001", "동아리", "", "화3-1", "학생회관"),
                 listRow("999.999", "002", "알바", "", "금5-4", "")};
    const QList<QStringList> before = list.rows;
    Catalogue catalogue;
    // Both kinds run on the same list and catalogue, so the checks after the loop cover the two
    // passes together. Favourites matter most, since that is the kind that removes unknown courses
    // at once.
    for (CheckedList kind : {CheckedList::Timetable, CheckedList::Favourites}) {
        const files::FirstPass found = files::firstPass(kind, list, catalogue.lookup());
        EXPECT_EQ(found.count, 0);
        EXPECT_TRUE(found.report.isEmpty());
    }
    EXPECT_TRUE(catalogue.asked.isEmpty());
    EXPECT_EQ(list.rows, before);
}

TEST(ReconcilePasses, FailedQueryStopsThePassAndKeepsWhatWasWritten)
{
    WorkedCase c;
    c.list.rows << listRow("300.201", "02", "자료구조", "김민수", "월1-1.5 수1-1.5", "043-101");
    c.catalogue.add("300.201", "02", course("김민수", "월1-1.5 수1-1.5", "043-101", "", "50", "1"));
    int calls = 0;
    // The first query is answered, and the second, for 300.305, fails. The exception has to leave
    // firstPass, so that a failure cannot pass for a course that is gone.
    const files::CourseLookup failing = [&](const QString &sql) {
        if (++calls == 2)
            throw platform::DbError("no such table: sugang");
        return c.catalogue.lookup()(sql);
    };
    EXPECT_THROW(files::firstPass(CheckedList::Favourites, c.list, failing), platform::DbError);
    // All three rows remain, although this pass drops gone favourites. The first row keeps the
    // capacity written before the failure, and the third still shows 30 and not 50 (1) because the
    // pass never reached it.
    ASSERT_EQ(c.list.rows.size(), 3);
    EXPECT_EQ(c.list.rows[0][10], QStringLiteral("40 (35)"));
    EXPECT_EQ(c.list.rows[2][10], QStringLiteral("30"));
}

TEST(ReconcilePasses, RowChangedWhileItWasLookedUpIsLookedAtAgain)
{
    // A click served by the lookup's pump takes the row away: the course that moved up is
    // looked up for itself, never written with the values of the one before.
    WorkedCase c;
    c.catalogue.add("300.305", "02", course("박철", "화3-2", "301-118", "", "60", "12"));
    bool taken = false;
    // The answer for 300.201 is fetched first and the row is removed before it is returned. When
    // the pass receives it, row 1 is already 300.305, so the pass must compare the row with what
    // it asked for. The flag limits this to the first query.
    const files::CourseLookup lookup = [&](const QString &sql) {
        const auto found = c.catalogue.lookup()(sql);
        if (!taken) {
            taken = true;
            c.list.rows.removeFirst();
        }
        return found;
    };
    const files::FirstPass found = files::firstPass(CheckedList::Timetable, c.list, lookup);
    // The changes found for 300.201 are dropped with its row, and 300.305 agrees with the
    // catalogue. Its capacity of 60 (12) below shows that it was looked up itself; 40 (35) would
    // mean it got the other course's numbers.
    EXPECT_EQ(found.count, 0);
    ASSERT_EQ(c.list.rows.size(), 1);
    EXPECT_EQ(c.list.rows[0], listRow("300.305", "02", "회로이론", "박철", "화3-2", "301-118", "", "60 (12)"));
}
