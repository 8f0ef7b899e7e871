/*
 * Splits block tooltips into course keys and rebuilds captions around a memo, keeping no state
 * between calls.
 */
#include "timetable/core/BlockRules.h"

#include <QStringList>

namespace timetable {

BlockKey blockKey(const QString &tooltip)
{
    const qsizetype blank = tooltip.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {tooltip, std::nullopt};
    return {tooltip.left(blank), tooltip.mid(blank + 1)};
}

QString memoLine(const QString &caption, const QString &memo)
{
    const QChar cr(13);
    const QStringList lines = caption.split(cr);
    // value() yields an empty string for a missing line, so caption "A" with memo "m" still has
    // "m" third.
    QString out = lines.value(0) + cr + lines.value(1);
    if (!memo.isEmpty())
        out += cr + memo;
    return out;
}

} // namespace timetable
