#pragma once

// The one shape of every store operation: bind the library under the operation's name, open
// the database, run the operation's statements, close, release. EseguiOperazione is that
// bracket; the operations hand it only their statements.

#include "Segnalazione.h"
#include "SqliteApi.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>

namespace orvane {

// A value for one '?' of a statement. User text always travels this way; numbers made by the
// program may be formatted into the statement text instead.
class Parametro
{
public:
    Parametro(const QString& testo) : m_testo(testo.toUtf8()), m_eTesto(true) {}
    Parametro(int numero) : m_numero(numero) {}

private:
    friend class Connessione;
    QByteArray m_testo;
    int m_numero = 0;
    bool m_eTesto = false;
};

// The current row of a query; valid only inside the row handler.
class Riga
{
public:
    Riga(const SqliteApi& api, sqlite3_stmt* st) : m_api(api), m_st(st) {}

    int colonne() const;
    qint64 intero(int colonna) const; // NULL reads as 0; every integer whole, ids included
    double reale(int colonna) const;  // NULL reads as 0.0
    bool nullo(int colonna) const;
    // UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise (rows written by the older
    // single-byte program); NULL reads as an empty text.
    QString testo(int colonna) const;

private:
    const SqliteApi& m_api;
    sqlite3_stmt* m_st;
};

// One open connection within one store operation.
class Connessione
{
public:
    Connessione(const SqliteApi& api, sqlite3* db, const Segnalatore& segnala, const QString& operazione,
                const QString& percorso)
        : m_api(api), m_db(db), m_segnala(segnala), m_operazione(operazione), m_percorso(percorso)
    {}
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    // A command that changes the file: compiled, bound, stepped once, finalized. Returns 0 when
    // it ran to its end, otherwise SQLite's result code, having reported SQLite's error text.
    int esegui(const QByteArray& sql, std::initializer_list<Parametro> parametri = {});

    // A query: `perRiga` sees each result row. Returns 0 when it ran to its end (no rows is
    // not a failure), otherwise SQLite's result code, having reported SQLite's error text: a
    // list that stops at a damaged page must not pass for a shorter one.
    int interroga(const QByteArray& sql, const std::function<void(const Riga&)>& perRiga,
                  std::initializer_list<Parametro> parametri = {});

    // Runs `corpo` inside one transaction: committed when it returns 0, rolled back otherwise,
    // so the file is never left half changed. Returns corpo's result, or the code of a failed
    // BEGIN or COMMIT (reported).
    int inTransazione(const std::function<int()>& corpo);

    qint64 ultimoIdInserito() const;

    // Reports a failure under the operation's name. Only the first report of an operation
    // reaches the user: later ones are consequences of it.
    void segnala(const QString& testo);
    // Reports the last failure on this connection: its Italian sentence and SQLite's text.
    void segnalaErroreSqlite();

    const SqliteApi& api() const { return m_api; }
    sqlite3* db() const { return m_db; }

private:
    int prepara(const QByteArray& sql, std::initializer_list<Parametro> parametri, sqlite3_stmt** st);
    int eseguiSilenzioso(const char* sql);

    const SqliteApi& m_api;
    sqlite3* m_db;
    const Segnalatore& m_segnala;
    QString m_operazione;
    QString m_percorso;
    bool m_segnalato = false;
};

// Runs one store operation. `corpo` runs only when the database was opened, and returns 0 or
// an SQLite result code.
//
// Every connection waits up to AttesaDatabaseOccupato milliseconds for a lock that another
// program holds on the file before it gives up with SQLITE_BUSY.
//
// Results: 1 when the library could not be bound (reported by CaricaSqlite); the open status
// when the database could not be opened (reported, naming the path: a missing file is never
// created, and a file without tables counts as not opened); corpo's result when not 0;
// otherwise the status of closing the connection (0).
int EseguiOperazione(const Segnalatore& segnala, const QString& databasePath, const QString& operazione,
                     const std::function<int(Connessione&)>& corpo);

// Long enough for another reader of the file (a backup, a viewer) to finish its statement; short
// enough that a file held for good is reported while the user still waits for an answer.
inline constexpr int AttesaDatabaseOccupato = 5000;

} // namespace orvane
