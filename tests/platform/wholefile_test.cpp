// The whole-file writer: a file is replaced whole or left as it was, with the cause told in
// Korean; stale temporaries of a target are swept; a write the kernel refuses (a file size limit
// in a child process) leaves the old file byte for byte.
#include "platform/core/WholeFile.h"
#include "support/FileBytes.h"
#include "support/OrdinaryUser.h"
#include "support/QStringPrinting.h"
#include "support/SizeLimitedChild.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::WholeFileWriter;
using platform::WriteFailure;

namespace {

using testfiles::entries;
using testfiles::readAll;
using testfiles::writePlain;

} // namespace

TEST(WholeFile, ReplacesTheFileAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("시간표.tvl"));
    writePlain(path, "the old timetable, longer than the new one");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    WriteFailure failure;
    ASSERT_TRUE(platform::writeWholeFile(path, "new", &failure));
    EXPECT_EQ(readAll(path), QByteArray("new"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("시간표.tvl")});
    // The file keeps the permissions the person gave it.
    EXPECT_EQ(QFile::permissions(path) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    // A new file, and an empty one, are written too.
    const QString fresh = dir.filePath(QStringLiteral("빈 파일.txt"));
    ASSERT_TRUE(platform::writeWholeFile(fresh, QByteArray()));
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
}

TEST(WholeFile, WritesUnderAMarkedTemporaryNameUntilFinished)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    writePlain(path, "older");
    {
        WholeFileWriter out(path);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.append("first "));
        ASSERT_TRUE(out.append("second"));
        const QString temporary = QFileInfo(out.temporaryPath()).fileName();
        EXPECT_TRUE(temporary.startsWith(QStringLiteral(".export.txt.tavolin-tmp-"))) << temporary.toStdString();
        EXPECT_EQ(QFileInfo(out.temporaryPath()).absolutePath(), QFileInfo(path).absolutePath());
        // Until it is finished the old file is what a reader sees.
        EXPECT_EQ(readAll(path), QByteArray("older"));
        EXPECT_EQ(readAll(out.temporaryPath()), QByteArray("first second"));
        ASSERT_TRUE(out.finish());
    }
    EXPECT_EQ(readAll(path), QByteArray("first second"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("export.txt")});

    // Abandoned, or dropped unfinished: the old file stays and no temporary one is left.
    {
        WholeFileWriter out(path);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.append("half"));
        out.abandon();
        EXPECT_FALSE(out.finish());
    }
    {
        WholeFileWriter out(path);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.append("half"));
    }
    EXPECT_EQ(readAll(path), QByteArray("first second"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("export.txt")});
}

TEST(WholeFile, ASaveSweepsStaleTemporariesOfItsOwnTargetOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavolin.fav"));
    // Left by saves that were interrupted: two of this file, one of another, and names that
    // only look alike.
    for (const char *name : {".Tavolin.fav.tavolin-tmp-abc12345", ".Tavolin.fav.tavolin-tmp-zz",
                             ".Tavolin.ini.tavolin-tmp-abc12345", "Tavolin.fav.tavolin-tmp-abc", ".Tavolin.fav"})
        writePlain(dir.filePath(QString::fromUtf8(name)), "stale");
    ASSERT_TRUE(platform::writeWholeFile(path, "favourites"));
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral(".Tavolin.fav"), QStringLiteral(".Tavolin.ini.tavolin-tmp-abc12345"),
                                               QStringLiteral("Tavolin.fav"), QStringLiteral("Tavolin.fav.tavolin-tmp-abc")}));
}

TEST(WholeFile, ALinkKeepsPointingAtTheReplacedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.filePath(QStringLiteral("real/Tavolin.ini"));
    const QString link = dir.filePath(QStringLiteral("Tavolin.ini"));
    writePlain(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(platform::writeWholeFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("new"));
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("Tavolin.ini")});
}

