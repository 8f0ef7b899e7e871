// The main window restored from the placement file on screens smaller than the one it was kept
// on: a 1400 x 1000 screen at 150 % (933 x 667 to the program) as the primary one, and beside it
// a 1024 x 768 screen at 125 % (819 x 614), narrower than the window can be made. Then under a
// real window manager (openbox, xfwm4, icewm or fluxbox on an Xvfb display of the test's own), whose frame
// the window learns only once it is shown: over repeated starts the frame stays wholly on the screen and
// where it was, and the file keeps what the person left.
#include "app/frmDemo.h"
#include "calculator/Form1.h"
#include "common/WindowPlacer.h"
#include "common/core/SettingsFiles.h"
#include "common/core/DataFolder.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/WindowFit.h"
#include "support/ChildProcess.h"
#include "support/Fixtures.h"
#include "support/FrameQuestions.h"
#include "support/LoadedWindow.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/DisplayUnderManager.h"
#include "support/VirtualDisplay.h"
#include "support/WindowStands.h"

#include <QFile>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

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
        EXPECT_LE(status.bottom(), area.bottom()) << qPrintable(QStringLiteral("g %1,%2 %3x%4 canvas %5 st %6").arg(w->x()).arg(w->geometry().y()).arg(w->width()).arg(w->height()).arg(w->canvas->height()).arg(w->picStatus->y()));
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

// ---- under a real window manager: an X display of its own with openbox on it ----

namespace {

// Where a window's client area stood as it was first shown.
class FirstShow : public QObject
{
public:
    QRect client;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            client = static_cast<QWidget *>(watched)->geometry();
        }
        return false;
    }

private:
    bool shown = false;
};

// The main window of a start, loaded, shown and framed under the window manager.
std::unique_ptr<app::frmDemo> startedWindow(FirstShow *shown = nullptr)
{
    auto w = std::make_unique<app::frmDemo>(app::ScreenInfo::primary());
    w->wiring().startupChecks = [] { return true; };
    if (shown)
        w->installEventFilter(shown);
    if (!w->Load())
        return nullptr;
    return w;
}

// One start of the program under the window manager, in a program of its own as a person's
// start would be: the window loads, is shown, and the window manager gives it its frame; then
// (with TAVOLIN_CHILD_RESTORE_FIRST) the window started maximised is restored, (with
// TAVOLIN_CHILD_MOVE_TO "x,y") the window's frame is moved there as a drag would, (with
// TAVOLIN_CHILD_MAXIMISE_AND_RESTORE) maximised and restored, and the window is closed. What the
// window looked like, just before it closed, goes to the file TAVOLIN_CHILD_REPORT: the frame, the client area, the File menu, the status strip and the
// usable area of the window's screen, each as "x y width height" on a line of its own; then the
// client area as the window was shown.
TEST(UnderWindowManager, DISABLED_OneStart)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    common::WindowPlacer::placeEveryWindow(); // as the program does at start
    ScriptedDialogs dialogs;
    FirstShow shown;
    const std::unique_ptr<app::frmDemo> started = startedWindow(&shown);
    ASSERT_TRUE(started);
    app::frmDemo &w = *started;
    ASSERT_TRUE(settle(w)) << "the window never stood framed: " << standing(w);
    if (qEnvironmentVariableIsSet("TAVOLIN_CHILD_RESTORE_FIRST")) {
        ASSERT_TRUE(w.isMaximized());
        w.showNormal();
        ASSERT_TRUE(settle(w) && !w.isMaximized()) << standing(w);
    }
    const QStringList moveTo = qEnvironmentVariable("TAVOLIN_CHILD_MOVE_TO").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (moveTo.size() == 2) {
        w.move(moveTo.at(0).toInt(), moveTo.at(1).toInt());
        ASSERT_TRUE(settle(w));
    }
    if (qEnvironmentVariableIsSet("TAVOLIN_CHILD_MAXIMISE_AND_RESTORE")) {
        w.showMaximized();
        ASSERT_TRUE(settle(w) && w.isMaximized()) << standing(w);
        w.showNormal();
        ASSERT_TRUE(settle(w) && !w.isMaximized()) << standing(w);
    }

    QMenuBar *bar = w.menuBar();
    const QRect fileItem = bar->actionGeometry(bar->actions().at(0));
    const QRect rects[] = {
        w.frameGeometry(),
        w.geometry(),
        QRect(bar->mapToGlobal(fileItem.topLeft()), fileItem.size()),
        QRect(w.picStatus->mapToGlobal(QPoint(0, 0)), w.picStatus->size()),
        w.screen()->availableGeometry(),
        shown.client,
    };
    QFile report(qEnvironmentVariable("TAVOLIN_CHILD_REPORT"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QRect &r : rects)
        report.write(QStringLiteral("%1 %2 %3 %4\n").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toLatin1());
    report.close();
    w.close();
    EXPECT_TRUE(w.isUnloaded());
}

