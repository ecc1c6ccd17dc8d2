#pragma once

// The list of detected agents in the report: for each risk source with agents attached to the
// assessment, its label in bold on a line of its own, then one line per agent type with the
// type heading and " - " before each name.

#include "AssessmentData.h"
#include "Segnalazione.h"

#include <QByteArray>
#include <QString>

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

// The RTF fragment of the list for the assessment, from the store (a count per source and the
// names by type where there are any). Empty when no source has an agent, whether or not the
// sources are active. Names are escaped (TestoRtf), so a brace or backslash in a name shows
// as typed.
QByteArray ElencoAgentiReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario);

} // namespace orvane
