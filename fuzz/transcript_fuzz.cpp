// Fuzzes the reading of a pasted cumulative-grades page: any text is either refused with one of
// the input messages (the page message, alone or with what the text lacked or where it went
// wrong) and nothing read, or read into at most one course row per line, each with the columns
// every course row has, credits that are a number and a grade that is one, and statistics whose
// virtual copies match. Blanks at the ends of its lines never change what a text gives.
#include "calculator/core/GradeScale.h"
#include "calculator/core/Transcript.h"

#include <cstdint>

namespace {

using namespace calculator;

bool sameReading(const TranscriptResult &a, const TranscriptResult &b)
{
    if (a.refusal != b.refusal || !(a.transcript.stats == b.transcript.stats)
        || a.transcript.rows.size() != b.transcript.rows.size() || a.transcript.leftOut.size() != b.transcript.leftOut.size())
        return false;
    for (size_t i = 0; i < a.transcript.rows.size(); ++i)
        if (a.transcript.rows[i].cells != b.transcript.rows[i].cells)
            return false;
    for (size_t i = 0; i < a.transcript.leftOut.size(); ++i)
        if (a.transcript.leftOut[i].text != b.transcript.leftOut[i].text
            || a.transcript.leftOut[i].reason != b.transcript.leftOut[i].reason)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TranscriptResult r = parseTranscript(text);

    // The same text with no blank at the end of any line reads the same. The tab layout reads
    // its last line a second time as pasted, blanks and all, so it is left out here.
    if (!text.contains(QLatin1Char('\t'))) {
        QStringList lines = splitLines(text);
        for (QString &l : lines)
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        const QString bare = lines.join(QStringLiteral("\r\n"));
        // A text under ten characters is too short to read, counted as pasted, end blanks and
        // line breaks included; written again with CR LF, lone CRs and LFs can take the text
        // over that length, and its end blanks under it, so neither is held to read the same.
        if (text.size() >= 10 && bare.size() >= 10 && !sameReading(r, parseTranscript(bare)))
            __builtin_trap();
    }

    if (!r.ok()) {
        if (r.refusal != kNoDataMessage && !r.refusal.startsWith(kWrongPageMessage))
            __builtin_trap();
        if (!r.transcript.rows.empty() || !(r.transcript.stats == GradeStats()))
            __builtin_trap();
        return 0;
    }
    if (qsizetype(r.transcript.rows.size() + r.transcript.leftOut.size()) > splitLines(text).size())
        __builtin_trap();
    for (const CourseRow &row : r.transcript.rows) {
        for (Column c : {When, Fullnum, Name, Att, Hak1, Hak2, Hak3})
            if (!row[c])
                __builtin_trap();
        // Never taken in with its fields shifted.
        const QString &grade = *row[Hak2];
        if (!wholeNumber(*row[Hak1]) || (score(grade) == grade && grade != QLatin1String("S") && grade != QLatin1String("U")))
            __builtin_trap();
    }
    const GradeStats &s = r.transcript.stats;
    if (s.vtotalcredits != s.totalcredits || s.vtotalpoints != s.totalpoints
        || s.vmajorcredits != s.majorcredits || s.vmajorgpacredits != s.majorgpacredits)
        __builtin_trap();
    return 0;
}
