#pragma once

#include <QString>

#include <cstdio>

namespace orvane {

// The message of a failure as the installer and the uninstaller give it without windows: one
// line, "titolo: testo" (the text alone without a title), written to `flusso` (standard error)
// at once.
void ScriviErrore(std::FILE* flusso, const QString& testo, const QString& titolo);

} // namespace orvane
