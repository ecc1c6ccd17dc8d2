#pragma once

// Store operations on the improvement measures of an assessment (table MISURE). Each one is one
// store operation and, where it writes, one transaction; every text is a bound parameter.
//
// The shipped database has no MISURE table: the first measure stored creates it (CREATE TABLE
// IF NOT EXISTS), and the file's user_version stays 1. Until then the assessment simply has no
// measures. Saving and deleting assessments carry their measures along (IstruzioniMisure.h).
//
// Results as for every store operation: 0 on success, 1 when the library could not be bound,
// otherwise the SQLite status of the failure, which has been reported through `segnala`.

#include "Misura.h"
#include "Segnalazione.h"

#include <QString>

#include <vector>

namespace orvane {

struct ElencoMisure
{
    int esito = 0;
    std::vector<Misura> misure; // in the order they were stored
};

// The measures of the assessment; none when the file has no MISURE table yet. A failed read is
// reported and gives a non-zero esito, never an empty list that would read as "none planned".
ElencoMisure ElencaMisure(const Segnalatore& segnala, const QString& databasePath, int idQuestionario);

// Stores a new measure of assessment `misura.idQuestionario` (its id is ignored); `nuovoId`, when
// given, receives the new row's id (0 when nothing was stored). An assessment that is no longer
// in the file gets no measure: that is reported.
int CreaMisura(const Segnalatore& segnala, const QString& databasePath, const Misura& misura,
               int* nuovoId = nullptr);

// Rewrites the measure `misura.id` with every field of `misura` but its id and its assessment.
// A measure that is no longer in the file is reported, not silently recreated.
int ModificaMisura(const Segnalatore& segnala, const QString& databasePath, const Misura& misura);

// Deletes one measure; one that is already gone leaves nothing to do.
int EliminaMisura(const Segnalatore& segnala, const QString& databasePath, int idMisura);

} // namespace orvane
