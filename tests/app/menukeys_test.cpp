// The menus' keys pressed with the focus in a text field, in the main window and in the grade
// calculator: each reaches its menu item, except copy and cut, which are the field's whether or
// not it holds a selected text, as are paste, select-all and the keys that move or select.
#include "app/frmDemo.h"
#include "calculator/Form1.h"
#include "calculator/Pages.h"
#include "calculator/core/GradeSheet.h"
#include "calculator/core/Transcript.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/Waits.h"
#include "platform/Dialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "timetable/userdefine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A key as a person presses it, and the menu item it names ("" for a key of the field's own).
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char *item;
};

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// What a person types before the key; its first two letters are the selection. It begins with
// letters no area name begins with, so that the area box completes nothing.
const QString kTyped = QStringLiteral("xq 301");

const Press kMainWindowKeys[] = {
    {Qt::Key_N, kCtrl, "새 시간표"},
    {Qt::Key_L, kCtrl, "시간표 불러오기"},
    {Qt::Key_S, kCtrl, "시간표 저장하기"},
    {Qt::Key_C, kCtrl, "선택한 교과목번호 복사"},
    {Qt::Key_P, kCtrl, "프린터 인쇄"},
    {Qt::Key_F5, {}, "목록 복수 선택 가능"},
    {Qt::Key_F9, {}, "환경 설정"},
    {Qt::Key_X, kCtrl, "끝내기"},
    {Qt::Key_F2, {}, "수강편람 마법사"},
    {Qt::Key_Z, kCtrl, "시간표 입력 되돌리기"},
    {Qt::Key_U, kCtrl, "사용자 정의 시간대 입력"},
    {Qt::Key_F4, {}, "수강편람 조회"},
    {Qt::Key_G, kCtrl, "수강신청 사이트"},
    {Qt::Key_M, kCtrl, "캠퍼스 지도 보기 (네이버)"},
    {Qt::Key_F1, {}, "&How To Use?"},
    {Qt::Key_V, kCtrl, ""},
    {Qt::Key_A, kCtrl, ""},
    {Qt::Key_Home, Qt::ShiftModifier, ""},
    {Qt::Key_Left, {}, ""},
};

const Press kCalculatorKeys[] = {
    {Qt::Key_N, kCtrl, "새로운 누적성적 입력"},
    {Qt::Key_L, kCtrl, "성적표 불러오기"},
    {Qt::Key_S, kCtrl, "성적표 저장하기"},
    {Qt::Key_X, kCtrl, "끝내기"},
    {Qt::Key_C, kCtrl, ""},
    {Qt::Key_Z, kCtrl, ""},
    {Qt::Key_V, kCtrl, ""},
    {Qt::Key_A, kCtrl, ""},
    {Qt::Key_End, Qt::ShiftModifier, ""},
};

// What the field holds when the key is pressed.
enum class Held { Empty, Typed, Selected };
const Held kHeld[] = {Held::Empty, Held::Typed, Held::Selected};
const char *heldName(Held h) { return h == Held::Empty ? "empty" : h == Held::Typed ? "typed" : "selected"; }

// Every menu item of a bar keeps the shortcut it receives, and says which one it was: the command
// behind it (closing the window, opening a dialog) is not what these tests look at.
class MenuItemCatcher : public QObject
{
public:
    explicit MenuItemCatcher(QMenuBar &bar) { watch(bar.actions()); }
    ~MenuItemCatcher() override
    {
        for (QAction *a : m_watched)
            if (a)
                a->removeEventFilter(this);
    }
    QStringList reached;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        reached << static_cast<QAction *>(watched)->text();
        return true;
    }

private:
    void watch(const QList<QAction *> &actions)
    {
        for (QAction *a : actions) {
            if (a->menu())
                watch(a->menu()->actions());
            a->installEventFilter(this);
            m_watched << a;
        }
    }
    QList<QPointer<QAction>> m_watched;
};

