/*
 * Deletes an assessment's rows from the tables that hold it.
 */
#include "IstruzioniQuestionario.h"

#include "TestoSql.h"

namespace orvane::istruzioni {

int EliminaLinkAB(Connessione& c, int idQuestionario)
{
    return c.esegui(ConNumeri("DELETE FROM LINK_AB_CHECHED WHERE idQuestionario='%d'", {idQuestionario}));
}

int EliminaQuestionario(Connessione& c, int idQuestionario)
{
    // Stops at the first failure with the earlier deletions already run, so undoing them is left
    // to the caller's transaction. Measures are not touched here.
    if (int rc =
            c.esegui(ConNumeri("DELETE FROM QUESTIONARIO WHERE (QUESTIONARIO._id=%d)", {idQuestionario})))
        return rc;
    if (int rc = c.esegui(
            ConNumeri("DELETE FROM LINK_QUESTIONARIO_LIBRETTO WHERE (idQuestionario=%d)", {idQuestionario})))
        return rc;
    return EliminaLinkAB(c, idQuestionario);
}

} // namespace orvane::istruzioni
