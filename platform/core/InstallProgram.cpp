// The programs of ours that the data folder keeps, made this build's at every start and before
// every download without reading them whole each time.
//
// The helper is megabytes; comparing it byte for byte with the program's own at every start
// was a fifth of the start. So the comparison leaves a stamp beside the installed program,
// "<folder>/.tavolin-installed/<name>": what a stat told of both files when they were found the
// same (device, inode, size, mode, the last write and the last change, to the nanosecond the
// file system keeps) and the SHA-256 of the bytes. A later check that finds both files as the
// stamp describes them reads nothing more; anything else is compared again.
//
// Why a stamp that matches cannot hide a wrong program: the change time (ctime) is the kernel's.
// Every write, truncation, chmod, rename or link of the file sets it to the file system's clock,
// putting the write time back with utimes sets it too, and no call sets it to a chosen value. A
// file with the same device, inode and ctime as the one compared has not been touched since.
// That holds only if no change could fall in the same tick of the clock as the ctime the stamp
// keeps, after the comparison had begun: a change then would leave the ctime as it was. So the
// stamp is opened (its temporary file made) before the comparison reads a byte, the temporary
// file's own time is the file system's clock at that moment, and the stamp is kept only when
// each file's ctime is strictly earlier: any later change gets a ctime of at least that clock.
// A program that was just copied has a ctime of now and so is compared once more at the next
// check, and stamped then. A file on another file system than the stamp is held to a margin of
// two seconds on the clock instead (two clocks, and some file systems keep whole seconds).
// The hash lets a new program of the same bytes (another build, another path) be checked by
// reading it alone, while the installed copy is still the one the stamp describes.
#include "platform/core/WholeFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kStampFolder[] = ".tavolin-installed";
constexpr char kStampHeader[] = "tavolin installed program 1";
constexpr char kHashKey[] = "sha256 ";
// The piece each side of a comparison is read in: one buffer each for the whole comparison.
constexpr size_t kPiece = size_t(1) << 18;

QString stampPath(const QString &installed)
{
    const QFileInfo info(installed);
    return info.absolutePath() + QLatin1Char('/') + QLatin1String(kStampFolder) + QLatin1Char('/')
           + info.fileName();
}

// A file as the stamp keeps it: "<role> <device> <inode> <size> <mode> <write> <change>".
QByteArray describe(const char *role, const struct stat &st)
{
    const auto time = [](const timespec &t) {
        return QByteArray::number(qint64(t.tv_sec)) + '.' + QByteArray::number(qint64(t.tv_nsec));
    };
    return QByteArray(role) + ' ' + QByteArray::number(quint64(st.st_dev)) + ' '
           + QByteArray::number(quint64(st.st_ino)) + ' ' + QByteArray::number(qint64(st.st_size)) + ' '
           + QByteArray::number(uint(st.st_mode), 8) + ' ' + time(st.st_mtim) + ' ' + time(st.st_ctim);
}

