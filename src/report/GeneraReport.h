#pragma once

// Producing the report of one stored assessment as an RTF file.

#include "Segnalazione.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace orvane {

enum class EsitoReport
{
    Scritto,            // the file holds the whole report
    ValutazioneAssente, // no row has the id, or the database could not be read: no report
    ModelloMancante,    // the template resource is missing (reported through `segnala`)
    FileNonScritto      // the file could not be created or written
};

// The template, the resource "TEMPLATE.RTF" of type "RT_RCDATA"; null when it is missing.
QByteArray CaricaModelloReport();

// Writes the report of assessment `idQuestionario`, filled into `modello`, to a new file at
// `percorso` (an existing file of that name is replaced). The file appears whole or not at
// all: on any failure no file is left at `percorso` by this call.
//
// An id without a row gives no report rather than one of a blank record, which would read as
// an acceptable risk; so do improvement measures that cannot be read, which would read as none
// planned. A null `modello` shows "Impossibile caricare la risorsa " (caption
// "TEMPLATE.RTF") through `segnala`. Store failures are reported by the store as usual.
EsitoReport GeneraReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         const QString& percorso, const QByteArray& modello);

// The report into `uscita`, an open device, with the same checks and messages; on failure
// what was written so far is the caller's to discard.
EsitoReport ScriviReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         QIODevice& uscita, const QByteArray& modello);

// The same with the program's own template.
EsitoReport GeneraReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         const QString& percorso);

} // namespace orvane
