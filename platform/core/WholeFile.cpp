#include "platform/core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kCrlf = QStringLiteral("\r\n");

// The longest name a folder entry may have, in bytes.
constexpr int kNameMax = 255;
constexpr int kRandomLength = 8;

// ".<name>.tavolin-tmp-": the name is shortened, a character at a time, where a long target
// name would make the temporary one longer than a folder entry may be.
QString temporaryPrefix(const QString &name)
{
    const QString mark = QString::fromLatin1(kTemporaryMark);
    QString kept = name;
    while (!kept.isEmpty()
           && QFile::encodeName(QLatin1Char('.') + kept + mark).size() + kRandomLength > kNameMax)
        kept.chop(1);
    return QLatin1Char('.') + kept + mark;
}

QString randomPart()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < kRandomLength; ++i)
        s += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))]);
    return s;
}

int closeChecked(int fd)
{
    // A close interrupted by a signal has still closed the file on Linux: never close twice.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t m = 0;
    if (p & QFileDevice::ReadOwner) m |= S_IRUSR;
    if (p & QFileDevice::WriteOwner) m |= S_IWUSR;
    if (p & QFileDevice::ExeOwner) m |= S_IXUSR;
    if (p & QFileDevice::ReadGroup) m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) m |= S_IWGRP;
    if (p & QFileDevice::ExeGroup) m |= S_IXGRP;
    if (p & QFileDevice::ReadOther) m |= S_IROTH;
    if (p & QFileDevice::WriteOther) m |= S_IWOTH;
    if (p & QFileDevice::ExeOther) m |= S_IXOTH;
    return m;
}

// How many links a name may go through before they count as a loop, as the system counts.
constexpr int kMaxLinks = 40;

