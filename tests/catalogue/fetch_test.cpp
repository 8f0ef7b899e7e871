// Fetching the exports: the request addresses, the download helper against a loopback server,
// and the bounded wait for the file.
#include "catalogue/core/Fetch.h"

#include "support/ChildProcess.h"
#include "support/FixtureServer.h"
#include "support/QStringPrinting.h"
#include "support/Fixtures.h"
#include "support/FloodServer.h"
#include "support/OrdinaryUser.h"
#include "support/Waits.h"
#include "common/core/DataFolder.h"
#include "platform/core/Runtime.h"
#include "platform/core/WholeFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace catalogue;

namespace {

const QDateTime march7 = QDateTime(QDate(2014, 3, 7), QTime(15, 5, 2));

// Every key between the area codes and the stamp, always empty.
const QString tail = QStringLiteral(
    "&srchOpenUpDeptCd=&srchOpenDeptCd=&srchOpenSubmattFgCd=&srchOpenPntMin=&srchOpenPntMax="
    "&srchCamp=&srchBdNo=&srchProfNm=&srchTlsnAplyCapaCntMin=&srchTlsnAplyCapaCntMax="
    "&srchTlsnRcntMin=&srchTlsnRcntMax=&srchOpenSbjtTmNm=&srchOpenSbjtTm=&srchOpenSbjtTmVal="
    "&srchLsnProgType=&srchMrksGvMthd=&downtimekey=");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A program's bytes as a short text, so that a test comparing two programs prints no megabytes.
QByteArray digest(const QString &path)
{
    return QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex();
}

void writeScript(const QString &path, const QByteArray &body)
{
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// One run of the real download helper, fetching address into "express.txt" in folder, and what the
// kernel counted for it once it ended: its exit code (-1 when it did not end by itself within
// timeoutMs), its peak memory and its time. Its error output goes to errorFile. The test's events
// are served meanwhile, so a server of the test's own keeps answering.
struct HelperRun
{
    int exitCode = -1;
    long peakKb = 0;
    qint64 ms = 0;
};

HelperRun runHelper(const QString &address, const QString &folder, const QString &errorFile,
                    int timeoutMs = waits::kHangMs)
{
    // Everything the child needs is made before the fork: after it, only calls that are safe in
    // a child of a program with threads.
    const QByteArray program = QByteArrayLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");
    const QByteArray url = address.toUtf8();
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray err = QFile::encodeName(errorFile);
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0)
            dup2(fd, STDERR_FILENO);
        if (chdir(dir.constData()) == 0)
            execl(program.constData(), program.constData(), url.constData(), "express.txt",
                  static_cast<char *>(nullptr));
        _exit(127);
    }
    HelperRun run;
    if (pid < 0)
        return run;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) != pid) {
        if (clock.elapsed() > timeoutMs) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            run.peakKb = usage.ru_maxrss;
            run.ms = clock.elapsed();
            return run;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    run.ms = clock.elapsed();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    return run;
}

// The children of this process, by the parent named in each process's /proc status line.
QList<pid_t> childrenOf(pid_t parent)
{
    QList<pid_t> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toLongLong(&number));
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets, the last ")" ends it.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest.at(1).toLongLong() == parent)
            children << pid;
    }
    return children;
}

// Whether the process runs: it exists and has not ended (an ended one nobody has reaped yet is
// a zombie, state "Z").
bool processRuns(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const QByteArray state = line.mid(line.lastIndexOf(')') + 2, 1);
    return !state.isEmpty() && state != "Z" && state != "X";
}

// Serves this program's events (and so the test's server) for ms milliseconds, or until done.
void serveFor(qint64 ms, const std::function<bool()> &done = {})
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !(done && done())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

class Fetching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setClock([] { return march7; });
        QFile::remove(downloadHelperPath());
        for (const char *name : {"6data.txt", "1data.txt", "express.txt", "late.txt"})
            QFile::remove(common::dataFile(name));
        qputenv("TAVOLIN_REGISTRATION_SERVER", server.baseUrl().toUtf8());
    }
    void TearDown() override
    {
        platform::setClock({});
        platform::setPumpHook({});
        qunsetenv("TAVOLIN_REGISTRATION_SERVER");
        QFile::remove(downloadHelperPath());
    }

    FixtureServer server;
};

} // namespace

