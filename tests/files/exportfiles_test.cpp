// The exports' files without a window: the HTML table, the iCalendar file with its escaping and
// folding, the term window's proposals, and the whole-or-nothing write.
#include "files/core/Exports.h"
#include "platform/core/WholeFile.h"
#include "support/Fixtures.h"
#include "support/PlacedBlock.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using common::Block;
using files::IcsTerm;

namespace {

// Handed to each table and calendar call along with blocks from placedBlock, so that rows are
// measured from the same top the blocks were placed by. With another value the expected rows and
// times below would shift.
constexpr int kGridtop = kPlacedGridtop;
// The UTF-8 byte order mark, which the table's file is expected to begin with.
const QByteArray kBom("\xEF\xBB\xBF");

// A fixture that can't be opened comes back empty, so the comparison with it fails in the test
// instead of stopping the run.
QByteArray fixture(const char *name)
{
    QFile f(fixturePath(QStringLiteral("exported/") + QString::fromUtf8(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The labels of the 28 half-hour rows, two for each period: row 1 is "0교시", row 2 "08:00", row 3
// "1교시", and so on to row 28, "21:00". The label of row r is at index r - 1, and the hour is
// padded to two digits.
QStringList periodLabels()
{
    QStringList out;
    for (int p = 0; p <= 13; ++p)
        out << QStringLiteral("%1교시").arg(p) << QStringLiteral("%1:00").arg(8 + p, 2, 10, QLatin1Char('0'));
    return out;
}

// Blocks 0 to 64, all free but the given ones.
QList<Block> board(const QList<std::pair<int, Block>> &placedBlocks)
{
    // Starts with default blocks, which count as free. The position k is the button's number and
    // ends up in the event's UID, so it matters where a test puts a block; k must be below
    // kExportedBlocks.
    QList<Block> out(files::kExportedBlocks);
    for (const auto &[k, b] : placedBlocks)
        out[k] = b;
    return out;
}

// A block whose meeting runs on before or after the grid's rows.
Block cutBlock(int col, int first, int last, const QString &caption, int rowsBefore, int rowsAfter)
{
    // The extra rows are half hours, as in the grid. Rows 1 to 2 with two before run from 07:00 to
    // 09:00; rows 27 to 28 with five after run from 21:00 to 00:30 the next day.
    Block b = placedBlock(col, first, last, caption);
    b.rowsBefore = rowsBefore;
    b.rowsAfter = rowsAfter;
    return b;
}

// A fixed offset of nine hours in seconds, so the stamps expected in UTC don't depend on the zone
// of the machine that runs the tests.
QDateTime seoul(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(9 * 3600));
}

// The 2nd of March 2014 is a Sunday, so the first Monday is the 3rd and the first Saturday the
// 8th. The end day is written as 14:59:59 UTC, which is 23:59:59 in Seoul.
const IcsTerm kSpring{QStringLiteral("20140302"), QStringLiteral("20140613"), QStringLiteral("1학기")};
// A caption's lines are parted by a bare CR: the course name, the room and, where there is one,
// the memo.
const QString kDataStructures = QStringLiteral("자료구조\r043-101");

} // namespace

// ---------------------------------------------------------------------------------------------
// The table

TEST(TableExport, OneTuesdayBlockIsWrittenOnceWithItsRowspan)
{
    // Column 3 is Tuesday (2 is Monday, 7 is Saturday). The block covers three rows, so two rows
    // lose their two-line empty cell and the caption adds one line: 506 - 4 + 1 = 503.
    const QList<Block> blocks = board({{1, placedBlock(3, 3, 5, kDataStructures, 0x0A0B0C)}});
    const QByteArray file = files::tableFile(blocks, kGridtop, periodLabels());
    EXPECT_EQ(file, fixture("tuesday.htm"));
    EXPECT_EQ(files::tableLines(blocks, kGridtop, periodLabels()).size(), 503);
}

// A hidden block keeps its place and caption but must leave the table just as if it were not
// there: no caption, no rowspan, and the empty cells back in its rows.
TEST(TableExport, OnlyShownBlocksAreWritten)
{
    Block hidden = placedBlock(3, 3, 5, kDataStructures);
    hidden.visible = false;
    const struct {
        const char *why;
        QList<Block> blocks;
    } cases[] = {
        {"no block", board({})},
        {"a hidden block", board({{1, hidden}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QStringList lines = files::tableLines(c.blocks, kGridtop, periodLabels());
        // Each of the 28 rows takes 17 lines: two for the row's own tags, three for the period
        // cell and two for each of six empty day cells. That makes 476; the other 30 stand outside
        // these rows.
        EXPECT_EQ(lines.size(), 506);
        EXPECT_EQ(lines.count(QStringLiteral("<td>")), 28 * 6);
        EXPECT_EQ(lines.count(QStringLiteral("<td bgcolor=FCFCE6>")), 28);
        EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("rowspan")));
    }
}

// The number holds red in its lowest byte and blue in its highest, the reverse of the HTML order:
// 0x0A0B0C becomes 0C0B0A. Small values keep all six digits, so 0xFF is FF0000 and 0 is 000000.
TEST(TableExport, ColourTextIsRedGreenBlue)
{
    const struct {
        qint32 colour;
        const char *text;
    } cases[] = {
        {0x0A0B0C, "0C0B0A"}, {0xFF, "FF0000"}, {0xE6FCFC, "FCFCE6"}, {0, "000000"}, {0xFFFFFF, "FFFFFF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::htmlColour(c.colour), QString::fromLatin1(c.text)) << c.colour;
}

TEST(TableExport, CaptionKeepsItsLinesAndShowsMarkupCharacters)
{
    // Two blocks in one column: the one above ends where the other starts; Saturday at 21:30.
    const QList<Block> blocks = board({
        {1, placedBlock(2, 1, 2, QStringLiteral("C&C <고급>\r1-101\r시험 > 과제"), 0xFF)},
        {2, placedBlock(2, 3, 3, QStringLiteral("R\r2-202"), 0x00FF00)},
        {3, placedBlock(7, 28, 28, QStringLiteral("밤\r3-303"), 0xFF0000)},
    });
    const QStringList lines = files::tableLines(blocks, kGridtop, periodLabels());
    const qsizetype first = lines.indexOf(QStringLiteral("<td rowspan=2 bgcolor=FF0000>"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines[first + 1], QStringLiteral("C&amp;C &lt;고급&gt;\r1-101\r시험 &gt; 과제"));
    EXPECT_EQ(lines[first + 2], QStringLiteral("</td>"));
    // Two lines back, because the period cell's closing tag stands between its label and the
    // Monday cell.
    EXPECT_EQ(lines[first - 2], QStringLiteral("0교시")); // Monday follows the period cell of row 1
    const qsizetype second = lines.indexOf(QStringLiteral("<td rowspan=1 bgcolor=00FF00>"));
    ASSERT_GE(second, 0);
    EXPECT_EQ(lines[second - 2], QStringLiteral("1교시"));
    const qsizetype last = lines.indexOf(QStringLiteral("<td rowspan=1 bgcolor=0000FF>"));
    ASSERT_GE(last, 0);
    // Saturday is the last column and row 28 the last row, so after this cell come only the
    // closing tags of the row, the table and the document.
    EXPECT_EQ(lines.mid(last + 1, 6), (QStringList{"밤\r3-303", "</td>", "</tr>", "</table>", "</body>", "</html>"}));
    // Row 2 has no Monday cell: its period cell is followed by Tuesday to Saturday alone.
    const qsizetype row2 = lines.indexOf(QStringLiteral("08:00"));
    ASSERT_GE(row2, 0);
    // The first closing tag belongs to the period cell; then five empty cells follow instead of
    // six, since the rowspan from row 1 already fills Monday. A sixth cell would push the row one
    // column to the right.
    EXPECT_EQ(lines.mid(row2 + 1, 12), (QStringList{"</td>", "<td>", "</td>", "<td>", "</td>", "<td>", "</td>", "<td>",
                                                    "</td>", "<td>", "</td>", "</tr>"}));
    // The caption's CRs stay inside one line of the file.
    const QByteArray file = files::tableFile(blocks, kGridtop, periodLabels());
    // The escapes spell 고급 in UTF-8. Lines of the file end in CR LF, while the caption's own
    // breaks remain a lone CR.
    EXPECT_TRUE(file.contains("\r\nC&amp;C &lt;\xEA\xB3\xA0\xEA\xB8\x89&gt;\r1-101\r"));
    EXPECT_TRUE(file.startsWith(kBom + "<html>\r\n<meta charset=\"utf-8\">\r\n<body>\r\n"));
}

// ---------------------------------------------------------------------------------------------
// The calendar

TEST(CalendarExport, WorkedFile)
{
    const QList<Block> blocks = board({{1, placedBlock(2, 3, 5, kDataStructures)}});
    // The time of the export is passed in and not read from the clock, so the DTSTAMP, and with it
    // the whole file, can be compared byte for byte.
    const std::optional<QByteArray> file = files::calendarFile(blocks, kGridtop, kSpring, seoul(2014, 3, 7, 10, 15, 30));
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, fixture("worked.ics"));
}

TEST(CalendarExport, EventLinesFollowDayTimeMemoAndTerm)
{
    // This term starts on Monday the 30th of June, so its first Wednesday is already the 2nd of
    // July.
    const IcsTerm june{QStringLiteral("20140630"), QStringLiteral("20140801"), QStringLiteral("여름학기")};
    const QDateTime morning = seoul(2014, 3, 7, 10, 15, 30);
    // Row n starts at 08:00 plus n - 1 half hours, and a block ends where its last row ends: rows
    // 3 to 5 are 09:00 to 10:30. The date is the first day of that weekday from the term's start
    // on.
    const struct {
        const char *why;
        Block block;
        IcsTerm term;
        QDateTime now;
        QStringList event;
    } cases[] = {
        {"a Saturday block starts on the first Saturday",
         placedBlock(7, 1, 2, QStringLiteral("토요강좌\r1-101")),
         kSpring,
         morning,
         {"UID:Tavolin ICS5-20140302", "DTSTAMP:20140307T011530Z", "SUMMARY:토요강좌",
          "DTSTART;TZID=Asia/Seoul:20140308T080000", "DTEND;TZID=Asia/Seoul:20140308T090000", "LOCATION:1-101",
          "RRULE:FREQ=WEEKLY;UNTIL=20140613T145959Z;BYDAY=SA"}},
        {"before nine the stamp is the day before in UTC",
         placedBlock(2, 3, 5, kDataStructures),
         kSpring,
         seoul(2014, 3, 7, 3, 0, 0),
         {"UID:Tavolin ICS5-20140302", "DTSTAMP:20140306T180000Z", "SUMMARY:자료구조",
          "DTSTART;TZID=Asia/Seoul:20140303T090000", "DTEND;TZID=Asia/Seoul:20140303T103000", "LOCATION:043-101",
          "RRULE:FREQ=WEEKLY;UNTIL=20140613T145959Z;BYDAY=MO"}},
        {"a memo is the description, between the end and the room",
         placedBlock(4, 28, 28, QStringLiteral("야간\r2-202\r시험 범위 확인")),
         kSpring,
         morning,
         {"UID:Tavolin ICS5-20140302", "DTSTAMP:20140307T011530Z", "SUMMARY:야간",
          "DTSTART;TZID=Asia/Seoul:20140305T213000", "DTEND;TZID=Asia/Seoul:20140305T220000",
          "DESCRIPTION:시험 범위 확인", "LOCATION:2-202", "RRULE:FREQ=WEEKLY;UNTIL=20140613T145959Z;BYDAY=WE"}},
        {"a meeting from 07:00 starts before the block",
         cutBlock(2, 1, 2, QStringLiteral("새벽반\r1-101"), 2, 0),
         kSpring,
         morning,
         {"UID:Tavolin ICS5-20140302", "DTSTAMP:20140307T011530Z", "SUMMARY:새벽반",
          "DTSTART;TZID=Asia/Seoul:20140303T070000", "DTEND;TZID=Asia/Seoul:20140303T090000", "LOCATION:1-101",
          "RRULE:FREQ=WEEKLY;UNTIL=20140613T145959Z;BYDAY=MO"}},
        {"a meeting past midnight ends the next day",
         cutBlock(7, 27, 28, QStringLiteral("심야반\r2-202"), 0, 5),
         kSpring,
         morning,
         {"UID:Tavolin ICS5-20140302", "DTSTAMP:20140307T011530Z", "SUMMARY:심야반",
          "DTSTART;TZID=Asia/Seoul:20140308T210000", "DTEND;TZID=Asia/Seoul:20140309T003000", "LOCATION:2-202",
          "RRULE:FREQ=WEEKLY;UNTIL=20140613T145959Z;BYDAY=SA"}},
        {"the first week runs into the next month",
         placedBlock(4, 1, 1, QStringLiteral("수요일\r3-303")),
         june,
         morning,
         {"UID:Tavolin ICS5-20140630", "DTSTAMP:20140307T011530Z", "SUMMARY:수요일",
          "DTSTART;TZID=Asia/Seoul:20140702T080000", "DTEND;TZID=Asia/Seoul:20140702T083000", "LOCATION:3-303",
          "RRULE:FREQ=WEEKLY;UNTIL=20140801T145959Z;BYDAY=WE"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<QStringList> lines = files::calendarLines(board({{5, c.block}}), kGridtop, c.term, c.now);
        ASSERT_TRUE(lines);
        // Fifteen lines of head and zone come first (0 to 14), then BEGIN:VEVENT at 15, the case's
        // own lines from 16, and the two closing lines. An event has seven lines, or eight with a
        // memo.
        ASSERT_EQ(lines->size(), 15 + c.event.size() + 3);
        EXPECT_EQ(lines->at(4), QStringLiteral("X-WR-CALNAME:Tavolin ") + c.term.icsterm + QStringLiteral(" 시간표"));
        EXPECT_EQ(lines->at(15), QStringLiteral("BEGIN:VEVENT"));
        EXPECT_EQ(lines->mid(16, c.event.size()), c.event);
        EXPECT_EQ(lines->mid(16 + c.event.size()), (QStringList{"END:VEVENT", "END:VCALENDAR"}));
    }
}

// Two meetings of one course stay two events, told apart by the button number in the UID. The
// order is that of the buttons and not of the week, so Friday (2) comes before Monday (7), and the
// hidden block 3 is left out without renumbering block 7.
TEST(CalendarExport, EveryShownBlockIsOneEventInButtonOrder)
{
    Block hidden = placedBlock(3, 3, 3, QStringLiteral("숨김\r1"));
    hidden.visible = false;
    const QList<Block> blocks = board({{2, placedBlock(6, 3, 4, QStringLiteral("이틀\r1-1"))},
                                       {3, hidden},
                                       {7, placedBlock(2, 3, 4, QStringLiteral("이틀\r1-2"))}});
    const std::optional<QStringList> lines = files::calendarLines(blocks, kGridtop, kSpring, seoul(2014, 3, 7, 9, 0, 0));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->filter(QStringLiteral("UID:")),
              (QStringList{"UID:Tavolin ICS2-20140302", "UID:Tavolin ICS7-20140302"}));
    EXPECT_EQ(lines->filter(QStringLiteral("BYDAY=")).join(QLatin1Char('|')),
              QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=20140613T145959Z;BYDAY=FR|"
                             "RRULE:FREQ=WEEKLY;UNTIL=20140613T145959Z;BYDAY=MO"));
    // The semicolon picks the starts that carry a zone parameter; a plain DTSTART, such as a zone
    // definition has, doesn't match.
    EXPECT_EQ(lines->filter(QStringLiteral("DTSTART;")).join(QLatin1Char('|')),
              QStringLiteral("DTSTART;TZID=Asia/Seoul:20140307T090000|DTSTART;TZID=Asia/Seoul:20140303T090000"));
}

TEST(CalendarExport, NoBlocksGiveTheHeadTheZoneAndTheEnd)
{
    const std::optional<QByteArray> file =
        files::calendarFile(board({}), kGridtop, kSpring, seoul(2014, 3, 7, 10, 15, 30));
    ASSERT_TRUE(file);
    const QByteArray worked = fixture("worked.ics");
    const qsizetype eventAt = worked.indexOf("BEGIN:VEVENT");
    // The expected file is the worked one cut off before its event and closed again: fifteen lines
    // and the end make the sixteen line ends counted next.
    EXPECT_EQ(*file, worked.left(eventAt) + "END:VCALENDAR\r\n");
    EXPECT_EQ(file->count("\r\n"), 16);
}

// One bad day, at the start or at the end of the term, is enough for no file at all, even though
// the block itself could be written. The cases are the 30th of February, seven digits at either
// end, and an empty end.
TEST(CalendarExport, TermDaysThatAreNoDatesMakeNoFile)
{
    const QList<Block> blocks = board({{1, placedBlock(2, 3, 5, kDataStructures)}});
    for (const IcsTerm &term : {IcsTerm{"20140230", "20140613", "1학기"}, IcsTerm{"2014032", "20140613", "1학기"},
                                IcsTerm{"20140302", "2014613", "1학기"}, IcsTerm{"20140302", "", "1학기"}}) {
        SCOPED_TRACE(term.icsstart.toStdString() + " " + term.icsuntil.toStdString());
        EXPECT_FALSE(files::calendarFile(blocks, kGridtop, term, seoul(2014, 3, 7, 10, 15, 30)));
    }
}

// Length alone doesn't decide: "2014-3-2" and the text with a full-width ２ both have eight
// characters and are refused. The digits must also name a day in the calendar, so the 29th of
// February passes in 2016 but not in 2015. A refused text gives the null date.
TEST(CalendarExport, TermDateIsEightDigitsOfARealDay)
{
    const struct {
        const char *text;
        QDate date;
    } cases[] = {
        {"20140302", QDate(2014, 3, 2)}, {"20160229", QDate(2016, 2, 29)}, {"20150229", {}}, {"2014032", {}},
        {"201403021", {}},               {"2014-3-2", {}},                 {"", {}},         {"２０140302", {}},
        {"20141301", {}},                {"20140300", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::termDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

// Backslash, comma and semicolon get a backslash before them, and each line break becomes the two
// characters \n, a CR LF pair counting as one break. Colons and quotes stay. The backslashes put
// in must not be escaped in their turn, or the comma would end up with more than one.
TEST(CalendarExport, TextValuesAreEscaped)
{
    const struct {
        const char *value, *written;
    } cases[] = {
        {"자료구조", "자료구조"},
        {"C++, 기초; 실습\\1", "C++\\, 기초\\; 실습\\\\1"},
        {"첫째\r\n둘째\r셋째\n넷째", "첫째\\n둘째\\n셋째\\n넷째"},
        {"a:b \"c\"", "a:b \"c\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::icsEscaped(QString::fromUtf8(c.value)), QString::fromUtf8(c.written)) << c.value;

    // The caption has to be split at its CRs before its parts are escaped; the other way round the
    // breaks would already be \n, and room and memo would run into the summary.
    const QList<Block> blocks = board({{1, placedBlock(2, 3, 5, QStringLiteral("C++, 기초; 실습\\1\r043-101, 2층\r과제; 제출"))}});
    const std::optional<QStringList> lines = files::calendarLines(blocks, kGridtop, kSpring, seoul(2014, 3, 7, 10, 15, 30));
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->contains(QStringLiteral("SUMMARY:C++\\, 기초\\; 실습\\\\1")));
    EXPECT_TRUE(lines->contains(QStringLiteral("LOCATION:043-101\\, 2층")));
    EXPECT_TRUE(lines->contains(QStringLiteral("DESCRIPTION:과제\\; 제출")));
}

// A physical line holds at most 75 octets without its CR LF, and the blank that opens a
// continuation counts as one of them. The limit is in octets, yet a character is never cut: eighty
// 가 fold as 25 (75 octets), then 24 (1 + 72 = 73, one more would make 76), 24 and 7.
TEST(CalendarExport, LongLinesAreFoldedBetweenCharacters)
{
    const QString korean40 = QString(40, QChar(0xAC00)); // 가, three octets each
    const QByteArray ga = QStringLiteral("가").toUtf8();
    const QByteArray a80(80, 'a');
    const struct {
        const char *why;
        QString line;
        QByteArray written;
    } cases[] = {
        {"short", QStringLiteral("VERSION:2.0"), "VERSION:2.0\r\n"},
        {"75 octets stay one line", QString(75, QLatin1Char('x')), QByteArray(75, 'x') + "\r\n"},
        {"ASCII", QStringLiteral("LOCATION:") + QString::fromLatin1(a80),
         "LOCATION:" + a80.left(66) + "\r\n " + a80.mid(66) + "\r\n"},
        {"Korean: 8 + 22 x 3 = 74 octets, then a blank and 18 characters", QStringLiteral("SUMMARY:") + korean40,
         "SUMMARY:" + ga.repeated(22) + "\r\n " + ga.repeated(18) + "\r\n"},
        {"three lines", QString(80, QChar(0xAC00)),
         ga.repeated(25) + "\r\n " + ga.repeated(24) + "\r\n " + ga.repeated(24) + "\r\n " + ga.repeated(7) + "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray out = files::foldedLine(c.line);
        EXPECT_EQ(out, c.written);
        // Splitting at LF leaves the CR on each piece, and an empty piece after the last line end.
        for (const QByteArray &physical : out.split('\n'))
            EXPECT_LE(physical.size(), 76); // 75 octets and the CR
    }
}

// ---------------------------------------------------------------------------------------------
// The term window

TEST(TermWindow, ProposalsFollowTheClocksYear)
{
    // The first and second semesters end on a Friday, and the summer and winter terms start on the
    // Monday after it: in 2014 the 13th and 16th of June, in 2015 the 19th and 22nd. The winter
    // term ends in January of the following year. Months and days keep two digits.
    const struct {
        int option, year;
        QStringList boxes;
        const char *term;
    } cases[] = {
        {1, 2014, {"2014", "03", "02", "2014", "06", "13"}, "1학기"},
        {2, 2014, {"2014", "06", "16", "2014", "07", "31"}, "여름학기"},
        {3, 2014, {"2014", "09", "01", "2014", "12", "19"}, "2학기"},
        {4, 2014, {"2014", "12", "22", "2015", "01", "31"}, "겨울학기"},
        // The 19th a Friday, the 22nd a Monday: the last days of the seven-day windows.
        {1, 2015, {"2015", "03", "02", "2015", "06", "19"}, "1학기"},
        {2, 2015, {"2015", "06", "22", "2015", "07", "31"}, "여름학기"},
        {1, 2020, {"2020", "03", "02", "2020", "06", "19"}, "1학기"},
        {4, 2025, {"2025", "12", "22", "2026", "01", "31"}, "겨울학기"},
        {3, 2016, {"2016", "09", "01", "2016", "12", "16"}, "2학기"},
    };
    for (const auto &c : cases) {
        const files::TermProposal p = files::termProposal(c.option, c.year);
        EXPECT_EQ((QStringList{p.startYear, p.startMonth, p.startDay, p.endYear, p.endMonth, p.endDay}), c.boxes)
            << c.option << " " << c.year;
        EXPECT_EQ(p.term, QString::fromUtf8(c.term));
    }
}

// The term's name in the title decides, whatever the year beside it. A title without a term gives
// 0, although the version number in it also contains a 1.
TEST(TermWindow, TitleChoosesTheOption)
{
    const struct {
        const char *title;
        int option;
    } cases[] = {
        {"Tavolin 1.6B - [2014년 1학기]", 1}, {"Tavolin 1.6B - [2014년 여름학기]", 2},
        {"Tavolin 1.6B - [2011년 2학기]", 3}, {"Tavolin 1.6B - [2014년 겨울학기]", 4},
        {"Tavolin 1.6B", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::termOption(QString::fromUtf8(c.title)), c.option) << c.title;
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST(WholeFile, ReplacesOrLeavesAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("시간표.htm"));
    platform::WriteFailure error;
    ASSERT_TRUE(platform::writeWholeFile(path, "first", &error));
    // The second write goes to a path that already exists, so the old content must be replaced and
    // not added to.
    ASSERT_TRUE(platform::writeWholeFile(path, "second", &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("second"));
    // Only the target is listed afterwards: no helper file is left beside it under another name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"시간표.htm"});

    const QString nowhere = dir.filePath(QStringLiteral("없는 폴더/시간표.htm"));
    // A missing folder makes the write fail and is not created on the way. The same error object
    // has been through two successful writes, so the cause read next comes from this call.
    EXPECT_FALSE(platform::writeWholeFile(nowhere, "third", &error));
    EXPECT_EQ(error.cause(), QStringLiteral("파일을 저장할 폴더가 없습니다."));
    EXPECT_FALSE(QFile::exists(nowhere));
}
