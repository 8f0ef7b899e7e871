// The Help menu: memo file and launcher, grade calculator, update check, about window, and the
// launcher program itself.
#include "app/HelpMenu.h"
#include "app/core/Launcher.h"
#include "app/core/Memo.h"
#include "app/show1.h"
#include "app/show2.h"
#include "app/core/Shell.h"
#include "common/core/DataFolder.h"
#include "platform/ButtonPlus.h"
#include "support/FixtureServer.h"
#include "support/ModalDialogs.h"
#include "support/OrdinaryUser.h"
#include "support/QStringPrinting.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace app;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The launcher exactly as the build left it. Tests install copies of it and LauncherProgram runs
// it in place, so it must exist before any of them start.
const QString kBuiltLauncher = QStringLiteral(TAVOLIN_BINARY_DIR "/app/Dravenhol.exe");

// A file that cannot be opened reads as empty, just like an empty file. That lets the log checks
// call this before the log exists, and makes a comparison with expected bytes fail rather than
// crash.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates whatever was there, and closes the file on return, so the bytes are on disk before the
// caller starts a process or checks a length. A failed open is recorded as a test failure, but the
// assertion leaves only this helper; the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The last row has a single blank as its fourth field, so its memo line ends in two blanks after
// the slash: one from the separator and one from the field.
const QList<MemoRow> kThreeCourses = {
    {"033.001", "001", "대학 국어", "홍길동"},
    {"034.020", "003", "미적분학 및 연습 1", "김철수"},
    {"999.999", "0", "동아리", " "},
};

// The launcher and the memo live at fixed paths shared by the tests, so both are removed before
// and after each one. A leftover launcher would change what launcherState() answers in the next
// test.
struct HelpTest : ::testing::Test {
    void SetUp() override
    {
        // Removes a file or a link by its own name, never what a link leads to. A folder of that
        // name stays, so a test that makes one has to remove it itself.
        QFile::remove(launcherPath());
        QFile::remove(memoPath());
    }
    void TearDown() override
    {
        QFile::remove(launcherPath());
        QFile::remove(memoPath());
    }

    // Stands in for the main window: the rows are copied into the callback, while closing only
    // counts. The callback holds the fixture's address, so the host must not outlive the test.
    HelpMenuHost host(QList<MemoRow> rows)
    {
        HelpMenuHost h;
        h.timetableRows = [rows] { return rows; };
        h.closeMainWindow = [this] { ++closes; };
        return h;
    }

    // How often the menu asked to close the main window. It starts at zero for each test because
    // each gets a new fixture; tests that loop over several answers reset it by hand.
    int closes = 0;
};

// The memo and the community search show this same text and differ only in the title of the box.
const QString kMissingLauncher = QStringLiteral("Tavolin이 올바르게 설치되지 않았습니다. 다시 설치해 주세요.");

// Only the name of the connection varies in the middle of the text; the memo passes "메모장". The
// argument is read as UTF-8.
QString alteredText(const char *connection)
{
    return QStringLiteral("Tavolin의 일부 파일이 변형되었습니다. 바이러스에 감염되었거나 알 수 없는 이유로 "
                          "손상되었을 수 있습니다.\r\n\r\n이대로는 ")
           + QString::fromUtf8(connection)
           + QStringLiteral(" 연결이 정상적으로 작동하지 않을 가능성이 높습니다. 그래도 작업을 계속하시겠습니까?"
                            "\r\n\r\n(권장 사항 : 컴퓨터 환경을 점검하신 후, Tavolin을 다시 설치해 주세요.)");
}

} // namespace

// Menu index 4 writes the memo first and then starts the launcher. No answer is scripted, since an
// intact launcher must not lead to any question.
TEST_F(HelpTest, MemoHoldsTwoLinesPerCourseAndTheIntactLauncherShowsIt)
{
    ASSERT_TRUE(installLauncher(kBuiltLauncher));
    // The length recorded at build time is the length of the launcher the build made.
    ASSERT_EQ(launcherState(), LauncherState::Intact);

    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    mnuhelp_Click(4, host(kThreeCourses));

    // The first row becomes two lines: 033.001, a tab and 001, then the third and fourth fields
    // joined by " / ". Each line ends in CR LF, the last one too, and the bytes are plain UTF-8
    // with no byte order mark in front.
    EXPECT_EQ(readBytes(memoPath()),
              QStringLiteral("033.001\t001\r\n대학 국어 / 홍길동\r\n"
                             "034.020\t003\r\n미적분학 및 연습 1 / 김철수\r\n"
                             "999.999\t0\r\n동아리 /  \r\n")
                  .toUtf8());
    EXPECT_EQ(QFileInfo(memoPath()).fileName(), QStringLiteral("Tavolin 메모장.txt"));
    EXPECT_TRUE(dialogs.calls().empty());
    // Has to be an assertion that stops the test, because the next line takes the first element.
    ASSERT_EQ(desktop.requests().size(), 1u);
    const DesktopRequest &start = desktop.requests()[0];
    EXPECT_EQ(start.kind, DesktopRequestKind::StartProgram);
    EXPECT_EQ(start.target, common::dataFile("Dravenhol.exe"));
    EXPECT_EQ(start.arguments, QStringList{"notepad"});
    // The launcher looks for the memo in its working folder and is not given a path, so starting
    // it anywhere else would leave it without a file to show.
    EXPECT_EQ(start.workingFolder, common::dataFolder());
    EXPECT_EQ(closes, 0);
}

