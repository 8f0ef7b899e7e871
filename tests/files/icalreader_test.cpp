// The calendar files read back by an independent reader (libical), as a calendar program reads
// them: the events' texts and the dates their weekly series fall on, in UTC.
#include "app/frmDemo.h"
#include "files/core/Exports.h"
#include "files/icsselect.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/PlacedBlock.h"
#include "support/ScriptedDialogs.h"
#include "support/SpringTermWindow.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <memory>

namespace {

// A block's hours are worked out from its top relative to the grid's, so the calendar writer must
// be given the same grid top that placedBlock used.
constexpr int kGridtop = kPlacedGridtop;

// libical hands out a plain pointer that the caller must free. Freeing the calendar also frees the
// events inside it, so those are never freed on their own.
struct CalendarDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Calendar = std::unique_ptr<icalcomponent, CalendarDeleter>;

// Gives null when nothing could be read, so the tests assert the pointer before they pass it to
// events().
Calendar parse(const QByteArray &bytes)
{
    return Calendar(icalparser_parse_string(bytes.constData()));
}

// Holds copies of the texts, so it stays valid after the calendar it was read from is freed.
struct Event {
    QString summary, location, description;
    QStringList occurrences; // every start of the series in UTC, yyyyMMddTHHmmssZ
    QString end;             // the first meeting's end in UTC
};

// libical returns the text in a buffer of its own that later calls reuse, so it is copied into a
// QString at once. An end of 23:00 on 2014-03-03 in Seoul comes out as 20140303T140000Z.
QString inUtc(const icaltimetype &t)
{
    return QString::fromLatin1(icaltime_as_ical_string(icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone())));
}

QList<Event> events(const Calendar &calendar)
{
    QList<Event> out;
    // The place in this walk is kept inside the calendar component itself, so a second walk over
    // the same calendar must not start before this one has ended.
    for (icalcomponent *e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        Event event;
        event.summary = QString::fromUtf8(icalcomponent_get_summary(e));
        event.location = QString::fromUtf8(icalcomponent_get_location(e));
        event.description = QString::fromUtf8(icalcomponent_get_description(e));
        const icaltimetype start = icalcomponent_get_dtstart(e);
        event.end = inUtc(icalcomponent_get_dtend(e));
        icalproperty *rule = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
        // An event without a rule keeps an empty list of occurrences, so a missing RRULE shows up
        // as a wrong count.
        if (rule) {
            icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
            // A null time marks the end of the series. The limit of 100 stops a rule without an
            // end, which would otherwise run on; a term's 15 weeks stay far below it.
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && event.occurrences.size() < 100;
                 t = icalrecur_iterator_next(it)) {
                // The series is first laid out in the event's own zone and each start is then
                // converted. The date can change on the way: Saturday 08:00 in Seoul is Friday
                // 23:00 in UTC.
                const icaltimetype utc = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
                event.occurrences << QString::fromLatin1(icaltime_as_ical_string(utc));
            }
            icalrecur_iterator_free(it);
        }
        out << event;
    }
    return out;
}

QByteArray calendarOf(const QList<common::Block> &placedBlocks)
{
    // The list has the full number of blocks the writer works on. The given ones start at index 1,
    // as on the board, and the others stay as default blocks, which add no events.
    QList<common::Block> blocks(files::kExportedBlocks);
    for (int i = 0; i < placedBlocks.size(); ++i)
        blocks[i + 1] = placedBlocks[i];
    const files::IcsTerm spring{QStringLiteral("20140302"), QStringLiteral("20140613"), QStringLiteral("1학기")};
    const QDateTime now(QDate(2014, 3, 7), QTime(10, 15, 30), QTimeZone(9 * 3600));
    // A failed conversion becomes empty bytes, and the test then stops at its check of the parsed
    // calendar.
    return files::calendarFile(blocks, kGridtop, spring, now).value_or(QByteArray());
}

} // namespace

