#include "timetable/core/CellTokens.h"

#include "common/core/Text.h"
#include "common/core/TimeText.h"

#include <QRegularExpression>
#include <QStringList>


namespace timetable {

namespace {

const QString kDayLetters = QStringLiteral("월화수목금토일");

void appendToken(QString &cells, const QString &row, int column)
{
    cells += QLatin1Char('(') + row + QLatin1Char(',') + QString::number(column) + QLatin1Char(')');
}

} // namespace

std::optional<CellString> celltokens(const QString &time)
{
    CellString out{time, QString()};
    if (time == QLatin1String(" ") || time.contains(QLatin1Char('n')) || time.contains(QLatin1Char('N')) ||
        time.contains(QStringLiteral("미정"))) {
        out.cells = QStringLiteral("null");
        return out;
    }
    if (time.isEmpty() || !kDayLetters.contains(time.at(0)))
        return std::nullopt;

    // One meeting typed twice is one meeting; three or more equal ones stay as typed.
    if (const QStringList twice = time.split(QLatin1Char(' ')); twice.size() == 2 && twice[0] == twice[1])
        out.time = twice[0];

    const QStringList segments = out.time.split(QLatin1Char(' '));
    if (segments.size() > 5)
        return out;

    for (const QString &segment : segments) {
        // Each meeting in its own day's column; Sunday has none and takes no cell.
        const common::TimeSegment seg = common::readTimeText(segment).value(0);
        // A day letter alone names no cell.
        if (segment.size() <= 1)
            continue;
        if (!seg.isMeeting())
            return std::nullopt;
        const int column = seg.column();
        if (column == 0)
            continue;
        if (seg.form == common::TimeSegment::Form::Range) {
            for (long long row = seg.first; row <= seg.last; ++row)
                appendToken(out.cells, QString::number(row), column);
            continue;
        }
        for (double p : seg.periods) {
            appendToken(out.cells, txt::numText(2 * p + 1), column);
            appendToken(out.cells, txt::numText(2 * p + 2), column);
        }
    }
    return out;
}

} // namespace timetable
