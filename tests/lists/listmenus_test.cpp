// The course lists' pop-up menus in the real main window: each menu's items as a person
// chooses them, the course links they hand on, the searches for the same name and professor
// (also while a fill runs), the course edit's refusal and the removal from the search results.
#include "lists/ListsWindow.h"
#include "support/Waits.h"

#include "app/core/Shell.h"
#include "common/core/CatalogDb.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "search/SearchPanel.h"

#include <QLabel>
#include <QLineEdit>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kStopQuestion = QStringLiteral(
    "새로운 검색 작업을 실행하시려면 먼저 현재 검색 중인 작업을 중단해야 합니다. 현재 검색 중인 작업을 중단하시겠습니까?");

class ListMenusTest : public ListsWindowTest
{
protected:
    // A catalogue of four courses: two named 경영원론, two taught by 홍길동.
    void catalogue()
    {
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', 'x')"));
        const char *const rows[][4] = {{"100.001", "001", "경영원론", "홍길동"},
                                       {"100.001", "002", "경영원론", "김철수"},
                                       {"200.001", "001", "회계원리", "홍길동"},
                                       {"300.001", "001", "미시경제", "이영희"}};
        for (const auto &r : rows)
            db.execute(QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, wheredong, "
                                      "prof, nouse3, nouse4, jungwon, hyunwon, infobigo, section) VALUES ('1', '%1', "
                                      "'%2', '%3', '전선', '3-3-0', '월1-2', '001-101', '%4', '경영 - 전공', '(3,2)', "
                                      "40, 12, '비고', 4.5)")
                           .arg(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]),
                                platform::sqlLiteralText(QString::fromUtf8(r[2])),
                                platform::sqlLiteralText(QString::fromUtf8(r[3]))));
    }
    // The list's menu opened by a right press on `row`, and item `item` chosen; `then` queues
    // the answers to what the item asks.
    void choose(int list, int row, int item, const std::function<void()> &then = {})
    {
        platform::Grid &g = grid(list);
        const size_t before = dialogs.calls().size();
        dialogs.answerMenu(item);
        if (then)
            then();
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, g.cellRect(row, 2).center());
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, g.cellRect(row, 2).center());
        ASSERT_TRUE(waits::until([&] { return dialogs.calls().size() > before; }));
        ASSERT_EQ(dialogs.calls()[before].kind, DialogKind::Popup);
    }
    QString searchKind() { return w->Label1->property("Tag").toString(); }
};

TEST_F(ListMenusTest, FirstTwoItemsForwardToTheListsCommands)
{
    fillList(*w->grdThis, 3);
    // Course 1 onto the timetable and into the favourites from the search list.
    clickRow(*w->grdThis, 1);
    choose(1, 1, 0);
    ASSERT_EQ(column(*w->grdthis12, 1), QStringList{QStringLiteral("1001.001")});
    choose(1, 1, 1);
    EXPECT_EQ(column(*w->grdthisi, 1), QStringList{QStringLiteral("1001.001")});
    // Course 2 into the favourites from the timetable list, course 1 off the timetable.
    clickRow(*w->grdThis, 2);
    QTest::mouseClick(w->command2, Qt::LeftButton);
    clickTab(2);
    clickRow(*w->grdthis12, 2);
    choose(2, 2, 1);
    EXPECT_EQ(column(*w->grdthisi, 1), QStringList({QStringLiteral("1001.001"), QStringLiteral("1002.001")}));
    clickRow(*w->grdthis12, 1);
    choose(2, 1, 0);
    EXPECT_EQ(column(*w->grdthis12, 1), QStringList{QStringLiteral("1002.001")});
    // Favourite 1 onto the timetable, favourite 2 out of the favourites.
    clickTab(3);
    clickRow(*w->grdthisi, 1);
    choose(3, 1, 0);
    EXPECT_EQ(column(*w->grdthis12, 1), QStringList({QStringLiteral("1002.001"), QStringLiteral("1001.001")}));
    clickRow(*w->grdthisi, 2);
    choose(3, 2, 1);
    EXPECT_EQ(column(*w->grdthisi, 1), QStringList{QStringLiteral("1001.001")});
    // Separators and numbers outside a menu do nothing.
    const QStringList before = column(*w->grdthisi, 1);
    for (int item : {2, 6, 9, 10, 11, 12, -1})
        lists().MNUlist3_Click(item);
    lists().MNUlist1_Click(9);
    lists().MNUlist1_Click(12);
    EXPECT_EQ(column(*w->grdthisi, 1), before);
    EXPECT_EQ(w->grdThis->rows(), 3);
    for (const DialogCall &call : dialogs.calls())
        EXPECT_EQ(call.kind, DialogKind::Popup);
}

