#pragma once

#include <QFileInfo>
#include <QString>

namespace orvane {

// Whether two paths name one existing file (through links and relative parts).
inline bool StessoFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace orvane
