/*
 * Wraps the general file dialogs with the titles, RTF filter and extension of the document
 * commands. Both functions just return a path, empty on cancel, and leave reading and writing to
 * the caller.
 */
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

QString ScegliRtfDaAprire(QWidget* finestra, const QString& cartella, const GuidaFileDialog& guida)
{
    return ScegliFileDaAprire(finestra, QStringLiteral("Apri"), cartella, FiltroRtf(), guida);
}

QString ScegliRtfDaSalvare(QWidget* finestra, const QString& cartella, const GuidaFileDialog& guida)
{
    for (;;) {
        const QString scelto = ScegliFileDaSalvare(finestra, QStringLiteral("Salva"), cartella, FiltroRtf(),
                                                   QStringLiteral("rtf"), guida);
        // A cancel or an existing file ends the loop without a question here.
        if (scelto.isEmpty() || QFileInfo::exists(scelto))
            return scelto;
        const Risposta risposta = MostraMessaggio(
            finestra,
            QStringLiteral("%1\nIl file non esiste.\nCrearlo?").arg(QDir::toNativeSeparators(scelto)),
            QStringLiteral("Salva"), Pulsanti::SiNo, Icona::Avviso);
        // Any answer but yes goes round again, and the dialog reopens in `cartella`, not in the
        // folder last browsed.
        if (risposta == Risposta::Si)
            return scelto;
    }
}

} // namespace orvane::editor
