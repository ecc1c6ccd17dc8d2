#pragma once

// A copy of a stored assessment, with every answer and every agent link, as a new assessment of
// a collection. Results as for every store operation: 0 on success, 1 when the library could not
// be bound, otherwise the SQLite status of the failure, which has been reported through
// `segnala` (with SQLite's own text).

#include "Segnalazione.h"

#include <QString>

namespace orvane {

// Copies the assessment `idQuestionario` into the collection `idRaccolta` (its own or another):
// a new QUESTIONARIO row equal to the original in every column but `_id`, `Nome` (a generated
// "ValutazioneCompilata d/m/yyyy-h:m" of the current UTC time, as a new assessment gets) and
// `DataCompilazione` (the current tick count), its membership of the collection, and a copy of
// every row that belongs to the original (its agent links, its improvement measures and its data). All in one
// transaction: on any failure nothing of the copy remains. `nuovoId`, when given, receives the copy's id (0
// when nothing was stored). An assessment or a collection that no longer exists is reported.
int DuplicaValutazione(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                       int idRaccolta, int* nuovoId = nullptr);

} // namespace orvane
