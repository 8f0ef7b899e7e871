// Fetching the registration server's spreadsheet exports.
#include "catalogue/core/Fetch.h"

#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "common/core/Text.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "platform/core/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

namespace catalogue {

namespace {

// One bare name serves both places: downloadHelperPath() joins it to the data folder and
// bundledDownloadHelper() to the program's own folder.
const QString helperName = QStringLiteral("DV.exe");

// The keys after the area codes are the same in both requests and always empty.
const char tailKeys[] = "&srchOpenUpDeptCd=&srchOpenDeptCd=&srchOpenSubmattFgCd=&srchOpenPntMin="
                        "&srchOpenPntMax=&srchCamp=&srchBdNo=&srchProfNm=&srchTlsnAplyCapaCntMin="
                        "&srchTlsnAplyCapaCntMax=&srchTlsnRcntMin=&srchTlsnRcntMax="
                        "&srchOpenSbjtTmNm=&srchOpenSbjtTm=&srchOpenSbjtTmVal=&srchLsnProgType="
                        "&srchMrksGvMthd=&downtimekey=";

// The year is typed text and goes through common::queryValue; termCode gives only fixed codes or
// nothing, so it is appended as it is. An unknown term leaves srchOpenShtm empty rather than
// stopping the request.
QString requestHead(const QString &server, const QString &year, const QString &term)
{
    return server + QStringLiteral("/sugang/cc/cc100excel.action?srchCond=1&pageNo=1&workType=EX"
                                   "&sortKey=&sortOrder=&srchOpenSchyy=")
           + common::queryValue(year) + QStringLiteral("&srchOpenShtm=") + termCode(term);
}

// A folder can carry the executable mark too, so the path must also be a file. A path that does
// not exist fails the first test.
bool isRunnable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Shared by both fetchers: start the helper, then wait for its file.
FetchResult fetch(const FetchContext &context, const QString &fileName, const QString &address,
                  const QString &what)
{
    FetchResult result;
    result.file = fileName;
    result.address = address;
    // The helper lives as long as this call. When the wait below times out, its destructor stops
    // the process before the caller gets the result, so a later fetch does not meet a leftover
    // run.
    DownloadHelper helper;
    // False covers two cases: the helper could not be installed, or it was installed and did not
    // start. In the second, installFailure() has an empty path and the message is the bare
    // headline.
    if (!helper.start(address, fileName, context.helperFrom)) {
        result.message = helperNotStartedText(what, helper.installFailure());
        return result;
    }
    if (waitForHelperFile(common::dataFile(fileName), helper, context.timeoutMs, context.pauseMs,
                          context.deadlineMs)
        != HelperWait::Arrived) {
        // A download stopped at a bound, or one whose body was not whole, says why; any other
        // failure may pass with time.
        result.message = downloadFailedText(what, helper.stopReason());
        return result;
    }
    result.ok = true;
    return result;
}

void say(const FetchContext &context, const QString &text)
{
    if (context.status)
        context.status(text);
}

} // namespace

QString downloadFailedText(const QString &what, const QString &reason)
{
    return reason.isEmpty() ? what + QStringLiteral(" 수강편람을 다운로드받지 못했습니다. 나중에 다시 시도해 주세요.")
                            : what + QStringLiteral(" 수강편람을 다운로드받지 못했습니다: ") + reason;
}

// The first ten characters are shared by "1" and "여름" and by "2" and "겨울"; the last ten separate
// the regular terms from the other two. So "여름" is U000200001 followed by U000300002.
QString termCode(const QString &term)
{
    if (term == QLatin1String("1"))
        return QStringLiteral("U000200001U000300001");
    if (term == QLatin1String("2"))
        return QStringLiteral("U000200002U000300001");
    if (term == QStringLiteral("여름"))
        return QStringLiteral("U000200001U000300002");
    if (term == QStringLiteral("겨울"))
        return QStringLiteral("U000200002U000300002");
    return {};
}

QString areaExportAddress(const QString &server, const QString &year, const QString &term,
                          const QString &upperArea, const QString &area, const QDateTime &at)
{
    // tailKeys ends in "downtimekey=", so the stamp must be the very next piece. A key added after
    // the tail would cut the stamp off from its name.
    return requestHead(server, year, term)
           + QStringLiteral("&srchCptnCorsFg=C013300001&srchOpenShyr=&srchSbjtCd=&srchSbjtNm="
                            "&srchOpenUpSbjtFldCd=")
           + common::queryValue(upperArea) + QStringLiteral("&srchOpenSbjtFldCd=") + common::queryValue(area)
           + QLatin1String(tailKeys) + txt::requestStamp(at);
}

// The two area keys are sent empty here, where areaExportAddress fills them; the server still gets
// the same keys in the same order.
QString expressAddress(const QString &server, const QString &year, const QString &term,
                       bool graduate, const QDateTime &at)
{
    return requestHead(server, year, term)
           + (graduate ? QStringLiteral("&srchCptnCorsFg=") : QStringLiteral("&srchCptnCorsFg=C013300001"))
           + QStringLiteral("&srchOpenShyr=&srchSbjtCd=&srchSbjtNm=&srchOpenUpSbjtFldCd="
                            "&srchOpenSbjtFldCd=")
           + QLatin1String(tailKeys) + txt::requestStamp(at);
}

MajorTerm majorTerm(const QString &term)
{
    if (term == QLatin1String("1"))
        return {QStringLiteral("1"), QStringLiteral("1%C7%D0%B1%E2")};
    if (term == QLatin1String("2"))
        return {QStringLiteral("2"), QStringLiteral("2%C7%D0%B1%E2")};
    if (term == QStringLiteral("여름"))
        return {QStringLiteral("S"), QStringLiteral("%BF%A9%B8%A7%C7%D0%B1%E2")};
    if (term == QStringLiteral("겨울"))
        return {QStringLiteral("W"), QStringLiteral("%B0%DC%BF%EF%C7%D0%B1%E2")};
    return {};
}

QString majorExportAddress(const QString &server, const QString &year, const QString &term,
                           const QString &code, const QDateTime &at)
{
    const MajorTerm t = majorTerm(term);
    // The term's name comes from majorTerm already percent-encoded and goes in as it is, unlike
    // the year and the code, which are encoded here.
    return server + QStringLiteral("/sugang/JACC110.do?srchGaesulYear=") + common::queryValue(year)
           + QStringLiteral("&srchGaesulHakgiNm=") + t.name + QStringLiteral("&srchGaesulHakgi=") + t.letter
           + QStringLiteral("&srchHakgwaCode=") + common::queryValue(code)
           + QStringLiteral("&workType=EX&srchFlag=0&langKnd=KOR&downtimekey=") + txt::requestStamp(at);
}

QString downloadHelperPath() { return common::dataFile(helperName); }

QString bundledDownloadHelper()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(helperName);
}

