// The download helper: fetches one address into a file of its working folder.
//
//   DV.exe <address> <output file name>
//
// The catalogue wizard starts it hidden and waits until the output file exists. The bytes go to
// a temporary name and are renamed only when the whole body has arrived, so the wizard never
// opens half an export. It writes the bytes received so far, one line each time more arrive, so
// the wizard can tell a slow download from a stuck one, and gives up after 30 seconds without a
// byte. Exit code 0 on success, 1 on a failed download, 2 on wrong arguments.
#include "platform/core/Web.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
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
    // Tests make a server that stalls fail in a second instead of the program's own limit.
    bool ok = false;
    const int limitMs = qEnvironmentVariableIntValue("TAVOLIN_DOWNLOAD_SILENCE_MS", &ok);
    if (ok && limitMs > 0)
        platform::setWebTimeLimits(platform::peekTimeLimitMs(), limitMs);
    // Each arrival is one line of progress: the wizard waits on as long as the bytes come.
    QTextStream out(stdout);
    return platform::downloadFile(address, target, platform::downloadTimeLimitMs(),
                                  [&out](qint64 received) { out << received << Qt::endl; })
               ? 0
               : 1;
}
