#pragma once

// Texts of the agent catalogue as the lists and the report show them.

#include <QString>

namespace orvane {

// AgentType: the kind of an agent, also the tab it is ticked under.
namespace TipoAgente {
inline constexpr int Batteri = 1;
inline constexpr int Virus = 2;
inline constexpr int Parassiti = 3;
inline constexpr int Funghi = 4;
} // namespace TipoAgente

// A catalogue name as shown: the typographic apostrophe U+2019 becomes a plain apostrophe;
// every other character stays (both "à" and "á" show as themselves). Never longer than the name.
QString ConvertiNomeAgente(const QString& nome);

// The explanation of a note's codes, in the fixed order A, D, T, V, (**) whatever the order in
// the note, joined by " | ". A code counts when its characters occur anywhere in the note
// (case-sensitively): "A", "D", "T", "V", "**". "PROP" and the footnote marks "(a)" ... "(h)" add
// nothing, so such a note, or an empty one, gives an empty text.
QString DescriviNoteAgente(const QString& note);

// True when the note marks an agent the user created ("PROP" anywhere in it).
bool NotaAgenteUtente(const QString& note);

// The report's heading of an agent type: "Batteri:", "Virus:", "Parassiti:", "Funghi:"; empty
// for any other number.
QString IntestazioneTipoAgente(int tipo);

} // namespace orvane
