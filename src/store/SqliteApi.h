#pragma once

// The SQLite library is bound afresh for every store operation and released at its end: the
// program keeps no library, connection or entry point between operations. The header only
// lends the types; the store never links libsqlite3.

#include "Segnalazione.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <memory>

namespace orvane {

// The entry points one store operation may use, resolved by name at each binding. Valid
// only while the LibreriaSqlite that resolved them is alive.
struct SqliteApi
{
    decltype(&::sqlite3_open_v2) open_v2 = nullptr;
    decltype(&::sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_column_int64) column_int64 = nullptr;
    decltype(&::sqlite3_column_text) column_text = nullptr;
    decltype(&::sqlite3_column_double) column_double = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_close) close = nullptr;
    decltype(&::sqlite3_exec) exec = nullptr;
    decltype(&::sqlite3_last_insert_rowid) last_insert_rowid = nullptr;
    decltype(&::sqlite3_bind_text) bind_text = nullptr;
    decltype(&::sqlite3_bind_int) bind_int = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_column_bytes) column_bytes = nullptr;
    decltype(&::sqlite3_column_type) column_type = nullptr;
    decltype(&::sqlite3_column_count) column_count = nullptr;
    // The online backup: a consistent copy of a database that may be in use.
    decltype(&::sqlite3_backup_init) backup_init = nullptr;
    decltype(&::sqlite3_backup_step) backup_step = nullptr;
    decltype(&::sqlite3_backup_finish) backup_finish = nullptr;
    decltype(&::sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&::sqlite3_extended_errcode) extended_errcode = nullptr;
};

// One binding of the library: the handle and its resolved entry points. The destructor
// releases the library (dlclose).
class LibreriaSqlite
{
public:
    LibreriaSqlite(void* handle, const SqliteApi& api) : m_handle(handle), m_api(api) {}
    ~LibreriaSqlite();
    LibreriaSqlite(const LibreriaSqlite&) = delete;
    LibreriaSqlite& operator=(const LibreriaSqlite&) = delete;

    const SqliteApi& api() const { return m_api; }

private:
    void* m_handle;
    SqliteApi m_api;
};

// The library file looked for, in the program folder first, then by the system's search.
inline constexpr char NomeLibreriaSqlite[] = "libsqlite3.so.0";

// Titles of the two binding failures; the text of either is the operation's name.
QString TitoloLibreriaMancante(); // "Impossibile caricare libsqlite3.so.0"
QString TitoloFunzioniMancanti(); // "Impossibile caricare funzioni database"

// Loads the library and resolves every entry point of SqliteApi (all are asked for, then all
// are tested). On failure reports it through `segnala` (title as above, text `operazione`,
// Gravita::Errore) and returns null, having released whatever it loaded.
std::unique_ptr<LibreriaSqlite> CaricaSqlite(const Segnalatore& segnala, const QString& operazione);

// Releases the library now; its entry points must not be used afterwards.
void RilasciaSqlite(std::unique_ptr<LibreriaSqlite> libreria);

// Test seam for the places the library is looked for.
namespace SqliteSeam {

// Only these files, in this order; the system's search is not used.
void impostaCandidati(const QStringList& percorsi);
// The program folder as given here instead of the folder of the running binary, followed
// by the system's search as usual.
void impostaCartellaProgramma(const QString& cartella);
// Back to the program folder of the binary and the system's search.
void ripristina();
// Bindings alive right now (each store operation must leave none behind).
int bindingAttivi();

// The given places for the life of the object, the usual search again however the scope ends.
class Luoghi
{
public:
    explicit Luoghi(const QStringList& candidati) { impostaCandidati(candidati); }
    explicit Luoghi(const QString& cartellaProgramma) { impostaCartellaProgramma(cartellaProgramma); }
    ~Luoghi() { ripristina(); }
    Luoghi(const Luoghi&) = delete;
    Luoghi& operator=(const Luoghi&) = delete;
};

} // namespace SqliteSeam

} // namespace orvane
