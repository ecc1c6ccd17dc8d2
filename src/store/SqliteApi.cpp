/*
 * Binds libsqlite3 at run time through dlopen and dlsym and hands it out as an owning object.
 * CaricaSqlite opens the library in the first place that works, fills an SqliteApi by symbol name
 * and counts the binding; destroying the LibreriaSqlite closes the handle and lowers the count.
 * The search places and the count are function-local statics shared between the loader and
 * SqliteSeam. The places are read at each load, so a seam call affects later loads and not a
 * binding already made.
 */
#include "SqliteApi.h"

#include "RegistroSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <optional>

namespace orvane {

namespace {

struct Ricerca
{
    std::optional<QStringList> candidati; // set: these files only
    QString cartellaProgramma;            // empty: the folder of the binary
};

Ricerca& ricerca()
{
    static Ricerca r;
    return r;
}

int& attivi()
{
    static int n = 0;
    return n;
}

QString cartellaProgramma()
{
    if (!ricerca().cartellaProgramma.isEmpty())
        return ricerca().cartellaProgramma;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void* apriLibreria()
{
    const Ricerca& r = ricerca();
    // A set but empty list differs from an unset one: the loop runs no times and the load fails,
    // with no fallback to the program folder or the system.
    if (r.candidati) {
        for (const QString& percorso : *r.candidati) {
            // RTLD_NOW makes a library with unresolved symbols fail here instead of at a later
            // call; RTLD_LOCAL keeps its symbols out of the lookup of libraries loaded afterwards.
            if (void* h = dlopen(QFile::encodeName(percorso).constData(), RTLD_NOW | RTLD_LOCAL))
                return h;
        }
        return nullptr;
    }
    // The copy beside the program wins over the system's, as the installer ships one there.
    const QString cartella = cartellaProgramma();
    // An empty folder must be skipped, because QDir reads an empty path as the current directory.
    if (!cartella.isEmpty()) {
        const QString locale = QDir(cartella).filePath(QLatin1String(NomeLibreriaSqlite));
        // A local copy that exists but does not load falls through to the system's search.
        if (QFileInfo::exists(locale)) {
            if (void* h = dlopen(QFile::encodeName(locale).constData(), RTLD_NOW | RTLD_LOCAL))
                return h;
        }
    }
    return dlopen(NomeLibreriaSqlite, RTLD_NOW | RTLD_LOCAL);
}

// dlsym gives null for a name it does not find, so a missing symbol leaves the pointer null for
// the test in CaricaSqlite.
template <typename F>
void risolvi(void* handle, const char* nome, F& destinazione)
{
    destinazione = reinterpret_cast<F>(dlsym(handle, nome));
}

void segnalaBinding(const Segnalatore& segnala, const QString& titolo, const QString& operazione)
{
    if (segnala)
        segnala(Segnalazione{titolo, operazione, Gravita::Errore});
}

} // namespace

LibreriaSqlite::~LibreriaSqlite()
{
    dlclose(m_handle);
    --attivi();
}

QString TitoloLibreriaMancante()
{
    return QStringLiteral("Impossibile caricare ") + QLatin1String(NomeLibreriaSqlite);
}

QString TitoloFunzioniMancanti()
{
    return QStringLiteral("Impossibile caricare funzioni database");
}

std::unique_ptr<LibreriaSqlite> CaricaSqlite(const Segnalatore& segnala, const QString& operazione)
{
    void* handle = apriLibreria();
    if (!handle) {
        segnalaBinding(segnala, TitoloLibreriaMancante(), operazione);
        return nullptr;
    }

    SqliteApi api;
    risolvi(handle, "sqlite3_open_v2", api.open_v2);
    risolvi(handle, "sqlite3_prepare_v2", api.prepare_v2);
    risolvi(handle, "sqlite3_step", api.step);
    risolvi(handle, "sqlite3_column_int64", api.column_int64);
    risolvi(handle, "sqlite3_column_text", api.column_text);
    risolvi(handle, "sqlite3_column_double", api.column_double);
    risolvi(handle, "sqlite3_finalize", api.finalize);
    risolvi(handle, "sqlite3_close", api.close);
    risolvi(handle, "sqlite3_exec", api.exec);
    risolvi(handle, "sqlite3_last_insert_rowid", api.last_insert_rowid);
    risolvi(handle, "sqlite3_bind_text", api.bind_text);
    risolvi(handle, "sqlite3_bind_int", api.bind_int);
    risolvi(handle, "sqlite3_errmsg", api.errmsg);
    risolvi(handle, "sqlite3_column_bytes", api.column_bytes);
    risolvi(handle, "sqlite3_column_type", api.column_type);
    risolvi(handle, "sqlite3_column_count", api.column_count);
    risolvi(handle, "sqlite3_backup_init", api.backup_init);
    risolvi(handle, "sqlite3_backup_step", api.backup_step);
    risolvi(handle, "sqlite3_backup_finish", api.backup_finish);
    risolvi(handle, "sqlite3_busy_timeout", api.busy_timeout);
    risolvi(handle, "sqlite3_extended_errcode", api.extended_errcode);

    // One missing symbol fails the whole binding, so callers need not test single pointers. A new
    // SqliteApi member needs both a risolvi line above and a term here.
    const bool completa = api.open_v2 && api.prepare_v2 && api.step && api.column_int64 && api.column_text &&
                          api.column_double && api.finalize && api.close && api.exec &&
                          api.last_insert_rowid && api.bind_text && api.bind_int && api.errmsg &&
                          api.column_bytes && api.column_type && api.column_count && api.busy_timeout &&
                          api.extended_errcode && api.backup_init && api.backup_step && api.backup_finish;
    if (!completa) {
        // No LibreriaSqlite owns the handle yet, so it is closed by hand; the count has not been
        // raised either.
        dlclose(handle);
        segnalaBinding(segnala, TitoloFunzioniMancanti(), operazione);
        return nullptr;
    }
    ++attivi();
    return std::make_unique<LibreriaSqlite>(handle, api);
}

// Taken by value, so the caller has to move its pointer in and is left with null.
void RilasciaSqlite(std::unique_ptr<LibreriaSqlite> libreria)
{
    libreria.reset();
}

namespace SqliteSeam {

namespace {
// The middle function is the probe: it gives a text while either place is set and an empty string
// otherwise.
void registra()
{
    RegistroSeam::Registra({QStringLiteral("SqliteSeam"),
                            [] {
                                const Ricerca& r = ricerca();
                                return r.candidati || !r.cartellaProgramma.isEmpty()
                                           ? QStringLiteral("the places of the library left set")
                                           : QString();
                            },
                            [] { ripristina(); }});
}
} // namespace

void impostaCandidati(const QStringList& percorsi)
{
    registra();
    ricerca().candidati = percorsi;
}

void impostaCartellaProgramma(const QString& cartella)
{
    registra();
    // A candidate list left set would win in apriLibreria and the folder would never be looked at.
    ricerca().candidati.reset();
    ricerca().cartellaProgramma = cartella;
}

void ripristina()
{
    ricerca() = Ricerca{};
}

int bindingAttivi()
{
    return attivi();
}

} // namespace SqliteSeam

} // namespace orvane
