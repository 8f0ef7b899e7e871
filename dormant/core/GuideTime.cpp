#include "dormant/core/GuideTime.h"

#include "catalogue/core/Normalisers.h"
#include "common/core/TimeText.h"
#include "common/core/Text.h"

#include <QStringList>

namespace dormant {

namespace {

// Far above any real row (six days of 28 half-hour rows is 168 cells), far below what a
// hostile range could ask for.
constexpr int kMostCells = 20000;

const QString kNoTime = QStringLiteral("null");

} // namespace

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
        if (const int c = catalogue::timeDayColumn(txt::left(m, 1)); c != 0)
            column = c;
        // These pages wrote a meeting without its day as "3-1", whose rest "-1" has no start:
        // they always read it from 08:00.
        QString rest = txt::mid(m, 2);
        if (rest.startsWith(QLatin1Char('-')) && !common::readRange(rest))
            rest.prepend(QLatin1Char('0'));
        const std::optional<QString> cells = catalogue::meetingCells(rest, column, budget);
        if (!cells)
            return {time, kNoTime};
        tokens += *cells;
    }
    dayColumn = column;
    return {meetings.join(QLatin1Char(' ')), tokens};
}

} // namespace dormant
