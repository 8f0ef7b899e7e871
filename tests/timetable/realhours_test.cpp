// A class's real hours: courses whose export times the board cannot show whole (before 08:00,
// after 22:00, on a Sunday), a meeting written twice and a word in the time, imported from an
// export workbook and put on the timetable by the add command of the real main window;
// the panel, the board, the box at the add, the time-slot search and the calendar file read back
// by an independent reader (libical). Courses that meet at the same hour off the board, at the
// add and in the free-slot search; typed user-defined times on the board and in the calendar.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "catalogue/core/Import.h"
#include "catalogue/core/Normalisers.h"
#include "common/core/CatalogDb.h"
#include "common/core/ClassTimeCell.h"
#include "common/core/DataFolder.h"
#include "common/core/MainState.h"
#include "common/core/TimeText.h"
#include "files/icsselect.h"
#include "timetable/userdefine.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "search/SearchPanel.h"
#include "support/Fixtures.h"
#include "support/CalendarEvents.h"
#include "support/ImportedExport.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/SpringTermWindow.h"
#include "support/Waits.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>


#include <memory>

namespace {

using common::Meeting;

// A time text as the reader takes it: its meetings as "day HH:MM~HH:MM" and its words.
QStringList meetingTexts(const QString &time)
{
    QStringList out;
    for (const Meeting &m : common::meetingsOf(time))
        out << common::meetingText(m);
    return out;
}

} // namespace