TEST(CalendarReader, WorkedFileIsFifteenMondayMornings)
{
    // The export test compares the program's output with this same file byte for byte, so what
    // libical reads here also holds for what the window writes.
    QFile f(fixturePath(QStringLiteral("exported/worked.ics")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Calendar calendar = parse(f.readAll());
    ASSERT_TRUE(calendar);
    const QList<Event> read = events(calendar);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].summary, QStringLiteral("자료구조"));
    EXPECT_EQ(read[0].location, QStringLiteral("043-101"));
    QStringList mondays;
    // From Monday 2014-03-03 to Monday 2014-06-09 there are 15 dates. The class starts at 09:00 in
    // Seoul, which is midnight UTC on the same day.
    for (QDate d(2014, 3, 3); d <= QDate(2014, 6, 9); d = d.addDays(7))
        mondays << d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("T000000Z");
    EXPECT_EQ(mondays.size(), 15);
    EXPECT_EQ(read[0].occurrences, mondays);
}

TEST(CalendarReader, SeriesEndsWithTheTermsLastDayInKoreanTime)
{
    // A Saturday 08:00 class of a term that ends on Friday 2014-06-13: its last meeting is on
    // 2014-06-07, not on the 14th.
    const Calendar calendar = parse(calendarOf({placedBlock(7, 1, 2, QStringLiteral("토요강좌\r1-101"))}));
    ASSERT_TRUE(calendar);
    const QList<Event> read = events(calendar);
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0].occurrences.size(), 14);
    EXPECT_EQ(read[0].occurrences.first(), QStringLiteral("20140307T230000Z"));
    // The next meeting would start at 20140613T230000Z, still the 13th in UTC but already Saturday
    // the 14th in Korea. A series that ran to the end of the 13th in UTC would wrongly include it.
    EXPECT_EQ(read[0].occurrences.last(), QStringLiteral("20140606T230000Z"));
}

TEST(CalendarReader, TextsReadBackUnchanged)
{
    // Comma, semicolon and backslash have a meaning of their own in calendar texts and must be
    // escaped when written. Reading back the same text shows that the escaping is undone exactly
    // once.
    const QString punctuated = QStringLiteral("C++, 기초; 실습\\1");
    QString long40;
    // Forty different syllables of three UTF-8 bytes each make 120 bytes, more than the 75 that
    // iCalendar advises for a line. The text is meant to be folded, and a break inside a character
    // or a lost one would show.
    for (int i = 0; i < 40; ++i)
        long40 += QChar(0xAC00 + i * 37);
    const Calendar calendar = parse(calendarOf({
        placedBlock(2, 3, 5, punctuated + QStringLiteral("\r043-101, 2층\r과제; 제출, 확인")),
        placedBlock(3, 3, 5, long40 + QLatin1Char('\r') + long40.left(30)),
    }));
    ASSERT_TRUE(calendar);
    const QList<Event> read = events(calendar);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].summary, punctuated);
    EXPECT_EQ(read[0].location, QStringLiteral("043-101, 2층"));
    EXPECT_EQ(read[0].description, QStringLiteral("과제; 제출, 확인"));
    EXPECT_EQ(read[1].summary, long40);
    EXPECT_EQ(read[1].location, long40.left(30));
    EXPECT_EQ(read[1].occurrences.size(), 15);
}

