#pragma once

#include <QByteArray>

class QTextDocument;

namespace orvane::rtf {

// The whole document as RTF.
QByteArray writeDocument(const QTextDocument* doc);

} // namespace orvane::rtf