// The launcher is installed here so that the empty timetable is the only possible reason for
// starting nothing.
TEST_F(HelpTest, MemoWithoutCoursesWarnsAndWritesNothing)
{
    ASSERT_TRUE(installLauncher(kBuiltLauncher));
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    RecordingDesktop desktop;
    mnuhelp_Click(4, host({}));

    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("입력 오류"));
    EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::Exclamation);
    // The timetable is checked before the memo is opened for writing; otherwise an empty file
    // would be left behind.
    EXPECT_FALSE(QFile::exists(memoPath()));
    EXPECT_TRUE(desktop.requests().empty());
}

// SetUp has removed the launcher, and this host names no program folder. The memo is written
// before the launcher is looked for, so the file is there even though nothing can show it.
TEST_F(HelpTest, MemoWithoutLauncherKeepsTheFileAndWarns)
{
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    RecordingDesktop desktop;
    mnuhelp_Click(4, host(kThreeCourses.mid(0, 1)));

    EXPECT_EQ(readBytes(memoPath()), QStringLiteral("033.001\t001\r\n대학 국어 / 홍길동\r\n").toUtf8());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, kMissingLauncher);
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("이 기능을 실행하는 데 필요한 파일이 없습니다."));
    EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(desktop.requests().empty());
}

// The memo's name that is a symbolic link is replaced by the memo; the file the link led to stays
// byte for byte as it was.
TEST_F(HelpTest, AMemoThatIsALinkIsReplacedAndItsTargetNeverWritten)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("passwd");
    writeBytes(target, "root:x:0:0:root:/root:/bin/sh\n");
    // The first argument is what the link leads to, the second is the link's own name.
    ASSERT_TRUE(QFile::link(target, memoPath()));
    ASSERT_TRUE(writeMemoFile(kThreeCourses.mid(0, 1)));
    // Writing straight through the link would fail twice: the name would still be a link, and the
    // other file would hold the memo's text.
    EXPECT_FALSE(QFileInfo(memoPath()).isSymLink());
    EXPECT_EQ(readBytes(memoPath()), QStringLiteral("033.001\t001\r\n대학 국어 / 홍길동\r\n").toUtf8());
    EXPECT_EQ(readBytes(target), QByteArray("root:x:0:0:root:/root:/bin/sh\n"));
}

TEST_F(HelpTest, MemoThatCannotBeWrittenStillStartsTheLauncher)
{
    ASSERT_TRUE(installLauncher(kBuiltLauncher));
    // A folder where the memo file belongs: the write fails.
    ASSERT_TRUE(QDir().mkpath(memoPath()));
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    // The failed write raises no message of its own; the click carries on to the launcher as it
    // would after a successful write.
    mnuhelp_Click(4, host(kThreeCourses));
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].arguments, QStringList{"notepad"});
    // TearDown removes files only, so without this the folder would stay and block the memo of
    // every later test.
    EXPECT_TRUE(QDir(memoPath()).removeRecursively());
}

// OK starts the launcher in spite of the change. Cancel starts nothing and asks the main window to
// close once.
TEST_F(HelpTest, AlteredLauncherAsksAndCancelClosesTheMainWindow)
{
    struct Case {
        platform::MsgResult answer;
        bool started;
        int closes;
    };
    for (const Case &c : {Case{platform::vbOK, true, 0}, Case{platform::vbCancel, false, 1}}) {
        closes = 0;
        // Installed anew on each pass, because the previous pass left a launcher with an extra
        // byte.
        ASSERT_TRUE(installLauncher(kBuiltLauncher));
        {
            // The inner block closes the file before launcherState() looks at it; until then the
            // added byte could still sit in the write buffer.
            QFile f(launcherPath());
            ASSERT_TRUE(f.open(QIODevice::Append));
            // One byte is enough: the launcher's length no longer equals the one recorded at build
            // time.
            f.write("x");
        }
        ASSERT_EQ(launcherState(), LauncherState::Altered);

        ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        RecordingDesktop desktop;
        mnuhelp_Click(4, host(kThreeCourses));

        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, alteredText("메모장"));
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Tavolin"));
        EXPECT_EQ(dialogs.calls()[0].buttons, MsgButtons::OKCancel);
        EXPECT_EQ(desktop.requests().size(), c.started ? 1u : 0u) << c.answer;
        EXPECT_EQ(closes, c.closes);
    }
}

