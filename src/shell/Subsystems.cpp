#include "Subsystems.h"

#include "AppContext.h"
#include "CollectionsTree.h"
#include "EditorPane.h"
#include "Ids.h"
#include "InstallaWizard.h"
#include "ShellHooks.h"
#include "VisualizzaReport.h"

#include <QTreeWidgetItem>
#include <QWidget>

namespace orvane {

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

void CollegaSottosistemi()
{
    InstallaWizardValutazione();
    ImpostaVisualizzaReport(&visualizzaReport);
}

} // namespace orvane
