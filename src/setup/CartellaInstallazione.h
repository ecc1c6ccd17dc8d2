#pragma once

#include <QString>

#include <optional>

namespace orvane {

// The folder offered when nothing is installed: "Orvane" in the user's home folder.
QString CartellaPredefinita();

// The folder the key store records for the product of the script the installer carries
// (":/rcdata/INI"), when it still holds an installation (its setup.ini); nothing otherwise.
std::optional<QString> CartellaInstallata();

// The folder offered first: the installed one, else CartellaPredefinita().
QString CartellaProposta();

// When another installation exists in a folder other than `scelta`: what installing into
// `scelta` does to it, said before it happens. Empty when there is no other installation.
QString AvvisoAltraInstallazione(const QString& scelta);

// Why files cannot be written into the existing folder `cartella` (the log is the first),
// or empty when they can: tried with a file made and removed there.
QString MotivoCartellaNonScrivibile(const QString& cartella);

// The typed folder as a path: a leading "~" stands for the home folder, doubled and
// trailing slashes and "." levels go.
QString NormalizzaCartella(const QString& digitata);

// Why a folder cannot take an installation, or empty when it can: it must be a full
// path without line breaks or control characters, neither "/" nor the home folder
// itself (the uninstaller refuses to clear those), and not an existing file.
QString MotivoCartellaNonAdatta(const QString& cartella);

// Creates the folder with every missing level, from the top; the first level that
// cannot be made is returned.
std::optional<QString> CreaLivelliMancanti(const QString& percorso);

// The unattended form of the folder check: refuses an unfit folder, creates the
// missing levels without asking and refuses a folder it cannot write into. Nothing on success, otherwise the
// message and the path it concerns.
struct ErroreCartella
{
    QString testo;
    QString titolo;
};
std::optional<ErroreCartella> PreparaCartella(const QString& percorso);

} // namespace orvane
