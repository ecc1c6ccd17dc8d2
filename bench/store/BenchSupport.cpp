/*
 * Gives each CopiaDatabase a writable copy of the shipped database; if copying fails the path
 * stays empty and valida() is false.
 */
#include "BenchSupport.h"

#include <QFile>

namespace orvane::bench {

CopiaDatabase::CopiaDatabase()
{
    const QString destinazione = m_dir.filePath(QStringLiteral("orvanedb.db"));
    if (m_dir.isValid() && QFile::copy(QStringLiteral(ORVANE_SHIPPED_DB), destinazione)) {
        QFile::setPermissions(destinazione, QFile::ReadOwner | QFile::WriteOwner);
        m_percorso = destinazione;
    }
}

} // namespace orvane::bench
