/* A library whose opening lasts until the test has asked for a fork beside it: its initialiser
   holds the dynamic loader's lock from the moment it says it has started until a while after the
   test says it forks, and says when it ends. The two pipes are named by the environment; without
   them the opening only lasts a while. */
#include <poll.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int fdFrom(const char *name)
{
    const char *value = getenv(name);
    return value ? atoi(value) : -1;
}

__attribute__((constructor)) static void takeAWhile(void)
{
    int told = fdFrom("TAVOLIN_SLOW_INIT_TELLS_FD");
    const int asked = fdFrom("TAVOLIN_SLOW_INIT_WAITS_FD");
    if (told >= 0 && write(told, "s", 1) != 1)
        told = -1;
    if (asked >= 0) {
        /* A minute at most, against a test that never asks. */
        struct pollfd go = {asked, POLLIN, 0};
        poll(&go, 1, 60000);
    }
    /* Long enough after the ask that a fork that does not wait for the opening comes first. */
    const struct timespec pause = {0, 300 * 1000 * 1000};
    nanosleep(&pause, 0);
    if (told >= 0 && write(told, "e", 1) != 1)
        return;
}
