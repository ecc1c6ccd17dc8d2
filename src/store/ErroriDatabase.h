#pragma once

// What the user reads when SQLite fails: an Italian sentence for the result codes that a user
// can do something about, then SQLite's own text, which support needs to tell the cases apart.

#include <QString>

namespace orvane {

// The sentence for SQLite's result code (primary or extended); empty for codes that have none.
// A write refused by a quota or a file-size limit reaches us as an I/O error: SQLite keeps
// SQLITE_FULL for ENOSPC and does not keep the system's errno.
QString FraseErroreSqlite(int codice);

// "Errore nel database "<percorso>": <sentence> (SQLite: <testo>)". Without a sentence for the
// code, SQLite's text stands alone.
QString TestoErroreDatabase(const QString& percorso, int codice, const QString& testoSqlite);

} // namespace orvane
