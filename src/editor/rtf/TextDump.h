#pragma once

#include <QStringList>

class QTextDocument;

namespace orvane::rtf {

// The document's text as a reader sees it: one line per paragraph and per
// paragraph of a table cell (cells in reading order, nested tables where they
// stand), list items with their marker after four spaces per level, line breaks
// as line ends, pictures left out.
QStringList textLines(const QTextDocument* doc);

} // namespace orvane::rtf
