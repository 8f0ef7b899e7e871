#include "timetable/core/CellTokens.h"

#include "common/core/TimeText.h"

#include <QStringList>


namespace timetable {

namespace {

const QString kDayLetters = QStringLiteral("월화수목금토일");

void appendToken(QString &cells, const QString &row, int column)
{
    cells += QLatin1Char('(') + row + QLatin1Char(',') + QString::number(column) + QLatin1Char(')');
}

} // namespace

std::optional<CellString> celltokens(const QString &typed)
{
    // Read with its blanks and dashes as the reader reads them, and kept so.
    const QString time = common::plainTimeText(typed);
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
        // The rows the reader gives each item, in the order written: a period is its hour's rows.
        for (const common::RowSpan &item : seg.items)
            for (long long row = item.first; row <= item.last; ++row)
                appendToken(out.cells, QString::number(row), column);
    }
    return out;
}

} // namespace timetable
