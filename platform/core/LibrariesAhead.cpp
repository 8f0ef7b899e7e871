#include "platform/core/LibrariesAhead.h"

#include "platform/core/CurlLibrary.h"
#include "platform/core/GioLibrary.h"
#include "platform/core/SqliteLibrary.h"
#include "platform/core/WebProxy.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// Joined when the process ends, so that no load is left running under the exit.
struct AheadThread
{
    std::thread thread;
    ~AheadThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

void loadLibrariesAhead()
{
    static std::once_flag started;
    std::call_once(started, [] {
        static AheadThread ahead;
        try {
            // In the order the start-up asks for them: the update check (libcurl, and under GNOME
            // GIO for the desktop's proxy setting), then the catalogue.
            ahead.thread = std::thread([] {
                web::curlCalls();
                if (web::readsGnomeSetting())
                    web::gioCalls();
                sqliteCalls();
            });
        } catch (const std::system_error &) {
            // No thread to be had: each library is loaded where it is first needed.
        }
    });
}

} // namespace platform
