#pragma once

#include <QString>

#include <optional>

namespace orvane {

// The per-user key store that takes the place of the registry: one INI-syntax file,
// "orvane/registro.ini" under $XDG_CONFIG_HOME, with every key path as a section
// ("[HKEY_CURRENT_USER\Software\Orvane]") and its values as keys; a key's default
// value is named "@". Values are written inside double quotes, which the profile
// reader drops again, so blanks at either end, quotes, ';' and '=' in a value come
// back unchanged. Values cannot hold line breaks: callers refuse them first.
namespace chiavi {

inline constexpr char UtenteCorrente[] = "HKEY_CURRENT_USER";
inline constexpr char RadiceClassi[] = "HKEY_CLASSES_ROOT";
inline constexpr char Predefinito[] = "@";
inline constexpr char Disinstallazione[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

QString FileChiavi();

// True when the store can be written (its folder exists or was created); a key
// exists once a value is set in it.
bool ApriPerScrittura();
bool Esiste(const QString& radice, const QString& chiave);
bool ImpostaValore(const QString& radice, const QString& chiave, const QString& nome, const QString& valore);
// The value, or nothing when the key or the value is missing; cut to `massimo`.
std::optional<QString> LeggiValore(const QString& radice, const QString& chiave, const QString& nome,
                                   int massimo);
// Removes the key with its values (not its subkeys, which are keys of their own).
// False when it is missing or the store cannot be rewritten. A store left without
// keys is removed with its folder.
bool Cancella(const QString& radice, const QString& chiave);

} // namespace chiavi
} // namespace orvane
