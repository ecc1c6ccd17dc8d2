#pragma once

// Reading a QUESTIONARIO row, for the store operations that load an assessment. No
// RigaQuestionario.cpp: RigaInRecord is defined in CaricaValutazione.cpp, beside its first user.

#include "AssessmentData.h"
#include "OperazioneStore.h"

namespace orvane {

// Copies the row of "SELECT * FROM QUESTIONARIO" into `dati`, column by position (see
// FromRecordToStruct). False, with `dati` unchanged, for a row with fewer columns than the
// table has.
bool RigaInRecord(const Riga& riga, AssessmentData& dati);

} // namespace orvane
