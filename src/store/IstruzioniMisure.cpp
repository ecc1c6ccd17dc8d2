/*
 * Makes the rows of MISURE follow their assessment when it is saved under a new id, duplicated or
 * deleted. Except for the creation, every operation goes through SeCiSonoMisure, which turns a
 * missing table into success and a failed question into an error. The caller's transaction holds
 * the steps together.
 */
#include "IstruzioniMisure.h"

#include "Schema.h"
#include "TestoSql.h"

namespace orvane::istruzioni {

int TabellaMisureEsiste(Connessione& c, bool& esiste)
{
    esiste = false;
    // A failed query has been reported by the connection.
    return c.interroga("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='MISURE'",
                       [&](const Riga& r) { esiste = r.intero(0) > 0; });
}

namespace {

// Runs `istruzione` only when the table is there; without it there is nothing to change.
template <class F>
int SeCiSonoMisure(Connessione& c, F istruzione)
{
    bool esiste = false;
    if (int rc = TabellaMisureEsiste(c, esiste))
        return rc;
    return esiste ? istruzione() : 0;
}

} // namespace

int CreaTabellaMisure(Connessione& c)
{
    return c.esegui(QByteArray::fromStdString(gendb::CreazioneTabella("MISURE")));
}

int SpostaMisure(Connessione& c, int sostituito, int nuovoId)
{
    return SeCiSonoMisure(c, [&] {
        // Without this test the DELETE would erase the measures that are meant to stay.
        if (nuovoId == sostituito)
            return 0;
        if (int rc = c.esegui(ConNumeri("DELETE FROM MISURE WHERE idQuestionario=%d", {nuovoId})))
            return rc;
        // A new assessment replaces nothing, so once the new id has been cleared no rows are left
        // to move.
        if (sostituito == 0)
            return 0;
        return c.esegui(
            ConNumeri("UPDATE MISURE SET idQuestionario=%d WHERE idQuestionario=%d", {nuovoId, sostituito}));
    });
}

int CopiaMisure(Connessione& c, int originale, int copia)
{
    return SeCiSonoMisure(c, [&] {
        if (int rc = c.esegui(ConNumeri("DELETE FROM MISURE WHERE idQuestionario=%d", {copia})))
            return rc;
        // _id is not among the columns, so each copy gets an id of its own; reading by _id inserts
        // them in the original's order. An original without measures gives a copy without any.
        return c.esegui(ConNumeri("INSERT INTO MISURE (idQuestionario, fdr, Descrizione, Tipo, Stato, "
                                  "Responsabile, Scadenza) SELECT %d, fdr, Descrizione, Tipo, Stato, "
                                  "Responsabile, Scadenza FROM MISURE WHERE idQuestionario=%d ORDER BY _id",
                                  {copia, originale}));
    });
}

int EliminaMisure(Connessione& c, int idQuestionario)
{
    return SeCiSonoMisure(c, [&] {
        return c.esegui(ConNumeri("DELETE FROM MISURE WHERE idQuestionario=%d", {idQuestionario}));
    });
}

int EliminaMisureRaccolta(Connessione& c, int idRaccolta)
{
    // The subquery reads the membership rows: once those are gone it finds no assessment and the
    // measures would stay behind.
    return SeCiSonoMisure(c, [&] {
        return c.esegui(ConNumeri("DELETE FROM MISURE WHERE idQuestionario IN (SELECT idQuestionario FROM "
                                  "LINK_QUESTIONARIO_LIBRETTO WHERE idLibretto=%d)",
                                  {idRaccolta}));
    });
}

} // namespace orvane::istruzioni
