/*
 * Follows the chain of versions of an assessment, in which each REVISIONI row names the version it
 * replaced, to read, write, list or delete them. The functions in `istruzioni` work on a
 * connection the caller has already opened, so several can share one transaction. ElencaRevisioni
 * opens the database itself and walks the chain through LeggiRevisione; ElencaVersioniPrecedenti
 * turns its result into tree items. Both walks, the listing and the deleting one, end at
 * idPrecedente 0 or at an id already seen, and a failed statement ends them with its status.
 */
#include "Revisioni.h"

#include "IstruzioniDati.h"
#include "IstruzioniMisure.h"
#include "IstruzioniQuestionario.h"
#include "IstruzioniRevisioni.h"
#include "Schema.h"
#include "TestoSql.h"

#include <QSet>

namespace orvane {

// The instant is converted to local time before the date is taken: 23:30 UTC on 5 March 2026 is
// already 6 March in Italy, so the result there is 6 March 2029. A 29 February falls back to the
// 28th when the target year has none.
QDate ProssimaRevisione(const Revisione& revisione)
{
    return revisione.Data.isValid() ? revisione.Data.toLocalTime().date().addYears(3) : QDate();
}

namespace istruzioni {

namespace {

constexpr char Tabella[] = "REVISIONI";

// Written as ISO 8601 in UTC ("2026-03-05T09:07:00Z"), which reads back as UTC.
QDateTime DataDaTesto(const QString& testo)
{
    // Text that does not parse gives an invalid QDateTime, and toUTC leaves it invalid; that is
    // how an unknown date reaches the isValid() tests.
    return QDateTime::fromString(testo, Qt::ISODate).toUTC();
}

} // namespace

// ScriviRevisione runs this before every write, so the statement has to succeed when the table is
// already there.
int CreaTabellaRevisioni(Connessione& c)
{
    return c.esegui(QByteArray::fromStdString(gendb::CreazioneTabella("REVISIONI")));
}

// A missing table or row is not an error: the result is 0 and `r` holds the id with default
// values, which reads as revision 0 with no predecessor. `trovata` tells that case from a stored
// revision 0; it is left untouched when a statement fails.
int LeggiRevisione(Connessione& c, int id, Revisione& r, bool* trovata)
{
    r = Revisione{};
    r.idQuestionario = id;
    bool letta = false;
    bool esiste = false;
    if (int rc = TabellaEsiste(c, Tabella, esiste))
        return rc;
    if (esiste) {
        if (int rc =
                c.interroga(ConNumeri("SELECT idPrecedente, Numero, Data, Motivo, idLibretto FROM REVISIONI "
                                      "WHERE idQuestionario=%d",
                                      {id}),
                            [&](const Riga& riga) {
                                letta = true;
                                r.idPrecedente = riga.intero(0);
                                r.Numero = riga.intero(1);
                                r.Data = DataDaTesto(riga.testo(2));
                                r.Motivo = riga.testo(3);
                                r.idLibretto = riga.intero(4);
                            }))
            return rc;
    }
    if (trovata)
        *trovata = letta;
    return 0;
}

int ScriviRevisione(Connessione& c, const Revisione& r)
{
    if (int rc = CreaTabellaRevisioni(c))
        return rc;
    // Only integers are formatted into the text; Data and Motivo are bound to the two placeholders
    // in that order, so quotes in a reason need no escaping. Writing the same idQuestionario again
    // replaces its row.
    return c.esegui(ConNumeri("INSERT OR REPLACE INTO REVISIONI (idQuestionario, idPrecedente, Numero, Data, "
                              "Motivo, idLibretto) VALUES (%d, %d, %d, ?, ?, %d)",
                              {r.idQuestionario, r.idPrecedente, r.Numero, r.idLibretto}),
                    {r.Data.toUTC().toString(Qt::ISODate), r.Motivo});
}

// For a chain 12 -> 9 -> 4 -> 0, called with 12, this removes 9 and 4 with their contents, then
// the REVISIONI row of 12. The assessment 12 itself is left to the caller.
int EliminaVersioni(Connessione& c, int id)
{
    bool esiste = false;
    if (int rc = TabellaEsiste(c, Tabella, esiste))
        return rc;
    if (!esiste)
        return 0;
    // Down the chain; a damaged file could hold a loop, which must not run for ever.
    QSet<int> visti{id};
    Revisione r;
    if (int rc = LeggiRevisione(c, id, r))
        return rc;
    int precedente = r.idPrecedente;
    while (precedente > 0 && !visti.contains(precedente)) {
        visti.insert(precedente);
        Revisione p;
        // Read before the deletions below, because this row holds the only link to the next older
        // version.
        if (int rc = LeggiRevisione(c, precedente, p))
            return rc;
        // An earlier version is never a member of a collection; one that is (a damaged file)
        // is an assessment of its own and stays.
        int membri = 0;
        if (int rc = c.interroga(
                ConNumeri("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=%d",
                          {precedente}),
                [&](const Riga& riga) { membri = riga.intero(0); }))
            return rc;
        if (membri == 0) {
            for (auto elimina : {EliminaQuestionario, EliminaMisure, EliminaDatiValutazione}) {
                if (int rc = elimina(c, precedente))
                    return rc;
            }
            if (int rc = c.esegui(ConNumeri("DELETE FROM REVISIONI WHERE idQuestionario=%d", {precedente})))
                return rc;
        }
        precedente = p.idPrecedente;
    }
    return c.esegui(ConNumeri("DELETE FROM REVISIONI WHERE idQuestionario=%d", {id}));
}

int EliminaVersioniRaccolta(Connessione& c, int idRaccolta)
{
    bool esiste = false;
    if (int rc = TabellaEsiste(c, Tabella, esiste))
        return rc;
    if (!esiste)
        return 0;
    // The ids come from the memberships, so this must run before those of the collection are
    // deleted. They are gathered first, and deletions start once the query has finished.
    QList<int> ids;
    if (int rc =
            c.interroga(ConNumeri("SELECT idQuestionario FROM LINK_QUESTIONARIO_LIBRETTO WHERE idLibretto=%d",
                                  {idRaccolta}),
                        [&](const Riga& riga) { ids.append(riga.intero(0)); }))
        return rc;
    for (int id : ids) {
        if (int rc = EliminaVersioni(c, id))
            return rc;
    }
    return 0;
}

} // namespace istruzioni

ElencoRevisioni ElencaRevisioni(const Segnalatore& segnala, const QString& databasePath, int idQuestionario)
{
    ElencoRevisioni elenco;
    elenco.esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("ElencaRevisioni"), [&](Connessione& c) {
            if (int rc = istruzioni::LeggiRevisione(c, idQuestionario, elenco.corrente))
                return rc;
            // Starting with the requested id also stops a row that names itself as its
            // predecessor.
            QSet<int> visti{idQuestionario};
            int precedente = elenco.corrente.idPrecedente;
            while (precedente > 0 && !visti.contains(precedente)) {
                visti.insert(precedente);
                Revisione p;
                bool trovata = false;
                if (int rc = istruzioni::LeggiRevisione(c, precedente, p, &trovata))
                    return rc;
                // Only versions whose row is still there can be shown.
                int righe = 0;
                if (int rc =
                        c.interroga(ConNumeri("SELECT count(*) FROM QUESTIONARIO WHERE _id=%d", {precedente}),
                                    [&](const Riga& riga) { righe = riga.intero(0); }))
                    return rc;
                // A version without its QUESTIONARIO row is left out, but the walk goes on through
                // its idPrecedente to older ones.
                if (righe > 0)
                    elenco.precedenti.append(p);
                precedente = p.idPrecedente;
            }
            return 0;
        });
    // Drops whatever was read before the failure, so a caller never gets a partial history.
    if (elenco.esito != 0)
        elenco = ElencoRevisioni{elenco.esito, {}, {}};
    return elenco;
}

ElencoVoci ElencaVersioniPrecedenti(const Segnalatore& segnala, const QString& databasePath,
                                    int idQuestionario)
{
    const ElencoRevisioni revisioni = ElencaRevisioni(segnala, databasePath, idQuestionario);
    ElencoVoci elenco;
    elenco.esito = revisioni.esito;
    for (const Revisione& r : revisioni.precedenti) {
        QString etichetta = QStringLiteral("Revisione n. %1").arg(r.Numero);
        // Unknown parts are left out: revision 0 with neither date nor reason reads "Revisione n.
        // 0 - versione precedente".
        if (r.Data.isValid())
            etichetta +=
                QStringLiteral(" del ") + r.Data.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
        if (!r.Motivo.trimmed().isEmpty())
            etichetta += QStringLiteral(" (") + r.Motivo.trimmed() + QLatin1Char(')');
        etichetta += QStringLiteral(" - versione precedente");
        elenco.voci.append(
            VoceAlbero{etichetta, TipoVoce::VersionePrecedente, r.idQuestionario, 7, 1, false});
    }
    return elenco;
}

} // namespace orvane
