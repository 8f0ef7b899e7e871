#include "files/core/Reconcile.h"

#include "lists/core/ListColumns.h"

#include "platform/core/Db.h"
#include "common/core/Bookkeeping.h"
#include "common/core/ClassTimeCell.h"
#include "common/core/TimeText.h"

#include <QStringList>

namespace files {

namespace {

const QString kCrlf = QStringLiteral("\r\n");
// Between the list's value and the catalogue's. The interface font's own arrows ("→", "⇒") come
// out at 9 points as faint specks like "›"; its solid triangle is drawn as dark as the text.
const QString kArrow = QStringLiteral("▶");

// A catalogue value differs from the list's only when it has one.
bool differs(const QString &listValue, const std::optional<QString> &catalogueValue)
{
    return catalogueValue && *catalogueValue != listValue;
}

bool timeChanged(const QString &listTime, const std::optional<QString> &catalogueTime)
{
    return catalogueTime && !sameTime(listTime, *catalogueTime);
}

QString changeLine(const char *what, const QString &listValue, const QString &catalogueValue)
{
    return QString::fromUtf8(what) + QStringLiteral(" : ") + listValue + kArrow + catalogueValue + kCrlf;
}

QString nameLine(const ListRow &row) { return QStringLiteral("▶ ") + row.name + kCrlf; }

// The credits cell the catalogue's credit text gives, as the search list shows it.
std::optional<QString> catalogueCredits(const CatalogueCourse &course)
{
    if (!course.nouse1)
        return std::nullopt;
    return lists::creditsCell(*course.nouse1);
}

} // namespace

QString reportTitle(CheckedList list)
{
    return list == CheckedList::Timetable ? QStringLiteral("현재 수강편람과 시간표의 데이터가 다릅니다.")
                                          : QStringLiteral("현재 수강편람과 관심 강의 목록의 데이터가 다릅니다.");
}

QString reportQuestion(CheckedList list)
{
    return list == CheckedList::Timetable ? QStringLiteral("시간표의 내용을 현재 수강편람에 맞게 갱신하시겠습니까?")
                                          : QStringLiteral("관심 강의 목록을 현재 수강편람에 맞게 갱신하시겠습니까?");
}

QString checkFailedText(CheckedList list)
{
    return list == CheckedList::Timetable
               ? QStringLiteral("알 수 없는 오류로 인하여 불러온 시간표와 현재 수강편람을 대조 확인할 수 없습니다.")
               : QStringLiteral("알 수 없는 오류로 인하여 관심 강의 목록과 현재 수강편람을 대조 확인할 수 없습니다.");
}

QString otherTermQuestion()
{
    return QStringLiteral("현재 수강편람의 학기와 관심 강의의 학기가 다릅니다. 관심 강의를 초기화하시겠습니까?");
}

QString badCatalogueText() { return QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."); }
QString badCatalogueTitle() { return QStringLiteral("파일 오류"); }

QString reportBoxText(CheckedList list, const QString &report) { return report + kCrlf + reportQuestion(list); }

QString courseQuery(const QString &fullnum, const QString &subnum)
{
    return QStringLiteral("SELECT * FROM sugang WHERE num = '") + platform::sqlLiteralText(fullnum)
           + QStringLiteral("' and subnum = '") + platform::sqlLiteralText(subnum) + QStringLiteral("'");
}

bool sameTime(const QString &listTime, const QString &catalogueTime)
{
    // Compared as a person sees them: a told entry a list kept with ordinary blanks (an earlier
    // build's catalogue, "원격 실험") is the catalogue's entry with no-break spaces.
    const QString listShown = common::shownTime(listTime), catalogueShown = common::shownTime(catalogueTime);
    if (listShown == QLatin1String("null") && catalogueShown == QLatin1String(" "))
        return true;
    if (listShown == catalogueShown)
        return true;
    // The parts are those of the stored form, where a told entry is one part however many blanks
    // it shows ("월1-2 원격 실험" is two parts); every other blank splits, so a leading, trailing
    // or doubled one makes an empty piece.
    const auto parts = [](const QString &time) {
        QStringList out = common::storedTime(time).split(QLatin1Char(' '));
        for (QString &part : out)
            part = common::shownTime(part);
        return out;
    };
    const QStringList mine = parts(listTime), theirs = parts(catalogueTime);
    return mine.size() == 2 && theirs.size() == 2 && mine[0] == theirs[1] && mine[1] == theirs[0];
}

std::optional<QString> capacityText(const CatalogueCourse &course)
{
    if (!course.jungwon || !course.hyunwon)
        return std::nullopt;
    return lists::capacityCell(*course.jungwon, *course.hyunwon);
}

RowReport reportOf(const ListRow &row, const CatalogueCourse &course)
{
    RowReport out;
    auto add = [&out](const QString &line) {
        out.lines += line;
        ++out.count;
    };
    if (differs(row.prof, course.prof))
        add(changeLine("교수명 변경", row.prof, *course.prof));
    if (timeChanged(row.time, course.fulltime))
        add(changeLine("시간대 변경", common::shownTime(row.time), common::shownTime(*course.fulltime)));
    if (differs(row.hak, catalogueCredits(course)))
        add(changeLine("학점 변경", row.hak, *catalogueCredits(course)));
    if (differs(row.where, course.wheredong))
        add(changeLine("강의실 변경", row.where, *course.wheredong));
    if (differs(row.bigo, course.infobigo))
        add(changeLine("비고 변경", row.bigo, *course.infobigo));
    if (out.count > 0)
        out.lines.prepend(nameLine(row));
    return out;
}

RowReport missingReport(const ListRow &row)
{
    return {nameLine(row) + QStringLiteral("이 강의를 현재 Tavolin 수강편람에서 찾을 수 없습니다.") + kCrlf, 1};
}

RowEdit updateOf(const ListRow &row, const CatalogueCourse &course)
{
    RowEdit edit;
    if (differs(row.prof, course.prof))
        edit.prof = course.prof;
    // The two meetings in the other order are not kept here: the list takes the catalogue's
    // order. A course without times stays "null".
    if (differs(row.time, course.fulltime)
        && !(row.time == QLatin1String("null") && *course.fulltime == QLatin1String(" ")))
        edit.time = course.fulltime;
    if (differs(row.hak, catalogueCredits(course)))
        edit.hak = catalogueCredits(course);
    if (differs(row.where, course.wheredong))
        edit.where = course.wheredong;
    if (differs(row.bigo, course.infobigo))
        edit.bigo = course.infobigo;
    return edit;
}

// Looks up every course row of the list in turn. `visit` gets the row and what the catalogue
// holds of it, and says whether it removed the row, so that the row moving up into its place is
// looked at next.
template <class Visit>
void walkCourses(CheckedRows &rows, const CourseLookup &lookup, Visit visit)
{
    for (int r = 1; r <= rows.rowCount();) {
        const ListRow row = rows.row(r);
        if (row.fullnum == common::kUserBlock) {
            ++r;
            continue;
        }
        const std::optional<CatalogueCourse> course = lookup(courseQuery(row.fullnum, row.subnum));
        // The lookup pumped: a row that no longer holds the course looked up is looked at
        // again rather than written with another course's values.
        if (r > rows.rowCount())
            break;
        const ListRow now = rows.row(r);
        if (now.fullnum != row.fullnum || now.subnum != row.subnum)
            continue;
        if (!visit(r, row, course))
            ++r;
    }
}

FirstPass firstPass(CheckedList list, CheckedRows &rows, const CourseLookup &lookup)
{
    FirstPass out;
    walkCourses(rows, lookup, [&](int r, const ListRow &row, const std::optional<CatalogueCourse> &course) {
        if (!course && list == CheckedList::Favourites) {
            rows.removeRow(r);
            return true;
        }
        RowReport found;
        if (course) {
            if (const std::optional<QString> capacity = capacityText(*course))
                rows.setCapacity(r, *capacity);
            found = reportOf(row, *course);
        } else {
            found = missingReport(row);
        }
        out.report += found.lines;
        out.count += found.count;
        return false;
    });
    return out;
}

void secondPass(CheckedRows &rows, const CourseLookup &lookup)
{
    walkCourses(rows, lookup, [&rows](int r, const ListRow &row, const std::optional<CatalogueCourse> &course) {
        if (!course) {
            rows.removeRow(r);
            return true;
        }
        const RowEdit edit = updateOf(row, *course);
        if (!edit.isEmpty())
            rows.update(r, edit);
        return false;
    });
}

} // namespace files
