// Both programs at rest use no processor: once a person stops, in whatever state the windows were
// left (either layout of the main window, its panes scrolled either way, resized, a block's colour
// changed, a pop-up menu closed, the navigator or the print window open; the grade calculator
// with or without a sheet), no window is painted or asked to paint, no timer fires, and none is
// left running on any of the programs' objects to fire later.
#include "app/frmDemo.h"
#include "calculator/Form1.h"
#include "calculator/Pages.h"
#include "calculator/core/Transcript.h"
#include "files/Printerform.h"
#include "map/Navigator.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Counts, for the whole program, the events that make work while nothing happens: a paint, a
// window's request to be painted, a timer's tick; and says which objects they went to.
class Stirring : public QObject
{
public:
    Stirring() { qApp->installEventFilter(this); }
    ~Stirring() override { qApp->removeEventFilter(this); }

    int count() const { return m_count; }
    void clear()
    {
        m_count = 0;
        m_by.clear();
    }
    std::string told() const
    {
        std::string s;
        for (const auto &[who, n] : m_by)
            s += "\n  " + std::to_string(n) + " to " + who.toStdString();
        return s;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const char *what = nullptr;
        switch (event->type()) {
        case QEvent::Paint:
            what = "paint";
            break;
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
            what = "update request";
            break;
        case QEvent::Timer:
            what = "timer tick";
            break;
        default:
            return false;
        }
        ++m_count;
        ++m_by[QStringLiteral("%1 %2 \"%3\"")
                   .arg(QString::fromLatin1(what), QString::fromLatin1(watched->metaObject()->className()),
                        watched->objectName())];
        return false;
    }

private:
    int m_count = 0;
    std::map<QString, int> m_by;
};

// The timers registered on the programs' objects (every window and all it holds, and the
// application's own children), each with its object and interval; empty when none is.
std::string timersRunning()
{
    QSet<QObject *> objects{qApp};
    for (QObject *child : qApp->findChildren<QObject *>())
        objects.insert(child);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        objects.insert(top);
        for (QObject *child : top->findChildren<QObject *>())
            objects.insert(child);
    }
    std::string s;
    for (QObject *object : objects)
        for (const QAbstractEventDispatcher::TimerInfo &timer :
             QAbstractEventDispatcher::instance()->registeredTimers(object))
            s += "\n  every " + std::to_string(timer.interval) + " ms on "
                 + object->metaObject()->className() + " \"" + object->objectName().toStdString() + '"';
    return s;
}

// How long the programs must go without a paint, a request to paint or a timer's tick to be at
// rest: several times anything that repaints or polls as a person would notice.
constexpr int kQuietMs = 3000;

// Serves the events until kQuietMs have gone by in a row in which none of them came, and then
// asks that no timer is left to fire later (one slower than the quiet stretch would not have been
// seen in it). Empty when the programs are at rest; else what kept coming, or what is left
// running. The limit is only against a hang: a program busy for a while comes to rest all the same.
std::string restlessness()
{
    Stirring stirring;
    QElapsedTimer limit, quiet;
    limit.start();
    quiet.start();
    std::string last;
    while (limit.elapsed() < waits::kHangMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (stirring.count() > 0) {
            last = stirring.told();
            stirring.clear();
            quiet.restart();
        } else if (quiet.elapsed() >= kQuietMs) {
            const std::string timers = timersRunning();
            return timers.empty() ? std::string() : "quiet, but timers run:" + timers;
        }
        QThread::msleep(5);
    }
    return "never quiet for " + std::to_string(kQuietMs / 1000) + " s in a row; what came last:" + last;
}

// A person's desktop may blink the text cursor or not; a blinking cursor repaints its field twice
// a second, which is the desktop's doing. The tests look at what the programs do of their own.
class NoBlinkingCursor
{
public:
    NoBlinkingCursor() : m_was(QGuiApplication::styleHints()->cursorFlashTime())
    {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    ~NoBlinkingCursor() { QGuiApplication::styleHints()->setCursorFlashTime(m_was); }

private:
    int m_was;
};

struct Case;

class MainWindowAtRest : public LoadedWindowTest, public ::testing::WithParamInterface<Case>
{
protected:
    app::ScreenInfo screen() const override;

public:
    app::frmDemo &window() { return *w; }
    QScrollArea *board() const { return w->findChild<QScrollArea *>(QStringLiteral("boardScroll")); }
    platform::ButtonPlus *placedBlock() const
    {
        for (platform::ButtonPlus *b : w->timecommand1)
            if (b->isVisibleTo(w->backbox))
                return b;
        return nullptr;
    }
    // The timetable scrolled as far as it goes down, sideways, or both.
    void scroll(bool down, bool sideways)
    {
        ASSERT_NE(board(), nullptr);
        if (down)
            board()->verticalScrollBar()->setValue(board()->verticalScrollBar()->maximum());
        if (sideways)
            board()->horizontalScrollBar()->setValue(board()->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        ASSERT_TRUE(!down || board()->verticalScrollBar()->value() > 0);
        ASSERT_TRUE(!sideways || board()->horizontalScrollBar()->value() > 0);
    }
    // A click on the placed block, its menu drawn by the toolkit and put away with Escape.
    void closeTheBlocksMenu()
    {
        platform::ButtonPlus *block = placedBlock();
        ASSERT_NE(block, nullptr);
        platform::Dialogs *scripted = platform::setDialogs(nullptr);
        bool shown = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&shown] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                shown = true;
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        poll.start();
        QTest::mouseClick(block, Qt::LeftButton);
        poll.stop();
        platform::setDialogs(scripted);
        ASSERT_TRUE(shown);
    }

