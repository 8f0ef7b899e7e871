// The Express run's rows of the whole-catalogue enrolment page.
#include "dormant/core/Express.h"

#include "catalogue/core/ZoneFinder.h"
#include "common/core/Text.h"
#include "dormant/core/GuidePage.h"
#include "dormant/core/GuideTime.h"
#include "platform/core/Db.h"

#include <QStringList>

namespace dormant {

namespace {

// An empty cell is stored as one blank, and expressTime knows a missing time by that blank.
QString blankIfEmpty(const QString &s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

QString quoted(const QString &s)
{
    return QLatin1Char('\'') + platform::sqlLiteralText(s) + QLatin1Char('\'');
}

// A count that could not be read is stored as an unquoted NULL, not as text.
QString quotedNumber(const std::optional<int> &n)
{
    return n ? quoted(QString::number(*n)) : QStringLiteral("NULL");
}

} // namespace

ExpressTime expressTime(const QString &time, int &dayColumn)
{
    // The search for "n" covers the whole text, so one in any segment drops the cells of all of
    // them.
    if (time == QStringLiteral(" ") || time.contains(QLatin1Char('n'), Qt::CaseInsensitive))
        return {time, QStringLiteral("null")};
    // The page's text is kept as written: the reader of times reads every form it holds (a list
    // of periods and ranges too), and the cells are the rows of the meetings that reader reads,
    // so that the stored time and its cells never disagree.
    QString cells;
    // One budget is shared by all segments, so the limit holds for the course and not for each
    // segment.
    int budget = kMostCells;
    for (const QString &segment : txt::split(time, QStringLiteral(" "))) {
        const std::optional<QString> own = meetingTokens(segment, dayColumn, budget);
        // A segment that gives no meeting is skipped. Only a budget below zero gives up the whole
        // text, and then the cells gathered so far are dropped too.
        if (own)
            cells += *own;
        else if (budget < 0)
            return {time, QStringLiteral("null")};
    }
    return {time, cells};
}

// Every classification but the two named here, the blank of an empty cell included, counts as
// "전공".
QString expressLabel(const QString &classification, const QString &department)
{
    if (classification == QStringLiteral("교직"))
        return QStringLiteral("교직과목 - ") + department;
    if (classification == QStringLiteral("일선"))
        return QStringLiteral("일반선택과목 - ") + department;
    return QStringLiteral("전공 - ") + department;
}

// The caller must pass the rows in page order with the same dayColumn, since a time without a day
// letter takes the column left by the row before.
ExpressRow expressRowOf(const EnrolmentRow &row, const QString &remarks, int &dayColumn)
{
    ExpressRow out;
    const QString department = blankIfEmpty(row.cell(1));
    out.Year = blankIfEmpty(row.cell(2));
    out.Num = blankIfEmpty(row.cell(3));
    out.subnum = blankIfEmpty(row.cell(4));
    // The name ends before its first "(", so "A(B)" is kept as "A", and a name that starts with
    // "(" becomes a blank.
    out.Name = blankIfEmpty(row.cell(5).section(QLatin1Char('('), 0, 0));
    out.att = blankIfEmpty(row.cell(6));
    out.nouse1 = blankIfEmpty(row.cell(7));
    QString time = blankIfEmpty(row.cell(8));
    out.nouse2 = blankIfEmpty(row.cell(9));
    out.wheredong = blankIfEmpty(row.cell(10));
    out.prof = blankIfEmpty(row.cell(11));
    const QString capacity = blankIfEmpty(row.cell(12));
    QString text = blankIfEmpty(row.note + remarks);

    // expressTime takes exactly one blank as no time, so two blanks are cut to one first.
    if (time == QStringLiteral("  "))
        time = QStringLiteral(" ");
    const ExpressTime t = expressTime(time, dayColumn);
    out.fulltime = t.fulltime;
    out.nouse4 = t.nouse4;
    out.dongzone = catalogue::zonefinder(out.wheredong);
    const Capacity counts = splitCapacity(capacity);
    out.jungwon = counts.capacity;
    out.hyunwon = counts.enrolled;
    // Only one leading blank goes, and a text that is just a blank stays as it is.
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
    // The values follow the column list by position, so a column added or moved here needs the
    // same change below.
    return QStringLiteral("INSERT  INTO  bigo (Year,Num,subnum,Name,att,nouse1,fulltime,nouse2,wheredong,prof,"
                          "jungwon,nouse4,dongzone,nouse3,hyunwon,infobigo,infohak)  VALUES(")
           + quoted(r.Year) + sep + quoted(r.Num) + sep + quoted(r.subnum) + sep + quoted(r.Name) + sep
           + quoted(r.att) + sep + quoted(r.nouse1) + sep + quoted(r.fulltime) + sep + quoted(r.nouse2) + sep
           + quoted(r.wheredong) + sep + quoted(r.prof) + sep + quotedNumber(r.jungwon) + sep
           + quoted(r.nouse4) + sep + quoted(r.dongzone) + sep + quoted(r.nouse3) + sep
           + quotedNumber(r.hyunwon) + sep + quoted(r.infobigo) + sep + quoted(r.infohak) + QStringLiteral(")");
}

} // namespace dormant
