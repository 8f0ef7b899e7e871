#include "common/core/Merge.h"

#include "common/core/Text.h"
#include "common/core/TimeText.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace common {

namespace {

// Half-period values written as decimals: equal within rounding noise is equal.
bool same(double a, double b) { return std::abs(a - b) < 1e-9; }

// Where a start is filed: in millionths of a period, so that two values equal within the noise
// lie in one place or next to each other.
long long placeOf(double v) { return std::llround(v * 1e6); }

} // namespace

QString mergeSegments(const QString &timeText, const QString &rooms)
{
    QStringList segs = timeSegmentTexts(timeText);
    const int count = int(segs.size());
    const QStringList placelist = txt::split(rooms, QStringLiteral(","));
    // One room per segment: only meetings in the same room join.
    const bool byRoom = count == int(placelist.size());
    // Each segment as the one reader reads it; only a single START-LENGTH takes part.
    QVector<TimeSegment> read;
    read.reserve(count);
    for (const QString &s : segs)
        read.append(readTimeText(s).value(0));
    auto range = [&read](int i) { return read.at(i).form == TimeSegment::Form::Range; };

    // Every segment that can be joined to an earlier one, filed by its day letter, its start and
    // (with a room per segment) its room, in text order: each earlier segment finds the next one
    // that starts where it ends without looking at the others, so that a time of thousands of
    // meetings is joined in time proportional to their number (times its logarithm).
    using Place = std::tuple<char16_t, long long, QString>;
    std::map<Place, std::set<int>> starts;
    for (int k = 1; k < count; ++k)
        if (range(k))
            starts[{segs.at(k).at(0).unicode(), placeOf(read.at(k).start), byRoom ? placelist.at(k) : QString()}].insert(k);

    for (int a = 0; a + 1 < count; ++a) {
        if (!range(a))
            continue;
        const char16_t day = segs.at(a).at(0).unicode();
        const QString room = byRoom ? placelist.at(a) : QString();
        // The segments after a are taken in text order, each where the joined time then ends:
        // one before the last taken is never taken, as it was passed by. A joined time past the
        // bounds is no range, and takes no more.
        for (int after = a; range(a);) {
            const double end = read.at(a).start + read.at(a).length;
            std::set<int> *from = nullptr;
            std::set<int>::iterator next;
            for (long long p = placeOf(end) - 1; p <= placeOf(end) + 1; ++p) {
                const auto filed = starts.find({day, p, room});
                if (filed == starts.end())
                    continue;
                auto k = filed->second.upper_bound(after);
                while (k != filed->second.end() && !same(read.at(*k).start, end))
                    ++k;
                if (k != filed->second.end() && (!from || *k < *next)) {
                    from = &filed->second;
                    next = k;
                }
            }
            if (!from)
                break;
            const int k = *next;
            from->erase(next);
            // The earlier segment takes the later one: its own start as written, both lengths.
            segs[a] = segs.at(a).left(1) + read.at(a).startText + QLatin1Char('-') +
                      txt::numText(read.at(a).length + read.at(k).length);
            read[a] = readTimeText(segs.at(a)).value(0);
            segs[k].clear();
            read[k] = TimeSegment{};
            after = k;
        }
        // A segment that took part as an earlier one is passed by every later one.
        const auto filed = starts.find({day, placeOf(read.at(a).start), room});
        if (filed != starts.end())
            filed->second.erase(a);
    }
    QStringList kept;
    for (const QString &s : segs)
        if (s.size() >= 2)
            kept << s;
    return kept.join(QLatin1Char(' '));
}

} // namespace common
