#include "platform/core/CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace platform::web {

namespace {

const CurlCalls *loadCurl()
{
    // The library the program was built against, by its soname: the ABI the headers describe.
    // Its symbols stay out of the program's own lookups.
    void *library = ::dlopen(TAVOLIN_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static CurlCalls calls;
    bool complete = true;
    const auto bind = [&](auto &call, const char *name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name));
        complete = complete && call;
    };
    bind(calls.easy_init, "curl_easy_init");
    bind(calls.easy_cleanup, "curl_easy_cleanup");
    bind(calls.easy_setopt, "curl_easy_setopt");
    bind(calls.easy_getinfo, "curl_easy_getinfo");
    bind(calls.multi_init, "curl_multi_init");
    bind(calls.multi_cleanup, "curl_multi_cleanup");
    bind(calls.multi_add_handle, "curl_multi_add_handle");
    bind(calls.multi_remove_handle, "curl_multi_remove_handle");
    bind(calls.multi_perform, "curl_multi_perform");
    bind(calls.multi_info_read, "curl_multi_info_read");
    bind(calls.multi_poll, "curl_multi_poll");
    bind(calls.multi_wakeup, "curl_multi_wakeup");
    bind(calls.slist_append, "curl_slist_append");
    bind(calls.slist_free_all, "curl_slist_free_all");
    decltype(&::curl_global_init) globalInit = nullptr;
    bind(globalInit, "curl_global_init");
    // The library stays loaded for the rest of the process: handles may outlive any owner here.
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &calls;
}

} // namespace

const CurlCalls *curlCalls()
{
    static const CurlCalls *const calls = loadCurl();
    return calls;
}

} // namespace platform::web
