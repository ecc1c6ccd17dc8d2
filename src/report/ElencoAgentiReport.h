#pragma once

// The list of detected agents in the report: for each risk source with agents attached to the
// assessment, its label in bold on a line of its own, then one line per agent type with the
// type heading and " - " before each name.

#include "AssessmentData.h"
#include "ValutazioneReport.h"

#include <QByteArray>
#include <QList>

#include <array>

namespace orvane {

// The report labels of the risk sources (index 0-8), with the RTF en dash. The dash's control
// word takes the first blank after it as its delimiter, so a second blank keeps the space
// that the label shows after the dash.
inline constexpr std::array<const char*, NumeroFontiRischio> EtichetteReportFonti{
    "Pazienti \\endash  Sangue",
    "Strumenti \\endash  Sangue",
    "Rifiuti \\endash  Sangue",
    "Superfici/oggetti contaminati \\endash  Sangue",
    "Pazienti \\endash  Altri liquidi corporei",
    "Superfici/oggetti contaminati \\endash  Altri liquidi corporei",
    "Pazienti \\endash  Tosse/aerosol e droplet",
    "Superfici/oggetti contaminati \\endash  Tosse/aerosol e droplet",
    "Impianto aeraulico \\endash  Aerosol",
};

// The RTF fragment of the list from the assessment's links (LeggiValutazioneReport): sources
// in FdrCode order, within a source the types 1 to 4, within a type the links' own order.
// Empty when no source has an agent, whether or not the sources are active; links of a source
// outside 101-109 are not listed, and a source whose links have no type 1 to 4 shows only its
// label. Names are escaped (TestoRtf), so a brace or backslash in a name shows as typed.
QByteArray ElencoAgentiReport(const QList<AgenteCollegato>& agenti);

} // namespace orvane
