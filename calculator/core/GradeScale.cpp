#include "calculator/core/GradeScale.h"

#include "common/core/Text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace calculator {

QString score(const QString &grade)
{
    static const struct {
        const char *grade;
        const char *points;
    } kScale[] = {{"A+", "4.3"}, {"A0", "4.0"}, {"A-", "3.7"}, {"B+", "3.3"}, {"B0", "3.0"},
                  {"B-", "2.7"}, {"C+", "2.3"}, {"C0", "2.0"}, {"C-", "1.7"}, {"D+", "1.3"},
                  {"D0", "1.0"}, {"D-", "0.7"}, {"F", "0.0"}};
    for (const auto &g : kScale)
        if (grade == QLatin1String(g.grade))
            return QString::fromLatin1(g.points);
    return grade;
}

std::optional<double> wholeNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^[ \\t]*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)[ \\t]*$"));
    const QRegularExpressionMatch m = number.match(asciiForms(text));
    if (!m.hasMatch())
        return std::nullopt;
    const double v = m.captured(1).toDouble();
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

QString asciiForms(const QString &text)
{
    auto fullWidth = [](QChar c) { return c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E; };
    // Most texts hold none: they are handed back shared, not copied.
    if (std::none_of(text.cbegin(), text.cend(), fullWidth))
        return text;
    QString out = text;
    for (QChar &c : out)
        if (fullWidth(c))
            c = QChar(char16_t(c.unicode() - 0xFEE0));
    return out;
}

double readNumber(const QString &text) { return txt::val(asciiForms(text)); }

double countedCredits(const QString &cell) { return std::nearbyint(readNumber(cell)); }

double rounddown(double x)
{
    // The 15-digit text decides first, so that a sum such as 3.4499999999999997 is cut as the
    // 3.45 everybody reads on the screen.
    const QString text = txt::numText(x);
    if (text.contains(QLatin1Char('E'))) {
        // Exponent form: a remainder like 4.4E-16 left by adding and taking back the same
        // grades, or a number too large to carry decimals. Cutting its text would leave "4.4E".
        const double v = txt::val(text);
        return std::fabs(v) < 0.01 ? 0.0 : v;
    }
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return x;
    return txt::val(text.left(point + 3));
}

double s43to100(double x)
{
    if (x == 0)
        return 0;
    if (x > 4.2)
        return (x - 4.2) * 10 * 2 + 98;
    return (x - 0.1) * 10 + 57;
}

std::optional<QString> averageText(double points, qint32 credits)
{
    if (credits <= 0)
        return std::nullopt;
    return txt::numText(rounddown(points / credits));
}

std::optional<QString> recentAverageLabel(const GradeStats &s)
{
    if (s.semestercount <= 1)
        return std::nullopt;
    const std::optional<QString> avg = averageText(s.recentpoints, s.recentcredits);
    if (!avg)
        return std::nullopt;
    return kRecentAverageCaption + *avg;
}

QString fCreditsLabel(qint32 fcredits)
{
    return QStringLiteral("F학점 ") + QString::number(fcredits) + QStringLiteral("학점 포함한 이수학점");
}

QString fCoursesMessage(const GradeStats &s)
{
    return QStringLiteral("입력하신 누적성적에 F학점을 받은 과목이 있습니다!\r\n\r\n"
                          "학점계산기에서는 편의상 F학점을 이수학점에 포함해 보여줍니다. 하지만, "
                          "실제 이수학점에 F학점은 포함되지 않음을 유의해 주십시오.\r\n\r\n"
                          "※ 입력하신 누적성적의 실제 이수학점은 [")
           + QString::number(qint64(s.totalcredits) - s.fcredits) + QStringLiteral("] 입니다.");
}

QString hundredPointMessage(const GradeStats &s, const QString &v2Text, const QString &v4Text)
{
    // The first line leaves its value out only for no graded credits at all; the second writes
    // one only for graded major credits above 0.
    QString total;
    if (s.totalgpacredits != 0)
        total = txt::numText(s43to100(rounddown(s.totalpoints / s.totalgpacredits)));
    QString major;
    if (s.majorgpacredits > 0)
        major = txt::numText(s43to100(rounddown(s.majorpoints / s.majorgpacredits)));
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("현재까지의 총 평균평점 : ") + total + crlf
           + QStringLiteral("현재까지의 전공평균평점 : ") + major + crlf + crlf
           + QStringLiteral("가상 변경시 총 평균평점 : ") + txt::numText(s43to100(readNumber(v2Text))) + crlf
           + QStringLiteral("가상 변경시 전공평균평점 : ") + txt::numText(s43to100(readNumber(v4Text)));
}

} // namespace calculator
