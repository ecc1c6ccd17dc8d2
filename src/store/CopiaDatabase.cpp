/*
 * Copies a whole SQLite database into a temporary file and then renames it over its destination.
 * The calls go in order: scrivi creates, fills, checks and closes the temporary file, then
 * sostituisci puts it in place. The two share m_temporaneo, the file's name, and m_sostituita,
 * which tells the destructor whether a leftover must be removed. The caller must go on to
 * sostituisci only when scrivi returned 0.
 */
#include "CopiaDatabase.h"

#include "OperazioneStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvane {

namespace {

// With pauses of 50 ms this allows 100 waits, so at most 101 attempts at the copy.
constexpr int AttesaMassimaMs = 5000;
constexpr int PausaMs = 50;

void rimuoviConResidui(const QString& percorso)
{
    QFile::remove(percorso);
    // SQLite names its rollback journal after the database file, so an interrupted copy can leave
    // this one beside it.
    QFile::remove(percorso + QStringLiteral("-journal"));
}

} // namespace

int CopiaConBackup(const SqliteApi& api, sqlite3* sorgente, sqlite3* destinazione)
{
    sqlite3_backup* copia = api.backup_init(destinazione, "main", sorgente, "main");
    if (!copia)
        return SQLITE_ERROR; // the reason is the destination's error
    int rc = SQLITE_OK;
    for (int atteso = 0;;) {
        // All pages in one step: the source is read under one lock, so the copy is one state.
        rc = api.backup_step(copia, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || atteso >= AttesaMassimaMs)
            break;
        QThread::msleep(PausaMs);
        atteso += PausaMs;
    }
    // The backup object must be finished on failure too, or it would stay attached to both
    // connections. Its result counts only if the step reached SQLITE_DONE; otherwise the step's
    // own code says more.
    const int fine = api.backup_finish(copia);
    if (rc == SQLITE_DONE)
        return fine;
    return rc;
}

CopiaTemporanea::CopiaTemporanea(const SqliteApi& api, const QString& destinazione)
    : m_api(api), m_destinazione(destinazione)
{}

CopiaTemporanea::~CopiaTemporanea()
{
    if (!m_sostituita && !m_temporaneo.isEmpty())
        rimuoviConResidui(m_temporaneo);
}

int CopiaTemporanea::scrivi(sqlite3* sorgente,
                            const std::function<int(Connessione&, QString* errore)>& controllo,
                            QString* errore)
{
    // In the destination's folder, so the final rename stays within one file system.
    QTemporaryFile file(m_destinazione + QStringLiteral(".XXXXXX"));
    // The file has to outlive this QTemporaryFile object, because sostituisci renames it later;
    // removal passes to the destructor of CopiaTemporanea.
    file.setAutoRemove(false);
    if (!file.open()) {
        *errore =
            QStringLiteral("impossibile creare un file nella cartella \"%1\" (%2).")
                .arg(QDir::toNativeSeparators(QFileInfo(m_destinazione).absolutePath()), file.errorString());
        return SQLITE_CANTOPEN;
    }
    // Remembered as soon as the file exists, so every later failure still gets it removed.
    m_temporaneo = file.fileName();
    file.close();

    sqlite3* db = nullptr;
    // No create flag is needed: the empty file is already there, and SQLite accepts it as an empty
    // database.
    int rc = m_api.open_v2(QFile::encodeName(m_temporaneo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        rc = CopiaConBackup(m_api, sorgente, db);
        if (rc != SQLITE_OK) {
            const char* testo = m_api.errmsg(db);
            // A failed step leaves its reason on the destination, a busy source on neither.
            *errore = rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                          ? QStringLiteral("il database è occupato da un altro programma.")
                          : QString::fromUtf8(testo);
        }
    } else {
        *errore = QString::fromUtf8(m_api.errmsg(db));
    }
    if (rc == SQLITE_OK && controllo) {
        // The check runs with an empty reporter, so its reason travels back through errore and the
        // caller decides how to report it.
        const Segnalatore nessuno;
        Connessione copia(m_api, db, nessuno, QString(), m_temporaneo);
        rc = controllo(copia, errore);
    }
    // Closed whatever happened before, since SQLite wants a handle released even after a failed
    // open. A close failure becomes the result only if all went well until then, so it never hides
    // an earlier reason.
    const int chiusura = m_api.close(db);
    if (rc == SQLITE_OK && chiusura != SQLITE_OK) {
        *errore = QStringLiteral("la copia non si chiude.");
        rc = chiusura;
    }
    return rc;
}

int CopiaTemporanea::sostituisci(QString* errore)
{
    if (m_temporaneo.isEmpty())
        return SQLITE_MISUSE;
    // Set before the rename, so the new file already has the old one's permissions when it appears
    // under the final name.
    if (QFileInfo::exists(m_destinazione))
        QFile::setPermissions(m_temporaneo, QFile::permissions(m_destinazione));
    // rename() replaces the destination in one step: no moment without a whole file there.
    if (std::rename(QFile::encodeName(m_temporaneo).constData(),
                    QFile::encodeName(m_destinazione).constData()) != 0) {
        *errore =
            QStringLiteral("impossibile sostituire \"%1\" (%2).")
                .arg(QDir::toNativeSeparators(m_destinazione), QString::fromLocal8Bit(std::strerror(errno)));
        return SQLITE_CANTOPEN;
    }
    m_sostituita = true;
    return SQLITE_OK;
}

} // namespace orvane
