// A process forked in the middle of a library's opening (a proxy script's, beside GIO's opening
// for another request's reading of GNOME's setting) inherits the dynamic loader's tables half changed, and its own loads may fail or hang.
// The program's forks wait for the loads of its own instead.
#include "platform/core/LoadedLibrary.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <poll.h>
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
    // The slow library tells when its opening starts and ends, and lasts until the test forks.
    int tells[2], waits[2];
    ASSERT_EQ(::pipe(tells), 0);
    ASSERT_EQ(::pipe(waits), 0);
    qputenv("TAVOLIN_SLOW_INIT_TELLS_FD", QByteArray::number(tells[1]));
    qputenv("TAVOLIN_SLOW_INIT_WAITS_FD", QByteArray::number(waits[0]));
    std::thread opening([] {
        const platform::LoadedLibrary slow(TAVOLIN_BINARY_DIR "/tests/slow-init.so");
        EXPECT_TRUE(slow.loaded());
    });
    char said = 0;
    ASSERT_EQ(::read(tells[0], &said, 1), 1);
    ASSERT_EQ(said, 's') << "the opening did not start";
    // Inside the opening: the library goes on once it hears of the fork.
    ASSERT_EQ(::write(waits[1], "f", 1), 1);
    const pid_t child = platform::forkOutsideLoads();
    if (child == 0) {
        // What a proxy script's process may do: a name lookup loads the modules nsswitch.conf
        // names. The math library is loaded already; opening it still takes the loader's lock.
        ::_exit(::dlopen("libm.so.6", RTLD_NOW) ? 0 : 1);
    }
    // The fork waited for the opening to end: its end was told before the fork came back.
    pollfd ended = {tells[0], POLLIN, 0};
    const bool endedFirst = ::poll(&ended, 1, 0) == 1 && ::read(tells[0], &said, 1) == 1 && said == 'e';
    ASSERT_GT(child, 0);
    EXPECT_TRUE(endedFirst) << "the fork came back inside the library's opening";
    EXPECT_TRUE(endsWell(child, 60000)) << "the child could not load a library";
    opening.join();
    qunsetenv("TAVOLIN_SLOW_INIT_TELLS_FD");
    qunsetenv("TAVOLIN_SLOW_INIT_WAITS_FD");
    for (int fd : {tells[0], tells[1], waits[0], waits[1]})
        ::close(fd);
}