// One start of Pellund under the window manager, as its main() starts it, reported as OneStart
// reports (the sheet's bottom in place of the status strip).
TEST(UnderWindowManager, DISABLED_PellundOneStart)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    common::WindowPlacer::placeEveryWindow();
    ScriptedDialogs dialogs;
    FirstShow shown;
    calculator::Form1 w;
    w.installEventFilter(&shown);
    (new common::WindowPlacer(&w, common::WindowPlacer::Kept::Frame))->start();
    w.Load(QString());
    w.show();
    ASSERT_TRUE(settle(w)) << "the window never stood framed: " << standing(w);
    QMenuBar *bar = w.menuBar();
    const QRect fileItem = bar->actionGeometry(bar->actions().at(0));
    const QRect rects[] = {
        w.windowHandle()->frameGeometry(),
        w.geometry(),
        QRect(bar->mapToGlobal(fileItem.topLeft()), fileItem.size()),
        w.geometry(),
        w.screen()->availableGeometry(),
        shown.client,
    };
    QFile report(qEnvironmentVariable("TAVOLIN_CHILD_REPORT"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QRect &r : rects)
        report.write(QStringLiteral("%1 %2 %3 %4\n").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toLatin1());
}

// The part of a control that its window shows, on the screen.
QRect shownOnScreen(const QWidget *c)
{
    QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
    for (const QWidget *p = c; !p->isWindow() && p->parentWidget();) {
        p = p->parentWidget();
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    }
    return r;
}

// A start in which a person clicks a search result with a room: the campus navigator comes up
// beside the main window, wholly on the screen, and never over the window's menu bar, list tabs
// or lists; where the screen has no room for both side by side, it keeps off the commands.
TEST(UnderWindowManager, DISABLED_NavigatorComesUpBesideTheWindow)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    common::WindowPlacer::placeEveryWindow();
    ScriptedDialogs dialogs;
    const std::unique_ptr<app::frmDemo> started = startedWindow();
    ASSERT_TRUE(started);
    app::frmDemo &w = *started;
    ASSERT_TRUE(w.Checknavi->isChecked());
    ASSERT_TRUE(settle(w)) << "the window never stood framed: " << standing(w);

    platform::Grid &g = *w.grdThis;
    const QString cells[] = {"1234.001", "001", "과목", "교수", "1", "전공", "3", QString(), "301-118", "영역", "40(12)", QString()};
    for (int col = 1; col <= 12; ++col)
        g.setCellText(1, col, cells[col - 1]);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(1, 3).center());
    QWidget *n = w.findChild<QWidget *>(QStringLiteral("map2"));
    ASSERT_NE(n, nullptr) << "no navigator after the click";
    ASSERT_TRUE(settle(*n)) << "the navigator never stood framed: " << standing(*n);
    ASSERT_TRUE(settle(w)) << "the window never stood framed again: " << standing(w);

    const QRect area = w.screen()->availableGeometry();
    const QRect main = w.windowHandle()->frameGeometry();
    const QRect nav = n->windowHandle()->frameGeometry();
    const std::string where = "navigator " + describeRect(nav) + ", main window " + describeRect(main) + ", screen "
                              + describeRect(area);
    EXPECT_TRUE(area.contains(nav)) << "navigator off the screen: " << where;
    EXPECT_TRUE(area.contains(main)) << "main window off the screen: " << where;
    if (main.width() + nav.width() <= area.width()) {
        EXPECT_FALSE(nav.intersects(main)) << "not beside the window: " << where;
    }
    QList<QWidget *> keptFree{w.menuBar(), w.tabTest, w.Area, w.command2, w.command3, w.Checknavi};
    for (QWidget *c : keptFree) {
        const QRect r = shownOnScreen(c);
        EXPECT_FALSE(c->isVisible() && nav.intersects(r))
            << c->objectName().toStdString() << " " << describeRect(r) << " under the " << where;
    }
    w.close();
    EXPECT_TRUE(w.isUnloaded());
}

// What one start showed, in the program's own (scaled) pixels.
struct Shown {
    QRect frame, client, fileMenu, status, area;
    QRect clientShown; // the client area as the window was shown
    int frameQuestions = -1; // the frame questions the start asked its window manager
    QByteArray file; // "\Tavolin3.ini" after the close
    QString failure;
};

// What a test under a window manager starts with: the window manager, the screen, the scale
// ("" for none) and the placement file the last close left.
struct KeptUnderManager {
    const char *what;
    QByteArray file; // as the last close wrote it (twips: width, height, top, left)
    QSize screen;
    const char *scale;
    const char *manager;
    // Records no window could have had, which the close does not keep.
    bool damaged = false;
};

// A window the person moved: where its frame was dragged to, and whether all of it was on the
// screen there.
struct MovedByPerson {
    const char *what;
    QPoint frameTo;
    bool onScreen;
    const char *manager;
};

void PrintTo(const KeptUnderManager &c, std::ostream *os) { *os << c.manager << ", " << c.what; }
void PrintTo(const MovedByPerson &c, std::ostream *os) { *os << c.manager << ", " << c.what; }

template <class Case>
class UnderManager : public DisplayUnderManager<Case>
{
protected:

