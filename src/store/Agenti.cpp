/*
 * Reads and changes the catalogue of biological agents and the links that attach them to the risk
 * sources of an assessment. Each store function runs its SQL inside EseguiOperazione, whose
 * callback fills local variables by reference, and the function turns these into its result
 * afterwards. The operations that write also open a transaction, where a nonzero return gives up
 * the whole change. The links saved by SalvaLinkABPerFDRETipo under questionnaire 0 are the ones
 * that ElencaAgentiBiologici shows as ticked and CalcolaDannoMax evaluates.
 */
#include "Agenti.h"

#include "ElencoVigente.h"
#include "IdRighe.h"
#include "OperazioneStore.h"
#include "TestoSql.h"

#include <QSet>

namespace orvane {

// The id passes through quint32 first, since a negative int widened directly would set the upper
// 32 bits and overwrite the flag and the damage. For id 5, user-created, danno 3 the result is
// 0x030100000005.
quint64 AgentTag::impacchettato() const
{
    return quint64(quint32(id)) | (quint64(creatoDaUtente ? 1 : 0) << 32) | (quint64(quint8(danno)) << 40);
}

// Inverse of impacchettato(). The damage comes back as 0 to 255, so a tag survives the round trip
// unchanged only when its danno was already in that range.
AgentTag AgentTag::da(quint64 impacchettato)
{
    return AgentTag{int(quint32(impacchettato & 0xFFFFFFFFu)), ((impacchettato >> 32) & 0xFF) != 0,
                    int((impacchettato >> 40) & 0xFF)};
}

ElencoAgenti ElencaAgentiBiologici(const Segnalatore& segnala, const QString& databasePath, int tipo, int fdr)
{
    ElencoAgenti elenco;
    elenco.esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("ElencaAgentiBiologici"), [&](Connessione& c) {
            // Collected before the catalogue is read, because the row callback below needs the
            // ticks to decide whether a 2008-only agent is listed at all.
            QSet<qint64> spuntati;
            c.interroga(
                ConNumeri(
                    "SELECT idAgente FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND Tipo=%d AND fdr=%d",
                    {tipo, fdr}),
                [&](const Riga& r) { spuntati.insert(r.intero(0)); });
            // The LEFT JOIN below keeps agents that have no row in the lists table, such as the
            // user's own. Its last column is 1 only when Elenco2021 is present and 0; a value of 1
            // or a missing row gives 0, which means in force.
            bool elenchi = false;
            if (int rc = istruzioni::TabellaElenchiEsiste(c, elenchi))
                return rc;
            // Without the lists table every row counts as in force, as before it existed.
            const QByteArray sql =
                elenchi ? ConNumeri("SELECT a._id, a.Nome, a.Danno, a.Note, e.Elenco2021 IS NOT NULL AND "
                                    "e.Elenco2021=0 FROM AGENTIBIOLOGICI a LEFT JOIN AGENTI_ELENCHI e ON "
                                    "e.idAgente=a._id WHERE a.Tipo=%d",
                                    {tipo})
                        : ConNumeri("SELECT _id, Nome, Danno, Note, 0 FROM AGENTIBIOLOGICI WHERE Tipo=%d",
                                    {tipo});
            return c.interroga(sql, [&](const Riga& r) {
                // An id the agent tag cannot carry would stand for another agent.
                if (!IdGestito(r.intero(0)))
                    return;
                const int id = int(r.intero(0));
                const bool solo2008 = r.intero(4) != 0;
                const bool spuntato = spuntati.contains(id);
                // A ticked agent has to stay visible: saving replaces all links of the type and
                // source, so an agent missing from the list would lose its link when the ticks are
                // saved.
                if (solo2008 && !spuntato)
                    return;
                const QString note = r.testo(3);
                QString etichetta = ConvertiNomeAgente(r.testo(1));
                if (solo2008)
                    etichetta += QString::fromUtf16(MarcaElenco2008);
                // The damage is masked here so that the tag equals itself after packing and
                // unpacking; a stored 259 becomes 3.
                elenco.righe.append(AgentRow{etichetta, DescriviNoteAgente(note), spuntato,
                                             AgentTag{id, NotaAgenteUtente(note), int(r.intero(2) & 0xFF)},
                                             solo2008});
            });
        });
    return elenco;
}