// a.tvl -> links/b.tvl -> ../real/real.tvl, each link relative to its own folder: the save
// replaces real.tvl, and both links stay links pointing where they pointed. Links that go round
// are refused with the cause, and left as they were.
TEST(WholeFile, AChainOfLinksLeadsToTheRealFileAndALoopIsRefused)
{
    QTemporaryDir dir;
    const QDir top(dir.path());
    ASSERT_TRUE(top.mkdir(QStringLiteral("real")) && top.mkdir(QStringLiteral("links")));
    const QString real = dir.filePath(QStringLiteral("real/real.tvl"));
    const QString middle = dir.filePath(QStringLiteral("links/b.tvl"));
    const QString first = dir.filePath(QStringLiteral("a.tvl"));
    writePlain(real, "old");
    ASSERT_EQ(::symlink("../real/real.tvl", QFile::encodeName(middle).constData()), 0);
    ASSERT_EQ(::symlink("links/b.tvl", QFile::encodeName(first).constData()), 0);

    WriteFailure failure;
    ASSERT_TRUE(platform::writeWholeFile(first, "new", &failure)) << failure.cause().toStdString();
    EXPECT_EQ(readAll(real), QByteArray("new"));
    EXPECT_EQ(QFile::symLinkTarget(first), middle);
    EXPECT_EQ(QFile::symLinkTarget(middle), real);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("a.tvl")});
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("links"))), QStringList{QStringLiteral("b.tvl")});
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("real.tvl")});

    // c.tvl -> d.tvl -> c.tvl.
    const QString loop = dir.filePath(QStringLiteral("links/c.tvl"));
    ASSERT_EQ(::symlink("d.tvl", QFile::encodeName(loop).constData()), 0);
    ASSERT_EQ(::symlink("c.tvl", QFile::encodeName(dir.filePath(QStringLiteral("links/d.tvl"))).constData()), 0);
    for (const QString &name : {loop, dir.filePath(QStringLiteral("links/d.tvl"))}) {
        WriteFailure refused;
        EXPECT_FALSE(platform::writeWholeFile(name, "new", &refused));
        EXPECT_EQ(refused.path, name);
        EXPECT_EQ(refused.errnum, ELOOP);
        EXPECT_EQ(refused.cause(), QStringLiteral("링크가 서로를 가리키며 맴돌아 실제 파일을 찾을 수 없습니다."));
    }
    EXPECT_EQ(QFile::symLinkTarget(loop), dir.filePath(QStringLiteral("links/d.tvl")));
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("links"))),
              (QStringList{QStringLiteral("b.tvl"), QStringLiteral("c.tvl"), QStringLiteral("d.tvl")}));
}

TEST(WholeFile, RefusalsLeaveTheTargetAndTellTheCause)
{
    QTemporaryDir dir;
    struct Case {
        const char *what;
        QString path;
        int errnum;
        bool kept;
        QString cause;
    };
    const QString readOnly = dir.filePath(QStringLiteral("읽기 전용.tvl"));
    writePlain(readOnly, "kept");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a folder")));
    const bool root = ::geteuid() == 0;
    const QList<Case> cases = {
        {"no such folder", dir.filePath(QStringLiteral("없는 폴더/a.tvl")), ENOENT, false,
         QStringLiteral("파일을 저장할 폴더가 없습니다.")},
        {"a folder of that name", dir.filePath(QStringLiteral("a folder")), EISDIR, false,
         QStringLiteral("같은 이름의 폴더가 있어 파일을 쓸 수 없습니다.")},
        {"a read-only file", readOnly, EACCES, true, QStringLiteral("이 파일이나 폴더에 쓸 권한이 없습니다.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (root && c.errnum == EACCES)
            continue; // root may write any file
        WriteFailure failure;
        EXPECT_FALSE(platform::writeWholeFile(c.path, "new", &failure));
        EXPECT_EQ(failure.path, c.path);
        EXPECT_EQ(failure.errnum, c.errnum);
        EXPECT_EQ(failure.targetKept, c.kept);
        EXPECT_EQ(failure.cause(), c.cause);
    }
    EXPECT_EQ(readAll(readOnly), QByteArray("kept"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("읽기 전용.tvl")});
}

TEST(WholeFile, CausesAndTheMessageAreKorean)
{
    const struct {
        int errnum;
        const char *cause;
    } cases[] = {
        {ENOSPC, "디스크에 남은 공간이 없습니다."},
        {EFBIG, "파일이 너무 커서 이 디스크에 쓸 수 없습니다."},
        {EDQUOT, "사용자에게 허용된 디스크 사용량(할당량)을 넘었습니다."},
        {EACCES, "이 파일이나 폴더에 쓸 권한이 없습니다."},
        {EPERM, "이 파일이나 폴더에 쓸 권한이 없습니다."},
        {EROFS, "읽기 전용 디스크에는 쓸 수 없습니다."},
        {ELOOP, "링크가 서로를 가리키며 맴돌아 실제 파일을 찾을 수 없습니다."},
        {EIO, "파일을 쓰는 도중 오류가 발생했습니다."},
        {0, "파일을 쓰는 도중 오류가 발생했습니다."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::writeCauseText(c.errnum), QString::fromUtf8(c.cause)) << c.errnum;

    const WriteFailure full{QStringLiteral("/home/a/시간표.tvl"), ENOSPC, true};
    EXPECT_EQ(platform::writeFailedText(QStringLiteral("시간표 파일을 저장하지 못했습니다."), full),
              QStringLiteral("시간표 파일을 저장하지 못했습니다.\r\n\r\n/home/a/시간표.tvl\r\n디스크에 남은 공간이 "
                             "없습니다.\r\n\r\n같은 이름의 이전 파일은 바뀌지 않고 그대로 남아 있습니다."));
    const WriteFailure fresh{QStringLiteral("/home/a/새 파일.htm"), EROFS, false};
    EXPECT_EQ(platform::writeFailedText(QStringLiteral("저장하지 못했습니다."), fresh),
              QStringLiteral("저장하지 못했습니다.\r\n\r\n/home/a/새 파일.htm\r\n읽기 전용 디스크에는 쓸 수 없습니다."));
}

TEST(WholeFile, CopyIsWholeAndKeepsTheGivenPermissions)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("helper"));
    QByteArray program(200000, '\0');
    for (int i = 0; i < program.size(); ++i)
        program[i] = char(i * 7);
    writePlain(from, program);
    const QString to = dir.filePath(QStringLiteral("copy"));
    writePlain(to, "older");
    const auto exec = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(platform::copyWholeFile(from, to, nullptr, exec));
    EXPECT_EQ(readAll(to), program);
    EXPECT_EQ(QFile::permissions(to) & 0x7077, exec);

    // A source that cannot be read: the copy stays as it was, and the source is named.
    WriteFailure failure;
    EXPECT_FALSE(platform::copyWholeFile(dir.filePath(QStringLiteral("missing")), to, &failure));
    EXPECT_EQ(failure.path, dir.filePath(QStringLiteral("missing")));
    EXPECT_TRUE(failure.reading);
    EXPECT_TRUE(failure.targetKept);
    EXPECT_EQ(failure.cause(), QStringLiteral("원본 파일이 없습니다."));
    EXPECT_EQ(readAll(to), program);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("copy"), QStringLiteral("helper")}));
}