TEST_F(HelpTest, CommunitySearchStartsTheLauncherWithTheTextAsOneArgument)
{
    ASSERT_TRUE(installLauncher(kBuiltLauncher));
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    // Quotes, a semicolon and a tilde would be split or acted on if the text went through a shell.
    // It has to arrive as one unchanged element of the argument list.
    const QString name = QStringLiteral("대학 \"국어\"; rm -rf ~");
    EXPECT_TRUE(runLauncher(LauncherUse::WebPages, {"divizuv", name}, [] {}));
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].arguments, (QStringList{"divizuv", name}));

    // Missing launcher: the search's own title.
    QFile::remove(launcherPath());
    dialogs.answer(platform::vbOK);
    // The installed file is gone and no program folder is passed, so the call returns false after
    // its warning.
    EXPECT_FALSE(runLauncher(LauncherUse::WebPages, {"vyrev", name}, [] {}));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, kMissingLauncher);
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("파일 없음"));
    // Still the one request from the first search; the failed one added none.
    EXPECT_EQ(desktop.requests().size(), 1u);
}

TEST_F(HelpTest, InstallReplacesAnAlteredLauncher)
{
    ASSERT_TRUE(installLauncher(kBuiltLauncher));
    // Sixteen bytes of text in place of the program, so the length no longer fits and the state is
    // Altered.
    writeBytes(launcherPath(), "not the launcher");
    ASSERT_EQ(launcherState(), LauncherState::Altered);
    ASSERT_TRUE(installLauncher(kBuiltLauncher));
    EXPECT_EQ(launcherState(), LauncherState::Intact);
    EXPECT_EQ(readBytes(launcherPath()), readBytes(kBuiltLauncher));
    // The copy must carry the execute permission as well as the bytes, or the desktop could not
    // start it.
    EXPECT_TRUE(QFileInfo(launcherPath()).isExecutable());
    // A source that does not exist is reported through the return value.
    EXPECT_FALSE(installLauncher(QStringLiteral("/nonexistent/Dravenhol.exe")));
}

// Two places are tried: pellund in the program folder itself, and ../calculator/pellund as the
// build lays it out. With neither, the person is told to install it.
TEST_F(HelpTest, GradeCalculatorIsFoundBesideTheProgramOrInTheBuildLayout)
{
    QTemporaryDir root;
    const QString appFolder = root.filePath("app");
    ASSERT_TRUE(QDir().mkpath(appFolder));

    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        RecordingDesktop desktop;
        HelpMenuHost h = host({});
        h.programFolder = appFolder;
        QMenu menu;
        // This block goes through a real menu and its action, which also checks that the item
        // named mnuhelp_5 leads to the calculator. The loop below calls the handler directly.
        fillHelpMenu(&menu, h);
        QAction *item = menu.findChild<QAction *>("mnuhelp_5");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("누적성적 학점계산기"));
        item->trigger();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text,
                  QStringLiteral("학점계산기가 설치되지 않았습니다. Tavolin을 설치하실 때, 학점계산기를 설치 "
                                 "옵션에서 선택해 주세요."));
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Tavolin"));
        EXPECT_TRUE(desktop.requests().empty());
    }

    const QString inBuild = root.filePath("calculator/pellund");
    const QString beside = QDir(appFolder).filePath("pellund");
    // The order matters. The first pass has only the build layout's file; the second adds the one
    // beside the program while the first still exists, which shows that the one beside the program
    // wins.
    for (const QString &where : {inBuild, beside}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(where).absolutePath()));
        // Any file of that name will do, because RecordingDesktop notes the request and runs
        // nothing.
        writeBytes(where, "program");
        ScriptedDialogs dialogs;
        RecordingDesktop desktop;
        HelpMenuHost h = host({});
        h.programFolder = appFolder;
        mnuhelp_Click(5, h);
        ASSERT_EQ(desktop.requests().size(), 1u);
        EXPECT_EQ(desktop.requests()[0].target, where);
        EXPECT_TRUE(desktop.requests()[0].arguments.isEmpty());
    }
}

