#include "ValutazioneReport.h"

#include "AgentiTesti.h"
#include "OperazioneStore.h"
#include "RigaQuestionario.h"
#include "TestoSql.h"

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
                                    if (RigaInRecord(r, v.dati)) {
                                        v.trovata = true;
                                        v.nome = r.testo(1);
                                    }
                                }))
                return fallita(rc);
            if (!v.trovata)
                return 0;
            // Every saved assessment belongs to one collection; should a damaged file give it
            // more, the first membership names it.
            if (const int rc = c.interroga(
                    ConNumeri(
                        "SELECT LIBRETTO.Nome, LIBRETTO.Note FROM LIBRETTO INNER JOIN "
                        "LINK_QUESTIONARIO_LIBRETTO ON LIBRETTO._id=LINK_QUESTIONARIO_LIBRETTO.idLibretto "
                        "WHERE LINK_QUESTIONARIO_LIBRETTO.idQuestionario=%d ORDER BY "
                        "LINK_QUESTIONARIO_LIBRETTO._id LIMIT 1",
                        {idQuestionario}),
                    [&](const Riga& r) {
                        const QString digitato = r.testo(1);
                        v.nomeRaccolta = digitato.isEmpty() ? r.testo(0) : digitato;
                    }))
                return fallita(rc);
            if (const int rc = c.interroga(
                    ConNumeri("SELECT LINK_AB_CHECHED.fdr, LINK_AB_CHECHED.Tipo, AGENTIBIOLOGICI.Nome FROM "
                              "LINK_AB_CHECHED INNER JOIN AGENTIBIOLOGICI ON "
                              "LINK_AB_CHECHED.idAgente=AGENTIBIOLOGICI._id WHERE "
                              "LINK_AB_CHECHED.idQuestionario=%d ORDER BY LINK_AB_CHECHED._id",
                              {idQuestionario}),
                    [&](const Riga& r) {
                        v.agenti.append(AgenteCollegato{int(r.intero(0)), int(r.intero(1)),
                                                        ConvertiNomeAgente(r.testo(2))});
                    }))
                return fallita(rc);
            return 0;
        });
    if (v.esito != 0) {
        // Nothing of a failed read is used.
        const int esito = v.esito;
        v = ValutazioneReport{};
        v.esito = esito;
    }
    return v;
}

} // namespace orvane
