// The main window driven headless: first start, layout by screen height, scrolling, the busy
// rule and deferred actions, closing, the placement file and the list columns.
#include "app/core/Install.h"
#include "app/core/Shell.h"
#include "app/core/Startup.h"
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "common/core/SettingsRecords.h"
#include "files/Printerform.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/Widgets.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabBar>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QFontDatabase>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using app::frmDemo;
using app::ScreenInfo;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

ScreenInfo screen(double heightPx, double twipsPerPixel = 15)
{
    ScreenInfo s;
    s.widthPx = 1920;
    s.heightPx = heightPx;
    s.twipsPerPixelX = s.twipsPerPixelY = twipsPerPixel;
    return s;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits until the deferred action has ticked n more times: long enough to have run, had it
// not been waiting. A tick runs the action before the wait sees it.
void waitTicks(app::DeferredAction &timer, int n)
{
    int ticks = 0;
    const QMetaObject::Connection c =
        QObject::connect(&timer, &app::DeferredAction::ticked, [&ticks] { ++ticks; });
    const bool ticked = waits::until([&ticks, n] { return ticks >= n; });
    QObject::disconnect(c);
    ASSERT_TRUE(ticked) << "the deferred action " << timer.objectName().toStdString() << " stopped ticking";
}

// A fill under way: the record set it reads, three records, the first one current.
struct RunningFill {
    explicit RunningFill(const QString &folder)
    {
        db = platform::Database::create(folder + QStringLiteral("/fill.db"), QStringLiteral("pw"));
        db.execute(QStringLiteral("CREATE TABLE t (n INTEGER)"));
        for (int n = 1; n <= 3; ++n)
            db.execute(QStringLiteral("INSERT INTO t VALUES (%1)").arg(n));
        rs = db.openRecordset(QStringLiteral("SELECT * FROM t"));
    }
    // The record the fill would read next; 3 once it was stopped.
    int current() const { return rs.value(QStringLiteral("n")).toInt(); }
    platform::Database db;
    platform::RecordSet rs;
};

// Each test starts with an empty data folder of its own.
class FrmDemoTest : public DataFolderTest
{
protected:
    void TearDown() override
    {
        platform::setPumpHook({});
        DataFolderTest::TearDown();
    }

    // An installed data folder and a window started on a screen of the given height.
    std::unique_ptr<frmDemo> start(double heightPx)
    {
        app::installDataFolder();
        auto w = std::make_unique<frmDemo>(screen(heightPx));
        // The window alone: the start-up's checks (update page, catalogue) have tests of their own.
        w->wiring().startupChecks = [] { return true; };
        EXPECT_TRUE(w->Load());
        return w;
    }

    QString file(const char *name) const { return common::dataFile(QString::fromUtf8(name)); }
};

const QString kRetryText = QStringLiteral(
    "Tavolin을 처음 설치한 상태에서 필요한 파일을 엑세스할 수 없습니다.\r\n\r\n"
    "Tavolin이 데이터 파일을 엑세스할 수 없어 더 이상 작업을 진행할 수 없습니다.\r\n\r\n"
    "다시 한 번 Tavolin 초기화를 시도해 보시겠습니까? (문제가 반복될 경우 Tavolin을 관리자 권한으로 실행해 보세요.)");

// The navigator in its small layout, border and caption counted.
constexpr QSize kSmallNavigator(366, 239);

} // namespace

TEST_F(FrmDemoTest, FirstStartPutsEverySettingsFileInPlaceAndShowsTheReadyWindow)
{
    ScriptedDialogs dialogs; // any message box would fail the test
    auto w = start(1080);
    for (const QString &f : common::requiredSettingsFiles()) {
        EXPECT_TRUE(QFile::exists(common::dataFile(f))) << f.toStdString();
        EXPECT_FALSE(QFile::exists(common::dataFile(common::templateName(f)))) << f.toStdString();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavolin 1.6B"));
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_EQ(w->picStatus->text(), app::readyText());
    EXPECT_EQ(w->windowHeightTwips(), 14070);
    EXPECT_EQ(common::readColours(), common::defaultColours());
    EXPECT_EQ(w->state().colortable[0], 33023);
    EXPECT_EQ(w->tabTest->count(), 3);
    EXPECT_EQ(w->tabTest->currentIndex(), 0);
    // Every free block, placed-course or preview, has the free colour; the placed-course
    // blocks write in dark grey.
    EXPECT_EQ(w->timecommand1[64]->themeColor(), 14737632);
    EXPECT_EQ(w->timecommand1[64]->foreColor(), 0x404040);
    EXPECT_EQ(w->state().board.block(64).colour, 14737632);
    EXPECT_EQ(w->timecommand1[70]->themeColor(), 14737632);
    EXPECT_EQ(w->timecommand1[1]->parentWidget(), w->backbox);
    EXPECT_EQ(w->grdthis2->parentWidget(), w->backbox);
    EXPECT_EQ(w->grdthis2->pos(), QPoint(0, 0));

    // The next start finds the five files and asks nothing.
    w->close();
    ASSERT_TRUE(w->isUnloaded());
    const QByteArray colours = readAll(file("\\TavolinC.ini"));
    auto again = start(1080);
    EXPECT_EQ(readAll(file("\\TavolinC.ini")), colours);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmDemoTest, MissingFileAndTemplateBringTheRetryQuestion)
{
    // Nothing installed: the first pass fails; on OK the next pass finds the templates.
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    platform::setPumpHook([&] {
        if (dialogs.calls().size() == 1)
            common::installTemplates();
        QCoreApplication::processEvents();
    });
    frmDemo w(screen(1080));
    w.wiring().startupChecks = [] { return true; };
    EXPECT_TRUE(w.Load());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const DialogCall &c = dialogs.calls()[0];
    EXPECT_EQ(c.text, kRetryText);
    EXPECT_EQ(c.title, QStringLiteral("Tavolin"));
    EXPECT_EQ(c.buttons, MsgButtons::OKCancel);
    EXPECT_EQ(c.icon, MsgIcon::None);
    EXPECT_TRUE(QFile::exists(file("\\Tavolin3.ini")));
}

TEST_F(FrmDemoTest, RefusingTheRetryOrTheDisplayQuestionEndsWithoutAWindow)
{
    const QString dpiText = QStringLiteral(
        "이 컴퓨터에서는 사용자 지정 텍스트 크기(DPI) 설정이 Windows 표준과 달라, Tavolin의 화면 출력에 오류가 "
        "발생합니다.\r\n\r\n디스플레이 - DPI 설정에서 DPI 값을 100%(기본값)으로 변경해 주십시오.\r\n\r\n"
        "화면 출력에 오류가 생기지만, 그래도 Tavolin을 지금 실행하시겠습니까?");
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbCancel);
        frmDemo w(screen(1080));
        w.wiring().startupChecks = [] { return true; };
        EXPECT_FALSE(w.Load());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList{kRetryText});
    }
    {
        // At 120 dots per inch the display question comes first; Cancel touches no file.
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbCancel);
        app::installDataFolder();
        frmDemo w(screen(1080, 12));
        w.wiring().startupChecks = [] { return true; };
        EXPECT_FALSE(w.Load());
        EXPECT_FALSE(w.isVisible());
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, dpiText);
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Tavolin"));
        EXPECT_EQ(dialogs.calls()[0].buttons, MsgButtons::OKCancel);
        EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::None);
        EXPECT_FALSE(QFile::exists(file("\\Tavolin.ini")));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        frmDemo w(screen(1080, 12));
        w.wiring().startupChecks = [] { return true; };
        EXPECT_TRUE(w.Load());
        EXPECT_EQ(w.statustext(), app::readyText());
    }
}

