#include "platform/core/SqliteLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace platform {

namespace {

const SqliteCalls *loadSqlite()
{
    // The library the program was built against, by its soname: the ABI the headers describe.
    // Its symbols stay out of the program's own lookups; it stays loaded for the process.
    void *library = ::dlopen(TAVOLIN_SQLCIPHER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static SqliteCalls calls;
    bool complete = true;
    const auto bind = [&](auto &call, const char *name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name));
        complete = complete && call;
    };
    bind(calls.bind_text, "sqlite3_bind_text");
    bind(calls.busy_timeout, "sqlite3_busy_timeout");
    bind(calls.changes, "sqlite3_changes");
    bind(calls.clear_bindings, "sqlite3_clear_bindings");
    bind(calls.close_v2, "sqlite3_close_v2");
    bind(calls.column_bytes, "sqlite3_column_bytes");
    bind(calls.column_count, "sqlite3_column_count");
    bind(calls.column_double, "sqlite3_column_double");
    bind(calls.column_int64, "sqlite3_column_int64");
    bind(calls.column_name, "sqlite3_column_name");
    bind(calls.column_text, "sqlite3_column_text");
    bind(calls.column_type, "sqlite3_column_type");
    bind(calls.create_collation_v2, "sqlite3_create_collation_v2");
    bind(calls.create_function, "sqlite3_create_function");
    bind(calls.create_function_v2, "sqlite3_create_function_v2");
    bind(calls.errmsg, "sqlite3_errmsg");
    bind(calls.exec, "sqlite3_exec");
    bind(calls.extended_errcode, "sqlite3_extended_errcode");
    bind(calls.finalize, "sqlite3_finalize");
    bind(calls.get_autocommit, "sqlite3_get_autocommit");
    bind(calls.key, "sqlite3_key");
    bind(calls.open_v2, "sqlite3_open_v2");
    bind(calls.prepare_v2, "sqlite3_prepare_v2");
    bind(calls.reset, "sqlite3_reset");
    bind(calls.result_double, "sqlite3_result_double");
    bind(calls.result_error, "sqlite3_result_error");
    bind(calls.result_int, "sqlite3_result_int");
    bind(calls.result_int64, "sqlite3_result_int64");
    bind(calls.result_null, "sqlite3_result_null");
    bind(calls.result_text, "sqlite3_result_text");
    bind(calls.step, "sqlite3_step");
    bind(calls.user_data, "sqlite3_user_data");
    bind(calls.value_bytes, "sqlite3_value_bytes");
    bind(calls.value_double, "sqlite3_value_double");
    bind(calls.value_int64, "sqlite3_value_int64");
    bind(calls.value_text, "sqlite3_value_text");
    bind(calls.value_type, "sqlite3_value_type");
    return complete ? &calls : nullptr;
}

} // namespace

const SqliteCalls *sqliteCalls()
{
    static const SqliteCalls *const calls = loadSqlite();
    return calls;
}

} // namespace platform
