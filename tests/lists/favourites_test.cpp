// The favourites commands in the real main window: the add from the search and timetable
// lists with its limit and duplicates, the removal with the panel it leaves, the window mode of
// a batch, and the favourites file deleted with the last favourite.
#include "lists/ListsWindow.h"

#include "common/core/DataFolder.h"
#include "lists/core/Favourites.h"
#include "platform/core/Runtime.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Drives the add command (ButtonPlus7) and the remove command (ButtonPlus8), sometimes by a mouse
// click on the button and sometimes by calling the handler directly. Each test first puts rows
// into the grids and sets up the panel and the selection, because the commands depend on the
// panel's labelnum as well as on the rows. It then compares the favourites grid grdthisi, the
// panel and the dialogs recorded in `dialogs`. An expected dialog gets its answer queued before
// the command runs. Where the steps inside a batch matter, a pump hook samples the shared state
// while the command is still working.
const QString kNotSelected = QStringLiteral("강의가 선택되지 않았습니다!");
const QString kTooMany = QStringLiteral(
    "너무 많은 강의를 선택하셨습니다. Tavolin은 최대 50개의 강의를 한 번에 관심 강의에 입력할 수 있습니다.");

class FavouritesTest : public ListsWindowTest
{
protected:
    // The deletion tests create, look for and block the file at this one path, so it has to be the
    // path the remove command itself uses.
    QString favFile() { return common::dataFile(QStringLiteral("\\Tavolin.fav")); }
    // The search list in front with `count` courses, row 1 in the panel.
    void searchList(int count)
    {
        fillList(*w->grdThis, count);
        clickRow(*w->grdThis, 1);
        // Course n is numbered 1000 + n, so row 1 reads 1001.001. A failed ASSERT in this helper
        // returns from the helper only; the calling test carries on.
        ASSERT_EQ(caption(Detail::labelnum), QStringLiteral("1001.001"));
    }
    // The favourites in front with `count` courses, row `shown` chosen by a person.
    void favourites(int count, int shown = 1)
    {
        // The tab comes to the front before the row is clicked, so the favourites are the list in
        // use when the panel fills.
        clickTab(3);
        fillList(*w->grdthisi, count);
        clickRow(*w->grdthisi, shown);
    }
};

// The panel decides, not the selection: with two rows selected, a labelnum of one space or of
// nothing makes both commands refuse, and neither grid changes.
TEST_F(FavouritesTest, BothCommandsRefuseAnEmptyPanel)
{
    fillList(*w->grdThis, 2);
    selectRows(*w->grdThis, {1, 2});
    for (const char *num : {" ", ""}) {
        state().setDetail(Detail::labelnum, QString::fromUtf8(num), QString());
        // The recorded calls pile up over the passes, so each pass looks only at its own two:
        // indexes 0 and 1 for the space, 2 and 3 for the empty text.
        const size_t before = dialogs.calls().size();
        dialogs.answer(platform::vbOK).answer(platform::vbOK);
        lists().ButtonPlus7_Click();
        lists().ButtonPlus8_Click();
        ASSERT_EQ(dialogs.calls().size(), before + 2);
        for (size_t i = before; i < before + 2; ++i)
            expectMessage(dialogs.calls()[i], kNotSelected, QStringLiteral("입력 오류"), MsgButtons::OK,
                          MsgIcon::Exclamation);
        EXPECT_EQ(w->grdthisi->rows(), 0);
        EXPECT_EQ(w->grdThis->rows(), 2);
    }
}

TEST_F(FavouritesTest, FiftyRowsAreAddedFiftyOneAreRefused)
{
    searchList(51);
    // All 51 rows are selected, one over the limit. The whole batch is refused, so not even the
    // first 50 are added.
    selectRows(*w->grdThis, range(1, 51));
    dialogs.answer(platform::vbOK);
    QTest::mouseClick(w->ButtonPlus7, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], kTooMany, QStringLiteral("Tavolin 입력 오류"), MsgButtons::OK,
                  MsgIcon::Exclamation);
    EXPECT_EQ(w->grdthisi->rows(), 0);

    // Rows 2 to 51 are exactly 50, the largest batch allowed. They land in order, row 2 as
    // favourite 1 (1002.001) and row 51 as favourite 50 (1051.001).
    selectRows(*w->grdThis, range(2, 51));
    QTest::mouseClick(w->ButtonPlus7, Qt::LeftButton);
    // Still the one call from the refused batch: the second add brought up no dialog.
    EXPECT_EQ(dialogs.calls().size(), 1u);
    ASSERT_EQ(w->grdthisi->rows(), 50);
    EXPECT_EQ(w->grdthisi->cellText(1, 1), QStringLiteral("1002.001"));
    EXPECT_EQ(w->grdthisi->cellText(50, 1), QStringLiteral("1051.001"));
}