TEST(TimeText, MeetingsAreTheClassesRealHours)
{
    const struct {
        const char *time;
        QStringList meetings;
        QStringList unread;
    } cases[] = {
        {"월1-1.5 수1-1.5", {"월요일 09:00~10:30", "수요일 09:00~10:30"}, {}},
        {"화14-2", {"화요일 22:00~24:00"}, {}},
        {"수2-1.5 목14.5-1", {"수요일 10:00~11:30", "목요일 22:30~23:30"}, {}},
        {"토-2-2", {"토요일 06:00~08:00"}, {}},
        {"월-1-3", {"월요일 07:00~10:00"}, {}},
        {"월-1-1", {"월요일 07:00~08:00"}, {}},
        {"금11.5-3", {"금요일 19:30~22:30"}, {}},
        {"목13-5", {"목요일 21:00~다음 날 02:00"}, {}},
        {"일5-1.5 수1-1.5", {"일요일 13:00~14:30", "수요일 09:00~10:30"}, {}},
        {"월1-1 수1-1 월1-1", {"월요일 09:00~10:00", "수요일 09:00~10:00"}, {}},
        {"화3,4,6", {"화요일 11:00~13:00", "화요일 14:00~15:00"}, {}},
        {"월1-1.5 원격", {"월요일 09:00~10:30"}, {"원격"}},
        {"월1-1.5 실험", {"월요일 09:00~10:30"}, {"실험"}},
        {"09:00-10:15 월", {}, {"09:00-10:15", "월"}},
        // Numbers that are no time are never turned into one.
        {"월1-2147483648", {}, {"월1-2147483648"}},
        {"월1073741823-1", {}, {"월1073741823-1"}},
        {"월1e300-1", {}, {"월1e300-1"}},
        {"월1-100", {}, {"월1-100"}},
        {"월3,x", {}, {"월3,x"}},
        {"월a-1", {}, {"월a-1"}},
        // Every period of a list is kept; a quarter hour takes the half hours it touches.
        {"수5,6 월1,2", {"수요일 13:00~15:00", "월요일 09:00~11:00"}, {}},
        {"화3.25", {"화요일 11:00~12:30"}, {}},
        {"월1.25-1", {"월요일 09:00~10:30"}, {}},
        {"월1-1.5,3", {"월요일 09:00~10:30", "월요일 11:00~12:00"}, {}},
        // Any space but the no-break one is a blank; – — − read as "-".
        {"화1-1.5\u2002수1-1.5\u3000", {"화요일 09:00~10:30", "수요일 09:00~10:30"}, {}},
        // A no-break space joins the words of an entry the catalogue could not read, and an
        // unseen joiner keeps a word text: each is one part, never a meeting or a piece of one.
        {"수\u00a014-16 월1-1", {"월요일 09:00~10:00"}, {"수\u00a014-16"}},
        {"수\u20601\u00a0,5x", {}, {"수\u20601\u00a0,5x"}},
        {"목\u206013-5 월1\u2060", {}, {"목\u206013-5", "월1\u2060"}},
        // The told forms a catalogue of the earlier build keeps stay told, never placed.
        {"화5-1.5 ,목 수,14-16 목,13-5 수1,5x x,", {"화요일 13:00~14:30"}, {",목", "수,14-16", "목,13-5", "수1,5x", "x,"}},
        {"월1\u20131.5 화1\u20141 수\u22121-2", {"월요일 09:00~10:30", "화요일 09:00~10:00", "수요일 07:00~09:00"}, {}},
        // No length, a negative one, or a number not written in digits and one point: no
        // meeting, and told as text, never a third thing.
        {"월1-0 월5--2 월3--24 월1-0.0001", {}, {"월1-0", "월5--2", "월3--24", "월1-0.0001"}},
        {"월1- 월1-abc 월1-l.5 화3-가 화3-\uff11", {}, {"월1-", "월1-abc", "월1-l.5", "화3-가", "화3-\uff11"}},
        {"월1-1e-5 월1-1e-300 화3-1e1", {}, {"월1-1e-5", "월1-1e-300", "화3-1e1"}},
        {"월1-1.5수1-1.5", {}, {"월1-1.5수1-1.5"}},
        // The bounds: from 00:00 of the day, up to a day long, ending at midnight or after.
        {"월-8-1 화15-1 수-8-24", {"월요일 00:00~01:00", "화요일 23:00~24:00", "수요일 00:00~24:00"}, {}},
        {"월-8.5-1 화16-1 수1-24.5", {}, {"월-8.5-1", "화16-1", "수1-24.5"}},
    };
    for (const auto &c : cases) {
        const QString time = QString::fromUtf8(c.time);
        EXPECT_EQ(meetingTexts(time), c.meetings) << c.time;
        EXPECT_EQ(common::unreadParts(common::readTimeText(time)), c.unread) << c.time;
        // A segment is a meeting or text: one the reader calls a meeting gives one.
        for (const common::TimeSegment &seg : common::readTimeText(time))
            EXPECT_EQ(seg.isMeeting(), !common::meetingsOf(QVector<common::TimeSegment>{seg}).isEmpty()) << c.time;
    }
}