// A program the data folder keeps is made this build's: none, an earlier one or one that does not
// run is replaced whole by a runnable copy; the same one is left as it is (the same file); without
// a program to copy nothing changes.
TEST(WholeFile, InstallProgramReplacesOnlyWhatDiffers)
{
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("built"));
    const QByteArray program = "#!/bin/sh\necho this build\n";
    writePlain(ours, program);
    ASSERT_TRUE(QFile::setPermissions(ours, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString to = dir.filePath(QStringLiteral("DV.exe"));
    const auto runs = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    const auto inode = [&] {
        struct stat st{};
        return ::stat(QFile::encodeName(to).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };

    const struct {
        const char *name;
        QByteArray before; // empty: no file
        QFileDevice::Permissions mode;
        bool sameFile; // the file there is kept, not replaced
    } cases[] = {
        {"none", {}, {}, false},
        {"an earlier one", "#!/bin/sh\necho an earlier build\n", runs, false},
        {"the same bytes that do not run", program, QFileDevice::ReadOwner | QFileDevice::WriteOwner, false},
        {"the same one", program, runs, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(to);
        if (!c.before.isEmpty()) {
            writePlain(to, c.before);
            ASSERT_TRUE(QFile::setPermissions(to, c.mode));
        }
        const ino_t was = inode();
        ASSERT_TRUE(platform::installProgram(ours, to));
        EXPECT_EQ(readAll(to), program);
        EXPECT_TRUE(QFileInfo(to).isExecutable());
        EXPECT_EQ(inode() == was, c.sameFile);
        EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("DV.exe"), QStringLiteral("built")}));
    }

    writePlain(to, "an earlier one");
    EXPECT_FALSE(platform::installProgram(dir.filePath(QStringLiteral("missing")), to));
    EXPECT_EQ(readAll(to), QByteArray("an earlier one"));
}