// The check reads a page that starts with a build number, then the word Tavolin, then a download
// address, and compares the number with the running build, 1628.
TEST_F(HelpTest, UpdateCheckFromTheMenuAnswersEveryPage)
{
    struct Case {
        QByteArray page;
        QString title;
        QString text;
        MsgIcon icon;
    };
    // The first page names the running build, so it is up to date. The second puts the word before
    // the number and is treated as a site that was not reached. The third has the word in its
    // place but letters where the number belongs, which gives the unknown error.
    const QList<Case> cases = {
        {"1628 Tavolin http://127.0.0.1/new.exe ", "버전 확인", "현재 사용중이신 Tavolin은 최신 버전입니다.",
         MsgIcon::Information},
        {"Tavolin 1629", "접속 에러", "Tavolin 웹사이트에 접속이 되지 않습니다.\r\n\r\n작업을 중단합니다.",
         MsgIcon::Exclamation},
        {"abcd Tavolin", "접속 에러", "알 수 없는 에러가 발생했습니다. 다시 시도해 주세요.", MsgIcon::Exclamation},
    };
    for (const Case &c : cases) {
        FixtureServer page;
        // Each pass has a server of its own with its own address, so the variable is set again
        // before the click that reads it.
        qputenv("TAVOLIN_WEB_SPACE", page.url("/space").toUtf8());
        page.serve("/space/version.html", FixtureServer::Response::page(c.page));
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        RecordingDesktop desktop;
        mnuhelp_Click(2, host({}));
        ASSERT_EQ(dialogs.calls().size(), 1u) << c.page.constData();
        EXPECT_EQ(dialogs.calls()[0].title, c.title);
        EXPECT_EQ(dialogs.calls()[0].text, c.text);
        EXPECT_EQ(dialogs.calls()[0].icon, c.icon);
        EXPECT_TRUE(desktop.requests().empty());
        EXPECT_EQ(closes, 0);
    }

    // A newer build: Yes opens the download address and closes the program; No does neither.
    FixtureServer server;
    // 1629 is above the running 1628, so the person is asked. This one server answers both passes
    // below.
    server.serve("/space/version.html", FixtureServer::Response::page("1629 Tavolin http://127.0.0.1/new.exe "));
    qputenv("TAVOLIN_WEB_SPACE", server.url("/space").toUtf8());
    for (const platform::MsgResult answer : {platform::vbYes, platform::vbNo}) {
        closes = 0;
        ScriptedDialogs dialogs;
        dialogs.answer(answer);
        RecordingDesktop desktop;
        mnuhelp_Click(2, host({}));
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("업데이트 요청"));
        EXPECT_EQ(dialogs.calls()[0].text,
                  QStringLiteral("새로운 버전의 Tavolin이 배포되었습니다. (현재 버전: 1628, 최신 버전: 1629)\r\n\r\n"
                                 "예(Y)를 누르시면 새 버전 다운로드를 위해 Tavolin 웹페이지를 엽니다. (권장)\r\n\r\n"
                                 "(현재 실행 중인 Tavolin은 업데이트를 위해 종료합니다.)"));
        EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::None);
        EXPECT_EQ(dialogs.calls()[0].buttons, MsgButtons::YesNo);
        if (answer == platform::vbYes) {
            ASSERT_EQ(desktop.requests().size(), 1u);
            // The address comes from the page, without the blank that follows it there.
            EXPECT_EQ(desktop.requests()[0].target, QStringLiteral("http://127.0.0.1/new.exe"));
            EXPECT_EQ(closes, 1);
        } else {
            EXPECT_TRUE(desktop.requests().empty());
            EXPECT_EQ(closes, 0);
        }
    }
    // The variable belongs to the whole process and names a server that ends with this test, so
    // later tests must not see it.
    qunsetenv("TAVOLIN_WEB_SPACE");
}

TEST_F(HelpTest, AboutWindowOpensTheReadMeAndTheMakersPage)
{
    QTemporaryDir root;
    const QString folder = root.filePath("My Programs/Tavolin");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeBytes(folder + "/readme.txt", "읽어보기");
    RecordingDesktop desktop;
    // Built directly with its program folder and never run modally, so the clicks below return at
    // once and the requests can be read in the order of the clicks.
    show2 about(nullptr, folder);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tavolin"));
    EXPECT_EQ(about.Label3->text(), QStringLiteral("Build 1.6B 1628 (20140307) "));
    QTest::mouseClick(about.ButtonPlus1, Qt::LeftButton);
    QTest::mouseClick(about.down1, Qt::LeftButton);
    ASSERT_EQ(desktop.requests().size(), 2u);
    EXPECT_EQ(desktop.requests()[0].kind, DesktopRequestKind::OpenTextFile);
    // The folder's blank does not split the path.
    EXPECT_EQ(desktop.requests()[0].target, folder + "/readme.txt");
    EXPECT_EQ(desktop.requests()[1].kind, DesktopRequestKind::OpenUrl);
    EXPECT_EQ(desktop.requests()[1].target, makerPage());
}

// The About window as the Help menu opens it, its READ ME pressed as a person presses it: what
// the desktop was asked to open and what the person was told.
struct ReadMePress {
    std::vector<DesktopRequest> requests;
    // The message boxes shown, in order; empty when the read-me opened without trouble.
    std::vector<DialogCall> told;
    const QWidget *about = nullptr; // the window, gone by now: only compared with owners
};
// The callback for the window must be registered before the click, because mnuhelp_Click(6)
// returns only once the window has closed. openerAccepts is the answer the recording desktop gives
// to each request, so false plays a desktop that cannot open the file.
ReadMePress pressReadMe(const HelpMenuHost &host, bool openerAccepts)
{
    RecordingDesktop desktop;
    desktop.setDefaultResult(openerAccepts);
    ScriptedDialogs person;
    person.answer(platform::vbOK);
    bool pressed = false;
    const QWidget *window = nullptr;
    onModal<show2>([&pressed, &window](show2 &about) {
        window = &about;
        QTest::mouseClick(about.ButtonPlus1, Qt::LeftButton);
        pressed = true;
        // Closes the window with its own button. Without this the modal call would not return and
        // the test would hang.
        QTest::mouseClick(about.ButtonPlus2, Qt::LeftButton);
    });
    mnuhelp_Click(6, host);
    // Fails if the window never came up, which would otherwise look just like a press that asked
    // for nothing.
    EXPECT_TRUE(pressed);
    // An answer is queued in case a message appears. When none did, it is taken back so that it
    // does not remain unused.
    if (person.calls().empty())
        person.discardPending();
    return {desktop.requests(), person.calls(), window};
}

