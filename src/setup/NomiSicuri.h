#pragma once

#include <QString>

namespace orvane {

// Names that the script or a packed file puts after "install folder + '/'": a name
// with a folder separator or ".." would reach outside the folder, and one with a
// control character cannot be shown or written into a one-line file.
bool NomeSicuro(const QString& nome);

// A folder path the user may install into: not empty, and no line break or other
// control character (those would break the one-line values of the key store and the
// desktop entries).
bool PercorsoScrivibile(const QString& percorso);

// The message for a refused name of `sezione`, naming the entry.
QString MessaggioNomeRifiutato(const QString& sezione, const QString& nome);

} // namespace orvane
