// SQLCipher, loaded when the program first opens a database rather than with the program: with
// its crypto library it is a third of what a start would otherwise load and bind before main()
// runs. The start loads it on a thread beside its first paint (LibrariesAhead.h).
#pragma once

// The key functions are declared only for a codec build.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

namespace platform {

// The engine's calls the program makes, bound once.
struct SqliteCalls
{
    decltype(&::sqlite3_bind_text) bind_text;
    decltype(&::sqlite3_busy_timeout) busy_timeout;
    decltype(&::sqlite3_changes) changes;
    decltype(&::sqlite3_clear_bindings) clear_bindings;
    decltype(&::sqlite3_close_v2) close_v2;
    decltype(&::sqlite3_column_bytes) column_bytes;
    decltype(&::sqlite3_column_count) column_count;
    decltype(&::sqlite3_column_double) column_double;
    decltype(&::sqlite3_column_int64) column_int64;
    decltype(&::sqlite3_column_name) column_name;
    decltype(&::sqlite3_column_text) column_text;
    decltype(&::sqlite3_column_type) column_type;
    decltype(&::sqlite3_create_collation_v2) create_collation_v2;
    decltype(&::sqlite3_create_function) create_function;
    decltype(&::sqlite3_create_function_v2) create_function_v2;
    decltype(&::sqlite3_errmsg) errmsg;
    decltype(&::sqlite3_exec) exec;
    decltype(&::sqlite3_extended_errcode) extended_errcode;
    decltype(&::sqlite3_finalize) finalize;
    decltype(&::sqlite3_get_autocommit) get_autocommit;
    decltype(&::sqlite3_key) key;
    decltype(&::sqlite3_open_v2) open_v2;
    decltype(&::sqlite3_prepare_v2) prepare_v2;
    decltype(&::sqlite3_reset) reset;
    decltype(&::sqlite3_result_double) result_double;
    decltype(&::sqlite3_result_error) result_error;
    decltype(&::sqlite3_result_int) result_int;
    decltype(&::sqlite3_result_int64) result_int64;
    decltype(&::sqlite3_result_null) result_null;
    decltype(&::sqlite3_result_text) result_text;
    decltype(&::sqlite3_step) step;
    decltype(&::sqlite3_user_data) user_data;
    decltype(&::sqlite3_value_bytes) value_bytes;
    decltype(&::sqlite3_value_double) value_double;
    decltype(&::sqlite3_value_int64) value_int64;
    decltype(&::sqlite3_value_text) value_text;
    decltype(&::sqlite3_value_type) value_type;
};

// The calls, with the library loaded on the first call from any thread; a call made meanwhile
// waits for that one. Null when the library cannot be loaded: no database opens then.
const SqliteCalls *sqliteCalls();

} // namespace platform
