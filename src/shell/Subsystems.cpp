#include "Subsystems.h"

#include "AppContext.h"
#include "CompilaValutazione.h"
#include "EditorPane.h"
#include "IdShell.h"
#include "VisualizzaReport.h"

#include <QTreeWidgetItem>
#include <QWidget>

namespace orvane {

namespace {

void compilaValutazione(QWidget* finestraPrincipale, const DatiVoce& raccolta, const DatiVoce& valutazione)
{
    CompilaValutazione(finestraPrincipale, raccolta.id, valutazione.id);
}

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

AzioniAlbero AzioniDelProgramma()
{
    return {&compilaValutazione, &visualizzaReport};
}

} // namespace orvane