// A time as a list file holds it (this build's files hold it as a person sees it; earlier
// builds kept a told entry with commas, or with its no-break spaces and joiners, and a time
// pasted with no-break spaces beside a meeting) is stored again as the catalogue stores it:
// every told stretch one token, its blanks no-break spaces and a word that would be a meeting
// kept text by a joiner after its day letter; meetings and what stands between them as written.
TEST(StoredTime, ATimeReadFromAListFileIsStoredAsTheCatalogueStoresIt)
{
    const struct {
        const char *file, *stored;
        QStringList meetings;
    } cases[] = {
        {"원격 실험", "원격\u00a0실험", {}},
        {"목13-5", "목\u206013-5", {}},
        {"수 14-16 월1-1", "수\u00a014-16 월1-1", {"월요일 09:00~10:00"}},
        {"수1 ,5x", "수\u20601\u00a0,5x", {}},
        {"월1-1.5 목", "월1-1.5 목\u2060", {"월요일 09:00~10:30"}},
        {"월1,2 화5-1.5", "월1,2 화5-1.5", {"월요일 09:00~11:00", "화요일 13:00~14:30"}},
        {"null", "null", {}},
        {" ", " ", {}},
        // an earlier build's no-break form, and its comma form, read as before
        {"수\u00a014-16", "수\u00a014-16", {}},
        {"목\u206013-5 월1-1", "목\u206013-5 월1-1", {"월요일 09:00~10:00"}},
        {"수,14-16 월1-1 목,13-5", "수,14-16 월1-1 목,13-5", {"월요일 09:00~10:00"}},
        // a meeting pasted beside a no-break space is a meeting, the word beside it told
        {"월1-1\u00a0원격", "월1-1 원격", {"월요일 09:00~10:00"}},
        {"화1-1.5\u00a0수1-1.5", "화1-1.5 수1-1.5", {"화요일 09:00~10:30", "수요일 09:00~10:30"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString stored = common::storedTime(QString::fromUtf8(c.file));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        EXPECT_EQ(meetingTexts(stored), c.meetings);
        EXPECT_EQ(common::storedTime(stored), stored);
    }
}

TEST(TimeText, CellsCarryTheRealRowsAndOnlyTheBoardsDays)
{
    const struct {
        const char *time, *cells;
    } cases[] = {
        // The stored forms of before 08:00 and after 22:00 keep their rows, below 1 and past 28.
        {"토-2-2", "(-3,7)(-2,7)(-1,7)(0,7)"},
        {"월-1-3", "(-1,2)(0,2)(1,2)(2,2)(3,2)(4,2)"},
        {"화14-2", "(29,3)(30,3)(31,3)(32,3)"},
        // A Sunday meeting has no column of the board, and never takes the one before it.
        {"일5-1.5 수1-1.5", "(3,4)(4,4)(5,4)"},
        {"월1-1 일1-1", "(3,2)(4,2)"},
        // A word is not a meeting: no cells, and the course is not refused for it.
        {"월1-1.5 원격", "(3,2)(4,2)(5,2)"},
        {"월1-1.5 실험", "(3,2)(4,2)(5,2)"},
        {"원격", " "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(catalogue::howtime(QString::fromUtf8(c.time)).value_or(QStringLiteral("<refused>")),
                  QString::fromUtf8(c.cells))
            << c.time;
}

namespace {

using calendarevents::Event;
QList<Event> events(const QByteArray &bytes) { return calendarevents::read(bytes); }

struct Section {
    const char *number, *name, *exported, *stored, *room;
};

// The courses of tests/fixtures/exports/realhours.xls (written by make_exports.py): the class
// times as the registration server's export writes them, some past the board's hours or days,
// and the time text the catalogue keeps of each, written by hand.
const Section kSections[] = {
    {"R0001", "야간강좌", "화(22:10-23:30)", "화14-1.5", "83-101"},
    {"R0002", "실습강좌", "수(10:00-11:15)/목(22:30-23:20)", "수2-1.5 목14.5-1", "83-102"},
    {"R0003", "새벽강좌", "토(06:00-07:30)", "토-2-1.5", "83-103"},
    {"R0004", "이른강좌", "월(07:00-09:00)", "월-1-2", "83-104"},
    {"R0005", "일요강좌", "일(13:00-14:15)/수(14:00-15:15)", "일5-1.5 수6-1.5", "83-105"},
    {"R0006", "겹친강좌", "금(09:00-09:50)/수(09:00-09:50)/금(09:00-09:50)", "금1-1 수1-1 금1-1", "83-106"},
    {"R0007", "원격강좌", "목(09:00-10:15)/원격", "목1-1.5 원격", "83-107"},
    {"R0008", "늦은강좌", "금(19:30-22:20)", "금11.5-3", "83-108"},
    {"R0009", "일요특강좌", "일(09:00-10:15)", "일1-1.5", "83-109"},
};
constexpr int kCount = int(std::size(kSections));

class RealHoursTest : public SpringTermWindowTest
{
protected:
    void beforeLoad() override
    {
        // The export imported as the catalogue wizard imports an area's file.
        common::createCatalog();
        importAreaExport(QStringLiteral("realhours.xls"), QStringLiteral("8data.txt"), QStringLiteral("학문의 기초 - 수량적 분석과 추론"));
    }
    search::SearchPanel &panel() { return *w->wiring().search; }
    QStringList foundNumbers()
    {
        QStringList out;
        for (int r = 1; r <= w->grdThis->rows(); ++r)
            out << w->grdThis->cellText(r, 1);
        return out;
    }
    // The board's shown blocks of a course: "day HH:MM~HH:MM" from their geometry.
    QStringList blocksOf(const QString &key)
    {
        QStringList out;
        const common::Board &board = state().board;
        for (int i = common::Board::kFirstPlaced; i <= common::Board::kLastPlaced; ++i) {
            const common::Block &b = board.block(i);
            if (!b.visible || b.tooltip != key)
                continue;
            const int col = (b.left + 118) / 97;
            const int first = (b.top - w->gridtop - 133) / 19 + 1;
            const int last = first + b.height / 19 - 1;
            out << common::meetingText(col - 2, first, last);
        }
        return out;
    }

    QTemporaryDir m_files;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(RealHoursTest, BoardPanelBoxAndCalendarHoldTheRealTimes)
{
    // Written from the export's clock times: a class covers the half hours it meets in.
    const struct {
        QStringList blocks;
        const char *box; // the lines of the box at the add after its first line; empty: no box
    } expected[] = {
        {{}, "화요일 22:00~23:30"},
        {{"수요일 10:00~11:30"}, "목요일 22:30~23:30"},
        {{}, "토요일 06:00~07:30"},
        {{"월요일 08:00~09:00"}, "월요일 07:00~08:00"},
        {{"수요일 14:00~15:30"}, "일요일 13:00~14:30"},
        {{"금요일 09:00~10:00", "수요일 09:00~10:00"}, nullptr},
        {{"목요일 09:00~10:30"}, nullptr},
        {{"금요일 19:30~22:00"}, "금요일 22:00~22:30"},
        {{}, "일요일 09:00~10:30"},
    };
    platform::Grid &list = *w->grdThis;
    w->Area->setText(QStringLiteral("강좌"));
    QTest::mouseClick(w->combo[0], Qt::LeftButton);
    ASSERT_EQ(list.rows(), kCount);
    for (int i = 0; i < kCount; ++i) {
        const Section &s = kSections[i];
        SCOPED_TRACE(s.name);
        int row = 0;
        for (int r = 1; r <= list.rows(); ++r)
            if (list.cellText(r, 1) == QString::fromUtf8(s.number))
                row = r;
        ASSERT_GT(row, 0);
        const size_t before = dialogs.calls().size();
        dialogs.answer(platform::vbOK);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.cellRect(row, 3).center());
        // The panel shows the time as the catalogue holds it, never pulled back into the board.
        EXPECT_EQ(w->Labeltimex->text(), QString::fromUtf8(s.stored));
        QTest::mouseClick(w->command2, Qt::LeftButton);
        const QString key = QString::fromUtf8(s.number) + QStringLiteral(" 001");
        EXPECT_EQ(list.cellText(row, 8), QString::fromUtf8(s.stored)); // as the catalogue keeps it
        EXPECT_EQ(blocksOf(key), expected[i].blocks);
        const QString name = QString::fromUtf8(s.name);
        const std::vector<DialogCall> shown(dialogs.calls().begin() + qsizetype(before), dialogs.calls().end());
        if (i == 6) { // 원격강좌: a word beside its meeting
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text,
                      name + QStringLiteral(" :: 이 강의의 시간 중 다음 부분은 시간으로 읽을 수 없어 시간표와 일정에 "
                                            "넣지 않았습니다.\r\n\r\n원격"));
        } else if (expected[i].box) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].text.contains(QStringLiteral("\r\n\r\n") + QString::fromUtf8(expected[i].box) +
                                               QStringLiteral("\r\n\r\n")))
                << shown[0].text.toStdString();
            EXPECT_EQ(shown[0].title, QStringLiteral("주의!"));
        } else {
            EXPECT_TRUE(shown.empty());
            dialogs.discardPending();
        }
    }
    ASSERT_EQ(w->grdthis12->rows(), kCount);

    // The calendar file, the term window confirmed as it opens.
    const QString file = m_files.filePath(QStringLiteral("시간표.ics"));
    dialogs.answerFile(file, 2).answer(platform::vbOK);
    onModal<files::icsselect>([](files::icsselect &m) { QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton); });
    w->MNUFile[5]->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<Event> read = events(f.readAll());
    std::sort(read.begin(), read.end(), [](const Event &a, const Event &b) {
        return std::tie(a.summary, a.start) < std::tie(b.summary, b.start);
    });
    const QList<Event> want = {
        {QStringLiteral("겹친강좌"), QStringLiteral("83-106"), QStringLiteral("Fri 09:00"), QStringLiteral("Fri 10:00")},
        {QStringLiteral("겹친강좌"), QStringLiteral("83-106"), QStringLiteral("Wed 09:00"), QStringLiteral("Wed 10:00")},
        {QStringLiteral("늦은강좌"), QStringLiteral("83-108"), QStringLiteral("Fri 19:30"), QStringLiteral("Fri 22:30")},
        {QStringLiteral("새벽강좌"), QStringLiteral("83-103"), QStringLiteral("Sat 06:00"), QStringLiteral("Sat 07:30")},
        {QStringLiteral("실습강좌"), QStringLiteral("83-102"), QStringLiteral("Thu 22:30"), QStringLiteral("Thu 23:30")},
        {QStringLiteral("실습강좌"), QStringLiteral("83-102"), QStringLiteral("Wed 10:00"), QStringLiteral("Wed 11:30")},
        {QStringLiteral("야간강좌"), QStringLiteral("83-101"), QStringLiteral("Tue 22:00"), QStringLiteral("Tue 23:30")},
        {QStringLiteral("원격강좌"), QStringLiteral("83-107"), QStringLiteral("Thu 09:00"), QStringLiteral("Thu 10:30")},
        {QStringLiteral("이른강좌"), QStringLiteral("83-104"), QStringLiteral("Mon 07:00"), QStringLiteral("Mon 09:00")},
        {QStringLiteral("일요강좌"), QStringLiteral("83-105"), QStringLiteral("Sun 13:00"), QStringLiteral("Sun 14:30")},
        {QStringLiteral("일요강좌"), QStringLiteral("83-105"), QStringLiteral("Wed 14:00"), QStringLiteral("Wed 15:30")},
        {QStringLiteral("일요특강좌"), QStringLiteral("83-109"), QStringLiteral("Sun 09:00"), QStringLiteral("Sun 10:30")},
    };
    EXPECT_EQ(read, want);
}