// Once a comparison has found the installed program the same, later checks read neither file,
// yet whatever happens to either file afterwards is found: the installed copy written in place
// with its size and write time put back, another file of that size and time renamed over it, its
// mode, a link in its place, the program's own rebuilt with the same size and write time. Each
// ends with the program's bytes installed and runnable, a link's target untouched.
TEST(WholeFile, AStampedProgramIsReadNoMoreButAnyChangeIsFound)
{
    // Larger than the pieces a comparison reads, so that a difference far into it counts.
    QByteArray program = "#!/bin/sh\nexit 0\n";
    for (int i = 0; program.size() < 700 * 1024; ++i)
        program += "# line " + QByteArray::number(i) + " of a long program\n";
    const qint64 middle = program.size() / 2;
    const auto runs = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto writeAt = [](const QString &path, qint64 at, char byte) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, &byte, 1, at), 1);
        ::close(fd);
    };
    const auto writeTime = [](const QString &path) {
        struct stat st{};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mtim;
    };
    const auto putWriteTime = [](const QString &path, timespec mtime) {
        const timespec times[2] = {{0, UTIME_OMIT}, mtime};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    };

    enum class Change { Nothing, InPlace, RenamedOver, NotRunnable, Link, ProgramRebuilt };
    const struct {
        const char *name;
        Change change;
    } cases[] = {
        {"nothing changed", Change::Nothing},
        {"written in place, size and write time put back", Change::InPlace},
        {"another file of that size and write time renamed over it", Change::RenamedOver},
        {"made not runnable", Change::NotRunnable},
        {"a link to a copy of the program in its place", Change::Link},
        {"the program's own rebuilt, size and write time put back", Change::ProgramRebuilt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString ours = dir.filePath(QStringLiteral("built"));
        const QString to = dir.filePath(QStringLiteral("Data/DV.exe"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Data"))));
        writePlain(ours, program);
        ASSERT_TRUE(QFile::setPermissions(ours, runs));

        ASSERT_TRUE(platform::installProgram(ours, to)); // copied
        // The copy's last change must lie in an earlier tick of the file system's clock than
        // the comparison that stamps it.
        ASSERT_TRUE(waits::pastLastChange(to));
        ASSERT_TRUE(platform::installProgram(ours, to)); // compared whole, stamped
        const qint64 before = testfiles::bytesReadSoFar();
        ASSERT_TRUE(platform::installProgram(ours, to));
        const qint64 read = testfiles::bytesReadSoFar() - before;
        ASSERT_GE(before, 0);
        ASSERT_LT(read, 8 * 1024) << "a stamped program was read again";

        QByteArray expected = program;
        QString linkTarget;
        switch (c.change) {
        case Change::Nothing:
            break;
        case Change::InPlace: {
            const timespec was = writeTime(to);
            writeAt(to, middle, '!');
            putWriteTime(to, was);
            ASSERT_EQ(QFileInfo(to).size(), program.size());
            break;
        }
        case Change::RenamedOver: {
            QByteArray other = program;
            other[middle] = '!';
            const QString beside = dir.filePath(QStringLiteral("Data/other"));
            writePlain(beside, other);
            ASSERT_TRUE(QFile::setPermissions(beside, runs));
            putWriteTime(beside, writeTime(to));
            ASSERT_EQ(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(to).constData()), 0);
            break;
        }
        case Change::NotRunnable:
            ASSERT_TRUE(QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            break;
        case Change::Link:
            linkTarget = dir.filePath(QStringLiteral("elsewhere"));
            writePlain(linkTarget, program);
            ASSERT_TRUE(QFile::setPermissions(linkTarget, runs));
            ASSERT_TRUE(QFile::remove(to));
            ASSERT_TRUE(QFile::link(linkTarget, to));
            break;
        case Change::ProgramRebuilt: {
            const timespec was = writeTime(ours);
            writeAt(ours, middle, '!');
            putWriteTime(ours, was);
            expected[middle] = '!';
            break;
        }
        }
        ASSERT_TRUE(platform::installProgram(ours, to));
        EXPECT_EQ(readAll(to), expected);
        EXPECT_FALSE(QFileInfo(to).isSymLink());
        EXPECT_TRUE(QFileInfo(to).isExecutable());
        if (!linkTarget.isEmpty()) {
            EXPECT_EQ(readAll(linkTarget), program);
        }
    }
}

// As an ordinary user (the test drops root in a child), an old helper the user may not write,
// mode 555 or 444 as an earlier install or a copied folder leaves it, is replaced by the program:
// the folder is the user's, so the old file is renamed over. The person's own read-only file is
// still refused. Where even the folder may not be written, the failure names the file and why.
TEST(WholeFile, AnOrdinaryUserGetsAReadOnlyOldHelperReplaced)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString ours = dir.filePath(QStringLiteral("built"));
    const QByteArray program = "#!/bin/sh\necho this build\n";
    writePlain(ours, program);
    ASSERT_TRUE(QFile::setPermissions(ours, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadOther | QFileDevice::ExeOther));

    const QByteArray answer = asOrdinaryUser(dir.path(), [&] {
        QByteArray report;
        const auto note = [&report](const QByteArray &line) { report += line + '\n'; };
        note(::access(QFile::encodeName(data).constData(), W_OK) == 0 ? "folder writable" : "folder refused");
        for (const char *name : {"DV.exe", "Dravenhol.exe"}) {
            for (mode_t mode : {mode_t(0555), mode_t(0444)}) {
                const QString to = data + '/' + QLatin1String(name);
                QFile::remove(to);
                writePlain(to, "#!/bin/sh\necho another program\n");
                ::chmod(QFile::encodeName(to).constData(), mode);
                const bool mayWrite = ::access(QFile::encodeName(to).constData(), W_OK) == 0;
                WriteFailure failure;
                const bool ok = platform::installProgram(ours, to, &failure);
                note(QByteArray(name) + ' ' + QByteArray::number(mode, 8) + (mayWrite ? " writable" : " read-only")
                     + (ok ? " installed" : " refused " + failure.cause().toUtf8())
                     + (readAll(to) == program ? " ours" : " old")
                     + (QFileInfo(to).isExecutable() ? " runs" : " does not run"));
            }
        }
        // The person's own file keeps its refusal.
        const QString document = data + QStringLiteral("/시간표.tvl");
        writePlain(document, "kept");
        ::chmod(QFile::encodeName(document).constData(), 0444);
        WriteFailure refused;
        note(platform::writeWholeFile(document, "new", &refused) ? "document written"
                                                                  : "document refused " + refused.cause().toUtf8());
        // A folder the user may not write: nothing can be put there, and the failure says so.
        const QString helper = data + QStringLiteral("/DV.exe");
        writePlain(helper, "an old one");
        ::chmod(QFile::encodeName(helper).constData(), 0555);
        ::chmod(QFile::encodeName(data).constData(), 0555);
        WriteFailure failure;
        const bool ok = platform::installProgram(ours, helper, &failure);
        note(QByteArray(ok ? "installed" : "refused") + ' ' + QFile::encodeName(failure.path) + ' '
             + failure.cause().toUtf8() + (failure.targetKept ? " kept" : "") + ' ' + readAll(helper));
        ::chmod(QFile::encodeName(data).constData(), 0755);
        return report;
    });
    const QByteArray refused = QStringLiteral("이 파일이나 폴더에 쓸 권한이 없습니다.").toUtf8();
    const QByteArray expected = "folder writable\n"
                               "DV.exe 555 read-only installed ours runs\n"
                               "DV.exe 444 read-only installed ours runs\n"
                               "Dravenhol.exe 555 read-only installed ours runs\n"
                               "Dravenhol.exe 444 read-only installed ours runs\n"
                               "document refused " + refused + "\n"
                               "refused " + QFile::encodeName(data) + "/DV.exe " + refused + " kept an old one\n";
    EXPECT_EQ(answer.toStdString(), expected.toStdString());
    EXPECT_EQ(entries(data),
              (QStringList{QStringLiteral("DV.exe"), QStringLiteral("Dravenhol.exe"), QStringLiteral("시간표.tvl")}));
}

// A helper's name that is a symbolic link is replaced by the program itself: the file the link
// leads to (here a stand-in for a system program, elsewhere) stays byte for byte as it was, even
// when it holds the program's bytes already. A download of the program's into such a name does
// the same. A person's file reached through a link is still written where the link leads.
TEST(WholeFile, TheProgramsOwnFilesReplaceALinkAndNeverWriteThroughIt)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Data"));
    const QString elsewhere = dir.filePath(QStringLiteral("usr-bin"));
    ASSERT_TRUE(QDir().mkpath(data) && QDir().mkpath(elsewhere));
    const QString ours = dir.filePath(QStringLiteral("built"));
    const QByteArray program = "#!/bin/sh\necho this build\n";
    writePlain(ours, program);
    ASSERT_TRUE(QFile::setPermissions(ours, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray system = "#!/bin/sh\necho a system program\n";

    const struct {
        const char *name;
        QByteArray target;     // what the file the link leads to holds
        bool relative;
    } cases[] = {
        {"DV.exe", system, false},
        {"Dravenhol.exe", system, true},
        {"DV.exe", program, false}, // the same bytes behind a link are still no installed program
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.relative ? " relative" : " absolute") + ' ' + c.target.constData());
        const QString target = elsewhere + QStringLiteral("/prog");
        QFile::remove(target);
        writePlain(target, c.target);
        ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString to = data + '/' + QLatin1String(c.name);
        QFile::remove(to);
        ASSERT_EQ(::symlink(c.relative ? "../usr-bin/prog" : QFile::encodeName(target).constData(),
                            QFile::encodeName(to).constData()),
                  0);
        ASSERT_TRUE(platform::installProgram(ours, to));
        EXPECT_FALSE(QFileInfo(to).isSymLink());
        EXPECT_EQ(readAll(to), program);
        EXPECT_TRUE(QFileInfo(to).isExecutable());
        EXPECT_EQ(readAll(target), c.target);
        EXPECT_EQ(entries(elsewhere), QStringList{QStringLiteral("prog")});
        QFile::remove(to);
    }

    // The program's own file written whole, as a download or a template is.
    const QString target = elsewhere + QStringLiteral("/prog");
    writePlain(target, system);
    const QString download = data + QStringLiteral("/express.txt");
    ASSERT_TRUE(QFile::link(target, download));
    {
        WholeFileWriter out(download, platform::Replacing::ProgramsOwn);
        ASSERT_TRUE(out.open() && out.append("the export") && out.finish());
    }
    EXPECT_FALSE(QFileInfo(download).isSymLink());
    EXPECT_EQ(readAll(download), QByteArray("the export"));
    EXPECT_EQ(readAll(target), system);

    // The person's file behind a link is written where it lies, and the link stays.
    const QString settings = data + QStringLiteral("/Tavolin.ini");
    ASSERT_TRUE(QFile::link(target, settings));
    ASSERT_TRUE(platform::writeWholeFile(settings, "settings"));
    EXPECT_TRUE(QFileInfo(settings).isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("settings"));
}