// path becomes the file its links lead to: each link is read in turn, a relative one from its
// own folder, until a name that is no link (or no file yet) is reached. ELOOP when the links go
// round, or through more than the system would follow; 0 otherwise.
int followLinks(QString &path)
{
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;
        QByteArray to(qsizetype(st.st_size > 0 ? st.st_size : 255) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), to.data(), size_t(to.size()));
        if (length < 0)
            return errno;
        if (length >= to.size())
            return ENAMETOOLONG; // the link grew while it was read
        to.truncate(length);
        const QString next = QFile::decodeName(to);
        path = QDir::isAbsolutePath(next) ? next : QFileInfo(path).absolutePath() + QLatin1Char('/') + next;
    }
    return ELOOP;
}

} // namespace

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString writeCauseText(int errnum)
{
    switch (errnum) {
    case ENOSPC:
        return QStringLiteral("디스크에 남은 공간이 없습니다.");
    case EFBIG:
        return QStringLiteral("파일이 너무 커서 이 디스크에 쓸 수 없습니다.");
    case EDQUOT:
        return QStringLiteral("사용자에게 허용된 디스크 사용량(할당량)을 넘었습니다.");
    case EACCES:
    case EPERM:
        return QStringLiteral("이 파일이나 폴더에 쓸 권한이 없습니다.");
    case EROFS:
        return QStringLiteral("읽기 전용 디스크에는 쓸 수 없습니다.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("파일을 저장할 폴더가 없습니다.");
    case EISDIR:
        return QStringLiteral("같은 이름의 폴더가 있어 파일을 쓸 수 없습니다.");
    case ELOOP:
        return QStringLiteral("링크가 서로를 가리키며 맴돌아 실제 파일을 찾을 수 없습니다.");
    default:
        return QStringLiteral("파일을 쓰는 도중 오류가 발생했습니다.");
    }
}

QString WriteFailure::cause() const
{
    if (!reading)
        return writeCauseText(errnum);
    return errnum == ENOENT ? QStringLiteral("원본 파일이 없습니다.") : QStringLiteral("원본 파일을 읽을 수 없습니다.");
}

QString writeFailedText(const QString &headline, const WriteFailure &failure)
{
    QString text = headline + kCrlf + kCrlf + QDir::toNativeSeparators(failure.path) + kCrlf + failure.cause();
    if (failure.targetKept)
        text += kCrlf + kCrlf + QStringLiteral("같은 이름의 이전 파일은 바뀌지 않고 그대로 남아 있습니다.");
    return text;
}

// ---------------------------------------------------------------------------------------------

WholeFileWriter::WholeFileWriter(const QString &target, Replacing how) : m_target(target), m_how(how)
{
    m_failure.path = target;
}

WholeFileWriter::~WholeFileWriter()
{
    if (!m_finished)
        abandon();
}

bool WholeFileWriter::fail(int errnum)
{
    m_failure.errnum = errnum;
    m_failed = true;
    abandon();
    return false;
}

bool WholeFileWriter::open()
{
    if (m_fd >= 0 || m_failed || m_finished)
        return false;
    const bool persons = m_how == Replacing::PersonsFile;
    // A person's name that is a link: the file at the end of its links is replaced, and every
    // link stays. The program's own name is replaced itself, a link included, so that nothing is
    // ever written through a link into a file elsewhere.
    if (persons) {
        if (const int err = followLinks(m_target)) {
            m_failure.targetKept = true;
            return fail(err);
        }
    }
    const QFileInfo target(m_target);
    const QString folder = target.absolutePath();
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    struct stat st {};
    if ((persons ? ::stat(targetName.constData(), &st) : ::lstat(targetName.constData(), &st)) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        m_failure.targetKept = true;
        if (persons) {
            // A file the person may not write is not replaced behind their back by a rename.
            if (::access(targetName.constData(), W_OK) != 0)
                return fail(errno);
            if (m_mode < 0)
                m_mode = int(st.st_mode & 07777);
        }
    }

    // Left by a save that was interrupted (a crash, a power cut): never anyone's file.
    const QString prefix = temporaryPrefix(target.fileName());
    const QDir dir(folder);
    for (const QString &stale : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (stale.startsWith(prefix))
            QFile::remove(dir.filePath(stale));

    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = dir.filePath(prefix + randomPart());
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = candidate;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool WholeFileWriter::append(const char *data, qint64 size)
{
    if (m_fd < 0)
        return false;
    // Straight to the file, piece by piece until every byte is taken: a short write is followed
    // by the one that tells why the rest cannot go (a full disk, a size limit).
    while (size > 0) {
        const ssize_t wrote = ::write(m_fd, data, size_t(size));
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (wrote == 0)
            return fail(EIO);
        data += wrote;
        size -= wrote;
    }
    return true;
}

void WholeFileWriter::setPermissions(QFileDevice::Permissions permissions)
{
    m_mode = int(modeOf(permissions));
}

bool WholeFileWriter::finish()
{
    if (m_fd < 0)
        return false;
    if (m_mode >= 0 && ::fchmod(m_fd, mode_t(m_mode)) != 0)
        return fail(errno);
    // Some file systems (network ones, a quota) only refuse the bytes here.
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (const int err = closeChecked(fd))
        return fail(err);
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(errno);
    m_finished = true;
    m_temporary.clear();
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void WholeFileWriter::abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
}

// ---------------------------------------------------------------------------------------------

bool writeWholeFile(const QString &path, const QByteArray &bytes, WriteFailure *failure, Replacing how)
{
    WholeFileWriter out(path, how);
    const bool ok = out.open() && out.append(bytes) && out.finish();
    if (!ok && failure)
        *failure = out.failure();
    return ok;
}

bool copyWholeFile(const QString &from, const QString &to, WriteFailure *failure,
                   QFileDevice::Permissions permissions, Replacing how)
{
    WholeFileWriter out(to, how);
    int readError = 0;
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        readError = errno;
    if (permissions.toInt() != 0)
        out.setPermissions(permissions);
    bool ok = in >= 0 && out.open();
    char buffer[1 << 16];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            readError = errno;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        ok = out.append(buffer, got);
    }
    if (in >= 0)
        ::close(in);
    if (readError) {
        out.abandon();
        if (failure) {
            const QFileInfo target(to);
            *failure = WriteFailure{from, readError, target.exists() && !target.isDir(), true};
        }
        return false;
    }
    ok = ok && out.finish();
    if (!ok && failure)
        *failure = out.failure();
    return ok;
}

} // namespace platform
