/*
 * Reads and replaces the one DATI_RACCOLTA row of a collection. Reading treats a missing table as
 * no data, while saving validates first and creates the table just before it writes. Both bind the
 * columns to the struct's fields by position, so the SELECT, the INSERT and the field order in
 * DatiRaccolta must change together.
 */
#include "DatiRaccolta.h"

#include "IstruzioniDati.h"
#include "TestoSql.h"

#include <QDate>

namespace orvane {

bool DatiRaccolta::vuoti() const
{
    // A field of blanks counts as empty. A field added to the struct must be listed here too, or
    // data held there alone would pass for none.
    for (const QString* t : {&RagioneSociale, &Indirizzo, &DatoreLavoro, &RSPP, &MedicoCompetente, &RLS,
                             &DataConsultazioneRLS}) {
        if (!t->trimmed().isEmpty())
            return false;
    }
    return true;
}

LetturaDatiRaccolta LeggiDatiRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta)
{
    LetturaDatiRaccolta lettura;
    lettura.esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("LeggiDatiRaccolta"), [&](Connessione& c) {
            bool esiste = false;
            if (int rc = istruzioni::TabellaEsiste(c, "DATI_RACCOLTA", esiste))
                return rc;
            // No table means no save yet: success, with the default empty data.
            if (!esiste)
                return 0;
            return c.interroga(ConNumeri("SELECT RagioneSociale, Indirizzo, DatoreLavoro, RSPP, "
                                         "MedicoCompetente, RLS, DataConsultazioneRLS FROM DATI_RACCOLTA "
                                         "WHERE idLibretto=%d",
                                         {idRaccolta}),
                               [&](const Riga& r) {
                                   // Aggregate initialisation follows declaration order: column 0
                                   // goes to RagioneSociale, column 6 to DataConsultazioneRLS.
                                   lettura.dati = DatiRaccolta{r.testo(0), r.testo(1), r.testo(2), r.testo(3),
                                                               r.testo(4), r.testo(5), r.testo(6)};
                               });
        });
    // A query can fail after a row was delivered, so a failed result carries no data.
    if (lettura.esito != 0)
        lettura.dati = {};
    return lettura;
}

int SalvaDatiRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta,
                      const DatiRaccolta& dati)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("SalvaDatiRaccolta"), [&](Connessione& c) {
        // Checked before the transaction starts. An empty date means not given and passes;
        // "2023-02-30" has the right form but is no real day, and is refused.
        if (!dati.DataConsultazioneRLS.isEmpty() &&
            !QDate::fromString(dati.DataConsultazioneRLS, Qt::ISODate).isValid()) {
            c.segnala(QStringLiteral("La data di consultazione del rappresentante dei lavoratori per la "
                                     "sicurezza non è valida: i dati non sono stati registrati."));
            return int(SQLITE_MISMATCH);
        }
        return c.inTransazione([&] {
            int raccolte = 0;
            if (int rc = c.interroga(ConNumeri("SELECT count(*) FROM LIBRETTO WHERE _id=%d", {idRaccolta}),
                                     [&](const Riga& r) { raccolte = r.intero(0); }))
                return rc;
            // The count runs in the same transaction as the write, and before the table is
            // created, so a refused save adds neither a table nor an orphan row.
            if (raccolte == 0) {
                c.segnala(QStringLiteral("La raccolta non è più presente nel database: i dati dell'unità "
                                         "produttiva non sono stati registrati."));
                return int(SQLITE_NOTFOUND);
            }
            if (int rc = istruzioni::CreaTabellaDatiRaccolta(c))
                return rc;
            // The whole row is replaced: a text left empty in `dati` overwrites what was stored.
            // The id is formatted into the statement, the texts are bound.
            return c.esegui(ConNumeri("INSERT OR REPLACE INTO DATI_RACCOLTA (idLibretto, RagioneSociale, "
                                      "Indirizzo, DatoreLavoro, RSPP, MedicoCompetente, RLS, "
                                      "DataConsultazioneRLS) VALUES (%d, ?, ?, ?, ?, ?, ?, ?)",
                                      {idRaccolta}),
                            {dati.RagioneSociale, dati.Indirizzo, dati.DatoreLavoro, dati.RSPP,
                             dati.MedicoCompetente, dati.RLS, dati.DataConsultazioneRLS});
        });
    });
}

} // namespace orvane
