#include "DuplicaValutazione.h"

#include "IdRighe.h"
#include "IstruzioniDati.h"
#include "IstruzioniMisure.h"
#include "IstruzioniRevisioni.h"
#include "OperazioneStore.h"
#include "Orologio.h"
#include "TestoSql.h"

namespace orvane {

namespace {

// Counts with a query whose numbers are the program's own (a failure is reported by interroga).
int conta(Connessione& c, const QByteArray& sql, int* quanti)
{
    *quanti = 0;
    return c.interroga(sql, [&](const Riga& r) { *quanti = r.intero(0); });
}

// The row of the assessment goes through a temporary table, so every column is copied as it is
// stored, by position, without the statement naming one: a column added to the table later is
// copied too.
int copiaRiga(Connessione& c, int idOriginale, const QString& nome, qint32 tick, qint64* idCopia)
{
    const char* istruzioni[] = {
        "DROP TABLE IF EXISTS temp.copia_questionario",
        "CREATE TEMP TABLE copia_questionario AS SELECT * FROM QUESTIONARIO WHERE _id=%d",
    };
    for (const char* sql : istruzioni) {
        if (int rc = c.esegui(ConNumeri(sql, {idOriginale})))
            return rc;
    }
    int righe = 0;
    if (int rc = conta(c, "SELECT count(*) FROM temp.copia_questionario", &righe))
        return rc;
    if (righe != 1) {
        c.segnala(QStringLiteral("La valutazione da duplicare non è più nel database."));
        return SQLITE_NOTFOUND;
    }
    // A NULL _id makes SQLite give the copy a new one.
    if (int rc = c.esegui("UPDATE temp.copia_questionario SET _id=NULL, Nome=?, DataCompilazione=?",
                          {nome, QString::number(tick)}))
        return rc;
    if (int rc = c.esegui("INSERT INTO QUESTIONARIO SELECT * FROM temp.copia_questionario"))
        return rc;
    *idCopia = c.ultimoIdInserito();
    if (int rc = ControllaIdNuovo(c, *idCopia))
        return rc;
    return c.esegui("DROP TABLE temp.copia_questionario");
}

// Every row that belongs to one assessment, other than its QUESTIONARIO row and its membership,
// copied to the copy. A table of further per-assessment rows gets its statement here.
int copiaRigheCollegate(Connessione& c, int idOriginale, qint64 idCopia)
{
    if (int rc =
            c.esegui(ConNumeri("INSERT INTO LINK_AB_CHECHED (idQuestionario, idAgente, fdr, Tipo) "
                               "SELECT %d, idAgente, fdr, Tipo FROM LINK_AB_CHECHED WHERE idQuestionario=%d "
                               "ORDER BY _id",
                               {idCopia, idOriginale})))
        return rc;
    // The improvement measures: a copy plans what the original plans.
    if (int rc = istruzioni::CopiaMisure(c, idOriginale, int(idCopia)))
        return rc;
    // The exposed workers and the phases: the copy is of the same job role.
    return istruzioni::CopiaDatiValutazione(c, idOriginale, int(idCopia));
}

} // namespace

int DuplicaValutazione(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                       int idRaccolta, int* nuovoId)
{
    const qint32 tick = TickMillisecondi();
    const QString nome = NomeValutazioneCompilata(AdessoUtc());
    qint64 id = 0;
    const int esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("DuplicaValutazione"), [&](Connessione& c) {
            return c.inTransazione([&] {
                // Id 0 holds the links of the assessment open in the wizard, never a stored one.
                if (idQuestionario <= 0) {
                    c.segnala(QStringLiteral("La valutazione da duplicare non è più nel database."));
                    return int(SQLITE_NOTFOUND);
                }
                int raccolte = 0;
                if (int rc = conta(c, ConNumeri("SELECT count(*) FROM LIBRETTO WHERE _id=%d", {idRaccolta}),
                                   &raccolte))
                    return rc;
                if (raccolte == 0) {
                    c.segnala(QStringLiteral("La raccolta di destinazione non è più nel database."));
                    return int(SQLITE_NOTFOUND);
                }
                if (int rc = copiaRiga(c, idQuestionario, nome, tick, &id))
                    return rc;
                if (int rc = c.esegui(ConNumeri("INSERT INTO LINK_QUESTIONARIO_LIBRETTO (idLibretto, "
                                                "idQuestionario) VALUES ('%d','%d')",
                                                {idRaccolta, id})))
                    return rc;
                if (int rc = copiaRigheCollegate(c, idQuestionario, id))
                    return rc;
                // The copy is a document of its own: its first issue, saying what it copies.
                Revisione revisione;
                revisione.idQuestionario = int(id);
                revisione.Data = AdessoUtc();
                revisione.idLibretto = idRaccolta;
                if (int rc =
                        c.interroga(ConNumeri("SELECT Nome FROM QUESTIONARIO WHERE _id=%d", {idQuestionario}),
                                    [&](const Riga& r) {
                                        revisione.Motivo =
                                            QStringLiteral("Copia della valutazione ") + r.testo(0);
                                    }))
                    return rc;
                return istruzioni::ScriviRevisione(c, revisione);
            });
        });
    if (nuovoId)
        *nuovoId = esito == 0 ? int(id) : 0;
    return esito;
}

} // namespace orvane
