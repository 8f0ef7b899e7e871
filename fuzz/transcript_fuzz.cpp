// Fuzzes the reading of a pasted cumulative-grades page: any text is either refused with one of
// the two input messages (the page message with or without what the text lacked) and nothing read, or read into at most one course row per line, each
// with the columns every course row has, and statistics whose virtual copies match.
#include "calculator/core/Transcript.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace calculator;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TranscriptResult r = parseTranscript(text);
    if (!r.ok()) {
        const bool lacking = r.refusal == wrongPageMessage(kLacksPageHeader)
                             || r.refusal == wrongPageMessage(kLacksSemesterLine)
                             || r.refusal == wrongPageMessage(kLacksTableHeader)
                             || r.refusal == wrongPageMessage(kLacksCourseRows);
        if (r.refusal != kNoDataMessage && r.refusal != kWrongPageMessage && !lacking)
            __builtin_trap();
        if (!r.transcript.rows.empty() || !(r.transcript.stats == GradeStats()))
            __builtin_trap();
        return 0;
    }
    if (qsizetype(r.transcript.rows.size()) > splitLines(text).size())
        __builtin_trap();
    for (const CourseRow &row : r.transcript.rows)
        for (Column c : {When, Fullnum, Name, Att, Hak1, Hak2, Hak3})
            if (!row[c])
                __builtin_trap();
    const GradeStats &s = r.transcript.stats;
    if (s.vtotalcredits != s.totalcredits || s.vtotalpoints != s.totalpoints
        || s.vmajorcredits != s.majorcredits || s.vmajorgpacredits != s.majorgpacredits)
        __builtin_trap();
    return 0;
}
