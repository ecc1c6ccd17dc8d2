#include "DocumentDialogs.h"

#include "FileDialog.h"
#include "MessageBox.h"

#include <QDir>
#include <QFileInfo>

namespace orvane::editor {

QString FiltroRtf()
{
    return QStringLiteral("Rich Text Format (*.rtf)");
}

QString ScegliRtfDaAprire(QWidget* owner, const QString& cartella)
{
    return ScegliFileDaAprire(owner, QStringLiteral("Apri"), cartella, FiltroRtf());
}

QString ScegliRtfDaSalvare(QWidget* owner, const QString& cartella)
{
    for (;;) {
        const QString scelto =
            ScegliFileDaSalvare(owner, QStringLiteral("Salva"), cartella, FiltroRtf(), QStringLiteral("rtf"));
        if (scelto.isEmpty() || QFileInfo::exists(scelto))
            return scelto;
        const Risposta risposta = MostraMessaggio(
            owner, QStringLiteral("%1\nIl file non esiste.\nCrearlo?").arg(QDir::toNativeSeparators(scelto)),
            QStringLiteral("Salva"), Pulsanti::SiNo, Icona::Avviso);
        if (risposta == Risposta::Si)
            return scelto;
    }
}

} // namespace orvane::editor