TEST_F(FrmDemoTest, LayoutFollowsTheScreenHeight)
{
    struct Case {
        double h;
        int heightTwips;
        int widthTwips;
        bool scrollbar;
        int scrollbarHeight;
        bool wheel;
        bool listup;
    } cases[] = {
        {1080, 14070, 14190, false, 655, false, false},
        {964, 14070, 14190, false, 655, false, false},
        {900, 11070, 14460, true, 655, true, true},
        {767, 11070, 14460, true, 655, true, true},
        {720, 8430, 14460, true, 655 - 178, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.h);
        ScriptedDialogs dialogs;
        auto w = start(c.h);
        EXPECT_EQ(w->windowHeightTwips(), c.heightTwips);
        EXPECT_EQ(w->windowWidthTwips(), c.widthTwips);
        EXPECT_EQ(w->Scrollbar->isVisible(), c.scrollbar);
        if (c.scrollbar) {
            EXPECT_EQ(w->Scrollbar->x(), 920);
        }
        EXPECT_EQ(w->Scrollbar->height(), c.scrollbarHeight);
        EXPECT_EQ(w->wheelHookInstalled(), c.wheel);
        EXPECT_EQ(w->listup1->isVisible(), c.listup);
        EXPECT_FALSE(w->listdown1->isVisible());
        // The changes both layouts share.
        EXPECT_EQ(w->gridtop, -112);
        EXPECT_EQ(w->screenmode, 1280);
        EXPECT_EQ(w->grdThis->height(), 74 + 200);
        EXPECT_EQ(w->sstab->height(), 101 + 200);
        EXPECT_EQ(w->backbox->y(), 104 + 200);
        EXPECT_EQ(w->fraOptions->height(), 860);
        EXPECT_EQ(w->Labeljungwon->y(), 3120 / 15);
        EXPECT_TRUE(w->Labeljungwon->isVisible());
        EXPECT_EQ(w->labelbigo2->y(), 3480 / 15);
        EXPECT_EQ(w->command2->y(), 4200 / 15);
        EXPECT_EQ(w->ButtonPlus12->y(), 5640 / 15);
        EXPECT_EQ(w->FramePlus1->height(), 5505 / 15);
        EXPECT_TRUE(w->ButtonPlus7->isVisible());
        EXPECT_EQ(w->ad1->y(), 12170 / 15);
        EXPECT_EQ(w->Checknavi->y(), w->Labelwhere->y() - 1);
        EXPECT_TRUE(w->Checknavi->isChecked());
        EXPECT_EQ(w->Label15->y(), w->Labelbigo->y() + w->Labelbigo->height() + 3);
        EXPECT_EQ(w->minimumWidth() + 16, app::kMinTrackWidth);
        EXPECT_EQ(w->maximumHeight() + 38, app::kMaxTrackHeight);
        w->close();
        // The next case starts as a first start would, not from this window's placement.
        QFile::remove(file("\\Tavolin3.ini"));
        common::installTemplates();
    }
}

