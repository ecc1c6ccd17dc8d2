#pragma once

namespace orvane {

class MainWindow;

// The one dispatcher of the main window: every menu command, toolbar button and
// shortcut arrives here by its id. Unknown ids do nothing.
void EseguiComando(MainWindow& finestra, int id);

} // namespace orvane
