#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace orvane::editor {

// What the font dialog starts from: each property has a value only when it is the
// same all over the selection.
struct CarattereSelezione
{
    std::optional<QString> famiglia;
    std::optional<double> punti;
    std::optional<bool> grassetto;
    std::optional<bool> corsivo;
    std::optional<bool> sottolineato;
    std::optional<bool> barrato;
    // The colour; the inner value is empty for the automatic colour.
    std::optional<std::optional<QColor>> colore;
};

// What the user changed in the dialog: only those properties have a value, so a
// selection that mixes faces or sizes keeps them unless the user picks one.
struct ModificheCarattere
{
    std::optional<QString> famiglia;
    std::optional<double> punti;
    std::optional<bool> grassetto;
    std::optional<bool> corsivo;
    std::optional<bool> sottolineato;
    std::optional<bool> barrato;
    std::optional<std::optional<QColor>> colore;
};

// The "Carattere" dialog: face, style, size, effects and colour, each left blank
// where the selection mixes them. Only faces the system has can be chosen (and the
// selection's own). Empty when the user cancels. F1 calls `guida` with the dialog.
std::optional<ModificheCarattere> ChiediCarattere(QWidget* finestra, const CarattereSelezione& selezione,
                                                  const std::function<void(QWidget*)>& guida);

} // namespace orvane::editor
