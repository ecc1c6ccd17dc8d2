#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvane {

// Shortcuts as freedesktop desktop entries, and the start-menu group as a submenu
// in the freedesktop menu format (a .menu file merged into the applications menu).

// Where they go; empty when the location is unknown.
QString CartellaApplicazioni(); // $XDG_DATA_HOME/applications
QString CartellaDirectory();    // $XDG_DATA_HOME/desktop-directories
QString CartellaMenuAggiunti(); // $XDG_CONFIG_HOME/menus/applications-merged
QString CartellaScrivania();    // the XDG desktop folder

// The desktop file id of a shortcut of the product: both names in lower case, every
// run of other characters than ASCII letters and digits turned into one '-'
// ("Orvane", "Guida di Orvane" gives "orvane-guida-di-orvane.desktop").
QString IdVoce(const QString& prodotto, const QString& nome,
               const QString& estensione = QStringLiteral(".desktop"));

// One argument of an Exec line: kept as it is when it holds no reserved character,
// otherwise in double quotes with '"', '`', '$' and '\' escaped by a backslash; '%'
// is doubled either way.
QString ArgomentoExec(const QString& argomento);
// A string value: '\\', line breaks, tabs and carriage returns escaped.
QString ValoreDesktop(const QString& valore);

struct VoceDesktop
{
    QString nome;          // Name
    QString programma;     // first word of Exec
    QStringList argomenti; // the others, each one argument
    QString icona;         // Icon: a picture file, or none
};

QByteArray TestoVoceDesktop(const VoceDesktop& voce);
// The .directory entry of the group and the .menu file that makes it a submenu of
// the applications menu holding the given desktop file ids.
QByteArray TestoDirectory(const QString& nomeGruppo);
QByteArray TestoMenu(const QString& nomeGruppo, const QString& idDirectory, const QStringList& idVoci);

// Writes `byte` to `percorso` atomically; `eseguibile` marks it executable (the
// desktop folder's launchers must be). False on any failure.
bool ScriviFileVoce(const QString& percorso, const QByteArray& byte, bool eseguibile);

} // namespace orvane
