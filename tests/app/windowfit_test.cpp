// Every window of both programs fits the usable area of the screen under a real window manager
// (openbox, xfwm4, icewm, fluxbox on an Xvfb display of the test's own), at 1024 x 768 and 1366 x 768 and
// at 100 % to 150 %: its frame, title bar included, lies on the screen, and each of its buttons can
// be brought into view there (the window scrolls where its contents cannot shrink). The windows
// are opened as a person opens them where that is a click away, the rest directly; the
// registration wizard is left out, as nothing in either program shows it.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "app/show1.h"
#include "app/show2.h"
#include "app/usersetup.h"
#include "calculator/Form1.h"
#include "calculator/Form2.h"
#include "calculator/Form3.h"
#include "catalogue/logger.h"
#include "catalogue/wizard.h"
#include "common/WindowPlacer.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "files/Printerform.h"
#include "files/core/Exports.h"
#include "files/icsselect.h"
#include "platform/ButtonPlus.h"
#include "platform/core/Db.h"
#include "platform/MessageDialog.h"
#include "platform/WindowFit.h"
#include "search/ruvaruzir.h"
#include "search/sugangareadirect.h"
#include "search/timemodal.h"
#include "support/ChildProcess.h"
#include "support/ClientAreaView.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/ScreenPixels.h"
#include "support/ScriptedDialogs.h"
#include "support/VirtualDisplay.h"
#include "timetable/selectsil.h"
#include "timetable/userdefine.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

std::string text(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The frame the window manager has put around the window, as the window system tells it.
QRect frameOnScreen(const QWidget *w)
{
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
}

// Each edge within a pixel of the other's.
bool nearlyEqual(const QRect &a, const QRect &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 && std::abs(a.right() - b.right()) <= 1
           && std::abs(a.bottom() - b.bottom()) <= 1;
}

// The window stands once it is shown, framed by the window manager (unless it has no frame) and
// has not moved or changed its size for a while. Under a loaded machine the window manager may
// take its time: the wait is long, and ends as soon as the window stands.
bool settle(QWidget *w)
{
    const bool frameless = w->windowFlags() & Qt::FramelessWindowHint;
    QElapsedTimer t;
    t.start();
    QRect lastFrame, lastClient, lastOnScreen;
    int still = 0;
    while (t.elapsed() < 60000 && still < 15) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
        const bool framed = w->windowHandle() && w->windowHandle()->isExposed()
                            && (frameless || frameOnScreen(w) != w->geometry());
        if (framed && w->frameGeometry() == lastFrame && w->geometry() == lastClient && frameOnScreen(w) == lastOnScreen)
            ++still;
        else
            still = 0;
        lastFrame = w->frameGeometry();
        lastClient = w->geometry();
        lastOnScreen = frameOnScreen(w);
    }
    return still >= 15;
}

// The frame lies on the usable area in the screen's own pixels, as the X server has them: the
// program's own figures are rounded to its scale, and a row of the frame past the area's edge
// is one a person sees cut off.
void expectFitsInScreenPixels(QWidget *w, const std::string &name)
{
    ScreenPixels x;
    ASSERT_TRUE(x.ready());
    const auto id = xcb_window_t(w->winId());
    const QRect area = x.usableArea(), frame = x.frame(id);
    EXPECT_TRUE(area.contains(frame)) << name << ": frame " << text(frame) << ", usable area " << text(area)
                                      << " in the screen's own pixels";
}

// The frame on the screen's usable area, and every button of the window brought into view there.
void expectFits(QWidget *w)
{
    const std::string name = w->metaObject()->className();
    ASSERT_TRUE(settle(w)) << name << " never stood framed on the screen: frame " << text(frameOnScreen(w))
                           << " (the program's " << text(w->frameGeometry()) << "), client " << text(w->geometry())
                           << ", exposed " << (w->windowHandle() && w->windowHandle()->isExposed());
    const QRect area = w->screen()->availableGeometry();
    const QRect frame = frameOnScreen(w);
    // At a fractional scale the program's figures round the client area and each edge of the
    // frame apart, a pixel either way; the screen's own pixels are held to the area exactly.
    const qreal ratio = w->devicePixelRatioF();
    const QRect rounded = ratio == std::floor(ratio) ? area : area.adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(rounded.contains(frame)) << name << ": frame " << text(frame) << ", usable area " << text(area);
    expectFitsInScreenPixels(w, name);
    // The program knows the frame the window manager gave the window (it fits with it), but for
    // a pixel a fractional scale rounds otherwise.
    EXPECT_TRUE(nearlyEqual(w->frameGeometry(), frame))
        << name << ": the program's frame " << text(w->frameGeometry()) << ", the one on the screen " << text(frame);
    // The contents: the window's own, or what it scrolls.
    QScrollArea *scroll = w->findChild<QScrollArea *>(QStringLiteral("windowfitScroll"));
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (b->window() != w || !b->isVisibleTo(w))
            continue;
        QWidget *root = scroll && scroll->widget()->isAncestorOf(b) ? scroll->widget() : w;
        // What of the button its own frames and the contents' designed edge let be seen; a
        // button they hide whole (the wizard's spare controls beyond its edge) is seen on no
        // screen. A window that is not scrolled is never smaller than its contents' least size.
        QRect part(b->mapTo(root, QPoint(0, 0)), b->size());
        for (QWidget *p = b->parentWidget(); p && p != root; p = p->parentWidget())
            part &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
        part &= root->rect();
        if (part.isEmpty())
            continue;
        if (root != w)
            scroll->ensureVisible(part.center().x(), part.center().y(), part.width() / 2 + 1, part.height() / 2 + 1);
        QCoreApplication::processEvents();
        const QRect button(root->mapToGlobal(part.topLeft()), part.size());
        EXPECT_TRUE(w->geometry().contains(button) && area.contains(button))
            << name << ": button " << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\" at "
            << text(button) << ", window " << text(w->geometry()) << ", usable area " << text(area);
    }
}

