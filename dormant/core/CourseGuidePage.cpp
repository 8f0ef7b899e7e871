/*
 * Builds the address of a section's detail page and cuts the remarks caption out of the page that
 * comes back. Each CellRule describes one cell, cutCell applies it, and the one-argument
 * remarksCaption cuts all three cells and hands them to the three-argument one.
 */
#include "dormant/core/CourseGuidePage.h"

#include "common/core/Text.h"
#include "dormant/core/Requests.h"

namespace dormant {

QString bigoPageTarget(const QString &year, const QString &term, const QString &courseNumber,
                       const QString &sectionNumber)
{
    return QStringLiteral("/ssg/Ssg02103.jsp?gaesul_year=") + guideValue(year) + QStringLiteral("&gaesul_hakgi=")
           + guideValue(term) + QStringLiteral("&gyo_code=") + guideValue(courseNumber)
           + QStringLiteral("&gangjwa_code=") + guideValue(sectionNumber);
}

namespace {

// The colour code that opens each value cell, with its quote and bracket.
const QString kColourOpen = QStringLiteral("FFFFFF\">");
const QString kSubstituteOpen = QStringLiteral("colspan=\"2\" bgcolor=\"#FFFFFF\">");

} // namespace

const CellRule &languageRule()
{
    // headerLength must match the header text: six characters and the five of "</TD>" make 11. The
    // start text is found without its quote and bracket, so kColourOpen is among the texts
    // removed.
    static const CellRule rule{QStringLiteral("수업진행언어</TD>"), 100, 11, QStringLiteral("FFFFFF"),
                               QStringLiteral("</TD>"),
                               {QStringLiteral("&nbsp;"), QStringLiteral(" "), kColourOpen}};
    return rule;
}

const CellRule &gradingRule()
{
    static const CellRule rule{QStringLiteral("성적부여구분</TD>"), 100, 11, QStringLiteral("FFFFFF"),
                               QStringLiteral("</TD>"),
                               {QStringLiteral("&nbsp;"), QStringLiteral(" "), kColourOpen}};
    return rule;
}

const CellRule &substituteRule()
{
    // Plain blanks stay in this cell. Removing them before kSubstituteOpen would also break the
    // match of that text, which holds a blank itself. The end is the row's "</TR>", so the "</TD>"
    // before it has to be removed.
    static const CellRule rule{QStringLiteral("외국어대체<br>교과목</TD>"), 300, 17, kSubstituteOpen,
                               QStringLiteral("</TR>"),
                               {QStringLiteral("</TD>"), QStringLiteral("&nbsp;"), kSubstituteOpen}};
    return rule;
}

std::optional<QString> cutCell(const QString &page, const CellRule &rule)
{
    const qsizetype at = page.indexOf(rule.header);
    if (at < 0)
        return std::nullopt;
    // The window counts from the header's first character, so a window of 100 with a header of 11
    // leaves 89 characters to search.
    const QString window = page.mid(at, rule.window).mid(rule.headerLength);
    const qsizetype from = window.indexOf(rule.start);
    const qsizetype to = window.indexOf(rule.end);
    if (from < 0 || to < 0 || to < from)
        return std::nullopt;
    // The value still begins with the start text; the removals below take it away.
    QString value = window.mid(from, to - from);
    for (const QString &gone : rule.removed)
        value = txt::replaceAll(value, gone, QString());
    return value;
}

QString remarksCaption(const QString &language, const QString &grading, const QString &substitute)
{
    QString g = grading;
    // Clearing comes before the blank is added, so a letter grading leaves no gap. "영어", "S/U" and
    // "X" give "영어 S/U X"; with "A~F" the result is "영어 X".
    if (g.endsWith(QLatin1Char('F')) || g.endsWith(QLatin1Char('f')))
        g.clear();
    if (g.size() > 1)
        g += QLatin1Char(' ');
    if (language.size() > 1)
        return language + QLatin1Char(' ') + g + substitute;
    return g + substitute;
}

std::optional<QString> remarksCaption(const QString &page)
{
    const auto language = cutCell(page, languageRule());
    const auto grading = cutCell(page, gradingRule());
    const auto substitute = cutCell(page, substituteRule());
    if (!language || !grading || !substitute)
        return std::nullopt;
    return remarksCaption(*language, *grading, *substitute);
}

bool isPassFail(const QString &grading)
{
    return grading == QLatin1String("S/U");
}

} // namespace dormant
