#include "Subsystems.h"

#ifdef ORVANE_CON_WIZARD
#include "InstallaWizard.h"
#endif
#ifdef ORVANE_CON_REPORT
#include "AppContext.h"
#include "CollectionsTree.h"
#include "EditorPane.h"
#include "Ids.h"
#include "ShellHooks.h"
#include "VisualizzaReport.h"

#include <QTreeWidgetItem>
#include <QWidget>
#endif

namespace orvane {

#ifdef ORVANE_CON_REPORT
namespace {

// "Visualizza" on a tree item: the reports go into the main window's editor pane; a
// collection's assessments are its children in tree order.
void visualizzaReport(QWidget* finestraPrincipale, QTreeWidgetItem* voce)
{
    auto* editor = finestraPrincipale
                       ? finestraPrincipale->findChild<EditorPane*>(QString::number(ids::Editor))
                       : nullptr;
    if (!editor || !voce)
        return;
    const DatiVoce dati = DatiDellaVoce(voce);
    QList<int> figli;
    for (int i = 0; i < voce->childCount(); ++i)
        figli.append(DatiDellaVoce(voce->child(i)).id);
    VisualizzaReport(finestraPrincipale, *editor, appContext(), dati.tipo, dati.id, figli);
}

} // namespace
#endif

void CollegaSottosistemi()
{
#ifdef ORVANE_CON_WIZARD
    InstallaWizardValutazione();
#endif
#ifdef ORVANE_CON_REPORT
    ImpostaVisualizzaReport(&visualizzaReport);
#endif
}

} // namespace orvane
