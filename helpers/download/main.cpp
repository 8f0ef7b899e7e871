// The download helper: fetches one address into a file of its working folder.
//
//   DV.exe <address> <output file name>
//
// The catalogue wizard starts it hidden and waits until the output file exists. The bytes go to
// a temporary name and are renamed only when the whole body has arrived, so the wizard never
// opens half an export. It writes the bytes received so far, one line each time more arrive, so
// the wizard can tell a slow download from a stuck one, and gives up after 30 seconds without a
// byte. Whatever fails (a name not found, no connection, a certificate or a proxy that fails, an
// error status, a bound such as the size, the overall time or a redirect away from the server
// asked, a body that is not whole, a file that cannot be written), it says why in one line on
// its error output and leaves no file. Whatever the server sends, it holds only a small buffer of
// the body in memory: the rest is on disk. Exit code 0 on success, 2 on wrong arguments, 3 on a
// failed download, with its reason.
//
// It ends with the program that started it: the kernel sends it SIGTERM when its parent dies
// (a Tavolin killed in a run), and on SIGTERM, SIGINT or SIGHUP it removes its temporary file
// and ends, so that no export drops into the data folder after the program has gone. A dying
// parent's end of the output pipe is closed before that signal comes; a progress line written
// in between fails (SIGPIPE is ignored) instead of killing the helper with its file still there.
#include "platform/core/ProcessStart.h"
#include "platform/core/Web.h"
#include "platform/core/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <pthread.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The starter may name itself in this variable; without it the parent at start counts.
constexpr char parentVariable[] = "TAVOLIN_HELPER_PARENT";

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, s);
    return set;
}

// Where the download's temporary files lie and the prefix of their names: the writer names them
// ".<name>.tavolin-tmp-<random>" beside the target (it shortens only names near the file system's
// limit, which the wizard's export names never are).
struct Temporaries {
    std::string folder;
    std::string prefix;
};

// Waits for an ending signal on a thread of its own, so that what follows runs in ordinary
// code, not in a signal handler: it removes the download's temporary files and ends the process
// at once, whatever the download's own thread is doing. The signals are blocked in every other
// thread (the mask is set before any thread starts), so they come here alone.
void *endOnSignal(void *arg)
{
    const Temporaries *temporaries = static_cast<const Temporaries *>(arg);
    const sigset_t set = endingSignals();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    if (DIR *dir = opendir(temporaries->folder.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (std::strncmp(entry->d_name, temporaries->prefix.c_str(), temporaries->prefix.size()) == 0)
                unlinkat(dirfd(dir), entry->d_name, 0);
        }
        closedir(dir);
    }
    // A temporary made after the sweep, in the moment before the end, is one an interrupted save
    // leaves: the next save of that name and the start-up's sweep remove it.
    _exit(128 + signal);
}

// Ties the helper's life to its parent's. False when the parent is already gone: it died before
// the tie was made, and the helper has been handed to another process.
bool endWithParent()
{
    bool named = false;
    const pid_t starter = pid_t(qEnvironmentVariable(parentVariable).toLongLong(&named));
    const pid_t parent = named && starter > 0 ? starter : getppid();
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        return true; // no tie to be had: the helper still ends on its silence and deadline limits
    return getppid() == parent;
}

// A positive whole number from the environment, or fallback.
qint64 positiveSetting(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    platform::startProcess();
    signal(SIGPIPE, SIG_IGN);
    // Before any thread starts, so that every thread inherits the blocked signals.
    const sigset_t ending = endingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    if (!endWithParent())
        return 128 + SIGTERM;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString address = args.at(1);
    const QString name = args.at(2);
    // A bare name only: the file belongs in the working folder and nowhere else.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return 2;
    const QString target = QDir::current().absoluteFilePath(name);
    static Temporaries temporaries{QFile::encodeName(QDir::currentPath()).toStdString(),
                                   QFile::encodeName(QLatin1Char('.') + name + QLatin1String(platform::kTemporaryMark))
                                       .toStdString()};
    pthread_t watcher;
    if (pthread_create(&watcher, nullptr, endOnSignal, &temporaries) == 0)
        pthread_detach(watcher);
    else
        pthread_sigmask(SIG_UNBLOCK, &ending, nullptr); // no watcher: the signals end it as before
    // Tests make a server that stalls, sends without end or trickles fail in a second instead of
    // at the program's own limits.
    platform::setWebTimeLimits(platform::peekTimeLimitMs(),
                               int(qMin<qint64>(positiveSetting("TAVOLIN_DOWNLOAD_SILENCE_MS",
                                                                platform::downloadTimeLimitMs()),
                                                INT_MAX)));
    platform::setDownloadBounds(positiveSetting("TAVOLIN_DOWNLOAD_MAX_BYTES", platform::downloadByteLimit()),
                                int(qMin<qint64>(positiveSetting("TAVOLIN_DOWNLOAD_DEADLINE_MS",
                                                                 platform::downloadDeadlineLimitMs()),
                                                 INT_MAX)));
    // Each arrival is one line of progress: the wizard waits on as long as the bytes come.
    QTextStream out(stdout);
    QString stopped;
    if (platform::downloadFile(address, target, platform::downloadTimeLimitMs(),
                               [&out](qint64 received) { out << received << Qt::endl; }, &stopped))
        return 0;
    QTextStream(stderr) << stopped << Qt::endl;
    return 3;
}