template <class T>
void expectFitsWhenShown(const std::function<void()> &open)
{
    bool seen = false;
    onModal<T>(
        [&seen](T &d) {
            seen = true;
            expectFits(&d);
            d.reject();
        },
        QDeadlineTimer(60000));
    open();
    EXPECT_TRUE(seen) << T::staticMetaObject.className();
}

template <class T>
void expectFitsShown(T &window)
{
    window.show();
    expectFits(&window);
    window.close();
}

} // namespace

// In a program of its own on the display: every window opened, measured and closed.
TEST(WindowFitOnScreen, DISABLED_EveryWindow)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    common::WindowPlacer::placeEveryWindow(); // as both programs do at start
    ScriptedDialogs person;
    app::frmDemo w(app::ScreenInfo::primary());
    w.wiring().startupChecks = [] { return true; };
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(settle(&w));
    // The main window: whole on the screen, its title bar buttons with it, normal and maximised;
    // on a screen with less room than its least size the side panel and the timetable scroll on
    // their own.
    for (const bool maximised : {false, true}) {
        if (maximised)
            w.showMaximized();
        ASSERT_TRUE(settle(&w));
        const QRect area = w.screen()->availableGeometry();
        // A maximised window's borders may lie past the screen's edges (icewm puts them there);
        // its client area may not.
        EXPECT_TRUE(area.contains(maximised ? w.geometry() : frameOnScreen(&w)))
            << "main window" << (maximised ? " maximised" : "") << ": frame " << text(frameOnScreen(&w))
            << ", client " << text(w.geometry()) << ", usable area " << text(area);
        if (!maximised)
            expectFitsInScreenPixels(&w, "main window");
        QCoreApplication::processEvents();
        // The panel is taller than a short screen: it scrolls up and down, the window or itself.
        const QRect panel(w.fraOptions->mapToGlobal(QPoint(0, 0)), w.fraOptions->size());
        const QRect across = w.geometry() & area;
        EXPECT_TRUE(panel.left() >= across.left() && panel.right() <= across.right())
            << "the detail panel at " << text(panel) << ", window " << text(w.geometry());
        // What the scroll bars or the wheel bring into view lies above the status strip: the
        // lists' and the timetable's last rows, the window's scroll bar whole, the panel's last
        // button.
        const QStringList hidden = clientarea::unreachable(w);
        EXPECT_TRUE(hidden.isEmpty()) << "main window" << (maximised ? " maximised" : "") << ", client "
                                      << text(w.geometry()) << ":\n" << hidden.join(QLatin1Char('\n')).toStdString();
    }
    w.showNormal();
    ASSERT_TRUE(settle(&w));

    expectFitsWhenShown<search::ruvaruzir>([&w] { QTest::mouseClick(w.ButtonPlus9, Qt::LeftButton); });
    expectFitsWhenShown<search::timemodal>([&w] { QTest::mouseClick(w.ButtonPlus3, Qt::LeftButton); });
    expectFitsWhenShown<search::sugangareadirect>([&w] { QTest::mouseClick(w.ButtonPlus10, Qt::LeftButton); });
    expectFitsWhenShown<timetable::userdefine>([&w] { QTest::mouseClick(w.ButtonPlus4, Qt::LeftButton); });
    expectFitsWhenShown<files::Printerform>([&w] { w.MNUFile[12]->trigger(); });
    expectFitsWhenShown<app::usersetup>([&w] { w.MNUFile[14]->trigger(); });
    {
        wizard wiz(&w);
        expectFitsShown(wiz);
    }
    {
        logger status(&w);
        expectFitsShown(status);
    }
    // 도움말 → How To Use?: the window takes the size of its contents, as far as the screen has it.
    QAction *howToUse = nullptr;
    for (QAction *a : w.mnuhelp->actions())
        if (a->text() == QLatin1String("&How To Use?"))
            howToUse = a;
    ASSERT_NE(howToUse, nullptr);
    bool howToSeen = false;
    onModal<app::show1>(
        [&howToSeen](app::show1 &d) {
            howToSeen = true;
            expectFits(&d);
            const QSize contents = d.sizeHint().boundedTo(d.screen()->availableGeometry().size());
            EXPECT_LE(d.width(), contents.width()) << "How To Use? " << text(d.geometry());
            EXPECT_LE(d.height(), contents.height()) << "How To Use? " << text(d.geometry());
            d.reject();
        },
        QDeadlineTimer(60000));
    howToUse->trigger();
    EXPECT_TRUE(howToSeen);
    {
        app::show2 about(&w);
        expectFitsShown(about);
    }
    {
        files::IcsTerm term;
        files::icsselect calendar(term, w.windowTitle(), &w);
        expectFitsShown(calendar);
    }
    {
        QLineEdit room;
        room.setText(QStringLiteral("실습반"));
        timetable::selectsil chooser(room, &w);
        chooser.setChoices({QStringLiteral("301-461"), QStringLiteral("16-251"), QStringLiteral("83-101")});
        expectFitsShown(chooser);
    }
    {
        // The programs' own message box with a long message.
        QString message;
        for (int i = 0; i < 40; ++i)
            message += QStringLiteral("수강편람을 만들 수 없습니다. 서버의 응답을 확인해 주십시오.\r\n");
        platform::MessageDialog box(&w, message, QStringLiteral("Tavolin"), platform::MsgButtons::OKCancel,
                                    platform::MsgIcon::Exclamation);
        expectFitsShown(box);
    }
    w.close();

    // Pellund.
    calculator::Form1 sheet;
    sheet.Load(QString());
    expectFitsShown(sheet);
    sheet.show();
    expectFitsWhenShown<calculator::Form2>([&sheet] { sheet.MNUFile[0]->trigger(); });
    calculator::Form3 entry(sheet);
    expectFitsShown(entry);
}