TEST(FetchAddress, AreaAndAllCoursesRequestsCarryEveryKeyInOrder)
{
    const QString head = QStringLiteral(
        "http://h/sugang/cc/cc100excel.action?srchCond=1&pageNo=1&workType=EX&sortKey=&sortOrder="
        "&srchOpenSchyy=2014&srchOpenShtm=U000200001U000300002");
    EXPECT_EQ(areaExportAddress("http://h", "2014", "여름", "04", "41", march7),
              head + "&srchCptnCorsFg=C013300001&srchOpenShyr=&srchSbjtCd=&srchSbjtNm="
                     "&srchOpenUpSbjtFldCd=04&srchOpenSbjtFldCd=41" + tail + "2014371552");
    // Teacher-training areas have no upper area.
    EXPECT_EQ(areaExportAddress("http://h", "2014", "여름", "", "21", march7),
              head + "&srchCptnCorsFg=C013300001&srchOpenShyr=&srchSbjtCd=&srchSbjtNm="
                     "&srchOpenUpSbjtFldCd=&srchOpenSbjtFldCd=21" + tail + "2014371552");
    EXPECT_EQ(expressAddress("http://h", "2014", "여름", false, march7),
              head + "&srchCptnCorsFg=C013300001&srchOpenShyr=&srchSbjtCd=&srchSbjtNm="
                     "&srchOpenUpSbjtFldCd=&srchOpenSbjtFldCd=" + tail + "2014371552");
    // The graduate box empties the course kind of the all-courses request only.
    EXPECT_EQ(expressAddress("http://h", "2014", "여름", true, march7),
              head + "&srchCptnCorsFg=&srchOpenShyr=&srchSbjtCd=&srchSbjtNm="
                     "&srchOpenUpSbjtFldCd=&srchOpenSbjtFldCd=" + tail + "2014371552");
}

TEST(FetchAddress, TermCodesAndTheStampWithoutSeparators)
{
    const struct { const char *term; const char *code; } cases[] = {
        {"1", "U000200001U000300001"}, {"2", "U000200002U000300001"},
        {"여름", "U000200001U000300002"}, {"겨울", "U000200002U000300002"},
        {"봄", ""}, {"", ""}, {"1학기", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(termCode(QString::fromUtf8(c.term)), QString::fromUtf8(c.code)) << c.term;
        EXPECT_TRUE(areaExportAddress("", "2014", QString::fromUtf8(c.term), "04", "41", march7)
                        .contains("&srchOpenShtm=" + QString::fromUtf8(c.code) + "&srchCptnCorsFg="))
            << c.term;
    }
    // 01:15 and 11:05 give the same digits.
    const QString a = expressAddress("", "2014", "1", false, QDateTime(QDate(2014, 3, 7), QTime(1, 15, 0)));
    const QString b = expressAddress("", "2014", "1", false, QDateTime(QDate(2014, 3, 7), QTime(11, 5, 0)));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.endsWith("&downtimekey=201437115" "0"));
}

// The department export: the term as a letter and as its name percent-encoded in the
// server's code page, the department code, the fixed keys and the stamp.
TEST(FetchAddress, DepartmentExportRequestByTerm)
{
    const QDateTime at(QDate(2014, 3, 3), QTime(9, 5, 3));
    EXPECT_EQ(majorExportAddress("http://h", "2014", "여름", "520A", at),
              "http://h/sugang/JACC110.do?srchGaesulYear=2014&srchGaesulHakgiNm=%BF%A9%B8%A7%C7%D0%B1%E2"
              "&srchGaesulHakgi=S&srchHakgwaCode=520A&workType=EX&srchFlag=0&langKnd=KOR&downtimekey=201433953");
    const struct { const char *term, *name, *letter; } cases[] = {
        {"1", "1%C7%D0%B1%E2", "1"}, {"2", "2%C7%D0%B1%E2", "2"},
        {"겨울", "%B0%DC%BF%EF%C7%D0%B1%E2", "W"}, {"봄", "", ""}, {"1학기", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(majorExportAddress("", "2014", QString::fromUtf8(c.term), "116A", at)
                        .contains(QStringLiteral("&srchGaesulHakgiNm=%1&srchGaesulHakgi=%2&srchHakgwaCode=116A&")
                                      .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.letter))))
            << c.term;
}

