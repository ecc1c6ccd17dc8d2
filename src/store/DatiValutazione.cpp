/*
 * Reads the DATI_VALUTAZIONE row of one assessment, giving empty data and success when the table
 * or the row is missing.
 */
#include "DatiValutazione.h"

#include "IstruzioniDati.h"
#include "TestoSql.h"

#include <algorithm>

namespace orvane {

LetturaDatiValutazione LeggiDatiValutazione(const Segnalatore& segnala, const QString& databasePath,
                                            int idQuestionario)
{
    LetturaDatiValutazione lettura;
    lettura.esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("LeggiDatiValutazione"), [&](Connessione& c) {
            bool esiste = false;
            if (int rc = istruzioni::TabellaEsiste(c, "DATI_VALUTAZIONE", esiste))
                return rc;
            if (!esiste)
                return 0;
            return c.interroga(
                ConNumeri("SELECT Lavoratori, Fasi FROM DATI_VALUTAZIONE WHERE idQuestionario=%d",
                          {idQuestionario}),
                [&](const Riga& r) {
                    // The stored number is 64-bit and may be out of range: -3 becomes 0 and
                    // 3000000000 becomes 2147483647, where a plain cast could wrap.
                    lettura.dati =
                        DatiValutazione{int(std::clamp<qint64>(r.intero(0), 0, INT32_MAX)), r.testo(1)};
                });
        });
    // Drops a row that was delivered before the query failed.
    if (lettura.esito != 0)
        lettura.dati = {};
    return lettura;
}

} // namespace orvane
