// The helpers a start puts in the data folder: the launcher and the download helper are made this
// build's at every start and before each of a catalogue run's downloads, and, once a comparison
// has found them the same, neither check reads them again.
#include "app/core/Launcher.h"
#include "catalogue/core/Fetch.h"
#include "support/FileBytes.h"
#include "support/Waits.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString kBuiltLauncher = QStringLiteral(TAVOLIN_BINARY_DIR "/app/Dravenhol.exe");
const QString kBuiltHelper = QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");

} // namespace

TEST(HelperInstall, AStartAndEachDownloadReadNeitherHelperOnceCompared)
{
    // What a start does with the helpers.
    const auto start = [] {
        return app::installLauncher(kBuiltLauncher) && catalogue::installDownloadHelper(kBuiltHelper);
    };
    ASSERT_TRUE(start()); // the first start copies them
    // The copies' last change lies in an earlier tick of the file system's clock than the next
    // start's comparison.
    ASSERT_TRUE(waits::pastLastChange(catalogue::downloadHelperPath())); // the later copy
    ASSERT_TRUE(start()); // the next compares them whole once

    const qint64 helpers = QFileInfo(kBuiltLauncher).size() + QFileInfo(kBuiltHelper).size();
    ASSERT_GT(helpers, 1024 * 1024);
    const qint64 before = testfiles::bytesReadSoFar();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(start());
    // A catalogue run checks the download helper before each of its 22 downloads.
    for (int download = 0; download < 22; ++download)
        ASSERT_TRUE(catalogue::installDownloadHelper(kBuiltHelper));
    const qint64 read = testfiles::bytesReadSoFar() - before;
    // A stamp of a few hundred bytes for each check; the helpers are megabytes.
    EXPECT_LT(read, 24 * 1024) << "the helpers (" << helpers << " bytes) were read again";

    EXPECT_EQ(testfiles::readAll(app::launcherPath()), testfiles::readAll(kBuiltLauncher));
    EXPECT_EQ(testfiles::readAll(catalogue::downloadHelperPath()), testfiles::readAll(kBuiltHelper));
    EXPECT_TRUE(QFileInfo(catalogue::downloadHelperPath()).isExecutable());
    EXPECT_EQ(app::launcherState(), app::LauncherState::Intact);
}