TEST(CalendarReader, AShortTermHasOnlyMeetingsInsideIt)
{
    // Monday 2026-12-21 to Wednesday 2026-12-23: a Monday, a Wednesday, a Thursday and a
    // Saturday class. Only the first two meet; no event starts after the term.
    QList<common::Block> blocks(files::kExportedBlocks);
    // The Thursday block stands before the Wednesday one on purpose: the events and the list of
    // those left out follow the order of the blocks, not of the weekdays.
    blocks[0] = placedBlock(2, 3, 5, QStringLiteral("월요강좌\r1-101"));
    blocks[1] = placedBlock(5, 3, 5, QStringLiteral("목요강좌\r1-102"));
    blocks[2] = placedBlock(4, 7, 8, QStringLiteral("수요강좌\r1-103"));
    blocks[3] = placedBlock(7, 1, 2, QStringLiteral("토요강좌\r1-104"));
    const files::IcsTerm winter{QStringLiteral("20261221"), QStringLiteral("20261223"), QStringLiteral("겨울학기")};
    const QDateTime now(QDate(2026, 12, 1), QTime(12, 0), QTimeZone(9 * 3600));
    QStringList leftOut;
    const QByteArray bytes = files::calendarFile(blocks, kGridtop, winter, now, &leftOut).value_or(QByteArray());
    EXPECT_EQ(leftOut, (QStringList{QStringLiteral("목요강좌 (목요일 09:00~10:30)"),
                                    QStringLiteral("토요강좌 (토요일 08:00~09:00)")}));

    const Calendar calendar = parse(bytes);
    ASSERT_TRUE(calendar);
    const QList<Event> read = events(calendar);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].summary, QStringLiteral("월요강좌"));
    EXPECT_EQ(read[0].occurrences, QStringList{QStringLiteral("20261221T000000Z")});
    EXPECT_EQ(read[1].summary, QStringLiteral("수요강좌"));
    // Rows 7 to 8 are 11:00 to 12:00, and 11:00 in Seoul is 02:00 UTC.
    EXPECT_EQ(read[1].occurrences, QStringList{QStringLiteral("20261223T020000Z")});
    // Every start is a day of the term window, read as the reader reads it.
    for (icalcomponent *e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(e);
        // The start is taken without conversion, so these are the Korean year, month and day,
        // which is what the term's dates mean.
        const QDate day(start.year, start.month, start.day);
        EXPECT_GE(day, QDate(2026, 12, 21));
        EXPECT_LE(day, QDate(2026, 12, 23));
    }
}

namespace {

// The main window, with a 2014 spring catalogue and the clock in March 2014.
class LateSectionTest : public SpringTermWindowTest
{
protected:
    QTemporaryDir m_files;
    ScriptedDialogs dialogs;
};

} // namespace

