#pragma once

#include <QString>

namespace orvane {

// The files setup installs travel inside its own binary: the build appends a Qt
// resource archive (rcc --binary) to the linked program, followed by a trailer of 24
// bytes, the archive's offset as 16 hexadecimal digits and "ORVCARIC". Registering
// it makes the files readable as ":/rcdata/NAME".
//
// True when the archive of `programma` was found and registered. The bytes stay
// mapped for the life of the process.
bool RegistraCarico(const QString& programma);

// The same for an archive file of its own (tests use the build's).
bool RegistraCaricoDaFile(const QString& archivio);

} // namespace orvane
