#pragma once

// "Visualizza" (command 134 of the collections tree's menu): the reports of an assessment, or
// of every assessment of a collection, shown in the editor pane as one unnamed, modified
// document.

#include "Segnalazione.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace orvane {

class AvanzamentoReport;
class EditorPane;
struct AppContext;

// Item kinds of the collections tree that have reports.
namespace TipoVoceReport {
inline constexpr int Raccolta = 1;
inline constexpr int Valutazione = 2;
inline constexpr int VersionePrecedente = 87; // an earlier version of an assessment: its own report
} // namespace TipoVoceReport

// `tipo` and `id` are those of the chosen tree item. For a collection (tipo 1),
// `idValutazioni` holds the ids of its children in tree order; 0, the id of the "Nuova
// Valutazione" entry, is skipped, and `id` is not used. For an assessment (tipo 2) only `id`
// counts. Any other kind does nothing after the save-changes question.
//
// First the editor's save-changes question: Cancel, or Yes followed by a save that did not
// happen, ends the action. Then each report is written to the temporary file
// `ctx.reportStem` + "_" + tick + ".rtf", read into the editor (the first one replaces the
// document, each later one goes at its end; every report starts on a page of its own) and
// deleted at once; no temporary file stays behind, whatever fails. Meanwhile the cursor is
// the busy one and, for a collection, a progress bar in the status bar of `finestra`'s window
// counts the reports beside an "Interrompi" button, and the window keeps handling its events
// between two reports (AvanzamentoReport). Once the last one is in, the cursor and the view
// are at the start of the first. Finally the document is marked modified and the status text
// reads "Nessun file selezionato", also when no report could be made. Stopped with the button
// (or Esc, or by closing the window), the action leaves the editor as it was before: its
// document, modified flag and status text. Messages are owned by `finestra` (the main window).
void VisualizzaReport(QWidget* finestra, EditorPane& editor, const AppContext& ctx, int tipo, int id,
                      const QList<int>& idValutazioni);

// The same with the template given; a null `modello` stands for a missing resource.
void VisualizzaReport(QWidget* finestra, EditorPane& editor, const AppContext& ctx, int tipo, int id,
                      const QList<int>& idValutazioni, const QByteArray& modello);

// The temporary report file of one action: `ctx.reportStem` + "_" + tick + ".rtf".
QString PercorsoTemporaneo(const AppContext& ctx);

// The reports of the assessments `idValutazioni`, in order, through the temporary file
// `percorso` into `editor`: the first one that is made replaces the document, each later one
// goes at its end. An assessment without a report is left out (the failure went to
// `segnala`). Each report is made only when the one before is in, so that one at a time is
// held. Afterwards the cursor and the view are at the start. Returns how many reports went
// in; the modified flag is left to the caller. When `avanzamento` is stopped, the document is
// left as it was and the result is 0.
int CaricaReport(const Segnalatore& segnala, EditorPane& editor, const AppContext& ctx,
                 const QString& percorso, const QList<int>& idValutazioni, const QByteArray& modello,
                 AvanzamentoReport* avanzamento = nullptr);

// The document of a collection (SequenzaReportRaccolta) from its assessments `idValutazioni`
// into `editor`, replacing the document: a cover, each job role, one signature page, each part
// made when the one before is in. Returns how many job roles went in; the modified flag is left
// to the caller. When `avanzamento` is stopped, or a job role's report cannot be made, the
// document is left as it was and the result is 0.
int CaricaReportRaccolta(const Segnalatore& segnala, EditorPane& editor, const AppContext& ctx,
                         const QList<int>& idValutazioni, const QByteArray& modello,
                         AvanzamentoReport* avanzamento = nullptr);

} // namespace orvane
