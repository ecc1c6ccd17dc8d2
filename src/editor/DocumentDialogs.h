#pragma once

#include "FileDialog.h"

#include <QString>

class QWidget;

namespace orvane::editor {

// The one filter of the document dialogs.
QString FiltroRtf();

// The Open dialog ("Apri"): an existing .rtf file, starting in `cartella`, with `guida` on F1.
// Empty when the user cancels.
QString ScegliRtfDaAprire(QWidget* finestra, const QString& cartella, const GuidaFileDialog& guida);

// The Save dialog ("Salva"): asks before overwriting an existing file and before
// creating one that does not exist yet; answering No to the creation question shows
// the dialog again. Empty when the user cancels.
QString ScegliRtfDaSalvare(QWidget* finestra, const QString& cartella, const GuidaFileDialog& guida);

} // namespace orvane::editor