    void keep(const QByteArray &file)
    {
        QFile f(common::dataFile(QStringLiteral("\\Tavolin3.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
    }

    // One start and close on the display, at the scale given ("" for none).
    Shown start(const VirtualDisplay &display, const QString &scale, const QPoint &moveTo = QPoint(-1, -1),
                const QString &test = QStringLiteral("UnderWindowManager.DISABLED_OneStart"))
    {
        Shown s;
        QTemporaryDir dir;
        const QString reportPath = dir.filePath(QStringLiteral("report"));
        std::map<QString, QString> env = display.childEnvironment(scale);
        env[QStringLiteral("TAVOLIN_CHILD_REPORT")] = reportPath;
        if (moveTo != QPoint(-1, -1))
            env[QStringLiteral("TAVOLIN_CHILD_MOVE_TO")] = QStringLiteral("%1,%2").arg(moveTo.x()).arg(moveTo.y());
        if (m_maximiseAndRestore)
            env[QStringLiteral("TAVOLIN_CHILD_MAXIMISE_AND_RESTORE")] = QStringLiteral("1");
        if (m_restoreFirst)
            env[QStringLiteral("TAVOLIN_CHILD_RESTORE_FIRST")] = QStringLiteral("1");
        FrameQuestions questions(display.display());
        auto child = childprocess::start(test, env);
        const QString output = childprocess::finish(*child);
        s.frameQuestions = questions.asked();
        if (!test.endsWith(QLatin1String("OneStart"))) {
            // The child checked what it saw itself.
            if (child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
                s.failure = output;
            return s;
        }
        QFile report(reportPath);
        if (child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0 || !report.open(QIODevice::ReadOnly)) {
            s.failure = output;
            return s;
        }
        QRect *into[] = {&s.frame, &s.client, &s.fileMenu, &s.status, &s.area, &s.clientShown};
        for (QRect *r : into) {
            const QList<QByteArray> v = report.readLine().trimmed().split(' ');
            if (v.size() == 4)
                *r = QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        }
        QFile f(common::dataFile(QStringLiteral("\\Tavolin3.ini")));
        if (f.open(QIODevice::ReadOnly))
            s.file = f.readAll();
        return s;
    }

    // The next start's window is maximised and restored before it closes; restored before the
    // person moves it.
    bool m_maximiseAndRestore = false;
    bool m_restoreFirst = false;
};

std::string describe(const Shown &s)
{
    auto r = [](const QRect &q) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height()).toStdString();
    };
    return "frame " + r(s.frame) + " client " + r(s.client) + " File menu " + r(s.fileMenu) + " status "
           + r(s.status) + " screen " + r(s.area);
}

// The title bar, the menu bar and the status strip: all on the screen.
void expectWhollyOnScreen(const Shown &s)
{
    EXPECT_GE(s.frame.top(), s.area.top()) << "title bar above the screen: " << describe(s);
    EXPECT_GE(s.frame.left(), s.area.left()) << describe(s);
    EXPECT_TRUE(s.area.contains(s.fileMenu)) << "File menu off the screen: " << describe(s);
    EXPECT_LE(s.status.bottom(), s.area.bottom()) << "status strip below the screen: " << describe(s);
    EXPECT_LE(s.frame.bottom(), s.area.bottom()) << "frame below the screen: " << describe(s);
}

} // namespace

// Each start replays the same placement file on the same display: three starts show whether the
// place holds from one start to the next.
constexpr int kStarts = 3;

using UnderWindowManagerTest = UnderManager<KeptUnderManager>;

TEST_P(UnderWindowManagerTest, WindowStandsOnTheScreenAndStaysOverRepeatedStarts)
{
    const KeptUnderManager &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    keep(c.file);
    std::vector<Shown> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.push_back(start(display, QString::fromLatin1(c.scale)));
        const Shown &s = starts.back();
        ASSERT_TRUE(s.failure.isEmpty()) << s.failure.toStdString();
        SCOPED_TRACE(i + 1);
        expectWhollyOnScreen(s);
        EXPECT_EQ(s.frame, starts.front().frame) << "moved over repeated starts: " << describe(s);
        // Nobody moved the window: the file keeps what it held, or what the first close of
        // a first start (or of a start from records damaged past any window's place) wrote.
        const bool keeps = c.file.startsWith("\"1\"") && !c.damaged;
        EXPECT_EQ(QString::fromLatin1(s.file), QString::fromLatin1(keeps ? c.file : starts.front().file));
        if (c.damaged) {
            EXPECT_FALSE(s.file.contains("E+")) << "the damaged records were written back: " << s.file.toStdString();
        }
    }
}

