#pragma once

// Statements on the improvement measures (table MISURE) that other operations run on the
// connection and in the transaction they already hold, so that an assessment and its measures
// always change together.
//
// The table is not part of the shipped database: it is created on first use. Until then these
// statements find nothing to do and succeed, so files that never had a measure are not touched.

#include "OperazioneStore.h"

namespace orvane::istruzioni {

// Whether the file has the table, in `esiste`. Returns 0, or the status of the failed question,
// so that a caller never takes "could not tell" for "there are none" and goes on without them.
int TabellaMisureEsiste(Connessione& c, bool& esiste);

// CREATE TABLE IF NOT EXISTS; the file's user_version stays as it is.
int CreaTabellaMisure(Connessione& c);

// After a save has inserted assessment `nuovoId` in place of `sostituito` (0 for a new one): its
// measures follow it to the new id. Rows left under the new id by a program that deleted an
// assessment without knowing of its measures belong to no assessment of this one, and go first.
int SpostaMisure(Connessione& c, int sostituito, int nuovoId);

// After `copia` has been inserted as a copy of assessment `originale`: copies of the original's
// measures become the copy's (after rows left under the copy's id by another program have gone).
int CopiaMisure(Connessione& c, int originale, int copia);

// The measures of one assessment, and of every assessment of a collection (to be run while its
// membership rows still name them).
int EliminaMisure(Connessione& c, int idQuestionario);
int EliminaMisureRaccolta(Connessione& c, int idRaccolta);

} // namespace orvane::istruzioni
