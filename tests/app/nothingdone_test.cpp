// Commands that end up doing nothing leave what a person relies on as it was: an add that places
// no course leaves the undo to take off the last course really added, and a copy with no course
// in the panel leaves the clipboard and the status strip alone.
#include "app/frmDemo.h"
#include "common/core/Board.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Row {
    const char *num, *sub, *name, *time;
};
// The search list a person has found: a Monday course, one at the same hour, one without times.
const Row kRows[] = {
    {"010.001", "001", "통계학", "월1-2"},
    {"020.002", "001", "회계원리", "월1-1"},
    {"030.003", "001", "현장실습", " "},
};

class NothingDoneTest : public LoadedWindowTest
{
protected:
    void afterLoad() override
    {
        for (int r = 1; r <= 3; ++r) {
            const Row &row = kRows[r - 1];
            const char *cells[] = {row.num, row.sub, row.name};
            for (int c = 1; c <= 3; ++c)
                w->grdThis->setCellText(r, c, QString::fromUtf8(cells[c - 1]));
            w->grdThis->setCellText(r, 7, QStringLiteral("3학점"));
            w->grdThis->setCellText(r, 8, QString::fromUtf8(row.time));
        }
        w->activateWindow();
        ASSERT_TRUE(waits::active(w.get()));
    }
    void clickRow(int row)
    {
        QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(row, 3).center());
    }
    void add(int row)
    {
        clickRow(row);
        QTest::mouseClick(w->command2, Qt::LeftButton);
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(w->grdthis2, key, Qt::ControlModifier);
    }
    // The courses on the board, by the tooltips of their shown blocks, and in the timetable list.
    QStringList onBoard()
    {
        QStringList out;
        for (int i = common::Board::kFirstPlaced; i <= common::Board::kLastPlaced; ++i) {
            const common::Block &b = state().board.block(i);
            if (b.visible && !out.contains(b.tooltip))
                out << b.tooltip;
        }
        return out;
    }
    QStringList listed()
    {
        QStringList out;
        for (int r = 1; r <= w->grdthis12->rows(); ++r)
            out << w->grdthis12->cellText(r, 3);
        return out;
    }
    ScriptedDialogs dialogs;
};

} // namespace

// A course added, then an add refused in each way a batch can add nothing: Ctrl+Z takes the
// course off, and a second Ctrl+Z puts it back.
TEST_F(NothingDoneTest, UndoAfterAnAddThatPlacedNothingTakesOffTheLastCourseAdded)
{
    add(1);
    ASSERT_EQ(listed(), QStringList{QStringLiteral("통계학")});
    const QStringList placed{QStringLiteral("010.001 001")};
    ASSERT_EQ(onBoard(), placed);
    const struct {
        const char *name;
        int row;
        platform::MsgResult answer; // the person's answer to the one box the add shows
        const char *message;   // that box
    } refusals[] = {
        {"a clash", 2, platform::vbOK, "회계원리 :: 선택하신 시간대에 다른 강의가 있습니다."},
        {"the course already on the timetable", 1, platform::vbOK, "통계학 :: 이미 시간표에 넣은 강좌입니다."},
        {"a course without times, not forced in", 3, platform::vbNo,
         "선택하신 강의는 강의시간대가 등록되어 있지 않은 강의입니다. 그래도 강의 시간표에 넣으시겠습니까?"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.name);
        dialogs.answer(r.answer);
        const std::size_t shown = dialogs.calls().size();
        add(r.row);
        ASSERT_EQ(dialogs.calls().size(), shown + 1);
        EXPECT_EQ(dialogs.calls().back().text, QString::fromUtf8(r.message));
        ASSERT_EQ(listed(), QStringList{QStringLiteral("통계학")});

        press(Qt::Key_Z);
        EXPECT_EQ(listed(), QStringList());
        EXPECT_EQ(onBoard(), QStringList());
        EXPECT_EQ(w->chonum->text(), QStringLiteral("0"));
        press(Qt::Key_Z);
        EXPECT_EQ(listed(), QStringList{QStringLiteral("통계학")});
        EXPECT_EQ(onBoard(), placed);
        EXPECT_EQ(w->chonum->text(), QStringLiteral("3"));
    }
    EXPECT_EQ(dialogs.calls().size(), std::size(refusals));
}

// Ctrl+C outside a text field copies the course number of the panel's course; with the panel
// blank (after a click on the board or on a check box) there is nothing to copy.
TEST_F(NothingDoneTest, CopyWithABlankPanelLeavesTheClipboardAndTheStatusStrip)
{
    const QString kept = QStringLiteral("붙여넣기");
    const QString status = w->statustext();
    const struct {
        const char *name;
        QWidget *clicked;
    } places[] = {{"the board", w->grdthis2->viewport()}, {"a check box", w->Check3}};
    for (const auto &p : places) {
        SCOPED_TRACE(p.name);
        QTest::mouseClick(p.clicked, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(w->labelnum->text().trimmed(), QString());
        QApplication::clipboard()->setText(kept);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_C,
                        Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), kept);
        EXPECT_EQ(w->statustext(), status);
        if (p.clicked == w->Check3)
            QTest::mouseClick(w->Check3, Qt::LeftButton, {}, QPoint(5, 5)); // untick it again
    }
    EXPECT_TRUE(dialogs.calls().empty());

    // A course in the panel is copied as before.
    clickRow(1);
    w->grdthis2->setFocus();
    press(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("010.001"));
    EXPECT_EQ(w->statustext(), QStringLiteral("Tavolin 1.6B :: 교과목번호 010.001 - 클립보드에 복사함 (한 번 더 "
                                              "CTRL+C를 누르시면 강좌번호가 복사됩니다.)"));
}
