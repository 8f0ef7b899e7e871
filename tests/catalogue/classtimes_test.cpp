// The class-time cell of an export as the importer stores it: every meeting a person reads in
// the cell becomes a meeting of the stored time text, and what is no meeting stays as text and
// is told in the run's note. Expected texts, clock times and cells are worked out by hand from
// the cells (period p begins at (8 + p):00; row r is the half hour from 08:00 + (r - 1) x 30
// minutes, column 2 Monday to 7 Saturday).
#include "catalogue/core/Import.h"
#include "catalogue/core/Normalisers.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Segments.h"
#include "common/core/TimeText.h"
#include "lists/core/CourseDetail.h"
#include "platform/core/Runtime.h"
#include "support/Fixtures.h"
#include "timetable/core/CellTokens.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace {

QString q(const char *s) { return QString::fromUtf8(s); }

// How a told entry keeps its blanks (no-break spaces, which no reader of times splits at) and the
// unseen word joiner that keeps a word from being a meeting.
#define NB "\u00a0"
#define WJ "\u2060"

// The stored time text and cells of a course number.
std::pair<QString, QString> storedTime(const QString &num)
{
    platform::Database db = common::openCatalog();
    platform::RecordSet rs = db.openRecordset("SELECT * FROM sugang WHERE Num = '" + num + "'");
    if (rs.eof())
        return {};
    return {rs.text("fulltime"), rs.text("nouse4")};
}