int CreaNuovoAgenteBiologico(const Segnalatore& segnala, const QString& databasePath, const QString& nome,
                             int tipo, int danno, const QString& note, int* nuovoId)
{
    int id = 0;
    const int esito = EseguiOperazione(
        segnala, databasePath, QStringLiteral("CreaNuovoAgenteBiologico"), [&](Connessione& c) {
            // The insert and the id check share one transaction, so a row whose new id is refused
            // does not stay in the catalogue. Name and note are bound as parameters because they
            // are free text; ConNumeri is used here for numbers only.
            return c.inTransazione([&] {
                if (int rc =
                        c.esegui("INSERT INTO AGENTIBIOLOGICI (Nome, Tipo, Danno, Note) VALUES (?, ?, ?, ?)",
                                 {nome, tipo, danno, note}))
                    return rc;
                // Must be read before another insert on this connection, which would change it.
                const qint64 nuovo = c.ultimoIdInserito();
                if (int rc = ControllaIdNuovo(c, nuovo))
                    return rc;
                id = int(nuovo);
                return 0;
            });
        });
    // Decided by the final result and not by id, which is already set if the transaction fails
    // when it is closed.
    if (nuovoId)
        *nuovoId = esito == 0 ? id : 0;
    return esito;
}

bool EliminaAgenteBiologico(const Segnalatore& segnala, const QString& databasePath, int idAgente)
{
    bool eliminato = false;
    EseguiOperazione(segnala, databasePath, QStringLiteral("EliminaAgenteBiologico"), [&](Connessione& c) {
        // Counting and deleting share one transaction, so the decision and the deletion belong to
        // the same operation.
        return c.inTransazione([&] {
            // Starts at -1 so that a query that delivered no row is not mistaken for a count of 0,
            // which would allow the deletion.
            qint64 riferimenti = -1;
            const int rc =
                c.interroga(ConNumeri("SELECT count(*) FROM LINK_AB_CHECHED WHERE idAgente=%d", {idAgente}),
                            [&](const Riga& r) { riferimenti = r.intero(0); });
            if (rc != 0 || riferimenti < 0) {
                // Without knowing whether it is used, the agent stays.
                c.segnalaErroreSqlite();
                return rc != 0 ? rc : SQLITE_ERROR;
            }
            if (riferimenti > 0) {
                if (segnala)
                    segnala(Segnalazione{QStringLiteral("Attenzione"),
                                         QStringLiteral("Impossibile cancellare l'agente biologico, perchè è "
                                                        "referenziato in una o più Valutazioni"),
                                         Gravita::Avviso});
                // A refusal is a normal outcome and not a store failure: the operation ends with
                // 0, and the caller learns of it from eliminato, still false.
                return 0;
            }
            const int cancellazione =
                c.esegui(ConNumeri("DELETE FROM AGENTIBIOLOGICI WHERE _id=%d", {idAgente}));
            eliminato = cancellazione == 0;
            return cancellazione;
        });
    });
    return eliminato;
}

int CalcolaDannoMax(const Segnalatore& segnala, const QString& databasePath, int fdr)
{
    int massimo = 0;
    EseguiOperazione(segnala, databasePath, QStringLiteral("CalcolaDannoMax"), [&](Connessione& c) {
        // The running maximum starts from 0, so damages of 2, 4 and 3 give 4 and a source without
        // links gives 0. The inner join leaves out links whose agent is no longer in the
        // catalogue.
        c.interroga(
            ConNumeri("SELECT AGENTIBIOLOGICI.Danno FROM LINK_AB_CHECHED INNER JOIN AGENTIBIOLOGICI ON "
                      "LINK_AB_CHECHED.idAgente=AGENTIBIOLOGICI._id WHERE LINK_AB_CHECHED.idQuestionario=0 "
                      "AND LINK_AB_CHECHED.fdr=%d",
                      {fdr}),
            [&](const Riga& r) { massimo = std::max(massimo, int(r.intero(0))); });
        return 0;
    });
    return massimo;
}