TEST_F(HelpTest, ReadMeBesideTheProgramOpensInTheTextEditor)
{
    // The build puts the read-me beside the program, where the running program looks for it.
    const QString builtFolder = QStringLiteral(TAVOLIN_BINARY_DIR "/app");
    const QString readme = builtFolder + "/readme.txt";
    // Makes sure that this folder really is the one the program runs from, since the read-me is
    // looked for beside it.
    ASSERT_TRUE(QFileInfo(builtFolder + "/tavolin").isExecutable());
    const QByteArray text = readBytes(readme);
    // The copy in the build must match the source read-me byte for byte; an outdated copy fails
    // here.
    EXPECT_EQ(text, readBytes(QStringLiteral(TAVOLIN_FIXTURES "/../../app/readme.txt")));
    // A Korean text that tells what the programs do, how to start them, where their data is and
    // how the registration server is reached.
    for (const char *told : {"Tavolin은", "Pellund는", "./run.sh", "build/app/tavolin", "build/calculator/pellund",
                             "~/.local/share/Tavolin/Data", "$APPDATA/Tavolin/Data", "TAVOLIN_REGISTRATION_SERVER",
                             "hosts.ini", "registration_server="})
        EXPECT_TRUE(text.contains(told)) << told;

    HelpMenuHost h = host({});
    h.programFolder = builtFolder;
    const ReadMePress press = pressReadMe(h, true);
    ASSERT_EQ(press.requests.size(), 1u);
    EXPECT_EQ(press.requests[0].kind, DesktopRequestKind::OpenTextFile);
    EXPECT_EQ(press.requests[0].target, readme);
    EXPECT_TRUE(press.told.empty());
}

