// The start-up after the window appears, driven headless against a web space on this machine:
// area list and menus, the command-line timetable, the update check, the delete setting, the
// catalogue check with the wizard, the favourites file, and the ready text at the end.
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/core/Install.h"
#include "app/core/Shell.h"
#include "app/core/Startup.h"
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "lists/core/ListColumns.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Web.h"
#include "platform/core/Runtime.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/FixtureServer.h"
#include "support/Fixtures.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptServer.h"
#include "support/ScriptedDialogs.h"
#include "support/Watchdog.h"
#include "support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QFile>
#include <QTabBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using app::frmDemo;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The expected wording is spelled out here in full, so a changed letter or line break in the
// program's messages fails the tests that compare with them. This title belongs to the boxes that
// report a failed check; an offer of a newer build has a title of its own.
const QString kUpdateTitle = QStringLiteral("자동 업데이트 확인 불가");
// Reported when the update page could not be had. UpdatePagesThatOfferNothingLetTheStartUpGoOn
// also compares with this constant to decide whether the web layer's reason must be added, so it
// has to stay different from kUnreadableText.
const QString kNoPageText =
    QStringLiteral("Tavolin 웹페이지에 접속할 수 없어서 Tavolin의 새로운 버전이 있는지 확인하지 못했습니다.");
// Reported when a page did arrive but its first line offers nothing usable: letters for the build,
// an older build, or a newer one without a web address.
const QString kUnreadableText =
    QStringLiteral("알 수 없는 문제로 인해 Tavolin의 새로운 버전이 있는지 확인하지 못했습니다.");
// Asked when there is no catalogue file. Several update tests leave the file out on purpose: this
// question coming second is their proof that the start-up went on past the update check.
const QString kFirstRun = QStringLiteral(
    "Tavolin을 처음 실행하셨나요? 수강편람 데이터가 발견되지 않았습니다.\r\n"
    "Tavolin 수강편람 마법사를 기동하여 정보화포털 서버에서 수강편람을 불러와야만 합니다.\r\n\r\n"
    "이 작업은 반드시 필요합니다. 지금 Tavolin 수강편람 마법사를 시작하시겠습니까?");
// Asked when a file is there but cannot serve as a catalogue: an empty log, foreign bytes, no
// password or no course table.
const QString kEmptyCatalogue = QStringLiteral(
    "수강편람에 입력된 데이터가 없습니다.\r\n"
    "Tavolin 수강편람 마법사를 기동하여 정보화포털에서 수강편람을 불러와야만 합니다.\r\n\r\n"
    "이 작업은 반드시 필요합니다. 지금 Tavolin 수강편람 마법사를 시작하시겠습니까?");
// The 3 days are part of the text, so it fits only a catalogue imported at kToday.addDays(-3).
const QString kOldCatalogue3 = QStringLiteral(
    "Tavolin에 수강편람이 입력된 지 3일이 지났습니다. 수강편람을 새로 받으시겠습니까?\r\n"
    "Tavolin 수강편람 마법사를 기동하여 정보화포털에서 수강편람을 불러옵니다.\r\n\r\n"
    "지금 Tavolin 수강편람 마법사를 시작하시겠습니까?");
// Shown when the favourites file is refused; the file is gone from the disk afterwards.
const QString kOldFavourites = QStringLiteral(
    "현재의 관심 강의 목록은 Tavolin 1.4D (1455)보다 구 버전의 Tavolin에서 생성된 목록입니다.\r\n\r\n"
    "현재 버전에서는 구 버전의 관심 강의 목록이 호환되지 않습니다.\r\n\r\n"
    "따라서 관심 강의 목록을 초기화합니다.");
const QString kStartTitle = QStringLiteral("Tavolin 시작하기");

// The fixed present of the tests built on StartupTest. Ages count back from it: addDays(-3) is 7
// March 2014, the youngest catalogue that counts as old.
const QDateTime kToday(QDate(2014, 3, 10), QTime(14, 30, 0));

// A file that cannot be opened gives the same empty array as a file without bytes. A test whose
// file may be empty must therefore also check that it exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One favourites or timetable row: texts of the columns from 1, and the four items.
struct Row {
    // texts[0] goes to column 1. A row may have fewer texts than the grid has columns; the
    // remaining cells are then not written.
    QStringList texts;
    // items[0] goes to the cell in column 1, and so on to column 4. items[2] is the layout stamp
    // that decides what becomes of a favourites file: 1550 is kept, 1530 migrated, 1455 refused
    // with the texts used here.
    std::array<qint32, 4> items;
};

// Fills a grid in memory and lets the grid save itself, so the tests hold no knowledge of the
// file's format. It has to return void, because ASSERT_TRUE leaves the function it stands in with
// a plain return; the calling test then runs on, already marked as failed.
void writeGridFile(const QString &path, const QVector<lists::ColumnDef> &columns, const QList<Row> &rows)
{
    platform::Grid g;
    for (const auto &c : columns)
        g.addColumn(c.key, c.header);
    // Grid rows and columns count from 1 and the lists from 0, so row 1 takes rows[0] and column 1
    // takes texts[0].
    for (int r = 1; r <= rows.size(); ++r) {
        const Row &row = rows[r - 1];
        for (int c = 1; c <= row.texts.size(); ++c)
            g.setCellText(r, c, row.texts[c - 1]);
        // The four items are written whatever the number of texts. A row with three texts still
        // gets its fourth item, such as 20141, on the cell in column 4.
        for (int c = 1; c <= 4; ++c)
            g.setCellItem(r, c, row.items[size_t(c - 1)]);
    }
    ASSERT_TRUE(g.saveToFile(path));
}

// The scripted person who also notes the status strip's text at each message box.
class DialogsNotingStatus : public ScriptedDialogs
{
public:
    // Notes the status before handing the box on, so it is the text a person would see behind the
    // open box. There is one entry for each box, in the order of calls(), which lets a test set
    // the two lists side by side.
    platform::MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                                   platform::MsgButtons buttons, platform::MsgIcon icon) override
    {
        // Until the test has set the window, a box is noted with an empty string.
        statuses << (window ? window->statustext() : QString());
        return ScriptedDialogs::messageBox(owner, text, title, buttons, icon);
    }
    // Borrowed, not owned. A test sets it after window() has made the window and before Load(),
    // since Load() is what brings up the boxes.
    const frmDemo *window = nullptr;
    QStringList statuses;
};

// Gives each test a data folder, a web server and a fixed clock of its own. A test prepares files
// and pages first, then makes the window, hooks its wiring and scripts the answers, and only then
// calls Load(), which runs the whole start-up before it returns.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both variables belong to the process, not to the test, so their values are kept for
        // TearDown() to put back.
        m_oldAppdata = qgetenv("APPDATA");
        m_oldSpace = qgetenv("TAVOLIN_WEB_SPACE");
        qputenv("APPDATA", m_dir.path().toUtf8());
        // The program adds the page's name to this base: its request arrives at the server as
        // /space/version.html.
        qputenv("TAVOLIN_WEB_SPACE", m_server.url("/space").toUtf8());
        // Each call gives the same moment, so the age of a catalogue does not depend on the day
        // the tests run, nor on midnight passing during one.
        platform::setClock([] { return kToday; });
        // Comes after APPDATA has been pointed at the temporary folder, so that what is set up
        // here is the test's own folder and not the person's.
        app::installDataFolder();
    }
    void TearDown() override
    {
        // An empty function takes the fixed clock away again, so that later tests in this process
        // do not live on 10 March 2014.
        platform::setClock({});
        qputenv("APPDATA", m_oldAppdata);
        qputenv("TAVOLIN_WEB_SPACE", m_oldSpace);
    }

    // Registers the body under the path the start-up asks for. A test that serves nothing gets a
    // 404 there, which counts as an unreachable page.
    void servePage(const QByteArray &body) { m_server.serve("/space/version.html", FixtureServer::Response::page(body)); }
    // The line holds the build, the program's name and the download address, parted by single
    // blanks. 1628 is the build that is running, so the start-up has nothing to offer or report
    // and asks no question about it.
    void serveCurrentBuild() { servePage("1628 Tavolin " + m_server.url("/dl").toUtf8() + " "); }

    // Makes a catalogue whose log has one import at the given time, and no courses. The tables
    // must exist before the insert, and the database object goes out of scope on return, before a
    // start-up opens the file.
    void catalogueImported(const QDateTime &when)
    {
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '%1')")
                       .arg(txt::koreanDateTime(when)));
    }

    // Makes the window without starting it. The caller owns it and can replace wiring and answers
    // before calling Load(). The screen size is fixed, so the layout does not follow the machine
    // the test runs on.
    std::unique_ptr<frmDemo> window(const QString &commandLine = {})
    {
        app::ScreenInfo s;
        s.widthPx = 1920;
        s.heightPx = 1080;
        auto w = std::make_unique<frmDemo>(s);
        w->setCommandLine(commandLine);
        return w;
    }

    QString fav() const { return common::dataFile(QStringLiteral("\\Tavolin.fav")); }

    QTemporaryDir m_dir;
    FixtureServer m_server;
    QByteArray m_oldAppdata, m_oldSpace;
};

} // namespace

