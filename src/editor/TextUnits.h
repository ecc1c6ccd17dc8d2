#pragma once

namespace orvane::editor {

// Lengths in a QTextDocument (indents, tab stops, picture sizes) are in its own units:
// pixels at 96 per inch, scaled to the device when printed. The program's fixed
// sizes are given in twips, 1440 per inch, so 15 twips make one unit.
inline constexpr double TwipsPerUnita = 1440.0 / 96.0;

constexpr double TwipsInUnita(double twips)
{
    return twips / TwipsPerUnita;
}

constexpr double UnitaInTwips(double unita)
{
    return unita * TwipsPerUnita;
}

} // namespace orvane::editor
