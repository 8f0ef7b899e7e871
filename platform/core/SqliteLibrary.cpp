/*
 * Loads SQLCipher at run time and hands out one table of its entry points. The first call to
 * sqliteCalls runs loadSqlite, which opens the library, binds the table symbol by symbol and
 * returns its address, or null on failure. That result is kept for the life of the process, so a
 * failed load is not tried again.
 */
#include "platform/core/SqliteLibrary.h"

#include "platform/core/LoadedLibrary.h"

namespace platform {

namespace {

const SqliteCalls *loadSqlite()
{
    // The library the program was built against, by its soname: the ABI the headers describe.
    // Its symbols stay out of the program's own lookups; it stays loaded for the process.
    LoadedLibrary library(TAVOLIN_SQLCIPHER_SONAME);
    if (!library.loaded())
        return nullptr;
    // Static because the returned pointer must outlive this function.
    static SqliteCalls calls;
    // Each member is paired with the symbol its type was taken from in SqliteCalls. A member added
    // there needs its own line here, or it stays null, since static storage starts zeroed.
    library.bind(calls.bind_text, "sqlite3_bind_text");
    library.bind(calls.busy_timeout, "sqlite3_busy_timeout");
    library.bind(calls.changes, "sqlite3_changes");
    library.bind(calls.clear_bindings, "sqlite3_clear_bindings");
    library.bind(calls.close_v2, "sqlite3_close_v2");
    library.bind(calls.column_bytes, "sqlite3_column_bytes");
    library.bind(calls.column_count, "sqlite3_column_count");
    library.bind(calls.column_double, "sqlite3_column_double");
    library.bind(calls.column_int64, "sqlite3_column_int64");
    library.bind(calls.column_name, "sqlite3_column_name");
    library.bind(calls.column_text, "sqlite3_column_text");
    library.bind(calls.column_type, "sqlite3_column_type");
    library.bind(calls.create_collation_v2, "sqlite3_create_collation_v2");
    library.bind(calls.create_function, "sqlite3_create_function");
    library.bind(calls.create_function_v2, "sqlite3_create_function_v2");
    library.bind(calls.errmsg, "sqlite3_errmsg");
    library.bind(calls.exec, "sqlite3_exec");
    library.bind(calls.extended_errcode, "sqlite3_extended_errcode");
    library.bind(calls.finalize, "sqlite3_finalize");
    library.bind(calls.get_autocommit, "sqlite3_get_autocommit");
    library.bind(calls.key, "sqlite3_key");
    library.bind(calls.open_v2, "sqlite3_open_v2");
    library.bind(calls.prepare_v2, "sqlite3_prepare_v2");
    library.bind(calls.reset, "sqlite3_reset");
    library.bind(calls.result_double, "sqlite3_result_double");
    library.bind(calls.result_error, "sqlite3_result_error");
    library.bind(calls.result_int, "sqlite3_result_int");
    library.bind(calls.result_int64, "sqlite3_result_int64");
    library.bind(calls.result_null, "sqlite3_result_null");
    library.bind(calls.result_text, "sqlite3_result_text");
    library.bind(calls.step, "sqlite3_step");
    library.bind(calls.user_data, "sqlite3_user_data");
    library.bind(calls.value_bytes, "sqlite3_value_bytes");
    library.bind(calls.value_double, "sqlite3_value_double");
    library.bind(calls.value_int64, "sqlite3_value_int64");
    library.bind(calls.value_text, "sqlite3_value_text");
    library.bind(calls.value_type, "sqlite3_value_type");
    // Asked after the last bind; on a no, callers get null even though some members may already be
    // set.
    return library.complete() ? &calls : nullptr;
}

} // namespace

const SqliteCalls *sqliteCalls()
{
    // The language runs this initializer once even when threads race, so loadSqlite can fill its
    // table without a lock.
    static const SqliteCalls *const calls = loadSqlite();
    return calls;
}

} // namespace platform