// The extension counts only at the very end, and only all small or all capital: A.TVL opens while
// a.Tvl does not. A quoted path fails because its last character is the quotation mark, and a bare
// .tvl passes because no name is required before it.
TEST(StartupRules, CommandLineNamesATimetableOnlyByItsExactExtension)
{
    const struct {
        const char *line;
        bool opened;
    } cases[] = {
        {"/home/me/시간표.tvl", true}, {"/home/me/A.TVL", true},   {"/home/me/a.Tvl", false},
        {"\"/home/me/a.tvl\"", false}, {"/home/me/a.tvl2", false}, {"", false},
        {".tvl", true},
    };
    // The literals hold Korean as UTF-8 bytes; read as Latin-1 the paths would be garbled.
    for (const auto &c : cases)
        EXPECT_EQ(app::namesTimetable(QString::fromUtf8(c.line)), c.opened) << c.line;
}

// A Korean time needs the date, the half of the day and a time after it. 2014-03-07 21:05:07 lacks
// the half of the day, and 2014-03-07 오후 stops before the time, so both are turned down.
TEST(StartupRules, DateFormatCheckTestsTheShapeNotTheCentury)
{
    const struct {
        QString text;
        bool korean;
    } cases[] = {
        {txt::koreanDateTime(QDateTime(QDate(2014, 3, 7), QTime(21, 5, 7))), true},
        {txt::koreanDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))), true},
        // Later years are as Korean as earlier ones: no warning at every start from 2030 on.
        {txt::koreanDateTime(QDateTime(QDate(2030, 1, 1), QTime(9, 0, 0))), true},
        {txt::koreanDateTime(QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59))), true},
        {QStringLiteral("3/7/2014 9:05:07 PM"), false},
        {QStringLiteral("2014-03-07 21:05:07"), false},
        {QStringLiteral("2014-03-07 오후"), false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(txt::isKoreanDateTime(c.text), c.korean) << c.text.toStdString();
}

// The age is the difference of the dates, whatever the hour. An import at 23:59:59 on 9 March is 1
// day old on the 10th, and one on 31 December is 31 + 28 + 10 = 69 days old. Three days is the
// first age that counts as old, and tomorrow's date gives -1, which does not.
TEST(StartupRules, CatalogueAgeCountsCalendarDays)
{
    const QDate today(2014, 3, 10);
    const struct {
        const char *logtime;
        // No value means that the text holds no date, which is not the same as 0, imported today.
        // 30 February has the right shape and still gives none, because there is no such day.
        std::optional<int> age;
        bool old;
    } cases[] = {
        {"2014-03-10 오전 1:00:00", 0, false}, {"2014-03-09 오후 11:59:59", 1, false},
        {"2014-03-08 오전 9:00:00", 2, false}, {"2014-03-07 오전 9:00:00", 3, true},
        {"2013-12-31 오후 3:00:00", 69, true}, {"2014-03-11 오전 9:00:00", -1, false},
        {"어제", std::nullopt, false},          {"2014-02-30 오전 9:00:00", std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.logtime);
        const std::optional<int> age = app::catalogueAge(QString::fromUtf8(c.logtime), today);
        EXPECT_EQ(age, c.age);
        // The age is tested before it is read, since reading an empty optional is undefined. A
        // text without a date counts as not old here.
        EXPECT_EQ(age && app::catalogueIsOld(*age), c.old);
    }
}

// The cases sit on both sides of each limit. Stamps 1506 and 1549 migrate, 1550 is kept whatever
// its area says, and 1505 no longer migrates. Below 1506 the texts decide: stamp 0 with an area
// written with a dash is kept, while 1455 with a bare 3 is refused. For number 999.999 a blank
// area is kept and 0 - x refused.
TEST(StartupRules, FavouritesLayoutFromRowOne)
{
    using app::FavouritesLayout;
    const struct {
        qint32 stamp;
        const char *column1;
        const char *column10;
        FavouritesLayout layout;
    } cases[] = {
        {1530, "034.001", "학문의 기초 - 외국어", FavouritesLayout::Migrate},
        {1506, "034.001", "1", FavouritesLayout::Migrate},
        {1549, "999.999", " ", FavouritesLayout::Migrate},
        {1550, "034.001", "학문의 기초 - 외국어", FavouritesLayout::Keep},
        // The current layout is never refused, even for an area written without " - ".
        {1550, "034.001", "교직과목", FavouritesLayout::Keep},
        {1550, "034.001", "", FavouritesLayout::Keep},
        {1455, "034.001", "3", FavouritesLayout::Refuse},
        {1455, "034.001", "교직과목", FavouritesLayout::Refuse},
        {1505, "999.999", " ", FavouritesLayout::Keep},
        {0, "999.999", "0 - x", FavouritesLayout::Refuse},
        {0, "034.001", "학문의 세계 - 인간과 사회", FavouritesLayout::Keep},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stamp);
        // Several cases share a stamp, so the area is traced too; the stamp alone would not tell
        // which one failed.
        SCOPED_TRACE(c.column10);
        EXPECT_EQ(app::favouritesLayout(c.stamp, QString::fromUtf8(c.column1), QString::fromUtf8(c.column10)),
                  c.layout);
    }
}

