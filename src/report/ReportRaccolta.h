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

#include <optional>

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
// `modello`, made one part at a time so that one job role's RTF at a time is held besides what
// takes it in. The cover is made first, from what each assessment holds: an assessment that
// cannot be read is left out of the document, the failure reported through `segnala`. Each job
// role's report is made when it is asked for; one that cannot be made then ends the sequence
// (its failure reported), since the cover already lists it. A missing template is reported
// once and gives no part.
class SequenzaReportRaccolta
{
public:
    SequenzaReportRaccolta(Segnalatore segnala, QString databasePath, const QList<int>& idValutazioni,
                           const QByteArray& modello);

    int valutazioni() const { return int(m_valutazioni.size()); } // the job roles the cover lists
    int parti() const { return m_valutazioni.isEmpty() ? 0 : valutazioni() + 2; }
    // The next part: the cover, each job role, the signatures; none after the last or after a
    // failure.
    std::optional<QByteArray> prossima();
    bool fallita() const { return m_fallita; }

private:
    Segnalatore m_segnala;
    QString m_databasePath;
    QByteArray m_modelloMansione;
    QList<int> m_valutazioni;
    QByteArray m_copertina, m_firme;
    qsizetype m_prossima = 0;
    bool m_fallita = false;
};

// The whole document at once (SequenzaReportRaccolta): no parts when a job role's report could
// not be made.
ReportRaccolta GeneraReportRaccolta(const Segnalatore& segnala, const QString& databasePath,
                                    const QList<int>& idValutazioni, const QByteArray& modello);

} // namespace orvane
