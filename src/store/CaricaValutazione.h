#pragma once

// Loading a stored assessment into a record.
// Results as for every store operation: 0 on success, 1 when the library could not be bound,
// otherwise the SQLite status of the failure, which has been reported through `segnala`.

#include "AssessmentData.h"
#include "Segnalazione.h"

#include <QString>

namespace orvane {

// Copies the QUESTIONARIO row `idQuestionario` into `dati`, column by position: the three
// texts (decoded as UTF-8, or as Windows-1252 when they are not valid UTF-8; cut to 127, 127
// and 255 characters), the answers, the factor values, MaxRisk and RiskRange. NULL numbers read
// as 0 and a NULL text as empty. When no row has the id, or the database could not be read,
// `dati` stays exactly as it was. A read failure is reported and returned; no row with the id is
// not a failure (result 0, nothing reported), which `trovata`, when given, tells apart: true
// only when a row was copied into `dati`.
int FromRecordToStruct(const Segnalatore& segnala, const QString& databasePath, AssessmentData& dati,
                       int idQuestionario, bool* trovata = nullptr);

} // namespace orvane