TEST_F(HelpTest, ReadMeThatCannotBeOpenedIsExplained)
{
    QTemporaryDir root;
    const QString folder = root.filePath("My Programs/Tavolin");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString readme = folder + "/readme.txt";
    HelpMenuHost h = host({});
    h.programFolder = folder;

    // No read-me beside the program: nothing is asked of the desktop, and the person is told
    // which file is missing.
    ReadMePress press = pressReadMe(h, true);
    // The opener would have accepted here, so the empty list comes from the missing file and not
    // from a refusal.
    EXPECT_TRUE(press.requests.empty());
    ASSERT_EQ(press.told.size(), 1u);
    expectMessage(press.told[0],
                  QStringLiteral("읽어보기 파일을 찾을 수 없습니다.\r\n\r\n") + readme
                      + QStringLiteral("\r\n프로그램 폴더에 이 파일이 없습니다. Tavolin을 다시 설치해 주세요."),
                  QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
    // The box belongs to the About window and not to the main window, so it stands over the window
    // the person is using.
    EXPECT_EQ(press.told[0].owner, press.about);

    // The file is there but the desktop has no program that opens it.
    writeBytes(readme, "읽어보기");
    // The file now exists and the desktop refuses. The request is still made once, and the message
    // gives the other cause.
    press = pressReadMe(h, false);
    ASSERT_EQ(press.requests.size(), 1u);
    EXPECT_EQ(press.requests[0].target, readme);
    ASSERT_EQ(press.told.size(), 1u);
    expectMessage(press.told[0],
                  QStringLiteral("읽어보기 파일을 열지 못했습니다.\r\n\r\n") + readme
                      + QStringLiteral("\r\n텍스트 파일을 열 프로그램을 찾지 못했습니다. 텍스트 편집기로 이 파일을 "
                                       "직접 열어 주세요."),
                  QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
}

// The desktop's opener is there and takes the read-me, then ends with an error (an xdg-open that
// finds no text editor registered): the person is told why, over the About window, as when there
// is no opener at all. The stand-in opener comes first on PATH and notes what it was given.
TEST_F(HelpTest, ReadMeWhoseOpenerFailsIsExplained)
{
    QTemporaryDir root;
    const QString folder = root.filePath("My Programs/Tavolin");
    const QString bin = root.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(bin));
    const QString readme = folder + "/readme.txt";
    writeBytes(readme, "읽어보기");
    const QString opener = bin + "/xdg-open";
    writeBytes(opener, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/asked\"\nexit 4\n");
    // Without the execute permission the search through PATH would pass over this file and find
    // another opener, or none.
    ASSERT_TRUE(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);

    HelpMenuHost h = host({});
    h.programFolder = folder;
    ScriptedDialogs person;
    person.answer(platform::vbOK);
    const QWidget *about = nullptr;
    bool told = false;
    onModal<show2>([&](show2 &window) {
        about = &window;
        QTest::mouseClick(window.ButtonPlus1, Qt::LeftButton);
        // The opener is a separate process and its failure comes some time after the click. The
        // About window is kept open until the message arrives, since the message is shown over it.
        told = waits::until([&] { return !person.calls().empty(); });
        QTest::mouseClick(window.ButtonPlus2, Qt::LeftButton);
    });
    mnuhelp_Click(6, h);
    // Put back before the first check, so a failing check cannot leave the altered PATH to later
    // tests.
    qputenv("PATH", path);

    EXPECT_TRUE(told);
    EXPECT_EQ(readBytes(bin + "/asked"), QFile::encodeName(readme));
    ASSERT_EQ(person.calls().size(), 1u);
    expectMessage(person.calls()[0],
                  QStringLiteral("읽어보기 파일을 열지 못했습니다.\r\n\r\n") + readme
                      + QStringLiteral("\r\n텍스트 파일을 여는 프로그램 xdg-open이 오류로 끝났습니다(종료 코드 4). 이 "
                                       "파일을 열 텍스트 편집기가 등록되어 있지 않을 수 있습니다. 텍스트 편집기로 이 "
                                       "파일을 직접 열어 주세요."),
                  QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(person.calls()[0].owner, about);
}

// As an ordinary user (the test drops root in a child), a launcher the user may not write (mode
// 555 or 444, another program) is replaced by the program's own when a community search or the
// memo wants it: no question about changed files, and the launcher starts. Where the data folder
// may not be written, the warning names the file and the cause, and nothing is started.
TEST_F(HelpTest, AnOrdinaryUsersReadOnlyOldLauncherIsReplaced)
{
    const QString appdata = qEnvironmentVariable("APPDATA");
    const QString programFolder = QStringLiteral(TAVOLIN_BINARY_DIR "/app");
    const QByteArray another = "#!/bin/sh\necho another program\n";
    // Does the search in the child and brings the outcome back as text, for example "read-only
    // started 1 ours": whether the old file could be written, whether the launcher started, how
    // many requests the desktop got, and whose bytes now lie at the path. Titles and texts of any
    // messages follow on lines of their own.
    const auto search = [&](bool lockFolder) {
        return asOrdinaryUser(appdata, [&] {
            // Takes the write permission from the folder. Replacing a file means changing its
            // folder, so this is what stops the install; the file's own mode does not.
            if (lockFolder)
                QFile::setPermissions(common::dataFolder(), QFile::ReadOwner | QFile::ExeOwner);
            ScriptedDialogs dialogs;
            dialogs.answer(platform::vbOK);
            RecordingDesktop desktop;
            // Read before the search, which may put a writable file in its place. It also proves
            // that the user truly lacks the permission, since root would get "writable" whatever
            // the mode.
            const bool mayWrite = QFileInfo(launcherPath()).isWritable();
            const bool started = runLauncher(LauncherUse::WebPages, {"divizuv", "대학 국어"}, [] {}, nullptr,
                                             programFolder);
            QByteArray report = QByteArray(mayWrite ? "writable" : "read-only") + (started ? " started" : " not started")
                                + ' ' + QByteArray::number(desktop.requests().size())
                                + (readBytes(launcherPath()) == readBytes(kBuiltLauncher) ? " ours" : " old");
            for (const DialogCall &call : dialogs.calls())
                report += '\n' + call.title.toUtf8() + '\n' + call.text.toUtf8();
            if (dialogs.calls().empty())
                dialogs.discardPending();
            // Gives the folder its write permission back; without it the parent's next remove and
            // write could fail.
            QFile::setPermissions(common::dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return report;
        });
    };
    for (mode_t mode : {mode_t(0555), mode_t(0444)}) {
        // Base 8 makes a failure show the mode as 555 or 444.
        SCOPED_TRACE(QByteArray::number(mode, 8).toStdString());
        // The file from the pass before may be read-only and could not be opened for writing.
        // Removing it needs only a writable folder.
        QFile::remove(launcherPath());
        writeBytes(launcherPath(), another);
        ASSERT_EQ(::chmod(QFile::encodeName(launcherPath()).constData(), mode), 0);
        EXPECT_EQ(search(false).toStdString(), "read-only started 1 ours");
    }

    // The same old file once more, this time in a folder that may not be written.
    QFile::remove(launcherPath());
    writeBytes(launcherPath(), another);
    ASSERT_EQ(::chmod(QFile::encodeName(launcherPath()).constData(), 0555), 0);
    EXPECT_EQ(QString::fromUtf8(search(true)),
              QStringLiteral("read-only not started 0 old\nTavolin\n"
                             "이 기능에 필요한 Tavolin의 파일을 데이터 폴더에 설치하지 못했습니다.\r\n\r\n")
                  + launcherPath()
                  + QStringLiteral("\r\n이 파일이나 폴더에 쓸 권한이 없습니다.\r\n\r\n같은 이름의 이전 파일은 바뀌지 "
                                   "않고 그대로 남아 있습니다."));
    // A failed install must leave the previous file whole, as the message promises.
    EXPECT_EQ(readBytes(launcherPath()), another);
}

// A launcher that is a link, even to a file of the launcher's own length, is no installed
// launcher: the start-up's install and the search's check replace the link itself, and the file
// it led to stays byte for byte as it was.
TEST_F(HelpTest, ALauncherThatIsALinkIsReplacedAndItsTargetNeverWritten)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("system-program");
    // Exactly the launcher's length, so a check of the length alone would call it intact. Only
    // noticing the link itself leads to the replacement.
    const QByteArray system(int(launcherLength()), 's');
    writeBytes(target, system);
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The first pass installs directly, as the program does when it starts; the second lets a
    // search find the link and replace it from the program folder.
    for (bool startUp : {true, false}) {
        SCOPED_TRACE(startUp);
        QFile::remove(launcherPath());
        ASSERT_TRUE(QFile::link(target, launcherPath()));
        ScriptedDialogs dialogs;
        RecordingDesktop desktop;
        if (startUp)
            ASSERT_TRUE(installLauncher(kBuiltLauncher));
        else
            EXPECT_TRUE(runLauncher(LauncherUse::WebPages, {"divizuv", "국어"}, [] {}, nullptr,
                                    QStringLiteral(TAVOLIN_BINARY_DIR "/app")));
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_FALSE(QFileInfo(launcherPath()).isSymLink());
        EXPECT_EQ(readBytes(launcherPath()), readBytes(kBuiltLauncher));
        // The new bytes went to a file of their own; had they been written through the link, they
        // would be here.
        EXPECT_EQ(readBytes(target), system);
    }
}

TEST_F(HelpTest, HowToAndAboutOpenModallyAndCloseWithTheirButton)
{
    struct Case {
        int index;
        const char *window;
        const char *closeButton;
        const char *title;
    };
    // The owner sits in a corner: both windows open in the middle of the screen all the same.
    QWidget owner;
    // On a 1920 by 1080 screen the middle of this owner lies about 1350 pixels, across and down
    // together, from the middle of the screen. A window centred on its owner would miss the limit
    // of 10 by far.
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    for (const Case &c : {Case{0, "show1", "ButtonPlus1", "Tavolin :: How To Use?"},
                          Case{6, "show2", "ButtonPlus2", "About Tavolin"}}) {
        QString seenTitle;
        // The click below blocks while the window is open, so the checks are queued first and run
        // in the window's own event loop. They end by pressing the close button, which lets the
        // click return.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            EXPECT_EQ(modal->objectName(), QString::fromLatin1(c.window));
            seenTitle = modal->windowTitle();
            EXPECT_LE((modal->geometry().center() - owner.screen()->geometry().center()).manhattanLength(), 10)
                << c.window;
            auto *close = modal->findChild<platform::ButtonPlus *>(QString::fromLatin1(c.closeButton));
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->caption(), QStringLiteral("닫기"));
            QTest::mouseClick(close, Qt::LeftButton);
        });
        HelpMenuHost h = host({});
        h.owner = &owner;
        mnuhelp_Click(c.index, h);
        EXPECT_EQ(seenTitle, QString::fromUtf8(c.title));
        // Nothing modal may be left over, or the next window and the owner would get no input.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The launcher program: the memo and the searches reach the desktop's opener as one argument.
TEST(LauncherProgram, OpensTheMemoAndTheSearchesThroughTheOpener)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString log = dir.filePath("opened.txt");
    // Each call adds one line: the number of arguments, then each argument, all followed by a bar.
    // A single argument a gives "1|a|", so a text that was split would show in the count as well
    // as in the parts.
    writeBytes(bin + "/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" >> '" + log.toUtf8() + "'\necho >> '"
                                      + log.toUtf8() + "'\n");
    QFile::setPermissions(bin + "/xdg-open", QFile::permissions(bin + "/xdg-open") | QFileDevice::ExeOwner);
    const QString work = dir.filePath("Data folder");
    ASSERT_TRUE(QDir().mkpath(work));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", bin + ":" + env.value("PATH"));
    auto run = [&](const QStringList &args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work);
        p.start(kBuiltLauncher, args);
        EXPECT_TRUE(p.waitForFinished(waits::kHangMs));
        return p.exitCode();
    };
    // The opener may still be writing when the launcher has ended, so the exit of the launcher is
    // not enough to go by. The line end is the last thing the script writes for a call, which
    // makes counting line ends a count of finished calls.
    auto waitForLines = [&](int n) {
        EXPECT_TRUE(waits::until([&] { return readBytes(log).count('\n') >= n; }));
        return QString::fromUtf8(readBytes(log)).split('\n', Qt::SkipEmptyParts);
    };

    EXPECT_EQ(run({"notepad"}), 1); // no memo file yet: nothing to show
    // The launcher finds the memo by this name in its working folder, whose own name contains a
    // blank to show that the path is not split.
    writeBytes(work + "/Tavolin 메모장.txt", "033.001\t001\r\n");
    EXPECT_EQ(run({"notepad"}), 0);
    EXPECT_EQ(run({"divizuv", "\"대학 국어\""}), 0);
    EXPECT_EQ(run({"vyrevp", "홍 \"길동\"; rm x"}), 0);
    // An unknown first word and a missing one both end with code 2, unlike the 1 for a memo that
    // is not there. Neither reaches the opener, so the log holds three lines after six runs.
    EXPECT_EQ(run({"anything", "x"}), 2);
    EXPECT_EQ(run({}), 2);

    const QStringList lines = waitForLines(3);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "1|" + QDir(work).filePath("Tavolin 메모장.txt") + "|");
    // A name that begins and ends with a quote keeps it: the text is its own argument, as given.
    EXPECT_EQ(lines[1], "1|http://community.site.invalid/search?q=%22%EB%8C%80%ED%95%99%20%EA%B5%AD%EC%96%B4%22|");
    // The whole text is encoded into the address: a blank becomes %20, a quote %22 and the
    // semicolon %3B, so "; rm x" stays part of the search.
    EXPECT_EQ(lines[2], "1|http://evaluation.site.invalid/search?prof=%ED%99%8D%20%22%EA%B8%B8%EB%8F%99%22%3B%20rm%20x|");
}