// The time-slot search finds a course only in the half hours it really meets: a class at 06:00
// is not found at 08:00, one at 22:10 not at 21:00, a Sunday one not on the day before it.
TEST_F(RealHoursTest, TimeSlotSearchFindsAMeetingOnlyWhereItIs)
{
    const struct {
        const char *cell;
        QStringList found;
    } cases[] = {
        {"(1,7)", {}},                      // Saturday 08:00: 새벽강좌 has ended at 07:30
        {"(27,3)", {}},                     // Tuesday 21:00: 야간강좌 starts at 22:00
        {"(1,2)", {"R0004"}},             // Monday 08:00: 이른강좌 from 07:00
        {"(13,4)", {"R0005"}},            // Wednesday 14:00: 일요강좌's weekday meeting
        {"(3,2)", {}},                      // Monday 09:00: 이른강좌 has ended; no Sunday class moved here
        {"(24,6)", {"R0008"}},            // Friday 19:30: 늦은강좌
        {"(3,5)", {"R0007"}},             // Thursday 09:00: 원격강좌
        {"(3,6)", {"R0006"}},             // Friday 09:00
        {"(5,4)", {"R0002"}},             // Wednesday 10:00
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        state().timecondition = QStringLiteral("(nouse4 like '*") + QString::fromUtf8(c.cell) + QStringLiteral("*' )");
        const size_t before = dialogs.calls().size();
        if (c.found.isEmpty())
            dialogs.answer(platform::vbOK);
        panel().timesearch_Click();
        EXPECT_TRUE(w->statustext().startsWith(QStringLiteral("Tavolin")));
        if (c.found.isEmpty()) {
            ASSERT_EQ(dialogs.calls().size(), before + 1);
            EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("에러 발생 : 검색 결과가 존재하지 않습니다."));
        } else {
            EXPECT_EQ(foundNumbers(), c.found);
        }
    }
}

