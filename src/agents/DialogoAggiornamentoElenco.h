#pragma once

// "Aggiorna all'elenco vigente": what replacing the assessment's agents of the 2008 list by their
// successors in the list in force changes, shown before anything changes. Each agent of the 2008
// list with what takes its place (or that it stays, when the list in force dropped it), with
// groups; then each source whose agents change, with its D now and its D after, computed as
// the agent dialog's OK computes it. "Aggiorna" confirms, Annulla and Escape leave everything
// as it was; "?" and F1 open the help on the two lists.

#include "AssessmentData.h"
#include "ElencoVigente.h"

#include <QDialog>

#include <array>

namespace orvane {

// The D each source shows now (1-4; 0 when none is chosen), by source index.
using DanniAttuali = std::array<int, NumeroFontiRischio>;

class DialogoAggiornamentoElenco : public QDialog
{
    Q_OBJECT

public:
    DialogoAggiornamentoElenco(QWidget* parent, const AggiornamentoElenco& aggiornamento,
                               const DanniAttuali& danniAttuali);

    // The sources whose agents change, by FdrCode: only their D follows the update.
    static QList<int> FontiCambiate(const AggiornamentoElenco& aggiornamento);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

// Runs the dialog over `finestra`; true when the user confirmed the update.
bool ConfermaAggiornamentoElenco(QWidget* finestra, const AggiornamentoElenco& aggiornamento,
                                 const DanniAttuali& danniAttuali);

} // namespace orvane
