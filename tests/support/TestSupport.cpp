/*
 * Locates test material through environment variables and gives each test a private, writable copy
 * of the database.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>

namespace orvane::test {

QString sharedDir()
{
    const QString dir = qEnvironmentVariable("ORVANE_TEST_SHARED");
    return !dir.isEmpty() && QDir(dir).exists() ? QDir(dir).absolutePath() : QString();
}

QString shippedDatabase()
{
    return qEnvironmentVariable("ORVANE_SHIPPED_DB");
}

ProgramFolder::ProgramFolder()
{
    const QString db = shippedDatabase();
    // Without a shipped database the folder stays empty, so tests must check for the file.
    if (!db.isEmpty() && QFile::exists(db)) {
        QFile::copy(db, databasePath());
        // QFile::copy also copies permissions, and a read-only original would make the copy
        // unwritable.
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace orvane::test
