// One Tavolin per data folder: a second copy is refused and the first copy's window comes
// forward; a first copy that was killed does not keep later copies out. A data folder that
// cannot be written is no other copy's: Tavolin says so, with the folder and the cause, and
// starts on what it can read.
#include "app/Program.h"
#include "app/SingleInstance.h"

#include "app/core/Install.h"
#include "app/core/Launcher.h"
#include "app/core/Shell.h"
#include "app/frmDemo.h"
#include "catalogue/core/Fetch.h"
#include "common/core/CatalogDb.h"
#include "common/core/CatalogueErrors.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/FixtureServer.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/OrdinaryUser.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "timetable/TimetableEditing.h"
#include "timetable/useredit.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// The first copy, in a program of its own: its window minimised, it waits to be asked forward
// and says so in the file "forward" of TAVOLIN_CHILD_SIGNALS. With TAVOLIN_CHILD_DIE it is
// killed as soon as it stands.
TEST(SingleInstance, DISABLED_FirstCopy)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    const QDir signalsDir(qEnvironmentVariable("TAVOLIN_CHILD_SIGNALS"));
    app::SingleInstance instance;
    ASSERT_TRUE(instance.first());
    QWidget window;
    window.showMinimized();
    instance.bringForward = [&] {
        app::bringWindowForward(window);
        if (window.isVisible() && !(window.windowState() & Qt::WindowMinimized))
            childprocess::touch(signalsDir.filePath(QStringLiteral("forward")));
    };
    childprocess::touch(signalsDir.filePath(QStringLiteral("standing")));
    if (!qEnvironmentVariableIsEmpty("TAVOLIN_CHILD_DIE"))
        ::kill(::getpid(), SIGKILL);
    childprocess::waitForParent(signalsDir.filePath(QStringLiteral("forward")), 60000);
    EXPECT_TRUE(QFile::exists(signalsDir.filePath(QStringLiteral("forward"))));
}

TEST(SingleInstance, SecondCopyIsRefusedAndBringsTheFirstForward)
{
    QTemporaryDir signalsDir;
    auto first = childprocess::start(QStringLiteral("SingleInstance.DISABLED_FirstCopy"),
                                     {{QStringLiteral("TAVOLIN_CHILD_SIGNALS"), signalsDir.path()}});
    ASSERT_TRUE(childprocess::waitForFile(*first, signalsDir.filePath(QStringLiteral("standing"))))
        << childprocess::finish(*first).toStdString();

    {
        app::SingleInstance second;
        EXPECT_FALSE(second.first());
        EXPECT_TRUE(second.askFirstForward());
    }
    const QString output = childprocess::finish(*first);
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(first->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(QFile::exists(signalsDir.filePath(QStringLiteral("forward"))));

    // The first copy has ended: the next one is the first again.
    app::SingleInstance next;
    EXPECT_TRUE(next.first());
}

TEST(SingleInstance, KilledFirstCopyDoesNotKeepTheNextOut)
{
    QTemporaryDir signalsDir;
    auto first = childprocess::start(QStringLiteral("SingleInstance.DISABLED_FirstCopy"),
                                     {{QStringLiteral("TAVOLIN_CHILD_SIGNALS"), signalsDir.path()},
                                      {QStringLiteral("TAVOLIN_CHILD_DIE"), QStringLiteral("1")}});
    const QString output = childprocess::finish(*first);
    ASSERT_EQ(first->exitStatus(), QProcess::CrashExit) << output.toStdString();
    ASSERT_TRUE(QFile::exists(signalsDir.filePath(QStringLiteral("standing"))));

    app::SingleInstance next;
    EXPECT_TRUE(next.first());
    // And it is the one a later copy reaches.
    bool forward = false;
    next.bringForward = [&] { forward = true; };
    app::SingleInstance later;
    EXPECT_FALSE(later.first());
    EXPECT_TRUE(later.askFirstForward());
    for (int i = 0; i < 200 && !forward; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(forward);
}

const QString kCannotWrite = QStringLiteral("Tavolin 데이터 폴더에 파일을 만들 수 없습니다.\r\n\r\n");
const QString kStartsAnyway = QStringLiteral("\r\n\r\n수강편람은 읽고 검색할 수 있지만, 설정과 관심 강의 목록은 저장되지 "
                                             "않고 수강편람을 새로 받거나 고칠 수 없습니다.");
// Where the data folder holds no catalogue, nothing can be searched either.
const QString kNothingToSearch = QStringLiteral("\r\n\r\n수강편람이 없고 새로 받을 수도 없으므로 검색할 수 있는 강좌가 "
                                                "없습니다. 설정과 관심 강의 목록도 저장되지 않습니다.");
const QString kNothingChanged =
    QStringLiteral("\r\n\r\n아무것도 바꾸지 않았습니다. 데이터 폴더에 쓸 수 있게 한 뒤에 다시 시도해 주세요.");

using UnwritableDataFolder = DataFolderTest;

// A catalogue imported today that holds one course, "대학국어", which a search for "국어" finds.
void writeOneCourseCatalogue()
{
    common::createCatalog();
    platform::Database db = common::openCatalog();
    db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '%1')")
                   .arg(txt::koreanDateTime(platform::now())));
    db.execute(QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, fulltime, nouse3) VALUES "
                              "('1', '033.002', '001', '대학국어', '수2-1', '학문의 기초 - 사고와 표현')"));
}

