#include "common/core/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

QString dataFolder()
{
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty()) {
        base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString folder = QDir::cleanPath(base + QStringLiteral("/Tavolin/Data"));
    QDir().mkpath(folder);
    return folder;
}

namespace {

// The errno of making a file in folder, which exists; the file, when made, is gone again.
int fileCreationError(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    // A file without a name leaves nothing behind, whatever happens to the program meanwhile.
    int fd = ::open(name.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return errno;
    // A file system without nameless files: a named one, removed at once.
    const QByteArray probe = name + "/.tavolin-probe-" + QByteArray::number(qint64(::getpid()));
    fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(probe.constData());
    return 0;
}

} // namespace

int dataFolderWriteError()
{
    const QString folder = dataFolder();
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? fileCreationError(folder) : ENOTDIR;
    // The folder could not be made: the first missing folder on its path tells why.
    QString missing = folder;
    for (QString up = QFileInfo(missing).path(); up != missing; missing = up, up = QFileInfo(up).path()) {
        if (::stat(QFile::encodeName(up).constData(), &st) != 0)
            continue;
        if (!S_ISDIR(st.st_mode))
            return ENOTDIR;
        const QByteArray made = QFile::encodeName(missing);
        if (::mkdir(made.constData(), 0700) != 0)
            return errno;
        ::rmdir(made.constData());
        break;
    }
    return ENOENT;
}

QString dataFile(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    return dataFolder() + QLatin1Char('/') + n;
}

} // namespace common
