#include "BackupDatabase.h"

#include "CopiaDatabase.h"
#include "CopiaPrivata.h"
#include "EsameDatabase.h"
#include "OperazioneStore.h"
#include "StessoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orvane {

namespace {

// An empty reporter for each Connessione made here; the reason for a failure goes through motivo
// instead.
const Segnalatore nessuno;

// A journal with content: a transaction another connection holds open, or one a crash left
// (which SQLite rolls back at the next read). An empty one says nothing.
bool transazioneInSospeso(const QString& databasePath)
{
    // size() is 0 for a missing file as well as for an empty one, so neither counts as pending.
    return QFileInfo(databasePath + QStringLiteral("-journal")).size() > 0 ||
           QFileInfo(databasePath + QStringLiteral("-wal")).size() > 0;
}

// A hot journal beside the database is rolled back by the first connection that reads it.
void concludiTransazione(const SqliteApi& api, const QString& databasePath)
{
    sqlite3* db = nullptr;
    // Read-write because a rollback writes to the database file; without the create flag a missing
    // file is not made.
    if (api.open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        Connessione c(api, db, nessuno, QString(), databasePath);
        // Opening alone reads nothing from the file, so a query is needed to trigger the rollback.
        // Its count is not used, and the caller tests the journals again.
        c.interroga("SELECT count(*) FROM sqlite_master", [](const Riga&) {});
    }
    // Also reached when the open failed: SQLite may still have handed out a handle, and closing
    // null does nothing.
    api.close(db);
}

// The current database, byte for byte: it may be damaged (often the reason for a restore), so it
// is not read through SQLite. Replaced whole or not at all.
int mettiDaParte(const SqliteApi& api, const QString& databasePath, QString* motivo)
{
    if (!QFileInfo::exists(databasePath))
        return SQLITE_OK;
    if (transazioneInSospeso(databasePath))
        concludiTransazione(api, databasePath);
    if (transazioneInSospeso(databasePath)) {
        *motivo =
            QStringLiteral("sul database in uso è aperta una transazione: chiudere ogni altro programma "
                           "che lo usa e riprovare.");
        return SQLITE_BUSY;
    }
    QFile corrente(databasePath);
    const QString percorso = PercorsoPrimaDelRipristino(databasePath);
    QSaveFile copia(percorso);
    // When the current file does not open, the copy is left unopened, and isOpen() below picks
    // which error to show.
    if (!corrente.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly)) {
        *motivo = QStringLiteral("la copia \"%1\" del database in uso non si può scrivere (%2).")
                      .arg(QDir::toNativeSeparators(percorso),
                           corrente.isOpen() ? copia.errorString() : corrente.errorString());
        return SQLITE_CANTOPEN;
    }
    while (!corrente.atEnd()) {
        // Blocks of 1 MiB: a file of 2.5 MiB takes three reads, the last of half a block.
        const QByteArray blocco = corrente.read(1 << 20);
        if (blocco.isEmpty() && corrente.error() != QFileDevice::NoError)
            break;
        // The result is not tested here, since QSaveFile remembers a failed write and commit()
        // then returns false.
        copia.write(blocco);
    }
    // After a read error commit() is not called, so the unfinished copy is discarded and one set
    // aside earlier stays.
    if (corrente.error() != QFileDevice::NoError || !copia.commit()) {
        *motivo =
            QStringLiteral("la copia \"%1\" del database in uso non si può scrivere (%2).")
                .arg(QDir::toNativeSeparators(percorso),
                     corrente.error() != QFileDevice::NoError ? corrente.errorString() : copia.errorString());
        return SQLITE_IOERR;
    }
    QFile::setPermissions(percorso, QFile::permissions(databasePath));
    return SQLITE_OK;
}

// Opens the private copy of a backup (CopiaPrivata): a refusal that may come from the journal or
// WAL file beside it names that file.
int apriCopia(const SqliteApi& api, CopiaPrivata& copia, const QString& percorso, sqlite3** db,
              QString* motivo)
{
    int rc = copia.prepara(percorso, motivo);
    if (rc == SQLITE_OK)
        rc = ApriInLettura(api, copia.percorso(), db, motivo, true);
    if (rc != SQLITE_OK && !copia.accanto().isEmpty())
        *motivo += QStringLiteral(" Il file \"%1\" accanto al backup fa parte del database: se non gli "
                                  "appartiene, spostarlo altrove e riprovare.")
                       .arg(QDir::toNativeSeparators(percorso + copia.accanto()));
    return rc;
}

} // namespace

