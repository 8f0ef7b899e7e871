// A text field's own right-click menu, which the toolkit makes, keeps its keys: with it open over
// Tavolin's search box or Pellund's what-if title box, Ctrl+X cuts and Ctrl+C copies the field's
// selected text (and paste, undo and select-all are the field's too); no command of the window's
// menu under the same key runs, and the program stays open. Drawn on an X display held by a
// window manager, the right click and the keys pressed through the X server as a person's are.
#include "app/frmDemo.h"
#include "calculator/Form1.h"
#include "calculator/Pages.h"
#include "calculator/core/Transcript.h"
#include "platform/Grid.h"
#include "support/ChildProcess.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/VirtualDisplay.h"
#include "support/Waits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <functional>

namespace {

// The person's hand on the mouse and the keyboard, through the X server's test extension.
class Hand
{
public:
    Hand() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~Hand() { xcb_disconnect(m_c); }
    bool ready() const { return !xcb_connection_has_error(m_c); }

    void rightClick(const QWidget &on, QPoint at)
    {
        const qreal ratio = on.window()->windowHandle()->devicePixelRatio();
        const QPoint global = on.mapToGlobal(at);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(global.x() * ratio),
                            int16_t(global.y() * ratio), 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 3, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 3, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_c);
    }

    // Ctrl and a letter key, pressed and let go.
    void ctrl(char letter)
    {
        const xcb_keycode_t control = keycodeOf(0xffe3), key = keycodeOf(xcb_keysym_t(letter));
        ASSERT_TRUE(control && key);
        for (auto [type, code] : {std::pair{XCB_KEY_PRESS, control}, {XCB_KEY_PRESS, key}, {XCB_KEY_RELEASE, key},
                                  {XCB_KEY_RELEASE, control}})
            xcb_test_fake_input(m_c, uint8_t(type), code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_c);
    }

private:
    // The key that carries the symbol (a lower-case letter's is the letter) in the server's map.
    xcb_keycode_t keycodeOf(xcb_keysym_t sym)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(count)), nullptr);
        if (!map)
            return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        xcb_keycode_t found = 0;
        for (int k = 0; k < count && !found; ++k)
            for (int i = 0; i < map->keysyms_per_keycode; ++i)
                if (syms[k * map->keysyms_per_keycode + i] == sym) {
                    found = xcb_keycode_t(setup->min_keycode + k);
                    break;
                }
        free(map);
        return found;
    }

    xcb_connection_t *m_c;
};

// Serves the window's events until the condition holds, with a generous limit against a hang.
bool becomes(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < waits::kHangMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

const QString kTyped = QStringLiteral("stat xq");
const QString kKept = QStringLiteral("붙여넣기");

// One key pressed with the field's menu open, and what the field and the clipboard then hold.
// The field holds kTyped as typed, its first four letters selected, and the clipboard kKept.
struct Row {
    char key;
    QString text, clipboard;
    bool undone = false; // the field's own undo: some of what was typed taken back
};

const Row kRows[] = {
    {'x', QStringLiteral(" xq"), QStringLiteral("stat")},
    {'c', kTyped, QStringLiteral("stat")},
    {'v', kKept + QStringLiteral(" xq"), kKept},
    {'z', QString(), kKept, true},
    {'a', kTyped, kKept},
};

// The right-click menu of the field in `window`, drawn by the toolkit, and each key of the
// table pressed with it open; `unchanged` tells what else in the window must stay as it was.
void pressEachInTheFieldsMenu(QWidget &window, QWidget &focused, QLineEdit &edit, const std::function<void()> &unchanged)
{
    Hand hand;
    ASSERT_TRUE(hand.ready());
    // One key a program: the parent names it.
    const QByteArray only = qgetenv("TAVOLIN_CHILD_KEY");
    for (const Row &row : kRows) {
        if (!only.isEmpty() && only.at(0) != row.key)
            continue;
        SCOPED_TRACE(testing::Message() << "Ctrl+" << char(std::toupper(row.key)));
        window.activateWindow();
        ASSERT_TRUE(becomes([&] { return QApplication::activeWindow() == &window && !QApplication::activePopupWidget(); }));
        focused.setFocus(Qt::MouseFocusReason);
        edit.setText(QString()); // no undo history of its own
        QTest::keyClicks(&focused, kTyped);
        edit.setSelection(0, 4);
        QGuiApplication::clipboard()->setText(kKept);
        ASSERT_TRUE(becomes([] { return QGuiApplication::clipboard()->text() == kKept; }));

        hand.rightClick(edit, edit.rect().center());
        QMenu *menu = nullptr;
        ASSERT_TRUE(becomes([&] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->windowHandle() && menu->windowHandle()->isExposed();
        })) << "the field's menu did not show";
        ASSERT_EQ(edit.selectedText(), QStringLiteral("stat"));
        hand.ctrl(row.key);
        auto asExpected = [&] {
            const bool text = row.undone ? kTyped.startsWith(edit.text()) && edit.text().size() < kTyped.size()
                                         : edit.text() == row.text;
            return text && QGuiApplication::clipboard()->text() == row.clipboard
                   && (row.key != 'a' || edit.selectedText() == kTyped) && !QApplication::activePopupWidget();
        };
        EXPECT_TRUE(becomes([&] { return !window.isVisible() || asExpected(); }))
            << "the field shows \"" << edit.text().toStdString() << "\" (\"" << edit.selectedText().toStdString()
            << "\" selected), the clipboard \"" << QGuiApplication::clipboard()->text().toStdString() << "\"";
        if (QWidget *open = QApplication::activePopupWidget())
            open->close();
        ASSERT_TRUE(window.isVisible()) << "the program closed";
        unchanged();
    }
}

} // namespace