TEST_F(StartupTest, FreshCatalogueGivesTheListsAndEndsOnTheReadyText)
{
    serveCurrentBuild();
    // Two days is one short of the age at which the start-up asks, so the catalogue raises no
    // question.
    catalogueImported(kToday.addDays(-2));
    common::SettingsFile settings = common::readSettings();
    // Only the second of the three favourite areas is set. The list must therefore show it between
    // the placeholders for #1 and #3, at index 25.
    settings.setArea(2, QStringLiteral("학문의 세계 - 역사와 철학"));
    // The settings have to be on the disk before Load(), which fills the area list from them.
    ASSERT_TRUE(common::writeSettings(settings));

    ScriptedDialogs dialogs; // nothing to ask: current build, catalogue two days old, no favourites
    auto w = window();
    ASSERT_TRUE(w->Load());
    EXPECT_TRUE(dialogs.calls().empty());

    const QStringList areas = app::areaListItems(common::readSettings());
    // The 27 entries are the prompt at 0, the areas from 1 to 22, the heading of the favourite
    // areas at 23 and the three favourites from 24 to 26.
    ASSERT_EQ(w->Combo1->count(), 27);
    QStringList shown;
    for (int i = 0; i < w->Combo1->count(); ++i)
        shown << w->Combo1->itemText(i);
    EXPECT_EQ(shown, areas);
    EXPECT_EQ(shown.first(), QStringLiteral("영역을 선택해 주세요."));
    EXPECT_EQ(shown[22], QStringLiteral("교직과목"));
    EXPECT_EQ(shown[23], QStringLiteral(":: 즐겨찾는 영역 ::"));
    EXPECT_EQ(shown.mid(24), (QStringList{QStringLiteral("영역선택 #1"), QStringLiteral("학문의 세계 - 역사와 철학"),
                                          QStringLiteral("영역선택 #3")}));
    // No entry is chosen, yet the box shows a text: the hint is written into its edit field and is
    // not one of the 27 entries.
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("검색어 입력 / 영역 선택"));

    // Menu entries count from 1, so the last of the seven is number 7.
    ASSERT_EQ(w->combo[2]->menuItemCount(), 7);
    EXPECT_EQ(w->combo[2]->menuItemCaption(1), QStringLiteral("과목명으로 찾기"));
    EXPECT_EQ(w->combo[2]->menuItemCaption(7), QStringLiteral("수강편람 영역으로 찾기"));
    ASSERT_EQ(w->ButtonPlus6->menuItemCount(), 4);
    EXPECT_TRUE(w->ButtonPlus6->menuItemCaption(2).endsWith(QStringLiteral(" 검색 (교수명)")));

    // Tab 0 goes with grdThis. The favourites tests find tab 2 with grdthisi, and the timetable
    // tests tab 1 with grdthis12; just one of the first two grids may show here.
    EXPECT_EQ(w->tabTest->currentIndex(), 0);
    EXPECT_TRUE(w->grdThis->isVisible());
    EXPECT_FALSE(w->grdthisi->isVisible());
    EXPECT_EQ(w->state().catpath, common::catalogPath());
    EXPECT_EQ(w->state().catsql, QStringLiteral("SELECT * FROM log"));
    // With a usable catalogue the title names the term. Starts without one leave it at the plain
    // program name, as other tests here check.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavolin 1.6B - [2014년 1학기]"));
    EXPECT_EQ(w->statustext(), app::readyText());
}

TEST_F(StartupTest, CatalogueCheckOffersTheWizard)
{
    serveCurrentBuild();
    enum class Catalogue { Missing, EmptyLog, ThreeDaysOld, Unreadable };
    const struct {
        Catalogue catalogue;
        QString question;
        // The status tells how far the check had come when it asked. A missing file is noticed at
        // the first step, an empty log only when the import time is looked for, and an old
        // catalogue has a status of its own.
        QString statusAtQuestion;
        platform::MsgResult answer;
        int wizards;
    } cases[] = {
        {Catalogue::Missing, kFirstRun, app::checkingCatalogueStatus(), platform::vbYes, 1},
        {Catalogue::Missing, kFirstRun, app::checkingCatalogueStatus(), platform::vbNo, 0},
        {Catalogue::EmptyLog, kEmptyCatalogue, app::checkingCatalogueTimeStatus(), platform::vbYes, 1},
        {Catalogue::ThreeDaysOld, kOldCatalogue3, app::oldCatalogueStatus(), platform::vbYes, 1},
        {Catalogue::ThreeDaysOld, kOldCatalogue3, app::oldCatalogueStatus(), platform::vbNo, 0},
        // A file that is no catalogue of ours: offered for rebuilding, never a crash.
        {Catalogue::Unreadable, kEmptyCatalogue, app::checkingCatalogueTimeStatus(), platform::vbNo, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.catalogue));
        SCOPED_TRACE(int(c.answer));
        // The cases share one data folder, so the file of the case before must go. Otherwise a
        // Missing case would find the catalogue left by its predecessor.
        QFile::remove(common::catalogPath());
        if (c.catalogue == Catalogue::EmptyLog)
            common::createCatalog();
        if (c.catalogue == Catalogue::ThreeDaysOld)
            catalogueImported(kToday.addDays(-3));
        if (c.catalogue == Catalogue::Unreadable) {
            QFile f(common::catalogPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a database at all");
        }
        DialogsNotingStatus dialogs;
        dialogs.answer(c.answer);
        auto w = window();
        dialogs.window = w.get();
        int wizards = 0;
        QString statusAtWizard;
        // Takes the place of the real wizard, which would hold Load() in its own event loop until
        // somebody closed it. The hook belongs to this window, so it is set anew in each case,
        // before Load().
        w->wiring().openWizard = [&] {
            ++wizards;
            statusAtWizard = w->statustext();
        };
        ASSERT_TRUE(w->Load());
        // Exactly one box: had the update check also spoken up, this index would no longer be the
        // catalogue question.
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], c.question, kStartTitle, MsgButtons::YesNo, MsgIcon::None);
        EXPECT_EQ(dialogs.statuses, QStringList{c.statusAtQuestion});
        EXPECT_EQ(wizards, c.wizards);
        if (c.wizards && c.catalogue == Catalogue::ThreeDaysOld) {
            EXPECT_EQ(statusAtWizard, app::oldCatalogueStatus());
        }
        // Whatever the answer, the start-up runs to its end.
        EXPECT_EQ(w->statustext(), app::readyText());
    }
}

// A catalogue file that is there but holds no catalogue (cut short to nothing by a full disk,
// saved without its password, lacking its course table) is told as every damaged catalogue is,
// the wizard offered, and the start leaves the file byte for byte as it found it.
TEST_F(StartupTest, CatalogueFileWithoutACatalogueIsOfferedForRebuildingAndLeftAsItWas)
{
    serveCurrentBuild();
    // One day old, so where the log can be read its age gives no reason to ask; only the missing
    // course table can.
    const QDateTime yesterday = kToday.addDays(-1);
    const struct {
        const char *name;
        // Makes the case's file from nothing; the loop removes the one before it first. An ASSERT
        // inside such a function ends only that function, not the test.
        std::function<void()> make;
    } cases[] = {
        {"no bytes at all", [] { testfiles::writePlain(common::catalogPath(), QByteArray()); }},
        {"a plain database without the password",
         [] { ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("databases/plain.mdb")), common::catalogPath())); }},
        {"keyed, with a fresh log and no course table",
         [&] {
             // The password and the log are in order here, and only the course table is left out.
             // This shows that a readable, recent import time is not enough to be taken for a
             // catalogue.
             platform::Database db =
                 platform::Database::create(common::catalogPath(), QString::fromLatin1(common::catalogPassword));
             db.createTable(QStringLiteral("log"), common::logFields());
             db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '%1')")
                            .arg(txt::koreanDateTime(yesterday)));
         }},
        {"keyed, without any table",
         [] { platform::Database::create(common::catalogPath(), QString::fromLatin1(common::catalogPassword)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(common::catalogPath());
        c.make();
        // Read after the file is made and before the window exists, so any difference later comes
        // from the start-up.
        const QByteArray before = readAll(common::catalogPath());
        DialogsNotingStatus dialogs;
        dialogs.answer(platform::vbYes);
        auto w = window();
        dialogs.window = w.get();
        int wizards = 0;
        // The stand for the wizard only counts. The answer is Yes, but nothing rebuilds the file,
        // so its bytes can still be compared after Load().
        w->wiring().openWizard = [&] { ++wizards; };
        ASSERT_TRUE(w->Load());
        ASSERT_EQ(dialogs.calls().size(), 1u) << dialogs.messages().join(u'\n').toStdString();
        expectMessage(dialogs.calls()[0], kEmptyCatalogue, kStartTitle, MsgButtons::YesNo, MsgIcon::None);
        EXPECT_EQ(dialogs.statuses, QStringList{app::checkingCatalogueTimeStatus()});
        EXPECT_EQ(wizards, 1);
        EXPECT_EQ(readAll(common::catalogPath()), before);
        // For the case without bytes the comparison above would also hold if the file had been
        // deleted, since readAll() gives an empty array either way. This check tells the two
        // apart.
        EXPECT_TRUE(QFile::exists(common::catalogPath()));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavolin 1.6B"));
        EXPECT_EQ(w->statustext(), app::readyText());
    }
}

// Uses the real wizard, since openWizard is left as the window sets it. Load() does not return
// while the wizard is open, so the test has to look at it, and close it, from a timer that fires
// in the wizard's event loop.
TEST_F(StartupTest, YesShowsTheWizardModallyAndTheStartUpWaitsForIt)
{
    serveCurrentBuild();
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbYes);
    auto w = window();
    QString shown, statusMeanwhile;
    bool modal = false;
    // Runs inside the wizard's own event loop: the start-up is still waiting.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        // The timer may fire in an earlier event loop, such as the one of the update check, when
        // no wizard is up yet. It then tries again 20 ms later.
        if (!m)
            return;
        // Stopped before anything else, so that the values are taken once and a later firing
        // cannot overwrite them.
        poll.stop();
        shown = QString::fromLatin1(m->metaObject()->className());
        modal = m->isModal() && m->parentWidget() == w.get();
        statusMeanwhile = w->statustext();
        // Ends the wizard's event loop and so lets Load() go on to the ready text.
        m->close();
    });
    poll.start(20);
    ASSERT_TRUE(w->Load());
    // If no modal window had come up, shown would still be empty and the test would fail here.
    EXPECT_EQ(shown, QStringLiteral("wizard"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(statusMeanwhile, app::checkingCatalogueStatus());
    EXPECT_EQ(w->statustext(), app::readyText());
}

TEST_F(StartupTest, DeleteAtStartSettingRemovesTheCatalogueEveryStart)
{
    serveCurrentBuild();
    // Imported today, so without the setting there would be no question at all. The first-run text
    // below can only come from the file having been removed by this very start.
    catalogueImported(kToday);
    common::SettingsFile settings = common::readSettings();
    settings.deleteAtStart = 1;
    ASSERT_TRUE(common::writeSettings(settings));

    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbNo);
    auto w = window();
    ASSERT_TRUE(w->Load());
    EXPECT_FALSE(QFile::exists(common::catalogPath()));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, kFirstRun);
    EXPECT_EQ(common::readSettings().deleteAtStart, 1); // only the settings dialog clears it
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavolin 1.6B"));
}

