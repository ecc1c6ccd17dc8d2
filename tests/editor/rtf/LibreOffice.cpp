/*
 * Runs soffice as a child process on a list of files and reads what it exported back into maps
 * keyed by input path. The export methods go through convert, which writes into outDir, and then
 * look there for a file with the input's base name. An input without such a file is left out of
 * the map, which is how a failed load shows. Inputs of one call therefore need distinct base
 * names.
 */
#include "LibreOffice.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace orvane::rtf::test {

LibreOffice::LibreOffice() : m_soffice(orvane::test::programmaRichiesto(QStringLiteral("soffice"))) {}

bool LibreOffice::convert(const QStringList& inputs, const QString& outDir, const QString& filter)
{
    QDir().mkpath(outDir);
    QStringList args{QStringLiteral("-env:UserInstallation=") +
                         QUrl::fromLocalFile(m_profile.path()).toString(),
                     QStringLiteral("--headless"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("--convert-to"),
                     filter,
                     QStringLiteral("--outdir"),
                     outDir};
    args += inputs;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(m_soffice, args);
    // The limit of 500 seconds covers the whole list, not one file. After kill, the second wait
    // lets the process end before the QProcess is destroyed.
    if (!p.waitForFinished(500000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    // A crash fails here; the exit code is not looked at, because callers judge each input by
    // whether its output file exists.
    return p.exitStatus() == QProcess::NormalExit;
}

std::map<QString, QStringList> LibreOffice::toText(const QStringList& inputs, const QString& outDir)
{
    std::map<QString, QStringList> out;
    if (!available() || !convert(inputs, outDir, QStringLiteral("txt:Text (encoded):UTF8")))
        return out;
    for (const QString& input : inputs) {
        // Only the last suffix is cut: a.b.rtf is looked for as a.b.txt.
        QFile f(outDir + u'/' + QFileInfo(input).completeBaseName() + QStringLiteral(".txt"));
        if (f.open(QIODevice::ReadOnly))
            out[input] = QString::fromUtf8(f.readAll()).split(u'\n');
    }
    return out;
}

std::map<QString, QString> LibreOffice::convertEach(const QStringList& inputs, const QString& outDir,
                                                    const QString& filter, const QString& extension)
{
    std::map<QString, QString> out;
    if (!available() || !convert(inputs, outDir, filter))
        return out;
    for (const QString& input : inputs) {
        QFile f(outDir + u'/' + QFileInfo(input).completeBaseName() + extension);
        if (f.open(QIODevice::ReadOnly))
            out[input] = QString::fromUtf8(f.readAll());
    }
    return out;
}

std::map<QString, QString> LibreOffice::toHtml(const QStringList& inputs, const QString& outDir)
{
    return convertEach(inputs, outDir, QStringLiteral("html"), QStringLiteral(".html"));
}

std::map<QString, QString> LibreOffice::toFlatOdt(const QStringList& inputs, const QString& outDir)
{
    return convertEach(inputs, outDir, QStringLiteral("fodt"), QStringLiteral(".fodt"));
}

std::map<QString, QStringList> LibreOffice::toPdfPages(const QStringList& inputs, const QString& outDir)
{
    std::map<QString, QStringList> out;
    const QString pdftotext = orvane::test::programmaRichiesto(QStringLiteral("pdftotext"));
    // Whatever can rule out a result is checked before the conversion, which costs seconds.
    if (!available() || pdftotext.isEmpty() || !convert(inputs, outDir, QStringLiteral("pdf")))
        return out;
    for (const QString& input : inputs) {
        const QString pdf = outDir + u'/' + QFileInfo(input).completeBaseName() + QStringLiteral(".pdf");
        if (!QFile::exists(pdf))
            continue;
        QProcess p;
        p.start(pdftotext, {pdf, QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            continue;
        // pdftotext ends every page with a form feed.
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        // The last form feed leaves an empty piece: two pages split into their texts and nothing.
        // One piece is dropped at most, so a blank last page still counts.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        for (QString& page : pages)
            page = page.simplified();
        out[input] = pages;
    }
    return out;
}

} // namespace orvane::rtf::test
