#include "EstraiRisorsa.h"

#include "Resources.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orvane {

bool TogliCollegamento(const QString& percorso)
{
    // Writing through a link would change a file outside the installation.
    return !QFileInfo(percorso).isSymLink() || QFile::remove(percorso);
}

bool ScriviFileIntero(const QString& destinazione, const QByteArray& byte)
{
    const QFileInfo info(destinazione);
    if (info.isSymLink()) {
        if (!TogliCollegamento(destinazione))
            return false;
    } else if (info.isFile() && !(info.permissions() & QFileDevice::WriteOwner)) {
        return false;
    }
    QSaveFile file(destinazione);
    // Without this a file that cannot be renamed over (a folder of that name) would
    // be written in place.
    file.setDirectWriteFallback(false);
    return file.open(QIODevice::WriteOnly) && file.write(byte) == byte.size() && file.commit();
}

bool EstraiRisorsa(const QString& destinazione, const QString& tipo, const QString& nome)
{
    const QByteArray byte = CaricaRisorsa(tipo, nome);
    if (byte.isNull())
        return false;
    return ScriviFileIntero(destinazione, byte);
}

bool ImpostaAttributiNormali(const QString& percorso)
{
    QFile file(percorso);
    QByteArray inizio;
    if (file.open(QIODevice::ReadOnly))
        inizio = file.read(4);
    file.close();
    QFileDevice::Permissions permessi =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (inizio.startsWith("\x7f"
                          "ELF") ||
        inizio.startsWith("#!"))
        permessi |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    return QFile::setPermissions(percorso, permessi);
}

} // namespace orvane
