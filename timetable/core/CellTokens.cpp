#include "timetable/core/CellTokens.h"

#include "common/core/Text.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace timetable {

namespace {

const QString kDayLetters = QStringLiteral("월화수목금토일");
const QString kColumnDays = QStringLiteral("월화수목금토"); // columns 2 to 7

// A row of the dash form: rounded half to even into 16 bits, as the rows were always counted;
// nothing when it does not fit.
std::optional<int> row16(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const long long r = txt::roundEven(d);
    if (r < std::numeric_limits<short>::min() || r > std::numeric_limits<short>::max())
        return std::nullopt;
    return int(r);
}

// An item of a comma list: a plain decimal number ("2", "2.5", ".5") whose rows a number can
// hold; nothing otherwise.
std::optional<double> period(const QString &item)
{
    static const QRegularExpression decimal(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!decimal.match(item).hasMatch())
        return std::nullopt;
    const double p = item.toDouble();
    if (!std::isfinite(2 * p + 2))
        return std::nullopt;
    return p;
}

void appendToken(QString &cells, const QString &row, int column)
{
    cells += QLatin1Char('(') + row + QLatin1Char(',') + QString::number(column) + QLatin1Char(')');
}

} // namespace

std::optional<CellString> celltokens(const QString &time)
{
    CellString out{time, QString()};
    if (time == QLatin1String(" ") || time.contains(QLatin1Char('n')) || time.contains(QLatin1Char('N')) ||
        time.contains(QStringLiteral("미정"))) {
        out.cells = QStringLiteral("null");
        return out;
    }
    if (time.isEmpty() || !kDayLetters.contains(time.at(0)))
        return std::nullopt;

    // One meeting typed twice is one meeting; three or more equal ones stay as typed.
    if (const QStringList twice = time.split(QLatin1Char(' ')); twice.size() == 2 && twice[0] == twice[1])
        out.time = twice[0];

    const QStringList segments = out.time.split(QLatin1Char(' '));
    if (segments.size() > 5)
        return out;

    int column = 0;
    for (const QString &segment : segments) {
        if (!segment.isEmpty()) {
            const int day = kColumnDays.indexOf(segment.at(0));
            if (day >= 0)
                column = day + 2;
        }
        const QString rest = segment.mid(1);
        if (rest.contains(QLatin1Char('-'))) {
            const QStringList pieces = rest.split(QLatin1Char('-'));
            // Leading numbers: "1-2,3" starts at 1 for 2 periods; a piece without one reads 0.
            const double start = txt::val(pieces.value(0));
            const double length = txt::val(pieces.value(1));
            const std::optional<int> first = row16(2 * start + 1);
            const std::optional<int> last = row16(2 * (start + length));
            if (!first || !last)
                return std::nullopt;
            for (int row = *first; row <= *last; ++row)
                appendToken(out.cells, QString::number(row), column);
            continue;
        }
        for (const QString &item : txt::split(rest, QStringLiteral(","))) {
            const std::optional<double> p = period(item);
            if (!p)
                return std::nullopt;
            appendToken(out.cells, txt::numText(2 * *p + 1), column);
            appendToken(out.cells, txt::numText(2 * *p + 2), column);
        }
    }
    return out;
}

} // namespace timetable
