// A stand-in for the SQLite library that exports every entry point the store binds except
// sqlite3_last_insert_rowid, to show how the store reacts to an incomplete library. None of
// these is ever called.
#define VOCE(nome)                                                                                           \
    extern "C" void nome() {}

VOCE(sqlite3_open_v2)
VOCE(sqlite3_prepare_v2)
VOCE(sqlite3_step)
VOCE(sqlite3_column_int64)
VOCE(sqlite3_column_text)
VOCE(sqlite3_column_double)
VOCE(sqlite3_finalize)
VOCE(sqlite3_close)
VOCE(sqlite3_exec)
VOCE(sqlite3_bind_text)
VOCE(sqlite3_bind_int)
VOCE(sqlite3_errmsg)
VOCE(sqlite3_column_bytes)
VOCE(sqlite3_column_type)
VOCE(sqlite3_column_count)
VOCE(sqlite3_backup_init)
VOCE(sqlite3_backup_step)
VOCE(sqlite3_backup_finish)
VOCE(sqlite3_busy_timeout)
VOCE(sqlite3_extended_errcode)
