// orvane_gendb CATALOGUE.csv OUTPUT.db
//
// Builds the database the program ships with: the schema, the locale row and the agent
// catalogue. The file is made under a temporary name and renamed only when complete, so a
// failed run never leaves a half-made database where the build expects the finished one.

#include "CsvAgenti.h"
#include "Schema.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using orvane::gendb::Agente;

// Owns one SQLite connection and the text of its last failure. Copying is disabled because two
// owners would close the same handle.
class Database
{
public:
    explicit Database(const std::string& percorso)
    {
        // A failed open usually still yields a handle, which the destructor releases.
        if (sqlite3_open_v2(percorso.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            m_errore = sqlite3_errmsg(m_db);
    }
    ~Database() { chiudi(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool aperto() const { return m_errore.empty(); }
    const std::string& errore() const { return m_errore; }

    bool esegui(const std::string& sql)
    {
        char* messaggio = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &messaggio) == SQLITE_OK)
            return true;
        // SQLite allocates the message, so it is copied into m_errore before being freed; freeing
        // null is harmless.
        m_errore = sql + ": " + (messaggio ? messaggio : sqlite3_errmsg(m_db));
        sqlite3_free(messaggio);
        return false;
    }

    bool inserisci(const Agente& a)
    {
        sqlite3_stmt* st = nullptr;
        const char* sql = "INSERT INTO AGENTIBIOLOGICI (Nome, Tipo, Danno, Note) VALUES (?, ?, ?, ?)";
        // The chain stops at the first failing call. Parameters count from 1, and _id is left out
        // so SQLite numbers the rows itself: 1, 2, 3 in catalogue order.
        bool ok =
            sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(st, 1, a.nome.data(), int(a.nome.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_bind_int(st, 2, a.tipo) == SQLITE_OK && sqlite3_bind_int(st, 3, a.gruppo) == SQLITE_OK &&
            sqlite3_bind_text(st, 4, a.note.data(), int(a.note.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_DONE;
        // The error text is read before finalize, which may change it. Finalize accepts the null
        // statement left by a failed prepare.
        if (!ok)
            m_errore = "inserimento di \"" + a.nome + "\": " + sqlite3_errmsg(m_db);
        sqlite3_finalize(st);
        return ok;
    }

    // Can be called twice: the handle is cleared, so the destructor does nothing after an explicit
    // close. An earlier error message is kept.
    bool chiudi()
    {
        if (!m_db)
            return true;
        const bool ok = sqlite3_close(m_db) == SQLITE_OK;
        if (!ok && m_errore.empty())
            m_errore = sqlite3_errmsg(m_db);
        m_db = nullptr;
        return ok;
    }

private:
    sqlite3* m_db = nullptr;
    std::string m_errore;
};

// Returns an empty string on success, otherwise the error. On an early return db's destructor
// closes the file, so the caller can then delete it.
std::string genera(const std::vector<Agente>& agenti, const std::string& percorso)
{
    Database db(percorso);
    if (!db.aperto())
        return db.errore();
    for (const std::string& sql : orvane::gendb::PragmaIniziali()) {
        if (!db.esegui(sql))
            return db.errore();
    }
    if (!db.esegui("BEGIN"))
        return db.errore();
    for (const std::string& sql : orvane::gendb::CreazioneTabelle()) {
        if (!db.esegui(sql))
            return db.errore();
    }
    if (!db.esegui("INSERT INTO android_metadata (locale) VALUES ('it_IT')"))
        return db.errore();
    for (const Agente& a : agenti) {
        if (!db.inserisci(a))
            return db.errore();
    }
    if (!db.esegui("COMMIT"))
        return db.errore();
    // Closed explicitly because the destructor would discard a close failure.
    if (!db.chiudi())
        return db.errore();
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s CATALOGO.csv DATABASE.db\n", argv[0]);
        return 2;
    }
    const std::string csv = argv[1];
    const std::filesystem::path destinazione = argv[2];
    // The suffix keeps the temporary file in the destination's directory, so the rename stays on
    // one filesystem: out/a.db is built as out/a.db.tmp.
    const std::filesystem::path temporaneo = destinazione.string() + ".tmp";

    // The catalogue is read before any file is touched, so a bad CSV leaves the disk as it was.
    const orvane::gendb::EsitoLettura catalogo = orvane::gendb::LeggiCatalogo(csv);
    if (!catalogo.errore.empty()) {
        std::fprintf(stderr, "orvane_gendb: %s\n", catalogo.errore.c_str());
        return 1;
    }

    std::error_code ec;
    // A leftover temporary would be opened as an existing database and CREATE TABLE would fail; a
    // leftover journal could be rolled back into the new file. Removing a missing file is no
    // error.
    std::filesystem::remove(temporaneo, ec);
    std::filesystem::remove(temporaneo.string() + "-journal", ec);
    const std::string errore = genera(catalogo.agenti, temporaneo.string());
    if (!errore.empty()) {
        std::filesystem::remove(temporaneo, ec);
        std::filesystem::remove(temporaneo.string() + "-journal", ec);
        std::fprintf(stderr, "orvane_gendb: %s: %s\n", temporaneo.c_str(), errore.c_str());
        return 1;
    }
    std::filesystem::rename(temporaneo, destinazione, ec);
    if (ec) {
        std::filesystem::remove(temporaneo, ec);
        std::fprintf(stderr, "orvane_gendb: impossibile rinominare %s in %s: %s\n", temporaneo.c_str(),
                     destinazione.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("orvane_gendb: %s con %zu agenti\n", destinazione.c_str(), catalogo.agenti.size());
    return 0;
}
