#pragma once

// The checks that tell a database of this program from any other file, on a connection already
// open. Each returns 0, or a non-zero status with one sentence in `motivo` naming what failed.

#include "BackupDatabase.h"
#include "SqliteApi.h"

#include <QString>

namespace orvane {

class Connessione;

// Opens `percorso` read-only and reads its list of tables, which tells an SQLite database from
// a file that is none. On failure nothing stays open.
int ApriInLettura(const SqliteApi& api, const QString& percorso, sqlite3** db, QString* motivo);

// PRAGMA integrity_check gives "ok".
int ControllaIntegrita(Connessione& c, QString* motivo);

// The tables of the shipped schema are there with their columns, by name and in order (the
// program reads rows by position). Other tables are allowed.
int ControllaSchema(Connessione& c, QString* motivo);

// PRAGMA user_version is the program's format version.
int ControllaVersione(Connessione& c, QString* motivo);

// The collections, and the assessments that belong to one of them.
int ContaContenuto(Connessione& c, ContenutoDatabase* contenuto, QString* motivo);

// All the checks above, in that order, then the count.
int EsaminaDatabase(Connessione& c, ContenutoDatabase* contenuto, QString* motivo);

inline constexpr int VersioneFormato = 1;

} // namespace orvane
