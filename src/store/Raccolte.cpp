/*
 * Feeds the tree of collections and assessments and changes the LIBRETTO and QUESTIONARIO rows
 * behind it. Three listing functions fill one level each: the collections, the assessments linked
 * to one, and the detail lines of one assessment, with the id of a node serving as the argument
 * for the next level. Rows of LINK_QUESTIONARIO_LIBRETTO tie assessments to their collection. Each
 * deletion clears measures, data, earlier versions and the rows themselves in one transaction, and
 * two counting functions give the assessments and measures concerned without changing anything.
 */
#include "Raccolte.h"

#include "IdRighe.h"
#include "IstruzioniDati.h"
#include "IstruzioniMisure.h"
#include "IstruzioniQuestionario.h"
#include "IstruzioniRevisioni.h"
#include "OperazioneStore.h"
#include "RiskComputation.h"
#include "TestoSql.h"

namespace orvane {

namespace {

QString etichetta(const QString& primo, const QString& secondo)
{
    return primo + QStringLiteral(" | ") + secondo;
}

// The count of one "SELECT count(*)" into `n`.
int conta(Connessione& c, const QByteArray& sql, int& n)
{
    // When the query fails `n` keeps its earlier value, so the returned status must be checked
    // before `n` is used.
    return c.interroga(sql, [&](const Riga& r) { n = r.intero(0); });
}

// The measures of the assessments `quali` (a subquery of ids) names, none without the table.
int contaMisure(Connessione& c, const QByteArray& quali, int& n)
{
    bool esiste = false;
    if (int rc = istruzioni::TabellaMisureEsiste(c, esiste))
        return rc;
    // `quali` goes straight into IN (...), so it may be a subquery or a single number such as 12.
    // Without the table `n` stays as the caller set it.
    return esiste ? conta(c, "SELECT count(*) FROM MISURE WHERE idQuestionario IN (" + quali + ")", n) : 0;
}

} // namespace

ElencoVoci ElencaRaccolte(const Segnalatore& segnala, const QString& databasePath)
{
    ElencoVoci elenco;
    elenco.esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("ElencaRaccolte"), [&](Connessione& c) {
            QList<VoceAlbero> raccolte;
            // A row whose id the tree cannot carry would stand for another one: it is left out (and
            // named when the program starts).
            if (int rc = c.interroga("SELECT * FROM LIBRETTO", [&](const Riga& r) {
                    if (!IdGestito(r.intero(0)))
                        return;
                    // SELECT * is read by position: the id from column 0, the label from columns 1
                    // and 3. A change in the order of LIBRETTO's columns would change the labels.
                    raccolte.append(VoceAlbero{etichetta(r.testo(1), r.testo(3)), TipoVoce::Raccolta,
                                               int(r.intero(0)), 9, 9, true});
                }))
                return rc;
            // The query has no ORDER BY, and SQLite promises no order without one.
            OrdinaComeAlbero(raccolte);
            elenco.voci = raccolte;
            return 0;
        });
    return elenco;
}

ElencoVoci ElencaQuestionari(const Segnalatore& segnala, const QString& databasePath, int idRaccolta)
{
    ElencoVoci elenco;
    elenco.esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("ElencaQuestionari"), [&](Connessione& c) {
            QList<VoceAlbero> valutazioni;
            // The inner join leaves out membership rows whose assessment is gone, and gives one
            // entry for each membership row that remains.
            const int rc = c.interroga(
                ConNumeri("SELECT QUESTIONARIO._id, Nome, Mansione FROM QUESTIONARIO INNER JOIN "
                          "LINK_QUESTIONARIO_LIBRETTO ON "
                          "QUESTIONARIO.[_id]=LINK_QUESTIONARIO_LIBRETTO.[idQuestionario] WHERE "
                          "(LINK_QUESTIONARIO_LIBRETTO.idLibretto=%d)",
                          {idRaccolta}),
                [&](const Riga& r) {
                    if (!IdGestito(r.intero(0)))
                        return;
                    valutazioni.append(VoceAlbero{etichetta(r.testo(1), r.testo(2)), TipoVoce::Valutazione,
                                                  int(r.intero(0)), 7, 1, true});
                });
            if (rc != 0)
                return rc;
            OrdinaComeAlbero(valutazioni);
            elenco.voci = valutazioni;
            return 0;
        });
    return elenco;
}

ElencoVoci EspandiQuestionario(const Segnalatore& segnala, const QString& databasePath, int idQuestionario)
{
    ElencoVoci elenco;
    elenco.esito =
        EseguiOperazione(segnala, databasePath, QStringLiteral("EspandiQuestionario"), [&](Connessione& c) {
            QList<VoceAlbero> righe;
            const int rc = c.interroga(
                ConNumeri("SELECT * FROM QUESTIONARIO WHERE (QUESTIONARIO._id=%d)", {idQuestionario}),
                [&](const Riga& r) {
                    // Only the first row is used. Column 86 is read below, so a table with fewer
                    // than 87 columns gives no lines at all, with status 0, and not a risk taken
                    // from a column that is not there.
                    if (!righe.isEmpty() || r.colonne() < 87)
                        return;
                    const int id = int(r.intero(0));
                    const QString rischio = QString::fromStdString(FormattaDecimali(r.reale(86), 2));
                    // All four lines carry the id of the assessment itself; their TipoVoce tells
                    // them apart.
                    righe = {
                        {QStringLiteral("Ambulatorio: ") + r.testo(3), TipoVoce::Ambulatorio, id, 23, 23,
                         false},
                        {QStringLiteral("Mansione: ") + r.testo(4), TipoVoce::Mansione, id, 16, 16, false},
                        {QStringLiteral("Note: ") + r.testo(5), TipoVoce::Note, id, 20, 20, false},
                        {QStringLiteral("Rischio: ") + rischio, TipoVoce::Rischio, id, 15, 15, false},
                    };
                });
            if (rc == 0)
                elenco.voci = righe;
            return rc;
        });
    return elenco;
}