QString PercorsoPrimaDelRipristino(const QString& databasePath)
{
    return databasePath + QStringLiteral(".prima-del-ripristino");
}

EsameBackup EsaminaBackup(const Segnalatore& segnala, const QString& percorso)
{
    EsameBackup esame;
    const std::unique_ptr<LibreriaSqlite> libreria = CaricaSqlite(segnala, QStringLiteral("EsaminaBackup"));
    if (!libreria) {
        esame.esito = 1;
        esame.segnalato = true;
        esame.motivo = QStringLiteral("la libreria SQLite non si carica.");
        return esame;
    }
    const SqliteApi& api = libreria->api();
    sqlite3* db = nullptr;
    CopiaPrivata copia;
    esame.esito = apriCopia(api, copia, percorso, &db, &esame.motivo);
    if (esame.esito == SQLITE_OK) {
        {
            Connessione c(api, db, nessuno, QString(), percorso);
            esame.esito = EsaminaDatabase(c, &esame.contenuto, &esame.motivo);
        }
        api.close(db);
    }
    return esame;
}

QStringList ElementiEstraneiDelDatabase(const Segnalatore& segnala, const QString& databasePath)
{
    const std::unique_ptr<LibreriaSqlite> libreria =
        CaricaSqlite(segnala, QStringLiteral("ElementiEstraneiDelDatabase"));
    if (!libreria)
        return {};
    const SqliteApi& api = libreria->api();
    sqlite3* db = nullptr;
    QString motivo;
    QStringList voci;
    if (ApriInLettura(api, databasePath, &db, &motivo) == SQLITE_OK) {
        {
            Connessione c(api, db, nessuno, QString(), databasePath);
            voci = ElementiEstranei(c);
        }
        api.close(db);
    }
    return voci;
}

int RipristinaDatabase(const Segnalatore& segnala, const QString& databasePath, const QString& percorsoBackup,
                       ContenutoDatabase* contenuto)
{
    const QString operazione = QStringLiteral("RipristinaDatabase");
    const auto segnalaErrore = [&](const QString& testo) {
        if (segnala)
            segnala(Segnalazione{operazione, testo, Gravita::Errore});
    };
    const auto nonRipristinato = [&](const QString& motivo) {
        segnalaErrore(QStringLiteral("Il file \"%1\" non è stato ripristinato: %2")
                          .arg(QDir::toNativeSeparators(percorsoBackup), motivo));
    };
    if (StessoFile(databasePath, percorsoBackup)) {
        nonRipristinato(QStringLiteral("è il database in uso."));
        return SQLITE_MISUSE;
    }
    const std::unique_ptr<LibreriaSqlite> libreria = CaricaSqlite(segnala, operazione);
    if (!libreria)
        return 1;
    const SqliteApi& api = libreria->api();

    // First the checked copy of the backup beside the database, under a temporary name: the
    // backup may be the copy that the steps below overwrite (a restore undone).
    CopiaTemporanea nuovo(api, databasePath);
    ContenutoDatabase conteggio;
    QString motivo;
    sqlite3* sorgente = nullptr;
    CopiaPrivata privata;
    int rc = apriCopia(api, privata, percorsoBackup, &sorgente, &motivo);
    if (rc == SQLITE_OK) {
        {
            Connessione c(api, sorgente, nessuno, QString(), percorsoBackup);
            rc = EsaminaDatabase(c, &conteggio, &motivo);
        }
        if (rc == SQLITE_OK)
            rc = nuovo.scrivi(
                sorgente,
                [](Connessione& copia, QString* errore) {
                    // The online backup keeps the source's journal mode: a backup in WAL mode is
                    // restored in the mode of the shipped file, which leaves nothing beside it.
                    if (int modo = copia.interroga("PRAGMA journal_mode=DELETE", [](const Riga&) {})) {
                        *errore = QString::fromUtf8(copia.api().errmsg(copia.db()));
                        return modo;
                    }
                    return EsaminaDatabase(copia, nullptr, errore);
                },
                &motivo);
        api.close(sorgente);
    }
    if (rc != SQLITE_OK) {
        nonRipristinato(motivo);
        return rc;
    }

    if ((rc = mettiDaParte(api, databasePath, &motivo)) != SQLITE_OK ||
        (rc = nuovo.sostituisci(&motivo)) != SQLITE_OK) {
        segnalaErrore(QStringLiteral("Il ripristino non è riuscito e il database in uso non è cambiato: %1")
                          .arg(motivo));
        return rc;
    }
    if (contenuto)
        *contenuto = conteggio;
    return 0;
}

} // namespace orvane