namespace {

// The courses of tests/fixtures/exports/clashes.xls (written by make_exports.py): two that meet
// on Tuesday after 22:00, two on Sunday at the same hour, and one that clashes with neither.
class MeetingClashTest : public RealHoursTest
{
protected:
    void beforeLoad() override
    {
        common::createCatalog();
        importAreaExport(QStringLiteral("clashes.xls"), QStringLiteral("8data.txt"), QStringLiteral("학문의 기초 - 수량적 분석과 추론"));
    }
    void search(const QString &word)
    {
        w->Area->setText(word);
        QTest::mouseClick(w->combo[0], Qt::LeftButton);
    }
    // Adds the course of the search list with that number; the boxes shown at the add.
    QStringList add(const char *number)
    {
        platform::Grid &list = *w->grdThis;
        int row = 0;
        for (int r = 1; r <= list.rows(); ++r)
            if (list.cellText(r, 1) == QString::fromUtf8(number))
                row = r;
        EXPECT_GT(row, 0) << number;
        const size_t before = dialogs.calls().size();
        dialogs.answer(platform::vbOK);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.cellRect(row, 3).center());
        QTest::mouseClick(w->command2, Qt::LeftButton);
        dialogs.discardPending();
        QStringList shown;
        for (size_t i = before; i < dialogs.calls().size(); ++i)
            shown << dialogs.calls()[i].title + QStringLiteral(": ") + dialogs.calls()[i].text;
        return shown;
    }
    QStringList listedNumbers()
    {
        QStringList out;
        for (int r = 1; r <= w->grdthis12->rows(); ++r)
            out << w->grdthis12->cellText(r, 1);
        return out;
    }
};

} // namespace

