#include "timetable/core/UserBlock.h"

#include "common/core/Board.h"
#include "common/core/Segments.h"
#include "common/core/TimeText.h"

#include <QStringList>

namespace timetable {

QString userBlockRefusal(const QString &name, const QString &time)
{
    if (name.isEmpty())
        return QStringLiteral("이름을 입력해 주십시오.");
    if (time.isEmpty())
        return QStringLiteral("시간대를 입력해 주십시오.");
    // Any space a blank and – — − a "-", as every reader of times reads them.
    const QStringList pieces = common::plainTimeText(time).split(QLatin1Char(' '));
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
    // Every number is read and bounded before it becomes a row: a text that is no time is
    // refused by name, never turned into some other time.
    for (const QString &piece : pieces)
        if (!common::readTimeText(piece).value(0).isMeeting())
            return QStringLiteral("시간대로 읽을 수 없는 입력이 있습니다: ") + piece +
                   QStringLiteral("\r\n\r\n요일 다음에 시작 교시와 시간 길이를 -로 이어 쓰거나(월1-1.5), "
                                  "교시를 ,로 이어 써 주십시오(화3,4).");
    // A block is all on the board or not at all: it has no row for a time outside the board's
    // hours, so such a time would be cut without a word.
    QStringList outside;
    for (const QString &piece : pieces) {
        const common::CoursePlan plan =
            common::planCourse(piece, QString(), common::Reading::Placement, [](int, int) { return QString(); });
        QStringList cut;
        for (const common::SegmentPlan &seg : plan.segments)
            for (const common::RowSpan &span : seg.unshown)
                cut << common::rowClock(span.first) + QLatin1Char('~') + common::rowEndClock(span.last);
        if (!cut.isEmpty())
            outside << piece + QStringLiteral(" (") + cut.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (!outside.isEmpty())
        return QStringLiteral("시간표에는 ") + common::rowClock(1) + QStringLiteral("부터 ") +
               common::rowClock(common::Board::kRows + 1) + QStringLiteral("까지만 표시됩니다. ") + common::rowClock(1) +
               QStringLiteral(" 이전에 시작하거나 ") + common::rowClock(common::Board::kRows + 1) +
               QStringLiteral(" 이후까지 이어지는 시간대는 입력하실 수 없습니다.\r\n\r\n표시할 수 없는 시간: ") +
               outside.join(QStringLiteral(", "));
    return QString();
}

} // namespace timetable
