/*
 * Saves an assessment as a new QUESTIONARIO row together with its membership, agent links,
 * measures, data and revision. CreaNuovoQuestionario and SalvaValutazione both end in `salva`,
 * which does all of it in one transaction; an id to replace makes the new row the next revision of
 * that one. Work not yet saved is kept under idQuestionario 0, and a save gives its agent links
 * the new id. The links of an edited version are not copied by the save, so CopiaLinkABSulLavoro
 * has to put them under 0 beforehand.
 */
#include "SalvaValutazione.h"
#include "IdRighe.h"
#include "IstruzioniDati.h"
#include "IstruzioniMisure.h"
#include "IstruzioniQuestionario.h"
#include "IstruzioniRevisioni.h"
#include "OperazioneStore.h"
#include "Orologio.h"
#include "RiskComputation.h"
#include "Testi.h"
#include "TestoSql.h"

namespace orvane {

namespace {

// Column names and values of the row, the numbers as quoted decimal literals (integers as
// "%d", reals as "%.2f" in the C locale), which the column types turn back into numbers.
class Inserimento
{
public:
    void intero(const char* colonna, int valore)
    {
        aggiungi(colonna, "'" + QByteArray::number(valore) + "'");
    }
    // Expands an array into numbered columns: base "F3_Sel" with `quanti` 3 gives F3_Sel_0,
    // F3_Sel_1 and F3_Sel_2. `valori` must hold at least `quanti` elements.
    void interi(const char* base, const int* valori, int quanti)
    {
        for (int i = 0; i < quanti; ++i)
            intero((QByteArray(base) + '_' + QByteArray::number(i)).constData(), valori[i]);
    }
    // Two decimals are all that is kept: 3.14159 is stored from the literal '3.14'.
    void reale(const char* colonna, double valore)
    {
        aggiungi(colonna, "'" + QByteArray::fromStdString(FormattaDecimali(valore, 2)) + "'");
    }
    // Each call adds one placeholder, and values are bound by position, so the order of these
    // calls must match the list of values given when the statement is run.
    void parametro(const char* colonna) { aggiungi(colonna, "?"); }
    // The literal goes into the statement as it stands, quotes included, so text typed by the user
    // belongs in `parametro` instead.
    void testo(const char* colonna, const QByteArray& letterale) { aggiungi(colonna, letterale); }

