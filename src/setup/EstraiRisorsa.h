#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// Writes the installer's resource `nome` of type `tipo` to `destinazione`, creating
// or replacing it. The file is replaced whole or not at all (a write into a new file
// that is renamed over the old one), so a failed copy never leaves half a program. A
// file marked read-only (its owner's write permission cleared) is not replaced, not
// even by root: whoever marked it meant it to stay. A symbolic link of that name
// is replaced, not followed.
// True only when the resource exists and all its bytes were written.
bool EstraiRisorsa(const QString& destinazione, const QString& tipo, const QString& nome);

// Writes `byte` the same way.
bool ScriviFileIntero(const QString& destinazione, const QByteArray& byte);

// Every file the installer and the uninstaller write is replaced, never written through: when
// `percorso` is a symbolic link, the link goes (the file it points to is left alone), so that
// what is written next is a file of its own. False only when a link is there and stays.
bool TogliCollegamento(const QString& percorso);

// "Normal attributes" on this platform: readable by all, writable by the owner, and
// executable when the file is a program (an ELF file or a script starting "#!").
bool ImpostaAttributiNormali(const QString& percorso);

} // namespace orvane
