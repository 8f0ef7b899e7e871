#include "platform/core/GioLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace platform::web {

namespace {

const GioCalls *loadGio()
{
    // The library the program was built against, by its soname. GObject's and GLib's calls are
    // found through it too: they are libraries it depends on.
    void *library = ::dlopen(TAVOLIN_GIO_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static GioCalls calls;
    bool complete = true;
    const auto bind = [&](auto &call, const char *name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name));
        complete = complete && call;
    };
    bind(calls.settings_schema_source_get_default, "g_settings_schema_source_get_default");
    bind(calls.settings_schema_source_lookup, "g_settings_schema_source_lookup");
    bind(calls.settings_schema_unref, "g_settings_schema_unref");
    bind(calls.settings_new, "g_settings_new");
    bind(calls.settings_get_string, "g_settings_get_string");
    bind(calls.settings_get_strv, "g_settings_get_strv");
    bind(calls.proxy_resolver_get_default, "g_proxy_resolver_get_default");
    bind(calls.proxy_resolver_is_supported, "g_proxy_resolver_is_supported");
    bind(calls.proxy_resolver_lookup, "g_proxy_resolver_lookup");
    bind(calls.simple_proxy_resolver_new, "g_simple_proxy_resolver_new");
    bind(calls.io_extension_point_lookup, "g_io_extension_point_lookup");
    bind(calls.io_extension_point_get_extension_by_name, "g_io_extension_point_get_extension_by_name");
    bind(calls.io_extension_get_type, "g_io_extension_get_type");
    bind(calls.object_new, "g_object_new");
    bind(calls.object_unref, "g_object_unref");
    bind(calls.free, "g_free");
    bind(calls.strfreev, "g_strfreev");
    bind(calls.clear_error, "g_clear_error");
    // The library stays loaded for the rest of the process: GIO's modules and types live on in it.
    return complete ? &calls : nullptr;
}

} // namespace

const GioCalls *gioCalls()
{
    static const GioCalls *const calls = loadGio();
    return calls;
}

} // namespace platform::web