// In a program of its own on the display.
TEST(FieldMenuKeys, DISABLED_InTheSearchBox)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    ScriptedDialogs dialogs;
    app::frmDemo w(app::ScreenInfo::primary());
    w.wiring().startupChecks = [] { return true; };
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(waits::exposed(&w));
    // A course placed and saved as it is: a close would not ask, and an undo would take it off.
    const QString cells[] = {QStringLiteral("010.001"), QStringLiteral("001"), QStringLiteral("통계학")};
    for (int c = 1; c <= 3; ++c)
        w.grdThis->setCellText(1, c, cells[c - 1]);
    w.grdThis->setCellText(1, 8, QStringLiteral("월1-2"));
    QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, w.grdThis->cellRect(1, 3).center());
    QTest::mouseClick(w.command2, Qt::LeftButton);
    ASSERT_EQ(w.grdthis12->rows(), 1);
    w.state().henko = QStringLiteral("N");
    pressEachInTheFieldsMenu(w, *w.Area, *w.Area, [&] {
        EXPECT_EQ(w.grdthis12->rows(), 1);
        EXPECT_EQ(dialogs.messages(), QStringList());
    });
}

TEST(FieldMenuKeys, DISABLED_InTheCalculatorsTitleBox)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    ScriptedDialogs dialogs;
    calculator::Form1 w;
    w.Load(QString());
    w.show();
    ASSERT_TRUE(waits::exposed(&w));
    const calculator::TranscriptResult read = calculator::parseTranscript(pages::workedBlank());
    ASSERT_TRUE(read.ok());
    w.takeTranscript(read.transcript);
    const int rows = w.grdThis->rows();
    QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, w.grdThis->cellRect(3, calculator::Name).center());
    ASSERT_TRUE(w.Combo2->isVisible());
    pressEachInTheFieldsMenu(w, *w.Combo2, *w.Combo2->lineEdit(), [&] {
        EXPECT_EQ(w.grdThis->rows(), rows);
        EXPECT_EQ(dialogs.messages(), QStringList());
    });
}

namespace {

struct Field {
    const char *test;
    char key;
};

void PrintTo(const Field &f, std::ostream *os) { *os << f.test << ", Ctrl+" << char(std::toupper(f.key)); }

class FieldMenuKeysTest : public DataFolderTest, public ::testing::WithParamInterface<Field>
{
protected:
    void SetUp() override
    {
        if (!VirtualDisplay::available(QStringLiteral("openbox")))
            GTEST_SKIP() << "Xvfb and openbox are not installed (scripts/setup installs them)";
        DataFolderTest::SetUp();
        app::installDataFolder();
    }
};

} // namespace

TEST_P(FieldMenuKeysTest, TheFieldsMenuKeepsItsKeysAndTheProgramStaysOpen)
{
    VirtualDisplay display;
    const QString failed = display.start(QSize(1280, 1024));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    std::map<QString, QString> env = display.childEnvironment();
    env[QStringLiteral("TAVOLIN_CHILD_KEY")] = QString(QLatin1Char(GetParam().key));
    auto child = childprocess::start(QStringLiteral("FieldMenuKeys.DISABLED_") + QString::fromLatin1(GetParam().test), env);
    const QString output = childprocess::finish(*child);
    EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0) << output.toStdString();
}

std::vector<Field> fields()
{
    std::vector<Field> all;
    for (const char *test : {"InTheSearchBox", "InTheCalculatorsTitleBox"})
        for (const Row &row : kRows)
            all.push_back({test, row.key});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldMenuKeysTest, ::testing::ValuesIn(fields()),
                         [](const ::testing::TestParamInfo<Field> &info) {
                             return std::string(info.param.test) + "_Ctrl_" + char(std::toupper(info.param.key));
                         });
