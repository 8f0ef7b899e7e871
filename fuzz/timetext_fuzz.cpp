// Fuzzes the one reader of time texts and what is built on it: any text is read without a
// crash or an overflow, every meeting it gives lies within a day and a day after it, a segment
// that is a meeting gives one, the board's plan keeps its cells and blocks to the board's rows,
// and a user-defined time that the dialog lets through has a meeting and is all on the board.
#include "catalogue/core/Normalisers.h"
#include "common/core/Segments.h"
#include "common/core/TimeText.h"
#include "timetable/core/UserBlock.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QVector<common::TimeSegment> segments = common::readTimeText(text);
    for (const common::TimeSegment &seg : segments)
        if (seg.isMeeting() == common::meetingsOf(QVector<common::TimeSegment>{seg}).isEmpty())
            __builtin_trap();
    for (const common::Meeting &m : common::meetingsOf(segments)) {
        // From 00:00 of its day (row -15) to a day after its latest start.
        if (m.weekday < 0 || m.weekday > common::kSunday || m.first < -15 || m.last > 2 * (16 + 24) || m.last < m.first)
            __builtin_trap();
        (void)common::meetingText(m);
    }
    for (const common::Reading reading : {common::Reading::Placement, common::Reading::Preview}) {
        const common::CoursePlan plan = common::planCourse(text, QStringLiteral("K"), reading, {});
        for (const common::SegmentPlan &seg : plan.segments) {
            for (int r : seg.rows)
                if (!common::boardShowsRow(r) || seg.column < 2 || seg.column > 7)
                    __builtin_trap();
            for (const common::PlannedBlock &b : seg.blocks)
                if (b.first > b.last || !common::boardShowsRow(b.first) || !common::boardShowsRow(b.last) ||
                    b.column != seg.column)
                    __builtin_trap();
        }
        (void)plan.unshownTimes();
    }
    (void)catalogue::howtime(text);
    if (timetable::userBlockRefusal(QStringLiteral("운동"), text).isEmpty()) {
        if (common::meetingsOf(segments).isEmpty())
            __builtin_trap();
        for (const common::Meeting &m : common::meetingsOf(segments))
            if (m.weekday >= common::kSunday || m.first < 1 || m.last > 28)
                __builtin_trap();
        if (!common::unreadParts(segments).isEmpty())
            __builtin_trap();
    }
    return 0;
}
