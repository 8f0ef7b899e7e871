#include "timetable/core/PlacementTexts.h"

#include "common/core/Board.h"
#include "common/core/Segments.h"
#include "common/core/TimeText.h"

#include <QLocale>

namespace timetable {

namespace {

// A told text longer than this is named by its beginning and its length: a damaged cell of
// thousands of characters would make a box no one reads, and one that takes seconds to build.
constexpr qsizetype kLongestTold = 200;
constexpr qsizetype kToldBeginning = 100;

// Characters as a person counts them: a pair of surrogates is one.
qsizetype characters(const QString &text)
{
    qsizetype n = 0;
    for (const QChar c : text)
        n += c.isLowSurrogate() ? 0 : 1;
    return n;
}

} // namespace

QString toldTimeText(const QStringList &stored)
{
    // Named as a person sees them, so that the box, and a copy of it, holds nothing unseen.
    QStringList told;
    for (const QString &t : stored)
        told << common::shownTime(t);
    const QString crlf = QStringLiteral("\r\n");
    qsizetype total = 0;
    for (const QString &t : told)
        total += characters(t);
    if (total <= kLongestTold)
        return told.join(crlf);
    // Its first lines, the one that reaches past the beginning cut there (never inside a pair
    // of surrogates), then how long the whole is.
    QStringList shown;
    qsizetype left = kToldBeginning;
    for (const QString &t : told) {
        qsizetype cut = 0;
        for (; cut < t.size() && left > 0; --left)
            cut += t.at(cut).isHighSurrogate() && cut + 1 < t.size() && t.at(cut + 1).isLowSurrogate() ? 2 : 1;
        shown << t.left(cut);
        if (cut < t.size() || left == 0)
            break;
    }
    return shown.join(crlf) + QStringLiteral("…") + crlf + QStringLiteral("(모두 ") + QLocale(QLocale::Korean).toString(total) +
           QStringLiteral("자)");
}

QString tooManyBlocksText()
{
    return QStringLiteral("너무 많은 강의시간대가 시간표 상에 등록되어 있습니다. 공간이 부족합니다.");
}

bool meetingsFitTheBoard(const lists::NormalisedTime &time) { return !time.empty && time.segments >= 1 && time.segments <= 6; }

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
                crlf + toldTimeText(unread);
    }
    return text;
}

} // namespace timetable