// After the key: what the field shows and has selected, the clipboard, and the menu items the
// key reached.
struct Outcome {
    QString text, selected, clipboard;
    QStringList reached;
};

// The key pressed at the widget with the keyboard focus (`focused`; an editable combo box has
// it itself), its line `edit` holding what `held` says and the clipboard a text of its own.
Outcome pressIn(QWidget &window, QMenuBar &bar, QWidget &focused, QLineEdit &edit, Held held, const Press &p)
{
    window.activateWindow();
    EXPECT_TRUE(waits::active(&window));
    focused.setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), &focused);
    edit.setText(QString()); // no undo history of its own
    if (held != Held::Empty)
        QTest::keyClicks(&focused, kTyped);
    if (held == Held::Selected)
        edit.setSelection(0, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("붙여넣기"));
    MenuItemCatcher catcher(bar);
    QTest::keyClick(&focused, p.key, p.mods);
    return {edit.text(), edit.selectedText(), QGuiApplication::clipboard()->text(), catcher.reached};
}

// What a person sees after the key: it reached its menu item and the field and the clipboard are
// as they were, or the field did what such a key does in a text field and no menu item had it.
void expectOutcome(const Outcome &o, Held held, const Press &p)
{
    const QString typed = held == Held::Empty ? QStringLiteral("") : kTyped;
    const QString selected = held == Held::Selected ? kTyped.left(2) : QString();
    const bool copyOrCut = p.mods == kCtrl && (p.key == Qt::Key_C || p.key == Qt::Key_X);
    const bool menuItem = *p.item && !copyOrCut;
    if (menuItem) {
        EXPECT_EQ(o.reached, QStringList{QString::fromUtf8(p.item)});
        EXPECT_EQ(o.text, typed);
        EXPECT_EQ(o.selected, selected);
        EXPECT_EQ(o.clipboard, QStringLiteral("붙여넣기"));
        return;
    }
    EXPECT_EQ(o.reached, QStringList());
    const QString rest = typed.mid(selected.size());
    switch (p.key) {
    case Qt::Key_C: // copy
        EXPECT_EQ(o.text, typed);
        EXPECT_EQ(o.clipboard, held == Held::Selected ? selected : QStringLiteral("붙여넣기"));
        break;
    case Qt::Key_X: // cut
        EXPECT_EQ(o.text, held == Held::Selected ? rest : typed);
        EXPECT_EQ(o.clipboard, held == Held::Selected ? selected : QStringLiteral("붙여넣기"));
        break;
    case Qt::Key_V: // paste over the selection, or at the cursor (the end)
        EXPECT_EQ(o.text, held == Held::Selected ? QStringLiteral("붙여넣기") + rest : typed + QStringLiteral("붙여넣기"));
        break;
    case Qt::Key_A:
        EXPECT_EQ(o.text, typed);
        EXPECT_EQ(o.selected, typed);
        break;
    case Qt::Key_Z: // the field's own undo takes back some of what was typed
        EXPECT_TRUE(typed.startsWith(o.text)) << o.text.toStdString();
        EXPECT_EQ(o.text.size() < typed.size(), held != Held::Empty) << o.text.toStdString();
        break;
    case Qt::Key_Home: // from the cursor (the end, or the selection's end) to the start
        EXPECT_EQ(o.text, typed);
        EXPECT_EQ(o.selected, held == Held::Typed ? typed : QString());
        break;
    case Qt::Key_End: // from the cursor to the end; a selection grows to the end
        EXPECT_EQ(o.text, typed);
        EXPECT_EQ(o.selected, held == Held::Selected ? typed : QString());
        break;
    case Qt::Key_Left:
        EXPECT_EQ(o.text, typed);
        EXPECT_EQ(o.selected, QString());
        break;
    default:
        ADD_FAILURE() << "no expectation for this key";
    }
}