// The home is a file, so the data folder can never be made: not another copy. The start-up says
// why and goes on, here to the settings files, which are missing and cannot be put in place.
TEST_F(UnwritableDataFolder, IsNotTakenForAnotherCopy)
{
    const QString home = m_dir.filePath(QStringLiteral("home"));
    testfiles::writePlain(home, "a file, not a folder");
    qputenv("APPDATA", QFile::encodeName(home));

    app::SingleInstance instance;
    EXPECT_FALSE(instance.first());
    EXPECT_EQ(instance.folderError(), ENOTDIR);

    ScriptedDialogs person;
    person.answer(platform::vbOK).answer(platform::vbCancel);
    const auto window = app::startTavolin(instance, {QStringLiteral("tavolin")});
    EXPECT_FALSE(window); // the settings question was cancelled
    ASSERT_EQ(person.calls().size(), 2u);
    expectMessage(person.calls()[0],
                  kCannotWrite + home + QStringLiteral("/Tavolin/Data\r\n파일을 저장할 폴더가 없습니다.") + kNothingToSearch,
                  QStringLiteral("파일 오류"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(person.calls()[1].text.startsWith(QStringLiteral("Tavolin을 처음 설치한 상태에서")))
        << person.calls()[1].text.toStdString();
    EXPECT_EQ(testfiles::readAll(home), QByteArray("a file, not a folder"));
}

// A home folder the user may not write, as an ordinary user meets it (the tests run as root, who
// may write anywhere): the data folder cannot be made, so there is no catalogue to search and
// none can be fetched. The start-up's boxes say so, name the folder and its cause, and advise
// nobody to run Tavolin as administrator; the settings question offers to try again once the
// folder can be written.
TEST_F(UnwritableDataFolder, ReadOnlyHomeTellsWhatIsTrue)
{
    const QString home = m_dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QString folder = home + QStringLiteral("/.local/share/Tavolin/Data");
    qputenv("APPDATA", QFile::encodeName(home + QStringLiteral("/.local/share")));
    const QByteArray report = asOrdinaryUser(m_dir.path(), [&] {
        QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner);
        ScriptedDialogs person;
        person.answer(platform::vbOK).answer(platform::vbOK).answer(platform::vbCancel);
        app::SingleInstance instance;
        QByteArray out = app::startTavolin(instance, {QStringLiteral("tavolin")}) ? "started" : "not started";
        for (const DialogCall &call : person.calls())
            out += "\n--\n" + call.title.toUtf8() + "\n" + call.text.toUtf8();
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return out;
    });
    const QString cannotWrite = kCannotWrite + folder + QStringLiteral("\r\n이 파일이나 폴더에 쓸 권한이 없습니다.");
    const QString question = QStringLiteral("Tavolin을 처음 설치한 상태에서 필요한 파일을 엑세스할 수 없습니다.\r\n\r\n"
                                            "Tavolin이 데이터 파일을 엑세스할 수 없어 더 이상 작업을 진행할 수 없습니다.\r\n\r\n")
                             + cannotWrite
                             + QStringLiteral("\r\n\r\n데이터 폴더에 쓸 수 있게 한 뒤에 다시 시도해 보시겠습니까?");
    // The folder box, then the settings question twice: OK tries again, Cancel ends the start.
    EXPECT_EQ(QString::fromUtf8(report),
              QStringLiteral("not started\n--\n파일 오류\n") + cannotWrite + kNothingToSearch
                  + QStringLiteral("\n--\nTavolin\n") + question + QStringLiteral("\n--\nTavolin\n") + question);
    EXPECT_FALSE(report.contains("관리자"));
}

// A copy on a data folder mounted read-only (run by the test below): the real start-up says the
// folder cannot be written, refuses the catalogue's deletion that the settings ask for with the
// same reason, and ends ready; a keyword search then finds the catalogue's course, and the
// course edit refuses to change it.
TEST(UnwritableDataFolderChild, DISABLED_StartsAndSearches)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    FixtureServer server;
    server.serve(QStringLiteral("/space/version.html"),
                 FixtureServer::Response::page("1628 Tavolin " + server.url(QStringLiteral("/dl")).toUtf8() + " "));
    qputenv("TAVOLIN_WEB_SPACE", server.url(QStringLiteral("/space")).toUtf8());
    const QString folder = common::dataFolder();

    ScriptedDialogs person;
    person.answer(platform::vbOK).answer(platform::vbOK);
    app::SingleInstance instance;
    const auto w = app::startTavolin(instance, {QStringLiteral("tavolin")});
    ASSERT_TRUE(w);
    ASSERT_EQ(person.calls().size(), 2u);
    const QString readOnly = kCannotWrite + folder + QStringLiteral("\r\n읽기 전용 디스크에는 쓸 수 없습니다.");
    expectMessage(person.calls()[0], readOnly + kStartsAnyway, QStringLiteral("파일 오류"), platform::MsgButtons::OK,
                  platform::MsgIcon::Exclamation);
    expectMessage(person.calls()[1], readOnly + kNothingChanged, QStringLiteral("파일 오류"), platform::MsgButtons::OK,
                  platform::MsgIcon::Exclamation);
    EXPECT_EQ(w->statustext(), app::readyText());

    w->Area->setText(QStringLiteral("국어"));
    QTest::mouseClick(w->combo[0], Qt::LeftButton);
    ASSERT_EQ(w->grdThis->rows(), 1);
    EXPECT_EQ(w->grdThis->cellText(1, 3), QStringLiteral("대학국어"));
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_EQ(person.calls().size(), 2u);

    // The course edit, a writer too, refuses with the same reason and keeps what was typed.
    QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(1, 3).center());
    bool opened = false;
    onModal<timetable::useredit>([&](timetable::useredit &d) {
        opened = true;
        d.Text1->setText(QStringLiteral("새 이름"));
        person.answer(platform::vbOK);
        QTest::mouseClick(d.ButtonPlus3, Qt::LeftButton);
        ASSERT_EQ(person.calls().size(), 3u);
        expectMessage(person.calls()[2], readOnly + kNothingChanged, QStringLiteral("파일 오류"),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Text1->text(), QStringLiteral("새 이름"));
    });
    w->wiring().editing->listEditCourse();
    EXPECT_TRUE(opened);
}

