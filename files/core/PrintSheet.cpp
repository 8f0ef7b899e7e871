/*
 * Computes the print window's geometry, captions and texts as plain functions of their arguments,
 * with no shared state. A block's main-window position is first mapped to the six-day sheet, and
 * fiveDaySpan then works on that mapped left edge. Professor lookup expects a tooltip that has
 * been through normalisedTooltip. The layout chosen by pictureLayout feeds both layoutPlan and
 * outputQuestion, so the question matches the picture that is made.
 */
#include "files/core/PrintSheet.h"

namespace files {

// A term code outside the four known ones leaves its part empty, while the year is still shown.
QString sheetTitle(const std::optional<QString> &year, const QString &term)
{
    if (!year)
        return kNoTermTitle;
    QString part;
    if (term == QLatin1String("1") || term == QLatin1String("2"))
        part = term;
    else if (term == QLatin1String("S"))
        part = QStringLiteral("여름 계절");
    else if (term == QLatin1String("W"))
        part = QStringLiteral("겨울 계절");
    return *year + QStringLiteral("년 ") + part + QStringLiteral("학기 시간표");
}

std::optional<int> printTop(int mainTop)
{
    const int j = (mainTop - 21) / 19;
    // The lower bound needs its own test because division truncates towards zero: 2 would pass the
    // remainder test with j = -1. A top of 59 gives j = 2 and so 155.
    if (mainTop < 21 || (mainTop - 21) % 19 != 0 || j > 27)
        return std::nullopt;
    return 95 + 30 * j;
}

std::optional<int> printHeight(int mainHeight)
{
    const int n = mainHeight / 19;
    if (mainHeight % 19 != 0 || n < 1 || n > 28)
        return std::nullopt;
    // Three rows, 57 high, become 89: the missing pixel keeps a block off the next 30-pixel row.
    return 30 * n - 1;
}

std::optional<int> printLeft(int mainLeft)
{
    // Monday 76 … Saturday 561, 97 apart, become 149 … 649, 100 apart.
    const int d = (mainLeft - 76) / 97;
    if (mainLeft < 76 || (mainLeft - 76) % 97 != 0 || d > 5)
        return std::nullopt;
    return 149 + 100 * d;
}

// Tuesday at 249, width 99, becomes 269, width 119, and unticking reverses it. Apply each step
// once per change: Monday's edge is 149 in both arrangements, so a repeated tick would widen it
// again.
Span fiveDaySpan(Span before, bool ticked)
{
    if (ticked) {
        // Monday to Friday of the six-day sheet: 100 apart become 120 apart, each 20 wider.
        for (int d = 0; d <= 4; ++d) {
            if (before.left == 149 + 100 * d)
                return {before.left + 20 * d, before.width + 20};
        }
        return before;
    }
    for (int d = 0; d <= 4; ++d) {
        if (before.left == 149 + 120 * d)
            return {before.left - 20 * d, before.width - 20};
    }
    return before;
}

// A blank at the end means there is no section after the course number; "12345 001" stays whole.
QString normalisedTooltip(const QString &tooltip)
{
    if (!tooltip.endsWith(QLatin1Char(' ')))
        return tooltip;
    QString out = tooltip;
    out.remove(QLatin1Char(' '));
    return out;
}

bool isUserBlock(const QString &tooltip)
{
    return tooltip.startsWith(QLatin1String("999"));
}

QString withCodeLine(const QString &caption, const QString &tooltip)
{
    return tooltip + QStringLiteral("\r\n") + caption;
}

// Needs the same tooltip that withCodeLine was given; if that line is not in the caption, the
// caption comes back unchanged.
QString withoutCodeLine(const QString &caption, const QString &tooltip)
{
    QString out = caption;
    out.remove(tooltip + QStringLiteral("\r\n"));
    return out;
}

QStringList professorsOf(const QString &tooltip, const QList<ProfessorRow> &rows)
{
    const qsizetype blanks = tooltip.count(QLatin1Char(' '));
    if (blanks > 1)
        return {};
    const QString number = tooltip.section(QLatin1Char(' '), 0, 0);
    const QString section = tooltip.section(QLatin1Char(' '), 1);
    QStringList out;
    for (const ProfessorRow &row : rows) {
        if (row.professor.size() <= 1 || row.number != number)
            continue;
        // Without a blank the tooltip names no section, so rows of every section with that course
        // number match.
        if (blanks == 1 && row.section != section)
            continue;
        out << row.professor;
    }
    return out;
}

QString withProfessorLines(QString caption, const QStringList &professors)
{
    for (const QString &professor : professors)
        caption += QStringLiteral("\r\n") + professor;
    return caption;
}

QString withoutProfessorLines(QString caption, const QStringList &professors)
{
    // Pass the list that withProfessorLines was given. A name listed twice is cleared by the first
    // pass, and the second finds nothing.
    for (const QString &professor : professors)
        caption.remove(QStringLiteral("\r\n") + professor);
    return caption;
}

std::optional<ViewTops> viewTops(int value)
{
    // The two tops stay 136 apart, and each scroll step moves both up by 280.
    switch (value) {
    case 0: return ViewTops{8, 144};
    case 1: return ViewTops{-272, -136};
    case 2: return ViewTops{-552, -416};
    default: return std::nullopt;
    }
}

int scrollUp(int value)
{
    // Testing 1 before 2 keeps a notch to a single step: 2 becomes 1 and is not tested again.
    if (value == 1)
        value = 0;
    if (value == 2)
        value = 1;
    return value;
}

int scrollDown(int value)
{
    // Both tests run one after the other, so a notch from the top goes straight to the bottom.
    if (value == 0)
        value = 1;
    if (value == 1)
        value = 2;
    return value;
}

PictureLayout pictureLayout(bool forPrint, bool smartphone, bool fiveDay, bool fridayused)
{
    if (forPrint || !smartphone)
        return PictureLayout::Normal;
    // Friday is dropped only in the five-day arrangement and when nothing is held on it.
    return fiveDay && !fridayused ? PictureLayout::MondayToThursday : PictureLayout::Smartphone;
}

LayoutPlan layoutPlan(PictureLayout layout)
{
    switch (layout) {
    case PictureLayout::Normal:
        return {{799, 958}, {0, 0, 798, 415}, {0, 0}, {0, 0, 798, 540}, {0, 415}};
    case PictureLayout::Smartphone:
        // The upper piece is read from row 64, so the lower one moves up by as much: 415 - 64 =
        // 351. The Monday to Thursday picture is narrower by one five-day column, 701 - 120 = 581.
        return {{701, 871}, {48, 64, 701, 415}, {0, 0}, {48, 0, 701, 540}, {0, 351}};
    case PictureLayout::MondayToThursday:
        return {{581, 871}, {48, 64, 581, 415}, {0, 0}, {48, 0, 581, 540}, {0, 351}};
    }
    return layoutPlan(PictureLayout::Normal);
}

QString outputQuestion(bool forPrint, PictureLayout layout)
{
    if (forPrint)
        return QStringLiteral("지금 보이는 시간표를 출력합니다. 계속하시겠습니까?");
    // The normal picture keeps all five days, so only the cut picture names Monday to Thursday.
    if (layout == PictureLayout::MondayToThursday)
        return QStringLiteral("금요일에도 강의가 없으므로, 가독성을 위해 월요일부터 목요일까지의 시간표만 그림 "
                              "파일로 저장합니다. 계속하시겠습니까?");
    return QStringLiteral("지금 보이는 시간표를 그림 파일로 저장합니다. 계속하시겠습니까?");
}

int printScale(const QString &comboText)
{
    if (comboText.left(3) == QLatin1String("100"))
        return 100;
    if (comboText.left(2) == QLatin1String("75"))
        return 75;
    if (comboText.left(2) == QLatin1String("50"))
        return 50;
    return 100;
}

QRectF printPlacement(int scale)
{
    // Only the size is scaled, the offset of 1000 stays. At 50 the picture measures 6007.5 by 7200
    // twips.
    return {0, 1000, 801 * 15.0 * scale / 100, 960 * 15.0 * scale / 100};
}

QRectF printPlacementAt(int scale, int resolution)
{
    const QRectF twips = printPlacement(scale);
    // Dividing by a floating-point 1440 matters, as an integer quotient would be 0 for resolutions
    // below that. At 300 dots per inch 7200 twips become 1500 dots.
    const double perTwip = resolution / 1440.0;
    return {twips.x() * perTwip, twips.y() * perTwip, twips.width() * perTwip, twips.height() * perTwip};
}

} // namespace files
