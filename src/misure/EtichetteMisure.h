#pragma once

// How the measures dialogs and the result page name sources and measures.

#include "ProgrammaMisure.h"

#include <QString>

#include <string_view>

namespace orvane {

// A fixed text of the program (UTF-8) as a QString.
QString Utf8(std::string_view testo);

// "Pazienti - Sangue (R 16.00 - Inaccettabile)", "Intera mansione (R 16.00 - Inaccettabile)" with
// the role's highest R, or "Rifiuti - Sangue (fonte non applicabile)".
QString EtichettaFonteConRischio(const GruppoMisure& gruppo);

} // namespace orvane