TEST_F(FrmDemoTest, SearchConditionsFrameStandsBelowTheCourseWithoutOverlaps)
{
    for (double h : {1080.0, 900.0}) {
        SCOPED_TRACE(h);
        ScriptedDialogs dialogs;
        auto w = start(h);
        QGroupBox *frame = w->Check1->parentWidget() ? qobject_cast<QGroupBox *>(w->Check1->parentWidget()) : nullptr;
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->title(), QStringLiteral("수강편람 조건 설정"));
        EXPECT_EQ(frame->parentWidget(), w->fraOptions);
        // From the top: the area box, its tick with the finder at the row's right end, the
        // listing, the time-slot picker and its tick, the RUVAR UZIR! settings and their tick.
        const QList<QWidget *> order = {w->Combo1, w->Check1, w->ButtonPlus2, w->ButtonPlus3,
                                        w->Check2, w->ButtonPlus9, w->Check6};
        for (int i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(order[i]->objectName().toStdString());
            EXPECT_EQ(order[i]->parentWidget(), frame);
            EXPECT_TRUE(order[i]->isVisible());
            EXPECT_TRUE(frame->contentsRect().contains(order[i]->geometry()));
            if (i > 0) {
                EXPECT_GE(order[i]->y(), order[i - 1]->geometry().bottom());
            }
        }
        EXPECT_EQ(w->ButtonPlus10->parentWidget(), frame);
        EXPECT_EQ(w->ButtonPlus10->geometry(), QRect(164, 59, 40, 17)); // 600 x 255 twips at 2460, 885
        EXPECT_EQ(w->ButtonPlus10->caption(), QStringLiteral("찾기"));
        EXPECT_EQ(w->ButtonPlus10->toolTip(), QStringLiteral("수강편람 영역 직접 찾기"));
        EXPECT_GT(w->ButtonPlus10->x(), w->Check1->geometry().right());
        EXPECT_GT(w->ButtonPlus10->y(), w->Combo1->geometry().bottom());
        EXPECT_LT(w->ButtonPlus10->y(), w->ButtonPlus2->y());
        // The search box and its icon at the top of the same panel, the hint under them, all
        // above the current course.
        for (QWidget *top : {static_cast<QWidget *>(w->Area), static_cast<QWidget *>(w->combo[0]),
                             static_cast<QWidget *>(w->Label1)}) {
            EXPECT_EQ(top->parentWidget(), w->fraOptions);
            EXPECT_LT(top->geometry().bottom(), w->Label2->y());
        }
        EXPECT_GT(w->Label1->y(), w->Area->geometry().bottom());
        EXPECT_LE(w->Label1->heightForWidth(w->Label1->width()), w->Label1->height()); // the whole hint shows
        // The strip above the lists: within results, the stop button, free slots, right of the tabs.
        const QList<QWidget *> strip = {w->Check7, w->ButtonPlus5, w->Check3};
        const QRect lastTab = w->tabTest->tabRect(w->tabTest->count() - 1);
        for (int i = 0; i < strip.size(); ++i) {
            SCOPED_TRACE(strip[i]->objectName().toStdString());
            EXPECT_EQ(strip[i]->parentWidget(), w->sstab);
            EXPECT_TRUE(strip[i]->isVisible());
            EXPECT_GT(strip[i]->x(), lastTab.right());
            EXPECT_LE(strip[i]->geometry().right(), w->sstab->width());
            if (i > 0) {
                EXPECT_GT(strip[i]->x(), strip[i - 1]->geometry().right());
            }
        }
        EXPECT_EQ(w->ButtonPlus5->toolTip(), QStringLiteral("검색 중단"));
        EXPECT_EQ(w->Check7->toolTip(), QStringLiteral("직전에 입력하였던 검색 조건 하에서 재검색합니다."));
        EXPECT_EQ(w->Check3->toolTip(),
                  QStringLiteral("현재 시간표에 있는 강의를 제외하고 비어 있는 시간대에서만 강의를 검색합니다."));
        EXPECT_TRUE(w->Check1->toolTip().isEmpty());
        // Within the panel the frame meets nothing shown, and the totals follow it in view.
        for (QObject *o : w->fraOptions->children()) {
            auto *other = qobject_cast<QWidget *>(o);
            if (other && other != frame && other->isVisible()) {
                EXPECT_FALSE(other->geometry().intersects(frame->geometry())) << other->objectName().toStdString();
            }
        }
        EXPECT_EQ(w->FramePlus2->y(), 9435 / 15);
        EXPECT_EQ(w->FramePlus4->y(), 10395 / 15);
        EXPECT_LE(w->ad1->geometry().bottom(), w->fraOptions->height());
        w->close();
        QFile::remove(file("\\Tavolin3.ini"));
        common::installTemplates();
    }
}

TEST_F(FrmDemoTest, WheelScrollsThreePositionsOnShortScreens)
{
    auto wheel = [](QWidget *target, int delta) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        QCoreApplication::processEvents(); // notches come one event-loop turn apart
    };
    for (auto [h, step] : {std::pair{900.0, 100}, std::pair{720.0, 188}}) {
        SCOPED_TRACE(h);
        ScriptedDialogs dialogs;
        auto w = start(h);
        const int backTop = w->backbox->y();
        QList<int> positions;
        for (int delta : {-120, -120, -120, 120})
            wheel(w->Label2, delta), positions << w->Scrollbar->value();
        EXPECT_EQ(positions, (QList<int>{1, 2, 2, 1}));
        EXPECT_EQ(w->sstab->y(), -step);
        EXPECT_EQ(w->fraOptions->y(), -step);
        EXPECT_EQ(w->backbox->y(), backTop - step);

        // A search list of 14 rows under the focus scrolls itself; the window stays.
        w->grdThis->setRows(14);
        w->grdThis->setFocus();
        wheel(w->grdThis->viewport(), -120);
        EXPECT_EQ(w->Scrollbar->value(), 1);
        wheel(w->grdThis->viewport(), 120);
        EXPECT_EQ(w->Scrollbar->value(), 0);
        w->grdThis->setRows(0);
        w->close();
    }
    ScriptedDialogs dialogs;
    auto tall = start(1080);
    wheel(tall->Label2, -120);
    EXPECT_EQ(tall->Scrollbar->value(), 0);
    EXPECT_EQ(tall->sstab->y(), 0);
}

