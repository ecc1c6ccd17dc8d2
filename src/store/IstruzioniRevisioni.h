#pragma once

// Statements on REVISIONI run by the save and the deletions on the connection and in the
// transaction they already hold. Defined in Revisioni.cpp, beside the operations on the table.

#include "OperazioneStore.h"
#include "Revisioni.h"

namespace orvane::istruzioni {

int CreaTabellaRevisioni(Connessione& c);

// The row of `id` into `r` (revision 0 of unknown date when it has none); `trovata` says whether
// it had one.
int LeggiRevisione(Connessione& c, int id, Revisione& r, bool* trovata = nullptr);

// Writes the revision row of a newly saved version.
int ScriviRevisione(Connessione& c, const Revisione& r);

// Every earlier version of `id`: their QUESTIONARIO rows, agent links, measures, data and
// revision rows, and the revision row of `id` itself. For the deletion of an assessment.
int EliminaVersioni(Connessione& c, int id);

// The same for every assessment of the collection (to be run while its membership rows still
// name them).
int EliminaVersioniRaccolta(Connessione& c, int idRaccolta);

} // namespace orvane::istruzioni
