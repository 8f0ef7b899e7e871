#include "timetable/core/PlacementTexts.h"

#include "common/core/Board.h"
#include "common/core/Segments.h"

namespace timetable {

QString alreadyPlacedText(const QString &name) { return name + QStringLiteral(" :: 이미 시간표에 넣은 강좌입니다."); }

QString unshownTimesText(const QString &name, const QStringList &unshown)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString opens = common::rowClock(1), closes = common::rowClock(common::Board::kRows + 1);
    return name + QStringLiteral(" :: 시간표에는 ") + opens + QStringLiteral("부터 ") + closes +
           QStringLiteral("까지만 표시되므로 이 강의의 다음 시간은 시간표에 나타나지 않습니다.") + crlf + crlf +
           unshown.join(crlf) + crlf + crlf +
           QStringLiteral("ics 일정 파일로 내보낼 때에는 시간표에 놓인 강의 시간이 잘린 부분까지 모두 저장됩니다.");
}

} // namespace timetable
