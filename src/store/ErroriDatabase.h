#pragma once

// What the user reads when SQLite fails: an Italian sentence for the result codes that a user
// can do something about, then SQLite's own text, which support needs to tell the cases apart.

#include <QString>

namespace orvane {

// The sentence for SQLite's result code (primary or extended); empty for codes that have none.
// `erroreDiSistema` is the system's errno behind the failure (sqlite3_system_errno): SQLite calls
// a write refused for want of room an I/O error unless the system said ENOSPC, but a quota or a
// file-size limit leaves the user in the same place as a full disk.
QString FraseErroreSqlite(int codice, int erroreDiSistema = 0);

// "Errore nel database "<percorso>": <sentence> (SQLite: <testo>)". Without a sentence for the
// code, SQLite's text stands alone.
QString TestoErroreDatabase(const QString& percorso, int codice, const QString& testoSqlite,
                            int erroreDiSistema = 0);

} // namespace orvane
