#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

// Section and key names of the installation script, and the lengths its values are
// cut to.
namespace script {
inline constexpr char Generale[] = "GENERAL";
inline constexpr char Desktop[] = "DESKTOP";
inline constexpr char Disinstalla[] = "UNINSTALL";
inline constexpr char Collegamenti[] = "LINKLIST";
inline constexpr char FileDaInstallare[] = "INSTALLFILELIST";
inline constexpr char FileDaCancellare[] = "DELETEFILELIST";
// Files of INSTALLFILELIST that hold the user's data: written only when missing, so
// installing again over an installation keeps the assessments entered since.
inline constexpr char FileDaConservare[] = "KEEPFILELIST";
// Files of the installation folder that hold the user's data, installed or written by the
// program (the database, the copy a restore keeps, the settings with the answers being
// entered): what the uninstaller deletes when asked to delete the data too.
inline constexpr char FileDati[] = "DATAFILELIST";
inline constexpr char Estensioni[] = "EXTENSIONS";

inline constexpr int Lunghezza = 259;
inline constexpr int LunghezzaDescrizione = 1023;
inline constexpr int LunghezzaVoce = 127;

// The script's name in the install folder, and the log's.
inline constexpr char NomeCopia[] = "setup.ini";
inline constexpr char NomeLog[] = "setup.log";
} // namespace script

// The installer's script, read from its copy "setup.ini" with the profile-file rules
// (case-insensitive names, first match of a duplicate, lists in file order). The file
// is read afresh on every call.
class ScriptInstallazione
{
public:
    explicit ScriptInstallazione(QString percorso) : m_percorso(std::move(percorso)) {}

    const QString& percorso() const { return m_percorso; }

    // The value, empty when missing, cut to `massimo` characters.
    QString stringa(const QString& sezione, const QString& chiave, int massimo = script::Lunghezza) const;
    // The value's leading number, 0 when missing.
    int intero(const QString& sezione, const QString& chiave) const;
    // The values of all keys of a list section, in file order; an empty value is an
    // entry too. Key names are not interpreted.
    QStringList elenco(const QString& sezione, int massimo = script::Lunghezza) const;

private:
    QString m_percorso;
};

// An entry the installer and the uninstaller refuse to use.
struct VoceRifiutata
{
    QString sezione;
    QString nome;
};

// The first name of the script that would lead outside the install folder, or break
// a key path or a file name: entries of the file lists, of LINKLIST and EXTENSIONS
// (an extension is a dot and letters or digits), DataFile, the desktop link, the
// group, the product and the uninstall key. Empty when every name is sound.
std::optional<VoceRifiutata> VerificaScript(const ScriptInstallazione& script);

// "." followed by letters or digits only.
bool EstensioneValida(const QString& estensione);

} // namespace orvane
