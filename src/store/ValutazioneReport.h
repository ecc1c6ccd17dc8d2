#pragma once

// What the report of one stored assessment needs from the database, read in one store
// operation: the record, its name, its collection's name and every agent attached to it.

#include "AssessmentData.h"
#include "DatiRaccolta.h"
#include "DatiValutazione.h"
#include "Revisioni.h"
#include "Segnalazione.h"

#include <QList>
#include <QString>

namespace orvane {

struct AgenteCollegato
{
    int fdr = 0;                 // FdrCode of the source
    int tipo = 0;                // AgentType of the link
    QString nome;                // through ConvertiNomeAgente
    int gruppo = 0;              // AGENTIBIOLOGICI.Danno, the agent's hazard group
    QString note;                // AGENTIBIOLOGICI.Note, the marks of the official list ("(**),V,D")
    bool soloElenco2008 = false; // of the 2008 list, not of the list in force (ElencoVigente.h)
    bool operator==(const AgenteCollegato&) const = default;
};

struct ValutazioneReport
{
    int esito = 0;                   // as every store operation: 0 when everything was read
    bool trovata = false;            // a QUESTIONARIO row has the id
    AssessmentData dati;             // as FromRecordToStruct reads it
    QString nome;                    // QUESTIONARIO.Nome, "ValutazioneCompilata d/m/yyyy-h:m"
    QString nomeRaccolta;            // the name typed for its collection, the generated one when none was
    int idRaccolta = 0;              // the collection it belongs to
    DatiRaccolta datiRaccolta;       // its collection's production unit and people, when given
    DatiValutazione datiValutazione; // exposed workers and phases, when given
    Revisione revisione;             // its revision (revision 0 of unknown date when none)
    int revisioneSuccessiva = 0;     // for an earlier version, the number of the one that replaced it
    // The links of the assessment whose agent is in the catalogue, in the order they were
    // made: the same agents ContaABPerFDR counts and TrovaABPerFDRETipo lists.
    QList<AgenteCollegato> agenti;
};

// Reads the assessment `idQuestionario`. A query that fails is reported through `segnala`
// and gives its status as `esito`, so that a report is never made from half the data.
ValutazioneReport LeggiValutazioneReport(const Segnalatore& segnala, const QString& databasePath,
                                         int idQuestionario);

} // namespace orvane