TEST(ImportedClassTimes, EveryMeetingOfTheCellIsStoredAndOnlyWordsAreTold)
{
    QFile::remove(common::catalogPath());
    common::createCatalog();
    const QString name = QStringLiteral("7data.txt");
    QFile::remove(common::dataFile(name));
    ASSERT_TRUE(QFile::copy(fixturePath("exports/classtimes.xls"), common::dataFile(name)));
    catalogue::ImportContext context;
    context.year = "2014";
    context.term = "1";
    context.waitTimeoutMs = 300;
    const catalogue::ImportResult r = catalogue::loadareafile(context, "학문의 기초 - 외국어", name);
    ASSERT_EQ(r.outcome, catalogue::ImportResult::Outcome::Complete) << r.message.toStdString();
    EXPECT_EQ(r.stored, 15);
    // One course keeps a word of its cell (원격), one its periods whole, since one of them begins
    // at midnight; every other cell is meetings only.
    EXPECT_EQ(r.unreadTimes, 2);

    const char *const monWed = "(3,2)(4,2)(5,2)(3,4)(4,4)(5,4)";
    const char *const tue = "(3,3)(4,3)(5,3)";
    const char *const mon = "(3,2)(4,2)(5,2)";
    const struct
    {
        const char *num, *fulltime;
        QStringList meetings; // as the reader of times tells them
        const char *nouse4;
    } cases[] = {
        {"C0001", "화5-1.5 목5-1.5", {"화요일 13:00~14:30", "목요일 13:00~14:30"}, "(11,3)(12,3)(13,3)(11,5)(12,5)(13,5)"},
        {"C0002", "월1-1.5 수1-1.5", {"월요일 09:00~10:30", "수요일 09:00~10:30"}, monWed},
        {"C0003", "월1-1.5 수1-1.5", {"월요일 09:00~10:30", "수요일 09:00~10:30"}, monWed},
        {"C0004", "수5-2", {"수요일 13:00~15:00"}, "(11,4)(12,4)(13,4)(14,4)"},
        {"C0005", "월1-2", {"월요일 09:00~11:00"}, "(3,2)(4,2)(5,2)(6,2)"},
        {"C0006", "월3-4", {"월요일 11:00~15:00"}, "(7,2)(8,2)(9,2)(10,2)(11,2)(12,2)(13,2)(14,2)"},
        {"C0007", "월2-2", {"월요일 10:00~12:00"}, "(5,2)(6,2)(7,2)(8,2)"},
        {"C0008", "화1-1.5", {"화요일 09:00~10:30"}, tue},
        {"C0009", "화1-1.5", {"화요일 09:00~10:30"}, tue},
        {"C0010", "화1-1.5 목1-1.5 금7-2", {"화요일 09:00~10:30", "목요일 09:00~10:30", "금요일 15:00~17:00"},
         "(3,3)(4,3)(5,3)(3,5)(4,5)(5,5)(15,6)(16,6)(17,6)(18,6)"},
        {"C0011", "월1-1.5", {"월요일 09:00~10:30"}, mon},
        {"C0012", "월1-1.5", {"월요일 09:00~10:30"}, mon},
        {"C0013", "월1-1.5", {"월요일 09:00~10:30"}, mon},
        {"C0014", "월1-2 원격", {"월요일 09:00~11:00"}, "(3,2)(4,2)(5,2)(6,2)"},
        // never the 23:00 hour alone, as if the midnight one were not written
        {"C0015", "월15,16", {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.num);
        const auto [fulltime, cells] = storedTime(q(c.num));
        EXPECT_EQ(fulltime, q(c.fulltime));
        QStringList meetings;
        for (const common::Meeting &m : common::meetingsOf(fulltime))
            meetings << common::meetingText(m);
        EXPECT_EQ(meetings, c.meetings);
        EXPECT_EQ(cells, q(c.nouse4));
    }
}

// The token a told stretch (text of the cell between meetings, inside one "/"-entry) is kept
// as: the stretch as written, each blank of whatever kind a no-break space. (None of the words
// generated below would be a meeting alone, which would take a word joiner.)
QString toldToken(const QString &stretch)
{
    QString out = stretch;
    for (QChar &c : out)
        if (c.isSpace())
            c = u'\u00a0';
    return out;
}

// The cells of the board a stored segment such as "월1-1.5" takes, worked out from its start
// and length in halves: rows 2 x start + 1 to 2 x (start + length), column 2 (월) to 7 (토);
// Sunday has none. Row r is the half hour from 08:00 + (r - 1) x 30 minutes.
QString cellsOf(const QStringList &segments)
{
    QString out;
    for (const QString &seg : segments) {
        const int column = QStringLiteral("월화수목금토").indexOf(seg.left(1)) + 2;
        const QString body = seg.mid(1);
        const qsizetype dash = body.indexOf(u'-', 1);
        if (column < 2 || dash < 0)
            continue;
        const int first = int(std::lround(2 * body.left(dash).toDouble())) + 1;
        const int last = int(std::lround(2 * (body.left(dash).toDouble() + body.mid(dash + 1).toDouble())));
        for (int r = first; r <= last; ++r)
            out += QStringLiteral("(%1,%2)").arg(r).arg(column);
    }
    return out;
}

// A stretch of one character alone is kept a piece of two, which the selection keeps, by an
// unseen word joiner after it: nothing of the cell beside it is taken in.
QString loneToken(const QString &w) { return w + u'\u2060'; }

bool isCellSeparator(QChar c) { return c == u'/' || c == u',' || c == u'／' || c == u'，' || c.isSpace(); }

// What the add names of a stored time, as the window does it: the selection's time (touching
// meetings joined) read by the placement; a time shorter than two characters is a course
// without times, which names nothing. Beside it whether the selection's preview of that time
// takes the failure path, which leaves the course unselected.
struct AtAdd
{
    QStringList told;
    bool previewFails = false;
};
AtAdd atAdd(const QString &label)
{
    if (!lists::hasTimes(label))
        return {};
    const lists::NormalisedTime n = lists::normaliseTime(label, QStringLiteral(" "));
    if (n.empty)
        return {};
    const auto none = [](int, int) { return QString(); };
    return {common::planCourse(n.text, QStringLiteral("K"), common::Reading::Placement, none).unread,
            common::planCourse(n.text, QStringLiteral("K"), common::Reading::Preview, none).failedAt >= 0};
}

// Cells made by combining the forms of a cell: day letters (alone, joined, with commas, "/"
// and blanks), clock ranges and periods, separators, blanks of other scripts and dashes of other
// widths, and text that is no time. The generator writes each cell from the parts it chose
// first; the label it must give is written from those parts by the rule a person reads: each
// day letter of a part with each of its meetings, in order, text between meetings told as the
// tokens of its stretch, a segment equal to the one before it dropped. Beside the label, every
// character that is no separator belongs to exactly one meeting form or told stretch, the told
// text is what the reader of times cannot read, and the stored cells, the board's plan and the
// meetings the calendar writes are those of the chosen meetings.
TEST(ClassTimeCombinations, ACombinationGivesExactlyTheMeetingsItsPartsName)
{
    // Day letters as written, and the letters a person reads.
    const struct { const char *text, *letters; } days[] = {
        {"월", "월"}, {"화,목", "화목"}, {"월, 수", "월수"}, {"수금", "수금"}, {"일", "일"},
        {"금\u3000토", "금토"}, {"화 ,목", "화목"}, {"화/목", "화목"}, {"월/수/금", "월수금"},
        // the joiners of full width a Korean input method types with full-width digits
        {"화，목", "화목"}, {"월／수", "월수"},
    };
    // Times as written, each with its meetings in the stored form, worked out by hand. Periods
    // follow the letters directly or after blanks.
    const struct { const char *text; QStringList bodies; } times[] = {
        {"(09:00-10:15)", {"1-1.5"}},
        {"（13:00－14:15）", {"5-1.5"}},
        {"(9:00~9:50)", {"1-1"}},
        {" (10:00-11:00)", {"2-1"}},
        {"09:30–10:45", {"1.5-1.5"}},
        {"(18:30—20:20)", {"10.5-2"}},
        {"(07:00 − 08:00)", {"-1-1"}},
        {"(\u00a021:00-22:50\u00a0)", {"13-2"}},
        {"(14:00\u201316:50)", {"6-3"}},
        {"5,6", {"5-2"}},
        {"1,2", {"1-2"}},
        {" 1,2", {"1-2"}},
        {"5, 6", {"5-2"}},
        {"1,,2", {"1-2"}},
        {" 1", {"1-1"}},
        {"3-4", {"3-4"}},
        {"2–2", {"2-2"}},
        {"1", {"1-1"}},
        {"1-1.5,3", {"1-1.5", "3-1"}},
        {"3,1", {"1-1", "3-1"}},
        {"0.5-1", {"0.5-1"}},
        {"1.25-1", {"1-1.5"}},
        {"-1-1", {"-1-1"}},
        // a clock range with points, which as a start and a length would run past midnight
        {" 13.30-15.00", {"5.5-1.5"}},
        {" 10.15-13.15", {"2-3.5"}},
        {"(14.00~16.00)", {"6-2"}},
        // digits of full width, and periods named as such
        {"５,６", {"5-2"}},
        {"５，６", {"5-2"}},
        {"(０９:００-１０:１５)", {"1-1.5"}},
        {"1,2교시", {"1-2"}},
        {" ３교시", {"3-1"}},
    };
    // Text that is no time, none of it a day letter before a joiner (which would join the
    // letters of the meeting after it).
    // Hours from one to another after a blank ("수 14-16") are told: a clock range or periods
    // from-to, never a start and a length, which would run past midnight or place another time.
    const char *const words[] = {"원격", "실험", "미정", "수x,６", "월-3", "화,목-3", "수-1", "월-0",
                                 "월15,16", "x(17:00-18:15)", "화(13:00-14:15)x", "월1;", "x", "월3a",
                                 "수 14-16", "화 9-12", "월 3-4", "월3-4교시"};
    const char *const separators[] = {"/", ",", " ", "\u00a0", "\u3000", "\n", " / ", ", ", "\u2003", "\r\n", "／", "，"};
    const char *const edges[] = {"", " ", "\u00a0", "\u3000", "\t"};

    struct Part
    {
        QString text;
        QStringList segments;
        bool word = false;
    };
    QList<Part> parts;
    for (const auto &d : days)
        for (const auto &t : times) {
            Part p{q(d.text) + q(t.text), {}, false};
            for (const QChar letter : q(d.letters))
                for (const QString &body : t.bodies)
                    p.segments << QString(letter) + body;
            parts << p;
        }
    for (const char *w : words)
        parts << Part{q(w), {}, true};

    int checked = 0;
    auto check = [&checked](const QList<const Part *> &chosen, const QStringList &seps, const QString &edge) {
        QString cell = edge;
        QStringList expected, told, meetings, stored;
        QString stretch;
        auto push = [&expected, &told, &stored](const QString &s, bool word) {
            if (!expected.isEmpty() && expected.last() == s)
                return;
            expected << s;
            (word ? told : stored) << s;
        };
        auto flush = [&] {
            if (!stretch.isEmpty())
                push(stretch.size() == 1 ? loneToken(stretch) : toldToken(stretch), true);
            stretch.clear();
        };
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            const QString sep = i > 0 ? seps[i - 1] : edge;
            cell += (i > 0 ? sep : QString()) + chosen[i]->text;
            if (chosen[i]->word) {
                // Text that is no time and follows text that is no time inside one entry is one
                // stretch with it.
                if (!stretch.isEmpty() && !sep.contains(u'/') && !sep.contains(u'／')) {
                    stretch += sep;
                } else {
                    flush();
                }
                stretch += chosen[i]->text;
                continue;
            }
            flush();
            for (const QString &s : chosen[i]->segments) {
                push(s, false);
                meetings << s;
            }
        }
        flush();
        cell += edge;
        const catalogue::ClassTimes t = catalogue::readClassTimes(cell);
        ++checked;
        const std::string shown = cell.toStdString();
        EXPECT_EQ(t.label, expected.isEmpty() ? QStringLiteral(" ") : expected.join(u' ')) << shown;
        EXPECT_EQ(t.told, told) << shown;
        EXPECT_EQ(t.unread, told.size()) << shown;
        // The add names the same text, and the course can be selected to add it.
        const AtAdd add = atAdd(t.label);
        EXPECT_EQ(add.told, told) << shown;
        EXPECT_FALSE(add.previewFails) << shown;

        // Every character that is no separator lies in exactly one part, the parts in order.
        QString covered(cell.size(), u'.');
        qsizetype before = 0;
        for (const catalogue::CellPart &p : t.parts) {
            EXPECT_LE(before, p.from) << shown;
            before = p.to;
            for (qsizetype k = p.from; k < p.to; ++k)
                covered[k] = u'#';
        }
        for (qsizetype k = 0; k < cell.size(); ++k)
            if (!isCellSeparator(cell[k])) {
                EXPECT_EQ(covered[k], u'#') << shown << " at " << k;
            }
        // Told text is no meeting to the reader of times, which reads the rest as the chosen
        // meetings: the stored cells, the board's plan and the calendar's meetings follow.
        for (const QString &w : t.told)
            EXPECT_FALSE(common::readTimeText(w).value(0).isMeeting()) << w.toStdString();
        EXPECT_EQ(catalogue::howtime(t.label).value_or(QStringLiteral("<none>")),
                  cellsOf(stored).isEmpty() && common::weekdayOf(t.label.left(1)) < 0 ? QStringLiteral(" ") : cellsOf(stored))
            << shown;
        const common::CoursePlan plan = common::planCourse(t.label, QStringLiteral("K"), common::Reading::Placement,
                                                           [](int, int) { return QString(); });
        // The board's cells, each once: meetings of one day may share some.
        std::set<QString> board, shownCells;
        for (const common::SegmentPlan &seg : plan.segments)
            for (int r : seg.rows)
                board.insert(QStringLiteral("(%1,%2)").arg(r).arg(seg.column));
        for (const QString &c : cellsOf(meetings).split(u')', Qt::SkipEmptyParts)) {
            const int row = c.mid(1).section(u',', 0, 0).toInt();
            if (row >= 1 && row <= 28)
                shownCells.insert(c + u')');
        }
        EXPECT_TRUE(board == shownCells) << shown;
        EXPECT_EQ(plan.unread, told) << shown;
        QStringList calendar, chosenMeetings;
        for (const common::Meeting &m : common::meetingsOf(t.label))
            calendar << common::meetingText(m);
        for (const common::Meeting &m : common::meetingsOf(meetings.join(u' ')))
            chosenMeetings << common::meetingText(m);
        EXPECT_EQ(calendar, chosenMeetings) << shown;

        // The same text typed into the course edit: what the cell tells is refused, named; a
        // saved time is read on the board as the cell's meetings (none for a course without a
        // time); any other refusal says why.
        const timetable::TypedTime typed = timetable::readTypedTime(cell);
        if (typed.saved) {
            // A course without a time ("미정") keeps its text, which the add names as the cell's.
            EXPECT_TRUE(t.told.isEmpty() || typed.saved->cells == QLatin1String("null")) << shown;
            QStringList edited;
            for (const common::Meeting &m : common::meetingsOf(typed.saved->time))
                edited << common::meetingText(m);
            if (typed.saved->cells == QLatin1String("null")) {
                EXPECT_TRUE(calendar.isEmpty()) << shown;
            } else {
                EXPECT_EQ(edited, calendar) << shown;
                // and its cells are the catalogue's, whatever the number of meetings
                auto cellSet = [](const QString &cells) {
                    QStringList tokens = cells.split(u')', Qt::SkipEmptyParts);
                    tokens.sort();
                    tokens.removeDuplicates();
                    return tokens;
                };
                EXPECT_EQ(cellSet(typed.saved->cells), cellSet(catalogue::howtime(t.label).value_or(QString())))
                    << shown;
            }
        } else {
            EXPECT_FALSE(typed.refusal.isEmpty()) << shown;
            // Named part by part wherever the text begins with a day letter at all.
            if (!t.told.isEmpty() && common::weekdayOf(cell.left(1)) >= 0) {
                EXPECT_FALSE(typed.unreadable.isEmpty()) << shown;
            }
        }
    };

    const qsizetype nSeps = std::size(separators), nEdges = std::size(edges);
    // Every part alone and every pair, each pair with a separator and edge blanks that turn with it.
    for (qsizetype a = 0; a < parts.size(); ++a)
        for (qsizetype e = 0; e < nEdges; ++e)
            check({&parts[a]}, {}, q(edges[e]));
    for (qsizetype a = 0; a < parts.size(); ++a)
        for (qsizetype b = 0; b < parts.size(); ++b)
            check({&parts[a], &parts[b]}, {q(separators[(a + b) % nSeps])}, q(edges[(a * 7 + b) % nEdges]));
    // Triples spread over the whole space.
    quint32 seed = 69;
    auto next = [&seed](qsizetype n) {
        seed = seed * 1664525u + 1013904223u;
        return qsizetype((seed >> 8) % quint32(n));
    };
    for (int i = 0; i < 20000; ++i)
        check({&parts[next(parts.size())], &parts[next(parts.size())], &parts[next(parts.size())]},
              {q(separators[next(nSeps)]), q(separators[next(nSeps)])}, q(edges[next(nEdges)]));
    EXPECT_GT(checked, 20000);
}

