#include "timetable/core/UserBlock.h"

#include <QStringList>

namespace timetable {

QString userBlockRefusal(const QString &name, const QString &time)
{
    if (name.isEmpty())
        return QStringLiteral("이름을 입력해 주십시오.");
    if (time.isEmpty())
        return QStringLiteral("시간대를 입력해 주십시오.");
    const QStringList pieces = time.split(QLatin1Char(' '));
    if (pieces.size() > 5)
        return QStringLiteral("주 5회를 초과하여 입력하실 수 없습니다.\r\n\r\n혹은 공백을 정확히 입력하였는지 확인해 주십시오.");
    // Every piece is looked at for the comma and the dash before any for its day.
    for (const QString &piece : pieces)
        if (piece.contains(QLatin1Char(',')) && piece.contains(QLatin1Char('-')))
            return QStringLiteral("하루의 요일 표기 안에 ,와 -를 같이 사용하실 수 없습니다.");
    static const QString days = QStringLiteral("월화수목금토");
    for (const QString &piece : pieces)
        if (piece.isEmpty() || !days.contains(piece.at(0)))
            return QStringLiteral("월요일부터 토요일 중의 요일을 입력하셔야 합니다.");
    return QString();
}

} // namespace timetable