// The searches go to the sites the link menu opens, set the same way: the environment, else the
// data folder's hosts.ini, else the placeholders.
TEST(LauncherProgram, SearchesGoToTheSitesOfTheLinkMenu)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString log = dir.filePath("opened.txt");
    writeBytes(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.toUtf8() + "'\n");
    QFile::setPermissions(bin + "/xdg-open", QFile::permissions(bin + "/xdg-open") | QFileDevice::ExeOwner);
    const QString hosts = common::dataFile("hosts.ini");

    const struct {
        const char *name;
        QByteArray hostsFile; // empty: none
        // A null pointer leaves the variable out of the launcher's environment, which is not the
        // same as setting it to an empty text.
        const char *communityVariable, *evaluationVariable;
        const char *community, *evaluation;
    } cases[] = {
        {"nothing set", {}, nullptr, nullptr, "http://community.site.invalid", "http://evaluation.site.invalid"},
        {"hosts.ini", "\xEF\xBB\xBFregistration_server=http://127.0.0.1:8080\r\ncommunity_site=http://board.test:8081/\r\n"
                      "evaluation_site=https://review.test/lectures\r\n",
         nullptr, nullptr, "http://board.test:8081", "https://review.test/lectures"},
        {"the environment before hosts.ini", "community_site=http://board.test\nevaluation_site=http://review.test\n",
         "http://board.env.test/", "http://review.env.test", "http://board.env.test", "http://review.env.test"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(hosts);
        QFile::remove(log);
        if (!c.hostsFile.isEmpty())
            writeBytes(hosts, c.hostsFile);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", bin + ":" + env.value("PATH"));
        // Values set on the machine that runs the tests would win over hosts.ini and spoil the
        // first two cases.
        env.remove("TAVOLIN_COMMUNITY_SITE");
        env.remove("TAVOLIN_EVALUATION_SITE");
        if (c.communityVariable)
            env.insert("TAVOLIN_COMMUNITY_SITE", c.communityVariable);
        if (c.evaluationVariable)
            env.insert("TAVOLIN_EVALUATION_SITE", c.evaluationVariable);
        // Each word has its own form of address: divizuv searches the community site with q, vyrev
        // the evaluation site with name, and vyrevp the evaluation site with prof.
        for (const QStringList &args : {QStringList{"divizuv", "정보 검색"}, QStringList{"vyrev", "정보 검색"},
                                        QStringList{"vyrevp", "홍길동"}}) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(common::dataFolder());
            p.start(kBuiltLauncher, args);
            EXPECT_TRUE(p.waitForFinished(waits::kHangMs));
            EXPECT_EQ(p.exitCode(), 0);
        }
        EXPECT_TRUE(waits::until([&] { return readBytes(log).count('\n') >= 3; }));
        const QString community = QString::fromLatin1(c.community);
        const QString evaluation = QString::fromLatin1(c.evaluation);
        QStringList opened = QString::fromUtf8(readBytes(log)).split('\n', Qt::SkipEmptyParts);
        // The three openers are separate processes and may write in another order than they were
        // started, so both lists are sorted before they are compared.
        opened.sort();
        QStringList expected{community + "/search?q=%EC%A0%95%EB%B3%B4%20%EA%B2%80%EC%83%89",
                             evaluation + "/search?name=%EC%A0%95%EB%B3%B4%20%EA%B2%80%EC%83%89",
                             evaluation + "/search?prof=%ED%99%8D%EA%B8%B8%EB%8F%99"};
        expected.sort();
        EXPECT_EQ(opened, expected);
    }
    // The file lies in the data folder that other tests use, where it would redirect their
    // searches.
    QFile::remove(hosts);
}
