#pragma once

// The programme of improvement measures of one assessment, read against its computed risk: the
// measures grouped by the source they address, highest risk first, and the sources that call
// for a measure but have none. The measures dialog, the result page and the report all show it
// from here, so they never disagree on order or wording.

#include "AssessmentData.h"
#include "Misura.h"

#include <string>
#include <vector>

namespace orvane {

// The measures of one source (or of the whole job role) with that source's computed risk.
struct GruppoMisure
{
    int fdr = FdrMansione;
    bool applicabile = false;   // the source applies to the job role (always true for the role)
    double R = 0.0;             // the source's R; for the role, its highest R
    int classe = -1;            // RiskClass of R; -1 for a source that does not apply
    std::vector<Misura> misure; // earliest deadline first, those without one last, then as stored
};

// One group for the whole job role, first; then one per applicable source, highest R first (equal
// R in source order), each even when it has no measure yet; then one per source that does not
// apply but still has measures (they are never hidden), in source order. A measure whose fdr is
// none of these is put with the whole role.
std::vector<GruppoMisure> RaggruppaMisure(const AssessmentData& dati, const std::vector<Misura>& misure);

// Applicable sources of class Alto or Inaccettabile that no measure addresses, highest R first.
// A measure of the whole role does not count for a source: each such source needs its own.
std::vector<int> FontiSenzaMisure(const AssessmentData& dati, const std::vector<Misura>& misure);

// The warning line naming those sources with their class, in UTF-8; empty when there are none.
std::string AvvisoFontiSenzaMisure(const AssessmentData& dati, const std::vector<Misura>& misure);

// The label of the source a measure addresses: the RiskSource label, "Intera mansione" for the
// role, empty for a number that is neither.
std::string_view NomeFonteMisura(int fdr);

// An ISO date "yyyy-mm-dd" as "dd/mm/yyyy"; any other text is returned as it is, so that a value
// the program did not write is shown rather than lost.
std::string DataItaliana(const std::string& iso);

} // namespace orvane
