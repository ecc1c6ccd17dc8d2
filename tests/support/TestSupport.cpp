/*
 * Gives tests their input files and a scratch program folder. A lookup that fails here records a
 * gtest failure in the calling test instead of throwing, so the caller still gets an empty string
 * back and goes on until it checks it.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace orvane::test {

QString sharedDir()
{
    const QString dir = qEnvironmentVariable("ORVANE_TEST_SHARED");
    // An unset variable gives an empty string, and a QDir on an empty path means the current
    // directory, which exists; without the separate check the test would run on the wrong folder.
    if (!dir.isEmpty() && QDir(dir).exists())
        return QDir(dir).absolutePath();
    ADD_FAILURE() << "the shared test material is missing: ORVANE_TEST_SHARED names \"" << dir.toStdString()
                  << "\", which is no folder (the checkout needs ../shared beside it)";
    return QString();
}

QString programmaRichiesto(const QString& nome)
{
    const QString path = QStandardPaths::findExecutable(nome);
    if (path.isEmpty())
        ADD_FAILURE() << nome.toStdString() << " is not installed (tools/install-deps installs it)";
    return path;
}

QString shippedDatabase()
{
    return qEnvironmentVariable("ORVANE_SHIPPED_DB");
}

ProgramFolder::ProgramFolder()
{
    const QString db = shippedDatabase();
    if (!db.isEmpty() && QFile::exists(db)) {
        QFile::copy(db, databasePath());
        // QFile::copy carries over the permissions of its source, so a copy of a read-only
        // database could not be written by a test.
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
    // A write that stores fewer bytes than given, as on a full disk, counts as a failure too.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace orvane::test
