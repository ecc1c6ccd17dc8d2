#pragma once

// The data of the production unit a collection assesses (table DATI_RACCOLTA): the company, its
// address, the employer and the people the assessment document must name, and the date the
// workers' safety representative was consulted. One row per collection, keyed by its id.
//
// The shipped database has no DATI_RACCOLTA table: the first save creates it (CREATE TABLE IF NOT
// EXISTS), as the first measure creates MISURE. Until then every collection simply has no data.
// Deleting a collection deletes its row (IstruzioniDati.h); a backup copies the table with the
// rest of the file.
//
// Results as for every store operation: 0 on success, 1 when the library could not be bound,
// otherwise the SQLite status of the failure, which has been reported through `segnala`.

#include "Segnalazione.h"

#include <QString>

namespace orvane {

struct DatiRaccolta
{
    QString RagioneSociale;
    QString Indirizzo;
    QString DatoreLavoro;
    QString RSPP;
    QString MedicoCompetente;
    QString RLS;
    QString DataConsultazioneRLS; // ISO date "yyyy-mm-dd", or empty when not given

    bool vuoti() const;
    bool operator==(const DatiRaccolta&) const = default;
};

// Input limit of each text, in characters.
inline constexpr int MaxCaratteriDatoRaccolta = 255;

struct LetturaDatiRaccolta
{
    int esito = 0;
    DatiRaccolta dati; // empty when the collection has none yet
};

// The data of collection `idRaccolta`; empty when none were saved or the table does not exist.
LetturaDatiRaccolta LeggiDatiRaccolta(const Segnalatore& segnala, const QString& databasePath,
                                      int idRaccolta);

// Stores the data of collection `idRaccolta` in place of what it had, creating the table on first
// use. A collection that is no longer in the file gets no data: that is reported. A date that is
// not an ISO date ("yyyy-mm-dd" of a real day) is refused and reported, and nothing is written.
int SalvaDatiRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta,
                      const DatiRaccolta& dati);

} // namespace orvane
