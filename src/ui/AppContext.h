#pragma once

#include <QString>

namespace orvane {

// Process-wide facts that every subsystem reads: the window names, the program
// folder and the data files beside the binary, and the document currently named in
// the editor. Filled once at start-up; only CurrentFileName changes afterwards.
//
// Paths are QStrings joined with '/', with no fixed length limit: a program folder
// of any depth works, so no start-up refusal for long paths is needed.
struct AppContext
{
    QString windowTitle;
    QString windowClass;
    QString programFolder;
    QString databasePath;
    QString settingsPath;
    QString reportStem;
    QString helpPath;
    QString CurrentFileName;
};

// The one instance of the process.
AppContext& appContext();

// The names: the title is the product name, the class its upper-case form.
void CaricaNomi(AppContext& context);

// The paths, from the full path of the program file: the folder is the path cut at
// its last '/', and the data files are built from it.
void CaricaPercorsi(AppContext& context, const QString& programFile);

} // namespace orvane
