#include "common/core/Merge.h"

#include "common/core/Text.h"
#include "common/core/TimeText.h"

#include <cmath>

namespace common {

namespace {

// Half-period values written as decimals: equal within rounding noise is equal.
bool same(double a, double b) { return std::abs(a - b) < 1e-9; }

// A start written with its sign ("-1-2", 07:00) is read as the one reader of times reads it.
QString startTextOf(const QString &body)
{
    const std::optional<RangeBody> r = readRange(body);
    return r ? r->startText : body.section(QLatin1Char('-'), 0, 0);
}
double startOf(const QString &body)
{
    const std::optional<RangeBody> r = readRange(body);
    return r ? r->start : 0.0;
}
double lengthOf(const QString &body)
{
    const std::optional<RangeBody> r = readRange(body);
    return r ? r->length : 0.0;
}

bool isStartLength(const QString &segment)
{
    const QString body = segment.mid(1);
    return segment.size() >= 2 && readRange(body) && !body.contains(QLatin1Char(','));
}

// A segment made of joined parts 1-1.5,2.5-1.5 becomes 1-3 when its parts touch.
QString collapse(const QString &segment)
{
    const QStringList parts = segment.mid(1).split(QLatin1Char(','));
    for (const QString &p : parts)
        if (!readRange(p))
            return segment; // a list of periods stays as written
    QString result;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        if (same(startOf(parts.at(i + 1)), startOf(parts.at(i)) + lengthOf(parts.at(i))))
            result += startTextOf(parts.at(i)) + QLatin1Char('-') +
                      txt::numText(lengthOf(parts.at(i)) + lengthOf(parts.at(i + 1))) + QLatin1Char(',');
    }
    if (result.isEmpty())
        return segment;
    result.chop(1);
    return segment.left(1) + result;
}

} // namespace

QString mergeSegments(const QString &timeText, const QString &rooms)
{
    QStringList segs = txt::split(timeText, QStringLiteral(" "));
    const int count = int(segs.size());
    const QStringList placelist = txt::split(rooms, QStringLiteral(","));
    const int placecount = int(placelist.size());
    for (int a = 0; a + 1 < count; ++a) {
        for (int k = a + 1; k < count; ++k) {
            if (segs.at(a).isEmpty() || segs.at(a).left(1) != segs.at(k).left(1))
                continue;
            const bool qualifies = count != placecount || placelist.value(a) == placelist.value(k);
            if (qualifies && isStartLength(segs.at(a)) && isStartLength(segs.at(k)) &&
                same(startOf(segs.at(k).mid(1)), startOf(segs.at(a).mid(1)) + lengthOf(segs.at(a).mid(1)))) {
                segs[a] = segs.at(a) + QLatin1Char(',') + segs.at(k).mid(1);
                segs[k].clear();
            }
            if (segs.at(a).contains(QLatin1Char(',')))
                segs[a] = collapse(segs.at(a));
        }
    }
    QStringList kept;
    for (const QString &s : segs)
        if (s.size() >= 2)
            kept << s;
    return kept.join(QLatin1Char(' '));
}

} // namespace common