bool earlier(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The stamp's four lines (header, program, installed copy, hash), or none.
QList<QByteArray> readStamp(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    char text[1024];
    const ssize_t got = ::read(fd, text, sizeof text);
    ::close(fd);
    if (got <= 0)
        return {};
    QList<QByteArray> lines = QByteArray(text, got).split('\n');
    if (lines.size() < 4 || lines[0] != kStampHeader || !lines[3].startsWith(kHashKey))
        return {};
    return lines;
}

// Up to size bytes, fewer only at the end of the file; -1 on a failed read.
ssize_t readPiece(int fd, char *into, size_t size)
{
    size_t have = 0;
    while (have < size) {
        const ssize_t got = ::read(fd, into + have, size - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        have += size_t(got);
    }
    return ssize_t(have);
}

// Both files read side by side to their ends; the program's bytes go into hash as well.
bool sameBytes(int program, int installed, QCryptographicHash &hash)
{
    const auto left = std::make_unique_for_overwrite<char[]>(kPiece);
    const auto right = std::make_unique_for_overwrite<char[]>(kPiece);
    for (;;) {
        const ssize_t got = readPiece(program, left.get(), kPiece);
        if (got < 0)
            return false;
        if (got == 0)
            return readPiece(installed, right.get(), 1) == 0;
        if (readPiece(installed, right.get(), size_t(got)) != got || std::memcmp(left.get(), right.get(), size_t(got)) != 0)
            return false;
        hash.addData(QByteArrayView(left.get(), got));
    }
}

bool hashWhole(int fd, QCryptographicHash &hash)
{
    const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
    for (;;) {
        const ssize_t got = readPiece(fd, piece.get(), kPiece);
        if (got <= 0)
            return got == 0;
        hash.addData(QByteArrayView(piece.get(), got));
    }
}

bool sameStat(const struct stat &a, const struct stat &b) { return describe("", a) == describe("", b); }

// Where the stamp's temporary file was made, and when by the file system's clock.
struct StampClock {
    dev_t device = 0;
    timespec now{};
};

// Opens the stamp's writer in its folder (made when missing; a folder that is a link or any other
// thing is not written into). The clock read from the temporary file it made; none when the
// stamp cannot be written (a data folder the user may not write: then every check compares).
std::optional<StampClock> openStamp(WholeFileWriter &stamp, const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st{};
    if (::lstat(folder.constData(), &st) != 0 && errno == ENOENT)
        ::mkdir(folder.constData(), 0755);
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !stamp.open())
        return std::nullopt;
    if (::lstat(QFile::encodeName(stamp.temporaryPath()).constData(), &st) != 0)
        return std::nullopt;
    return StampClock{st.st_dev, st.st_mtim};
}

// True when no change of the file can still give it the ctime it has now.
bool settled(const struct stat &file, const StampClock &clock)
{
    if (file.st_dev == clock.device)
        return earlier(file.st_ctim, clock.now);
    return file.st_ctim.tv_sec + 2 < clock.now.tv_sec;
}

// The file at to holds the program's bytes: compared whole (or, where the installed copy is the
// one the stamp describes, the program alone hashed), and stamped when the comparison is sound.
bool compareAndStamp(const QByteArray &fromName, const QByteArray &toName, const QString &stampFile,
                     const QList<QByteArray> &stamped)
{
    WholeFileWriter stamp(stampFile, Replacing::ProgramsOwn);
    const std::optional<StampClock> clock = openStamp(stamp, stampFile);

    const int program = ::open(fromName.constData(), O_RDONLY | O_CLOEXEC);
    const int installed = ::open(toName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat programBefore{}, installedBefore{}, programAfter{}, installedAfter{};
    bool same = program >= 0 && installed >= 0 && ::fstat(program, &programBefore) == 0
                && ::fstat(installed, &installedBefore) == 0 && S_ISREG(installedBefore.st_mode)
                && programBefore.st_size == installedBefore.st_size;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (same) {
        if (!stamped.isEmpty() && stamped[2] == describe("installed", installedBefore))
            same = hashWhole(program, hash)
                   && kHashKey + hash.result().toHex() == stamped[3];
        else
            same = sameBytes(program, installed, hash);
    }
    // A file changed while it was read may have been read half old, half new: it is replaced.
    same = same && ::fstat(program, &programAfter) == 0 && ::fstat(installed, &installedAfter) == 0
           && sameStat(programBefore, programAfter) && sameStat(installedBefore, installedAfter);
    if (program >= 0)
        ::close(program);
    if (installed >= 0)
        ::close(installed);
    if (same && clock && settled(programBefore, *clock) && settled(installedBefore, *clock)) {
        stamp.append(QByteArray(kStampHeader) + '\n' + describe("program", programBefore) + '\n'
                     + describe("installed", installedBefore) + '\n' + kHashKey + hash.result().toHex() + '\n');
        stamp.finish();
    }
    return same;
}

// The file at to holds the program's bytes, told by its stamp or found by comparing.
bool holdsProgram(const QString &from, const QString &to)
{
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    struct stat program{}, installed{};
    if (::stat(fromName.constData(), &program) != 0 || ::lstat(toName.constData(), &installed) != 0
        || !S_ISREG(installed.st_mode) || program.st_size != installed.st_size)
        return false;
    const QString stampFile = stampPath(to);
    const QList<QByteArray> stamped = readStamp(stampFile);
    if (!stamped.isEmpty() && stamped[1] == describe("program", program)
        && stamped[2] == describe("installed", installed))
        return true;
    return compareAndStamp(fromName, toName, stampFile, stamped);
}

} // namespace

bool installProgram(const QString &from, const QString &to, WriteFailure *failure)
{
    if (!QFileInfo(from).isFile()) {
        if (failure)
            *failure = WriteFailure{from, ENOENT, QFileInfo::exists(to), true};
        return false;
    }
    // A link is never the program, whatever it leads to: it is replaced, not followed.
    const QFileInfo installed(to);
    if (!installed.isSymLink() && installed.isFile() && installed.isExecutable() && holdsProgram(from, to))
        return true;
    return copyWholeFile(from, to, failure,
                         QFile::permissions(from) | QFileDevice::ReadOwner | QFileDevice::ExeOwner
                             | QFileDevice::WriteOwner,
                         Replacing::ProgramsOwn);
}

} // namespace platform
