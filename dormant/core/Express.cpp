// The Express run's rows of the whole-catalogue enrolment page.
#include "dormant/core/Express.h"

#include "catalogue/core/ZoneFinder.h"
#include "common/core/Text.h"
#include "dormant/core/GuidePage.h"
#include "platform/core/Db.h"

#include <QStringList>

namespace dormant {

namespace {

QString blankIfEmpty(const QString &s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

QString quoted(const QString &s)
{
    return QLatin1Char('\'') + platform::sqlLiteralText(s) + QLatin1Char('\'');
}

QString quotedNumber(const std::optional<int> &n)
{
    return n ? quoted(QString::number(*n)) : QStringLiteral("NULL");
}

int dayColumnOf(QChar day)
{
    static const QString days = QStringLiteral("월화수목금토");
    const qsizetype at = days.indexOf(day);
    return at < 0 ? -1 : int(at) + 2;
}

// "월1-2,4" -> "월1,1.5,4": a ranged piece among listed ones becomes its start and the half after it.
QString rewriteSegment(const QString &segment)
{
    if (!segment.contains(QLatin1Char('-')) || !segment.contains(QLatin1Char(',')))
        return segment;
    QStringList pieces = segment.mid(1).split(QLatin1Char(','));
    for (QString &p : pieces) {
        if (!p.contains(QLatin1Char('-')))
            continue;
        const double a = txt::val(p.section(QLatin1Char('-'), 0, 0));
        p = txt::numText(a) + QLatin1Char(',') + txt::numText(a + 0.5);
    }
    return segment.left(1) + pieces.join(QLatin1Char(','));
}

QString cellsOf(const QString &segment, int column)
{
    const QString periods = segment.mid(1);
    const QString col = QString::number(column);
    QString cells;
    if (!periods.contains(QLatin1Char('-'))) {
        if (periods.isEmpty())
            return cells;
        for (const QString &piece : periods.split(QLatin1Char(','))) {
            const double v = txt::val(piece);
            cells += QLatin1Char('(') + txt::numText(2 * v + 1) + QLatin1Char(',') + col + QLatin1Char(')');
            cells += QLatin1Char('(') + txt::numText(2 * v + 2) + QLatin1Char(',') + col + QLatin1Char(')');
        }
        return cells;
    }
    const double a = txt::val(periods.section(QLatin1Char('-'), 0, 0));
    const double d = txt::val(periods.section(QLatin1Char('-'), 1, 1));
    const long long from = txt::roundEven(2 * a + 1);
    const long long to = txt::roundEven(2 * (a + d));
    // A bound far outside the day's rows is no time a course meets at.
    if (to - from > 100)
        return cells;
    for (long long r = from; r <= to; ++r)
        cells += QLatin1Char('(') + QString::number(r) + QLatin1Char(',') + col + QLatin1Char(')');
    return cells;
}

} // namespace

ExpressTime expressTime(const QString &time, int &dayColumn)
{
    if (time == QStringLiteral(" ") || time.contains(QLatin1Char('n'), Qt::CaseInsensitive))
        return {time, QStringLiteral("null")};
    QStringList stored;
    QString cells;
    for (const QString &segment : time.split(QLatin1Char(' '))) {
        const QString s = rewriteSegment(segment);
        stored << s;
        if (!s.isEmpty()) {
            const int column = dayColumnOf(s.at(0));
            if (column > 0)
                dayColumn = column;
        }
        cells += cellsOf(s, dayColumn);
    }
    return {stored.join(QLatin1Char(' ')), cells};
}

QString expressLabel(const QString &classification, const QString &department)
{
    if (classification == QStringLiteral("교직"))
        return QStringLiteral("교직과목 - ") + department;
    if (classification == QStringLiteral("일선"))
        return QStringLiteral("일반선택과목 - ") + department;
    return QStringLiteral("전공 - ") + department;
}

ExpressRow expressRowOf(const EnrolmentRow &row, const QString &remarks, int &dayColumn)
{
    ExpressRow out;
    const QString department = blankIfEmpty(row.cell(1));
    out.Year = blankIfEmpty(row.cell(2));
    out.Num = blankIfEmpty(row.cell(3));
    out.subnum = blankIfEmpty(row.cell(4));
    out.Name = blankIfEmpty(row.cell(5).section(QLatin1Char('('), 0, 0));
    out.att = blankIfEmpty(row.cell(6));
    out.nouse1 = blankIfEmpty(row.cell(7));
    QString time = blankIfEmpty(row.cell(8));
    out.nouse2 = blankIfEmpty(row.cell(9));
    out.wheredong = blankIfEmpty(row.cell(10));
    out.prof = blankIfEmpty(row.cell(11));
    const QString capacity = blankIfEmpty(row.cell(12));
    QString text = blankIfEmpty(row.note + remarks);

    if (time == QStringLiteral("  "))
        time = QStringLiteral(" ");
    const ExpressTime t = expressTime(time, dayColumn);
    out.fulltime = t.fulltime;
    out.nouse4 = t.nouse4;
    out.dongzone = catalogue::zonefinder(out.wheredong);
    const Capacity counts = splitCapacity(capacity);
    out.jungwon = counts.capacity;
    out.hyunwon = counts.enrolled;
    if (text.size() > 1 && text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    out.infobigo = text;
    out.nouse3 = expressLabel(out.att, department);
    out.infohak = out.nouse3;
    return out;
}

QString expressInsert(const ExpressRow &r)
{
    const QString sep = QStringLiteral(", ");
    return QStringLiteral("INSERT  INTO  bigo (Year,Num,subnum,Name,att,nouse1,fulltime,nouse2,wheredong,prof,"
                          "jungwon,nouse4,dongzone,nouse3,hyunwon,infobigo,infohak)  VALUES(")
           + quoted(r.Year) + sep + quoted(r.Num) + sep + quoted(r.subnum) + sep + quoted(r.Name) + sep
           + quoted(r.att) + sep + quoted(r.nouse1) + sep + quoted(r.fulltime) + sep + quoted(r.nouse2) + sep
           + quoted(r.wheredong) + sep + quoted(r.prof) + sep + quotedNumber(r.jungwon) + sep
           + quoted(r.nouse4) + sep + quoted(r.dongzone) + sep + quoted(r.nouse3) + sep
           + quotedNumber(r.hyunwon) + sep + quoted(r.infobigo) + sep + quoted(r.infohak) + QStringLiteral(")");
}

} // namespace dormant
