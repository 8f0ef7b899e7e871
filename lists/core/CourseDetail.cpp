#include "lists/core/CourseDetail.h"

#include "common/core/Text.h"
#include "common/core/Merge.h"
#include "common/core/Segments.h"

#include <algorithm>
#include <cmath>

namespace lists {

bool hasTimes(const QString &timeText)
{
    return timeText != QLatin1String("null") && timeText != QLatin1String("Null") && timeText.size() >= 2;
}

int roomCount(const QString &rooms) { return int(txt::split(rooms, QStringLiteral(",")).size()); }

QString clampSegments(const QString &timeText)
{
    static const char *const late[] = {"14", "15", "16", "17", "13.5", "14.5", "15.5", "16.5", "17.5"};
    QString t = timeText;
    for (const char *find : late)
        t = txt::replaceAll(t, QString::fromLatin1(find), QStringLiteral("13"));
    return t;
}

NormalisedTime normaliseTime(const QString &timeText, const QString &rooms)
{
    NormalisedTime out;
    QString t = timeText;
    if (txt::split(t, QStringLiteral(" ")).size() > 1) {
        const QString merged = common::mergeSegments(t, rooms);
        if (merged.isEmpty())
            out.empty = true;
        else
            t = merged;
    }
    out.text = clampSegments(t);
    out.segments = int(txt::split(out.text, QStringLiteral(" ")).size());
    return out;
}

int previewColour(const QString &timeText, const CellAt &cellAt)
{
    const QStringList segments = txt::split(timeText, QStringLiteral(" "));
    int col = 0;
    // Rows the board does not show are free, as the placement takes no cell for them; the
    // bounds first keep a huge number from being rounded out of range.
    auto taken = [&](double rowValue) {
        if (!std::isfinite(rowValue) || rowValue < 0 || rowValue > 29)
            return false;
        const int row = int(txt::roundEven(rowValue));
        return common::boardShowsRow(row) && !cellAt(row, col).isEmpty();
    };
    for (int i = 0; i < segments.size() && i < 6; ++i) {
        const QString &seg = segments.at(i);
        if (const int c = common::dayColumn(seg.left(1)); c != 0)
            col = c;
        const QString rest = seg.mid(1);
        const int dash = rest.indexOf(QLatin1Char('-'));
        if (dash >= 0) {
            const double start = txt::val(rest.left(dash));
            const double length = txt::val(rest.mid(dash + 1).section(QLatin1Char('-'), 0, 0));
            const double first = 2 * start + 1, last = 2 * (start + length);
            if (!std::isfinite(first) || !std::isfinite(last))
                continue;
            for (double r = std::max(first, 1.0); r <= std::min(last, 28.0); r += 1)
                if (taken(r))
                    return kClashPreview;
        } else {
            for (const QString &p : rest.split(QLatin1Char(','))) {
                const double period = txt::val(p);
                if (taken(2 * period + 1) || taken(2 * period + 2))
                    return kClashPreview;
            }
        }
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