// A cell with the stored time and the text told at the add worked out by hand.
struct EdgeCase
{
    const char *cell, *label;
    QStringList told;
};

// Each cell is stored so and tells so, and can be selected and added.
template <std::size_t N>
void check(const EdgeCase (&cases)[N])
{
    for (const EdgeCase &c : cases) {
        const catalogue::ClassTimes t = catalogue::readClassTimes(q(c.cell));
        EXPECT_EQ(t.label, q(c.label)) << c.cell;
        EXPECT_EQ(t.told, c.told) << c.cell;
        EXPECT_EQ(t.unread, c.told.size()) << c.cell;
        const AtAdd add = atAdd(t.label);
        EXPECT_EQ(add.told, c.told) << c.cell;
        EXPECT_FALSE(add.previewFails) << c.cell;
    }
}

// Cells at the edges of the grammar, each with the stored time and the text told at the add
// worked out by hand; every one of them can be selected and added.
TEST(ClassTimeEdges, EveryCharacterIsAMeetingOrTold)
{
    const EdgeCase cases[] = {
        {"화/목(15:00-16:15)", "화7-1.5 목7-1.5", {}},
        {"월/수/금(16:00-16:50)", "월8-1 수8-1 금8-1", {}},
        {"화/목(13:00-14:15)/토(10:00-11:15)", "화5-1.5 목5-1.5 토2-1.5", {}},
        {"월 1,2", "월1-2", {}},
        {"월 1", "월1-1", {}},
        {"수5, 6", "수5-2", {}},
        {"월1,,2", "월1-2", {}},
        {"화(13:00-14:15)/목", "화5-1.5 목" WJ, {"목" WJ}},
        {"목, 화(13:00-14:15)", "목5-1.5 화5-1.5", {}}, // joined letters share the time
        {"월-3", "월-3", {"월-3"}},
        {"화,목-3", "화,목-3", {"화,목-3"}},
        {"수-1", "수-1", {"수-1"}},
        {"월-0", "월-0", {"월-0"}},
        {"월1,-3", "월1,-3", {"월1,-3"}},
        {"월-1-1", "월-1-1", {}}, // the stored form of a class from 07:00
        {"월1,-", "월1-1 -", {}},
        {"-", "-", {}},
        {"–", "-", {}},
        {"−", "-", {}},
        {"－", "-", {}},
        {"화 목 (17:00-18:15)x", "화" NB "목" NB "(17:00-18:15)x", {"화" NB "목" NB "(17:00-18:15)x"}},
        {"월1-0 1 1-", "월1-0" NB "1" NB "1-", {"월1-0" NB "1" NB "1-"}}, // never "월1-01", an hour at 09:00
        {"월(09:00-10:15) 원격 실험", "월1-1.5 원격" NB "실험", {"원격" NB "실험"}},
        // one character alone: an unseen joiner keeps it a piece the add names, as written
        {"월1 x", "월1-1 x" WJ, {"x" WJ}},
        {"화(13:00-14:15) 목", "화5-1.5 목" WJ, {"목" WJ}},
        {"화(13:00-14:15)\u3000목\u00a0", "화5-1.5 목" WJ, {"목" WJ}},
        {"x 월1", "x" WJ " 월1-1", {"x" WJ}},
        {"월1 x 화2", "월1-1 x" WJ " 화2-1", {"x" WJ}},
        {" 목 ", "목" WJ, {"목" WJ}},
        {"x/월1", "x" WJ " 월1-1", {"x" WJ}},
        {"월1, x", "월1-1 x" WJ, {"x" WJ}},
        // text that is no time, beginning with a day letter, in a time of three or more
        // meetings: first, middle or last, a list or a range
        {"월1/화1/수x,６", "월1-1 화1-1 수x,６", {"수x,６"}},
        {"수x,６/월1/화1", "수x,６ 월1-1 화1-1", {"수x,６"}},
        {"월1 수x,６ 화1", "월1-1 수x,６ 화1-1", {"수x,６"}},
        {"월1/화1/월-3", "월1-1 화1-1 월-3", {"월-3"}},
        {"월1/화1/수x-1/목1", "월1-1 화1-1 수x-1 목1-1", {"수x-1"}},
        {"월3a 화1-1 수1-1", "월3a 화1-1 수1-1", {"월3a"}},
        // a dash of another width inside text that is no time is kept in the stored time as
        // written; the add names it as the reader of times reads every dash, "-"
        {"화,목–3", "화,목–3", {"화,목-3"}},
        {"월−3 원격", "월−3" NB "원격", {"월-3" NB "원격"}},
        {"\xef\xbf\xbd–", "\xef\xbf\xbd–", {"\xef\xbf\xbd-"}}, // a broken byte before the dash
        {"월1/x—", "월1-1 x—", {"x-"}},
        // periods that fail after a blank before their ",": told as one piece as written, the
        // word the board would place alone kept text by a joiner after its day letter
        {"수1\t,5\xef\xbf\xbd", "수" WJ "1" NB ",5\xef\xbf\xbd", {"수" WJ "1" NB ",5\xef\xbf\xbd"}},
        {"수1 ,5x", "수" WJ "1" NB ",5x", {"수" WJ "1" NB ",5x"}},
        {"수1 ,1 ,1x", "수" WJ "1" NB ",1" NB ",1x", {"수" WJ "1" NB ",1" NB ",1x"}},
        {"원격 수1 ,5x 실험", "원격" NB "수" WJ "1" NB ",5x" NB "실험", {"원격" NB "수" WJ "1" NB ",5x" NB "실험"}},
        {"화(13:00-14:15) 월1\u3000,2-", "화5-1.5 월" WJ "1" NB ",2-", {"월" WJ "1" NB ",2-"}},
        {"월+2", "월2-1", {}}, // a sign the reader of times reads too
        {"월.5", "월0.5-1", {}},
    };
    check(cases);
}

