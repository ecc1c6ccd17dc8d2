/*
 * Backs up the open database by way of a temporary copy that must pass its checks before it takes
 * the destination's place. CopiaTemporanea does the writing and the renaming; the code here
 * supplies the check and turns a failure into one reported message.
 */
#include "BackupDatabase.h"

#include "CopiaDatabase.h"
#include "EsameDatabase.h"
#include "OperazioneStore.h"
#include "StessoFile.h"

#include <QDir>

namespace orvane {

int BackupDatabase(const Segnalatore& segnala, const QString& databasePath, const QString& percorsoBackup,
                   ContenutoDatabase* contenuto)
{
    const QString operazione = QStringLiteral("BackupDatabase");
    // Tested before anything is opened, because the final rename would otherwise replace the
    // database in use.
    if (StessoFile(databasePath, percorsoBackup)) {
        if (segnala)
            segnala(Segnalazione{operazione,
                                 QStringLiteral("Il backup non può essere scritto sul database in uso."),
                                 Gravita::Errore});
        return SQLITE_MISUSE;
    }
    return EseguiOperazione(segnala, databasePath, operazione, [&](Connessione& c) {
        ContenutoDatabase conteggio;
        // Runs on the finished copy, not on the source, so the counts describe what the backup
        // file really holds.
        const auto controllo = [&](Connessione& copia, QString* errore) {
            if (int rc = ControllaIntegrita(copia, errore))
                return rc;
            return ContaContenuto(copia, &conteggio, errore);
        };
        CopiaTemporanea copia(c.api(), percorsoBackup);
        QString errore;
        int rc = copia.scrivi(c.db(), controllo, &errore);
        if (rc == SQLITE_OK)
            rc = copia.sostituisci(&errore);
        if (rc != SQLITE_OK) {
            c.segnala(QStringLiteral("Il backup in \"%1\" non è riuscito: %2")
                          .arg(QDir::toNativeSeparators(percorsoBackup), errore));
            return rc;
        }
        // The caller's counts are filled only after the rename, so a failed backup leaves them
        // untouched.
        if (contenuto)
            *contenuto = conteggio;
        return 0;
    });
}

} // namespace orvane
