// The calendar files read back by an independent reader (libical), as a calendar program reads
// them: the events' texts and the dates their weekly series fall on, in UTC.
#include "files/core/Exports.h"
#include "support/Fixtures.h"
#include "support/PlacedBlock.h"

#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <memory>

namespace {

constexpr int kGridtop = kPlacedGridtop;

struct CalendarDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Calendar = std::unique_ptr<icalcomponent, CalendarDeleter>;

Calendar parse(const QByteArray &bytes)
{
    return Calendar(icalparser_parse_string(bytes.constData()));
}

struct Event {
    QString summary, location, description;
    QStringList occurrences; // every start of the series in UTC, yyyyMMddTHHmmssZ
};

QList<Event> events(const Calendar &calendar)
{
    QList<Event> out;
    for (icalcomponent *e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        Event event;
        event.summary = QString::fromUtf8(icalcomponent_get_summary(e));
        event.location = QString::fromUtf8(icalcomponent_get_location(e));
        event.description = QString::fromUtf8(icalcomponent_get_description(e));
        const icaltimetype start = icalcomponent_get_dtstart(e);
        icalproperty *rule = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
        if (rule) {
            icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && event.occurrences.size() < 100;
                 t = icalrecur_iterator_next(it)) {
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
    QList<common::Block> blocks(files::kExportedBlocks);
    for (int i = 0; i < placedBlocks.size(); ++i)
        blocks[i + 1] = placedBlocks[i];
    const files::IcsTerm spring{QStringLiteral("20140302"), QStringLiteral("20140613"), QStringLiteral("1학기")};
    const QDateTime now(QDate(2014, 3, 7), QTime(10, 15, 30), QTimeZone(9 * 3600));
    return files::calendarFile(blocks, kGridtop, spring, now).value_or(QByteArray());
}

} // namespace

TEST(CalendarReader, WorkedFileIsFifteenMondayMornings)
{
    QFile f(fixturePath(QStringLiteral("exported/worked.ics")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Calendar calendar = parse(f.readAll());
    ASSERT_TRUE(calendar);
    const QList<Event> read = events(calendar);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].summary, QStringLiteral("자료구조"));
    EXPECT_EQ(read[0].location, QStringLiteral("043-101"));
    QStringList mondays;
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
    EXPECT_EQ(read[0].occurrences.last(), QStringLiteral("20140606T230000Z"));
}

TEST(CalendarReader, TextsReadBackUnchanged)
{
    const QString punctuated = QStringLiteral("C++, 기초; 실습\\1");
    QString long40;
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
    EXPECT_EQ(read[1].occurrences, QStringList{QStringLiteral("20261223T020000Z")});
    // Every start is a day of the term window, read as the reader reads it.
    for (icalcomponent *e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(e);
        const QDate day(start.year, start.month, start.day);
        EXPECT_GE(day, QDate(2026, 12, 21));
        EXPECT_LE(day, QDate(2026, 12, 23));
    }
}
