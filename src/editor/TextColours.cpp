/*
 * Keeps one fixed colour table and answers two lookups from it: a command id becomes a label by
 * its offset, and a colour becomes a row index by linear search.
 */
#include "TextColours.h"

#include "IdEditor.h"

namespace orvane::editor {

const std::array<ColoreTesto, NumeroColori>& TextColours()
{
    // Rows must stay in unbroken id order, since EtichettaColore finds them by subtraction: 32785
    // less 32782 is row 3, Verde oliva.
    static const std::array<ColoreTesto, NumeroColori> colori = {{
        {32782, "Nero", QColor(0, 0, 0)},
        {32783, "Bordeaux", QColor(128, 0, 0)},
        {32784, "Verde", QColor(0, 255, 0)},
        {32785, "Verde oliva", QColor(128, 128, 0)},
        {32786, "Blu scuro", QColor(0, 0, 128)},
        {32787, "Viola", QColor(64, 0, 128)},
        {32788, "Verde acqua", QColor(64, 128, 128)},
        {32789, "Grigio", QColor(128, 128, 128)},
        {32790, "Grigio chiaro", QColor(192, 192, 192)},
        {32791, "Rosso", QColor(255, 0, 0)},
        {32792, "Verde limone", QColor(128, 255, 0)},
        {32793, "Giallo", QColor(255, 255, 0)},
        {32794, "Blu", QColor(0, 0, 255)},
        {32795, "Fucsia", QColor(255, 0, 128)},
        {32796, "Azzurro", QColor(0, 128, 255)},
        {32797, "Bianco", QColor(255, 255, 255)},
    }};
    return colori;
}

QString EtichettaColore(int id)
{
    if (id == CmdAutomatico)
        return QStringLiteral("Automatico");
    // Keeps the index below inside the table; other ids get an empty label.
    if (id < CmdPrimoColore || id > CmdUltimoColore)
        return QString();
    return QString::fromUtf8(TextColours()[static_cast<std::size_t>(id - CmdPrimoColore)].etichetta);
}

int PosizioneColore(const std::optional<QColor>& colore)
{
    if (!colore)
        return PosizioneAutomatico;
    const auto& tabella = TextColours();
    for (std::size_t i = 0; i < tabella.size(); ++i) {
        // rgb() ignores alpha, so a translucent pure red still matches row 9.
        if (tabella[i].colore.rgb() == colore->rgb())
            return static_cast<int>(i);
    }
    // An unlisted colour gives the same result as no colour at all.
    return PosizioneAutomatico;
}

} // namespace orvane::editor
