#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace orvane::test {

// Folder of the shared test material (RTF samples, catalogue), or empty when the
// checkout has none beside it; tests that need it skip.
QString sharedDir();

// The pristine database the build generates.
QString shippedDatabase();

// A temporary program folder holding a fresh copy of the shipped database,
// removed when the object goes away. Tests never touch the build's own files.
class ProgramFolder
{
public:
    ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString databasePath() const { return file(QStringLiteral("orvanedb.db")); }
    QString settingsPath() const { return file(QStringLiteral("orvanedb.ini")); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// Whole file as bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace orvane::test
