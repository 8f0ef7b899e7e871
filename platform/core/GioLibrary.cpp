#include "platform/core/GioLibrary.h"

#include "platform/core/LoadedLibrary.h"

namespace platform::web {

namespace {

const GioCalls *loadGio()
{
    // The library the program was built against, by its soname. GObject's and GLib's calls are
    // found through it too: they are libraries it depends on.
    LoadedLibrary library(TAVOLIN_GIO_SONAME);
    if (!library.loaded())
        return nullptr;
    static GioCalls calls;
    library.bind(calls.settings_schema_source_get_default, "g_settings_schema_source_get_default");
    library.bind(calls.settings_schema_source_lookup, "g_settings_schema_source_lookup");
    library.bind(calls.settings_schema_unref, "g_settings_schema_unref");
    library.bind(calls.settings_new, "g_settings_new");
    library.bind(calls.settings_get_string, "g_settings_get_string");
    library.bind(calls.settings_get_strv, "g_settings_get_strv");
    library.bind(calls.proxy_resolver_get_default, "g_proxy_resolver_get_default");
    library.bind(calls.proxy_resolver_is_supported, "g_proxy_resolver_is_supported");
    library.bind(calls.proxy_resolver_lookup, "g_proxy_resolver_lookup");
    library.bind(calls.simple_proxy_resolver_new, "g_simple_proxy_resolver_new");
    library.bind(calls.io_extension_point_lookup, "g_io_extension_point_lookup");
    library.bind(calls.io_extension_point_get_extension_by_name, "g_io_extension_point_get_extension_by_name");
    library.bind(calls.io_extension_get_type, "g_io_extension_get_type");
    library.bind(calls.object_new, "g_object_new");
    library.bind(calls.object_unref, "g_object_unref");
    library.bind(calls.free, "g_free");
    library.bind(calls.strfreev, "g_strfreev");
    library.bind(calls.clear_error, "g_clear_error");
    // The library stays loaded for the rest of the process: GIO's modules and types live on in it.
    return library.complete() ? &calls : nullptr;
}

} // namespace

const GioCalls *gioCalls()
{
    static const GioCalls *const calls = loadGio();
    return calls;
}

} // namespace platform::web