// With Yes, the address goes to the desktop, the window closes and Load() gives false. The data
// folder has no catalogue, so a start-up that went on would ask the first-run question as a second
// box, for which no answer is scripted.
TEST_F(StartupTest, NewerBuildAcceptedOpensTheAddressAndClosesBeforeTheRest)
{
    const QString address = m_server.url("/dl");
    servePage("1629 Tavolin " + address.toUtf8() + " ");
    writeGridFile(fav(), lists::favouritesColumns(),
                  {{{"034.001", "001", "대학국어"}, {255, 40, 1550, 20141}}});
    // The bytes are compared afterwards to show that closing this early does not rewrite the
    // favourites, which have not been loaded yet.
    const QByteArray favBefore = readAll(fav());

    // Catches what the program asks of the desktop, so no browser opens and the address can be
    // checked.
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbYes);
    auto w = window();
    EXPECT_FALSE(w->Load());
    ASSERT_EQ(dialogs.calls().size(), 1u); // no catalogue question, no favourites
    expectMessage(dialogs.calls()[0],
                  QStringLiteral("새로운 버전의 Tavolin이 배포되었습니다. (현재 버전: 1628, 최신 버전: 1629)\r\n\r\n"
                                 "예(Y)를 누르시면 새 버전 다운로드를 위해 Tavolin 웹페이지를 엽니다. (권장)\r\n\r\n"
                                 "(현재 실행 중인 Tavolin은 업데이트를 위해 종료합니다.)"),
                  QStringLiteral("업데이트 요청"), MsgButtons::YesNo, MsgIcon::None);
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].kind, DesktopRequestKind::OpenUrl);
    EXPECT_EQ(desktop.requests()[0].target, address);
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(readAll(fav()), favBefore);
    // The update page is the one thing fetched. The download address is handed to the desktop and
    // not requested by the program, although this same server would have recorded it.
    EXPECT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(m_server.requests()[0].path, QStringLiteral("/space/version.html"));
}

// The update page's first line is read whole, however long its address: a person who takes
// every update offer gets the address exactly as published, and never a piece of one.
TEST_F(StartupTest, NewerBuildsAddressIsOpenedWholeOrNotAtAll)
{
    // Yes to an offer, OK to anything else.
    class TakesEveryUpdate : public ScriptedDialogs
    {
    public:
        platform::MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                                       MsgButtons buttons, MsgIcon icon) override
        {
            // Queues the answer just before the base class takes it, so each box gets one that
            // fits its buttons, however many boxes come.
            answer(buttons == MsgButtons::YesNo ? platform::vbYes : platform::vbOK);
            return ScriptedDialogs::messageBox(owner, text, title, buttons, icon);
        }
    };
    const QString demoLike = m_server.url("/tavolin/setup.html"); // 56 bytes with its line
    const QString longer = m_server.url("/tavolin/releases/2014/03/Tavolin-1.6C-1629-setup.exe");
    // More than 1100 characters, past the length up to which the address is read whole. The
    // program must then say so and stay open instead of handing on the part it has read.
    const QString beyond = m_server.url("/") + QString(1100, 'a') + QStringLiteral("/setup.exe");
    const QString cutText = QStringLiteral(
        "새로운 버전의 Tavolin이 배포되었습니다. (현재 버전: 1628, 최신 버전: 1629)\r\n\r\n"
        "그러나 Tavolin 웹페이지에서 새 버전의 다운로드 주소를 끝까지 읽지 못해서 웹페이지를 열 수 없습니다. "
        "나중에 다시 시도해 주세요.\r\n\r\n(현재 실행 중인 Tavolin은 종료하지 않습니다.)");
    const struct {
        const char *name;
        QByteArray page;
        QString opened; // empty: nothing opened, the program stays
    } cases[] = {
        {"the demo's layout", "1629 Tavolin " + demoLike.toUtf8() + "\r\n", demoLike},
        {"a longer address, more lines", "1629 Tavolin " + longer.toUtf8() + "\r\n<html></html>\r\n", longer},
        {"a short page ending with its address", "1629 Tavolin " + m_server.url("/n").toUtf8(), m_server.url("/n")},
        {"an address past the bound", "1629 Tavolin " + beyond.toUtf8() + "\r\n", {}},
    };
    catalogueImported(kToday); // a fresh catalogue: nothing else to ask
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a server of its own with a port of its own, so the web space has to be set
        // again each time, before the window loads.
        FixtureServer space;
        space.serve("/space/version.html", FixtureServer::Response::page(c.page));
        qputenv("TAVOLIN_WEB_SPACE", space.url("/space").toUtf8());
        RecordingDesktop desktop;
        TakesEveryUpdate person;
        auto w = window();
        const bool wentOn = w->Load();
        // One box either way: an offer with Yes and No when the address is whole, or a notice with
        // OK when it was cut.
        ASSERT_EQ(person.calls().size(), 1u);
        if (!c.opened.isEmpty()) {
            EXPECT_EQ(person.calls()[0].buttons, MsgButtons::YesNo);
            ASSERT_EQ(desktop.requests().size(), 1u);
            EXPECT_EQ(desktop.requests()[0].kind, DesktopRequestKind::OpenUrl);
            EXPECT_EQ(desktop.requests()[0].target, c.opened);
            EXPECT_FALSE(wentOn);
            EXPECT_TRUE(w->isUnloaded());
        } else {
            expectMessage(person.calls()[0], cutText, QStringLiteral("업데이트 요청"), MsgButtons::OK,
                          MsgIcon::Exclamation);
            EXPECT_TRUE(desktop.requests().empty());
            // A cut address does not end the program: Load() runs on to the ready text and nothing
            // is sent to the desktop.
            EXPECT_TRUE(wentOn);
            EXPECT_FALSE(w->isUnloaded());
            EXPECT_EQ(w->statustext(), app::readyText());
        }
    }
}

