#include "CaricaValutazione.h"
#include "OperazioneStore.h"
#include "RigaQuestionario.h"
#include "Testi.h"
#include "TestoSql.h"

namespace orvane {

namespace {

constexpr int ColonneQuestionario = 88;

void copiaInteri(const Riga& r, int& colonna, int* campi, int quanti)
{
    for (int i = 0; i < quanti; ++i)
        campi[i] = r.intero(colonna++);
}

} // namespace

bool RigaInRecord(const Riga& r, AssessmentData& dati)
{
    // A row of another shape would put numbers into the wrong fields: better nothing.
    if (r.colonne() < ColonneQuestionario)
        return false;
    AssessmentData letto = dati;
    letto.Ambulatorio = ARecord(TagliaCaratteri(r.testo(3), MaxCaratteriAmbulatorio));
    letto.Mansione = ARecord(TagliaCaratteri(r.testo(4), MaxCaratteriMansione));
    letto.Note = ARecord(TagliaCaratteri(r.testo(5), MaxCaratteriNote));
    int colonna = 6;
    copiaInteri(r, colonna, letto.FDR_Check, NumeroFontiRischio);
    copiaInteri(r, colonna, letto.FDR_D_Sel, NumeroFontiRischio);
    copiaInteri(r, colonna, letto.FDR_C_Sel, NumeroFontiRischio);
    letto.F1_Sel = r.intero(colonna++);
    letto.F2_Sel = r.intero(colonna++);
    copiaInteri(r, colonna, letto.F3_Check, NumeroRequisitiF3);
    copiaInteri(r, colonna, letto.F3_Sel, NumeroRequisitiF3);
    copiaInteri(r, colonna, letto.F4_Check, NumeroProcedureF4);
    copiaInteri(r, colonna, letto.F4_Sel, NumeroProcedureF4);
    copiaInteri(r, colonna, letto.F5_Check, NumeroDpiF5);
    copiaInteri(r, colonna, letto.F5_Sel, NumeroDpiF5);
    letto.F6_Sel = r.intero(colonna++); // 79
    for (int i = 0; i < NumeroFattori; ++i)
        letto.F_Value[i] = r.reale(colonna++);
    letto.MaxRisk = r.reale(colonna++);    // 86
    letto.RiskRange = r.intero(colonna++); // 87
    dati = letto;
    return true;
}

int FromRecordToStruct(const Segnalatore& segnala, const QString& databasePath, AssessmentData& dati,
                       int idQuestionario, bool* trovata)
{
    bool letta = false;
    AssessmentData letto = dati;
    const int esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("FromRecordToStruct"), [&](Connessione& c) {
            return c.interroga(ConNumeri("SELECT * FROM QUESTIONARIO WHERE _id=%d", {idQuestionario}),
                               [&](const Riga& r) {
                                   if (!letta)
                                       letta = RigaInRecord(r, letto);
                               });
        });
    // Only a whole row read to the end of its query replaces the record: a failure half-way
    // must not leave the caller with answers of which it cannot tell where they came from.
    if (esito == 0 && letta)
        dati = letto;
    if (trovata)
        *trovata = esito == 0 && letta;
    return esito;
}

} // namespace orvane
