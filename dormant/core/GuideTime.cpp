#include "dormant/core/GuideTime.h"

#include "catalogue/core/Normalisers.h"
#include "common/core/TimeText.h"
#include "common/core/Text.h"

#include <QStringList>

namespace dormant {

namespace {

const QString kNoTime = QStringLiteral("null");

} // namespace

std::optional<QString> meetingTokens(const QString &meeting, int &column, int &cellBudget)
{
    const int own = catalogue::timeDayColumn(txt::left(meeting, 1));
    if (own != 0)
        column = own;
    // These pages wrote a meeting without its day as "3-1", whose rest "-1" has no start: they
    // always read it from 08:00. A meeting with its day letter is read as it stands.
    QString rest = txt::mid(meeting, 2);
    if (own == 0 && common::weekdayOf(txt::left(meeting, 1)) < 0 && rest.startsWith(QLatin1Char('-'))
        && !common::readRange(rest))
        rest.prepend(QLatin1Char('0'));
    return catalogue::meetingCells(rest, column, cellBudget);
}

GuideTime celltokens(const QString &time, int &dayColumn)
{
    if (time == QStringLiteral(" ") || time.contains(QLatin1Char('n')) || time.contains(QLatin1Char('N')))
        return {time, kNoTime};

    QStringList meetings = txt::split(time, QStringLiteral(" "));
    if (meetings.size() != 2 && meetings.size() != 3)
        meetings = QStringList{time};
    // A meeting that mixes periods and ranges ("월3,5-1.5") is written as the ranges it names
    // ("월3-1 월5-1.5"), whole, so that the reader of times reads every part of it; one that is
    // no such meeting is no time.
    QStringList whole;
    for (const QString &m : meetings) {
        if (!m.contains(QLatin1Char('-')) || !m.contains(QLatin1Char(','))) {
            whole << m;
            continue;
        }
        const std::optional<QString> ranges = catalogue::periodMeetings(m);
        if (!ranges)
            return {time, kNoTime};
        whole << ranges->split(QLatin1Char(' '));
    }
    meetings = whole;

    int column = dayColumn;
    int budget = kMostCells;
    QString tokens;
    for (const QString &m : meetings) {
        const std::optional<QString> cells = meetingTokens(m, column, budget);
        if (!cells)
            return {time, kNoTime};
        tokens += *cells;
    }
    dayColumn = column;
    return {meetings.join(QLatin1Char(' ')), tokens};
}

} // namespace dormant