TEST_F(StartupTest, UpdatePagesThatOfferNothingLetTheStartUpGoOn)
{
    // Listening briefly yields a free port, and closing it again gives an address that refuses
    // connections. The number is read before the close, because a server that no longer listens
    // reports port 0.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refusedSpace = QStringLiteral("http://127.0.0.1:%1/space").arg(closed.serverPort());
    closed.close();

    const QByteArray dl = m_server.url("/dl").toUtf8();
    // The table fixes which report each page gets. A missing page, a refused port and a line that
    // begins with the program's name count as no page; letters before the name, an older build or
    // a newer one without a usable address count as unreadable. A doubled blank is not taken for a
    // single one, so that line is unreadable too.
    const struct {
        const char *name;
        // An absent value registers no page at all, which differs from a page without content.
        std::optional<QByteArray> page; // nothing: no route, the server answers 404
        bool refused;
        QString title, text;
        platform::MsgResult answer;
    } cases[] = {
        {"declined", "1629 Tavolin " + dl + " ", false, QStringLiteral("업데이트 요청"), {}, platform::vbNo},
        {"not found", std::nullopt, false, kUpdateTitle, kNoPageText, platform::vbOK},
        {"refused port", std::nullopt, true, kUpdateTitle, kNoPageText, platform::vbOK},
        {"word at 1", "Tavolin 1629 " + dl + " ", false, kUpdateTitle, kNoPageText, platform::vbOK},
        {"letters", "abcd Tavolin " + dl + " ", false, kUpdateTitle, kUnreadableText, platform::vbOK},
        {"older", "1627 Tavolin " + dl + " ", false, kUpdateTitle, kUnreadableText, platform::vbOK},
        // A newer build but nothing or nothing safe to open: never offered, never opened.
        {"two tokens", "1629 Tavolin", false, kUpdateTitle, kUnreadableText, platform::vbOK},
        {"no web address", "1629 Tavolin file:///etc/passwd ", false, kUpdateTitle, kUnreadableText,
         platform::vbOK},
        {"two blanks", "1629  Tavolin " + dl + " ", false, kUpdateTitle, kUnreadableText, platform::vbOK},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureServer server;
        if (c.page)
            server.serve("/space/version.html", FixtureServer::Response::page(*c.page));
        // Set before the page is read for the expected reason below, so that this read and the one
        // in Load() meet the same server and fail in the same way.
        qputenv("TAVOLIN_WEB_SPACE", (c.refused ? refusedSpace : server.url("/space")).toUtf8());
        // A page that could not be read is reported with the web layer's reason for it, if any.
        const QString text = c.text == kNoPageText ? common::withWebReason(c.text, app::readUpdatePage().reason)
                                                   : c.text;
        RecordingDesktop desktop;
        DialogsNotingStatus dialogs;
        // The answers are used in order: the first goes to the update box, the second declines the
        // wizard in the first-run question, which comes up because no catalogue exists.
        dialogs.answer(c.answer).answer(platform::vbNo);
        auto w = window();
        dialogs.window = w.get();
        ASSERT_TRUE(w->Load());
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.statuses, (QStringList{common::updatecheckstatus(), app::checkingCatalogueStatus()}));
        const DialogCall &update = dialogs.calls()[0];
        EXPECT_EQ(update.title, c.title);
        // For the declined offer only the title and the buttons are compared, and the table leaves
        // its text empty; the full wording is checked where the offer is accepted.
        if (c.answer == platform::vbNo) {
            EXPECT_EQ(update.buttons, MsgButtons::YesNo);
        } else {
            expectMessage(update, text, c.title, MsgButtons::OK, MsgIcon::Exclamation);
        }
        EXPECT_EQ(dialogs.calls()[1].text, kFirstRun); // the start-up went on
        EXPECT_TRUE(desktop.requests().empty());
        EXPECT_EQ(w->statustext(), app::readyText());
    }
}

TEST_F(StartupTest, SilentUpdatePageGivesUpAndTheStartUpGoesOn)
{
    m_server.serve("/space/version.html", FixtureServer::Response::silent());
    // A short limit: the page never answers, and the test need not wait the program's own.
    platform::ScopedWebTimeLimits limits(300, platform::downloadTimeLimitMs());
    // Waits out the short limit once before the window exists, to learn the reason the web layer
    // gives. Load() then waits a second time and must report the same one, so both have to run
    // under the same limits.
    const QString reason = app::readUpdatePage().reason;
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK).answer(platform::vbNo);
    auto w = window();
    ASSERT_TRUE(w->Load());
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[0], common::withWebReason(kNoPageText, reason), kUpdateTitle, MsgButtons::OK,
                  MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.calls()[1].text, kFirstRun);
    EXPECT_EQ(w->statustext(), app::readyText());
}

// Everything that later steps act on is laid out beforehand: a catalogue 30 days old, the setting
// that deletes it and a favourites file that would be refused. A start-up that ran on after the
// close would remove a file or ask a question, and one of the checks below would see it.
TEST_F(StartupTest, WindowClosedDuringTheUpdateCheckEndsTheStartUp)
{
    // The person closes the window while the update page is being read (the read pumps):
    // nothing more may be shown, asked or changed on behalf of a program that has been closed,
    // not even the check's own report.
    const struct {
        const char *name;
        FixtureServer::Response response;
    } cases[] = {
        {"current build", FixtureServer::Response::page("1628 Tavolin " + m_server.url("/dl").toUtf8() + " ")},
        {"no page", FixtureServer::Response::withStatus(404)},
        {"newer build", FixtureServer::Response::page("1629 Tavolin " + m_server.url("/dl").toUtf8() + " ")},
    };
    common::SettingsFile settings = common::readSettings();
    settings.deleteAtStart = 1;
    ASSERT_TRUE(common::writeSettings(settings));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case; the file of the case before was removed at the end of the loop.
        catalogueImported(kToday.addDays(-30));
        writeGridFile(fav(), lists::favouritesColumns(),
                      {{{"034.001", "001", "대학국어", "", "", "", "", "", "", "7"}, {255, 40, 1455, 20141}}});
        const QByteArray favBefore = readAll(fav());

        FixtureServer server;
        qputenv("TAVOLIN_WEB_SPACE", server.url("/space").toUtf8());
        RecordingDesktop desktop;
        ScriptedDialogs dialogs;
        auto w = window();
        int wizards = 0;
        w->wiring().openWizard = [&] { ++wizards; };
        // Runs when the request arrives, while Load() waits for the answer. The window is closed
        // first and the page delivered after, so the start-up gets a complete result and has to
        // notice by itself that its window is gone.
        server.handle([&](const FixtureServer::Request &) -> std::optional<FixtureServer::Response> {
            w->close();
            return c.response;
        });
        EXPECT_FALSE(w->Load());
        EXPECT_TRUE(w->isUnloaded());
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_TRUE(desktop.requests().empty());
        EXPECT_EQ(wizards, 0);
        // The file is still there although deleteAtStart is 1, so the deleting step was not
        // reached.
        EXPECT_TRUE(QFile::exists(common::catalogPath()));
        EXPECT_EQ(readAll(fav()), favBefore);
        QFile::remove(common::catalogPath());
    }
}

// The person closes the window while the update page's server says nothing at all: the check
// ends at once, not at its limit, and the start-up with it, so that the program (whose window is
// gone) ends too.
TEST_F(StartupTest, WindowClosedDuringASilentUpdateCheckEndsTheStartUpAtOnce)
{
    catalogueImported(kToday.addDays(-30));
    // The limit lies beyond the time the watchdog allows. Ending in time can therefore only come
    // from the close, not from the page's limit running out. The download limit keeps its value.
    const platform::ScopedWebTimeLimits limits(waits::kBeyondHangMs, platform::downloadTimeLimitMs());
    ScriptedDialogs dialogs;
    auto w = window();
    m_server.handle([&](const FixtureServer::Request &) -> std::optional<FixtureServer::Response> {
        w->close();
        return FixtureServer::Response::silent();
    });
    // Both start at the failing value, so the checks below pass only if Load() really returned and
    // set them.
    bool loaded = true;
    bool endedInTime = false;
    {
        // Lives just for this block, so only Load() is timed; whether it fired must be read before
        // it goes out of scope.
        const Watchdog watchdog;
        loaded = w->Load();
        endedInTime = !watchdog.fired();
    }
    EXPECT_TRUE(endedInTime);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(m_server.requests()[0].path, QStringLiteral("/space/version.html"));
}

