#pragma once

#include <QString>

#include <string>

namespace orvane {

// At most `massimo` characters (code points: a character outside the BMP is never split).
QString TagliaCaratteri(const QString& testo, int massimo);

// A record text (UTF-8) to and from the program's strings.
inline QString DaRecord(const std::string& testo)
{
    return QString::fromStdString(testo);
}
inline std::string ARecord(const QString& testo)
{
    return testo.toStdString();
}

} // namespace orvane
