#include "OperazioneStore.h"

#include "ErroriDatabase.h"
#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace orvane {

namespace {

// Finalizes whatever statement it holds when the scope ends, whatever path leaves it.
class Istruzione
{
public:
    explicit Istruzione(const SqliteApi& api) : m_api(api) {}
    ~Istruzione() { m_api.finalize(m_st); }
    Istruzione(const Istruzione&) = delete;
    Istruzione& operator=(const Istruzione&) = delete;
    sqlite3_stmt** indirizzo() { return &m_st; }
    sqlite3_stmt* get() const { return m_st; }

private:
    const SqliteApi& m_api;
    sqlite3_stmt* m_st = nullptr;
};

QString testoSqlite(const SqliteApi& api, sqlite3* db)
{
    return QString::fromUtf8(api.errmsg(db));
}

void segnalaApertura(const Segnalatore& segnala, const QString& operazione, const QString& testo)
{
    if (segnala)
        segnala(Segnalazione{operazione, testo, Gravita::Errore});
}

QString testoApertura(const QString& percorso, const QString& motivo)
{
    return QStringLiteral("Impossibile aprire il database \"%1\": %2").arg(percorso, motivo);
}

QString testoErrore(const SqliteApi& api, sqlite3* db, const QString& percorso, int codice)
{
    return TestoErroreDatabase(percorso, codice, testoSqlite(api, db));
}

// Opening read-write without create: a missing file must not turn into an empty database on
// which every later save quietly does nothing. Returns the connection, or null with *esito
// set, the failure reported.
sqlite3* apri(const SqliteApi& api, const Segnalatore& segnala, const QString& percorso,
              const QString& operazione, int* esito)
{
    const QFileInfo info(percorso);
    if (!info.isFile()) {
        const QString motivo =
            info.exists() ? QStringLiteral("non è un file.") : QStringLiteral("il file non esiste.");
        segnalaApertura(segnala, operazione, testoApertura(percorso, motivo));
        *esito = SQLITE_CANTOPEN;
        return nullptr;
    }
    sqlite3* db = nullptr;
    int rc = api.open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        segnalaApertura(segnala, operazione, testoErrore(api, db, percorso, rc));
        api.close(db);
        *esito = rc;
        return nullptr;
    }
    // Without it a reader that holds the file for a few milliseconds fails a save at once.
    api.busy_timeout(db, AttesaDatabaseOccupato);

    // SQLite reads the file lazily; asking for its tables here tells a database from a file
    // that is none (or an empty one) before any statement of the operation runs.
    sqlite3_stmt* st = nullptr;
    qint64 tabelle = 0;
    rc = api.prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = api.step(st);
        if (rc == SQLITE_ROW) {
            tabelle = api.column_int64(st, 0);
            rc = SQLITE_OK;
        }
    }
    QString motivo;
    if (rc != SQLITE_OK)
        motivo = testoErrore(api, db, percorso, rc);
    api.finalize(st);
    if (rc == SQLITE_OK && tabelle == 0) {
        rc = SQLITE_NOTADB;
        motivo = testoApertura(percorso, QStringLiteral("il file non contiene le tabelle del programma."));
    }
    if (rc != SQLITE_OK) {
        segnalaApertura(segnala, operazione, motivo);
        api.close(db);
        *esito = rc;
        return nullptr;
    }
    return db;
}

} // namespace

int Riga::colonne() const
{
    return m_api.column_count(m_st);
}

qint64 Riga::intero(int colonna) const
{
    return m_api.column_int64(m_st, colonna);
}

double Riga::reale(int colonna) const
{
    return m_api.column_double(m_st, colonna);
}

bool Riga::nullo(int colonna) const
{
    return m_api.column_type(m_st, colonna) == SQLITE_NULL;
}

QString Riga::testo(int colonna) const
{
    const unsigned char* byte = m_api.column_text(m_st, colonna);
    if (!byte)
        return QString();
    const int n = m_api.column_bytes(m_st, colonna);
    return DecodificaTesto(QByteArrayView(reinterpret_cast<const char*>(byte), n));
}

