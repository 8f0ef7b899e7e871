// The main window restored from the placement file on screens smaller than the one it was kept
// on: a 1400 x 1000 screen at 150 % (933 x 667 to the program) as the primary one, and beside it
// a 1024 x 768 screen at 125 % (819 x 614), narrower than the window can be made.
#include "app/frmDemo.h"
#include "common/core/DataFolder.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

const bool kScreensChosen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QFile::encodeName(fixturePath(QStringLiteral("screens/150-and-125.json"))));
    return true;
}();

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

struct Kept {
    const char *what;
    // "\Tavolin3.ini" as the last close wrote it (twips: width, height, top, left).
    QByteArray file;
    // The screen the window is to open on.
    const char *screen;
};

class WindowPlacement : public DataFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kScreensChosen);
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            GTEST_SKIP() << "the screens are the offscreen platform's";
        DataFolderTest::SetUp();
        app::installDataFolder();
    }
};

} // namespace

TEST_F(WindowPlacement, RestoredWindowStandsOnTheScreenWithItsMenuBar)
{
    ASSERT_NE(screenNamed(QStringLiteral("primary 1400x1000 at 150%")), nullptr);
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 933, 667));
    ASSERT_EQ(screenNamed(QStringLiteral("second 1024x768 at 125%"))->availableGeometry(), QRect(1400, 0, 819, 614));
    const Kept cases[] = {
        // 1394 x 950 at (3, 20): nearly the whole of the screen at 100 %.
        {"kept at 100 % on the same screen", "\"1\"\r\n0\r\n20910\r\n14250\r\n300\r\n45\r\n", "primary 1400x1000 at 150%"},
        // 1100 x 900 at (1500, 60): on the second screen, wider and higher than it.
        {"kept on the smaller screen", "\"1\"\r\n0\r\n16500\r\n13500\r\n900\r\n22500\r\n", "second 1024x768 at 125%"},
        // At (2600, 100), where no screen is any more.
        {"kept on a screen taken away", "\"1\"\r\n0\r\n15000\r\n9000\r\n1500\r\n39000\r\n", "primary 1400x1000 at 150%"},
        // Nothing kept: the window is centred on a screen narrower than it.
        {"a first start", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", "primary 1400x1000 at 150%"},
    };
    for (const Kept &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        const QString path = common::dataFile(QStringLiteral("\\Tavolin3.ini"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.file);
        }
        auto w = std::make_unique<app::frmDemo>(app::ScreenInfo::primary());
        w->wiring().startupChecks = [] { return true; };
        ASSERT_TRUE(w->Load());
        QCoreApplication::processEvents();

        const QScreen *screen = screenNamed(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(w->screen(), screen);
        const QRect area = screen->availableGeometry();
        const QRect frame = w->frameGeometry();
        // The top-left corner and the File menu are on the screen; so is the whole height,
        // down to the status strip.
        EXPECT_TRUE(area.contains(frame.topLeft())) << frame.x() << "," << frame.y();
        const QRect file(w->menuBar()->mapToGlobal(w->menuBar()->actionGeometry(w->menuBar()->actions().at(0)).topLeft()),
                         w->menuBar()->actionGeometry(w->menuBar()->actions().at(0)).size());
        EXPECT_TRUE(area.contains(file)) << file.x() << "," << file.y();
        EXPECT_LE(frame.bottom(), area.bottom());
        const QRect status(w->picStatus->mapToGlobal(QPoint(0, 0)), w->picStatus->size());
        EXPECT_LE(status.bottom(), area.bottom());
        // The whole width where the screen has it; a screen narrower than the window's least
        // width gets that width from its left edge.
        if (w->minimumWidth() + frame.width() - w->width() <= area.width())
            EXPECT_LE(frame.right(), area.right());
        else
            EXPECT_EQ(w->width(), w->minimumWidth());
        // The file keeps what the last close wrote.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.file);
    }
}
