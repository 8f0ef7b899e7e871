// A process forked in the middle of a library's opening (a proxy script's, beside GIO's opening
// for another request's reading of GNOME's setting) inherits the dynamic loader's tables half changed, and its own loads may fail or hang.
// The program's forks wait for the loads of its own instead.
#include "platform/core/LoadedLibrary.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// Waits up to limitMs for child to end; kills it if it has not. True when it ended by itself
// with status 0.
bool endsWell(pid_t child, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (clock.elapsed() < limitMs) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return false;
}

} // namespace

TEST(LibraryLoad, AForkBesideALoadGivesAChildThatCanLoadLibraries)
{
    std::thread opening([] {
        // Its initialiser makes the opening last 400 ms.
        const platform::LoadedLibrary slow(TAVOLIN_BINARY_DIR "/tests/slow-init.so");
        EXPECT_TRUE(slow.loaded());
    });
    // Well inside the slow opening.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QElapsedTimer clock;
    clock.start();
    const pid_t child = platform::forkOutsideLoads();
    if (child == 0) {
        // What a proxy script's process may do: a name lookup loads the modules nsswitch.conf
        // names. The math library is loaded already; opening it still takes the loader's lock.
        ::_exit(::dlopen("libm.so.6", RTLD_NOW) ? 0 : 1);
    }
    const qint64 forkWaited = clock.elapsed();
    ASSERT_GT(child, 0);
    EXPECT_TRUE(endsWell(child, 3000)) << "the child could not load a library";
    // The fork waited for the opening to end.
    EXPECT_GE(forkWaited, 200);
    opening.join();
}
