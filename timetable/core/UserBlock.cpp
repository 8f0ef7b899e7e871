#include "timetable/core/UserBlock.h"

#include "common/core/Board.h"
#include "common/core/Segments.h"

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
    // A block is all on the board or not at all: it has no row for a time outside the board's
    // hours, so such a time would be cut without a word.
    QStringList outside;
    for (const QString &piece : pieces) {
        // A start before 08:00 is written with a minus, as the catalogue writes 07:00 (월-1-1);
        // the segment rule would read it as 08:00.
        if (piece.mid(1).startsWith(QLatin1Char('-'))) {
            outside << piece + QStringLiteral(" (") + common::rowClock(1) + QStringLiteral(" 이전)");
            continue;
        }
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
