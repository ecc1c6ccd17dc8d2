/*
 * Registers a callback that passes the main window and the ids of the two tree entries to
 * CompilaValutazione.
 */
#include "InstallaWizard.h"

#include "CompilaValutazione.h"
#include "ShellHooks.h"

namespace orvane {

void InstallaWizardValutazione()
{
    ImpostaCompilaValutazione(
        [](QWidget* finestraPrincipale, const DatiVoce& raccolta, const DatiVoce& valutazione) {
            CompilaValutazione(finestraPrincipale, raccolta.id, valutazione.id);
        });
}

} // namespace orvane
