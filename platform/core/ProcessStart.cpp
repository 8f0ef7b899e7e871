#include "platform/core/ProcessStart.h"

#include <csignal>

namespace platform {

void startProcess()
{
    // The signal's own action ends the process at the write that passes the limit, before any
    // message and with the temporary file half written. Ignored, the write returns EFBIG.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace platform