// The program as main() starts it, in a process of its own, on the parent's data folder: the
// update page's server takes the request and says nothing; the person closes the main window
// meanwhile. The start-up ends (startTavolin gives no window) and so does the process.
TEST(StartupChild, DISABLED_ClosedDuringASilentUpdateCheck)
{
    // There is no StartupTest fixture here, so the child takes over the folder its parent
    // prepared. The name begins with DISABLED_ to keep a normal run from executing it;
    // ProgramClosedDuringASilentUpdateCheckEndsAtOnce starts it by name.
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    // The program's own limit is 10 s; one past the hang limit shows that it is not waited.
    const platform::ScopedWebTimeLimits limits(waits::kBeyondHangMs, platform::downloadTimeLimitMs());
    FixtureServer server;
    server.handle([](const FixtureServer::Request &) -> std::optional<FixtureServer::Response> {
        // The main window is made inside startTavolin(), so the test holds no pointer to it and
        // closes whatever top-level window is visible.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        return FixtureServer::Response::silent();
    });
    qputenv("TAVOLIN_WEB_SPACE", server.url(QStringLiteral("/space")).toUtf8());
    ScriptedDialogs person;
    app::SingleInstance instance;
    EXPECT_FALSE(app::startTavolin(instance, {QStringLiteral("tavolin")}));
    EXPECT_TRUE(person.calls().empty());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/space/version.html"));
}

// The same under an automatic proxy configuration whose script server takes the connection and
// says nothing: the desktop's proxy library is still reading the script when the person closes
// the window, and goes on reading it after; the start-up and the process end at once all the same.
TEST(StartupChild, DISABLED_ClosedWhileTheProxyScriptIsSilent)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    const platform::ScopedWebTimeLimits limits(waits::kBeyondHangMs, platform::downloadTimeLimitMs());
    const ScriptServer script;
    ASSERT_TRUE(script.isListening());
    // The pac+ prefix marks the address as that of a configuration script, not of a proxy. The
    // setting has to be in place before the program makes its first request.
    qputenv("http_proxy", "pac+" + script.address().toUtf8());
    // A server elsewhere, so that the proxy setting is read; the request never gets that far.
    qputenv("TAVOLIN_WEB_SPACE", "http://campus.tavolin.test/space");
    QTimer held;
    QObject::connect(&held, &QTimer::timeout, [&] {
        // No web server sees a request in this case, so nothing can call back when the wait
        // begins. The timer watches the script server instead and closes the window only once a
        // connection has been taken; closing earlier would miss the state to be tested.
        if (script.accepted() == 0)
            return;
        held.stop();
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
    });
    held.start(10);
    ScriptedDialogs person;
    app::SingleInstance instance;
    EXPECT_FALSE(app::startTavolin(instance, {QStringLiteral("tavolin")}));
    EXPECT_TRUE(person.calls().empty());
    // At least one, since the proxy library may connect more than once.
    EXPECT_GE(script.accepted(), 1);
}

TEST_F(StartupTest, ProgramClosedDuringASilentUpdateCheckEndsAtOnce)
{
    // The children run on this folder. A catalogue 30 days old makes sure that a start-up which
    // went on would ask, and the child checks that nothing was asked.
    catalogueImported(kToday.addDays(-30));
    // The names must match the two child tests above letter for letter.
    for (const char *name : {"StartupChild.DISABLED_ClosedDuringASilentUpdateCheck",
                             "StartupChild.DISABLED_ClosedWhileTheProxyScriptIsSilent"}) {
        SCOPED_TRACE(name);
        bool endedInTime = false;
        QString output;
        // Declared outside the timed block, because its exit status is read after the watchdog is
        // gone.
        std::unique_ptr<QProcess> child;
        {
            // Covers the child from its start to its end, so a process that outlives its closed
            // window is caught as well as a start-up that hangs.
            const Watchdog watchdog;
            child = childprocess::start(QString::fromLatin1(name));
            output = childprocess::finish(*child);
            endedInTime = !watchdog.fired();
        }
        EXPECT_TRUE(endedInTime) << output.toStdString();
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
        // A test program that finds no test under the given name also exits with 0. The line
        // saying that one test passed shows that the child really ran it.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    }
}

// The same page that the start-up passes over in silence gets an answer here, because the person
// asked. The check runs without a window, and the callback that would close the program must not
// be called.
TEST_F(StartupTest, HelpMenuVariantAnswersEveryTime)
{
    const QByteArray dl = m_server.url("/dl").toUtf8();
    servePage("1628 Tavolin " + dl + " ");
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    int closes = 0;
    EXPECT_EQ(app::updatecheck(nullptr, common::UpdateVariant::HelpMenu, [&] { ++closes; }),
              app::UpdateOutcome::Reported);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("현재 사용중이신 Tavolin은 최신 버전입니다."),
                  QStringLiteral("버전 확인"), MsgButtons::OK, MsgIcon::Information);
    EXPECT_EQ(closes, 0);
}

// The answer is scripted only after Load(), and the single box counted at the end proves that the
// start-up itself showed none.
TEST_F(StartupTest, HelpMenuOfTheWindowRunsTheCheckOnDemand)
{
    serveCurrentBuild();
    catalogueImported(kToday);
    ScriptedDialogs dialogs;
    auto w = window();
    ASSERT_TRUE(w->Load());
    QAction *item = w->findChild<QAction *>(QStringLiteral("mnuhelp_2"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("업데이트 확인"));
    dialogs.answer(platform::vbOK);
    item->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("현재 사용중이신 Tavolin은 최신 버전입니다."),
                  QStringLiteral("버전 확인"), MsgButtons::OK, MsgIcon::Information);
}

TEST_F(StartupTest, CommandLineTimetableIsLoadedAndHandedToTheReplay)
{
    serveCurrentBuild();
    catalogueImported(kToday);
    QTemporaryDir files;
    const QString tvl = files.filePath(QStringLiteral("내 시간표.tvl"));
    writeGridFile(tvl, lists::timetableListColumns(),
                  {{{"034.001", "001", "대학국어"}, {255, 40, 1550, 20141}},
                   {{"999.999", "001", "동아리"}, {65280, 0, 1550, 20141}}});

    // The second name differs only in the case of its extension and no such file is written. It is
    // not taken for a timetable, so it is ignored: no replay and no message about a missing file.
    for (const QString &line : {tvl, files.filePath(QStringLiteral("내 시간표.Tvl"))}) {
        SCOPED_TRACE(line.toStdString());
        const bool named = line == tvl;
        ScriptedDialogs dialogs;
        auto w = window(line);
        int replays = 0;
        // Runs in place of the real replay, at the moment the list has been loaded and the
        // start-up hands over. The checks inside see what a real replay would find.
        w->wiring().replayTimetable = [&] {
            ++replays;
            EXPECT_EQ(w->statustext(), app::loadingTimetableStatus());
            ASSERT_EQ(w->grdthis12->rows(), 2);
            EXPECT_EQ(w->grdthis12->cellText(2, 3), QStringLiteral("동아리"));
            EXPECT_EQ(w->grdthis12->cellItem(1, 1), 255);
            // What the replay leaves in front, the favourites step respects.
            w->tabTest->setCurrentIndex(1);
            w->tab2open();
        };
        ASSERT_TRUE(w->Load());
        EXPECT_EQ(replays, named ? 1 : 0);
        EXPECT_EQ(w->grdthis12->rows(), named ? 2 : 0);
        // With a replay, tab 1 stays in front to the end of the start-up; without one the start-up
        // leaves tab 0 there.
        EXPECT_EQ(w->tabTest->currentIndex(), named ? 1 : 0);
        EXPECT_EQ(w->statustext(), app::readyText());
    }
}

