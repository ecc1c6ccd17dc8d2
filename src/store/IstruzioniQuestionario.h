#pragma once

// Statements shared by the deletion and the saving of an assessment, run on a connection the
// caller already holds (and, normally, inside its transaction).

#include "OperazioneStore.h"

namespace orvane::istruzioni {

// The assessment's QUESTIONARIO row, its memberships and its agent links. 0 or the SQLite
// status of the first failing statement (reported).
int EliminaQuestionario(Connessione& c, int idQuestionario);

// The assessment's agent links only.
int EliminaLinkAB(Connessione& c, int idQuestionario);

} // namespace orvane::istruzioni