int CreaNuovaRaccolta(const Segnalatore& segnala, const QString& databasePath, const QString& nomeGenerato,
                      qint32 tick, const QString& nomeDigitato)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("CreaNuovaRaccolta"), [&](Connessione& c) {
        return c.inTransazione([&] {
            // The generated name goes to Nome and the typed one to Note, the column
            // RinominaRaccolta rewrites, so a rename leaves the generated name as it was. The tick
            // is bound as text.
            if (int rc = c.esegui("INSERT INTO LIBRETTO (Nome, DataCompilazione, Note) VALUES (?, ?, ?)",
                                  {nomeGenerato, QString::number(tick), nomeDigitato}))
                return rc;
            // Still inside the transaction: a non-zero answer about the new id rolls the INSERT
            // back, so no collection with a refused id stays in the file.
            return ControllaIdNuovo(c, c.ultimoIdInserito());
        });
    });
}

int RinominaRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta,
                     const QString& nuovoNome)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("RinominaRaccolta"), [&](Connessione& c) {
        // A single statement, which SQLite commits by itself, so no transaction is opened. An id
        // that matches no row changes nothing and still gives 0.
        return c.esegui(ConNumeri("UPDATE LIBRETTO SET Note=? WHERE _id=%d", {idRaccolta}), {nuovoNome});
    });
}

int EliminaRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("EliminaRaccolta"), [&](Connessione& c) {
        return c.inTransazione([&] {
            // What hangs from the assessments goes first, while the membership rows can still say
            // which ones they are. A step that fails returns its status at once, and inTransazione
            // undoes the steps before it.
            if (int rc = istruzioni::EliminaMisureRaccolta(c, idRaccolta))
                return rc;
            if (int rc = istruzioni::EliminaDatiValutazioniRaccolta(c, idRaccolta))
                return rc;
            if (int rc = istruzioni::EliminaDatiRaccolta(c, idRaccolta))
                return rc;
            // The earlier versions of its assessments, found from those in force.
            if (int rc = istruzioni::EliminaVersioniRaccolta(c, idRaccolta))
                return rc;
            // The membership rows name the collection's assessments, so they go last but one.
            const char* istruzioni[] = {
                "DELETE FROM LINK_AB_CHECHED WHERE idQuestionario IN (SELECT idQuestionario FROM "
                "LINK_QUESTIONARIO_LIBRETTO WHERE idLibretto=%d)",
                "DELETE FROM QUESTIONARIO WHERE _id IN (SELECT idQuestionario FROM "
                "LINK_QUESTIONARIO_LIBRETTO "
                "WHERE idLibretto=%d)",
                "DELETE FROM LINK_QUESTIONARIO_LIBRETTO WHERE LINK_QUESTIONARIO_LIBRETTO.idLibretto=%d",
                "DELETE FROM LIBRETTO WHERE LIBRETTO._id=%d",
            };
            // The order of the array matters: the first two statements choose their rows through
            // LINK_QUESTIONARIO_LIBRETTO, so if the third ran before them they would match nothing
            // and the assessments would stay in the file.
            for (const char* sql : istruzioni) {
                if (int rc = c.esegui(ConNumeri(sql, {idRaccolta})))
                    return rc;
            }
            return 0;
        });
    });
}

DaEliminare ContaDaEliminareRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta)
{
    DaEliminare d;
    d.esito = EseguiOperazione(
        segnala, databasePath, QStringLiteral("ContaDaEliminareRaccolta"), [&](Connessione& c) {
            // The rows EliminaRaccolta deletes, chosen the same way.
            const QByteArray valutazioni = ConNumeri(
                "SELECT idQuestionario FROM LINK_QUESTIONARIO_LIBRETTO WHERE idLibretto=%d", {idRaccolta});
            // Counts QUESTIONARIO rows, not memberships: with three membership rows, one of them
            // naming an assessment that is gone, the answer is 2.
            if (int rc = conta(c, "SELECT count(*) FROM QUESTIONARIO WHERE _id IN (" + valutazioni + ")",
                               d.valutazioni))
                return rc;
            return contaMisure(c, valutazioni, d.misure);
        });
    return d;
}

DaEliminare ContaDaEliminareQuestionario(const Segnalatore& segnala, const QString& databasePath,
                                         int idQuestionario)
{
    DaEliminare d;
    // Set without a query, so it is 1 even for an id that is no longer in the file.
    d.valutazioni = 1;
    d.esito = EseguiOperazione(
        segnala, databasePath, QStringLiteral("ContaDaEliminareQuestionario"),
        [&](Connessione& c) { return contaMisure(c, ConNumeri("%d", {idQuestionario}), d.misure); });
    return d;
}

int EliminaQuestionario(const Segnalatore& segnala, const QString& databasePath, int idQuestionario)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("EliminaQuestionario"),
                            [&](Connessione& c) {
                                return c.inTransazione([&] {
                                    // Every version goes with the assessment.
                                    if (int rc = istruzioni::EliminaVersioni(c, idQuestionario))
                                        return rc;
                                    if (int rc = istruzioni::EliminaQuestionario(c, idQuestionario))
                                        return rc;
                                    if (int rc = istruzioni::EliminaMisure(c, idQuestionario))
                                        return rc;
                                    // The status of this last step decides the transaction: 0
                                    // commits all four deletions, anything else brings back what
                                    // the first three removed.
                                    return istruzioni::EliminaDatiValutazione(c, idQuestionario);
                                });
                            });
}

} // namespace orvane
