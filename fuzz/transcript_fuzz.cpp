// Fuzzes the reading of a pasted cumulative-grades page: any text is either refused with one of
// the input messages (the page message, alone or with what the text lacked or where it went
// wrong) and nothing read, or read into course rows each from a line of its own, taken once,
// with the columns every course row has, credits that are a whole number of 0 or more and a grade
// that is one, and statistics whose virtual copies match. Blanks and TABs before, between and
// after the words of a line never change what a text gives, and the letters of a course's title
// never change how the course is read.
#include "calculator/core/GradeScale.h"
#include "calculator/core/Transcript.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <set>

namespace {

using namespace calculator;

// A refusal quotes lines as pasted: compared with every run of blanks and TABs made one blank.
QString oneGap(const QString &text)
{
    static const QRegularExpression gaps(QStringLiteral("[ \\t]+"));
    return QString(text).replace(gaps, QStringLiteral(" "));
}

bool sameReading(const TranscriptResult &a, const TranscriptResult &b)
{
    if (oneGap(a.refusal) != oneGap(b.refusal) || !(a.transcript.stats == b.transcript.stats)
        || a.transcript.fCourseRead != b.transcript.fCourseRead || a.transcript.rows.size() != b.transcript.rows.size()
        || a.transcript.leftOut.size() != b.transcript.leftOut.size())
        return false;
    for (size_t i = 0; i < a.transcript.rows.size(); ++i)
        if (a.transcript.rows[i].cells != b.transcript.rows[i].cells || a.transcript.rows[i].line != b.transcript.rows[i].line
            || a.transcript.rows[i].retakeMark != b.transcript.rows[i].retakeMark)
            return false;
    for (size_t i = 0; i < a.transcript.leftOut.size(); ++i)
        if (a.transcript.leftOut[i].number != b.transcript.leftOut[i].number
            || a.transcript.leftOut[i].reason != b.transcript.leftOut[i].reason)
            return false;
    return true;
}

// The text with the words of every line written again between `lead` and `end`, parted by
// `gap`. The first line, and any line whose words are the title's, are left as pasted: the
// title is the page's own line, matched with its blanks.
QString respaced(const QString &text, const QString &lead, const QString &gap, const QString &end)
{
    static const QRegularExpression gaps(QStringLiteral("[ \\t]+"));
    QStringList lines = splitLines(text);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList words = lines[i].split(gaps, Qt::SkipEmptyParts);
        // The reader reads no invisible character (U+FEFF and its kind), in the title neither, and
        // any space character parts its words (a form feed after the title's last word too).
        QString seen = words.join(QLatin1Char(' '));
        seen.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
        if (seen.simplified() == QStringLiteral("전체성적 조회 도움말"))
            continue;
        lines[i] = lead + words.join(gap) + end;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Every Latin letter as another of the same case, none of them an exponent's letter (D, E): a
// title's words keep their places and their number, and a line's leading number its value.
QChar otherLetter(QChar c)
{
    static const QString upper = QStringLiteral("ABCFGHIJKLMNOPQRSTUVWXYZ");
    static const QString lower = upper.toLower();
    for (const QString *set : {&upper, &lower}) {
        const qsizetype i = set->indexOf(c);
        if (i >= 0)
            return set->at((i + 7) % set->size());
    }
    return c;
}

// The text with the letters of every read course's title changed where its line has them: the
// words after the course number, as many as the title has.
QString retitled(const QString &text, const std::vector<CourseRow> &rows)
{
    QStringList lines = splitLines(text);
    for (const CourseRow &row : rows) {
        QString &line = lines[row.line - 1];
        const qsizetype titleWords = row[Name]->split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        qsizetype word = -1;
        bool inWord = false;
        for (qsizetype i = 0; i < line.size() && word <= titleWords; ++i) {
            if (line.at(i).isSpace()) {
                inWord = false;
                continue;
            }
            if (!inWord)
                ++word;
            inWord = true;
            if (word >= 1 && word <= titleWords)
                line[i] = otherLetter(line.at(i));
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TranscriptResult r = parseTranscript(text);

    // A text under ten characters is too short to read, counted as pasted, blanks and line
    // breaks included: a text written again is held to read the same only when neither is.
    auto readsTheSame = [&](const QString &again) {
        return text.size() < 10 || again.size() < 10 || sameReading(r, parseTranscript(again));
    };
    // The same text with no blank at the end of any line.
    {
        QStringList lines = splitLines(text);
        for (QString &l : lines)
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        if (!readsTheSame(lines.join(QStringLiteral("\r\n"))))
            __builtin_trap();
    }
    // The same lines with their words parted by a TAB and nothing around them, or by runs of
    // blanks and TABs with more before and after.
    if (!readsTheSame(respaced(text, QString(), QStringLiteral("\t"), QString()))
        || !readsTheSame(respaced(text, QStringLiteral("  "), QStringLiteral(" \t  "), QStringLiteral(" \t"))))
        __builtin_trap();

    if (!r.ok()) {
        if (r.refusal != kNoDataMessage && !r.refusal.startsWith(kWrongPageMessage))
            __builtin_trap();
        if (!r.transcript.rows.empty() || !(r.transcript.stats == GradeStats()))
            __builtin_trap();
        return 0;
    }
    // Every row and every line left out comes from a line of its own, in the order of the text,
    // and no line is taken twice.
    const qsizetype lineCount = splitLines(text).size();
    std::set<int> taken;
    int last = 0;
    for (const CourseRow &row : r.transcript.rows) {
        if (row.line <= last || row.line > lineCount)
            __builtin_trap();
        last = row.line;
        taken.insert(row.line);
    }
    last = 0;
    for (const LeftOutLine &l : r.transcript.leftOut) {
        if (l.number <= last || l.number > lineCount || taken.count(l.number))
            __builtin_trap();
        last = l.number;
    }
    for (const CourseRow &row : r.transcript.rows) {
        for (Column c : {When, Fullnum, Name, Att, Hak1, Hak2, Hak3})
            if (!row[c])
                __builtin_trap();
        // Never taken in with its fields shifted; credits whole and never below 0, as the
        // figures count them.
        const QString &grade = *row[Hak2];
        const std::optional<double> credits = wholeNumber(*row[Hak1]);
        if (!credits || *credits < 0 || *credits != std::floor(*credits)
            || (score(grade) == grade && grade != QLatin1String("S") && grade != QLatin1String("U")))
            __builtin_trap();
    }
    // A course is read by its fields: with other letters in every title, every row keeps each
    // cell but its title, its grade above all, and the figures stay.
    {
        const TranscriptResult again = parseTranscript(retitled(text, r.transcript.rows));
        if (!again.ok() || again.transcript.rows.size() != r.transcript.rows.size()
            || !(again.transcript.stats == r.transcript.stats))
            __builtin_trap();
        for (size_t i = 0; i < r.transcript.rows.size(); ++i) {
            CourseRow a = r.transcript.rows[i], b = again.transcript.rows[i];
            if (a[Hak2] != b[Hak2])
                __builtin_trap();
            a[Name].reset();
            b[Name].reset();
            if (a.cells != b.cells || a.line != b.line || a.retakeMark != b.retakeMark)
                __builtin_trap();
        }
    }
    const GradeStats &s = r.transcript.stats;
    if (s.vtotalcredits != s.totalcredits || s.vtotalpoints != s.totalpoints
        || s.vmajorcredits != s.majorcredits || s.vmajorgpacredits != s.majorgpacredits)
        __builtin_trap();
    return 0;
}