// The kernel refuses the bytes past a size limit as a full disk refuses them: the old file is
// byte for byte what it was, the cause is told, and nothing is left beside it. A write that fits
// under the same limit still replaces the file.
TEST(WholeFile, AWriteTheKernelRefusesLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.tvl"));
    const QByteArray old(3000, 'o');
    writePlain(path, old);
    const QByteArray bigger(5000, 'n');

    const QByteArray answer = inSizeLimitedChild(1024, [&] {
        WriteFailure failure;
        const bool ok = platform::writeWholeFile(path, bigger, &failure);
        return QByteArray(ok ? "written" : "refused") + ' ' + QByteArray::number(failure.errnum) + ' '
               + (failure.targetKept ? "kept" : "-");
    });
    EXPECT_EQ(answer, "refused " + QByteArray::number(EFBIG) + " kept");
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("old.tvl")});

    // The same in pieces, as a download writes.
    const QByteArray pieces = inSizeLimitedChild(1024, [&] {
        WholeFileWriter out(path);
        bool ok = out.open();
        for (int i = 0; ok && i < 10; ++i)
            ok = out.append(QByteArray(500, 'p'));
        ok = ok && out.finish();
        return QByteArray(ok ? "written " : "refused ") + QByteArray::number(out.failure().errnum);
    });
    EXPECT_EQ(pieces, "refused " + QByteArray::number(EFBIG));
    EXPECT_EQ(readAll(path), old);

    const QByteArray fits = inSizeLimitedChild(1024, [&] {
        return QByteArray(platform::writeWholeFile(path, "fits") ? "written" : "refused");
    });
    EXPECT_EQ(fits, "written");
    EXPECT_EQ(readAll(path), QByteArray("fits"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("old.tvl")});
}

// The toolkit's own save file, under the same limit, reports the save as done and leaves the
// file cut short: the reason this writer exists. Should a later toolkit mend it, this test says so.
TEST(WholeFile, TheToolkitsSaveFileLosesTheOldFileUnderTheSameLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.tvl"));
    writePlain(path, QByteArray(3000, 'o'));
    const QByteArray answer = inSizeLimitedChild(1024, [&] {
        QSaveFile f(path);
        const bool ok = f.open(QIODevice::WriteOnly) && f.write(QByteArray(5000, 'n')) == 5000 && f.commit();
        return QByteArray(ok ? "committed" : "refused");
    });
    if (answer == "refused")
        GTEST_SKIP() << "this toolkit reports the failed commit";
    EXPECT_EQ(answer, "committed");
    EXPECT_NE(readAll(path), QByteArray(3000, 'o'));
}