// Opens one file twice, first from the command line and then through the file menu, and compares
// all that is visible or remembered after each. The two ways must not drift apart.
TEST_F(StartupTest, CommandLineTimetableOpensAsTheFileMenuOpensIt)
{
    serveCurrentBuild();
    catalogueImported(kToday);
    // The catalogue holds the file's courses as the file has them: the check finds nothing to say.
    common::openCatalog().execute(QStringLiteral(
        "INSERT INTO sugang (Num, subnum, Name, prof, fulltime, wheredong, infobigo, jungwon, hyunwon) VALUES "
        "('0034.001', '002', '대학국어', '김교수', '월1-2', '11-101', '원어 강의', 40, 35), "
        "('1234.567', '001', '미적분학', '이교수', '수5-1.5', '31-202', '', 60, 12)"));
    QTemporaryDir files;
    // An older layout, in capitals as the old program named its files.
    const QString tvl = files.filePath(QStringLiteral("내 시간표.TVL"));
    ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("timetables/layout4.tvl")), tvl));
    ScriptedDialogs dialogs;
    auto w = window(tvl);
    ASSERT_TRUE(w->Load());
    EXPECT_TRUE(dialogs.calls().empty());
    // Everything the timetable shows, the list and what the open leaves behind.
    auto shown = [&w] {
        // Puts the state into one string: the board's cells, its blocks from 0 to 64, 13 columns
        // of the list and the flags the open leaves. Comparing two such strings compares
        // everything at once.
        QStringList out;
        const common::Board &board = w->state().board;
        for (int r = 1; r <= 28; ++r)
            for (int c = 2; c <= 7; ++c)
                out << board.cellKey(r, c);
        for (int i = 0; i <= 64; ++i) {
            const common::Block &b = board.block(i);
            out << b.caption << b.tooltip << QString::number(b.colour) << QString::number(b.visible)
                << QString::number(b.top) << QString::number(b.height);
        }
        for (int r = 1; r <= w->grdthis12->rows(); ++r)
            for (int c = 1; c <= 13; ++c)
                out << w->grdthis12->cellText(r, c);
        out << QString::number(w->state().realclass) << QString::number(w->state().chonum())
            << w->state().henko << w->state().howloading << w->state().undolog
            << QString::number(w->tabTest->currentIndex());
        return out.join(QLatin1Char('|'));
    };
    const QString atStart = shown();
    // Guards the comparison below, which would also hold if neither way had opened anything: three
    // courses must be on the board.
    EXPECT_EQ(w->state().realclass, 3);
    EXPECT_TRUE(atStart.contains(QStringLiteral("대학국어\r11-101\r시험 범위")));
    // Checked before the replay: the capacity is the catalogue's.
    EXPECT_EQ(w->grdthis12->cellText(1, 11), QStringLiteral("40 (35)"));

    dialogs.answerFile(tvl);
    w->MNUFile[1]->trigger(); // just opened: no question
    // The one call is the file dialog itself, so no question about saving came before it.
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(shown(), atStart);
}

TEST_F(StartupTest, UnreadableCommandLineTimetableIsReportedNotReplayed)
{
    serveCurrentBuild();
    catalogueImported(kToday);
    QTemporaryDir files;
    // Not a list file at all, and one that claims a million rows without a column.
    for (const QByteArray &bytes : {QByteArray("garbage"),
                                    QByteArray("TavolinGrid 1\ncolumns 0\nrows 1000000\nend\n")}) {
        SCOPED_TRACE(bytes.toStdString());
        const QString tvl = files.filePath(QStringLiteral("a.tvl"));
        // Both passes write to the same path, and Truncate keeps the longer content from mixing
        // with the shorter.
        QFile f(tvl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closed before the start-up reads the file, since written bytes may still sit in the
        // buffer until then.
        f.close();
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        auto w = window(tvl);
        int replays = 0;
        w->wiring().replayTimetable = [&] { ++replays; };
        ASSERT_TRUE(w->Load());
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], QStringLiteral("선택하신 시간표 파일을 불러올 수 없습니다."),
                      QStringLiteral("파일 오류"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_EQ(replays, 0);
        // The second file claims a million rows, yet the list must stay empty after the failure.
        EXPECT_EQ(w->grdthis12->rows(), 0);
    }
}

// No catalogue exists and a page is served, so a start-up that went on after the close would leave
// a trace: a request at the server or the first-run question. The replay comes before the update
// check, which is why not even one request is expected.
TEST_F(StartupTest, WindowClosedDuringTheReplayEndsTheStartUp)
{
    serveCurrentBuild();
    QTemporaryDir files;
    const QString tvl = files.filePath(QStringLiteral("a.tvl"));
    writeGridFile(tvl, lists::timetableListColumns(), {{{"034.001", "001", "대학국어"}, {255, 40, 1550, 20141}}});
    ScriptedDialogs dialogs;
    auto w = window(tvl);
    w->wiring().replayTimetable = [&] { w->close(); }; // a click on the close box at one of the replay's pumps
    EXPECT_FALSE(w->Load());
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_TRUE(m_server.requests().empty()); // no update check
    EXPECT_TRUE(dialogs.calls().empty());     // no first-run question
}

TEST_F(StartupTest, AcceptedUpdateAfterAReplayedTimetableMayBeCancelled)
{
    servePage("1629 Tavolin " + m_server.url("/dl").toUtf8() + " ");
    QTemporaryDir files;
    const QString tvl = files.filePath(QStringLiteral("a.TVL"));
    writeGridFile(tvl, lists::timetableListColumns(), {{{"034.001", "001", "대학국어"}, {255, 40, 1550, 20141}}});
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    // Yes accepts the update, and Cancel answers the question that closing asks once the timetable
    // has changed.
    dialogs.answer(platform::vbYes).answer(platform::vbCancel);
    auto w = window(tvl);
    w->wiring().replayTimetable = [&] { w->state().realclass = 1; }; // one course placed, the timetable changed
    EXPECT_TRUE(w->Load());
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("종료 확인"));
    // The address is handed over before the window tries to close, so it has been opened even
    // though the close was then cancelled.
    EXPECT_EQ(desktop.requests().size(), 1u);
    // Load() gives true because the window is still there, not because the start-up finished: the
    // status text stays at the update check.
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_TRUE(w->isVisible());
    // Steps 27 to 31 did not run.
    EXPECT_EQ(w->statustext(), common::updatecheckstatus());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavolin 1.6B"));
}

