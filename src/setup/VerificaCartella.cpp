/*
 * Decides with the user whether a folder can be installed into: first its suitability, then its
 * existence, then the offer to create it. Each box carries the path concerned as its caption.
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
    if (QFileInfo(percorso).isDir())
        return true;
    // Any answer other than Si counts as a refusal, and no further box follows.
    if (MostraMessaggio(finestra, QStringLiteral("La directory specificata non esiste. Creare la directory?"),
                        percorso, Pulsanti::SiNoAnnulla, Icona::Nessuna) != Risposta::Si)
        return false;
    // `*fallito` is the level that could not be made, which may be a parent of `percorso`.
    if (const auto fallito = CreaLivelliMancanti(percorso)) {
        MostraMessaggio(finestra, QStringLiteral("Errore. Impossibile creare la directory!"), *fallito,
                        Pulsanti::Ok, Icona::Errore);
        return false;
    }
    return true;
}

} // namespace orvane
