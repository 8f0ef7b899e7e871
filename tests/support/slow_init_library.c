/* A library whose opening takes a while: its initialiser sleeps, so that the dynamic loader's lock
   is held long enough for a test to fork beside the opening. */
#include <time.h>

__attribute__((constructor)) static void takeAWhile(void)
{
    const struct timespec pause = {0, 400 * 1000 * 1000};
    nanosleep(&pause, 0);
}
