/*
 * Decides whether a folder can take the installation. The checks run in a fixed order: the path
 * itself, existence, creation with the user's consent, then whether files can be written. The
 * first that fails ends the call with false, so the write check runs on a folder that exists.
 */
#include "VerificaCartella.h"

#include "CartellaInstallazione.h"
#include "MessageBox.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

bool VerificaCartella(QWidget* finestra, const QString& percorso)
{
    const QString motivo = MotivoCartellaNonAdatta(percorso);
    if (!motivo.isEmpty()) {
        MostraMessaggio(finestra, motivo, percorso, Pulsanti::Ok, Icona::Errore);
        return false;
    }
    if (!QFileInfo(percorso).isDir()) {
        // No and Annulla both end here, before any level is created.
        if (MostraMessaggio(finestra,
                            QStringLiteral("La directory specificata non esiste. Creare la directory?"),
                            percorso, Pulsanti::SiNoAnnulla, Icona::Nessuna) != Risposta::Si)
            return false;
        if (const auto fallito = CreaLivelliMancanti(percorso)) {
            MostraMessaggio(finestra, QStringLiteral("Errore. Impossibile creare la directory!"), *fallito,
                            Pulsanti::Ok, Icona::Errore);
            return false;
        }
    }
    // A folder that takes no files would end the installation at its first file, the log.
    if (const QString scrittura = MotivoCartellaNonScrivibile(percorso); !scrittura.isEmpty()) {
        MostraMessaggio(finestra, scrittura, percorso, Pulsanti::Ok, Icona::Errore);
        return false;
    }
    return true;
}

} // namespace orvane
