#pragma once

#include <QIcon>

namespace orvane::editor {

// The pictures of the toolbar and of the menu items, drawn as SVG so that they stay
// crisp at any size. A null icon for an id that has no picture.
QIcon IconaComando(int id);

// The picture of a colour item (CmdPrimoColore ... CmdAutomatico): the swatch when
// unchecked (QIcon::Off), the swatch with a check mark when checked (QIcon::On);
// "Automatico" is an empty white box.
QIcon IconaColore(int id);

} // namespace orvane::editor
