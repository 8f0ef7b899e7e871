// libcurl, loaded when the program first needs it rather than with the program: its TLS, LDAP,
// SSH and Kerberos libraries are half of what a start would otherwise load and bind before main()
// runs. The start loads it on a thread beside its first paint (LibrariesAhead.h).
#pragma once

#include <curl/curl.h>

namespace platform::web {

// The libcurl calls the program makes, bound once.
struct CurlCalls
{
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// The calls, with the library loaded and initialised (curl_global_init) on the first call from
// any thread; a call made meanwhile waits for that one. Null when the library cannot be loaded
// or initialised: every request then fails as one that found no connection.
const CurlCalls *curlCalls();

} // namespace platform::web
