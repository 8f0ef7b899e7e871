// The data folder's writer lock: a lock another program holds is told apart from one that cannot
// be made because the data folder cannot be written, and each refusal gives its own reason. A
// path whose parent is a regular file cannot be written even by root.
#include "common/core/CatalogueLock.h"
#include "common/core/DataFolder.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

using CatalogueLockTest = DataFolderTest;

const QString kCannotWrite = QStringLiteral("Tavolin 데이터 폴더에 파일을 만들 수 없습니다.\r\n\r\n");
const QString kNothingChanged =
    QStringLiteral("\r\n\r\n아무것도 바꾸지 않았습니다. 데이터 폴더에 쓸 수 있게 한 뒤에 다시 시도해 주세요.");

} // namespace

TEST_F(CatalogueLockTest, HeldByAnotherIsToldApartFromAFolderThatCannotBeWritten)
{
    EXPECT_EQ(common::dataFolderWriteError(), 0);
    {
        const common::CatalogueLock first;
        ASSERT_TRUE(first);
        EXPECT_EQ(first.folderError(), 0);
        const common::CatalogueLock second(0);
        EXPECT_FALSE(second);
        EXPECT_EQ(second.folderError(), -1);
        EXPECT_EQ(second.refusalText(), common::catalogueUpdatingText());
        EXPECT_EQ(second.refusalTitle(), QStringLiteral("수강편람 사용 중"));
    }
    // Nothing of the checks is left in the folder.
    EXPECT_TRUE(testfiles::entries(common::dataFolder()).isEmpty());

    // The home (here APPDATA) is a file, so the data folder can never be made under it.
    const QString file = m_dir.filePath(QStringLiteral("a file"));
    testfiles::writePlain(file, "not a folder");
    for (const QString &appdata : {file, file + QStringLiteral("/deeper")}) {
        SCOPED_TRACE(appdata.toStdString());
        qputenv("APPDATA", QFile::encodeName(appdata));
        EXPECT_EQ(common::dataFolderWriteError(), ENOTDIR);
        const common::CatalogueLock writing;
        EXPECT_FALSE(writing);
        EXPECT_EQ(writing.folderError(), ENOTDIR);
        const QString folder = QDir::toNativeSeparators(appdata + QStringLiteral("/Tavolin/Data"));
        EXPECT_EQ(writing.refusalText(),
                  kCannotWrite + folder + QStringLiteral("\r\n파일을 저장할 폴더가 없습니다.") + kNothingChanged);
        EXPECT_EQ(writing.refusalTitle(), QStringLiteral("파일 오류"));
    }
    EXPECT_EQ(testfiles::readAll(file), QByteArray("not a folder"));
}

TEST(CatalogueLockTexts, TheFolderAndItsCauseInKorean)
{
    const QString folder = QDir::toNativeSeparators(common::dataFolder());
    EXPECT_EQ(common::dataFolderUnwritableText(EROFS),
              kCannotWrite + folder + QStringLiteral("\r\n읽기 전용 디스크에는 쓸 수 없습니다."));
    EXPECT_EQ(common::catalogueUnwritableText(EACCES),
              kCannotWrite + folder + QStringLiteral("\r\n이 파일이나 폴더에 쓸 권한이 없습니다.") + kNothingChanged);
}
