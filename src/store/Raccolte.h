#pragma once

// Store operations behind the collections tree: list collections, the assessments of one
// collection and the detail lines of one assessment; create, rename and delete collections;
// delete assessments.
//
// Each binds the library under its own name (the text of a binding failure), opens the
// database, runs its statements and closes it again. Results as for every store operation: 0 on
// success, 1 when the library could not be bound, otherwise the SQLite status of the failure;
// every failure has been reported through `segnala` by then. A listing whose query fails lists
// nothing at all: a branch cut short at a damaged page would pass for a complete one.

#include "Segnalazione.h"
#include "VociAlbero.h"

#include <QString>

namespace orvane {

// One item per collection (kind 1, id LIBRETTO._id, icons 9/9, has children), labelled
// "Nome | Note", in tree order.
ElencoVoci ElencaRaccolte(const Segnalatore& segnala, const QString& databasePath);

// One item per assessment of the collection (kind 2, id QUESTIONARIO._id, icons 7/1, has
// children), labelled "Nome | Mansione", in tree order; none for a collection without
// assessments. The tree's own "Nuova Valutazione" entry is the tree's to add.
ElencoVoci ElencaQuestionari(const Segnalatore& segnala, const QString& databasePath, int idRaccolta);

// The four detail lines of an assessment, in this order: "Ambulatorio: ..." (kind 3, icons
// 23/23), "Mansione: ..." (4, 16/16), "Note: ..." (5, 20/20), "Rischio: 0.00" (86, 15/15), each
// with the assessment's id and no children. None when no row has the id.
ElencoVoci EspandiQuestionario(const Segnalatore& segnala, const QString& databasePath, int idQuestionario);

// A new collection: Nome the generated name, DataCompilazione the tick count as decimal text,
// Note the name the user typed, stored as typed.
int CreaNuovaRaccolta(const Segnalatore& segnala, const QString& databasePath, const QString& nomeGenerato,
                      qint32 tick, const QString& nomeDigitato);

// Sets the typed name (LIBRETTO.Note) of a collection; its generated name stays.
int RinominaRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta,
                     const QString& nuovoNome);

// Deletes a collection with its assessments, their agent links, improvement measures, data and
// memberships and their earlier versions (REVISIONI), and the collection's own data
// (DATI_RACCOLTA), all or nothing.
int EliminaRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta);

// What a deletion takes with it, for its confirmation: the assessments of a collection (1 for an
// assessment) and their improvement measures (none when the database has no table of measures).
struct DaEliminare
{
    int esito = 0; // as every store operation
    int valutazioni = 0;
    int misure = 0;
};
DaEliminare ContaDaEliminareRaccolta(const Segnalatore& segnala, const QString& databasePath, int idRaccolta);
DaEliminare ContaDaEliminareQuestionario(const Segnalatore& segnala, const QString& databasePath,
                                         int idQuestionario);

// Deletes an assessment with its membership, its agent links, its improvement measures and its
// data (DATI_VALUTAZIONE), and every earlier version of it, all or nothing.
int EliminaQuestionario(const Segnalatore& segnala, const QString& databasePath, int idQuestionario);

} // namespace orvane
