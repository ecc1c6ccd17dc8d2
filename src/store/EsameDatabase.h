#pragma once

// The checks that tell a database of this program from any other file, on a connection already
// open. Each returns 0, or a non-zero status with one sentence in `motivo` naming what failed.

#include "BackupDatabase.h"
#include "SqliteApi.h"

#include <QString>
#include <QStringList>

namespace orvane {

class Connessione;

// Opens `percorso` and reads its list of tables, which tells an SQLite database from a file that
// is none. On failure nothing stays open. Read-only, unless `copiaPrivata`: a CopiaPrivata is
// opened for writing, so that SQLite can roll back the journal that came with it.
int ApriInLettura(const SqliteApi& api, const QString& percorso, sqlite3** db, QString* motivo,
                  bool copiaPrivata = false);

// PRAGMA integrity_check gives "ok".
int ControllaIntegrita(Connessione& c, QString* motivo);

// The file holds what the program knows and nothing else: no trigger, view or index, no table
// but the known ones (Schema.h), each a plain table with its columns by name, in order (the
// program reads rows by position), with the same primary key and no NOT NULL or hidden column.
// The shipped tables must be there; the program's own may be missing.
int ControllaSchema(Connessione& c, QString* motivo);

// Every id the program carries is one it can tell apart (IdRighe.h): collections, assessments and
// agents from 1 to IdMassimo, and the ids other rows refer to them by from 0 to IdMassimo.
int ControllaId(Connessione& c, QString* motivo);

// PRAGMA user_version is the program's format version.
int ControllaVersione(Connessione& c, QString* motivo);

// The collections, and the assessments that belong to one of them.
int ContaContenuto(Connessione& c, ContenutoDatabase* contenuto, QString* motivo);

// All the checks above, in that order, then the count.
int EsaminaDatabase(Connessione& c, ContenutoDatabase* contenuto, QString* motivo);

// What a database already in use holds that it should not: its triggers and views, which would
// run on the program's own statements, and rows whose ids the program cannot carry (which the
// listings leave out). One line each, in Italian; none when there is nothing to say.
QStringList ElementiEstranei(Connessione& c);

inline constexpr int VersioneFormato = 1;

} // namespace orvane
