/*
 * Recognises which older layout a loaded timetable grid has and rebuilds it in the current one.
 * findlayout judges by the first row alone, and the number it returns steers convertlayout, which
 * appends the converted rows to a second grid and stamps them as current. The other functions
 * supply message texts for opening and saving, among them the summary of rows left out, and delete
 * an existing file. No state is kept between calls.
 */
#include "files/core/TimetableFile.h"

#include "common/core/Bookkeeping.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace files {

namespace {

using platform::CellAlign::Centre;
using platform::CellAlign::Left;
using common::kUserBlock;

const QString kAreaDash = QStringLiteral(" - ");

bool startsWithDigit(const QString &text)
{
    // The empty check must come first, since front() needs at least one character.
    return !text.isEmpty() && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

} // namespace

int findlayout(const platform::GridData &loaded)
{
    if (loaded.rowCount() == 0)
        return 0;
    auto item = [&loaded](int c) { return loaded.item(1, c); };
    auto text = [&loaded](int c) { return loaded.text(1, c); };
    const qint32 stamp = item(3);
    // The capacity, the term number and the area can look like an older file's in a current row;
    // only the stamp tells, so a current stamp is never converted by those tests.
    const bool older = stamp < kCurrentStamp;
    // The first match wins, so a row stamped 1510 whose item 2 is 1530 is layout 4, not 3.
    if ((stamp > 1529 && stamp < 1550) || (older && (item(2) == 1530 || item(4) == 1530)))
        return 4;
    if (stamp > 1505 && stamp < 1530)
        return 3;
    if (stamp < 1506 && (text(10).contains(kAreaDash) || text(9).contains(kAreaDash) || text(8).contains(kAreaDash)))
        return 2;
    // Stamps 1506 to 1549 have already returned, and so have lower ones with the dash in columns 8
    // to 10. A user block in row 1 therefore gives 1 only when column 10 begins with a digit;
    // otherwise the result is 0.
    if (older && ((text(1) != kUserBlock && !text(10).contains(kAreaDash)) || startsWithDigit(text(10))))
        return 1;
    return 0;
}

// `loaded` and `list` must be different grids: the loop bound is read afresh on each pass, and
// rows appended to `loaded` itself would keep moving it.
void convertlayout(int layout, const platform::GridData &loaded, platform::GridData &list)
{
    for (int r = 1; r <= loaded.rowCount(); ++r) {
        const int row = list.rowCount() + 1;
        for (int c = 1; c <= 9; ++c)
            list.setCell(row, c, loaded.text(r, c), c == 3 ? Left : Centre);
        if (layout >= 2)
            list.setCell(row, 10, loaded.text(r, 10), Centre);
        // The bare capacity, without the enrolment a course added from a list carries.
        list.setCell(row, 11,
                     loaded.text(r, 1) == kUserBlock ? QStringLiteral(" ") : QString::number(loaded.item(r, 2)),
                     Centre);
        // Column 11 now holds the capacity, so the older columns 11 and 12 move one place right,
        // to 12 and 13.
        if (layout == 4 || layout == 3)
            list.setCell(row, 12, loaded.text(r, 11), layout == 4 ? Left : Centre);
        if (layout == 4)
            list.setCell(row, 13, loaded.text(r, 12), Centre);
        list.setItem(row, 1, loaded.item(r, 1));
        list.setItem(row, 2, loaded.item(r, 2));
        // With this stamp in row 1, findlayout returns 0, so a converted list is not converted
        // again.
        list.setItem(row, 3, kCurrentStamp);
        list.setItem(row, 4, layout == 4 ? loaded.item(r, 4) : 0);
    }
}

bool holdsNoCourse(const QString &number) { return number.trimmed().isEmpty(); }

namespace {

QString reasonText(common::Refusal why)
{
    switch (why) {
    case common::Refusal::NoCourse:
        return QStringLiteral("강의 번호가 없습니다");
    case common::Refusal::NoTimes:
        return QStringLiteral("강의 시간이 없습니다");
    case common::Refusal::NoRoom:
        return QStringLiteral("시간표에 강의시간대를 넣을 공간이 부족합니다");
    case common::Refusal::TooManyCourses:
        return QStringLiteral("15개 과목을 초과합니다");
    case common::Refusal::Clash:
        return QStringLiteral("다른 강의와 시간대가 겹칩니다");
    }
    return {};
}

} // namespace

QString leftOutText(const QVector<LeftOutRow> &rows)
{
    if (rows.isEmpty())
        return {};
    constexpr int kNamed = 5;
    QString text =
        QStringLiteral("이 시간표 파일에서 %1개 줄을 시간표에 넣을 수 없어 넣은 강의 목록에서 뺐습니다.\r\n")
            .arg(rows.size());
    // With 7 rows, 5 are named and the closing line counts the other 2.
    for (int i = 0; i < rows.size() && i < kNamed; ++i) {
        const LeftOutRow &r = rows[i];
        QStringList what;
        if (holdsNoCourse(r.number))
            what << QStringLiteral("%1번째 줄").arg(r.row);
        for (const QString &part : {r.number, r.section, r.name})
            if (!part.trimmed().isEmpty())
                what << part.trimmed();
        text += QStringLiteral("\r\n") + what.join(QLatin1Char(' ')) + QStringLiteral(": ") + reasonText(r.why);
    }
    if (rows.size() > kNamed)
        text += QStringLiteral("\r\n… 외 %1개").arg(rows.size() - kNamed);
    return text;
}

QString unreadableTimetableText() { return QStringLiteral("선택하신 시간표 파일을 불러올 수 없습니다."); }

QString oldLayoutWarning()
{
    return QStringLiteral("이 파일은 Tavolin 1.4D보다 구 버전의 Tavolin에서 생성된 파일입니다.\r\n\r\n"
                          "Tavolin 1.6B에서는 구 버전의 TVL 파일을 불러올 경우 [영역 표시]가\r\n\r\n"
                          "되지 않음을 유의해 주십시오.");
}

QString saveFailedHeadline() { return QStringLiteral("시간표 파일을 저장하지 못했습니다."); }

bool killifexists(const QString &path, QString *error)
{
    // A file that is already absent counts as success, and `error` is left untouched.
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace files