TEST_F(UnwritableDataFolder, ReadOnlyStartsAndSearchesItsCatalogue)
{
    if (!childprocess::canMountReadOnly())
        GTEST_SKIP() << "this machine cannot mount a folder read-only for a child";
    // What an installer and an earlier start left: the settings files, the helpers, and a
    // catalogue imported today; the settings ask to delete the catalogue at every start.
    app::installDataFolder();
    ASSERT_TRUE(common::restoreSettingsFiles());
    app::installLauncher();
    catalogue::installDownloadHelper();
    common::SettingsFile settings = common::readSettings();
    settings.deleteAtStart = 1;
    ASSERT_TRUE(common::writeSettings(settings));
    writeOneCourseCatalogue();
    const QByteArray catalogue = testfiles::readAll(common::catalogPath());
    const QStringList before = testfiles::entries(common::dataFolder());

    auto child = childprocess::start(QStringLiteral("UnwritableDataFolderChild.DISABLED_StartsAndSearches"), {},
                                     childprocess::readOnlyFolderWrapper(common::dataFolder()));
    const QString output = childprocess::finish(*child);
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_EQ(testfiles::readAll(common::catalogPath()), catalogue);
    EXPECT_EQ(testfiles::entries(common::dataFolder()), before);
}

// The catalogue file alone cannot be written (another user's file, a read-only mount), while its
// folder can: the course edit changes nothing and says in Korean which file cannot be written and
// why, not the engine's English words with advice to try later.
TEST(UnwritableCatalogueFileChild, DISABLED_CourseEditSaysWhy)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    FixtureServer server;
    server.serve(QStringLiteral("/space/version.html"),
                 FixtureServer::Response::page("1628 Tavolin " + server.url(QStringLiteral("/dl")).toUtf8() + " "));
    qputenv("TAVOLIN_WEB_SPACE", server.url(QStringLiteral("/space")).toUtf8());
    ScriptedDialogs person;
    app::SingleInstance instance;
    const auto w = app::startTavolin(instance, {QStringLiteral("tavolin")});
    ASSERT_TRUE(w);
    ASSERT_EQ(person.calls().size(), 0u);
    w->Area->setText(QStringLiteral("국어"));
    QTest::mouseClick(w->combo[0], Qt::LeftButton);
    ASSERT_EQ(w->grdThis->rows(), 1);
    QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(1, 3).center());

    bool opened = false;
    onModal<timetable::useredit>([&](timetable::useredit &d) {
        opened = true;
        d.Text1->setText(QStringLiteral("새 이름"));
        person.answer(platform::vbOK);
        QTest::mouseClick(d.ButtonPlus3, Qt::LeftButton);
        ASSERT_EQ(person.calls().size(), 1u);
        const QString text = person.calls()[0].text;
        expectMessage(person.calls()[0], common::catalogueReadOnlyText(), QStringLiteral("파일 오류"),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        EXPECT_TRUE(text.startsWith(QStringLiteral("수강편람 파일에 쓸 수 없습니다.\r\n\r\n") + common::catalogPath()))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("읽기 전용 디스크에는 쓸 수 없습니다."))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("잠시 후"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("readonly"))) << text.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Text1->text(), QStringLiteral("새 이름"));
    });
    w->wiring().editing->listEditCourse();
    EXPECT_TRUE(opened);
}

TEST_F(UnwritableDataFolder, ReadOnlyCatalogueFileRefusesTheCourseEditWithItsCause)
{
    if (!childprocess::canMountReadOnly())
        GTEST_SKIP() << "this machine cannot mount a folder read-only for a child";
    app::installDataFolder();
    ASSERT_TRUE(common::restoreSettingsFiles());
    app::installLauncher();
    catalogue::installDownloadHelper();
    writeOneCourseCatalogue();
    const QByteArray catalogue = testfiles::readAll(common::catalogPath());

    // The file mounted read-only over itself; the folder beside it stays writable.
    auto child = childprocess::start(QStringLiteral("UnwritableCatalogueFileChild.DISABLED_CourseEditSaysWhy"), {},
                                     childprocess::readOnlyFolderWrapper(common::catalogPath()));
    const QString output = childprocess::finish(*child);
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_EQ(testfiles::readAll(common::catalogPath()), catalogue);
}

} // namespace
