#pragma once

class QCoreApplication;

namespace orvane {

// Installs Qt's own Italian translations from Qt's translations folder: qtbase_it, so
// that standard buttons read "Sì", "No", "Annulla", and qt_help_it for the help viewer's
// widgets. Call it before the first widget is built; later calls do nothing. Without a
// file its texts stay English.
void CaricaTraduzioneItaliana(QCoreApplication& app);

} // namespace orvane