int SalvaLinkABPerFDRETipo(const Segnalatore& segnala, const QString& databasePath, int tipo, int fdr,
                           const QList<int>& idAgenti)
{
    return EseguiOperazione(
        segnala, databasePath, QStringLiteral("SalvaLinkABPerFDRETipo"), [&](Connessione& c) {
            // The old links are deleted before the new ones are written, so an empty list simply
            // clears the type at this source. The transaction brings the old links back if an
            // insert fails.
            return c.inTransazione([&] {
                if (int rc = c.esegui(
                        ConNumeri("DELETE FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND Tipo=%d AND fdr=%d",
                                  {tipo, fdr})))
                    return rc;
                // The insertion order matters: TrovaABPerFDRETipo sorts by the link's _id to give
                // the names back in the order of this list.
                for (const int id : idAgenti) {
                    if (int rc = c.esegui(
                            ConNumeri("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) "
                                      "VALUES ('0','%d','%d','%d')",
                                      {id, fdr, tipo})))
                        return rc;
                }
                return 0;
            });
        });
}

int ContaABPerFDR(const Segnalatore& segnala, const QString& databasePath, int idQuestionario, int fdr)
{
    int conteggio = 0;
    EseguiOperazione(segnala, databasePath, QStringLiteral("ContaABPerFDR"), [&](Connessione& c) {
        // Counts through the same join as the name list in TrovaABPerFDRETipo, so a link without a
        // catalogue agent counts in neither.
        c.interroga(ConNumeri("SELECT count(*) FROM LINK_AB_CHECHED INNER JOIN AGENTIBIOLOGICI ON "
                              "LINK_AB_CHECHED.idAgente=AGENTIBIOLOGICI._id WHERE "
                              "LINK_AB_CHECHED.idQuestionario=%d AND LINK_AB_CHECHED.fdr=%d",
                              {idQuestionario, fdr}),
                    [&](const Riga& r) { conteggio = int(r.intero(0)); });
        return 0;
    });
    return conteggio;
}

int TrovaABPerFDRETipo(const Segnalatore& segnala, const QString& databasePath, int idQuestionario, int fdr,
                       int tipo, QString& testo)
{
    QStringList nomi;
    EseguiOperazione(segnala, databasePath, QStringLiteral("TrovaABPerFDRETipo"), [&](Connessione& c) {
        // One query gives both the count and the names; the links' own order is the order in
        // which they were ticked.
        const int rc =
            c.interroga(ConNumeri("SELECT AGENTIBIOLOGICI.Nome FROM LINK_AB_CHECHED INNER JOIN "
                                  "AGENTIBIOLOGICI ON LINK_AB_CHECHED.idAgente=AGENTIBIOLOGICI._id WHERE "
                                  "LINK_AB_CHECHED.idQuestionario=%d AND LINK_AB_CHECHED.fdr=%d AND "
                                  "LINK_AB_CHECHED.Tipo=%d ORDER BY LINK_AB_CHECHED._id",
                                  {idQuestionario, fdr, tipo}),
                        [&](const Riga& r) { nomi.append(ConvertiNomeAgente(r.testo(0))); });
        if (rc != 0)
            nomi.clear(); // a query cut short would give a list that looks complete
        return 0;
    });
    // Returns before testo is touched, which keeps the caller's text when there is nothing to
    // list.
    if (nomi.isEmpty())
        return 0;
    // Assignment drops the caller's earlier text. The separator goes before every name, the first
    // included; a type without a heading therefore gives a text that begins with " - ".
    testo = IntestazioneTipoAgente(tipo);
    for (const QString& nome : nomi)
        testo += QStringLiteral(" - ") + nome;
    return int(nomi.size());
}

} // namespace orvane
