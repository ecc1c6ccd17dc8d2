#pragma once

#include <memory>

class QApplication;
class QWidget;
class QString;

namespace orvane {

class MainWindow;
struct AppContext;

// The whole program, from the single-instance check to the end of the message loop.
// `fileProgramma` is the program file, whose folder holds every data file. Returns the
// exit code: 0 after a normal close, and 0 at once when another copy is already
// running (that copy has been brought to the front).
int EseguiProgramma(QApplication& app, const QString& fileProgramma);

// Creates the main window with the tree actions of the program, plays the splash over it
// and shows it; then, once, names what the database holds that the program does not create
// (AvvisaElementiEstranei).
std::unique_ptr<MainWindow> CreaFinestraPrincipale(AppContext& context);

// When the database holds triggers or views (which run their own statements when the program
// saves) or rows with ids the program cannot carry, says so in one warning box owned by
// `finestra`, naming each. Returns whether a box was shown.
bool AvvisaElementiEstranei(QWidget* finestra, const QString& databasePath);

} // namespace orvane