TEST_F(Fetching, HelperFetchesEachExportAndTheServerSeesTheExactAddresses)
{
    const QString areaFixture = fixturePath("exports/area.xls");
    const QString expressFixture = fixturePath("exports/express.xls");
    server.servePrefix("/sugang/cc/cc100excel.action?srchCond=1&pageNo=1&workType=EX&sortKey=&sortOrder=&srchOpenSchyy=2014&srchOpenShtm=U000200001U000300002&srchCptnCorsFg=C013300001",
                       FixtureServer::Response::file(areaFixture));
    server.servePrefix("/sugang/cc/cc100excel.action", FixtureServer::Response::file(expressFixture));
    ASSERT_TRUE(installDownloadHelper(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));

    QStringList said;
    FetchContext context;
    context.year = "2014";
    context.term = "여름";
    context.status = [&](const QString &s) { said << s; };
    context.timeoutMs = 30000;

    const FetchResult area = fetchareaexport(context, "6data.txt", "학문의 기초 - 외국어", "04", "41");
    EXPECT_TRUE(area.ok) << area.message.toStdString();
    context.graduate = true;
    const FetchResult all = fetchexpress(context);
    EXPECT_TRUE(all.ok) << all.message.toStdString();

    EXPECT_EQ(readAll(common::dataFile("6data.txt")), readAll(areaFixture));
    EXPECT_EQ(readAll(common::dataFile("express.txt")), readAll(expressFixture));
    const QString prefix = "GET /sugang/cc/cc100excel.action?srchCond=1&pageNo=1&workType=EX"
                           "&sortKey=&sortOrder=&srchOpenSchyy=2014&srchOpenShtm=U000200001U000300002";
    EXPECT_EQ(server.requestLines(),
              QStringList({prefix + "&srchCptnCorsFg=C013300001&srchOpenShyr=&srchSbjtCd=&srchSbjtNm="
                                    "&srchOpenUpSbjtFldCd=04&srchOpenSbjtFldCd=41" + tail
                               + "2014371552 HTTP/1.1",
                           prefix + "&srchCptnCorsFg=&srchOpenShyr=&srchSbjtCd=&srchSbjtNm="
                                    "&srchOpenUpSbjtFldCd=&srchOpenSbjtFldCd=" + tail
                               + "2014371552 HTTP/1.1"}));
    EXPECT_EQ(said, QStringList({"학문의 기초 - 외국어 수강편람을 다운로드받는 중입니다.",
                                 "전공 및 기타 수강편람을 다운로드받는 중입니다."}));
    // Only the whole files: no temporary name is left behind.
    EXPECT_EQ(QDir(common::dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"6data.txt", "DV.exe", "express.txt"}));
}

