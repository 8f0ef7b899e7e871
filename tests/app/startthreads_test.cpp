// Tavolin started as a person starts it, its main() held before the application object until the
// threads its start makes have done their first work (the test hook
// TAVOLIN_TEST_HOLD_START_THREADS): the toolkit takes the main thread for its own, never saying
// that the application object was made outside it, and the start reaches its ready text.
#include "common/core/CatalogDb.h"
#include "common/core/Text.h"
#include "common/core/UpdateCheck.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "support/FixtureServer.h"
#include "support/LoadedWindow.h"
#include "support/ProgramRun.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

namespace {

using StartThreadsHeld = DataFolderTest;

} // namespace

TEST_F(StartThreadsHeld, TheProgramKeepsItsMainThreadAndReachesItsReadyText)
{
    // A catalogue imported today, so that the start asks nothing on its way to the ready text.
    common::createCatalog();
    {
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '%1')")
                       .arg(txt::koreanDateTime(platform::now())));
        db.execute(QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, fulltime) VALUES "
                                  "('1', '033.002', '001', '대학국어', '수2-1')"));
    }
    FixtureServer space; // its update page names the running build: nothing to ask either
    space.serve(QStringLiteral("/version.html"),
                FixtureServer::Response::page(QByteArray::number(common::runningbuild) + " Tavolin http://127.0.0.1/ "));
    QProcessEnvironment env = programrun::environment(m_dir.path(), space.baseUrl());
    env.insert(QStringLiteral("TAVOLIN_TEST_HOLD_START_THREADS"), QStringLiteral("1"));
    env.insert(QStringLiteral("TAVOLIN_BENCH_EXIT_AT_READY"), QStringLiteral("1"));
    const programrun::Ending ending = programrun::runToEnd(QStringLiteral(TAVOLIN_BINARY_DIR "/app/tavolin"), env, waits::kHangMs);
    EXPECT_FALSE(ending.errors.contains(QLatin1String("was not created in the main() thread")))
        << ending.errors.toStdString();
    // 0 at the ready text, 3 where the start ended elsewhere.
    EXPECT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitCode, 0) << ending.errors.toStdString();
    EXPECT_EQ(space.requests().size(), 1);
}
