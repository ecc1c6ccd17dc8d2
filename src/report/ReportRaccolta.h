#pragma once

// The report of a collection as one document: a cover with the production unit and its people,
// the index and the summary table of the job roles, the method once, then each job role's own
// report, and one signature page. Each part is an RTF document of its own, in a section of its
// own with its own running header and page numbers; read one after the other they are the
// document.

#include "GeneraReport.h"
#include "Segnalazione.h"
#include "ValutazioneReport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvane {

// One row of the summary table, worked out from one assessment.
struct RigaRiepilogo
{
    QString mansione;
    QString ambulatorio;
    int lavoratori = 0;       // 0 when not given
    double R = 0.0;           // the stored result
    int classe = 0;           // the stored result's class
    int classePiuAlta = -1;   // the highest class among the applicable sources, -1 with none
    QStringList gruppi3e4;    // agents of group 3 or 4
    QStringList vaccinazioni; // agents marked V: the vaccinations to offer
    QString data;             // date and time of the assessment, local time
    QString revisione;        // "n. 2 del 05/03/2026"
};
RigaRiepilogo CalcolaRigaRiepilogo(const ValutazioneReport& valutazione);

struct ReportRaccolta
{
    QList<QByteArray> parti; // cover, each job role, signatures; empty when none could be made
    int valutazioni = 0;     // how many job roles are in it
};

// The document of the assessments `idValutazioni` of one collection, in that order, from
// `modello`. An assessment whose report cannot be made is left out, the failure reported
// through `segnala`; a missing template is reported once and gives no document.
ReportRaccolta GeneraReportRaccolta(const Segnalatore& segnala, const QString& databasePath,
                                    const QList<int>& idValutazioni, const QByteArray& modello);

} // namespace orvane