class MenuKeysInMainWindow : public LoadedWindowTest
{
protected:
    void afterLoad() override
    {
        w->activateWindow();
        ASSERT_TRUE(waits::active(w.get()));
    }
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(MenuKeysInMainWindow, EveryMenuKeyReachesItsItemFromEveryTextField)
{
    const struct {
        const char *name;
        QWidget *focused;
        QLineEdit *edit;
    } fields[] = {{"search box", w->Area, w->Area}, {"area box", w->Combo1, w->Combo1->lineEdit()}};
    for (const auto &f : fields)
        for (Held held : kHeld)
            for (const Press &p : kMainWindowKeys) {
                SCOPED_TRACE(testing::Message() << f.name << ", " << heldName(held) << ", "
                                                << QKeySequence(QKeyCombination(p.mods, p.key)).toString().toStdString());
                expectOutcome(pressIn(*w, *w->menuBar(), *f.focused, *f.edit, held, p), held, p);
            }
}

// The student's case: the cursor in the search box with a keyword typed, Ctrl+Z takes the course
// just added off the timetable, a second Ctrl+Z puts it back, and Ctrl+U opens the dialog of a
// user-defined block.
TEST_F(MenuKeysInMainWindow, UndoAndTheUserBlockFromTheSearchBox)
{
    ASSERT_NO_FATAL_FAILURE(addStatisticsFromTheSearchList());

    QTest::mouseClick(w->Area, Qt::LeftButton);
    QTest::keyClicks(w->Area, QStringLiteral("stat"));
    ASSERT_EQ(QApplication::focusWidget(), w->Area);
    QTest::keyClick(w->Area, Qt::Key_Z, kCtrl);
    EXPECT_EQ(w->grdthis12->rows(), 0);
    EXPECT_EQ(w->Area->text(), QStringLiteral("stat"));
    QTest::keyClick(w->Area, Qt::Key_Z, kCtrl);
    EXPECT_EQ(w->grdthis12->rows(), 1);

    bool opened = false;
    onModal<timetable::userdefine>([&opened](timetable::userdefine &d) {
        opened = true;
        d.reject();
    });
    QTest::keyClick(w->Area, Qt::Key_U, kCtrl);
    EXPECT_TRUE(opened);
    EXPECT_EQ(w->Area->text(), QStringLiteral("stat"));
}

// A click on a placed course's block, its menu drawn by the toolkit; `inMenu` runs once the menu
// shows, as a person's keys would. A menu still open at the hang limit is put away, so that a
// key it kept cannot hang the test. True when the menu showed.
bool clickBlockWithItsMenu(QWidget &block, const std::function<void(QMenu &)> &inMenu)
{
    platform::Dialogs *scripted = platform::setDialogs(nullptr);
    bool shown = false;
    QDeadlineTimer giveUp;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && !shown) {
            shown = true;
            giveUp = QDeadlineTimer(waits::kHangMs);
            inMenu(*menu);
        } else if (menu && giveUp.hasExpired()) {
            menu->close();
        }
    });
    poll.start();
    QTest::mouseClick(&block, Qt::LeftButton);
    poll.stop();
    platform::setDialogs(scripted);
    return shown;
}