TEST_F(FrmDemoTest, DeferredActionWaitsForTheReadyText)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    app::DeferredAction &t1 = w->wiring().Timer1;
    int searches = 0;
    t1.action = [&] { ++searches; };

    w->setStatus(app::busyText());
    t1.start();
    waitTicks(t1, 3);
    EXPECT_EQ(searches, 0);
    // A warning is neither busy nor ready: the action still waits.
    w->setStatus(QStringLiteral("주의! Tavolin에 현재 입력되어 있는 수강편람은 최신의 수강편람이 아닐 수 있습니다."));
    waitTicks(t1, 2);
    EXPECT_EQ(searches, 0);
    EXPECT_TRUE(t1.isActive());
    // One character off the busy text is not busy, and not ready either.
    w->setStatus(app::busyText() + QLatin1Char(' '));
    waitTicks(t1, 2);
    EXPECT_EQ(searches, 0);

    // A start-up text begins with the product name: it counts as ready.
    w->setStatus(app::initialisingStatus());
    EXPECT_EQ(searches, 0); // at the timer's next tick, not at once
    ASSERT_NO_FATAL_FAILURE(waitTicks(t1, 1));
    EXPECT_EQ(searches, 1);
    EXPECT_FALSE(t1.isActive());

    // The catalogue wizard opens through Timer9 about 100 ms later, also when nothing is
    // being filled.
    w->setStatus(app::readyText());
    int wizards = 0;
    w->wiring().openWizard = [&] { ++wizards; };
    auto *f2 = w->findChild<QAction *>(QStringLiteral("수강편람 마법사"));
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(w->wiring().Timer9.interval(), 100);
    f2->trigger();
    EXPECT_EQ(wizards, 0);
    EXPECT_TRUE(w->wiring().Timer9.isActive());
    ASSERT_NO_FATAL_FAILURE(waitTicks(w->wiring().Timer9, 1));
    EXPECT_EQ(wizards, 1);
}

TEST_F(FrmDemoTest, ClosingDuringAFillIsDeferredUntilTheFillEnds)
{
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbNo);
    auto w = start(1080);
    RunningFill fill(m_dir.path());
    w->state().catrs = &fill.rs;
    w->state().realclass = 1;
    w->state().henko = QStringLiteral("Y");
    w->setStatus(app::busyText());

    EXPECT_FALSE(w->close());
    EXPECT_EQ(fill.current(), 3); // the fill was stopped at its last record
    app::DeferredAction &t4 = w->wiring().Timer4;
    EXPECT_TRUE(t4.isActive());
    waitTicks(t4, 2);
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_TRUE(QFile::exists(file("\\Tavolin3.ini")));

    // The fill ends with the ready text; the window closes without asking again.
    w->state().catrs = nullptr;
    w->setStatus(app::readyText());
    ASSERT_NO_FATAL_FAILURE(waitTicks(t4, 1));
    EXPECT_TRUE(w->isUnloaded());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("현재 시간표의 내용이 변경되었습니다.\r\n\r\n변경된 시간표를 저장하시겠습니까?"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("종료 확인"));
    EXPECT_EQ(dialogs.calls()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::Exclamation);
}

TEST_F(FrmDemoTest, SaveQuestionOnClose)
{
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbCancel)
        .answer(platform::vbYes)
        .answer(platform::vbOK)
        .answer(platform::vbYes)
        .answer(platform::vbYes);
    auto w = start(1080);
    w->state().realclass = 2;
    w->state().henko = QStringLiteral("Y");
    EXPECT_FALSE(w->close()); // Cancel keeps the window
    EXPECT_TRUE(w->isVisible());

    // Yes with a save that wrote no file (here the save refuses a list without rows): the
    // timetable is not lost, the window stays.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.calls()[2].title, QStringLiteral("입력 오류"));
    int saves = 0;
    bool written = false;
    w->wiring().saveTimetable = [&] {
        ++saves;
        return written;
    };
    EXPECT_FALSE(w->close());
    EXPECT_EQ(saves, 1);
    written = true;
    EXPECT_TRUE(w->close()); // Yes saves, then closes
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(dialogs.calls().size(), 5u);

    // A changed timetable without any course asks nothing.
    auto empty = start(1080);
    empty->state().realclass = 0;
    empty->state().henko = QStringLiteral("Y");
    EXPECT_TRUE(empty->close());
    EXPECT_EQ(dialogs.calls().size(), 5u);
}

TEST_F(FrmDemoTest, ClosingKeepsPlacementAndFavouritesForTheNextStart)
{
    ScriptedDialogs dialogs;
    {
        auto w = start(1080);
        w->setGeometry(100, 80, 1000, 800);
        // An empty favourites list leaves an existing file as it was.
        QFile fav(file("\\Tavolin.fav"));
        ASSERT_TRUE(fav.open(QIODevice::WriteOnly));
        fav.write("old");
        fav.close();
        EXPECT_TRUE(w->close());
        EXPECT_EQ(readAll(file("\\Tavolin.fav")), QByteArray("old"));
    }
    const common::WindowPlacement saved = common::readWindowPlacement();
    EXPECT_TRUE(saved.saved());
    EXPECT_EQ(saved.state, QStringLiteral("0"));
    EXPECT_EQ(saved.width, (1000 + 16) * 15);
    EXPECT_EQ(saved.height, (800 + 38) * 15);
    EXPECT_EQ(saved.top, 80 * 15);
    EXPECT_EQ(saved.left, 100 * 15);
    {
        auto w = start(1080);
        EXPECT_EQ(w->geometry(), QRect(100, 80, 1000, 800));
        // Favourites with rows are saved; a minimised window keeps the last placement.
        w->grdthisi->setCellText(1, "fullnum", QStringLiteral("010.001"));
        w->grdthisi->setCellText(1, "name", QStringLiteral("대학국어"));
        w->showMinimized();
        const QByteArray placement = readAll(file("\\Tavolin3.ini"));
        w->setGeometry(0, 0, 950, 600);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(readAll(file("\\Tavolin3.ini")), placement);
    }
    platform::Grid loaded;
    loaded.addColumn("fullnum", "a");
    loaded.addColumn("subnum", "b");
    loaded.addColumn("name", "c");
    ASSERT_TRUE(loaded.loadFromFile(file("\\Tavolin.fav")));
    EXPECT_EQ(loaded.rows(), 1);
    EXPECT_EQ(loaded.cellText(1, 3), QStringLiteral("대학국어"));
    {
        // A maximised close stores state 2; the next start maximises without the stored size.
        ASSERT_TRUE(common::writeWindowPlacement(2, 1, 1, 1, 1));
        auto w = start(1080);
        EXPECT_TRUE(w->isMaximized());
    }
}

