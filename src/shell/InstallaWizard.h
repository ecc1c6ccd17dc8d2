#pragma once

namespace orvane {

// Gives the collections tree its way into the wizard: after this call a double click on an
// assessment or on "Nuova Valutazione" runs CompilaValutazione. Called once at start-up.
void InstallaWizardValutazione();

} // namespace orvane
