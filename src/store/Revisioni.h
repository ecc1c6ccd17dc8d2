#pragma once

// The revisions of an assessment (table REVISIONI): every saved version is kept, read-only,
// with its revision number, the time it was saved and the reason given. One row per version,
// keyed by its QUESTIONARIO id:
//
//   REVISIONI(idQuestionario INTEGER PRIMARY KEY, idPrecedente INTEGER, Numero INTEGER,
//             Data TEXT, Motivo TEXT, idLibretto INTEGER)
//
// Saving an edited assessment no longer deletes its row: the row leaves its collection (its
// membership goes, so the tree lists only the version in force) and stays as the earlier
// version, with its agent links, measures and data; the new row is the next revision and names
// it as idPrecedente. Deleting the assessment, or its collection, deletes every version.
//
// The table is created on the first save; a version saved before it existed has no row and
// counts as revision 0 of unknown date.

#include "Segnalazione.h"
#include "VociAlbero.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace orvane {

struct Revisione
{
    int idQuestionario = 0;
    int idPrecedente = 0; // the version it replaced, 0 for the first
    int Numero = 0;       // 0 for the first issue
    QDateTime Data;       // UTC; invalid when not known
    QString Motivo;
    int idLibretto = 0; // the collection of the assessment

    bool operator==(const Revisione&) const = default;
};

// The date the assessment is to be reviewed at the latest: three years after the revision
// (art. 271, comma 3), as a local date; invalid when the revision's date is not known.
QDate ProssimaRevisione(const Revisione& revisione);

struct ElencoRevisioni
{
    int esito = 0;
    Revisione corrente;          // the version asked for (its own row, or revision 0 unknown)
    QList<Revisione> precedenti; // the earlier versions, the most recent first
};

// The revision of assessment `idQuestionario` and every earlier version of it.
ElencoRevisioni ElencaRevisioni(const Segnalatore& segnala, const QString& databasePath, int idQuestionario);

// The tree items of the earlier versions of an assessment, the most recent first: kind
// VersionePrecedente, the version's id, icons 7/1, no children, labelled "Revisione n. 1 del
// 05/03/2026 (motivo) - versione precedente".
ElencoVoci ElencaVersioniPrecedenti(const Segnalatore& segnala, const QString& databasePath,
                                    int idQuestionario);

} // namespace orvane
