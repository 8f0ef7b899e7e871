// Header clicks and the list-height buttons in the real main window: each column alternates
// its own direction, popularity and capacity sort by number with blanks last, the buttons of
// the list clicked, a list being filled, and the lists halved and restored.
#include "lists/ListsWindow.h"

namespace {

class ListSortTest : public ListsWindowTest
{
protected:
    // A person clicks the header of column c.
    void clickHeader(platform::Grid &g, int c)
    {
        int x = 0;
        for (int i = 1; i < c; ++i)
            x += g.columnWidth(i);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(x + g.columnWidth(c) / 2, g.rowHeight() / 2));
    }
    // Rows whose names, years, scores and capacities differ; item 2 follows its row.
    void searchRows()
    {
        const struct {
            const char *name, *year, *score, *capacity;
        } rows[] = {{"다", "3", "3.5", "100 (90)"}, {"가", "1", " ", "30 (2)"}, {"나", "4", "10", " "}, {"라", "2", "4", "7"}};
        w->grdThis->clear();
        int n = 0;
        for (const auto &r : rows) {
            ListRow row = numberedRow(++n);
            row.name = QString::fromUtf8(r.name);
            row.last = QString::fromUtf8(r.score);
            row.capacity = QString::fromUtf8(r.capacity);
            row.seats = n;
            fillRow(*w->grdThis, n, row);
            w->grdThis->setCellText(n, 5, QString::fromUtf8(r.year));
        }
    }
    QStringList names() { return column(*w->grdThis, 3); }
};

TEST_F(ListSortTest, EachColumnAlternatesOnItsOwn)
{
    searchRows();
    platform::Grid &g = *w->grdThis;
    clickHeader(g, 3);
    EXPECT_EQ(names(), QStringList({"가", "나", "다", "라"}));
    EXPECT_EQ(g.cellItem(1, 2), 2); // rows move whole
    clickHeader(g, 5);
    EXPECT_EQ(column(g, 5), QStringList({"1", "2", "3", "4"}));
    clickHeader(g, 3);
    EXPECT_EQ(names(), QStringList({"라", "다", "나", "가"}));
    clickHeader(g, 3);
    EXPECT_EQ(names(), QStringList({"가", "나", "다", "라"}));
    EXPECT_EQ(g.columnTag(3), QStringLiteral("DESC"));
    EXPECT_EQ(g.columnTag(5), QStringLiteral("DESC"));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(ListSortTest, PopularityBeginsWithTheMostPopularAndNumbersSortAsNumbers)
{
    searchRows();
    platform::Grid &g = *w->grdThis;
    clickHeader(g, 13);
    EXPECT_EQ(column(g, 13), QStringList({"10", "4", "3.5", " "}));
    clickHeader(g, 13);
    EXPECT_EQ(column(g, 13), QStringList({"3.5", "4", "10", " "}));
    clickHeader(g, 11);
    EXPECT_EQ(column(g, 11), QStringList({"7", "30 (2)", "100 (90)", " "}));
    clickHeader(g, 11);
    EXPECT_EQ(column(g, 11), QStringList({"100 (90)", "30 (2)", "7", " "}));
    // The timetable list's memo column is text, and its first click ascends.
    clickTab(2);
    fillList(*w->grdthis12, 3);
    const QStringList memos = {"b", "c", "a"};
    for (int r = 1; r <= 3; ++r)
        w->grdthis12->setCellText(r, 13, memos[r - 1]);
    clickHeader(*w->grdthis12, 13);
    EXPECT_EQ(column(*w->grdthis12, 13), QStringList({"a", "b", "c"}));
}

TEST_F(ListSortTest, EmptyListFlipsItsFlagAndAListBeingFilledIsLeftAlone)
{
    clickTab(3);
    ASSERT_EQ(w->grdthisi->rows(), 0);
    clickHeader(*w->grdthisi, 1);
    EXPECT_EQ(w->grdthisi->columnTag(1), QStringLiteral("DESC"));
    clickHeader(*w->grdthisi, 1);
    EXPECT_EQ(w->grdthisi->columnTag(1), QString());

    clickTab(1);
    searchRows();
    w->grdThis->setRedraw(false); // a fill runs
    clickHeader(*w->grdThis, 3);
    EXPECT_EQ(names(), QStringList({"다", "가", "나", "라"}));
    EXPECT_EQ(w->grdThis->columnTag(3), QString());
    w->grdThis->setRedraw(true);
}

TEST_F(ListSortTest, HeaderClicksShowTheRemoveButtonOfTheirOwnList)
{
    // The search list's selection: add and favourite-add shown.
    fillList(*w->grdThis, 2);
    clickRow(*w->grdThis, 1);
    auto buttons = [this] {
        return QStringList({w->command2->isVisible() ? "command2" : "command3",
                            w->ButtonPlus7->isVisible() ? "ButtonPlus7" : "ButtonPlus8"});
    };
    ASSERT_EQ(buttons(), QStringList({"command2", "ButtonPlus7"}));
    clickHeader(*w->grdThis, 2);
    EXPECT_EQ(buttons(), QStringList({"command2", "ButtonPlus7"}));
    // The timetable list, nothing selected: the blank panel beside it shows its pair, and its
    // header keeps it.
    clickTab(2);
    clickHeader(*w->grdthis12, 1);
    EXPECT_EQ(buttons(), QStringList({"command3", "ButtonPlus7"}));
    EXPECT_EQ(w->command3->caption(), QStringLiteral("이 강의를 빼기"));
    // The favourites: their pair; the timetable's remove button does not follow them there.
    clickTab(3);
    clickHeader(*w->grdthisi, 1);
    EXPECT_EQ(buttons(), QStringList({"command2", "ButtonPlus8"}));
    EXPECT_EQ(w->ButtonPlus8->caption(), QStringLiteral("이 강의를 관심 강의 삭제"));
    EXPECT_EQ(w->ButtonPlus7->toolTip(), QStringLiteral("이 강의를 관심 강의 목록에 추가합니다."));
}

TEST_F(ListSortTest, ListsHalveAndComeBackExactly)
{
    ASSERT_TRUE(w->listup1->isVisible());
    ASSERT_FALSE(w->listdown1->isVisible());
    const int top = w->backbox->y();
    // Their height at full size on this screen, whatever the window's own height made of it.
    for (platform::Grid *g : {w->grdThis, w->grdthis12, w->grdthisi})
        g->resize(g->width(), 288);
    QTest::mouseClick(w->listup1, Qt::LeftButton);
    for (platform::Grid *g : {w->grdThis, w->grdthis12, w->grdthisi})
        EXPECT_EQ(g->height(), 144);
    EXPECT_EQ(w->backbox->y(), top - 144);
    EXPECT_FALSE(w->listup1->isVisible());
    EXPECT_TRUE(w->listdown1->isVisible());
    EXPECT_EQ(w->listdown1->toolTip(), QStringLiteral("줄였던 강의 목록의 길이를 원래대로 늘입니다."));
    QTest::mouseClick(w->listdown1, Qt::LeftButton);
    for (platform::Grid *g : {w->grdThis, w->grdthis12, w->grdthisi})
        EXPECT_EQ(g->height(), 288);
    EXPECT_EQ(w->backbox->y(), top);
    EXPECT_TRUE(w->listup1->isVisible());
    EXPECT_FALSE(w->listdown1->isVisible());
    EXPECT_EQ(w->listup1->toolTip(), QStringLiteral("강의 목록의 세로 길이를 줄입니다."));
}

} // namespace