// The places of the report under every window manager; the rest under openbox.
const KeptUnderManager kKeptPlaces[] = {
    // 946 x 700 at (300, 60): its right edge 222 px past the screen's.
    {"kept partly right of the screen", "\"1\"\r\n0\r\n14190\r\n10500\r\n900\r\n4500\r\n", {1024, 768}, "", "openbox"},
    // 946 x 700 at (300, 400): its bottom 332 px under the screen's.
    {"kept partly below the screen", "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n", {1024, 768}, "", "openbox"},
    // 1100 x 900 at (0, 0): larger than the screen.
    {"kept larger than the screen", "\"1\"\r\n0\r\n16500\r\n13500\r\n0\r\n0\r\n", {1024, 768}, "", "openbox"},
    // 946 x 562 at (20, 2000): far below the screen.
    {"kept far below the screen", "\"1\"\r\n0\r\n14190\r\n8430\r\n30000\r\n300\r\n", {1024, 768}, "", "openbox"},
    {"kept far below the screen, at 150 %", "\"1\"\r\n0\r\n14190\r\n8430\r\n30000\r\n300\r\n", {1024, 768}, "1.5", "openbox"},
    // 946 x 938 at (100, 10), kept at 100 % on a taller screen, started at 125 %.
    {"kept at 100 %, started at 125 %", "\"1\"\r\n0\r\n14190\r\n14070\r\n150\r\n1500\r\n", {1280, 800}, "1.25", "openbox"},
    {"kept at 100 %, started at 125 %", "\"1\"\r\n0\r\n14190\r\n14070\r\n150\r\n1500\r\n", {1280, 800}, "1.25", "xfwm4"},
    {"kept at 100 %, started at 125 %", "\"1\"\r\n0\r\n14190\r\n14070\r\n150\r\n1500\r\n", {1280, 800}, "1.25", "icewm"},
    {"kept larger than the screen", "\"1\"\r\n0\r\n16500\r\n13500\r\n0\r\n0\r\n", {1024, 768}, "", "xfwm4"},
    {"kept larger than the screen", "\"1\"\r\n0\r\n16500\r\n13500\r\n0\r\n0\r\n", {1024, 768}, "", "icewm"},
    // A size of 10^12 twips and a corner of 9 x 10^300: no window's, whatever the screen.
    {"kept damaged past any window's place", "\"1\"\r\n0\r\n1E+12\r\n1E+12\r\n9E+300\r\n0\r\n", {1024, 768}, "",
     "openbox", true},
    // Nothing kept: the window is laid out for the screen and centred.
    {"a first start", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {1024, 768}, "", "openbox"},
    {"a first start", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {1024, 768}, "", "xfwm4"},
    {"a first start", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {1024, 768}, "", "icewm"},
};

// A test's name says the window manager and the case, so that ctest shows which failed.
std::string caseName(const char *manager, const char *what)
{
    std::string name = std::string(manager) + "_";
    for (const char *p = what; *p; ++p)
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))
            name += *p;
        else if (name.back() != '_')
            name += '_';
    while (name.back() == '_')
        name.pop_back();
    return name;
}

// The same for a parameter that names its window manager and its case.
template <class Case>
std::string nameOf(const ::testing::TestParamInfo<Case> &info)
{
    return caseName(info.param.manager, info.param.what);
}

INSTANTIATE_TEST_SUITE_P(Kept, UnderWindowManagerTest, ::testing::ValuesIn(kKeptPlaces),
                         nameOf<KeptUnderManager>);

// A start at another scale with the window left untouched leaves the kept place as it was: the
// next start at the scale it was kept at opens it as before, whole.
using ScaleUnderWindowManagerTest = UnderManager<KeptUnderManager>;

TEST_P(ScaleUnderWindowManagerTest, StartAtAnotherScaleLeavesTheKeptPlace)
{
    const KeptUnderManager &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    keep(c.file);
    const Shown before = start(display, QString());
    ASSERT_TRUE(before.failure.isEmpty()) << before.failure.toStdString();
    ASSERT_EQ(QString::fromLatin1(before.file), QString::fromLatin1(c.file));
    const Shown scaled = start(display, QString::fromLatin1(c.scale));
    ASSERT_TRUE(scaled.failure.isEmpty()) << scaled.failure.toStdString();
    expectWhollyOnScreen(scaled);
    EXPECT_EQ(QString::fromLatin1(scaled.file), QString::fromLatin1(c.file)) << "rewritten at " << c.scale;
    const Shown after = start(display, QString());
    ASSERT_TRUE(after.failure.isEmpty()) << after.failure.toStdString();
    EXPECT_EQ(after.frame, before.frame) << "before " << describe(before) << "; after " << describe(after);
    EXPECT_EQ(after.client, before.client);
}

// 948 x 700 at (200, 30), kept at 100 % on a 1366 x 768 laptop, started once at 150 %.
const KeptUnderManager kScaledStarts[] = {
    {"kept at 100 %, one start at 150 %", "\"1\"\r\n0\r\n14220\r\n10500\r\n450\r\n3000\r\n", {1366, 768}, "1.5", "openbox"},
    {"kept at 100 %, one start at 150 %", "\"1\"\r\n0\r\n14220\r\n10500\r\n450\r\n3000\r\n", {1366, 768}, "1.5", "xfwm4"},
    {"kept at 100 %, one start at 150 %", "\"1\"\r\n0\r\n14220\r\n10500\r\n450\r\n3000\r\n", {1366, 768}, "1.5", "icewm"},
};

INSTANTIATE_TEST_SUITE_P(Scaled, ScaleUnderWindowManagerTest, ::testing::ValuesIn(kScaledStarts),
                         nameOf<KeptUnderManager>);

// A window the person moved opens where they left it, whatever its frame; moved partly off the
// screen, it is brought on and stays there over the starts that follow.
using MovedUnderWindowManagerTest = UnderManager<MovedByPerson>;

