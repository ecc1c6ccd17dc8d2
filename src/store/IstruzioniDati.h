#pragma once

// Statements on DATI_RACCOLTA and DATI_VALUTAZIONE that other operations run on the connection
// and in the transaction they already hold, so that a collection or an assessment and its data
// always change together. Neither table is in the shipped file: until one is created these
// statements find nothing to do and succeed, and files that never had data are not touched.

#include "DatiRaccolta.h"
#include "DatiValutazione.h"
#include "OperazioneStore.h"

namespace orvane::istruzioni {

// Whether the file has table `nome` (a name of the program's own), in `esiste`. Returns 0 or
// the status of the failed question.
int TabellaEsiste(Connessione& c, const char* nome, bool& esiste);

int CreaTabellaDatiRaccolta(Connessione& c);
int CreaTabellaDatiValutazione(Connessione& c);

// The row of a deleted collection.
int EliminaDatiRaccolta(Connessione& c, int idRaccolta);

// The assessment's row: written in place of any it had (creating the table when there is
// something to write; empty data delete the row instead), deleted, moved to the id a save gave
// the edited assessment, copied to a duplicate.
int ScriviDatiValutazione(Connessione& c, int idQuestionario, const DatiValutazione& dati);
int EliminaDatiValutazione(Connessione& c, int idQuestionario);
int EliminaDatiValutazioniRaccolta(Connessione& c, int idRaccolta);
int SpostaDatiValutazione(Connessione& c, int sostituito, int nuovoId);
int CopiaDatiValutazione(Connessione& c, int originale, int copia);

} // namespace orvane::istruzioni
