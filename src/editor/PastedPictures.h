#pragma once

#include <QString>

class QImage;
class QMimeData;
class QTextCursor;

namespace orvane::editor {

// True when a paste should insert the clipboard's picture: it holds one and no text
// of its own (a text selection copied with its pictures pastes as text).
bool ImmagineDaIncollare(const QMimeData* dati);

// Inserts `immagine` at the cursor, replacing its selection, as an image resource of
// the document named `nome`, at its natural size. The RTF writer saves every such
// resource as a PNG picture, so the picture is kept with the document.
void InserisciImmagine(QTextCursor& cursore, const QImage& immagine, const QString& nome);

} // namespace orvane::editor