// The student's case on the board: a click on a course's block opens its menu, and the window's
// keys pressed then do what the window's menu says (the block's menu closes), as they do once
// the block's menu is put away with Escape and the timetable list has the focus.
TEST_F(MenuKeysInMainWindow, MenuKeysAfterAClickOnACourseBlock)
{
    ASSERT_NO_FATAL_FAILURE(addStatisticsFromTheSearchList());
    auto placedBlock = [this]() -> QWidget * {
        for (int i = common::Board::kFirstPlaced; i <= common::Board::kLastPlaced; ++i)
            if (w->timecommand1[size_t(i)]->isVisible())
                return w->timecommand1[size_t(i)];
        return nullptr;
    };
    QAction *multiSelect = w->MNUFile[13];
    ASSERT_EQ(multiSelect->text(), QStringLiteral("목록 복수 선택 가능"));
    bool userBlockDialog = false;
    const struct {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool escapeFirst; // the block's menu put away before the key
        std::function<bool()> done;
    } steps[] = {
        {"Ctrl+Z with the block's menu open takes the course off", Qt::Key_Z, kCtrl, false,
         [this] { return w->grdthis12->rows() == 0; }},
        {"F5 with the block's menu open ticks the multiple selection", Qt::Key_F5, {}, false,
         [multiSelect] { return multiSelect->isChecked(); }},
        {"Ctrl+U with the block's menu open opens the user-defined time", Qt::Key_U, kCtrl, false,
         [&userBlockDialog] { return userBlockDialog; }},
        {"Ctrl+Z after Escape takes the course off", Qt::Key_Z, kCtrl, true,
         [this] { return w->grdthis12->rows() == 0; }},
    };
    // A closed pop-up gives the keyboard back to the window once the window is active again, which
    // the window system may tell later than the menu's item runs: a person's next key waits for
    // that, as the test's does.
    auto windowHasTheKeyboard = [this] {
        return !QApplication::activePopupWidget() && QApplication::activeWindow() == w.get() && QApplication::focusWidget();
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        w->activateWindow();
        ASSERT_TRUE(waits::until(windowHasTheKeyboard));
        // The course on the board again: a second Ctrl+Z puts it back.
        if (w->grdthis12->rows() == 0) {
            QTest::mouseClick(w->Area, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), w->Area);
            QTest::keyClick(w->Area, Qt::Key_Z, kCtrl);
        }
        ASSERT_EQ(w->grdthis12->rows(), 1);
        QWidget *block = placedBlock();
        ASSERT_TRUE(block);
        if (step.key == Qt::Key_U)
            onModal<timetable::userdefine>([&userBlockDialog](timetable::userdefine &d) {
                userBlockDialog = true;
                d.reject();
            });
        const bool shown = clickBlockWithItsMenu(*block, [&step](QMenu &menu) {
            QTest::keyClick(&menu, step.escapeFirst ? Qt::Key_Escape : step.key, step.escapeFirst ? Qt::KeyboardModifiers() : step.mods);
        });
        ASSERT_TRUE(shown);
        if (step.escapeFirst) {
            // A window manager gives the window the keyboard back once the menu has gone; the
            // offscreen platform only when asked.
            ASSERT_TRUE(waits::until([] { return !QApplication::activePopupWidget(); }));
            w->activateWindow();
            ASSERT_TRUE(waits::until(windowHasTheKeyboard));
            QTest::keyClick(QApplication::focusWidget(), step.key, step.mods);
        }
        EXPECT_TRUE(waits::until(step.done));
        EXPECT_FALSE(QApplication::activePopupWidget());
    }
}

