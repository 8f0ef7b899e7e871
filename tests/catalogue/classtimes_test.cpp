// The class-time cell of an export as the importer stores it: every meeting a person reads in
// the cell becomes a meeting of the stored time text, and what is no meeting stays as text and
// is told in the run's note. Expected texts, clock times and cells are worked out by hand from
// the cells (period p begins at (8 + p):00; row r is the half hour from 08:00 + (r - 1) x 30
// minutes, column 2 Monday to 7 Saturday).
#include "catalogue/core/Import.h"
#include "catalogue/core/Normalisers.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/TimeText.h"
#include "platform/core/Runtime.h"
#include "support/Fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString q(const char *s) { return QString::fromUtf8(s); }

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

// Cells made by combining the forms of a cell: day letters (alone, joined, with commas and
// blanks), clock ranges and periods, separators, blanks of other scripts and dashes of other
// widths, and words. The label a combination must give is written from its parts by one rule:
// each day letter of a part with each of its meetings, in order, a part's words as they stand,
// a segment equal to the one before it dropped. Nothing more and nothing less.
TEST(ClassTimeCombinations, ACombinationGivesExactlyTheMeetingsItsPartsName)
{
    // Day letters as written, and the letters a person reads.
    const struct { const char *text, *letters; } days[] = {
        {"월", "월"}, {"화,목", "화목"}, {"월, 수", "월수"}, {"수금", "수금"}, {"일", "일"},
        {"금\u3000토", "금토"}, {"화 ,목", "화목"},
    };
    // Times as written, each with its meetings in the stored form, worked out by hand. Periods
    // follow the letters directly.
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
        {"3-4", {"3-4"}},
        {"2–2", {"2-2"}},
        {"1", {"1-1"}},
        {"1-1.5,3", {"1-1.5", "3-1"}},
        {"3,1", {"1-1", "3-1"}},
        {"0.5-1", {"0.5-1"}},
        {"1.25-1", {"1-1.5"}},
    };
    const char *const words[] = {"원격", "실험", "미정"};
    const char *const separators[] = {"/", ",", " ", "\u00a0", "\u3000", "\n", " / ", ", ", "\u2003", "\r\n"};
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
        parts << Part{q(w), {q(w)}, true};

    int checked = 0;
    auto check = [&checked](const QList<const Part *> &chosen, const QStringList &seps, const QString &edge) {
        QString cell = edge;
        QStringList expected;
        int told = 0;
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            if (i > 0)
                cell += seps[i - 1];
            cell += chosen[i]->text;
            for (const QString &s : chosen[i]->segments) {
                if (!expected.isEmpty() && expected.last() == s)
                    continue;
                expected << s;
                told += chosen[i]->word ? 1 : 0;
            }
        }
        cell += edge;
        const catalogue::ClassTimes t = catalogue::readClassTimes(cell);
        ++checked;
        EXPECT_EQ(t.label, expected.join(u' ')) << cell.toStdString();
        EXPECT_EQ(t.unread, told) << cell.toStdString();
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

// The stored cells and the reader of times read a time text by one rule: the cells of a
// segment are the rows of the meetings the reader reads in it, lists and quarter periods too.
TEST(ClassTimeCells, CellsAreTheRowsOfTheMeetingsTheReaderReads)
{
    for (const char *text : {"화3.25", "월2.25,3", "화1.,.5,+2", "수5,6", "월3,1", "목1.25-1", "월1-1.5 화3,4"}) {
        QString rows;
        for (const common::TimeSegment &seg : common::readTimeText(q(text)))
            for (const common::Meeting &m : common::meetingsOf(QVector<common::TimeSegment>{seg}))
                for (long long r = m.first; r <= m.last; ++r)
                    rows += QStringLiteral("(%1,%2)").arg(r).arg(common::boardColumnOf(m.weekday));
        EXPECT_EQ(catalogue::howtime(q(text)).value_or("<none>"), rows) << text;
    }
    // By hand: a list is its hours, in order of the day, each cell once.
    EXPECT_EQ(catalogue::howtime(q("수5,6")).value_or("<none>"), q("(11,4)(12,4)(13,4)(14,4)"));
    EXPECT_EQ(catalogue::howtime(q("월3,1")).value_or("<none>"), q("(3,2)(4,2)(7,2)(8,2)"));
}

} // namespace
