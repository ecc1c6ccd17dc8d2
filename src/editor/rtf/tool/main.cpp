// orvane-rtf: the RTF reader and writer from the command line.
//   orvane-rtf to-text FILE       the text as the editor loads it, UTF-8
//   orvane-rtf roundtrip IN OUT   reads IN and writes it back as OUT

#include "Rtf.h"
#include "TextDump.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

// Errors go to stderr, which keeps them out of text piped from stdout. The result is the exit
// status: 1 for work that failed, 2 from usage() for a wrong call.
int fail(const QString& message)
{
    std::fprintf(stderr, "orvane-rtf: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: orvane-rtf to-text FILE\n"
                         "       orvane-rtf roundtrip IN OUT\n");
    return 2;
}

// Reads the file into doc; what the reader could not load is said on stderr.
bool load(const QString& path, QTextDocument& doc, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString why;
    if (!orvane::rtf::LeggiRtf(bytes, &doc, &why)) {
        error = path + QStringLiteral(": ") + why;
        return false;
    }
    const QString notice = orvane::rtf::AvvisoDiLettura(&doc);
    if (!notice.isEmpty())
        std::fprintf(stderr, "orvane-rtf: %s: %s\n", path.toLocal8Bit().constData(),
                     notice.toLocal8Bit().constData());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // This has to come before the QGuiApplication, which picks its platform plugin on
    // construction. Offscreen lets the tool run without a display, and a value already set in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return usage();
    const QString command = args.at(1);
    QTextDocument doc;
    QString error;
    if (command == QLatin1String("to-text") && args.size() == 3) {
        if (!load(args.at(2), doc, error))
            return fail(error);
        const QByteArray text = orvane::rtf::textLines(&doc).join(u'\n').toUtf8() + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        // Flushing here turns a failed write of the buffered text into status 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (command == QLatin1String("roundtrip") && args.size() == 4) {
        if (!load(args.at(2), doc, error))
            return fail(error);
        // QSaveFile replaces OUT on commit(), so a failure before that leaves an existing file as
        // it was.
        QSaveFile out(args.at(3));
        if (!out.open(QIODevice::WriteOnly) || out.write(orvane::rtf::ScriviRtf(&doc)) < 0 || !out.commit())
            return fail(args.at(3) + QStringLiteral(": ") + out.errorString());
        return 0;
    }
    return usage();
}
