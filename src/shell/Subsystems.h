#pragma once

#include "AlberoRaccolte.h"

namespace orvane {

// The collections tree's actions in the program: a double click on an assessment or on
// "Nuova Valutazione" runs the assessment wizard (CompilaValutazione), "Visualizza" shows
// the reports in the main window's editor pane. Both are always set: the wizard and the
// report are part of every build.
AzioniAlbero AzioniDelProgramma();

} // namespace orvane
