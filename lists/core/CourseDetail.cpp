#include "lists/core/CourseDetail.h"

#include "common/core/Text.h"
#include "common/core/Merge.h"
#include "common/core/Segments.h"
#include "common/core/TimeText.h"

#include <algorithm>
#include <cmath>

namespace lists {

bool hasTimes(const QString &timeText)
{
    return timeText != QLatin1String("null") && timeText != QLatin1String("Null") && timeText.size() >= 2;
}

int roomCount(const QString &rooms) { return int(txt::split(rooms, QStringLiteral(",")).size()); }

NormalisedTime normaliseTime(const QString &timeText, const QString &rooms)
{
    NormalisedTime out;
    // Its blanks and dashes as the reader reads them, so that the panel, the merge and the
    // count of meetings see the segments the board places.
    QString t = common::storedTimeText(timeText);
    if (txt::split(t, QStringLiteral(" ")).size() > 1) {
        const QString merged = common::mergeSegments(t, rooms);
        if (merged.isEmpty())
            out.empty = true;
        else
            t = merged;
    }
    // The real times: what the board cannot show is told when the course is added.
    out.text = t;
    out.segments = int(txt::split(out.text, QStringLiteral(" ")).size());
    return out;
}

int previewColour(const QString &timeText, const CellAt &cellAt)
{
    // The first six segments, as the board draws them; rows it does not show are free, as the
    // placement takes no cell for them.
    const QVector<common::TimeSegment> segments = common::readTimeText(timeText);
    auto taken = [&](long long row, int col) { return common::boardShowsRow(row) && !cellAt(int(row), col).isEmpty(); };
    for (qsizetype i = 0; i < segments.size() && i < 6; ++i) {
        const common::TimeSegment &seg = segments.at(i);
        const int col = seg.column();
        if (col == 0)
            continue;
        for (const common::RowSpan &item : seg.items)
            for (long long r = std::max(item.first, 1LL); r <= std::min(item.last, 28LL); ++r)
                if (taken(r, col))
                    return kClashPreview;
    }
    return kFreePreview;
}

QString scrollTooFastText()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("검색된 강의 리스트에서 과목을 다시 선택하여 주십시오.") + crlf +
           QStringLiteral("현재 화면에 잘못된 시간대 표시가 나타날 수 있습니다.") + crlf + crlf +
           QStringLiteral("무시하시고 다시 강좌를 선택하여 주십시오.") + crlf + crlf +
           QStringLiteral("혹은 알 수 없는 다른 오류가 발생했을 수도 있습니다.");
}

QString scrollTooFastTitle() { return QStringLiteral("스크롤 속도가 너무 빠릅니다!"); }

StarMask starRule(const QString &score, const QString &courseNumber, const StarMask &before)
{
    if (score == QLatin1String(" "))
        return kNoStars;
    if (courseNumber == QLatin1String("999.999"))
        return before;
    const double v = txt::val(score);
    if (v >= 6)
        return {false, before.left, before.width};
    // Half a star (120 twips) less of the mask for each step up; the mask ends at the fifth star.
    struct Step {
        double atLeast;
        int width;
    };
    static const Step steps[] = {{4.9, 120}, {3.5, 240}, {2.8, 360}, {2.5, 480}, {2, 600}, {1.8, 720}};
    for (const Step &s : steps)
        if (v >= s.atLeast)
            return {true, 1200 - s.width, s.width};
    if (v > 1)
        return {true, 1200 - 840, 840};
    if (v == 1)
        return {true, 1200 - 960, 960};
    // No popularity worth a star, zero included: the stars are covered, never left from the
    // course shown before.
    return kNoStars;
}

} // namespace lists
