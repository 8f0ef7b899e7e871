#include "timetable/core/PlacementTexts.h"

#include "common/core/Board.h"
#include "common/core/Segments.h"
#include "common/core/TimeText.h"

namespace timetable {

QString alreadyPlacedText(const QString &name) { return name + QStringLiteral(" :: 이미 시간표에 넣은 강좌입니다."); }

QString unshownTimesText(const QString &name, const QStringList &unshown, const QStringList &unread)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString opens = common::rowClock(1), closes = common::rowClock(common::Board::kRows + 1);
    QString text;
    if (!unshown.isEmpty())
        text = name + QStringLiteral(" :: 시간표에는 월요일부터 토요일까지 ") + opens + QStringLiteral("부터 ") + closes +
               QStringLiteral("까지만 표시되므로 이 강의의 다음 시간은 시간표에 나타나지 않습니다.") + crlf + crlf +
               unshown.join(crlf) + crlf + crlf +
               QStringLiteral("ics 일정 파일로 내보낼 때에는 이 시간도 모두 일정에 저장됩니다.");
    if (!unread.isEmpty()) {
        if (!text.isEmpty())
            text += crlf + crlf;
        else
            text = name + QStringLiteral(" :: ");
        text += QStringLiteral("이 강의의 시간 중 다음 부분은 시간으로 읽을 수 없어 시간표와 일정에 넣지 않았습니다.") + crlf +
                crlf + unread.join(crlf);
    }
    return text;
}

} // namespace timetable