TEST_F(FrmDemoTest, CtrlOneAndTwoJumpToTheSearchBoxes)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    w->Area->setText(QStringLiteral("국어"));
    w->grdThis->setFocus();
    QTest::keyClick(w->grdThis, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->Area);
    EXPECT_EQ(w->Area->selectedText(), QStringLiteral("국어"));
    QTest::keyClick(w->Area, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->Combo1);
    EXPECT_EQ(w->Combo1->lineEdit()->selectedText(), QStringLiteral("검색어 입력 / 영역 선택"));
    QTest::keyClick(w->Combo1, Qt::Key_1);
    EXPECT_EQ(QApplication::focusWidget(), w->Combo1); // without Ctrl nothing moves
    // Ctrl with the number pad's 1 is another key.
    QTest::keyClick(w->Combo1, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->Combo1);
}

TEST_F(FrmDemoTest, InitgridsGivesEveryGridItsColumns)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    auto columns = [](platform::Grid *g) {
        QStringList out;
        for (int c = 1; c <= g->columnCount(); ++c)
            out << QStringLiteral("%1 %2 %3").arg(g->columnKey(c), g->columnHeader(c)).arg(g->columnWidth(c));
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(w->grdThis->columnCount(), 13);
    EXPECT_EQ(w->grdThis->columnKey(13), QStringLiteral("score"));
    EXPECT_EQ(w->grdthis12->columnKey(13), QStringLiteral("memo"));
    EXPECT_EQ(w->grdthisi->columnCount(), 12);
    EXPECT_EQ(w->grdthisrecycle->columnCount(), 13);
    EXPECT_EQ(w->grdthisold->columnCount(), 9);
    EXPECT_EQ(w->grdthisold2->columnCount(), 10);
    EXPECT_EQ(w->grdthisold3->columnCount(), 11);
    EXPECT_EQ(w->grdthisold4->columnCount(), 12);
    EXPECT_EQ(w->grdThis->rowHeight(), 20);
    EXPECT_TRUE(w->grdthisold3->multiSelect());
    EXPECT_EQ(columns(w->grdthis2),
              QStringLiteral("kyoshi 교시 77,mon 월요일 97,tue 화요일 97,wed 수요일 97,thu 목요일 97,"
                             "fri 금요일 97,sat 토요일 97"));
    EXPECT_EQ(columns(w->grdthis3), columns(w->grdthis2));
    EXPECT_EQ(w->grdthis2->rows(), 28);
    EXPECT_EQ(w->grdthis2->rowHeight(), 19);
    EXPECT_EQ(w->grdthis2->cellText(1, "kyoshi"), QStringLiteral("0교시"));
    EXPECT_EQ(w->grdthis2->cellText(2, "kyoshi"), QStringLiteral("08:00"));
    EXPECT_EQ(w->grdthis2->cellText(27, "kyoshi"), QStringLiteral("13교시"));
    EXPECT_EQ(w->grdthis2->cellText(28, "kyoshi"), QStringLiteral("21:00"));
    EXPECT_EQ(w->grdthis2->cellBackColor(5, "kyoshi"), 252 + 252 * 256 + 230 * 65536);
    EXPECT_EQ(w->grdthis2->cellForeColor(5, "kyoshi"), 64 + 64 * 256 + 64 * 65536);
    EXPECT_EQ(w->grdthis3->rows(), 28);
    EXPECT_EQ(w->grdthis3->cellText(1, "kyoshi"), QString());
}

TEST_F(FrmDemoTest, ListPopupOpensAtThePressOnceEvenDuringAFill)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    // A pop-up menu does not wait for a fill to end.
    w->setStatus(app::busyText());
    QList<std::pair<int, QPoint>> shown;
    w->wiring().listPopup = [&](int list, QPoint at) { shown.append({list, at}); };
    w->state().popupx = 1500;
    w->state().popupy = 600;
    const std::pair<app::DeferredAction *, int> timers[] = {
        {&w->wiring().Timer5, 1}, {&w->wiring().Timer6, 2}, {&w->wiring().Timer7, 3}};
    for (const auto &[timer, list] : timers) {
        SCOPED_TRACE(list);
        shown.clear();
        timer->start();
        ASSERT_NO_FATAL_FAILURE(waitTicks(*timer, 1));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], (std::pair{list, QPoint(110, 50)}));
        EXPECT_FALSE(timer->isActive()); // each request shows the menu once
    }
}

TEST_F(FrmDemoTest, EveryCallbackIsWiredButThoseNotBuilt)
{
    ScriptedDialogs dialogs;
    frmDemo w(screen(1080));
    const common::HookRegistry &registry = w.wiring().registry;
    QStringList unwired = registry.unwired();
    QStringList notBuilt = app::Wiring::notBuilt();
    unwired.sort();
    notBuilt.sort();
    EXPECT_EQ(unwired, notBuilt);
    // Every name on the list is a real hook, so that the list cannot hide a typing error.
    for (const QString &name : notBuilt)
        EXPECT_TRUE(registry.names().contains(name)) << name.toStdString();
    for (int n = 1; n <= 11; ++n)
        EXPECT_TRUE(registry.names().contains(QStringLiteral("Timer%1").arg(n))) << n;
}