// Copy and cut of nothing in the search box, the commands under the same keys left to run: the
// window neither asks to close nor puts the blank panel's course number on the clipboard, and
// what was typed and the clipboard stay as they were. A cut of a selected word is a cut, and a
// second cut then has nothing to cut.
TEST_F(MenuKeysInMainWindow, CopyAndCutOfNothingInTheSearchBoxRunNoCommand)
{
    const QString kept = QStringLiteral("붙여넣기");
    const QString status = w->statustext();
    // A course on the timetable: a close would ask whether to save it.
    auto place = [this] {
        ASSERT_NO_FATAL_FAILURE(addStatisticsFromTheSearchList());
        ASSERT_EQ(state().henko, QStringLiteral("Y"));
    };
    const struct {
        const char *step;
        bool placed;       // a course placed before the step
        QString typed;     // what the box holds
        int selectedFrom;  // its selection, -1 for none
        int selectedCount;
        Qt::Key key;
        QString text, clipboard; // what the box and the clipboard hold afterwards
    } steps[] = {
        {"copy of nothing, the panel blank", false, QString(), -1, 0, Qt::Key_C, QString(), kept},
        {"copy with the cursor in a word", false, QStringLiteral("stat xq"), -1, 0, Qt::Key_C,
         QStringLiteral("stat xq"), kept},
        {"cut of nothing, a course placed", true, QString(), -1, 0, Qt::Key_X, QString(), kept},
        {"cut with the cursor in a word", true, QStringLiteral("stat xq"), -1, 0, Qt::Key_X,
         QStringLiteral("stat xq"), kept},
        {"cut of a selected word", true, QStringLiteral("stat xq"), 0, 4, Qt::Key_X, QStringLiteral(" xq"),
         QStringLiteral("stat")},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        if (step.placed && w->grdthis12->rows() == 0) {
            place();
        }
        if (!step.placed) {
            ASSERT_EQ(w->labelnum->text().trimmed(), QString());
        }
        w->activateWindow();
        ASSERT_TRUE(waits::active(w.get()));
        QTest::mouseClick(w->Area, Qt::LeftButton);
        w->Area->clear();
        QTest::keyClicks(w->Area, step.typed);
        if (step.selectedFrom >= 0)
            w->Area->setSelection(step.selectedFrom, step.selectedCount);
        QGuiApplication::clipboard()->setText(kept);
        QTest::keyClick(w->Area, step.key, kCtrl);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(w->statustext(), status);
        EXPECT_EQ(w->Area->text(), step.text);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), step.clipboard);
        // The box now holds nothing selected: the same key once more does nothing at all.
        QTest::keyClick(w->Area, step.key, kCtrl);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(w->Area->text(), step.text);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), step.clipboard);
    }
}

TEST(MenuKeysInCalculator, EveryMenuKeyReachesItsItemFromTheTitleBox)
{
    ScriptedDialogs dialogs;
    calculator::Form1 w;
    w.Load(QString());
    w.show();
    const calculator::TranscriptResult read = calculator::parseTranscript(pages::workedBlank());
    ASSERT_TRUE(read.ok());
    w.takeTranscript(read.transcript);
    // A click on a course's title opens the box that leaves the course out or takes it back.
    QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, w.grdThis->cellRect(3, calculator::Name).center());
    ASSERT_TRUE(w.Combo2->isVisible());
    for (Held held : kHeld)
        for (const Press &p : kCalculatorKeys) {
            SCOPED_TRACE(testing::Message() << heldName(held) << ", "
                                            << QKeySequence(QKeyCombination(p.mods, p.key)).toString().toStdString());
            expectOutcome(pressIn(w, *w.menuBar(), *w.Combo2, *w.Combo2->lineEdit(), held, p), held, p);
        }
}

// The what-if title box with the cursor in it and nothing selected: cut and copy leave the grade
// calculator open, with the pasted sheet and the title as they were.
TEST(MenuKeysInCalculator, CutOfNothingInTheTitleBoxKeepsTheCalculatorOpen)
{
    ScriptedDialogs dialogs;
    calculator::Form1 w;
    w.Load(QString());
    w.show();
    const calculator::TranscriptResult read = calculator::parseTranscript(pages::workedBlank());
    ASSERT_TRUE(read.ok());
    w.takeTranscript(read.transcript);
    const int rows = w.grdThis->rows();
    QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, w.grdThis->cellRect(3, calculator::Name).center());
    ASSERT_TRUE(w.Combo2->isVisible());
    w.activateWindow();
    ASSERT_TRUE(waits::active(&w));
    w.Combo2->setFocus(Qt::MouseFocusReason);
    const QString title = w.Combo2->currentText();
    QGuiApplication::clipboard()->setText(QStringLiteral("붙여넣기"));
    for (Qt::Key key : {Qt::Key_X, Qt::Key_C, Qt::Key_X}) {
        QTest::keyClick(w.Combo2, key, kCtrl);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.grdThis->rows(), rows);
        EXPECT_EQ(w.Combo2->currentText(), title);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("붙여넣기"));
    }
    EXPECT_EQ(dialogs.messages(), QStringList());
}