namespace {

struct FitScreen {
    QSize screen;
    const char *scale; // "" for none
    const char *manager;
};

void PrintTo(const FitScreen &c, std::ostream *os)
{
    *os << c.manager << ", " << c.screen.width() << " x " << c.screen.height() << (*c.scale ? " at " : "") << c.scale;
}

class WindowFitTest : public DataFolderTest, public ::testing::WithParamInterface<FitScreen>
{
protected:
    void SetUp() override
    {
        const QString manager = QString::fromLatin1(GetParam().manager);
        if (!VirtualDisplay::available(manager))
            GTEST_SKIP() << "Xvfb and " << manager.toStdString() << " are not installed (scripts/setup installs them)";
        DataFolderTest::SetUp();
        app::installDataFolder();
        // A catalogue of one course, whose area the area finder and the settings list and
        // whose import the catalogue status lists.
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '2014-02-01 10:00:00')"));
        db.execute(QStringLiteral(
            "INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, nouse2, wheredong, prof, jungwon, "
            "hyunwon, nouse4, dongzone, nouse3, infobigo, infohak, section) VALUES ('1', '033.001', '001', '대학 글쓰기', "
            "'교양', '3-3-0', '월3-1.5 수3-1.5', ' ', '131-106', '김하늘', 40, 35, '(7,2)(8,2)(9,2)(7,4)(8,4)(9,4)', 'C', "
            "'학문의 기초 - 수량적 분석과 추론', ' ', ' ', 3.7)"));
    }
};

} // namespace

TEST_P(WindowFitTest, EveryWindowFitsTheScreen)
{
    const FitScreen &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    auto child = childprocess::start(QStringLiteral("WindowFitOnScreen.DISABLED_EveryWindow"),
                                     display.childEnvironment(QString::fromLatin1(c.scale)));
    const QString output = childprocess::finish(*child);
    EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0) << output.toStdString();
}

namespace {

// Every screen and scale of the report under openbox; the smallest room for windows (1024 x 768
// at 150 %), the laptop of the report (1366 x 768 at 150 %) and 1024 x 768 at 125 % under the
// other three.
const FitScreen kScreens[] = {
    {{1024, 768}, "", "openbox"},      {{1024, 768}, "1.25", "openbox"}, {{1024, 768}, "1.5", "openbox"},
    {{1366, 768}, "", "openbox"},      {{1366, 768}, "1.25", "openbox"}, {{1366, 768}, "1.5", "openbox"},
    {{1024, 768}, "1.5", "xfwm4"},     {{1366, 768}, "1.5", "xfwm4"},    {{1024, 768}, "1.5", "icewm"},
    {{1366, 768}, "1.5", "icewm"},     {{1024, 768}, "1.5", "fluxbox"},  {{1366, 768}, "1.5", "fluxbox"},
    // 1024 x 768 at 125 %, narrower than the least width too, under the other three.
    {{1024, 768}, "1.25", "xfwm4"},    {{1024, 768}, "1.25", "icewm"},   {{1024, 768}, "1.25", "fluxbox"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<FitScreen> &info) {
                             const FitScreen &c = info.param;
                             QString scale = QString::fromLatin1(c.scale);
                             scale = scale.isEmpty() ? QStringLiteral("100") : QString::number(int(scale.toDouble() * 100));
                             return QStringLiteral("%1_%2x%3_at_%4").arg(QString::fromLatin1(c.manager)).arg(c.screen.width())
                                 .arg(c.screen.height()).arg(scale).toStdString();
                         });
