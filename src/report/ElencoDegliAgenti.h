#pragma once

// Which official list the agents of a report come from: the mark after the name of an agent of
// the 2008 list that the list in force does not hold, and the sentence that closes the report's
// list of agents by naming the list. Every place of the report that lists agents uses both.

#include "ValutazioneReport.h"

#include <QList>
#include <QString>

namespace orvane {

// " (elenco 2008)" for an agent of the 2008 list only, otherwise empty.
QString MarcaElencoAgente(const AgenteCollegato& agente);

// The list in force, cited as the report's introduction cites it, and, when some agent carries
// the 2008 mark, what the mark means. Plain text (for TestoRtf); empty when there is no agent.
QString NotaElencoAgenti(const QList<AgenteCollegato>& agenti);

} // namespace orvane
