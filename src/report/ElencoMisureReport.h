#pragma once

// The measures in the report: the body of their section, after the result, in two parts, as the
// assessment document keeps them apart. First the measures already taken ("Attuata"), then the
// programme of improvement: when sources of class Alto or Inaccettabile have no measure, the
// warning line naming them, then the measures still to take. Each part is a table (Fonte, Misura,
// Tipo, Responsabile, Scadenza, Stato) with a row per measure, in the order of the measures
// dialog, or the sentence that there is none.

#include "AssessmentData.h"
#include "Misura.h"

#include <QByteArray>

#include <vector>

namespace orvane {

// The placeholder the section body replaces; it stands after ">ClassePiuAlta<".
inline constexpr char NomeElencoMisure[] = "ElencoMisure";

// The colour-table index of the warning line's colour in the template (a dark red).
inline constexpr int ColoreAvvisoMisure = 6;

// The right edges of the table's six columns, in twips from the left margin: the table fills the
// printed text width of an A4 page (8640 twips) and no more.
inline constexpr int BordiColonneMisure[6] = {1560, 3600, 4900, 6260, 7360, 8640};

// The RTF of the section body for the assessment `dati` and its measures. Texts typed by the
// user are escaped (TestoRtf), so backslashes, braces and accents show as typed. The fragment
// starts with a paragraph or a table row and ends after a whole paragraph or row.
QByteArray ElencoMisureReport(const AssessmentData& dati, const std::vector<Misura>& misure);

} // namespace orvane
