/*
 * Decides what keys, double-clicks, right presses and header clicks mean on each course list,
 * without touching a widget. The caller passes in the list and the state it holds, then carries
 * out the answer. For sorting, that state is the column's tag, which headerSort() reads and hands
 * back for the next click.
 */
#include "lists/core/ListRules.h"

namespace lists {

namespace {
constexpr int kCapacityColumn = 11;
constexpr int kPopularityColumn = 13;
const QString kDesc = QStringLiteral("DESC");
} // namespace

ListCommand keyCommand(int list, int key)
{
    if (key == Qt::Key_Insert && (list == SearchList || list == FavouritesList))
        return ListCommand::Add;
    if (key == Qt::Key_Delete && list == TimetableList)
        return ListCommand::Remove;
    // Delete on the favourites list falls through to None.
    if (key == Qt::Key_Delete && list == SearchList)
        return ListCommand::DeleteResults;
    return ListCommand::None;
}

ListCommand doubleClickCommand(int list)
{
    return list == TimetableList ? ListCommand::Remove : ListCommand::Add;
}

bool doubleClickActs(const QString &labelnum, bool rightclick) { return labelnum.size() > 2 && !rightclick; }

bool menuAsked(bool rightButton, int selectedRow, const QString &labelnum)
{
    return rightButton && selectedRow > 0 && !labelnum.isEmpty();
}

QStringList menuEntries(int list, const QString &communityCaption)
{
    const QString sep = QStringLiteral("-");
    QStringList entries;
    // Items are numbered from 0 with separators counted, which makes the community search 5. The
    // search list's extras come last, so the shared numbers hold on each list and deleting results
    // is 11.
    entries << (list == TimetableList ? QStringLiteral("시간표에서 빼기") : QStringLiteral("시간표에 넣기"))
            << (list == FavouritesList ? QStringLiteral("관심 강의에서 삭제") : QStringLiteral("관심 강의에 등록"))
            << sep << QStringLiteral("수강편람 상세조회") << QStringLiteral("강의계획서만 보기") << communityCaption
            << sep << QStringLiteral("같은 강좌명으로 검색") << QStringLiteral("같은 교수명으로 검색");
    if (list == SearchList)
        entries << sep << QStringLiteral("강의 정보 직접 수정") << QStringLiteral("검색 결과에서 삭제");
    return entries;
}

QString communityCaption(const QString &siteName) { return siteName + QStringLiteral(" 검색"); }

HeaderSort headerSort(int list, int column, const QString &tag)
{
    // The list matters as well as the column, because column 13 of the timetable list is `memo`.
    const bool popularity = list == SearchList && column == kPopularityColumn;
    const bool numeric = popularity || column == kCapacityColumn;
    const platform::SortType type = numeric ? platform::SortType::NumericBlanksLast : platform::SortType::Text;
    // The flag says the next click reverses; popularity begins with the most popular.
    const bool flagged = !tag.isEmpty();
    // On popularity an empty tag sorts descending and returns "DESC"; the next click sorts
    // ascending and returns the empty tag. Other columns go through the same tags with the
    // directions swapped.
    const bool descending = popularity ? !flagged : flagged;
    return {descending ? Qt::DescendingOrder : Qt::AscendingOrder, flagged ? QString() : kDesc, type};
}

QString selectedCountText(int selected)
{
    return selected > 1 ? QStringLiteral("외 %1개").arg(selected - 1) : QString();
}

} // namespace lists
