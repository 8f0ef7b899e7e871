/*
 * Loads libcurl on the first call of curlCalls, binds the functions the program uses into one
 * table and initialises the library before handing the table out. Failure gives null, and that
 * outcome is kept: later calls do not try again.
 */
#include "platform/core/CurlLibrary.h"

#include "platform/core/LoadedLibrary.h"

namespace platform::web {

namespace {

const CurlCalls *loadCurl()
{
    // The library the program was built against, by its soname: the ABI the headers describe.
    // Its symbols stay out of the program's own lookups.
    LoadedLibrary library(TAVOLIN_CURL_SONAME);
    if (!library.loaded())
        return nullptr;
    static CurlCalls calls;
    library.bind(calls.easy_init, "curl_easy_init");
    library.bind(calls.easy_cleanup, "curl_easy_cleanup");
    library.bind(calls.easy_setopt, "curl_easy_setopt");
    library.bind(calls.easy_getinfo, "curl_easy_getinfo");
    library.bind(calls.multi_init, "curl_multi_init");
    library.bind(calls.multi_cleanup, "curl_multi_cleanup");
    library.bind(calls.multi_add_handle, "curl_multi_add_handle");
    library.bind(calls.multi_remove_handle, "curl_multi_remove_handle");
    library.bind(calls.multi_perform, "curl_multi_perform");
    library.bind(calls.multi_info_read, "curl_multi_info_read");
    library.bind(calls.multi_poll, "curl_multi_poll");
    library.bind(calls.multi_wakeup, "curl_multi_wakeup");
    library.bind(calls.slist_append, "curl_slist_append");
    library.bind(calls.slist_free_all, "curl_slist_free_all");
    // Kept out of the table because it is called only here.
    decltype(&::curl_global_init) globalInit = nullptr;
    library.bind(globalInit, "curl_global_init");
    // The order matters: the bindings are checked before globalInit, which starts as null, is
    // called.
    if (!library.complete() || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &calls;
}

} // namespace

const CurlCalls *curlCalls()
{
    // C++ runs a local static's initialiser once and makes other threads wait for it, so no lock
    // is needed.
    static const CurlCalls *const calls = loadCurl();
    return calls;
}

} // namespace platform::web
