// The course lists' rules as tables: what keys, double-clicks and right presses do on each
// list, the menus' items, the order of a header click, the favourites' row and file rules.
#include "lists/core/Favourites.h"
#include "lists/core/ListRules.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace lists;

namespace {

// Insert adds from the search list and the favourites but does nothing on the timetable. Delete
// acts on the search list and the timetable, with a different command for each, and does nothing
// on the favourites. Return and Down stand for keys that must fall through to None.
TEST(ListRules, KeysPerList)
{
    const struct {
        int list, key;
        ListCommand command;
    } cases[] = {
        {SearchList, Qt::Key_Insert, ListCommand::Add},
        {SearchList, Qt::Key_Delete, ListCommand::DeleteResults},
        {TimetableList, Qt::Key_Insert, ListCommand::None},
        {TimetableList, Qt::Key_Delete, ListCommand::Remove},
        {FavouritesList, Qt::Key_Insert, ListCommand::Add},
        {FavouritesList, Qt::Key_Delete, ListCommand::None},
        {SearchList, Qt::Key_Return, ListCommand::None},
        {TimetableList, Qt::Key_Down, ListCommand::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keyCommand(c.list, c.key), c.command) << c.list << " " << c.key;
}

TEST(ListRules, DoubleClickAndMenuConditions)
{
    EXPECT_EQ(doubleClickCommand(SearchList), ListCommand::Add);
    EXPECT_EQ(doubleClickCommand(TimetableList), ListCommand::Remove);
    EXPECT_EQ(doubleClickCommand(FavouritesList), ListCommand::Add);

    // A double-click needs a course number of at least three characters, so "123" acts and "12"
    // does not. The rightclick flag blocks it whatever the number is, as the last row shows with
    // "1234".
    const struct {
        const char *labelnum;
        bool rightclick, acts;
    } clicks[] = {{"1234", false, true}, {"123", false, true}, {"12", false, false},
                  {" ", false, false},   {"", false, false},   {"1234", true, false}};
    for (const auto &c : clicks)
        EXPECT_EQ(doubleClickActs(QString::fromUtf8(c.labelnum), c.rightclick), c.acts) << c.labelnum;

    // The menu's test of the number is looser than the double-click's: a single space passes here
    // and only an empty text stops the menu. It also takes a right press and at least one selected
    // row.
    const struct {
        bool right;
        int selected;
        const char *labelnum;
        bool asked;
    } presses[] = {{true, 3, "1234", true}, {true, 1, " ", true}, {true, 1, "", false},
                   {true, 0, "1234", false}, {false, 3, "1234", false}};
    // The quotes round the number keep the " " and "" rows apart in a failure message.
    for (const auto &p : presses)
        EXPECT_EQ(menuAsked(p.right, p.selected, QString::fromUtf8(p.labelnum)), p.asked)
            << p.right << " " << p.selected << " '" << p.labelnum << "'";
}

// An entry's position is its item number, so the separators count too. Inserting or reordering an
// entry shifts the numbers that the click handlers receive.
TEST(ListRules, MenuItemsByNumber)
{
    const QString site = communityCaption(QStringLiteral("비르라이프"));
    EXPECT_EQ(site, QStringLiteral("비르라이프 검색"));
    // This block follows two entries of each list's own, so it covers items 2 to 8: the site
    // search is item 5, the same-name search 7 and the same-professor search 8.
    const QStringList shared = {QStringLiteral("-"), QStringLiteral("수강편람 상세조회"),
                                QStringLiteral("강의계획서만 보기"), site, QStringLiteral("-"),
                                QStringLiteral("같은 강좌명으로 검색"), QStringLiteral("같은 교수명으로 검색")};
    // Only the search list goes past item 8, with a separator at 9, the course edit at 10 and the
    // removal from the results at 11.
    EXPECT_EQ(menuEntries(SearchList, site),
              QStringList({QStringLiteral("시간표에 넣기"), QStringLiteral("관심 강의에 등록")}) + shared
                  + QStringList({QStringLiteral("-"), QStringLiteral("강의 정보 직접 수정"),
                                 QStringLiteral("검색 결과에서 삭제")}));
    EXPECT_EQ(menuEntries(TimetableList, site),
              QStringList({QStringLiteral("시간표에서 빼기"), QStringLiteral("관심 강의에 등록")}) + shared);
    EXPECT_EQ(menuEntries(FavouritesList, site),
              QStringList({QStringLiteral("시간표에 넣기"), QStringLiteral("관심 강의에서 삭제")}) + shared);
}

// The tag is a column's state before the click, and each click flips it between empty and DESC.
TEST(ListRules, HeaderClickOrders)
{
    using platform::SortType;
    const QString desc = QStringLiteral("DESC");
    const struct {
        int list, column;
        QString tag;
        Qt::SortOrder order;
        // The next tag depends on the old tag alone, not on the order used. Column 13 of the
        // search list runs the other way round: an empty tag sorts descending there and still
        // leaves DESC behind. On the timetable the same column is plain text and starts ascending.
        QString next;
        SortType type;
    } cases[] = {
        {SearchList, 3, QString(), Qt::AscendingOrder, desc, SortType::Text},
        {SearchList, 3, desc, Qt::DescendingOrder, QString(), SortType::Text},
        {SearchList, 13, QString(), Qt::DescendingOrder, desc, SortType::NumericBlanksLast},
        {SearchList, 13, desc, Qt::AscendingOrder, QString(), SortType::NumericBlanksLast},
        {SearchList, 11, QString(), Qt::AscendingOrder, desc, SortType::NumericBlanksLast},
        {TimetableList, 13, QString(), Qt::AscendingOrder, desc, SortType::Text},
        {TimetableList, 11, desc, Qt::DescendingOrder, QString(), SortType::NumericBlanksLast},
        {FavouritesList, 11, QString(), Qt::AscendingOrder, desc, SortType::NumericBlanksLast},
        {FavouritesList, 1, QString(), Qt::AscendingOrder, desc, SortType::Text},
    };
    for (const auto &c : cases) {
        const HeaderSort s = headerSort(c.list, c.column, c.tag);
        EXPECT_EQ(s.order, c.order) << c.list << " " << c.column << " " << c.tag.toStdString();
        EXPECT_EQ(s.tag, c.next) << c.list << " " << c.column;
        EXPECT_EQ(s.type, c.type) << c.list << " " << c.column;
    }
}

// The text counts the rows beyond the first, so 51 selected rows read as 50 others, and none or
// one gives an empty text.
TEST(ListRules, SelectedCountText)
{
    EXPECT_EQ(selectedCountText(0), QString());
    EXPECT_EQ(selectedCountText(1), QString());
    EXPECT_EQ(selectedCountText(2), QStringLiteral("외 1개"));
    EXPECT_EQ(selectedCountText(3), QStringLiteral("외 2개"));
    EXPECT_EQ(selectedCountText(51), QStringLiteral("외 50개"));
}

TEST(FavouriteRules, TermCodeAndAlignment)
{
    // The code is the year times ten plus a term digit: 2014 with "S" gives 2014 * 10 + 3 = 20143.
    // An unknown term, which includes a lower-case "s", leaves the bare year, and empty texts give
    // 0.
    const struct {
        const char *year, *term;
        qint32 code;
    } cases[] = {{"2014", "1", 20141}, {"2014", "2", 20142}, {"2014", "S", 20143},
                 {"2014", "W", 20144}, {"2014", "X", 2014},  {"2014", "s", 2014}, {"", "", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(favouriteTermCode(QString::fromUtf8(c.year), QString::fromUtf8(c.term)), c.code)
            << c.year << " " << c.term;
    // Columns count from 1, so the loop includes kFavouriteColumns itself.
    for (int c = 1; c <= kFavouriteColumns; ++c)
        EXPECT_EQ(favouriteAlign(c), c == 3 || c == 12 ? 36 : 37) << c;
}

TEST(FavouriteRules, AsideNameReplacesNoFile)
{
    QSet<QString> taken;
    // The set is captured by reference, so names added between the calls below count as existing
    // files without touching the disk.
    auto exists = [&taken](const QString &p) { return taken.contains(p); };
    const QString file = QStringLiteral("/data/Tavolin.fav");
    EXPECT_EQ(asideName(file, exists), QStringLiteral("/data/Tavolin.fav.damaged"));
    taken << QStringLiteral("/data/Tavolin.fav.damaged");
    EXPECT_EQ(asideName(file, exists), QStringLiteral("/data/Tavolin.fav.damaged2"));
    // With the plain name and numbers 2 and 3 taken, the search goes on to 4. The first name
    // carries no number, so counting starts at 2.
    taken << QStringLiteral("/data/Tavolin.fav.damaged2") << QStringLiteral("/data/Tavolin.fav.damaged3");
    EXPECT_EQ(asideName(file, exists), QStringLiteral("/data/Tavolin.fav.damaged4"));
}

} // namespace