TEST_F(FrmDemoTest, ResizeMovesThePanesAndKeepsTheLimits)
{
    ScriptedDialogs dialogs;
    auto w = start(900);
    int docked = 0;
    w->wiring().dockMap2 = [&] { ++docked; };
    auto snapshot = [&w] {
        return QList<QRect>{w->fraOptions->geometry(), w->vbBar1->geometry(), w->sstab->geometry(),
                            w->backbox->geometry(),    w->grdThis->geometry(), w->Scrollbar->geometry()};
    };
    const QList<QRect> before = snapshot();
    const QSize size = w->size();
    w->resize(size + QSize(100, 50));
    const QList<QRect> after = snapshot();
    EXPECT_EQ(after[0], before[0].translated(100, 0));
    EXPECT_EQ(after[1], before[1].translated(100, 0));
    EXPECT_EQ(after[2], before[2].adjusted(0, 0, 100, 50));
    EXPECT_EQ(after[3], before[3].translated(0, 50));
    EXPECT_EQ(after[4], before[4].adjusted(0, 0, 100, 50));
    EXPECT_EQ(after[5], before[5].adjusted(100, 0, 100, 50));
    EXPECT_GT(docked, 0);
    // The screen has room: the navigator docks beside the window, 1350 twips below its top.
    EXPECT_EQ(w->navigatorDock(kSmallNavigator),
              QPoint(w->frameGeometry().right() + 1, w->frameGeometry().top() + 90));
    w->resize(size);
    EXPECT_EQ(snapshot(), before);

    // Dragging below or beyond the limits stops at them; on this screen, as wide as the limit,
    // the width stops at the screen's, so that a maximised window covers it.
    w->resize(400, 200);
    EXPECT_EQ(w->windowWidthTwips(), 946 * 15);
    EXPECT_EQ(w->windowHeightTwips(), 562 * 15);
    w->resize(3000, 3000);
    EXPECT_EQ(w->width(), 1920);
    EXPECT_EQ(w->windowHeightTwips(), 1440 * 15);
    w->close();

    // On a screen larger than the limits, the window stops at them, frame included.
    ScreenInfo large = screen(1600);
    large.widthPx = 2560;
    app::installDataFolder();
    frmDemo big(large);
    big.wiring().startupChecks = [] { return true; };
    ASSERT_TRUE(big.Load());
    big.resize(3000, 3000);
    EXPECT_EQ(big.windowWidthTwips(), 1920 * 15);
    EXPECT_EQ(big.windowHeightTwips(), 1440 * 15);
}

TEST_F(FrmDemoTest, TitleNamesTheCatalogueTerm)
{
    common::createCatalog();
    {
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '2014-03-01 오전 9:00:00')"));
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 여름학기 수강편람', '2014-06-01 오전 9:00:00')"));
    }
    ScriptedDialogs dialogs;
    auto w = start(1080);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavolin 1.6B - [2014년 여름학기]"));
    EXPECT_EQ(w->state().catyear, QStringLiteral("2014"));
    EXPECT_EQ(w->state().catterm, QStringLiteral("S"));
}

// A picture of the window can be taken and saved, and Korean text has a font. The picture goes
// to a folder of the test's own that is removed with it, never into the build folder.
TEST_F(FrmDemoTest, ScreenshotShowsKoreanText)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Korean).isEmpty())
        << "no font with Hangul: install fonts-nanum";
    const QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("frmDemo-1080.png"));
    ASSERT_TRUE(shot.save(file));
    EXPECT_EQ(QImage(file).size(), shot.size());
}

TEST_F(FrmDemoTest, TabOpenBringsOneListToTheFront)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    platform::Grid *const lists[] = {w->grdThis, w->grdthis12, w->grdthisi};
    const struct {
        int list;
        int pictures[3];
    } cases[] = {{2, {3, 1, 5}}, {3, {3, 4, 2}}, {1, {0, 4, 5}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        for (platform::Grid *g : lists) {
            g->setRows(3);
            g->setMultiSelect(true);
            g->setRowSelected(1, true);
            g->setRowSelected(2, true);
        }
        w->tabTest->setCurrentIndex(c.list - 1);
        if (c.list == 1)
            w->tab1open();
        else if (c.list == 2)
            w->tab2open();
        else
            w->tab3open();
        for (int i = 0; i < 3; ++i) {
            const bool front = i + 1 == c.list;
            EXPECT_EQ(lists[i]->isVisible(), front) << i;
            EXPECT_EQ(w->tabTest->tabIcon(i).cacheKey(), w->ilsIcons[c.pictures[i]].cacheKey()) << i;
            if (!front) {
                EXPECT_FALSE(lists[i]->multiSelect()) << i;
                EXPECT_EQ(lists[i]->selectedCount(), 0) << i;
            }
        }
        // The File menu's multiple selection is off: the search list offers one row at a time.
        EXPECT_FALSE(w->grdThis->multiSelect());
    }
}

TEST_F(FrmDemoTest, MenuCommandsOpenTheSettingsDialogAndTheCatalogueStatus)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    for (const char *action : {"환경 설정", "현재 수강편람 상태"}) {
        SCOPED_TRACE(action);
        // Each window says there is no catalogue yet, then stays open for the person.
        dialogs.answer(platform::vbOK);
        // The window is modal: a timer looks at it from inside its own loop and closes it.
        QString shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                modal->close();
            }
        });
        closer.start(20);
        auto *a = w->findChild<QAction *>(QString::fromUtf8(action));
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_FALSE(dialogs.calls().empty());
        EXPECT_EQ(dialogs.calls().back().text,
                  QStringLiteral("Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요."));
        EXPECT_EQ(shown, QString::fromUtf8(action) == QStringLiteral("환경 설정") ? QStringLiteral("usersetup")
                                                                                  : QStringLiteral("logger"));
    }
}