bool installDownloadHelper(const QString &from, platform::WriteFailure *failure)
{
    // When the bundled helper is not runnable, the answer depends on the data folder alone and
    // failure is left untouched. A caller that passed a cleared failure then sees an empty path.
    const QString target = downloadHelperPath();
    // A build without a helper of its own beside it runs the one the data folder holds.
    if (!isRunnable(from))
        return isRunnable(target);
    // Both halves are needed: the write must succeed and the file in place must be runnable. After
    // a failed install the older helper in the data folder is not used as a substitute.
    return platform::installProgram(from, target, failure) && isRunnable(target);
}

QString helperNotStartedText(const QString &what, const platform::WriteFailure &failure)
{
    const QString headline = what + QStringLiteral(" 수강편람을 받을 다운로드 도우미를 실행할 수 없습니다.");
    // An empty path means that no write failed, so there is no file or cause to name.
    return failure.path.isEmpty() ? headline : platform::writeFailedText(headline, failure);
}

// The process object exists from the start, so running() and stopReason() can be called before
// start(): they give false and an empty text.
DownloadHelper::DownloadHelper() : m_process(new QProcess) {}

DownloadHelper::~DownloadHelper()
{
    if (m_process->state() != QProcess::NotRunning) {
        // Given up on: it must not drop a late file into the data folder. Asked first, so that it
        // removes its temporary file; stopped outright if it does not end.
        m_process->terminate();
        // The destructor blocks while it waits: up to 2 seconds after the polite request, then up
        // to 5 more after the kill.
        if (!m_process->waitForFinished(2000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    delete m_process;
}

bool DownloadHelper::start(const QString &address, const QString &fileName, const QString &from)
{
    // Cleared first, so that a second start() does not report the install failure of the one
    // before.
    m_installFailure = {};
    if (!installDownloadHelper(from, &m_installFailure))
        return false;
    m_process->setProgram(downloadHelperPath());
    // The arguments go to the program as a list without a shell, so the "&" signs of the address
    // need no quoting.
    m_process->setArguments({address, fileName});
    // The helper gets a bare file name, so its working folder decides where the file lands. It
    // must be the folder that fetch() watches through common::dataFile.
    m_process->setWorkingDirectory(common::dataFolder());
    // Hidden: no console and no input; its output is its progress, its error output the reason
    // for a download it stopped.
    m_process->setStandardInputFile(QProcess::nullDevice());
    // It ends when this program ends, and checks at its start that this program is still there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVOLIN_HELPER_PARENT"), QString::number(QCoreApplication::applicationPid()));
    m_process->setProcessEnvironment(environment);
    // The text is read and dropped: that it came is all that counts, and reading keeps it from
    // piling up in the buffer. The signal is delivered while events are served, which the wait
    // loop does between its tests.
    QObject::connect(m_process, &QProcess::readyReadStandardOutput, m_process, [this] {
        m_process->readAllStandardOutput();
        m_heard = true;
    });
    m_process->start();
    return m_process->waitForStarted(10000);
}

bool DownloadHelper::running() const { return m_process->state() != QProcess::NotRunning; }

QString DownloadHelper::stopReason()
{
    // The exit code means something only after a normal end, so a crash gives no reason. A process
    // that was never started has exit code 0 and also gives none.
    if (m_process->state() != QProcess::NotRunning || m_process->exitStatus() != QProcess::NormalExit
        || m_process->exitCode() != helperStoppedWithReason)
        return {};
    // Its last line: anything the toolkit printed comes before it.
    const QStringList lines = QString::fromUtf8(m_process->readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Reading empties the error buffer, so a second call returns an empty text. Trimming also
    // drops the carriage return of a Windows line end, and 300 characters bound what reaches the
    // message.
    return lines.isEmpty() ? QString() : lines.last().trimmed().left(300);
}

// Reading the flag clears it. Several progress reports between two calls count as one, which is
// enough to restart the silence clock.
bool DownloadHelper::heardFrom()
{
    const bool heard = m_heard;
    m_heard = false;
    return heard;
}

bool DownloadFile(const QString &address, const QString &localFile, QString *reason)
{
    QString stopped;
    platform::WebFailure failure = platform::WebFailure::None;
    bool ok = platform::downloadFile(address, localFile, platform::downloadTimeLimitMs(), {}, &stopped, nullptr,
                                     &failure);
    // The web layer refuses an empty body, which is never an export; a file of the web space may
    // be empty, and then it is.
    if (!ok && failure == platform::WebFailure::EmptyBody) {
        // This failure hides the outer one inside the block: from here on the reason is that of
        // the local write, no longer the web layer's empty body.
        platform::WriteFailure failure;
        ok = platform::writeWholeFile(localFile, {}, &failure, platform::Replacing::ProgramsOwn);
        stopped = ok ? QString() : failure.cause();
    }
    if (reason)
        *reason = ok ? QString() : stopped;
    return ok;
}

bool waitForFile(const QString &path, int timeoutMs, int pauseMs)
{
    // The file is looked for before the clock is read, so even a limit of 0 gives one look. The
    // pause is not shortened near the end, so the wait can pass the limit by about one pause.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        platform::doevents();
        if (QFile::exists(path))
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        // Rest without holding the events: the loop runs until the pause is over.
        QEventLoop rest;
        QTimer::singleShot(pauseMs, &rest, &QEventLoop::quit);
        rest.exec();
    }
}

HelperWait waitForHelperFile(const QString &path, DownloadHelper &helper, int silenceMs, int pauseMs,
                             int deadlineMs)
{
    // Two clocks run: quiet restarts at each report of progress and whole never does. With a
    // silence limit of 150000 ms, progress heard at 140 s moves that limit to about 290 s, while
    // the deadline stays where it was.
    QElapsedTimer quiet;
    quiet.start();
    QElapsedTimer whole;
    whole.start();
    for (;;) {
        // Events come first, because the process state and the progress flag tested below change
        // as events are handled. The file is tested again once the helper has ended, since it may
        // have been renamed into place between the two tests.
        platform::doevents();
        if (QFile::exists(path))
            return HelperWait::Arrived;
        // The helper renames its file before it ends: ended and still no file is a failure,
        // known at once.
        if (!helper.running())
            return QFile::exists(path) ? HelperWait::Arrived : HelperWait::HelperEnded;
        if (helper.heardFrom())
            quiet.restart();
        if (quiet.elapsed() >= silenceMs || whole.elapsed() >= deadlineMs)
            return HelperWait::TimedOut;
        QEventLoop rest;
        QTimer::singleShot(pauseMs, &rest, &QEventLoop::quit);
        rest.exec();
    }
}

FetchResult fetchareaexport(const FetchContext &context, const QString &fileName,
                            const QString &label, const QString &upperArea, const QString &area)
{
    platform::doevents();
    platform::doevents();
    say(context, label + QStringLiteral(" 수강편람을 다운로드받는 중입니다."));
    // The events are served once more after the progress text is set, so that the label can be
    // drawn before the helper's start blocks this thread.
    platform::doevents();
    const QString address = areaExportAddress(common::registrationServer(), context.year,
                                              context.term, upperArea, area, platform::now());
    return fetch(context, fileName, address, label);
}

FetchResult fetchexpress(const FetchContext &context)
{
    platform::doevents();
    platform::doevents();
    say(context, QStringLiteral("전공 및 기타 수강편람을 다운로드받는 중입니다."));
    platform::doevents();
    const QString address = expressAddress(common::registrationServer(), context.year,
                                           context.term, context.graduate, platform::now());
    // The file name is fixed: loadexpressfile reads the same "express.txt". This is the one
    // fetcher that uses context.graduate.
    return fetch(context, QStringLiteral("express.txt"), address, QStringLiteral("전공 및 기타"));
}

FetchResult fetchmajorexport(const FetchContext &context, const QString &fileName,
                             const QString &label, const QString &code)
{
    platform::doevents();
    platform::doevents();
    say(context, label + QStringLiteral(" 수강편람을 다운로드받는 중입니다."));
    platform::doevents();
    // The request has no key for graduate courses, so the export may hold their rows;
    // loadmajorfile leaves them out when the graduate box is off.
    const QString address = majorExportAddress(common::registrationServer(), context.year,
                                               context.term, code, platform::now());
    return fetch(context, fileName, address, label);
}

} // namespace catalogue
