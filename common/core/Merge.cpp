#include "common/core/Merge.h"

#include "common/core/Text.h"
#include "common/core/TimeText.h"

#include <cmath>

namespace common {

namespace {

// Half-period values written as decimals: equal within rounding noise is equal.
bool same(double a, double b) { return std::abs(a - b) < 1e-9; }

} // namespace

QString mergeSegments(const QString &timeText, const QString &rooms)
{
    QStringList segs = txt::split(plainTimeText(timeText), QStringLiteral(" "));
    const int count = int(segs.size());
    const QStringList placelist = txt::split(rooms, QStringLiteral(","));
    const int placecount = int(placelist.size());
    // Each segment as the one reader reads it; only a single START-LENGTH takes part.
    QVector<TimeSegment> read;
    for (const QString &s : segs)
        read.append(readTimeText(s).value(0));
    auto range = [&read](int i) { return read.at(i).form == TimeSegment::Form::Range; };
    for (int a = 0; a + 1 < count; ++a) {
        for (int k = a + 1; k < count; ++k) {
            if (segs.at(a).isEmpty() || segs.at(a).left(1) != segs.at(k).left(1))
                continue;
            const bool qualifies = count != placecount || placelist.value(a) == placelist.value(k);
            if (qualifies && range(a) && range(k) && same(read.at(k).start, read.at(a).start + read.at(a).length)) {
                // The earlier segment takes the later one: its own start as written, both lengths.
                segs[a] = segs.at(a).left(1) + read.at(a).startText + QLatin1Char('-') +
                          txt::numText(read.at(a).length + read.at(k).length);
                read[a] = readTimeText(segs.at(a)).value(0);
                segs[k].clear();
                read[k] = TimeSegment{};
            }
        }
    }
    QStringList kept;
    for (const QString &s : segs)
        if (s.size() >= 2)
            kept << s;
    return kept.join(QLatin1Char(' '));
}

} // namespace common
