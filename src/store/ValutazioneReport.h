#pragma once

// What the report of one stored assessment needs from the database, read in one store
// operation: the record, its name, its collection's name and every agent attached to it.

#include "AssessmentData.h"
#include "Segnalazione.h"

#include <QList>
#include <QString>

namespace orvane {

struct AgenteCollegato
{
    int fdr = 0;                 // FdrCode of the source
    int tipo = 0;                // AgentType of the link
    QString nome;                // through ConvertiNomeAgente
    bool soloElenco2008 = false; // of the 2008 list, not of the list in force (ElencoVigente.h)
    bool operator==(const AgenteCollegato&) const = default;
};

struct ValutazioneReport
{
    int esito = 0;        // as every store operation: 0 when everything was read
    bool trovata = false; // a QUESTIONARIO row has the id
    AssessmentData dati;  // as FromRecordToStruct reads it
    QString nome;         // QUESTIONARIO.Nome, "ValutazioneCompilata d/m/yyyy-h:m"
    QString nomeRaccolta; // the name typed for its collection, the generated one when none was
    // The links of the assessment whose agent is in the catalogue, in the order they were
    // made: the same agents ContaABPerFDR counts and TrovaABPerFDRETipo lists.
    QList<AgenteCollegato> agenti;
};

// Reads the assessment `idQuestionario`. A query that fails is reported through `segnala`
// and gives its status as `esito`, so that a report is never made from half the data.
ValutazioneReport LeggiValutazioneReport(const Segnalatore& segnala, const QString& databasePath,
                                         int idQuestionario);

} // namespace orvane