TEST_F(FrmDemoTest, CatalogueMenuItemsAndTheirCommands)
{
    qputenv("TAVOLIN_REGISTRATION_SERVER", "http://127.0.0.1:9");
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    auto w = start(1080);
    QMenu *menu = nullptr;
    for (QAction *a : w->menuBar()->actions())
        if (a->text() == QStringLiteral("수강편람(&S)"))
            menu = a->menu();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->text() + QLatin1Char('|') + a->shortcut().toString());
    EXPECT_EQ(items, (QStringList{QStringLiteral("수강편람 마법사|F2"), QStringLiteral("시간표 입력 되돌리기|Ctrl+Z"),
                                  QStringLiteral("사용자 정의 시간대 입력|Ctrl+U"), QStringLiteral("현재 수강편람 상태|"),
                                  QStringLiteral("-"), QStringLiteral("수강편람 조회|F4")}));

    // F4 shows the registration server's course search in the browser, and opens no window.
    menu->actions().last()->trigger();
    qunsetenv("TAVOLIN_REGISTRATION_SERVER");
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].kind, DesktopRequestKind::OpenUrl);
    EXPECT_EQ(desktop.requests()[0].target, QStringLiteral("http://127.0.0.1:9/sugang/cc/cc100.action"));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmDemoTest, StopButtonStopsOnlyARunningFill)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    RunningFill fill(m_dir.path());
    w->state().catrs = &fill.rs;
    EXPECT_EQ(w->ButtonPlus5->toolTip(), QStringLiteral("검색 중단"));
    for (const QString &status : {app::readyText(), QStringLiteral("주의! Tavolin에 현재 입력되어 있는 수강편람은 "
                                                                    "최신의 수강편람이 아닐 수 있습니다.")}) {
        w->setStatus(status);
        QTest::mouseClick(w->ButtonPlus5, Qt::LeftButton);
        EXPECT_EQ(fill.current(), 1);
    }
    w->setStatus(app::busyText());
    QTest::mouseClick(w->ButtonPlus5, Qt::LeftButton);
    EXPECT_EQ(fill.current(), 3);
    w->state().catrs = nullptr;
    for (int i = 1; i <= 11; ++i)
        EXPECT_FALSE(w->wiring().timer(i)->isActive()) << i; // no action follows the stop
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmDemoTest, EachWheelNotchCountsOnce)
{
    ScriptedDialogs dialogs;
    auto w = start(900);
    // The toolkit hands one event object from a control up to its parents, and the next notch
    // may come in an object at the same address: one object stands for both here.
    QWheelEvent notch(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->grdThis->viewport(), &notch);
    QApplication::sendEvent(w->sstab, &notch); // handed up within the same dispatch
    EXPECT_EQ(w->Scrollbar->value(), 1);
    QCoreApplication::processEvents();
    QApplication::sendEvent(w->sstab, &notch); // the next notch, over the pane around the list
    EXPECT_EQ(w->Scrollbar->value(), 2);

    // A sideways tilt or a gesture's end marker turns nothing: the window stays where it is.
    QCoreApplication::processEvents();
    for (QPoint delta : {QPoint(120, 0), QPoint(-120, 0), QPoint(0, 0)}) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->Label2, &e);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(w->Scrollbar->value(), 2);
}

TEST_F(FrmDemoTest, NavigatorFollowsTheWindow)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    int docked = 0;
    int hidden = 0;
    w->wiring().dockMap2 = [&] { ++docked; };
    w->wiring().hideMap2 = [&] { ++hidden; };
    w->showMinimized();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(docked, 0);
    // Restored at the same size: docked again beside the window, not shown by the window.
    w->showNormal();
    EXPECT_GT(docked, 0);
    EXPECT_EQ(w->navigatorDock(kSmallNavigator),
              QPoint(w->frameGeometry().right() + 1, w->frameGeometry().top() + 90));
    EXPECT_EQ(hidden, 1);
    // Maximised on a screen 1920 pixels wide: inside the window's lower right, below the panel.
    const int before = docked;
    w->showMaximized();
    ASSERT_TRUE(waits::until([&w] { return w->isMaximized(); }));
    EXPECT_GT(docked, before);
    EXPECT_EQ(w->navigatorDock(kSmallNavigator), QPoint(platform::twipsToPixels(w->windowLeftTwips() + 10125),
                                                        platform::twipsToPixels(w->windowTopTwips() + 6600)));
}

TEST_F(FrmDemoTest, StatusStripDrawsItsTextOnTheLightFace)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    const QPalette pal = w->picStatus->palette();
    const QRgb face = pal.color(QPalette::Midlight).rgb();
    const QRgb fill = pal.color(QPalette::Dark).rgb();
    ASSERT_NE(fill, face);
    auto colours = [&w] {
        const QImage img = w->picStatus->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> seen;
        for (int y = 2; y < img.height() - 2; ++y)
            for (int x = 2; x < 700; ++x)
                seen.insert(img.pixel(x, y));
        return seen;
    };
    ASSERT_NE(face, pal.color(QPalette::Light).rgb());
    w->setStatus(QString());
    EXPECT_EQ(colours(), QSet<QRgb>{face}); // an empty text leaves the strip blank
    w->setStatus(app::readyText());
    const QSet<QRgb> withText = colours();
    EXPECT_TRUE(withText.contains(face));
    EXPECT_TRUE(withText.contains(pal.color(QPalette::WindowText).rgb()));
    // No value, no fill: the strip right of the text keeps its face.
    const QImage plain = w->picStatus->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(plain.pixel(690, plain.height() / 2), face);
    // With a value the fill covers its share of the strip from the left.
    w->setStatus(QString());
    w->setMax(4);
    w->setValue(1);
    const QImage img = w->picStatus->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(w->picStatus->width() / 8, img.height() - 3), fill);
    EXPECT_EQ(img.pixel(w->picStatus->width() / 2, img.height() - 3), face);
}

TEST_F(FrmDemoTest, TimetableGridShowsNoSelection)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    w->grdthis2->setSelected(9, 3);
    ASSERT_TRUE(w->grdthis2->isCellSelected(9, 3));
    const QRect cell = w->grdthis2->cellRect(9, 3);
    const QImage img = w->grdthis2->viewport()->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(cell.center())), w->grdthis2->palette().color(QPalette::Base));
}

