#pragma once

#include <QString>

namespace orvane {

// Process-wide facts that every subsystem reads: the window names, the program's
// files, the user's files, and the document currently named in the editor. Filled
// once at start-up; only CurrentFileName changes afterwards.
//
// In a program folder of the user's own (the installer's, the build's) all three
// folders are that folder, as the design has it. Installed under a prefix, or in a
// folder of someone else, the program's files are only read and the user's live in
// the XDG folders (CaricaPercorsiDelProgramma).
//
// Paths are QStrings joined with '/', with no fixed length limit: a program folder
// of any depth works, so no start-up refusal for long paths is needed.
struct AppContext
{
    QString windowTitle;
    QString windowClass;
    QString programFolder;   // the program's own files, read: help, advice documents, licence
    QString userFolder;      // the user's files, written: database, start page, temporary reports
    QString documentsFolder; // where the file dialogs open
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
// its last '/', and every file lies in it.
void CaricaPercorsi(AppContext& context, const QString& programFile);

// The user's files in folders of their own instead of the program folder: the database,
// the start page and the temporary reports in `cartellaDati`, the settings in
// `cartellaImpostazioni`, and the file dialogs opening at `cartellaDocumenti`.
void SpostaFileUtente(AppContext& context, const QString& cartellaDati, const QString& cartellaImpostazioni,
                      const QString& cartellaDocumenti);

// The folder of the program's own files when the program file lies in the bin folder
// of an installation (<prefix>/bin/orvane beside <prefix>/share/orvane holding the
// pristine database); empty otherwise.
QString CartellaDatiInstallati(const QString& programFile);

// True when the folder belongs to the user running the program and the user may write
// it: only then does the program write its files there.
bool CartellaDellUtente(const QString& cartella);

// The paths of the running program, from the full path of its file: beside it when its
// folder is the user's own and not an installation under a prefix; otherwise the
// program's files where they are installed, and the user's in $XDG_DATA_HOME/orvane
// and $XDG_CONFIG_HOME/orvane, the dialogs opening at the home folder. `pristino`, when
// given, receives the pristine database the user's is made from on the first start
// (empty when the user's lies in the program folder).
void CaricaPercorsiDelProgramma(AppContext& context, const QString& programFile, QString* pristino = nullptr);

// The user's folders made and, when the user has no database yet, the pristine one
// copied in, writable by the user only. Empty on success, otherwise what failed, for the user.
QString PreparaFileUtente(const AppContext& context, const QString& pristino);

} // namespace orvane
