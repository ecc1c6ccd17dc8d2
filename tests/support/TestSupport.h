#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace orvane::test {

// Folder of the shared test material (RTF samples, catalogue). When the checkout has
// none beside it the calling test fails, naming the folder, and the result is empty:
// a test without its input must not pass.
QString sharedDir();

// The full path of a program a test runs (pdftotext, soffice...). When it is not on
// the PATH the calling test fails, naming the program and the script that installs it,
// and the result is empty: follow the call with ASSERT_FALSE(path.isEmpty()).
QString programmaRichiesto(const QString& nome);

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
