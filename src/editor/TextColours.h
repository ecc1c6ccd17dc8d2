#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace orvane::editor {

// The sixteen text colours of the Formato menu, in the order of their command ids
// (CmdPrimoColore + index). "Automatico" (CmdAutomatico) follows them as position 16.
struct ColoreTesto
{
    int id;
    const char* etichetta;
    QColor colore;
};

inline constexpr int NumeroColori = 16;
inline constexpr int PosizioneAutomatico = 16;

const std::array<ColoreTesto, NumeroColori>& TextColours();

// The label of a colour item, "Automatico" for CmdAutomatico.
QString EtichettaColore(int id);

// Position 0 ... 15 of the first table colour equal to `colore`, or PosizioneAutomatico
// when the text has the automatic colour (none) or one outside the table.
int PosizioneColore(const std::optional<QColor>& colore);

} // namespace orvane::editor
