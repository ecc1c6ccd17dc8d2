#pragma once

#include <QString>

#include <optional>

namespace orvane {

// The folder offered first: "Orvane" in the user's home folder.
QString CartellaPredefinita();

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

// The unattended form of the folder check: refuses an unfit folder and creates the
// missing levels without asking. Nothing on success, otherwise the message and the
// path it concerns.
struct ErroreCartella
{
    QString testo;
    QString titolo;
};
std::optional<ErroreCartella> PreparaCartella(const QString& percorso);

} // namespace orvane