// A meeting the board has no cell for clashes as any meeting does: the second course is
// refused at the add with the clash box, and nothing of it is placed.
TEST_F(MeetingClashTest, ASecondCourseAtTheSameHourOffTheBoardIsRefused)
{
    const struct {
        const char *first, *second, *secondName;
    } cases[] = {
        {"C0001", "C0002", "밤수업 나"},   // both Tuesday 22:00~23:30
        {"C0003", "C0004", "일요수업 나"}, // Sunday 11:00~13:00 and 12:00~13:30
    };
    search(QStringLiteral("수업"));
    ASSERT_EQ(w->grdThis->rows(), 5);
    QStringList listed;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.second);
        const QStringList firstShown = add(c.first);
        ASSERT_EQ(firstShown.size(), 1); // what the board leaves out is told
        EXPECT_TRUE(firstShown[0].startsWith(QStringLiteral("주의!: "))) << firstShown[0].toStdString();
        listed << QString::fromUtf8(c.first);
        EXPECT_EQ(add(c.second), QStringList{QStringLiteral("입력오류: ") + QString::fromUtf8(c.secondName) +
                                             QStringLiteral(" :: 선택하신 시간대에 다른 강의가 있습니다.")});
        EXPECT_EQ(listedNumbers(), listed);
    }
    // Tuesday 21:00~22:00 and Sunday 13:30~14:30 touch neither: the course goes in.
    EXPECT_EQ(add("C0005").size(), 1);
    EXPECT_EQ(listedNumbers(), (QStringList{"C0001", "C0003", "C0005"}));
}

