// The catalogue swap of a run, told by the system calls it makes: the new catalogue is renamed
// over the name (a link of that name replaced, its target untouched) and the data folder is
// synced after the rename, as every other writer of the folder does. This program's own rename
// and fsync stand in front of the C library's, record what they were asked and pass it on.
#include "common/core/CatalogDb.h"
#include "common/core/CatalogueLock.h"
#include "common/core/DataFolder.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// "rename <new name>" or "fsync <device>:<inode>" of a folder, in the order they were made.
std::vector<std::string> &calls()
{
    static std::vector<std::string> c;
    return c;
}

std::string folderKey(const struct stat &st)
{
    return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino);
}

} // namespace

extern "C" int rename(const char *from, const char *to) noexcept
{
    using Real = int (*)(const char *, const char *);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (result == 0)
        calls().push_back(std::string("rename ") + to);
    return result;
}

extern "C" int fsync(int fd)
{
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        calls().push_back("fsync " + folderKey(st));
    return real(fd);
}

namespace {

using CatalogueSwapTest = DataFolderTest;

} // namespace

TEST_F(CatalogueSwapTest, RenameReplacesALinkAndTheFolderIsSyncedAfterIt)
{
    ASSERT_TRUE(QDir().mkpath(common::dataFolder()));
    // The name a link to another catalogue, which must stay as it is.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("other.mdb"));
    common::createCatalog(target);
    const QByteArray targetBytes = testfiles::readAll(target);
    ASSERT_TRUE(QFile::link(target, common::catalogPath()));

    const QString staging = common::dataFile(QStringLiteral("staging.mdb"));
    common::createCatalog(staging);
    const QByteArray stagingBytes = testfiles::readAll(staging);

    const common::CatalogueLock writing;
    ASSERT_TRUE(writing);
    calls().clear();
    ASSERT_TRUE(common::swapInCatalog(staging));
    const std::vector<std::string> made = calls();

    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(common::dataFolder()).constData(), &folder), 0);
    const std::string renamed = "rename " + QFile::encodeName(common::catalogPath()).toStdString();
    const std::string synced = "fsync " + folderKey(folder);
    std::string seen;
    for (const std::string &c : made)
        seen += "\n  " + c;
    const auto at = std::find(made.begin(), made.end(), renamed);
    ASSERT_TRUE(at != made.end()) << "no rename to the catalogue's name; calls:" << seen;
    EXPECT_TRUE(std::find(at, made.end(), synced) != made.end())
        << "no sync of the data folder after the rename; calls:" << seen;

    struct stat name {};
    ASSERT_EQ(::lstat(QFile::encodeName(common::catalogPath()).constData(), &name), 0);
    EXPECT_TRUE(S_ISREG(name.st_mode));
    EXPECT_TRUE(testfiles::readAll(common::catalogPath()) == stagingBytes);
    EXPECT_TRUE(testfiles::readAll(target) == targetBytes) << "the file the link led to was written";
}