TEST_F(FrmDemoTest, EachDeferredTimerRunsItsOwnActionOnce)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    app::Wiring &wiring = w->wiring();
    QStringList ran;
    wiring.Timer1.action = [&] { ran << QStringLiteral("keyword"); };
    wiring.Timer2.action = [&] { ran << QStringLiteral("area"); };
    wiring.Timer3.action = [&] { ran << QStringLiteral("time"); };
    wiring.openWizard = [&] { ran << QStringLiteral("wizard"); };
    const std::pair<int, const char *> cases[] = {{1, "keyword"}, {2, "area"}, {3, "time"}, {9, "wizard"}};
    for (const auto &[n, action] : cases) {
        SCOPED_TRACE(n);
        app::DeferredAction &timer = *wiring.timer(n);
        ran.clear();
        w->setStatus(app::busyText());
        // Armed twice before the fill ends (Yes to the stop question twice): one run.
        timer.start();
        timer.start();
        waitTicks(timer, 2);
        EXPECT_TRUE(ran.isEmpty());
        w->setStatus(app::readyText());
        ASSERT_NO_FATAL_FAILURE(waitTicks(timer, 1));
        EXPECT_EQ(ran.size(), 1);
        EXPECT_FALSE(timer.isActive());
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(action)});
    }
    // The wizard command during a fill stops it without asking and waits for the ready text.
    RunningFill fill(m_dir.path());
    w->state().catrs = &fill.rs;
    ran.clear();
    w->setStatus(app::busyText());
    w->findChild<QAction *>(QStringLiteral("수강편람 마법사"))->trigger();
    EXPECT_EQ(fill.current(), 3);
    w->state().catrs = nullptr;
    waitTicks(wiring.Timer9, 2);
    EXPECT_TRUE(ran.isEmpty());
    w->setStatus(app::readyText());
    ASSERT_NO_FATAL_FAILURE(waitTicks(wiring.Timer9, 1));
    EXPECT_EQ(ran, QStringList{QStringLiteral("wizard")});
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmDemoTest, CountersAndTheCurrentCourseShowWhatTheStateHolds)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    EXPECT_EQ(w->choclass->text(), QStringLiteral("0"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("0"));
    w->state().setChoclass(3);
    w->state().setChonum(9);
    EXPECT_EQ(w->choclass->text(), QStringLiteral("3"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("9"));
    w->state().setDetail(common::Detail::labelnum, QStringLiteral("010.001"), QStringLiteral("교과목번호"));
    w->state().setDetail(common::Detail::Labelwhere, QStringLiteral("001-101"));
    EXPECT_EQ(w->labelnum->text(), QStringLiteral("010.001"));
    EXPECT_EQ(w->labelnum->toolTip(), QStringLiteral("교과목번호"));
    EXPECT_EQ(w->Labelwhere->text(), QStringLiteral("001-101"));
    EXPECT_EQ(w->Labelname->text(), QString());
}

TEST_F(FrmDemoTest, ScreenModeIsMirroredInTheRemarksLabelTag)
{
    ScriptedDialogs dialogs;
    auto w = start(900);
    // The start-up sets the mode directly: the mirror keeps its design value.
    EXPECT_EQ(w->screenmode, 1280);
    EXPECT_EQ(w->labelbigo2->property("Tag").toString(), QStringLiteral("1280"));
    for (int mode : {1024, 1280, 1024}) {
        w->setscreenmode(mode);
        EXPECT_EQ(w->screenmode, mode);
        EXPECT_EQ(w->labelbigo2->property("Tag").toString(), QString::number(mode));
    }
}

TEST_F(FrmDemoTest, PictureAndPrintButtonsStandLeftOfTheMapButtonAndRunTheirCommands)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    const struct {
        platform::ButtonPlus *button;
        const char *name, *caption, *tooltip;
    } buttons[] = {
        {w->buttoncap, "buttoncap", "그림 파일 저장", "현재 시간표를 그림 파일로 저장합니다."},
        {w->Buttonprint, "Buttonprint", "출력", "현재 시간표를 프린터로 출력합니다."},
    };
    int right = -1;
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.name);
        ASSERT_TRUE(b.button);
        EXPECT_EQ(b.button->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(b.button->parentWidget(), w->FramePlus4);
        EXPECT_TRUE(b.button->isVisible());
        EXPECT_EQ(b.button->caption(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.tooltip));
        EXPECT_TRUE(w->FramePlus4->contentsRect().contains(b.button->geometry()));
        // Left to right: the picture, the print, then "지도"; as high as "지도" and level with it.
        EXPECT_GT(b.button->x(), right);
        EXPECT_LT(b.button->geometry().right(), w->ButtonPlus11->x());
        EXPECT_EQ(b.button->y(), w->ButtonPlus11->y());
        EXPECT_EQ(b.button->height(), w->ButtonPlus11->height());
        right = b.button->geometry().right();
    }

    // The picture button runs the picture command: its save dialog, cancelled here.
    dialogs.answerFile(QString());
    QTest::mouseClick(w->buttoncap, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs.calls()[0].file.title, QStringLiteral("시간표를 그림 파일로 저장합니다."));

    // The print button opens the print window with the sheet's title.
    QString title, sheetTitle;
    onModal<files::Printerform>([&](files::Printerform &form) {
        title = form.windowTitle();
        sheetTitle = form.Label1->text();
    });
    QTest::mouseClick(w->Buttonprint, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Tavolin 시간표 출력"));
    EXPECT_EQ(sheetTitle, QStringLiteral("Tavolin TimeTable"));
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

TEST_F(FrmDemoTest, SearchIconAndPopularityStarsCarryTheirTooltips)
{
    ScriptedDialogs dialogs;
    auto w = start(1080);
    for (platform::ButtonPlus *icon : w->combo) {
        SCOPED_TRACE(icon->objectName().toStdString());
        EXPECT_EQ(icon->toolTip(), QStringLiteral("검색 및 검색 옵션 설정을 합니다."));
    }
    for (QLabel *star : w->Image) {
        SCOPED_TRACE(star->objectName().toStdString());
        EXPECT_EQ(star->toolTip(), QStringLiteral("수강신청 인원을 기준으로 한 강의의 인기도입니다."));
    }
}
