#pragma once

// Copies of a whole database through SQLite's online backup, written beside their destination
// under a temporary name and put in place by one rename, so a destination is never seen half
// written: it holds either what it held before or the complete copy.

#include "Segnalazione.h"
#include "SqliteApi.h"

#include <QString>

#include <functional>

namespace orvane {

class Connessione;

class CopiaTemporanea
{
public:
    CopiaTemporanea(const SqliteApi& api, const QString& destinazione);
    // A copy that was not put in place is removed.
    ~CopiaTemporanea();
    CopiaTemporanea(const CopiaTemporanea&) = delete;
    CopiaTemporanea& operator=(const CopiaTemporanea&) = delete;

    // Writes a consistent copy of the database open on `sorgente` (the committed state, even
    // while another connection writes to it) into the temporary file, then runs `controllo`
    // on the copy before closing it. Returns 0, or the failure's code with its text in `errore`.
    int scrivi(sqlite3* sorgente, const std::function<int(Connessione&, QString* errore)>& controllo,
               QString* errore);

    // Renames the written copy over the destination (the permissions of a file it replaces are
    // kept). Returns 0, or SQLITE_CANTOPEN with the reason in `errore`.
    int sostituisci(QString* errore);

private:
    const SqliteApi& m_api;
    QString m_destinazione;
    QString m_temporaneo;
    bool m_sostituita = false;
};

// Runs the backup of `sorgente` into the open connection `destinazione` to its end. A source that
// is busy for a moment (another connection committing) is waited for, a few seconds at most.
int CopiaConBackup(const SqliteApi& api, sqlite3* sorgente, sqlite3* destinazione);

} // namespace orvane