TEST_F(StartupTest, FavouritesFileIsKeptMigratedOrRefused)
{
    serveCurrentBuild();
    catalogueImported(kToday);
    const Row course{{"034.001", "001", "대학국어", "김교수", "1", "1", "3학점", "월1-2", "11-101",
                      "학문의 기초 - 사고와 표현", "40 (35)", "비고"},
                     {255, 40, 1550, 20141}};
    Row teaching = course;
    // Index 9 is column 10, the area. Under the stamp 1550 a name without a dash must still be
    // kept.
    teaching.texts[9] = QStringLiteral("교직과목");
    Row oldDigit = course;
    oldDigit.texts[9] = QStringLiteral("3");
    // Index 2 is item 3, the stamp. Together with the bare digit as area, 1455 makes the file one
    // to refuse.
    oldDigit.items[2] = 1455;

    enum class Expect { Kept, Refused };
    const struct {
        const char *name;
        Row row;
        Expect expect;
    } cases[] = {
        {"current", course, Expect::Kept},
        {"current, area without a dash", teaching, Expect::Kept},
        {"old layout", oldDigit, Expect::Refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each case, because a refusal deletes the file.
        writeGridFile(fav(), lists::favouritesColumns(), {c.row});
        ScriptedDialogs dialogs;
        if (c.expect == Expect::Refused)
            dialogs.answer(platform::vbOK);
        auto w = window();
        int favchecks = 0;
        w->wiring().favcheck = [&] { ++favchecks; };
        ASSERT_TRUE(w->Load());
        // The check against the catalogue is called once even after a refusal, when the list is
        // empty.
        EXPECT_EQ(favchecks, 1);
        if (c.expect == Expect::Kept) {
            EXPECT_TRUE(dialogs.calls().empty());
            ASSERT_EQ(w->grdthisi->rows(), 1);
            EXPECT_EQ(w->grdthisi->cellText(1, 10), c.row.texts[9]);
            EXPECT_TRUE(QFile::exists(fav()));
            // Favourites that were loaded come to the front; after a refusal the start-up stays on
            // tab 0.
            EXPECT_EQ(w->tabTest->currentIndex(), 2);
            EXPECT_TRUE(w->grdthisi->isVisible());
            EXPECT_FALSE(w->grdThis->isVisible());
        } else {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            expectMessage(dialogs.calls()[0], kOldFavourites, QStringLiteral("Tavolin"), MsgButtons::OK,
                          MsgIcon::Exclamation);
            EXPECT_EQ(w->grdthisi->rows(), 0);
            EXPECT_FALSE(QFile::exists(fav()));
            EXPECT_EQ(w->tabTest->currentIndex(), 0);
            EXPECT_TRUE(w->grdThis->isVisible());
        }
        EXPECT_EQ(w->statustext(), app::readyText());
    }
}

TEST_F(StartupTest, OlderFavouritesAreMigratedToTheCurrentLayout)
{
    serveCurrentBuild();
    catalogueImported(kToday);
    // The 1530 layout: nine columns, the area, and the remarks in column 11.
    writeGridFile(fav(), lists::oldLayoutColumns(3),
                  {{{"034.001", "001", "대학국어", "김교수", "1", "1", "3학점", "월1-2", "11-101",
                     "학문의 기초 - 사고와 표현", "S/U 비고"},
                    {255, 40, 1530, 20141}},
                   {{"999.999", "002", "동아리", " ", "사용자", "정의", "0학점", "화3", "학생회관", " ", " "},
                    {65280, 0, 1530, 20141}}});
    const QByteArray before = readAll(fav());
    ScriptedDialogs dialogs;
    auto w = window();
    // The migration alone: the check against the catalogue has tests of its own.
    w->wiring().favcheck = [] {};
    ASSERT_TRUE(w->Load());
    EXPECT_TRUE(dialogs.calls().empty());
    platform::Grid *g = w->grdthisi;
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->cellText(1, 3), QStringLiteral("대학국어"));
    EXPECT_EQ(g->cellAlignment(1, 3), platform::CellAlign::Left);
    EXPECT_EQ(g->cellText(1, 10), QStringLiteral("학문의 기초 - 사고와 표현"));
    EXPECT_EQ(g->cellAlignment(1, 10), platform::CellAlign::Centre);
    // The old row has no column for this text. The 40 expected is the row's item 2, while the
    // second row, whose item 2 is 0, gets a single blank. The remarks move from column 11 to
    // column 12 to make room.
    EXPECT_EQ(g->cellText(1, 11), QStringLiteral("40"));
    EXPECT_EQ(g->cellText(1, 12), QStringLiteral("S/U 비고"));
    EXPECT_EQ(g->cellAlignment(1, 12), platform::CellAlign::Left);
    EXPECT_EQ(g->cellText(2, 11), QStringLiteral(" "));
    for (int r = 1; r <= 2; ++r) {
        // Migration raises the stamp from 1530 to 1550, so the saved list is not migrated again at
        // the next start. The other items keep their values.
        EXPECT_EQ(g->cellItem(r, 3), 1550);
        EXPECT_EQ(g->cellItem(r, 4), 20141);
    }
    EXPECT_EQ(g->cellItem(1, 1), 255);
    EXPECT_EQ(g->cellItem(2, 1), 65280);
    EXPECT_EQ(g->cellItem(1, 2), 40);
    // Not written back here: the close saves it in the current layout.
    EXPECT_EQ(readAll(fav()), before);
    // Closing is what writes the list. The file is then read into a fresh grid, which shows what
    // reached the disk and not what the window still holds.
    w->close();
    platform::Grid saved;
    for (const auto &c : lists::favouritesColumns())
        saved.addColumn(c.key, c.header);
    ASSERT_TRUE(saved.loadFromFile(fav()));
    EXPECT_EQ(saved.cellItem(2, 3), 1550);
    EXPECT_EQ(saved.cellText(1, 12), QStringLiteral("S/U 비고"));
}

TEST_F(StartupTest, LoadedFavouritesAreCheckedAgainstTheCatalogue)
{
    serveCurrentBuild();
    catalogueImported(kToday);
    // The catalogue differs from the saved list in two ways: 034.001 has another teacher and 38
    // instead of 35 in its last number, and 035.001 is not in it at all.
    common::openCatalog().execute(QStringLiteral(
        "INSERT INTO sugang (Num, subnum, Name, prof, fulltime, wheredong, infobigo, jungwon, hyunwon) "
        "VALUES ('034.001', '001', '대학국어', '이교수', '월1-2', '11-101', '비고', 40, 38)"));
    writeGridFile(fav(), lists::favouritesColumns(),
                  {{{"034.001", "001", "대학국어", "김교수", "1", "1", "3학점", "월1-2", "11-101",
                     "학문의 기초 - 사고와 표현", "40 (35)", "비고"},
                    {255, 40, 1550, 20141}},
                   {{"035.001", "001", "글쓰기", "박교수", "1", "1", "2학점", "화1-2", "11-102",
                     "학문의 기초 - 사고와 표현", "30 (30)", ""},
                    {255, 30, 1550, 20141}}});
    ScriptedDialogs dialogs;
    // OK accepts the update of the list.
    dialogs.answer(platform::vbOK);
    auto w = window();
    ASSERT_TRUE(w->Load());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0],
                  QStringLiteral("▶ 대학국어\r\n교수명 변경 : 김교수▶이교수\r\n\r\n"
                                 "관심 강의 목록을 현재 수강편람에 맞게 갱신하시겠습니까?"),
                  QStringLiteral("현재 수강편람과 관심 강의 목록의 데이터가 다릅니다."), MsgButtons::OKCancel,
                  MsgIcon::None);
    // The course the catalogue does not have is gone from the list, although the message names
    // only the changed teacher.
    ASSERT_EQ(w->grdthisi->rows(), 1);
    EXPECT_EQ(w->grdthisi->cellText(1, 4), QStringLiteral("이교수"));
    // Built from the catalogue's numbers 40 and 38, replacing the 40 (35) that was saved.
    EXPECT_EQ(w->grdthisi->cellText(1, 11), QStringLiteral("40 (38)"));
    EXPECT_EQ(w->statustext(), app::readyText());
}

TEST_F(StartupTest, RefusedFavouritesLeaveAReplayedTimetableInFront)
{
    serveCurrentBuild();
    catalogueImported(kToday);
    QTemporaryDir files;
    const QString tvl = files.filePath(QStringLiteral("a.tvl"));
    writeGridFile(tvl, lists::timetableListColumns(), {{{"034.001", "001", "대학국어"}, {255, 40, 1550, 20141}}});
    // The stamp 1455 and the bare digit in column 10 bring about the refusal.
    writeGridFile(fav(), lists::favouritesColumns(), {{{"034.001", "001", "대학국어", "", "", "", "", "", "", "7"},
                                                       {255, 40, 1455, 20141}}});
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    auto w = window(tvl);
    w->wiring().replayTimetable = [&] {
        w->tabTest->setCurrentIndex(1);
        w->tab2open();
    };
    ASSERT_TRUE(w->Load());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, kOldFavourites);
    // Without a replay a refusal ends on tab 0. Here the replay has put the timetable in front,
    // and the favourites step must leave it there while still deleting the file.
    EXPECT_EQ(w->tabTest->currentIndex(), 1);
    EXPECT_TRUE(w->grdthis12->isVisible());
    EXPECT_FALSE(QFile::exists(fav()));
}
