#pragma once

class QCoreApplication;

namespace orvane {

// Installs Qt's own Italian translation (qtbase_it.qm from Qt's translations folder)
// so that standard buttons read "Sì", "No", "Annulla". Call it once, before the first
// widget is built; later calls do nothing. Without the file the texts stay English.
void CaricaTraduzioneItaliana(QCoreApplication& app);

} // namespace orvane