TEST_F(FavouritesTest, ACourseAlreadyThereOrTwiceChosenIsAddedOnce)
{
    searchList(4);
    // Row 4 is row 2's course and section again; course 3 is a favourite already.
    ListRow again = numberedRow(2);
    // Only the name differs from row 2, which shows that the name plays no part in telling
    // duplicates apart. Column 3 later reads 과목2, so the row met first is the one kept.
    again.name = QStringLiteral("다른 이름");
    fillRow(*w->grdThis, 4, again);
    fillRow(*w->grdthisi, 1, numberedRow(3));
    // Same course number, another section: a different favourite.
    ListRow otherSection = numberedRow(1);
    otherSection.sub = QStringLiteral("02");
    fillRow(*w->grdThis, 5, otherSection);
    // Of the five rows, 1 and 2 are added, 3 is there already, 4 repeats row 2, and 5 is added for
    // its section 02. After the existing 1003.001 the grid therefore gains 1001.001, 1002.001 and
    // 1001.001 again.
    selectRows(*w->grdThis, range(1, 5));
    QTest::mouseClick(w->ButtonPlus7, Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(column(*w->grdthisi, 1), QStringList({QStringLiteral("1003.001"), QStringLiteral("1001.001"),
                                                   QStringLiteral("1002.001"), QStringLiteral("1001.001")}));
    EXPECT_EQ(column(*w->grdthisi, 3), QStringList({QStringLiteral("과목3"), QStringLiteral("과목1"),
                                                   QStringLiteral("과목2"), QStringLiteral("과목1")}));
    EXPECT_EQ(w->grdthisi->cellText(4, 2), QStringLiteral("02"));
}

TEST_F(FavouritesTest, NewFavouriteCopiesTheRowWithItsItems)
{
    ListRow r;
    r.remarks = QStringLiteral("영어강의\r부제: 입문");
    r.colour = 255;
    r.seats = 40;
    const struct {
        int tab;
        platform::Grid *source;
    } sources[] = {{1, w->grdThis}, {2, w->grdthis12}};
    for (const auto &s : sources) {
        SCOPED_TRACE(s.tab);
        // Both passes add the same course, so a favourite left from the first pass would make the
        // second add a duplicate that is skipped.
        w->grdthisi->clear();
        clickTab(s.tab);
        s.source->clear();
        fillRow(*s.source, 1, r);
        clickRow(*s.source, 1);
        ASSERT_TRUE(w->ButtonPlus7->isVisible());
        QTest::mouseClick(w->ButtonPlus7, Qt::LeftButton);
        ASSERT_EQ(w->grdthisi->rows(), 1);
        for (int c = 1; c <= 12; ++c) {
            EXPECT_EQ(w->grdthisi->cellText(1, c), s.source->cellText(1, c)) << c;
            EXPECT_EQ(w->grdthisi->cellAlignment(1, c), c == 3 || c == 12 ? 36 : 37) << c;
        }
        EXPECT_EQ(w->grdthisi->cellItem(1, 1), 255);
        EXPECT_EQ(w->grdthisi->cellItem(1, 2), 40);
        EXPECT_EQ(w->grdthisi->cellItem(1, 3), 1550);
        EXPECT_EQ(w->grdthisi->cellItem(1, 4), 20143); // 2014, summer
        // The favourites' selection and the panel stay as they were.
        EXPECT_EQ(w->grdthisi->selectedRow(), 0);
        EXPECT_EQ(caption(Detail::labelnum), r.num);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FavouritesTest, WithTheFavouritesInFrontTheAddDoesNothing)
{
    favourites(2);
    ASSERT_EQ(caption(Detail::labelnum), QStringLiteral("1001.001"));
    fillList(*w->grdThis, 2);
    selectRows(*w->grdThis, {1, 2});
    lists().ButtonPlus7_Click();
    EXPECT_EQ(w->grdthisi->rows(), 2);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FavouritesTest, RemovalTakesTheRowsLastFirstAndShowsTheRowBefore)
{
    // Each case starts from courses 1001 to 1005. Removing 2, 3 and 5 leaves row 1 as the row
    // before the lowest one removed. Removing 1 and 4 leaves no row before, so the new row 1,
    // 1002.001, is shown.
    const struct {
        const char *name;
        std::vector<int> selected; // empty: row `current` is current but not selected
        int current;
        QStringList left;
        QString shown;
    } cases[] = {
        {"three rows", {2, 3, 5}, 0, {"1001.001", "1004.001"}, "1001.001"},
        {"row 1 with others", {1, 4}, 0, {"1002.001", "1003.001", "1005.001"}, "1002.001"},
        {"current row, none selected", {}, 3, {"1001.001", "1002.001", "1004.001", "1005.001"}, "1002.001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        favourites(5);
        if (c.selected.empty()) {
            w->grdthisi->setSelectedRow(c.current);
            // Making a row current also selects it, so the selection is taken off again; the
            // command must then fall back on the current row.
            w->grdthisi->setRowSelected(c.current, false);
            ASSERT_EQ(w->grdthisi->selectedCount(), 0);
        } else {
            selectRows(*w->grdthisi, c.selected);
        }
        ASSERT_TRUE(w->ButtonPlus8->isVisible());
        std::vector<int> order; // favrow as each removal's pumps see it
        // One removal may pump several times, so a value is recorded only when it differs from the
        // last one. Zero means that no removal has set favrow yet.
        platform::setPumpHook([&] {
            if (state().favrow != 0 && (order.empty() || order.back() != state().favrow))
                order.push_back(state().favrow);
        });
        // Clears what the setup or the case before left in favrow, which the hook would otherwise
        // record as a first removal.
        state().favrow = 0;
        QTest::mouseClick(w->ButtonPlus8, Qt::LeftButton);
        // The hook holds `order` by reference, so it has to go before this pass of the loop ends.
        platform::setPumpHook({});
        // The selection read backwards: {2, 3, 5} must be removed as 5, 3, 2. Going from the end
        // keeps the numbers of the rows still to be removed valid.
        std::vector<int> expected(c.selected.rbegin(), c.selected.rend());
        if (expected.empty())
            expected.push_back(c.current);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(column(*w->grdthisi, 1), c.left);
        EXPECT_EQ(caption(Detail::labelnum), c.shown);
        EXPECT_EQ(w->labelnum->toolTip(), c.shown);
        EXPECT_EQ(w->Label2->toolTip(), c.shown);
        // favrow keeps the row removed last, which is the lowest of the selection: 2 in the first
        // case, 1 in the second.
        EXPECT_EQ(state().favrow, c.selected.empty() ? c.current : c.selected.front());
        // The row before is shown, not previewed.
        EXPECT_EQ(shownPreview(), 0);
        EXPECT_EQ(state().controlshap, 65);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FavouritesTest, TheRowShownAfterwardsRunsTheAreaPickerUnlessUserDefined)
{
    favourites(2, 2);
    ListRow block = numberedRow(1);
    block.num = QStringLiteral("999.999");
    fillRow(*w->grdthisi, 3, block);
    auto areaBox = [this](const QString &text) {
        // The index is dropped first so that the typed text stands alone, as a marker that shows
        // whether the command touched the box.
        w->Combo1->setCurrentIndex(-1);
        w->Combo1->setEditText(text);
    };
    // A course row shown: the area picker runs, and with the removed row no row is selected,
    // so it empties the box.
    areaBox(QStringLiteral("그대로"));
    selectRows(*w->grdthisi, {2});
    lists().ButtonPlus8_Click();
    EXPECT_EQ(caption(Detail::labelnum), QStringLiteral("1001.001"));
    EXPECT_EQ(w->Combo1->currentText(), QString());
    EXPECT_EQ(w->labelbigo2->text(), QStringLiteral("비고"));

    // A user-defined block shown: the box keeps what the removed row's selection put there,
    // remarks and capacity show nothing, their tooltips keep the list's texts.
    ListRow removed = numberedRow(4);
    removed.area = QStringLiteral("경영 - 교직");
    // The first removal moved the block up from row 3 to row 2, so row 3 is free again, and
    // removing it makes the block the row shown.
    fillRow(*w->grdthisi, 3, removed);
    areaBox(QStringLiteral("그대로"));
    selectRows(*w->grdthisi, {3});
    lists().ButtonPlus8_Click();
    EXPECT_EQ(caption(Detail::labelnum), QStringLiteral("999.999"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("경영 - 교직"));
    EXPECT_EQ(w->labelbigo2->text(), QString());
    EXPECT_EQ(w->Labeljungwon->text(), QString());
    EXPECT_EQ(w->labelbigo2->toolTip(), QStringLiteral("비고"));
    EXPECT_EQ(w->Labeljungwon->toolTip(), QStringLiteral("40 (12)"));
    EXPECT_EQ(column(*w->grdthisi, 1), QStringList({QStringLiteral("1001.001"), QStringLiteral("999.999")}));
}

TEST_F(FavouritesTest, TheLastFavouriteTakesTheFileAndBlanksThePanel)
{
    // The second pass has no file to delete; that must count as success, without a dialog.
    for (bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere);
        favourites(1);
        if (fileThere) {
            ASSERT_TRUE(w->grdthisi->saveToFile(favFile()));
        }
        ASSERT_EQ(QFile::exists(favFile()), fileThere);
        w->grdthisi->setRowSelected(1, true);
        state().setLabel14(QStringLiteral("외 1개"));
        QTest::mouseClick(w->ButtonPlus8, Qt::LeftButton);
        EXPECT_EQ(w->grdthisi->rows(), 0);
        EXPECT_FALSE(QFile::exists(favFile()));
        expectBlankPanel(*w);
        EXPECT_EQ(shownPreview(), 0);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FavouritesTest, AFileThatCannotBeDeletedIsReported)
{
    // A folder of that name, not empty, cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(favFile()));
    QFile inside(favFile() + QStringLiteral("/keep"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    favourites(1);
    dialogs.answer(platform::vbOK);
    QTest::mouseClick(w->ButtonPlus8, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const DialogCall &call = dialogs.calls()[0];
    EXPECT_EQ(call.title, QStringLiteral("파일 오류"));
    EXPECT_EQ(call.icon, MsgIcon::Exclamation);
    // Only the start with the path and the closing sentence are compared; whatever stands between
    // them is left open.
    EXPECT_TRUE(call.text.startsWith(QStringLiteral("관심 강의 목록 파일을 삭제하지 못했습니다.\r\n\r\n")
                                     + QDir::toNativeSeparators(favFile()) + QStringLiteral("\r\n")))
        << call.text.toStdString();
    EXPECT_TRUE(call.text.endsWith(QStringLiteral("다음에 Tavolin을 시작하면 삭제한 관심 강의가 다시 나타납니다.")));
    // The failed deletion does not bring the favourite back: the grid is empty and the panel
    // blank, with labelnum holding a single space.
    EXPECT_EQ(w->grdthisi->rows(), 0);
    EXPECT_EQ(caption(Detail::labelnum), QStringLiteral(" "));
}

TEST_F(FavouritesTest, ABatchRunsInMode1024AndEndsInTheModeItFound)
{
    // Starting in 1024 as well shows that the batch returns to the mode it found and not to a
    // fixed 1280.
    for (int start : {1280, 1024}) {
        SCOPED_TRACE(start);
        w->setscreenmode(start);
        favourites(4);
        selectRows(*w->grdthisi, {1, 2, 3});
        std::set<int> seen;
        platform::setPumpHook([&] { seen.insert(w->screenmode); });
        QTest::mouseClick(w->ButtonPlus8, Qt::LeftButton);
        platform::setPumpHook({});
        // A set with 1024 alone means that the switch came before the first pump and the return
        // after the last. If nothing had pumped, the set would be empty and this would fail.
        EXPECT_EQ(seen, std::set<int>{1024});
        EXPECT_EQ(w->screenmode, start);
        EXPECT_EQ(w->labelbigo2->property("Tag").toString(), QString::number(start));
        EXPECT_EQ(w->grdthisi->rows(), 1);
    }
    // One current row without a selection is removed without switching.
    w->setscreenmode(1280);
    favourites(2);
    // Row 1 stays current from the click in the helper but is no longer selected, so there is no
    // batch to switch the mode for.
    w->grdthisi->setRowSelected(1, false);
    std::set<int> seen;
    platform::setPumpHook([&] { seen.insert(w->screenmode); });
    lists().ButtonPlus8_Click();
    platform::setPumpHook({});
    EXPECT_EQ(seen, std::set<int>{1280});
    EXPECT_EQ(w->grdthisi->rows(), 1);
}

} // namespace
