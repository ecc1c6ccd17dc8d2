#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

namespace orvane::rtf::test {

// LibreOffice in batch mode, with a profile of its own so that runs side by side
// do not clash. Each start costs seconds, so every call converts a whole list.
class LibreOffice
{
public:
    LibreOffice();
    bool available() const { return !m_soffice.isEmpty() && m_profile.isValid(); }

    // The text export of each input (by input path), one list of lines each;
    // inputs LibreOffice could not load are missing.
    std::map<QString, QStringList> toText(const QStringList& inputs, const QString& outDir);
    // The HTML export of each input.
    std::map<QString, QString> toHtml(const QStringList& inputs, const QString& outDir);
    // The flat OpenDocument (XML) of each input: every property LibreOffice took.
    std::map<QString, QString> toFlatOdt(const QStringList& inputs, const QString& outDir);
    // The text of each page of the PDF export of each input, as pdftotext reads it
    // (blanks folded); none without pdftotext, and the test fails.
    std::map<QString, QStringList> toPdfPages(const QStringList& inputs, const QString& outDir);

private:
    std::map<QString, QString> convertEach(const QStringList& inputs, const QString& outDir,
                                           const QString& filter, const QString& extension);
    bool convert(const QStringList& inputs, const QString& outDir, const QString& filter);

    QString m_soffice;
    QTemporaryDir m_profile;
};

} // namespace orvane::rtf::test
