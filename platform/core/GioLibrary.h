// GIO, opened when the program first reads GNOME's proxy setting rather than linked: only that
// setting needs it, and where it cannot be loaded the program runs on with the environment's
// proxy. Linked, it and what it brings (GObject, GModule, libffi, libmount, libblkid, libselinux)
// would be loaded and bound before main() in every start, under any desktop.
#pragma once

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace platform::web {

// The GIO calls (with GObject's and GLib's it needs beside them) that reading GNOME's setting
// makes, bound once.
struct GioCalls
{
    decltype(&::g_settings_schema_source_get_default) settings_schema_source_get_default;
    decltype(&::g_settings_schema_source_lookup) settings_schema_source_lookup;
    decltype(&::g_settings_schema_unref) settings_schema_unref;
    decltype(&::g_settings_new) settings_new;
    decltype(&::g_settings_get_string) settings_get_string;
    decltype(&::g_settings_get_strv) settings_get_strv;
    decltype(&::g_proxy_resolver_get_default) proxy_resolver_get_default;
    decltype(&::g_proxy_resolver_is_supported) proxy_resolver_is_supported;
    decltype(&::g_proxy_resolver_lookup) proxy_resolver_lookup;
    decltype(&::g_simple_proxy_resolver_new) simple_proxy_resolver_new;
    decltype(&::g_io_extension_point_lookup) io_extension_point_lookup;
    decltype(&::g_io_extension_point_get_extension_by_name) io_extension_point_get_extension_by_name;
    decltype(&::g_io_extension_get_type) io_extension_get_type;
    decltype(&::g_object_new) object_new;
    decltype(&::g_object_unref) object_unref;
    decltype(&::g_free) free;
    decltype(&::g_strfreev) strfreev;
    decltype(&::g_clear_error) clear_error;
};

// The calls, with the library loaded on the first call from any thread; a call made meanwhile
// waits for that one. Null when the library cannot be loaded or lacks a call: GNOME's setting is
// then not to be had, as where its schema is not installed.
const GioCalls *gioCalls();

} // namespace platform::web
