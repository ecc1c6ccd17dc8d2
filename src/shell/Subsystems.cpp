#include "Subsystems.h"

#ifdef ORVANE_CON_WIZARD
#include "InstallaWizard.h"
#endif

namespace orvane {

void CollegaSottosistemi()
{
#ifdef ORVANE_CON_WIZARD
    InstallaWizardValutazione();
#endif
}

} // namespace orvane
