#pragma once

// Saving a record as a stored assessment, and the agent links the wizard works on.
// Results as for every store operation: 0 on success, 1 when the library could not be bound,
// otherwise the SQLite status of the failure, which has been reported through `segnala`.

#include "AssessmentData.h"
#include "DatiValutazione.h"
#include "Segnalazione.h"

#include <QString>

namespace orvane {

// Stores `dati` as a new assessment of the collection: the QUESTIONARIO row (Nome `nome`,
// DataCompilazione the tick count as decimal text, the texts bound as typed, the reals with two
// decimals), its membership of the collection, the working agent links (idQuestionario 0)
// moved to the new id, and its revision 0. All in one transaction: on any failure nothing changes. `nuovoId`,
// when given, receives the new row's id (0 when nothing was stored).
int CreaNuovoQuestionario(const Segnalatore& segnala, const QString& databasePath, const QString& nome,
                          qint32 tick, const AssessmentData& dati, int idRaccolta, int* nuovoId = nullptr);

// Saving at the end of the wizard. For an edited assessment (idModificato not 0) the new row is
// the next revision (REVISIONI, Revisioni.h) and the old row stays, read-only, as the earlier
// version: only its membership goes, while its agent links, improvement measures and data stay
// with it and the new row starts from copies of its measures and data. All in one transaction,
// so a failure leaves the edited assessment exactly as it was stored. `motivo` is the reason
// of the revision ("Prima emissione" when a new assessment is given none). Its data (DATI_VALUTAZIONE) move
// with it; when `datiValutazione` is given, those take their place (empty ones delete the row). The name is
// "ValutazioneCompilata d/m/yyyy-h:m" of the current UTC time, DataCompilazione the current tick
// count (both from Orologio.h). Binding failures are reported under "CreaNuovoQuestionario".
int SalvaValutazione(const Segnalatore& segnala, const QString& databasePath, const AssessmentData& dati,
                     int idModificato, int idRaccolta, int* nuovoId = nullptr,
                     const DatiValutazione* datiValutazione = nullptr, const QString& motivo = {});

// Deletes every agent link of the assessment (id 0: the working links of the wizard). Returns 0
// when done (not SQLite's step status), or the status of the failure.
int EliminaLinkABDalQuestionario(const Segnalatore& segnala, const QString& databasePath, int idQuestionario);

// Copies the agent links of a stored assessment to the working id 0, where the wizard edits
// them. Returns 0 when done, or the status of the failure.
int CopiaLinkABSulLavoro(const Segnalatore& segnala, const QString& databasePath, int idQuestionario);

} // namespace orvane
