#pragma once

#include <functional>

class QTreeWidgetItem;
class QWidget;

namespace orvane {

// What a tree item stands for: its kind (0 the two top items, 1 a collection, 2 an
// assessment or "Nuova Valutazione", 3, 4, 5 and 86 the detail lines) and the record
// id, whole: ids are never cut to 16 bits, so no id can stand for another row.
struct DatiVoce
{
    int tipo = 0;
    int id = 0;

    bool operator==(const DatiVoce&) const = default;
};

// The subsystems that the collections tree starts but that live elsewhere reach the
// tree through these two hooks. Each is set once at start-up by its subsystem; while
// one is not set, its action does nothing.

// The assessment wizard, for a new assessment (valutazione.id 0, the "Nuova
// Valutazione" item) or an existing one, in the collection `raccolta`. It returns when
// the wizard has closed; the tree then reads the collection afresh.
using CompilaValutazioneHook =
    std::function<void(QWidget* finestraPrincipale, const DatiVoce& raccolta, const DatiVoce& valutazione)>;

// "Visualizza": the reports of an assessment item, or of every assessment under an
// expanded collection item (its children after the first, in tree order), shown in
// the editor pane. DatiDellaVoce() reads an item's data.
using VisualizzaReportHook = std::function<void(QWidget* finestraPrincipale, QTreeWidgetItem* voce)>;

void ImpostaCompilaValutazione(CompilaValutazioneHook hook);
void ImpostaVisualizzaReport(VisualizzaReportHook hook);
const CompilaValutazioneHook& CompilaValutazione();
const VisualizzaReportHook& VisualizzaReport();

} // namespace orvane