    // With Nome as a parameter and F1_Sel equal to 2, the result is INSERT INTO QUESTIONARIO
    // (Nome,F1_Sel) VALUES (?,'2').
    QByteArray sql() const
    {
        return "INSERT INTO QUESTIONARIO (" + m_colonne + ") VALUES (" + m_valori + ")";
    }

private:
    // Both lists grow only here, one entry each per call, which keeps every value at the position
    // of its column.
    void aggiungi(const char* colonna, const QByteArray& valore)
    {
        if (!m_colonne.isEmpty()) {
            m_colonne += ',';
            m_valori += ',';
        }
        m_colonne += colonna;
        m_valori += valore;
    }
    QByteArray m_colonne, m_valori;
};

// The text has four placeholders, in the order Nome, Ambulatorio, Mansione, Note; `salva` binds
// its values in that same order. A parameter added or moved here needs the same change there.
QByteArray istruzioneInserimento(qint32 tick, const AssessmentData& d)
{
    Inserimento ins;
    ins.parametro("Nome");
    ins.testo("DataCompilazione", "'" + QByteArray::number(tick) + "'");
    ins.parametro("Ambulatorio");
    ins.parametro("Mansione");
    ins.parametro("Note");
    ins.interi("FDR_Check", d.FDR_Check, NumeroFontiRischio);
    ins.interi("FDR_D_Sel", d.FDR_D_Sel, NumeroFontiRischio);
    ins.interi("FDR_C_Sel", d.FDR_C_Sel, NumeroFontiRischio);
    ins.intero("F1_Sel", d.F1_Sel);
    ins.intero("F2_Sel", d.F2_Sel);
    ins.interi("F3_Check", d.F3_Check, NumeroRequisitiF3);
    ins.interi("F3_Sel", d.F3_Sel, NumeroRequisitiF3);
    ins.interi("F4_Check", d.F4_Check, NumeroProcedureF4);
    ins.interi("F4_Sel", d.F4_Sel, NumeroProcedureF4);
    ins.interi("F5_Check", d.F5_Check, NumeroDpiF5);
    ins.interi("F5_Sel", d.F5_Sel, NumeroDpiF5);
    ins.intero("F6_Sel", d.F6_Sel);
    for (int i = 0; i < NumeroFattori; ++i)
        ins.reale(("F_Value_" + QByteArray::number(i)).constData(), d.F_Value[i]);
    ins.reale("MaxRisk", d.MaxRisk);
    ins.intero("RiskRange", d.RiskRange);
    return ins.sql();
}

// Everything a save changes, on one connection in one transaction.
int salva(const Segnalatore& segnala, const QString& databasePath, const QString& nome, qint32 tick,
          const AssessmentData& dati, int idRaccolta, int idDaSostituire,
          const DatiValutazione* datiValutazione, const QString& motivo, int* nuovoId)
{
    // Read before the database is opened, so that time spent opening it or waiting for it does not
    // shift the date of the revision.
    const QDateTime istanteSalvataggio = AdessoUtc();
    int id = 0;
    const int esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("CreaNuovoQuestionario"), [&](Connessione& c) {
            return c.inTransazione([&] {
                // The edited version stays, read-only, as the earlier revision: only its
                // membership goes, so that the collection lists the version in force.
                Revisione precedente;
                // An id of 0 means a first issue: `precedente` then stays at its defaults and no
                // existing assessment is touched.
                if (idDaSostituire != 0) {
                    bool trovata = false;
                    if (int rc = istruzioni::LeggiRevisione(c, idDaSostituire, precedente, &trovata))
                        return rc;
                    if (!trovata) {
                        // Saved before revisions were kept: revision 0, of the time its name holds.
                        QString nomePrecedente;
                        if (int rc = c.interroga(
                                ConNumeri("SELECT Nome FROM QUESTIONARIO WHERE _id=%d", {idDaSostituire}),
                                [&](const Riga& r) { nomePrecedente = r.testo(0); }))
                            return rc;
                        // LeggiRevisione has already put the id in `precedente` and left Numero at
                        // 0, so only the date and the collection are missing. Writing the row now
                        // lets the older version show its date in the history.
                        precedente.Data = TempoDelNomeCompilato(nomePrecedente);
                        precedente.idLibretto = idRaccolta;
                        if (int rc = istruzioni::ScriviRevisione(c, precedente))
                            return rc;
                    }
                    // Matches on the assessment alone, so the old version leaves every collection
                    // it is in, while the new one joins only `idRaccolta`.
                    if (int rc = c.esegui(
                            ConNumeri("DELETE FROM LINK_QUESTIONARIO_LIBRETTO WHERE (idQuestionario=%d)",
                                      {idDaSostituire})))
                        return rc;
                }
                if (int rc = c.esegui(
                        istruzioneInserimento(tick, dati),
                        {nome, DaRecord(dati.Ambulatorio), DaRecord(dati.Mansione), DaRecord(dati.Note)}))
                    return rc;
                // Must be read straight after the insert into QUESTIONARIO: the insert into
                // LINK_QUESTIONARIO_LIBRETTO below would change the last inserted id.
                const qint64 nuovo = c.ultimoIdInserito();
                // Comes before the id is written to other tables or narrowed to int, as the calls
                // below do with int(nuovo).
                if (int rc = ControllaIdNuovo(c, nuovo))
                    return rc;
                if (int rc = c.esegui(ConNumeri("INSERT INTO LINK_QUESTIONARIO_LIBRETTO"
                                                "(idLibretto,idQuestionario) VALUES "
                                                "('%d','%d');",
                                                {idRaccolta, nuovo})))
                    return rc;
                // Takes every agent link of the unsaved work, for a new assessment and an edited
                // one alike. None remains under 0 afterwards, so the next assessment does not
                // inherit them.
                if (int rc = c.esegui(ConNumeri("UPDATE LINK_AB_CHECHED SET "
                                                "idQuestionario='%d' WHERE "
                                                "idQuestionario='%d';",
                                                {nuovo, 0})))
                    return rc;
                // The new version starts from the measures and data of the one it replaces, which
                // keeps its own; those the wizard edited take the place of the data.
                if (idDaSostituire != 0) {
                    if (int rc = istruzioni::CopiaMisure(c, idDaSostituire, int(nuovo)))
                        return rc;
                    if (int rc = istruzioni::CopiaDatiValutazione(c, idDaSostituire, int(nuovo)))
                        return rc;
                } else {
                    // A first issue has no version to copy from, so the measures entered under 0
                    // are moved to the new id, and the data after them.
                    if (int rc = istruzioni::SpostaMisure(c, 0, int(nuovo)))
                        return rc;
                    if (int rc = istruzioni::SpostaDatiValutazione(c, 0, int(nuovo)))
                        return rc;
                }
                // Has to follow the copy or move above, so that the edited data is what remains. A
                // null pointer keeps what the copy or move brought.
                if (datiValutazione) {
                    if (int rc = istruzioni::ScriviDatiValutazione(c, int(nuovo), *datiValutazione))
                        return rc;
                }
                Revisione revisione;
                revisione.idQuestionario = int(nuovo);
                revisione.idPrecedente = idDaSostituire;
                // Replacing revision 2 gives 3, replacing a version that had no REVISIONI row
                // gives 1, and a first issue gets 0.
                revisione.Numero = idDaSostituire != 0 ? precedente.Numero + 1 : 0;
                revisione.Data = istanteSalvataggio;
                // The default reason is only for a first issue; an edit saved with a blank reason
                // keeps it blank.
                revisione.Motivo = motivo.trimmed().isEmpty() && idDaSostituire == 0
                                       ? QStringLiteral("Prima emissione")
                                       : motivo.trimmed();
                revisione.idLibretto = idRaccolta;
                if (int rc = istruzioni::ScriviRevisione(c, revisione))
                    return rc;
                id = int(nuovo);
                return 0;
            });
        });
    // Decided on the outcome of the whole operation: `id` may already be set when the transaction
    // fails to complete, and the caller must then get 0, not the id of a row that was undone.
    if (nuovoId)
        *nuovoId = esito == 0 ? id : 0;
    return esito;
}

} // namespace

