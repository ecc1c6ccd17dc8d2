#pragma once

#include <QByteArray>
#include <QString>

namespace orvane::editor {

// The whole file as bytes. False, with the reason in `errore`, when it cannot be read.
bool LeggiFile(const QString& path, QByteArray& contenuto, QString* errore);

// Writes `contenuto` to `path` through a temporary file that replaces the target only
// once everything is on disk, so a failure never leaves a half-written file and an
// existing file stays as it was. False, with the reason in `errore`, on failure.
bool ScriviFileAtomico(const QString& path, const QByteArray& contenuto, QString* errore);

} // namespace orvane::editor