// Times written as a student writes them: a clock range with points after a blank is that range;
// hours from one to another after a blank may be the clock's or the periods', and are told; no
// meeting runs past midnight (an unseen joiner after the day letter keeps such a text from
// being placed at the add, as the blank of "수 14-16" does); each is kept as written; digits of
// full width are digits; "교시" names periods.
TEST(ClassTimeEdges, TimesAsStudentsWriteThem)
{
    const EdgeCase cases[] = {
        {"수 13.30-15.00", "수5.5-1.5", {}},       // 13:30 to 15:00
        {"금 10.15-13.15", "금2-3.5", {}},         // 10:00 to 13:30, the half hours it touches
        {"수13.30-15.00", "수5.5-1.5", {}},
        {"수 13.30 - 15.00", "수5.5-1.5", {}},
        {"목(9.00-10.15)", "목1-1.5", {}},
        {"화 9.00~10.30/목 9.00~10.30", "화1-1.5 목1-1.5", {}},
        {"수 14-16", "수" NB "14-16", {"수" NB "14-16"}},
        {"화 9-12", "화" NB "9-12", {"화" NB "9-12"}},
        {"토 10-13", "토" NB "10-13", {"토" NB "10-13"}},
        {"월 3-4", "월" NB "3-4", {"월" NB "3-4"}},           // 11:00 to 15:00 as a start and a length
        {"화,목 9-12", "화,목" NB "9-12", {"화,목" NB "9-12"}},
        {"월 1,3-4", "월" NB "1,3-4", {"월" NB "1,3-4"}},
        // no blank: the stored form, as long as it ends by midnight
        {"월3-4", "월3-4", {}},
        {"월 2-2", "월2-2", {}},
        {"수14-16", "수" WJ "14-16", {"수" WJ "14-16"}},     // from 22:00 for 16 hours
        {"월15,15.5", "월" WJ "15,15.5", {"월" WJ "15,15.5"}}, // 23:00 to 00:30
        {"화15-1", "화15-1", {}},                   // 23:00 to 24:00
        {"화(23:00-24:00)", "화15-1", {}},
        // points that read as periods too (09:00 for 2.3 hours, or 01:00 to 02:30): told
        {"월1.00-2.30", "월" WJ "1.00-2.30", {"월" WJ "1.00-2.30"}},
        {"월 7.00-8.00", "월" NB "7.00-8.00", {"월" NB "7.00-8.00"}},
        {"월(1.00-2.30)", "월-7-1.5", {}},          // in parentheses only a clock: 01:00, as 월(1:00-2:30)
        {"수５,６", "수5-2", {}},
        // the joiners too, as a Korean input method types them with the digits
        {"수５，６", "수5-2", {}},
        {"목１，２", "목1-2", {}},
        {"수５， ６", "수5-2", {}},
        {"월1／수2", "월1-1 수2-1", {}},
        {"화，목(13:00-14:15)／금(09:00-10:00)", "화5-1.5 목5-1.5 금1-1", {}},
        {"화(13:00-14:15)／목", "화5-1.5 목" WJ, {"목" WJ}},
        {"월1，，2", "월1-2", {}},
        {"월(０９:００-１０:１５)", "월1-1.5", {}},
        {"월１-１．５", "월1-1.5", {}},
        {"월1,2교시", "월1-2", {}},
        {"월 5, 6교시/수3교시", "월5-2 수3-1", {}},
        {"월3-4교시", "월3-4교시", {"월3-4교시"}},    // periods 3 to 4, or 11:00 for 4 hours
        {"월1,2교시x", "월1,2교시x", {"월1,2교시x"}},
    };
    check(cases);
}
// The cell reader and the reader of times read every number alike: a period, a range from a
// start with a sign and a length, on a grid of hundredths. But a meeting that would end past
// midnight is none in a cell, and is told with a word joiner after its day letter; and "화1.25-1.25",
// hours and minutes on both sides of the dash, is a clock range to a student
// (TimesAsStudentsWriteThem holds those).
TEST(ClassTimeNumbers, TheCellAndTheReaderOfTimesAgreeOnEveryNumber)
{
    static const QRegularExpression pointedClock(QStringLiteral("^.(\\d{1,2})\\.([0-5]\\d)-(\\d{1,2})\\.([0-5]\\d)$"));
    int texts = 0, differ = 0, pastMidnight = 0;
    auto agree = [&](const QString &text) {
        if (const QRegularExpressionMatch m = pointedClock.match(text); m.hasMatch()) {
            const int from = m.captured(1).toInt() * 60 + m.captured(2).toInt();
            const int to = m.captured(3).toInt() * 60 + m.captured(4).toInt();
            if (to > from && to <= 24 * 60)
                return;
        }
        ++texts;
        const catalogue::ClassTimes t = catalogue::readClassTimes(text);
        QStringList fromCell, fromTimes;
        for (const common::Meeting &m : common::meetingsOf(t.label))
            fromCell << common::meetingText(m);
        bool late = false;
        for (const common::Meeting &m : common::meetingsOf(text)) {
            fromTimes << common::meetingText(m);
            late = late || m.last > 32; // row 32 ends at 24:00
        }
        if (late) {
            ++pastMidnight;
            fromTimes.clear();
        }
        if (fromCell != fromTimes && ++differ <= 10)
            ADD_FAILURE() << text.toStdString() << ": " << fromCell.join(u',').toStdString() << " / "
                          << fromTimes.join(u',').toStdString();
        // Whatever the cell reader does not read stays for the add to name.
        if (fromCell.isEmpty()) {
            EXPECT_EQ(t.told, QStringList{late ? text.left(1) + u'\u2060' + text.mid(1) : text}) << text.toStdString();
        }
    };
    for (int i = -1000; i <= 2000; ++i) {
        const QString n = QString::number(i / 100.0, 'f', 2);
        agree(QStringLiteral("월") + n);
        for (const char *length : {"0.01", "0.5", "1.25", "1.99", "24", "24.01"})
            agree(QStringLiteral("화") + n + u'-' + q(length));
        agree(QStringLiteral("수1-") + n);
    }
    EXPECT_EQ(differ, 0) << "of " << texts;
    EXPECT_GT(pastMidnight, 1000);
}

// The stored cells are the rows of each meeting, worked out by hand: a list is its hours, in
// order of the day, quarter periods touching the half hours they meet.
TEST(ClassTimeCells, CellsAreTheRowsOfEachMeeting)
{
    const struct { const char *text, *cells; } cases[] = {
        {"화3.25", "(7,3)(8,3)(9,3)"},               // 11:15-12:15
        {"월2.25,3", "(5,2)(6,2)(7,2)(8,2)"},        // 10:15-11:15 and 11:00-12:00
        {"수5,6", "(11,4)(12,4)(13,4)(14,4)"},
        {"월3,1", "(3,2)(4,2)(7,2)(8,2)"},
        {"목1.25-1", "(3,5)(4,5)(5,5)"},             // 09:15-10:15
        {"월1-1.5 화3,4", "(3,2)(4,2)(5,2)(7,3)(8,3)(9,3)(10,3)"},
        {"화1.,.5,+2", "(2,3)(3,3)(4,3)(5,3)(6,3)"},  // 09:00, 08:30 and 10:00, an hour each
    };
    for (const auto &c : cases)
        EXPECT_EQ(catalogue::howtime(q(c.text)).value_or("<none>"), q(c.cells)) << c.text;
}

} // namespace