TEST_F(ListMenusTest, LinkItemsCallTheCourseLinksAndItemFiveFollowsTheCommunityButton)
{
    QStringList calls;
    w->wiring().ButtonPlus1_Click = [&] { calls << QStringLiteral("info"); };
    w->wiring().ButtonPlus12_Click = [&] { calls << QStringLiteral("syllabus"); };
    w->wiring().ButtonPlus6_MouseUp = [&](int b, int s, int x, int y) {
        calls << QStringLiteral("community %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
    };
    fillList(*w->grdThis, 1);
    clickRow(*w->grdThis, 1);
    for (int item : {3, 4, 5})
        choose(1, 1, item);
    EXPECT_EQ(calls, QStringList({QStringLiteral("info"), QStringLiteral("syllabus"),
                                  QStringLiteral("community 1 0 100 10")}));
    EXPECT_EQ(dialogs.calls().back().entries.value(5), QStringLiteral("비르라이프 검색"));

    // The button's drop-down names another site: item 5 of all three menus follows.
    dialogs.answerMenu(2); // its third entry
    w->ButtonPlus6->showDropDown();
    for (int list : {1, 2, 3})
        EXPECT_EQ(lists().menuEntries(list).value(5), QStringLiteral("강의평가 검색")) << list;
}

TEST_F(ListMenusTest, SameNameAndSameProfessorSearchAndLeaveKindOne)
{
    catalogue();
    fillList(*w->grdThis, 1);
    ListRow r;
    r.name = QStringLiteral("경영원론");
    r.prof = QStringLiteral("홍길동");
    fillRow(*w->grdThis, 1, r);
    clickRow(*w->grdThis, 1);
    w->wiring().search->chooseKind(5);

    lists().MNUlist1_Click(7);
    EXPECT_EQ(state().catsql, QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*경영원론*' order by num,subnum"));
    EXPECT_EQ(column(*w->grdThis, 2), QStringList({QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_EQ(searchKind(), QStringLiteral("1"));
    EXPECT_EQ(w->Area->text(), QStringLiteral("경영원론"));

    clickRow(*w->grdThis, 1);
    w->wiring().search->chooseKind(5);
    const QString hint = w->Label1->text();
    lists().MNUlist1_Click(8);
    EXPECT_EQ(state().catsql, QStringLiteral("SELECT * FROM sugang WHERE prof LIKE '*홍길동*' order by num,subnum"));
    EXPECT_EQ(column(*w->grdThis, 1), QStringList({QStringLiteral("100.001"), QStringLiteral("200.001")}));
    EXPECT_EQ(searchKind(), QStringLiteral("1"));
    EXPECT_EQ(w->Area->text(), QString());
    EXPECT_EQ(w->Label1->text(), hint); // the hint is not changed

    // A professor of fewer than two characters: nothing at all.
    for (const char *prof : {" ", "김"}) {
        state().setDetail(Detail::Labelprof, QString::fromUtf8(prof), QString());
        w->Area->setText(QStringLiteral("그대로"));
        w->Label1->setProperty("Tag", QStringLiteral("5"));
        lists().MNUlist2_Click(8);
        EXPECT_EQ(w->Area->text(), QStringLiteral("그대로")) << prof;
        EXPECT_EQ(searchKind(), QStringLiteral("5")) << prof;
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(ListMenusTest, SameProfessorDuringAFillSearchesTheProfessorOnceTheFillHasStopped)
{
    catalogue();
    fillList(*w->grdThis, 1);
    ListRow r;
    r.prof = QStringLiteral("홍길동");
    fillRow(*w->grdThis, 1, r);
    clickRow(*w->grdThis, 1);
    // A fill is running; the person agrees to stop it.
    w->setStatus(app::busyText());
    dialogs.answer(platform::vbYes);
    lists().MNUlist3_Click(8);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], kStopQuestion, QStringLiteral("검색 중단 물음"), MsgButtons::YesNo,
                  MsgIcon::None);
    EXPECT_TRUE(w->wiring().Timer1.isActive());
    // The fill ends; the deferred search reads the professor, then the kind and the box go back.
    w->setStatus(app::readyText());
    ASSERT_TRUE(waits::until([&] { return w->Area->text().isEmpty(); }));
    EXPECT_EQ(state().catsql, QStringLiteral("SELECT * FROM sugang WHERE prof LIKE '*홍길동*' order by num,subnum"));
    EXPECT_EQ(column(*w->grdThis, 1), QStringList({QStringLiteral("100.001"), QStringLiteral("200.001")}));
    EXPECT_EQ(searchKind(), QStringLiteral("1"));
    EXPECT_EQ(dialogs.calls().size(), 1u); // no missing-keyword warning
}

TEST_F(ListMenusTest, CourseEditRefusesSeveralRowsAndDoesNothingWithNone)
{
    fillList(*w->grdThis, 3);
    clickRow(*w->grdThis, 1);
    clickRow(*w->grdThis, 2, Qt::ControlModifier);
    choose(1, 2, 10, [this] { dialogs.answer(platform::vbOK); });
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[1], QStringLiteral("여러 개의 강의를 선택하셨을 때에는 강의 정보 수정을 할 수 없습니다."),
                  QStringLiteral("Morvex"), MsgButtons::OK, MsgIcon::None);
    w->grdThis->clearSelection();
    lists().MNUlist1_Click(10);
    EXPECT_EQ(dialogs.calls().size(), 2u);
}

TEST_F(ListMenusTest, RemovingResultsTakesTheHighestRowFirstAndShowsTheSelectedRow)
{
    fillList(*w->grdThis, 10);
    // Rows 3, 5 and 9 selected; row 1, chosen and unchosen again, stays the current row.
    chooseRows(*w->grdThis, {3, 5, 9, 1, 1});
    ASSERT_EQ(w->grdThis->selectedRows(), std::vector<int>({3, 5, 9}));
    std::vector<int> removed;
    platform::setPumpHook([&] {
        if (state().searchrow != 0 && (removed.empty() || removed.back() != state().searchrow))
            removed.push_back(state().searchrow);
    });
    choose(1, 5, 11); // a press on a selected row keeps the selection
    platform::setPumpHook({});
    EXPECT_EQ(removed, std::vector<int>({9, 5, 3}));
    EXPECT_EQ(column(*w->grdThis, 1),
              QStringList({QStringLiteral("1001.001"), QStringLiteral("1002.001"), QStringLiteral("1004.001"),
                           QStringLiteral("1006.001"), QStringLiteral("1007.001"), QStringLiteral("1008.001"),
                           QStringLiteral("1010.001")}));
    EXPECT_EQ(state().searchrow, 3);
    EXPECT_EQ(caption(Detail::labelnum), QStringLiteral("1001.001"));
    EXPECT_EQ(shownPreview(), 0);
    EXPECT_EQ(state().controlshap, 65);
    EXPECT_TRUE(w->grdThis->redraw());
}

} // namespace
