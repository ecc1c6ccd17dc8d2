/*
 * Moves whole files between disk and byte arrays. Both functions stop at the first step that
 * fails, return false and pass the reason to one helper.
 */
#include "FileIO.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orvane::editor {

namespace {

void imposta(QString* errore, const QString& testo)
{
    // A caller that doesn't want the reason may pass null.
    if (errore)
        *errore = testo;
}

} // namespace

bool LeggiFile(const QString& path, QByteArray& contenuto, QString* errore)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        imposta(errore, QStringLiteral("il percorso indica una cartella, non un file"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        imposta(errore, info.exists() ? file.errorString() : QStringLiteral("il file non esiste"));
        return false;
    }
    QByteArray letti = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        imposta(errore, file.errorString());
        return false;
    }
    // Assigned only after the error check, so a failed read leaves the caller's bytes as they
    // were.
    contenuto = std::move(letti);
    return true;
}

bool ScriviFileAtomico(const QString& path, const QByteArray& contenuto, QString* errore)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        imposta(errore, file.errorString());
        return false;
    }
    if (file.write(contenuto) != contenuto.size()) {
        imposta(errore, file.errorString());
        // Drops the temporary file after a short write; the target is replaced only by commit().
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        imposta(errore, file.errorString());
        return false;
    }
    return true;
}

} // namespace orvane::editor