    NoBlinkingCursor cursor;
    ScriptedDialogs dialogs;
};

struct Case {
    const char *name;
    QSize screen; // as the program sees it
    std::function<void(MainWindowAtRest &)> bring;
    bool inPrintWindow = false; // at rest with the print window open over the main window
};

app::ScreenInfo MainWindowAtRest::screen() const
{
    app::ScreenInfo s;
    s.widthPx = GetParam().screen.width();
    s.heightPx = GetParam().screen.height();
    return s;
}

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const QSize kWide(1920, 1080), kShort(1366, 768), kSmall(910, 512);

const Case kCases[] = {
    {"wide", kWide, [](MainWindowAtRest &) {}},
    {"short_scrolled_down_by_the_window", kShort,
     [](MainWindowAtRest &t) {
         ASSERT_TRUE(t.window().Scrollbar->isVisible());
         t.window().Scrollbar->setValue(2);
     }},
    {"small", kSmall, [](MainWindowAtRest &) {}},
    {"small_scrolled_down", kSmall, [](MainWindowAtRest &t) { t.scroll(true, false); }},
    {"small_scrolled_sideways", kSmall, [](MainWindowAtRest &t) { t.scroll(false, true); }},
    {"small_scrolled_both_ways", kSmall, [](MainWindowAtRest &t) { t.scroll(true, true); }},
    {"small_scrolled_and_back", kSmall,
     [](MainWindowAtRest &t) {
         t.scroll(true, true);
         t.board()->verticalScrollBar()->setValue(0);
         t.board()->horizontalScrollBar()->setValue(0);
     }},
    {"small_scrolled_then_resized", kSmall,
     [](MainWindowAtRest &t) {
         t.scroll(true, true);
         t.window().resize(t.window().width() - 40, t.window().height() - 30);
     }},
    {"small_scrolled_then_a_colour_changed", kSmall,
     [](MainWindowAtRest &t) {
         t.scroll(true, true);
         t.dialogs.answerMenu(0).answerColour(0x40C040);
         QTest::mouseClick(t.placedBlock(), Qt::LeftButton);
         ASSERT_EQ(t.dialogs.pending(), 0u);
     }},
    {"small_scrolled_then_a_pop_up_closed", kSmall,
     [](MainWindowAtRest &t) {
         t.scroll(true, true);
         t.closeTheBlocksMenu();
     }},
    {"small_scrolled_with_the_navigator", kSmall,
     [](MainWindowAtRest &t) {
         t.scroll(true, false);
         map::map2 *navigator = nullptr;
         for (QWidget *top : QApplication::topLevelWidgets())
             if (auto *n = qobject_cast<map::map2 *>(top))
                 navigator = n;
         ASSERT_NE(navigator, nullptr);
         navigator->show();
         ASSERT_TRUE(waits::exposed(navigator));
     }},
    {"small_scrolled_with_the_print_window", kSmall, [](MainWindowAtRest &t) { t.scroll(true, true); }, true},
    {"wide_with_the_print_window", kWide, [](MainWindowAtRest &) {}, true},
};

} // namespace

TEST_P(MainWindowAtRest, NothingIsPaintedAndNoTimerRuns)
{
    w->show();
    ASSERT_TRUE(waits::exposed(w.get()));
    // A course at the timetable's right and low end, under where it scrolls.
    ASSERT_NO_FATAL_FAILURE(addStatisticsFromTheSearchList(QStringLiteral("토9-2")));
    ASSERT_NO_FATAL_FAILURE(GetParam().bring(*this));
    if (!GetParam().inPrintWindow) {
        EXPECT_EQ(restlessness(), "");
        return;
    }
    bool opened = false;
    onModal<files::Printerform>([&opened](files::Printerform &form) {
        opened = true;
        EXPECT_TRUE(waits::exposed(&form));
        EXPECT_EQ(restlessness(), "");
    });
    QTest::mouseClick(w->Buttonprint, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(States, MainWindowAtRest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(CalculatorAtRest, NothingIsPaintedAndNoTimerRuns)
{
    NoBlinkingCursor cursor;
    ScriptedDialogs dialogs;
    calculator::Form1 w;
    w.Load(QString());
    w.show();
    ASSERT_TRUE(waits::exposed(&w));
    const struct {
        const char *what;
        std::function<void()> bring;
    } steps[] = {
        {"an empty sheet", [] {}},
        {"a pasted transcript",
         [&w] {
             const calculator::TranscriptResult read = calculator::parseTranscript(pages::workedBlank());
             ASSERT_TRUE(read.ok());
             w.takeTranscript(read.transcript);
         }},
        {"the title box open over a course",
         [&w] {
             QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, w.grdThis->cellRect(3, calculator::Name).center());
             ASSERT_TRUE(w.Combo2->isVisible());
         }},
        {"the sheet scrolled to its end",
         [&w] {
             QScrollBar *bar = w.grdThis->verticalScrollBar();
             bar->setValue(bar->maximum());
         }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(step.bring());
        EXPECT_EQ(restlessness(), "");
    }
}
