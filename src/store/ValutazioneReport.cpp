/*
 * Gathers what the report of one assessment needs, running a series of queries in one store
 * operation and filling a single ValutazioneReport. The assessment's own row comes first, and
 * without it the rest is skipped. Later steps lean on earlier ones: the agents must be listed
 * before their list flags are set, and the collection id, taken from the membership or else from
 * the revision, must be known before the collection's data are read. A non-zero status from a step
 * ends the sequence, and the partial result is dropped with just the status kept.
 */
#include "ValutazioneReport.h"

#include "AgentiTesti.h"
#include "ElencoVigente.h"
#include "IstruzioniDati.h"
#include "IstruzioniRevisioni.h"
#include "OperazioneStore.h"
#include "Orologio.h"
#include "RigaQuestionario.h"
#include "TestoSql.h"

#include <algorithm>

namespace orvane {

ValutazioneReport LeggiValutazioneReport(const Segnalatore& segnala, const QString& databasePath,
                                         int idQuestionario)
{
    ValutazioneReport v;
    v.esito = EseguiOperazione(
        segnala, databasePath, QStringLiteral("LeggiValutazioneReport"), [&](Connessione& c) {
            // A query cut short would give a report that looks complete: the whole read fails
            // (the query has reported why).
            auto fallita = [](int rc) { return rc; };
            if (const int rc =
                    c.interroga(ConNumeri("SELECT * FROM QUESTIONARIO WHERE _id=%d", {idQuestionario}),
                                [&](const Riga& r) {
                                    // A row that RigaInRecord turns down leaves trovata false, so
                                    // it ends like an id with no row.
                                    if (RigaInRecord(r, v.dati)) {
                                        v.trovata = true;
                                        v.nome = r.testo(1);
                                    }
                                }))
                return fallita(rc);
            // A missing assessment is not a failure: esito is 0 here, so a caller has to look at
            // trovata as well.
            if (!v.trovata)
                return 0;
            // Every saved assessment belongs to one collection; should a damaged file give it
            // more, the first membership names it.
            if (const int rc = c.interroga(
                    ConNumeri(
                        "SELECT LIBRETTO.Nome, LIBRETTO.Note, LIBRETTO._id FROM LIBRETTO INNER JOIN "
                        "LINK_QUESTIONARIO_LIBRETTO ON LIBRETTO._id=LINK_QUESTIONARIO_LIBRETTO.idLibretto "
                        "WHERE LINK_QUESTIONARIO_LIBRETTO.idQuestionario=%d ORDER BY "
                        "LINK_QUESTIONARIO_LIBRETTO._id LIMIT 1",
                        {idQuestionario}),
                    [&](const Riga& r) {
                        // Note holds the typed name and wins when it is not empty; otherwise the
                        // name in Nome is used.
                        const QString digitato = r.testo(1);
                        v.nomeRaccolta = digitato.isEmpty() ? r.testo(0) : digitato;
                        v.idRaccolta = r.intero(2);
                    }))
                return fallita(rc);
            // The inner join leaves out links whose agent is no longer in the catalogue. The order
            // by link _id is what the flag query below relies on.
            if (const int rc = c.interroga(
                    ConNumeri("SELECT LINK_AB_CHECHED.fdr, LINK_AB_CHECHED.Tipo, AGENTIBIOLOGICI.Nome, "
                              "AGENTIBIOLOGICI.Danno, AGENTIBIOLOGICI.Note FROM "
                              "LINK_AB_CHECHED INNER JOIN AGENTIBIOLOGICI ON "
                              "LINK_AB_CHECHED.idAgente=AGENTIBIOLOGICI._id WHERE "
                              "LINK_AB_CHECHED.idQuestionario=%d ORDER BY LINK_AB_CHECHED._id",
                              {idQuestionario}),
                    [&](const Riga& r) {
                        v.agenti.append(AgenteCollegato{int(r.intero(0)), int(r.intero(1)),
                                                        ConvertiNomeAgente(r.testo(2)), int(r.intero(3)),
                                                        r.testo(4)});
                    }))
                return fallita(rc);
            // Which list each linked agent comes from, link by link in the same order.
            bool elenchi = false;
            // Asked first because a query naming a table that does not exist would fail, and the
            // whole read with it.
            if (const int rc = istruzioni::TabellaElenchiEsiste(c, elenchi))
                return fallita(rc);
            if (elenchi) {
                // Position in v.agenti of the row being read. Both queries join links to agents
                // and sort by link _id, so the rows are matched by position alone; a change to the
                // filter or order of one must be made in the other.
                qsizetype k = 0;
                // Elenco2021 0 gives 1, so the agent is marked as of the 2008 list only; 1 gives
                // 0. An agent with no AGENTI_ELENCHI row is kept by the LEFT JOIN with a null, for
                // which IS NOT NULL is 0 and the whole expression 0, leaving it unmarked.
                if (const int rc = c.interroga(ConNumeri("SELECT e.Elenco2021 IS NOT NULL AND e.Elenco2021=0 "
                                                         "FROM LINK_AB_CHECHED l INNER JOIN "
                                                         "AGENTIBIOLOGICI a ON l.idAgente=a._id LEFT JOIN "
                                                         "AGENTI_ELENCHI e ON e.idAgente=a._id "
                                                         "WHERE l.idQuestionario=%d ORDER BY l._id",
                                                         {idQuestionario}),
                                               [&](const Riga& r) {
                                                   // The bound keeps a surplus row from indexing past
                                                   // the end of the list.
                                                   if (k < v.agenti.size())
                                                       v.agenti[k++].soloElenco2008 = r.intero(0) != 0;
                                               }))
                    return fallita(rc);
            }
            bool conRevisione = false;
            if (const int rc = istruzioni::LeggiRevisione(c, idQuestionario, v.revisione, &conRevisione))
                return fallita(rc);
            // Saved before revisions were kept: revision 0, of the time its generated name holds.
            if (!conRevisione)
                v.revisione.Data = TempoDelNomeCompilato(v.nome);
            // An earlier version belongs to no collection: its revision names it.
            if (v.idRaccolta == 0 && v.revisione.idLibretto != 0) {
                // Set before the DATI_RACCOLTA step below, which looks the collection up by this
                // id. If the LIBRETTO row is gone, the id stays set and the name stays empty.
                v.idRaccolta = v.revisione.idLibretto;
                if (const int rc =
                        c.interroga(ConNumeri("SELECT Nome, Note FROM LIBRETTO WHERE _id=%d", {v.idRaccolta}),
                                    [&](const Riga& r) {
                                        v.nomeRaccolta = r.testo(1).isEmpty() ? r.testo(0) : r.testo(1);
                                    }))
                    return fallita(rc);
            }
            // Reused by the table tests that follow; each one overwrites it just before the query
            // it guards.
            bool esiste = false;
            if (const int rc = istruzioni::TabellaEsiste(c, "REVISIONI", esiste))
                return fallita(rc);
            if (esiste) {
                // Looks for the revision that names this assessment as its predecessor. If
                // assessment 7 was replaced by 9 as revision 2, the row with idQuestionario 9 and
                // idPrecedente 7 gives 2. The second condition drops a row that names itself as
                // predecessor; with no successor the number stays 0.
                if (const int rc = c.interroga(ConNumeri("SELECT Numero FROM REVISIONI WHERE idPrecedente=%d "
                                                         "AND idQuestionario<>%d",
                                                         {idQuestionario, idQuestionario}),
                                               [&](const Riga& r) { v.revisioneSuccessiva = r.intero(0); }))
                    return fallita(rc);
            }
            // The tables of the collection's and the assessment's data exist once something was
            // stored in them.
            if (const int rc = istruzioni::TabellaEsiste(c, "DATI_VALUTAZIONE", esiste))
                return fallita(rc);
            if (esiste) {
                if (const int rc = c.interroga(
                        ConNumeri("SELECT Lavoratori, Fasi FROM DATI_VALUTAZIONE WHERE idQuestionario=%d",
                                  {idQuestionario}),
                        [&](const Riga& r) {
                            // The stored number is 64-bit and is brought into the range of int
                            // before narrowing: -5 becomes 0 and 3000000000 becomes 2147483647.
                            v.datiValutazione = DatiValutazione{
                                int(std::clamp<qint64>(r.intero(0), 0, INT32_MAX)), r.testo(1)};
                        }))
                    return fallita(rc);
            }
            if (const int rc = istruzioni::TabellaEsiste(c, "DATI_RACCOLTA", esiste))
                return fallita(rc);
            // Id 0 means that neither a membership nor the revision named a collection, so there
            // is nothing to look up.
            if (esiste && v.idRaccolta != 0) {
                if (const int rc = c.interroga(
                        ConNumeri(
                            "SELECT RagioneSociale, Indirizzo, DatoreLavoro, RSPP, MedicoCompetente, RLS, "
                            "DataConsultazioneRLS FROM DATI_RACCOLTA WHERE idLibretto=%d",
                            {v.idRaccolta}),
                        [&](const Riga& r) {
                            // Filled by position: the columns of the SELECT must stay in the order
                            // of DatiRaccolta's members.
                            v.datiRaccolta = DatiRaccolta{r.testo(0), r.testo(1), r.testo(2), r.testo(3),
                                                          r.testo(4), r.testo(5), r.testo(6)};
                        }))
                    return fallita(rc);
            }
            return 0;
        });
    if (v.esito != 0) {
        // Nothing of a failed read is used.
        const int esito = v.esito;
        // The reset also puts esito back to 0, which would read as success, so the status is saved
        // before it and restored after.
        v = ValutazioneReport{};
        v.esito = esito;
    }
    return v;
}

} // namespace orvane
