/*
 * Lists the rows of MISURE for one assessment and inserts, rewrites or deletes single ones. Each
 * public function opens and closes the database through EseguiOperazione, so no connection
 * outlives a call. Because the table may be absent, listing, changing and deleting first ask
 * TabellaMisureEsiste, while creation makes the table itself. The writers run their checks and
 * their statement in one inTransazione, whose BEGIN IMMEDIATE keeps other writers out in between.
 */
#include "Misure.h"

#include "IdRighe.h"
#include "IstruzioniMisure.h"
#include "OperazioneStore.h"
#include "Testi.h"
#include "TestoSql.h"

namespace orvane {

namespace {

// The status given for a row that should be there and is not.
constexpr int RigaMancante = SQLITE_NOTFOUND;

// The number of rows a count query gives, or -1 when it failed (reported by the connection).
int Conta(Connessione& c, const QByteArray& sql)
{
    // On failure -1 keeps an unanswered question apart from a true count of 0, which the callers
    // report as a missing row.
    int n = 0;
    return c.interroga(sql, [&](const Riga& r) { n = r.intero(0); }) == 0 ? n : -1;
}

} // namespace

ElencoMisure ElencaMisure(const Segnalatore& segnala, const QString& databasePath, int idQuestionario)
{
    ElencoMisure elenco;
    elenco.esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("ElencaMisure"), [&](Connessione& c) {
            bool esiste = false;
            if (int rc = istruzioni::TabellaMisureEsiste(c, esiste))
                return rc;
            // No table is success with an empty list; the SELECT below would fail on it.
            if (!esiste)
                return 0;
            std::vector<Misura> lette;
            const int rc = c.interroga(
                ConNumeri("SELECT _id, idQuestionario, fdr, Descrizione, Tipo, Stato, Responsabile, "
                          "Scadenza FROM MISURE WHERE idQuestionario=%d ORDER BY _id",
                          {idQuestionario}),
                [&](const Riga& r) {
                    // An id an int cannot hold would name another measure.
                    if (!IdGestito(r.intero(0)))
                        return;
                    Misura m;
                    m.id = int(r.intero(0));
                    m.idQuestionario = int(r.intero(1));
                    // Tested for NULL first, because intero() alone would turn a NULL fdr into 0.
                    m.fdr = r.nullo(2) ? FdrMansione : int(r.intero(2));
                    m.Descrizione = ARecord(r.testo(3));
                    m.Tipo = int(r.intero(4));
                    m.Stato = int(r.intero(5));
                    m.Responsabile = ARecord(r.testo(6));
                    m.Scadenza = ARecord(r.testo(7));
                    lette.push_back(std::move(m));
                });
            if (rc != 0)
                return rc;
            // Reached only after the query ran to its end, so rows gathered before a failing step
            // never get out.
            elenco.misure = std::move(lette);
            return 0;
        });
    // Closing the connection can still fail after a good read; the list is emptied then too, so a
    // non-zero esito never comes with measures.
    if (elenco.esito != 0)
        elenco.misure.clear();
    return elenco;
}

int CreaMisura(const Segnalatore& segnala, const QString& databasePath, const Misura& misura, int* nuovoId)
{
    int id = 0;
    const int esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("CreaMisura"), [&](Connessione& c) {
            return c.inTransazione([&] {
                // Counted inside the transaction, so no other program can delete the assessment
                // between this check and the INSERT.
                const int valutazioni = Conta(
                    c, ConNumeri("SELECT count(*) FROM QUESTIONARIO WHERE _id=%d", {misura.idQuestionario}));
                if (valutazioni < 0)
                    return int(SQLITE_ERROR);
                if (valutazioni == 0) {
                    c.segnala(QStringLiteral("La valutazione non è più presente nel database: la misura di "
                                             "miglioramento non è stata registrata."));
                    return RigaMancante;
                }
                // In the same transaction as the INSERT: if that fails, a table created here is
                // undone with it.
                if (int rc = istruzioni::CreaTabellaMisure(c))
                    return rc;
                if (int rc = c.esegui("INSERT INTO MISURE (idQuestionario, fdr, Descrizione, Tipo, Stato, "
                                      "Responsabile, Scadenza) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                      {misura.idQuestionario, misura.fdr, DaRecord(misura.Descrizione),
                                       misura.Tipo, misura.Stato, DaRecord(misura.Responsabile),
                                       DaRecord(misura.Scadenza)}))
                    return rc;
                id = int(c.ultimoIdInserito());
                return 0;
            });
        });
    // `id` was set before COMMIT, so it is handed out only when the whole operation gave 0; after
    // a rollback it would name no row.
    if (nuovoId)
        *nuovoId = esito == 0 ? id : 0;
    return esito;
}

int ModificaMisura(const Segnalatore& segnala, const QString& databasePath, const Misura& misura)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("ModificaMisura"), [&](Connessione& c) {
        return c.inTransazione([&] {
            bool esiste = false;
            if (int rc = istruzioni::TabellaMisureEsiste(c, esiste))
                return rc;
            // An UPDATE that matches no row still succeeds in SQLite, so the row is counted first;
            // a missing table counts as 0 rows and ends in the same report.
            const int righe =
                esiste ? Conta(c, ConNumeri("SELECT count(*) FROM MISURE WHERE _id=%d", {misura.id})) : 0;
            if (righe < 0)
                return int(SQLITE_ERROR);
            if (righe == 0) {
                c.segnala(QStringLiteral("La misura di miglioramento non è più presente nel database: le "
                                         "modifiche non sono state registrate."));
                return RigaMancante;
            }
            // The '?' marks take the values in the order listed, so the SET list and the values
            // must be changed together.
            return c.esegui(ConNumeri("UPDATE MISURE SET fdr=?, Descrizione=?, Tipo=?, Stato=?, "
                                      "Responsabile=?, Scadenza=? WHERE _id=%d",
                                      {misura.id}),
                            {misura.fdr, DaRecord(misura.Descrizione), misura.Tipo, misura.Stato,
                             DaRecord(misura.Responsabile), DaRecord(misura.Scadenza)});
        });
    });
}

int EliminaMisura(const Segnalatore& segnala, const QString& databasePath, int idMisura)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("EliminaMisura"), [&](Connessione& c) {
        return c.inTransazione([&] {
            bool esiste = false;
            if (int rc = istruzioni::TabellaMisureEsiste(c, esiste))
                return rc;
            // A missing table gives 0, just as an id that matches no row does.
            return esiste ? c.esegui(ConNumeri("DELETE FROM MISURE WHERE _id=%d", {idMisura})) : 0;
        });
    });
}

} // namespace orvane
