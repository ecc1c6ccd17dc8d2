#pragma once

#include <QtGlobal>

class QTextDocument;

namespace orvane::editor {

// Makes what is too wide for the text width fit it, in a copy of a document that is
// about to be printed, as a word processor lets nothing run off the page: a table of
// fixed columns wider than `larghezza` (the document's units) is narrowed, its
// columns and the pictures in its cells keeping their proportions; a picture wider
// than the text width is narrowed to it, keeping its shape; a word too long for its
// line or cell breaks inside.
void AdattaAllaLarghezza(QTextDocument& documento, qreal larghezza);

} // namespace orvane::editor