int Connessione::prepara(const QByteArray& sql, std::initializer_list<Parametro> parametri, sqlite3_stmt** st)
{
    int rc = m_api.prepare_v2(m_db, sql.constData(), -1, st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // The library takes its own copy of every text (SQLITE_TRANSIENT).
    const auto copia = reinterpret_cast<sqlite3_destructor_type>(static_cast<intptr_t>(-1));
    int indice = 1;
    for (const Parametro& p : parametri) {
        rc = p.m_eTesto ? m_api.bind_text(*st, indice, p.m_testo.constData(), int(p.m_testo.size()), copia)
                        : m_api.bind_int(*st, indice, p.m_numero);
        if (rc != SQLITE_OK)
            return rc;
        ++indice;
    }
    return SQLITE_OK;
}

int Connessione::esegui(const QByteArray& sql, std::initializer_list<Parametro> parametri)
{
    Istruzione st(m_api);
    int rc = prepara(sql, parametri, st.indirizzo());
    if (rc == SQLITE_OK) {
        rc = m_api.step(st.get());
        if (rc == SQLITE_DONE || rc == SQLITE_ROW)
            return 0;
    }
    segnalaErroreSqlite();
    return rc;
}

int Connessione::interroga(const QByteArray& sql, const std::function<void(const Riga&)>& perRiga,
                           std::initializer_list<Parametro> parametri)
{
    Istruzione st(m_api);
    int rc = prepara(sql, parametri, st.indirizzo());
    if (rc == SQLITE_OK) {
        const Riga riga(m_api, st.get());
        while ((rc = m_api.step(st.get())) == SQLITE_ROW)
            perRiga(riga);
        if (rc == SQLITE_DONE)
            return 0;
    }
    segnalaErroreSqlite();
    return rc;
}

int Connessione::eseguiSilenzioso(const char* sql)
{
    return m_api.exec(m_db, sql, nullptr, nullptr, nullptr);
}

int Connessione::inTransazione(const std::function<int()>& corpo)
{
    // IMMEDIATE takes the write lock up front, so a busy file fails before anything is done.
    int rc = esegui(QByteArrayLiteral("BEGIN IMMEDIATE"));
    if (rc != 0)
        return rc;
    rc = corpo();
    if (rc == 0) {
        rc = esegui(QByteArrayLiteral("COMMIT"));
        if (rc == 0)
            return 0;
    }
    // A failed statement may have ended the transaction already; then ROLLBACK only says so.
    eseguiSilenzioso("ROLLBACK");
    return rc;
}

qint64 Connessione::ultimoIdInserito() const
{
    return m_api.last_insert_rowid(m_db);
}

void Connessione::segnala(const QString& testo)
{
    if (m_segnalato)
        return;
    m_segnalato = true;
    if (m_segnala)
        m_segnala(Segnalazione{m_operazione, testo, Gravita::Errore});
}

void Connessione::segnalaErroreSqlite()
{
    segnala(testoErrore(m_api, m_db, m_percorso, m_api.extended_errcode(m_db)));
}

int EseguiOperazione(const Segnalatore& segnala, const QString& databasePath, const QString& operazione,
                     const std::function<int(Connessione&)>& corpo)
{
    std::unique_ptr<LibreriaSqlite> libreria = CaricaSqlite(segnala, operazione);
    if (!libreria)
        return 1;
    const SqliteApi& api = libreria->api();

    int esito = 0;
    sqlite3* db = apri(api, segnala, databasePath, operazione, &esito);
    if (!db) {
        RilasciaSqlite(std::move(libreria));
        return esito;
    }
    {
        Connessione connessione(api, db, segnala, operazione, databasePath);
        esito = corpo(connessione);
    }
    const int chiusura = api.close(db);
    RilasciaSqlite(std::move(libreria));
    return esito != 0 ? esito : chiusura;
}

} // namespace orvane