// The wait watches the helper: one that ends without its file has failed, and the fetch says so
// at once; one that hangs without a word is given up at the limit; one that keeps reporting
// bytes is waited for past the limit. The limits a case must not wait for lie beyond the hang
// limit: a wait that ends before it did not wait for them.
TEST_F(Fetching, WaitEndsWhenTheHelperEndsOrFallsSilent)
{
    const struct {
        const char *name;
        QByteArray script;
        int limitMs;
        bool ok;
        qint64 atLeastMs, atMostMs;
    } cases[] = {
        {"ends without its file", "exit 1\n", waits::kBeyondHangMs, false, 0, waits::kHangMs},
        {"hangs without a word", "sleep " + QByteArray::number(waits::kBeyondHangMs / 1000) + "\n", 400, false, 350,
         waits::kHangMs},
        // A report every twentieth of a second, a twelfth of the limit, for twice the limit.
        {"slow but reporting", "for i in $(seq 24); do echo $((i * 100)); sleep 0.05; done; "
                               "printf whole > \"$2\"\n",
         600, true, 1200, waits::kHangMs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(common::dataFile("1data.txt"));
        writeScript(downloadHelperPath(), c.script);
        FetchContext context;
        context.year = "2014";
        context.term = "1";
        context.timeoutMs = c.limitMs;
        QElapsedTimer clock;
        clock.start();
        const FetchResult r = fetchareaexport(context, "1data.txt", "교직과목 - 교직이론", "", "21");
        const qint64 took = clock.elapsed();
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_GE(took, c.atLeastMs);
        EXPECT_LT(took, c.atMostMs);
        if (!c.ok) {
            EXPECT_EQ(r.message, "교직과목 - 교직이론 수강편람을 다운로드받지 못했습니다. 나중에 다시 시도해 주세요.");
            EXPECT_FALSE(QFile::exists(common::dataFile("1data.txt")));
        }
    }
}

TEST_F(Fetching, HelperThatWritesLateEndsTheWaitWhenTheWholeFileIsThere)
{
    // Writes half, pauses, then renames the whole file into place, as the real helper does.
    writeScript(downloadHelperPath(),
                "printf half > \"$2.part\"; sleep 0.5; printf half-and-rest > \"$2.part\"; "
                "mv \"$2.part\" \"$2\"\n");
    FetchContext context;
    context.term = "2";
    context.timeoutMs = waits::kBeyondHangMs;
    QElapsedTimer clock;
    clock.start();
    const FetchResult r = fetchexpress(context);
    EXPECT_TRUE(r.ok);
    EXPECT_LT(clock.elapsed(), waits::kHangMs); // not at the limit
    EXPECT_EQ(readAll(common::dataFile("express.txt")), QByteArray("half-and-rest"));
}

TEST_F(Fetching, MissingHelperIsInstalledFromTheBuildOrTheFetchFailsAtOnce)
{
    EXPECT_FALSE(installDownloadHelper(common::dataFile("no-such-helper")));
    FetchContext context;
    context.timeoutMs = waits::kBeyondHangMs;
    QElapsedTimer clock;
    clock.start();
    // The running test program has no helper beside it, so nothing can be started.
    const FetchResult r = fetchexpress(context);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_LT(clock.elapsed(), waits::kHangMs); // at once, not at the limit

    ASSERT_TRUE(installDownloadHelper(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));
    EXPECT_EQ(readAll(downloadHelperPath()), readAll(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));
    EXPECT_TRUE(QFileInfo(downloadHelperPath()).isExecutable());
}

// A data folder kept from an earlier build holds that build's helper, or some other program under
// its name: the program puts its own helper in its place, and the fetch then runs the new one.
// A helper that is already the program's own is left as it is (the same file, not a new copy).
TEST_F(Fetching, AnEarlierHelperInTheDataFolderIsReplacedByTheProgramsOwn)
{
    const QString built = QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");
    const QString expressFixture = fixturePath("exports/express.xls");
    server.servePrefix("/sugang/cc/cc100excel.action", FixtureServer::Response::file(expressFixture));
    const struct {
        const char *name;
        QByteArray bytes;
    } earlier[] = {
        {"an earlier helper", "#!/bin/sh\nprintf 'from the earlier helper' > \"$2\"\n"},
        {"another program", readAll(QStringLiteral(TAVOLIN_BINARY_DIR "/app/Dravenhol.exe"))},
    };
    for (const auto &c : earlier) {
        SCOPED_TRACE(c.name);
        QFile::remove(common::dataFile("express.txt"));
        ASSERT_TRUE(platform::writeWholeFile(downloadHelperPath(), c.bytes));
        ASSERT_TRUE(QFile::setPermissions(downloadHelperPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        ASSERT_TRUE(installDownloadHelper(built));
        EXPECT_EQ(digest(downloadHelperPath()), digest(built));
        EXPECT_TRUE(QFileInfo(downloadHelperPath()).isExecutable());

        FetchContext context;
        context.year = "2014";
        context.term = "1";
        context.timeoutMs = 30000;
        const FetchResult r = fetchexpress(context);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(readAll(common::dataFile("express.txt")), readAll(expressFixture));
    }

    struct stat before{}, after{};
    ASSERT_EQ(stat(QFile::encodeName(downloadHelperPath()).constData(), &before), 0);
    ASSERT_TRUE(installDownloadHelper(built));
    ASSERT_EQ(stat(QFile::encodeName(downloadHelperPath()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(QDir(common::dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"DV.exe", "express.txt"}));
}

// As an ordinary user (the test drops root in a child), an earlier helper the user may not write
// (mode 555 or 444, as an earlier install or a folder copied from elsewhere leaves it) is replaced
// by the program's own, and the fetch then brings the export. Where the data folder itself may
// not be written, the run's message names the helper and the cause.
TEST_F(Fetching, AnOrdinaryUsersReadOnlyEarlierHelperIsReplaced)
{
    const QString built = QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");
    const QString expressFixture = fixturePath("exports/express.xls");
    server.servePrefix("/sugang/cc/cc100excel.action", FixtureServer::Response::file(expressFixture));
    const QString appdata = qEnvironmentVariable("APPDATA");
    const QByteArray another = readAll(QStringLiteral(TAVOLIN_BINARY_DIR "/app/Dravenhol.exe"));
    for (mode_t mode : {mode_t(0555), mode_t(0444)}) {
        SCOPED_TRACE(QByteArray::number(mode, 8).toStdString());
        QFile::remove(common::dataFile("express.txt"));
        QFile::remove(downloadHelperPath());
        ASSERT_TRUE(platform::writeWholeFile(downloadHelperPath(), another));
        ASSERT_EQ(chmod(QFile::encodeName(downloadHelperPath()).constData(), mode), 0);

        const QByteArray answer = asOrdinaryUser(appdata, [&] {
            const bool mayWrite = access(QFile::encodeName(downloadHelperPath()).constData(), W_OK) == 0;
            platform::WriteFailure failure;
            const bool installed = installDownloadHelper(built, &failure);
            return QByteArray(mayWrite ? "writable " : "read-only ")
                   + (installed ? "installed" : "refused: " + failure.cause().toUtf8());
        });
        EXPECT_EQ(answer.toStdString(), "read-only installed");
        EXPECT_EQ(digest(downloadHelperPath()), digest(built));
        EXPECT_TRUE(QFileInfo(downloadHelperPath()).isExecutable());

        FetchContext context;
        context.year = "2014";
        context.term = "1";
        context.timeoutMs = 30000;
        context.helperFrom = built;
        const FetchResult r = fetchexpress(context);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(readAll(common::dataFile("express.txt")), readAll(expressFixture));
    }

    // Nothing can replace a helper in a folder the user may not write: the run says which file
    // and why, and the old one is left.
    QFile::remove(common::dataFile("express.txt"));
    ASSERT_TRUE(platform::writeWholeFile(downloadHelperPath(), another));
    ASSERT_EQ(chmod(QFile::encodeName(downloadHelperPath()).constData(), 0555), 0);
    const QByteArray answer = asOrdinaryUser(appdata, [&] {
        chmod(QFile::encodeName(common::dataFolder()).constData(), 0555);
        FetchContext context;
        context.year = "2014";
        context.term = "1";
        context.timeoutMs = 30000;
        context.helperFrom = built;
        const FetchResult r = fetchexpress(context);
        chmod(QFile::encodeName(common::dataFolder()).constData(), 0755);
        return QByteArray(r.ok ? "fetched\n" : "failed\n") + r.message.toUtf8();
    });
    EXPECT_EQ(QString::fromUtf8(answer),
              QStringLiteral("failed\n전공 및 기타 수강편람을 받을 다운로드 도우미를 실행할 수 없습니다.\r\n\r\n")
                  + downloadHelperPath()
                  + QStringLiteral("\r\n이 파일이나 폴더에 쓸 권한이 없습니다.\r\n\r\n같은 이름의 이전 파일은 바뀌지 "
                                   "않고 그대로 남아 있습니다."));
    EXPECT_EQ(readAll(downloadHelperPath()), another);
    EXPECT_FALSE(QFile::exists(common::dataFile("express.txt")));
}

// A helper's name that is a link, to a program elsewhere: the link is replaced by the program's
// own helper, and the file it led to stays byte for byte as it was.
TEST_F(Fetching, AHelperThatIsALinkIsReplacedAndItsTargetNeverWritten)
{
    const QString built = QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("system-program");
    const QByteArray system = "#!/bin/sh\necho a system program\n";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(system);
    }
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::link(target, downloadHelperPath()));
    ASSERT_TRUE(installDownloadHelper(built));
    EXPECT_FALSE(QFileInfo(downloadHelperPath()).isSymLink());
    EXPECT_EQ(digest(downloadHelperPath()), digest(built));
    EXPECT_EQ(readAll(target), system);
}

TEST_F(Fetching, AFileAlreadyThereEndsTheWaitAtTheFirstTest)
{
    QFile f(common::dataFile("late.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    int pumps = 0;
    platform::setPumpHook([&] { ++pumps; });
    EXPECT_TRUE(waitForFile(common::dataFile("late.txt"), 5000, 1000));
    EXPECT_EQ(pumps, 1);
}

// A helper that keeps reporting bytes is waited for only up to the fetch's deadline; one that
// stops its download at a bound says why, and the fetch passes that on.
TEST_F(Fetching, WaitEndsAtItsDeadlineAndABoundStopIsNamed)
{
    writeScript(downloadHelperPath(), "while true; do echo 1; sleep 0.1; done\n");
    FetchContext context;
    context.year = "2014";
    context.term = "1";
    context.timeoutMs = 1000;
    context.deadlineMs = 1500;
    QElapsedTimer clock;
    clock.start();
    FetchResult r = fetchareaexport(context, "1data.txt", "교직과목 - 교직이론", "", "21");
    EXPECT_FALSE(r.ok);
    EXPECT_GE(clock.elapsed(), 1400); // the helper never ends: only the deadline ended the wait
    EXPECT_EQ(r.message, "교직과목 - 교직이론 수강편람을 다운로드받지 못했습니다. 나중에 다시 시도해 주세요.");
    EXPECT_FALSE(QFile::exists(common::dataFile("1data.txt")));

    // The real helper against a body without end, its size bound set small.
    QFile::remove(downloadHelperPath());
    ASSERT_TRUE(installDownloadHelper(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));
    server.serve("/sugang/cc/cc100excel.action", FixtureServer::Response::endless(QByteArray(8192, 'x')));
    qputenv("TAVOLIN_DOWNLOAD_MAX_BYTES", "100000");
    context.timeoutMs = 30000;
    context.deadlineMs = fetchDeadlineMs;
    r = fetchexpress(context);
    qunsetenv("TAVOLIN_DOWNLOAD_MAX_BYTES");
    EXPECT_FALSE(r.ok); // ended by the size bound, as the reason says
    EXPECT_EQ(r.message, "전공 및 기타 수강편람을 다운로드받지 못했습니다: 서버가 보낸 내용이 100000 바이트를 넘어 받기를 "
                         "멈췄습니다.");
    EXPECT_EQ(QDir(common::dataFolder()).entryList({"express*"}, QDir::Files | QDir::Hidden), QStringList());
}

// The year box text and the codes go into the requests as query values: a "&" or "=" typed or
// stored in one stays inside it.
TEST(FetchAddress, ValuesArePercentEncoded)
{
    const QString area = areaExportAddress("http://h", "2014&srchCond=2", "1", "0#4", "4=0", march7);
    EXPECT_TRUE(area.contains("&srchOpenSchyy=2014%26srchCond%3D2&srchOpenShtm=")) << area.toStdString();
    EXPECT_TRUE(area.contains("&srchOpenUpSbjtFldCd=0%234&srchOpenSbjtFldCd=4%3D0&")) << area.toStdString();
    const QString major = majorExportAddress("http://h", "20 14", "1", "335&x=1", march7);
    EXPECT_EQ(major, "http://h/sugang/JACC110.do?srchGaesulYear=20%2014&srchGaesulHakgiNm=1%C7%D0%B1%E2"
                     "&srchGaesulHakgi=1&srchHakgwaCode=335%26x%3D1&workType=EX&srchFlag=0&langKnd=KOR"
                     "&downtimekey=2014371552");
    EXPECT_TRUE(expressAddress("http://h", "2014?", "2", true, march7).contains("srchOpenSchyy=2014%3F&"));
}

// Whatever a server sends, the helper holds only a little of it in memory: a chunk announced as
// 4 GB or 8 EB long, or a plain body without end, goes to disk as it arrives up to the size bound
// and is then refused, and the helper's peak stays within 100 MB of what a small download takes.
TEST(DownloadHelper, AFloodingServerTakesLittleMemoryAndLittleTime)
{
    const QByteArray body(100000, 'e');
    FloodServer small("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                          + "\r\nConnection: close\r\n\r\n" + body,
                      {});
    ASSERT_TRUE(small.isListening());
    QTemporaryDir dir;
    QTemporaryDir logs;
    const QString errors = logs.filePath(QStringLiteral("helper.err"));
    const HelperRun rest = runHelper(small.url(QStringLiteral("/express.xls")), dir.path(), errors);
    ASSERT_EQ(rest.exitCode, 0);
    ASSERT_EQ(readAll(dir.filePath(QStringLiteral("express.txt"))), body);
    QFile::remove(dir.filePath(QStringLiteral("express.txt")));

    constexpr long boundKb = 100 * 1024;
    for (const FloodReply &c : floodReplies("application/vnd.ms-excel")) {
        SCOPED_TRACE(c.name);
        FloodServer flood(c.head, QByteArray(64 * 1024, 'x'));
        ASSERT_TRUE(flood.isListening());
        const HelperRun run = runHelper(flood.url(QStringLiteral("/express.xls")), dir.path(), errors);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(QString::fromUtf8(readAll(errors)).trimmed(),
                  QStringLiteral("서버가 보낸 내용이 64 MB를 넘어 받기를 멈췄습니다."));
        EXPECT_LT(run.peakKb - rest.peakKb, boundKb) << run.peakKb << " kB at the peak, " << rest.peakKb << " kB at rest";
        // Stopped by the size bound, not by time: the server sent little past the bound (what the
        // sockets' buffers hold between them).
        EXPECT_LT(flood.sent(), platform::downloadByteLimit() + flood.buffered()) << flood.sent() << " bytes sent";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// A reply without a whole body is a failed download, never an empty export: the helper says why
// and leaves no file, and the fetch passes the reason on.
TEST_F(Fetching, AReplyWithoutAWholeBodyFailsWithItsReason)
{
    ASSERT_TRUE(installDownloadHelper(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));
    server.serve("/sugang/cc/cc100excel.action",
                 FixtureServer::Response::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                              "FFFFFFFFFFFFFFFFFFFF\r\n"
                                              + QByteArray(5000, 'x')));
    FetchContext context;
    context.year = "2014";
    context.term = "1";
    context.timeoutMs = 30000;
    const FetchResult r = fetchexpress(context);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "전공 및 기타 수강편람을 다운로드받지 못했습니다: 서버가 보낸 내용의 묶음 길이를 읽을 수 없어 "
                         "받기를 멈췄습니다.");
    EXPECT_EQ(QDir(common::dataFolder()).entryList({"express*"}, QDir::Files | QDir::Hidden), QStringList());
}

// The helper ends with the program that started it. A Tavolin killed during a run (here a child
// test program that starts the helper and is then killed outright) leaves no helper running, no
// export dropped into the data folder later, and no temporary file of the download.
TEST_F(Fetching, AHelperEndsWithTheProgramThatStartedIt)
{
    // An export that stops after its first kilobyte until the test lets it go on.
    server.serve("/slow.xls", FixtureServer::Response::hold(QByteArray(4000, 'x'), 1000));
    const QString marker = common::dataFile("helper.pid");
    QFile::remove(marker);
    auto child = childprocess::start(QStringLiteral("DownloadHelper.DISABLED_StartedByAProgramThatIsKilled"),
                                     {{QStringLiteral("TAVOLIN_SLOW_EXPORT"), server.url("/slow.xls")}});
    ASSERT_TRUE(childprocess::waitForFile(*child, marker, 60000)) << childprocess::finish(*child).toStdString();
    const pid_t helper = pid_t(readAll(marker).trimmed().toLongLong());
    ASSERT_GT(helper, 0);
    ASSERT_TRUE(processRuns(helper));
    // The download is under way: its temporary file is there.
    const QStringList temporaries{QStringLiteral(".late.txt") + QLatin1String(platform::kTemporaryMark) + u'*'};
    serveFor(waits::kHangMs, [&] { return !QDir(common::dataFolder()).entryList(temporaries, QDir::Files | QDir::Hidden).isEmpty(); });
    ASSERT_FALSE(QDir(common::dataFolder()).entryList(temporaries, QDir::Files | QDir::Hidden).isEmpty());

    child->kill();
    child->waitForFinished(10000);
    serveFor(waits::kHangMs, [&] { return !processRuns(helper); });
    EXPECT_FALSE(processRuns(helper));
    // The rest of the export goes out, and the test waits past the time it takes to arrive.
    server.release();
    serveFor(2000);
    EXPECT_FALSE(QFile::exists(common::dataFile("late.txt")));
    EXPECT_EQ(QDir(common::dataFolder()).entryList({QStringLiteral("*late.txt*")}, QDir::Files | QDir::Hidden),
              QStringList());
    if (processRuns(helper))
        kill(helper, SIGKILL);
    QFile::remove(marker);
}

// A Tavolin killed while the bytes flow: the kernel closes the helper's output pipe before the
// signal of its parent's death comes, and the helper writes a progress line at every arrival. It
// must not die of the closed pipe before its signal has removed the temporary file. The moment
// is a race, so the kill is tried many times, each time while a flooding server keeps sending.
TEST_F(Fetching, AHelperWhoseProgramIsKilledWhileBytesFlowLeavesNoTemporaryFile)
{
    FloodServer flood("HTTP/1.1 200 OK\r\nContent-Type: application/vnd.ms-excel\r\n"
                      "Content-Length: 1000000000000\r\n\r\n",
                      QByteArray(64 * 1024, 'x'));
    ASSERT_TRUE(flood.isListening());
    const QString marker = common::dataFile("helper.pid");
    const QStringList leftovers{QStringLiteral("*late.txt*")};
    constexpr int rounds = 30;
    int tried = 0;
    QStringList left;
    for (; tried < rounds; ++tried) {
        QFile::remove(marker);
        auto child = childprocess::start(QStringLiteral("DownloadHelper.DISABLED_StartedByAProgramThatIsKilled"),
                                         {{QStringLiteral("TAVOLIN_SLOW_EXPORT"), flood.url("/flowing.xls")},
                                          {QStringLiteral("TAVOLIN_DOWNLOAD_MAX_BYTES"), QStringLiteral("1000000000000")}});
        ASSERT_TRUE(childprocess::waitForFile(*child, marker, 60000)) << childprocess::finish(*child).toStdString();
        const pid_t helper = pid_t(readAll(marker).trimmed().toLongLong());
        ASSERT_GT(helper, 0);
        child->kill();
        child->waitForFinished(10000);
        serveFor(waits::kHangMs, [&] { return !processRuns(helper); });
        ASSERT_FALSE(processRuns(helper)) << "round " << tried;
        const QStringList found = QDir(common::dataFolder()).entryList(leftovers, QDir::Files | QDir::Hidden);
        for (const QString &name : found) {
            left << name;
            QFile::remove(common::dataFile(name));
        }
    }
    QFile::remove(marker);
    EXPECT_EQ(left, QStringList()) << "in " << tried << " rounds";
}

// The child of the tests above: starts the real helper on the export the parent names into
// "late.txt" in the parent's data folder, says the helper's process number once it receives, and waits to be killed.
TEST(DownloadHelper, DISABLED_StartedByAProgramThatIsKilled)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_TRUE(installDownloadHelper(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));
    DownloadHelper helper;
    ASSERT_TRUE(helper.start(qEnvironmentVariable("TAVOLIN_SLOW_EXPORT"), QStringLiteral("late.txt")));
    serveFor(waits::kHangMs, [&] { return helper.heardFrom(); });
    const QList<pid_t> children = childrenOf(getpid());
    ASSERT_EQ(children.size(), 1);
    ASSERT_TRUE(platform::writeWholeFile(common::dataFile("helper.pid"), QByteArray::number(children.first())));
    serveFor(120000);
}

// The same moment made wide: the helper's output is closed while the bytes flow, and the ending
// signal comes only once the download has gone on well past the helper's next progress line.
// The closed output does not end it; the signal does, and the temporary file goes with it.
TEST(DownloadHelper, AClosedOutputDoesNotKillItBeforeItsSignal)
{
    FloodServer flood("HTTP/1.1 200 OK\r\nContent-Type: application/vnd.ms-excel\r\n"
                      "Content-Length: 1000000000000\r\n\r\n",
                      QByteArray(64 * 1024, 'x'));
    ASSERT_TRUE(flood.isListening());
    QTemporaryDir dir;
    const QByteArray program = QByteArrayLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");
    const QByteArray url = flood.url(QStringLiteral("/flowing.xls")).toUtf8();
    const QByteArray folder = QFile::encodeName(dir.path());
    qputenv("TAVOLIN_DOWNLOAD_MAX_BYTES", "1000000000000");
    int output[2];
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        if (dup2(output[1], STDOUT_FILENO) >= 0 && chdir(folder.constData()) == 0)
            execl(program.constData(), program.constData(), url.constData(), "express.txt",
                  static_cast<char *>(nullptr));
        _exit(127);
    }
    qunsetenv("TAVOLIN_DOWNLOAD_MAX_BYTES");
    close(output[1]);
    ASSERT_GT(pid, 0);
    // Its first progress lines: the download is under way.
    char lines[4096];
    QElapsedTimer clock;
    clock.start();
    qsizetype heard = 0;
    while (heard < 3 && clock.elapsed() < waits::kHangMs) {
        const ssize_t got = read(output[0], lines, sizeof lines);
        if (got <= 0)
            break;
        heard += QByteArray(lines, got).count('\n');
    }
    EXPECT_GE(heard, 3);
    const QStringList temporaries{QStringLiteral(".express.txt") + QLatin1String(platform::kTemporaryMark) + u'*'};
    const auto temporarySize = [&] {
        const QFileInfoList found = QDir(dir.path()).entryInfoList(temporaries, QDir::Files | QDir::Hidden);
        return found.isEmpty() ? qint64(-1) : found.first().size();
    };
    const qint64 atClose = temporarySize();
    EXPECT_GE(atClose, 0);
    close(output[0]);
    // Many more arrivals, each of which it tells on its closed output, or its end.
    int status = 0;
    bool ended = false;
    const auto reap = [&] { return ended || (ended = waitpid(pid, &status, WNOHANG) == pid); };
    serveFor(waits::kHangMs, [&] { return reap() || temporarySize() > atClose + (16 << 20); });
    EXPECT_FALSE(ended) << "it ended before its signal, status " << status;
    if (!ended) {
        kill(pid, SIGTERM);
        serveFor(waits::kHangMs, reap);
        if (!ended) {
            ADD_FAILURE() << "the helper did not end";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Asked to end (SIGTERM, as a fetch that gives up asks; SIGINT, a Ctrl+C in the terminal; SIGHUP,
// the terminal gone) in the middle of a download, the helper removes its temporary file and ends.
TEST(DownloadHelper, AnEndingSignalRemovesItsTemporaryFile)
{
    const QByteArray program = QByteArrayLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        FixtureServer server;
        server.serve("/express.xls", FixtureServer::Response::hold(QByteArray(4000, 'x'), 1000));
        QTemporaryDir dir;
        const QByteArray url = server.url("/express.xls").toUtf8();
        const QByteArray folder = QFile::encodeName(dir.path());
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(folder.constData()) == 0)
                execl(program.constData(), program.constData(), url.constData(), "express.txt",
                      static_cast<char *>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        const QStringList temporaries{QStringLiteral(".express.txt") + QLatin1String(platform::kTemporaryMark) + u'*'};
        serveFor(waits::kHangMs, [&] { return !QDir(dir.path()).entryList(temporaries, QDir::Files | QDir::Hidden).isEmpty(); });
        EXPECT_FALSE(QDir(dir.path()).entryList(temporaries, QDir::Files | QDir::Hidden).isEmpty());
        kill(pid, signal);
        int status = 0;
        serveFor(waits::kHangMs, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (kill(pid, 0) == 0 && waitpid(pid, &status, WNOHANG) == 0) {
            ADD_FAILURE() << "the helper did not end";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << status;
        server.release();
        serveFor(500);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}