// Passes no id to replace, no edited data and no reason, so the row is always a revision 0 with
// the reason "Prima emissione".
int CreaNuovoQuestionario(const Segnalatore& segnala, const QString& databasePath, const QString& nome,
                          qint32 tick, const AssessmentData& dati, int idRaccolta, int* nuovoId)
{
    return salva(segnala, databasePath, nome, tick, dati, idRaccolta, 0, nullptr, {}, nuovoId);
}

// With `idModificato` 0 this saves a first issue under a generated name and tick. Otherwise the
// edited id becomes the earlier version, and the caller should go on with the id returned in
// `nuovoId`.
int SalvaValutazione(const Segnalatore& segnala, const QString& databasePath, const AssessmentData& dati,
                     int idModificato, int idRaccolta, int* nuovoId, const DatiValutazione* datiValutazione,
                     const QString& motivo)
{
    const QString nome = NomeValutazioneCompilata(AdessoUtc());
    const qint32 tick = TickMillisecondi();
    return salva(segnala, databasePath, nome, tick, dati, idRaccolta, idModificato, datiValutazione, motivo,
                 nuovoId);
}

// Given 0, it clears the links of the unsaved work.
int EliminaLinkABDalQuestionario(const Segnalatore& segnala, const QString& databasePath, int idQuestionario)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("EliminaLinkABDalQuestionario"),
                            [&](Connessione& c) { return istruzioni::EliminaLinkAB(c, idQuestionario); });
}

// Copies the links of a saved assessment to id 0, leaving the originals in place, so that an edit
// starts from them and the next save moves the copies to the new version. Rows already under 0 are
// not removed here: links left from other work would be mixed with the copied ones and saved with
// them.
int CopiaLinkABSulLavoro(const Segnalatore& segnala, const QString& databasePath, int idQuestionario)
{
    return EseguiOperazione(
        segnala, databasePath, QStringLiteral("CopiaLinkABSulLavoro"), [&](Connessione& c) {
            return c.esegui(
                ConNumeri("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,tipo) SELECT '0',"
                          "idAgente,fdr,tipo FROM LINK_AB_CHECHED WHERE (idQuestionario=%d)",
                          {idQuestionario}));
        });
}

} // namespace orvane
