#pragma once

// Backing up the database to a file of the user's choice, and restoring it from such a file.
// Results as for every store operation: 0 on success, 1 when the library could not be bound
// (reported by the binding), otherwise an SQLite status, the failure reported through
// `segnala` with the operation's name as title, unless said otherwise below.

#include "Segnalazione.h"

#include <QString>
#include <QStringList>

namespace orvane {

// What a database holds, as the collections tree shows it: the collections, and the
// assessments that belong to one of them.
struct ContenutoDatabase
{
    int raccolte = 0;
    int valutazioni = 0;

    bool operator==(const ContenutoDatabase&) const = default;
};

// Writes a consistent copy of the database to `percorsoBackup` through SQLite's online backup:
// the committed state, even while another connection holds a write transaction open. The copy
// is checked (integrity) and counted before it replaces whatever `percorsoBackup` held; on
// failure that file is left as it was. The database itself is never the destination.
int BackupDatabase(const Segnalatore& segnala, const QString& databasePath, const QString& percorsoBackup,
                   ContenutoDatabase* contenuto = nullptr);

// Whether `percorso` is a database of this program, checked in this order: it opens as an SQLite
// database; PRAGMA integrity_check gives "ok"; the six tables have their columns, in order;
// user_version is 1. Nothing is reported here but a binding failure: a refusal comes back in
// `motivo`, one sentence naming the check that failed, and the file is only read.
struct EsameBackup
{
    int esito = 0;          // 0 when the file is fit to restore
    QString motivo;         // why not, when esito is not 0
    bool segnalato = false; // the library could not be bound, which has been reported
    ContenutoDatabase contenuto;
};
EsameBackup EsaminaBackup(const Segnalatore& segnala, const QString& percorso);

// What the database in use holds that the program does not create and that it should be told
// about when it starts (ElementiEstranei in EsameDatabase.h): its triggers and views, and rows
// whose ids the program cannot carry. The file is only read; nothing is reported here but a
// binding failure, and a file that cannot be read gives nothing (the operations say why).
QStringList ElementiEstraneiDelDatabase(const Segnalatore& segnala, const QString& databasePath);

// The copy of the database that a restore keeps: beside it, named "<database>.prima-del-ripristino".
QString PercorsoPrimaDelRipristino(const QString& databasePath);

// Replaces the database with the backup `percorsoBackup`, after checking it again as
// EsaminaBackup does: the current database is first saved as PercorsoPrimaDelRipristino (when
// there is one), then the checked copy takes its place in one rename. A refused or failed restore
// leaves the database as it was; a refusal is reported with the reason EsaminaBackup gives.
int RipristinaDatabase(const Segnalatore& segnala, const QString& databasePath, const QString& percorsoBackup,
                       ContenutoDatabase* contenuto = nullptr);

} // namespace orvane