// Sections that run past 22:00, put on the timetable by the add command: the board shows them up
// to 22:00 and says what it leaves out; the calendar file keeps every meeting whole.
TEST_F(LateSectionTest, BoardStopsAtTenAndTheCalendarKeepsTheWholeMeeting)
{
    const struct {
        const char *name, *time, *room, *message;
        // The row on which the class starts, counted in half hours from 08:00: 21:00 is row 27 and
        // 20:00 is row 25.
        int column, firstRow;
    } sections[] = {
        {"야간세미나", "월13-2", "83-101",
         "야간세미나 :: 시간표에는 월요일부터 토요일까지 08:00부터 22:00까지만 표시되므로 이 강의의 다음 시간은 "
         "시간표에 나타나지 않습니다.\r\n\r\n월요일 22:00~23:00\r\n\r\nics 일정 파일로 내보낼 때에는 이 시간도 "
         "모두 일정에 저장됩니다.",
         2, 27},
        {"심야토론", "화12-4", "83-102",
         "심야토론 :: 시간표에는 월요일부터 토요일까지 08:00부터 22:00까지만 표시되므로 이 강의의 다음 시간은 "
         "시간표에 나타나지 않습니다.\r\n\r\n화요일 22:00~24:00\r\n\r\nics 일정 파일로 내보낼 때에는 이 시간도 "
         "모두 일정에 저장됩니다.",
         3, 25},
    };
    platform::Grid &list = *w->grdThis;
    // Starts from an empty list, so that sections 1 and 2 are exactly rows 1 and 2.
    list.clear();
    for (int i = 0; i < 2; ++i) {
        const auto &c = sections[i];
        const QString number = QStringLiteral("041.00%1").arg(i + 1);
        const QString cells[] = {number, QStringLiteral("001"), QString::fromUtf8(c.name),
                                 QStringLiteral("교수"), QStringLiteral("1"), QStringLiteral("전공"),
                                 QStringLiteral("3학점"), QString::fromUtf8(c.time), QString::fromUtf8(c.room),
                                 QStringLiteral("영역"), QStringLiteral("40(12)"), QString()};
        for (int col = 1; col <= 12; ++col)
            list.setCellText(i + 1, col, cells[col - 1]);
    }
    for (int i = 0; i < 2; ++i) {
        const auto &c = sections[i];
        SCOPED_TRACE(c.name);
        dialogs.answer(platform::vbOK);
        // Clicking a row selects the section that the add button then takes, so the order of the
        // two clicks matters. The click goes to the viewport because that is the widget in which
        // the cells lie.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.cellRect(i + 1, 3).center());
        QTest::mouseClick(w->command2, Qt::LeftButton);
        // The count is checked first, because back() on an empty list is undefined. One message
        // per section is expected, so the count equals the number added so far.
        if (dialogs.calls().size() == size_t(i + 1))
            expectMessage(dialogs.calls().back(), QString::fromUtf8(c.message), QStringLiteral("주의!"),
                          platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        else
            ADD_FAILURE() << "no message about what the board leaves out";
        // Its block runs from its first row to the board's last, 21:30-22:00.
        const int block = i + 1;
        const common::Block &b = state().board.block(block);
        EXPECT_EQ(b.caption, QString::fromUtf8(c.name) + QLatin1Char('\r') + QString::fromUtf8(c.room));
        // The height ends at row 28, the board's last, and not where the class ends. The part
        // after 22:00 appears only in the message and in the calendar.
        EXPECT_EQ(QRect(b.left, b.top, b.width, b.height),
                  QRect(common::Board::blockLeft(c.column), common::Board::blockTop(w->gridtop, c.firstRow),
                        common::Board::kBlockWidth, common::Board::blockHeight(c.firstRow, 28)));
        EXPECT_TRUE(w->timecommand1[size_t(block)]->isVisible());
        EXPECT_EQ(w->timecommand1[size_t(block)]->height(), b.height);
        // A cell's key is the course number followed by the section number, for example
        // "041.001001". Each half hour the block covers must hold it.
        const QString key = list.cellText(i + 1, 1) + QStringLiteral("001");
        for (int r = c.firstRow; r <= 28; ++r)
            EXPECT_EQ(state().board.cellKey(r, c.column), key) << r;
    }
    ASSERT_EQ(w->grdthis12->rows(), 2);

    // The File menu's export to a calendar, the term window confirmed as it opens.
    const QString file = m_files.filePath(QStringLiteral("시간표.ics"));
    dialogs.answerFile(file, 2).answer(platform::vbOK);
    // Must be set up before the trigger, which does not return until the term window has closed.
    onModal<files::icsselect>([](files::icsselect &m) { QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton); });
    w->MNUFile[5]->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The class that ends at 24:00 must be written as 00:00 of the next day, 20140305T000000,
    // since an hour of 24 is not a valid time in a calendar file.
    for (const char *lines : {"SUMMARY:야간세미나\r\nDTSTART;TZID=Asia/Seoul:20140303T210000\r\n"
                              "DTEND;TZID=Asia/Seoul:20140303T230000\r\n",
                              "SUMMARY:심야토론\r\nDTSTART;TZID=Asia/Seoul:20140304T200000\r\n"
                              "DTEND;TZID=Asia/Seoul:20140305T000000\r\n"})
        EXPECT_TRUE(bytes.contains(lines)) << lines;

    const Calendar calendar = parse(bytes);
    ASSERT_TRUE(calendar);
    const QList<Event> read = events(calendar);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].summary, QStringLiteral("야간세미나"));
    EXPECT_EQ(read[0].occurrences.value(0), QStringLiteral("20140303T120000Z"));
    // 23:00 in Seoul, one hour later than the board can show.
    EXPECT_EQ(read[0].end, QStringLiteral("20140303T140000Z"));
    EXPECT_EQ(read[0].occurrences.size(), 15);
    EXPECT_EQ(read[1].summary, QStringLiteral("심야토론"));
    EXPECT_EQ(read[1].occurrences.value(0), QStringLiteral("20140304T110000Z"));
    // Midnight at the start of 5 March in Seoul is still 15:00 on 4 March in UTC.
    EXPECT_EQ(read[1].end, QStringLiteral("20140304T150000Z"));
}