TEST_P(MovedUnderWindowManagerTest, MovedWindowOpensWhereItWasLeft)
{
    const MovedByPerson &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start({1024, 768}, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    keep("\"1\"\r\n0\r\n14190\r\n10500\r\n1500\r\n3000\r\n");
    const Shown moved = start(display, QString(), c.frameTo);
    ASSERT_TRUE(moved.failure.isEmpty()) << moved.failure.toStdString();
    ASSERT_EQ(moved.frame.topLeft(), c.frameTo) << describe(moved);
    std::vector<Shown> starts;
    for (int i = 0; i < kStarts - 1; ++i) {
        starts.push_back(start(display, QString()));
        const Shown &s = starts.back();
        ASSERT_TRUE(s.failure.isEmpty()) << s.failure.toStdString();
        SCOPED_TRACE(i + 1);
        expectWhollyOnScreen(s);
        if (c.onScreen) {
            EXPECT_EQ(s.frame, moved.frame) << describe(s);
        }
        EXPECT_EQ(s.frame, starts.front().frame) << "moved over repeated starts: " << describe(s);
        EXPECT_EQ(QString::fromLatin1(s.file), QString::fromLatin1(moved.file));
    }
}

// Maximised and restored, a window the person moved comes back where the person put it, even
// partly past the screen's edges, and the close keeps that place, as a close without the
// maximise does.
TEST_P(MovedUnderWindowManagerTest, MaximisedAndRestoredMovedWindowStaysWhereItWasPut)
{
    const MovedByPerson &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start({1024, 768}, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    const QByteArray kept = "\"1\"\r\n0\r\n14190\r\n10500\r\n1500\r\n3000\r\n";
    keep(kept);
    const Shown moved = start(display, QString(), c.frameTo);
    ASSERT_TRUE(moved.failure.isEmpty()) << moved.failure.toStdString();
    ASSERT_EQ(moved.frame.topLeft(), c.frameTo) << describe(moved);
    keep(kept);
    m_maximiseAndRestore = true;
    const Shown restored = start(display, QString(), c.frameTo);
    ASSERT_TRUE(restored.failure.isEmpty()) << restored.failure.toStdString();
    EXPECT_EQ(restored.frame, moved.frame) << "restored: " << describe(restored) << "; moved: " << describe(moved);
    EXPECT_EQ(QString::fromLatin1(restored.file), QString::fromLatin1(moved.file));
}

// Started maximised and restored, the window is fitted once; then the person moves it, and it
// stays where the person put it, partly past the screen's edges too, and the close keeps that
// place, as for a window started normal.
TEST_P(MovedUnderWindowManagerTest, WindowStartedMaximisedStaysWhereItIsMovedAfterTheRestore)
{
    const MovedByPerson &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start({1024, 768}, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    keep("\"1\"\r\n0\r\n14190\r\n10500\r\n1500\r\n3000\r\n");
    const Shown moved = start(display, QString(), c.frameTo);
    ASSERT_TRUE(moved.failure.isEmpty()) << moved.failure.toStdString();
    ASSERT_EQ(moved.frame.topLeft(), c.frameTo) << describe(moved);
    keep("\"1\"\r\n2\r\n14190\r\n10500\r\n1500\r\n3000\r\n");
    m_restoreFirst = true;
    const Shown restored = start(display, QString(), c.frameTo);
    ASSERT_TRUE(restored.failure.isEmpty()) << restored.failure.toStdString();
    // Restored at its designed size, which the placement of the normal start need not have.
    EXPECT_EQ(restored.frame.topLeft(), c.frameTo) << "started maximised: " << describe(restored);
    // The close keeps the place, a normal window's: state, then width, height, top and left.
    const QList<QByteArray> kept = restored.file.split('\n'), keptNormal = moved.file.split('\n');
    ASSERT_GE(kept.size(), 6) << restored.file.toStdString();
    ASSERT_GE(keptNormal.size(), 6) << moved.file.toStdString();
    EXPECT_EQ(kept.at(1), keptNormal.at(1));
    EXPECT_EQ(kept.at(4), keptNormal.at(4)) << restored.file.toStdString();
    EXPECT_EQ(kept.at(5), keptNormal.at(5)) << restored.file.toStdString();
}

const MovedByPerson kMoves[] = {
    {"moved to the top-left", {40, 60}, true, "openbox"},
    {"moved partly below the screen", {40, 500}, false, "openbox"},
};

INSTANTIATE_TEST_SUITE_P(Moved, MovedUnderWindowManagerTest, ::testing::ValuesIn(kMoves),
                         nameOf<MovedByPerson>);

// A window manager that lists the frame question as supported and never answers it for a window
// not yet shown (fluxbox) is waited for at one start at most: the frame it gave is kept after the
// placement, and every later start counts it at once, showing the window where it then stays.
using KeptFrameUnderWindowManagerTest = UnderManager<KeptUnderManager>;

TEST_P(KeptFrameUnderWindowManagerTest, LaterStartsShowTheWindowAtOnceWhereItStays)
{
    const KeptUnderManager &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    keep(c.file);
    const qreal scale = *c.scale ? QString::fromLatin1(c.scale).toDouble() : 1.0;
    std::vector<Shown> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.push_back(start(display, QString::fromLatin1(c.scale)));
        const Shown &s = starts.back();
        ASSERT_TRUE(s.failure.isEmpty()) << s.failure.toStdString();
        SCOPED_TRACE(i + 1);
        expectWhollyOnScreen(s);
        // The placement as the person left it, then the window manager's name and the frame it
        // gave (left, top, right, bottom), in the screen's own pixels.
        QList<QByteArray> records;
        for (const QByteArray &line : s.file.split('\n'))
            if (!line.trimmed().isEmpty())
                records << line.trimmed();
        if (c.file.startsWith("\"1\"")) {
            EXPECT_TRUE(s.file.startsWith(c.file)) << "the placement was rewritten: " << s.file.toStdString();
        }
        EXPECT_EQ(records.size(), 11) << "no frame kept: " << s.file.toStdString();
        if (records.size() == 11) {
            EXPECT_EQ(records[6], QByteArray("\"Fluxbox\""));
            const int told[] = {s.client.left() - s.frame.left(), s.client.top() - s.frame.top(),
                                s.frame.right() - s.client.right(), s.frame.bottom() - s.client.bottom()};
            for (int edge = 0; edge < 4; ++edge)
                EXPECT_LT(std::abs(records[7 + edge].toInt() / scale - told[edge]), 1.0)
                    << "edge " << edge << " kept " << records[7 + edge].toStdString() << ", " << describe(s);
        }
        ASSERT_GE(s.frameQuestions, 0) << "the frame questions could not be watched";
        if (i == 0) {
            // Nothing kept yet: this start asks, and the watcher sees it.
            EXPECT_GT(s.frameQuestions, 0) << "no frame question seen at the start that had to ask";
            continue;
        }
        // A start that asks waits for the answer that never comes.
        EXPECT_EQ(s.frameQuestions, 0) << "the start asked the window manager the frame question and waited for its answer";
        EXPECT_TRUE(nearlyEqual(s.clientShown, s.client))
            << "moved after it was shown from " << describeRect(s.clientShown) << ": " << describe(s);
        EXPECT_EQ(s.frame, starts[1].frame) << "moved over repeated starts: " << describe(s);
        EXPECT_EQ(QString::fromLatin1(s.file), QString::fromLatin1(starts.front().file));
    }
}

// A start kept maximised, closed maximised, keeps the frame a normal window gets: the frame a
// window manager gives a maximised window (fluxbox draws no borders round it) would make the next
// normal start fit the window for borders it does not get.
using KeptMaximisedUnderWindowManagerTest = UnderManager<KeptUnderManager>;

TEST_P(KeptMaximisedUnderWindowManagerTest, AStartKeptMaximisedKeepsTheNormalWindowsFrame)
{
    const KeptUnderManager &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    keep(c.file);
    const Shown normal = start(display, QString::fromLatin1(c.scale));
    ASSERT_TRUE(normal.failure.isEmpty()) << normal.failure.toStdString();
    QList<QByteArray> records = normal.file.split('\n');
    ASSERT_GE(records.size(), 11) << "no frame kept: " << normal.file.toStdString();
    // The same placement, kept maximised.
    records[1] = "2\r";
    keep(records.join('\n'));
    const Shown maximised = start(display, QString::fromLatin1(c.scale));
    ASSERT_TRUE(maximised.failure.isEmpty()) << maximised.failure.toStdString();
    const QList<QByteArray> kept = maximised.file.split('\n');
    ASSERT_GE(kept.size(), 11) << "no frame kept: " << maximised.file.toStdString();
    EXPECT_EQ(kept.at(1).trimmed(), QByteArray("2")) << maximised.file.toStdString();
    EXPECT_EQ(QString::fromLatin1(kept.mid(6, 5).join(' ')), QString::fromLatin1(records.mid(6, 5).join(' ')))
        << "kept maximised: " << maximised.file.toStdString() << "; kept normal: " << normal.file.toStdString();
}

// The placements of kUnansweredQuestion below, kept under fluxbox, which leaves the frame
// question unanswered.
const KeptUnderManager kKeptMaximised[] = {
    {"kept partly below the screen", "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n", {1024, 768}, "", "fluxbox"},
    {"kept larger than the screen, at 150 %", "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n", {1366, 768}, "1.5",
     "fluxbox"},
};

INSTANTIATE_TEST_SUITE_P(Maximised, KeptMaximisedUnderWindowManagerTest, ::testing::ValuesIn(kKeptMaximised),
                         nameOf<KeptUnderManager>);

const KeptUnderManager kUnansweredQuestion[] = {
    {"kept partly below the screen", "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n", {1024, 768}, "", "fluxbox"},
    {"kept larger than the screen, at 150 %", "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n", {1366, 768}, "1.5",
     "fluxbox"},
    {"a first start", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {1024, 768}, "", "fluxbox"},
};

INSTANTIATE_TEST_SUITE_P(Unanswered, KeptFrameUnderWindowManagerTest, ::testing::ValuesIn(kUnansweredQuestion),
                         nameOf<KeptUnderManager>);

// A kept frame is a guess: where the window manager gives another frame (fluxbox after its
// style changed to a taller title bar and a thicker border) or the file holds one no window
// manager draws, the window still opens where a start with the placement alone opens it, its title
// bar on the screen, and the close keeps the placement and the frame the window really got.
struct OtherFrameKept {
    const char *what;
    QByteArray placement; // records 1 to 6 as the file holds them
    QSize screen;
    const char *scale;
    QByteArray frame; // records 7 to 11 as the file holds them
    QByteArray style; // fluxbox's style resources over its own; "" for its own
    const char *manager;
};

void PrintTo(const OtherFrameKept &c, std::ostream *os) { *os << c.manager << ", " << c.what; }

using StaleFrameUnderWindowManagerTest = UnderManager<OtherFrameKept>;

TEST_P(StaleFrameUnderWindowManagerTest, TheFrameGivenCorrectsTheFrameKept)
{
    const OtherFrameKept &c = GetParam();
    VirtualDisplay display;
    display.setFluxboxStyle(c.style);
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    const QByteArray &placement = c.placement;
    keep(placement);
    const Shown alone = start(display, QString::fromLatin1(c.scale));
    ASSERT_TRUE(alone.failure.isEmpty()) << alone.failure.toStdString();
    expectWhollyOnScreen(alone);

    keep(placement + c.frame);
    for (int i = 0; i < 2; ++i) {
        const Shown s = start(display, QString::fromLatin1(c.scale));
        ASSERT_TRUE(s.failure.isEmpty()) << s.failure.toStdString();
        SCOPED_TRACE(i + 1);
        expectWhollyOnScreen(s);
        EXPECT_EQ(s.frame, alone.frame) << "with the placement alone " << describe(alone) << "; with the frame kept "
                                        << describe(s);
        EXPECT_EQ(s.client, alone.client);
        EXPECT_EQ(QString::fromLatin1(s.file), QString::fromLatin1(alone.file)) << "the close kept another place or frame";
    }
}

// 946 x 700 at (300, 400): its bottom under the screen's, so that the fit counts the frame.
const QByteArray kPartlyBelow = "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n";
const QByteArray kFirstStart = "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
const QByteArray kThinnerFrame = "\"Fluxbox\"\r\n1\r\n20\r\n1\r\n4\r\n";
const QByteArray kTallerStyle = "window.title.height: 40\nwindow.borderWidth: 6\n";

const OtherFrameKept kOtherFramesKept[] = {
    {"kept partly below, under a style with a thinner frame", kPartlyBelow, {1024, 768}, "", kThinnerFrame, kTallerStyle, "fluxbox"},
    {"a first start, under a style with a thinner frame", kFirstStart, {1366, 768}, "", kThinnerFrame, kTallerStyle, "fluxbox"},
    {"a first start at 150 %, under a style with a thinner frame", kFirstStart, {1366, 768}, "1.5", kThinnerFrame, kTallerStyle, "fluxbox"},
    {"kept partly below at 150 %, under a style with a thinner frame", kPartlyBelow, {1366, 768}, "1.5", kThinnerFrame, kTallerStyle, "fluxbox"},
    {"kept with every edge 400", kPartlyBelow, {1024, 768}, "", "\"Fluxbox\"\r\n400\r\n400\r\n400\r\n400\r\n", "", "fluxbox"},
    {"kept with every edge 500", kPartlyBelow, {1024, 768}, "", "\"Fluxbox\"\r\n500\r\n500\r\n500\r\n500\r\n", "", "fluxbox"},
    {"kept with every edge 1000", kPartlyBelow, {1024, 768}, "", "\"Fluxbox\"\r\n1000\r\n1000\r\n1000\r\n1000\r\n", "", "fluxbox"},
    {"kept with every edge 4000", kPartlyBelow, {1024, 768}, "", "\"Fluxbox\"\r\n4000\r\n4000\r\n4000\r\n4000\r\n", "", "fluxbox"},
};

INSTANTIATE_TEST_SUITE_P(StaleFrame, StaleFrameUnderWindowManagerTest, ::testing::ValuesIn(kOtherFramesKept),
                         nameOf<OtherFrameKept>);

// A frame kept under fluxbox counts only while fluxbox runs: under a window manager that answers,
// the start asks it as ever, and the close keeps the placement alone.
using OtherFrameUnderWindowManagerTest = UnderManager<KeptUnderManager>;

TEST_P(OtherFrameUnderWindowManagerTest, AFrameKeptUnderAnotherWindowManagerIsLeftOut)
{
    const KeptUnderManager &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    // A frame no window manager of the tests gives, so that counting it would show.
    keep(c.file + "\"Fluxbox\"\r\n9\r\n50\r\n9\r\n9\r\n");
    const Shown s = start(display, QString::fromLatin1(c.scale));
    ASSERT_TRUE(s.failure.isEmpty()) << s.failure.toStdString();
    expectWhollyOnScreen(s);
    EXPECT_TRUE(nearlyEqual(s.clientShown, s.client))
        << "moved after it was shown from " << describeRect(s.clientShown) << ": " << describe(s);
    EXPECT_EQ(QString::fromLatin1(s.file), QString::fromLatin1(c.file));
}

const KeptUnderManager kOtherManagers[] = {
    {"kept partly below the screen", "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n", {1024, 768}, "", "openbox"},
};

INSTANTIATE_TEST_SUITE_P(OtherManager, OtherFrameUnderWindowManagerTest, ::testing::ValuesIn(kOtherManagers),
                         nameOf<KeptUnderManager>);

// Pellund keeps no place of its own, and under a window manager that never answers the frame
// question it waits at one start at most: it counts the frame Tavolin kept for its main window
// (never writing Tavolin's file), else the one it kept itself at its first start. Under a window
// manager that answers, nothing is kept.
using PellundUnderWindowManagerTest = UnderManager<KeptUnderManager>;

TEST_P(PellundUnderWindowManagerTest, StartsShowTheWindowAtOnceWithAFrameKept)
{
    const KeptUnderManager &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    keep(c.file);
    const bool unanswered = QByteArray(c.manager) == "fluxbox";
    const bool keptByTavolin = c.file.contains("Fluxbox");
    QFile own(common::dataFile(common::kCalculatorFrameFile));
    for (int i = 0; i < kStarts; ++i) {
        const Shown s = start(display, QString::fromLatin1(c.scale), QPoint(-1, -1),
                              QStringLiteral("UnderWindowManager.DISABLED_PellundOneStart"));
        ASSERT_TRUE(s.failure.isEmpty()) << s.failure.toStdString();
        SCOPED_TRACE(i + 1);
        expectWhollyOnScreen(s);
        EXPECT_EQ(s.file, c.file) << "Tavolin's placement file was written";
        if (!unanswered || keptByTavolin) {
            EXPECT_FALSE(own.exists()) << "a frame kept where none was needed: "
                                       << (own.open(QIODevice::ReadOnly) ? own.readAll().toStdString() : std::string());
            own.close();
        } else {
            ASSERT_TRUE(own.open(QIODevice::ReadOnly)) << "no frame kept";
            const QList<QByteArray> records = own.readAll().trimmed().split('\n');
            own.close();
            ASSERT_EQ(records.size(), 5);
            EXPECT_EQ(records[0].trimmed(), QByteArray("\"Fluxbox\""));
            const int told[] = {s.client.left() - s.frame.left(), s.client.top() - s.frame.top(),
                                s.frame.right() - s.client.right(), s.frame.bottom() - s.client.bottom()};
            for (int edge = 0; edge < 4; ++edge)
                EXPECT_EQ(records[1 + edge].trimmed().toInt(), told[edge]) << "edge " << edge << ", " << describe(s);
        }
        ASSERT_GE(s.frameQuestions, 0) << "the frame questions could not be watched";
        if (unanswered && (i > 0 || keptByTavolin)) {
            // A start that asks waits for the answer that never comes.
            EXPECT_EQ(s.frameQuestions, 0)
                << "the start asked the window manager the frame question and waited for its answer";
        } else {
            // Nothing kept, or a window manager that answers: the start asks, and the watcher sees it.
            EXPECT_GT(s.frameQuestions, 0) << "no frame question seen at a start that had to ask";
        }
    }
}

const KeptUnderManager kPellundStarts[] = {
    // The frame fluxbox gives a main window here, as Tavolin keeps it.
    {"frame kept by Tavolin", "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n\"Fluxbox\"\r\n1\r\n20\r\n1\r\n4\r\n",
     {1024, 768}, "", "fluxbox"},
    {"no frame kept", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {1024, 768}, "", "fluxbox"},
    {"no frame kept", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {1024, 768}, "", "openbox"},
};

INSTANTIATE_TEST_SUITE_P(Pellund, PellundUnderWindowManagerTest, ::testing::ValuesIn(kPellundStarts),
                         nameOf<KeptUnderManager>);

// The campus navigator brought up by a click on a search result, over repeated starts on a
// 1366 x 768 screen, each start opening where the last close left the window (the first one
// centred).
struct NavigatorStarts {
    const char *what;
    const char *scale;
    const char *manager;
};

void PrintTo(const NavigatorStarts &c, std::ostream *os) { *os << c.manager << ", " << c.what; }

using NavigatorUnderWindowManagerTest = UnderManager<NavigatorStarts>;

TEST_P(NavigatorUnderWindowManagerTest, NavigatorComesUpBesideTheWindowAtEveryStart)
{
    const NavigatorStarts &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start({1366, 768}, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    keep("\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    for (int i = 0; i < 4; ++i) {
        const Shown s = start(display, QString::fromLatin1(c.scale), QPoint(-1, -1),
                              QStringLiteral("UnderWindowManager.DISABLED_NavigatorComesUpBesideTheWindow"));
        EXPECT_TRUE(s.failure.isEmpty()) << "start " << i + 1 << ": " << s.failure.toStdString();
    }
}

const NavigatorStarts kNavigatorStarts[] = {
    {"at 100 %", "", "openbox"}, {"at 150 %", "1.5", "openbox"}, {"at 100 %", "", "xfwm4"},
    {"at 150 %", "1.5", "xfwm4"}, {"at 100 %", "", "icewm"},     {"at 150 %", "1.5", "icewm"},
    {"at 100 %", "", "fluxbox"},  {"at 150 %", "1.5", "fluxbox"},
};

INSTANTIATE_TEST_SUITE_P(Navigator, NavigatorUnderWindowManagerTest, ::testing::ValuesIn(kNavigatorStarts),
                         nameOf<NavigatorStarts>);
