#pragma once

#include "AssessmentData.h"
#include "DatiValutazione.h"

class QWidget;

namespace orvane {

// The working record: the assessment being entered in the wizard, kept for the life of the
// process. It starts in the clear state; each wizard launch prepares it again.
AssessmentData& RecordDiLavoro();

// The exposed workers and phases of the assessment being entered (DATI_VALUTAZIONE), beside the
// working record: read with a stored assessment, cleared with the record by Azzera, otherwise
// kept from the last entry as the record is; Finish saves them with the assessment.
DatiValutazione& DatiDiLavoro();

// The collection into which the assessment being entered will be saved; set at every launch.
int CurrentCollectionId();

// Enters a new assessment (idValutazione 0) or changes a stored one, of the collection
// idRaccolta, in the modal wizard over `finestra`, on the program's files (AppContext):
// 1. the working agent links (assessment id 0) are removed;
// 2. the working record is prepared: for a stored assessment loaded from the database and its
//    agent links copied to the working id, and its workers and phases read; for a new one cleared when the
//    option Azzera is set, otherwise read from the working copy in the settings file;
// 3. the wizard runs; Finish on its last page saves the assessment;
// 4. however it closed, the working copy is written to the settings file.
// When a preparation step fails the store has reported why and the wizard does not open:
// saving over stale answers or without the assessment's agents would replace the stored one.
// Always returns 0; the caller refreshes the collection's branch afterwards.
int CompilaValutazione(QWidget* finestra, int idRaccolta, int idValutazione);

} // namespace orvane
