#pragma once

class QApplication;

namespace orvane {

// Qt's own Italian texts: standard buttons and dialogs, and the help viewer's
// widgets. Call once, before the first widget is built.
void CaricaTraduzioni(QApplication& app);

} // namespace orvane