// The free-slot search leaves out a course that meets when a course of the timetable meets,
// where the board has no cell for it too.
TEST_F(MeetingClashTest, FreeSlotSearchLeavesOutClashesOffTheBoard)
{
    search(QStringLiteral("수업"));
    add("C0001");
    add("C0003");
    w->Check3->setChecked(true);
    search(QStringLiteral("수업"));
    EXPECT_EQ(foundNumbers(), QStringList{QStringLiteral("C0005")});
    w->Check3->setChecked(false);
    search(QStringLiteral("수업"));
    EXPECT_EQ(foundNumbers().size(), 5);
}

// Typed user-defined times, as the person writes them in "사용자 정의 시간대 추가" (Ctrl+U): a
// quarter hour takes the half hours it touches, a list keeps every period, any space is a blank
// and – — − are "-". Each goes on the board and into the calendar at the same hours.
TEST_F(MeetingClashTest, TypedTimesTakeTheHalfHoursTheyTouchOnTheBoardAndInTheCalendar)
{
    const struct {
        const char *name, *typed;
        QStringList blocks; // the board's blocks, as "day HH:MM~HH:MM"
        QStringList events; // the calendar's events, as "Day HH:MM~HH:MM"
    } cases[] = {
        {"가", "월1.25-1", {"월요일 09:00~10:30"}, {"Mon 09:00~Mon 10:30"}},
        {"나", "화3.25", {"화요일 11:00~12:30"}, {"Tue 11:00~Tue 12:30"}},
        {"다", "수5,6 목1,2", {"수요일 13:00~15:00", "목요일 09:00~11:00"}, {"Wed 13:00~Wed 15:00", "Thu 09:00~Thu 11:00"}},
        {"라", "금1\u20131.5\u3000토2\u22121\u00a0금5\u20142",
         {"금요일 09:00~10:30", "토요일 10:00~11:00", "금요일 13:00~15:00"},
         {"Fri 09:00~Fri 10:30", "Fri 13:00~Fri 15:00", "Sat 10:00~Sat 11:00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t calls = dialogs.calls().size();
        w->activateWindow();
        ASSERT_TRUE(waits::active(w.get()));
        onModal<timetable::userdefine>([&](timetable::userdefine &d) {
            d.Text1->setText(QString::fromUtf8(c.name));
            d.Text2->setText(QString::fromUtf8(c.typed));
            QTest::mouseClick(d.ButtonPlus7, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()); // accepted
        });
        QTest::keyClick(w->grdThis, Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(dialogs.calls().size(), calls);
        ASSERT_EQ(w->grdThis->rows(), 1);
        EXPECT_EQ(add("999.999"), QStringList{});
        EXPECT_EQ(blocksOf(QStringLiteral("999.999 ") + w->grdThis->cellText(1, 2)), c.blocks);
    }

    const QString file = m_files.filePath(QStringLiteral("시간표.ics"));
    dialogs.answerFile(file, 2).answer(platform::vbOK);
    onModal<files::icsselect>([](files::icsselect &m) { QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton); });
    w->MNUFile[5]->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<Event> read = events(f.readAll());
    for (const auto &c : cases) {
        QStringList got;
        for (const Event &e : read)
            if (e.summary == QString::fromUtf8(c.name))
                got << e.start + QLatin1Char('~') + e.end;
        got.sort();
        QStringList want = c.events;
        want.sort();
        EXPECT_EQ(got, want) << c.typed;
    }
}
