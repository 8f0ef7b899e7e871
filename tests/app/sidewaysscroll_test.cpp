// The main window on screens narrower than its least width (1366 x 768 at 150 % is 910 x 512 to
// the program, 1024 x 768 at 125 % is 819 x 614), where its client area scrolls sideways: the
// scroll bar that brings takes room from the client area's foot, and whatever it covers, or the
// status strip above it covers, must still be brought into view as on a wide screen.
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/ClientAreaView.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Screen {
    const char *what;
    QSize size; // as the program sees it
    bool sideways;
};

class ClientArea : public LoadedWindowTest, public ::testing::WithParamInterface<Screen>
{
protected:
    app::ScreenInfo screen() const override
    {
        app::ScreenInfo s;
        s.widthPx = GetParam().size.width();
        s.heightPx = GetParam().size.height();
        return s;
    }
    ScriptedDialogs dialogs;
};

void PrintTo(const Screen &s, std::ostream *os) { *os << s.what; }

} // namespace

TEST_P(ClientArea, EveryControlComesIntoViewAboveTheStatusStrip)
{
    QCoreApplication::processEvents();
    auto *sideways = w->findChild<QScrollArea *>(QStringLiteral("canvasScroll"));
    ASSERT_EQ(sideways != nullptr, GetParam().sideways);
    if (sideways) {
        ASSERT_TRUE(sideways->horizontalScrollBar()->isVisible());
    }
    const QStringList faults = clientarea::unreachable(*w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, ClientArea,
                         ::testing::Values(Screen{"1366 x 768 at 150 %", {910, 512}, true},
                                           Screen{"1024 x 768 at 125 %", {819, 614}, true},
                                           Screen{"1024 x 768 at 150 %", {682, 512}, true},
                                           // The same heights with the room for the least width.
                                           Screen{"1366 x 512", {1366, 512}, false},
                                           Screen{"1366 x 614", {1366, 614}, false},
                                           Screen{"1024 x 768", {1024, 768}, false}));
