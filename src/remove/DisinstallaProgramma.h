#pragma once

#include "InterfacciaRimozione.h"

#include <QStringList>

#include <optional>

namespace orvane {

// The uninstaller. `argomenti` are the program's arguments (without its own name):
// the product name is the text after the first "/" of their line. Without a "/" it
// ends at once with -1 and shows nothing.
//
// It finds the installation folder through the key store, reads the script copy
// there and deletes the files of DELETEFILELIST, on request (two questions, the second
// naming them) the data files of DATAFILELIST and the documents of the registered
// extensions, the keys, the desktop entries, the menu files and the
// desktop shortcut, and last its own files: the uninstaller, setup.ini and the help
// viewer's index folder. The folder stays, and so does the database unless the data
// were deleted too; the last word says which data files are left.
//
// Nothing at all is deleted when the key store names no folder, or a folder that is
// "/", the home folder, not a full path, or one without setup.ini.
//
// 0 when the uninstallation ran (or the user declined), 1 when it found no
// installation to remove, -1 without a product.
// The product name: the text after the first "/" of the arguments' line, at most
// 259 characters; nothing without a "/".
std::optional<QString> ProdottoDaArgomenti(const QStringList& argomenti);

// `cartellaProgramma` is the uninstaller's own folder: when it holds an installation (its
// setup.ini) other than the registered one, which has replaced it, nothing is deleted.
int DisinstallaProgramma(const QStringList& argomenti, InterfacciaRimozione& ui,
                         const QString& cartellaProgramma = QString());

} // namespace orvane
