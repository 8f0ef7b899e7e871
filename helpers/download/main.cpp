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
#include "platform/core/ProcessStart.h"
#include "platform/core/Web.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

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
