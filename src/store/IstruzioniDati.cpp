/*
 * Keeps the optional rows of DATI_RACCOLTA and DATI_VALUTAZIONE in step with the collections and
 * assessments they describe. Deleting, moving and copying first ask whether the table exists and
 * succeed without doing anything when it does not; only writing non-empty data creates
 * DATI_VALUTAZIONE. No function opens a transaction, so a caller that gets a non-zero status must
 * undo the earlier steps itself.
 */
#include "IstruzioniDati.h"
#include "Schema.h"

#include "TestoSql.h"

namespace orvane::istruzioni {

// `esiste` is false after a failed query as well, so the status must be checked first.
int TabellaEsiste(Connessione& c, const char* nome, bool& esiste)
{
    esiste = false;
    return c.interroga("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?",
                       [&](const Riga& r) { esiste = r.intero(0) > 0; }, {QString::fromLatin1(nome)});
}

namespace {

constexpr char TabellaRaccolta[] = "DATI_RACCOLTA";
constexpr char TabellaValutazione[] = "DATI_VALUTAZIONE";

// Runs `istruzione` only when table `nome` is there; without it there is nothing to change.
template <class F>
int SeEsiste(Connessione& c, const char* nome, F istruzione)
{
    bool esiste = false;
    if (int rc = TabellaEsiste(c, nome, esiste))
        return rc;
    return esiste ? istruzione() : 0;
}

} // namespace

int CreaTabellaDatiRaccolta(Connessione& c)
{
    return c.esegui(QByteArray::fromStdString(gendb::CreazioneTabella("DATI_RACCOLTA")));
}

int CreaTabellaDatiValutazione(Connessione& c)
{
    return c.esegui(QByteArray::fromStdString(gendb::CreazioneTabella("DATI_VALUTAZIONE")));
}

int EliminaDatiRaccolta(Connessione& c, int idRaccolta)
{
    return SeEsiste(c, TabellaRaccolta, [&] {
        return c.esegui(ConNumeri("DELETE FROM DATI_RACCOLTA WHERE idLibretto=%d", {idRaccolta}));
    });
}

int EliminaDatiValutazione(Connessione& c, int idQuestionario)
{
    return SeEsiste(c, TabellaValutazione, [&] {
        return c.esegui(ConNumeri("DELETE FROM DATI_VALUTAZIONE WHERE idQuestionario=%d", {idQuestionario}));
    });
}

// Empty data delete the row before any table is created, so saving an assessment without data
// leaves a file that lacks the table unchanged.
int ScriviDatiValutazione(Connessione& c, int idQuestionario, const DatiValutazione& dati)
{
    if (dati.vuoti())
        return EliminaDatiValutazione(c, idQuestionario);
    if (int rc = CreaTabellaDatiValutazione(c))
        return rc;
    // OR REPLACE acts only on a key conflict, so one row per assessment depends on idQuestionario
    // being the key. A negative worker count is stored as 0.
    return c.esegui(
        ConNumeri(
            "INSERT OR REPLACE INTO DATI_VALUTAZIONE (idQuestionario, Lavoratori, Fasi) VALUES (%d, ?, ?)",
            {idQuestionario}),
        {qMax(0, dati.Lavoratori), dati.Fasi});
}

// Finds the assessments through the link table, so it must run before the collection's links are
// deleted.
int EliminaDatiValutazioniRaccolta(Connessione& c, int idRaccolta)
{
    return SeEsiste(c, TabellaValutazione, [&] {
        return c.esegui(
            ConNumeri("DELETE FROM DATI_VALUTAZIONE WHERE idQuestionario IN (SELECT idQuestionario "
                      "FROM LINK_QUESTIONARIO_LIBRETTO WHERE idLibretto=%d)",
                      {idRaccolta}));
    });
}

int SpostaDatiValutazione(Connessione& c, int sostituito, int nuovoId)
{
    return SeEsiste(c, TabellaValutazione, [&] {
        // With equal ids the DELETE below would remove the very row to be kept. Otherwise, moving
        // 7 to 12 clears 12 first, then renumbers the row of 7.
        if (nuovoId == sostituito)
            return 0;
        // A row left under the new id belongs to no assessment of this program: it goes first.
        if (int rc = c.esegui(ConNumeri("DELETE FROM DATI_VALUTAZIONE WHERE idQuestionario=%d", {nuovoId})))
            return rc;
        // 0 means a new assessment, which has no earlier row to move.
        if (sostituito == 0)
            return 0;
        return c.esegui(ConNumeri("UPDATE DATI_VALUTAZIONE SET idQuestionario=%d WHERE idQuestionario=%d",
                                  {nuovoId, sostituito}));
    });
}

int CopiaDatiValutazione(Connessione& c, int originale, int copia)
{
    return SeEsiste(c, TabellaValutazione, [&] {
        return c.esegui(
            ConNumeri("INSERT OR REPLACE INTO DATI_VALUTAZIONE (idQuestionario, Lavoratori, Fasi) "
                      "SELECT %d, Lavoratori, Fasi FROM DATI_VALUTAZIONE WHERE idQuestionario=%d",
                      {copia, originale}));
    });
}

} // namespace orvane::istruzioni
