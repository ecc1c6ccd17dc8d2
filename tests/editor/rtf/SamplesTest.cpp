// The public RTF samples of the shared test material: every one opens, survives a
// round trip, and shows the text LibreOffice shows, except where a difference is
// listed below with its reason. LibreOffice also has to read our output of each
// sample as we show it.

#include "LibreOffice.h"
#include "Properties.h"
#include "RtfTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

namespace orvane::rtf::test {
namespace {

QString samplesDir()
{
    const QString shared = orvane::test::sharedDir();
    return shared.isEmpty() ? QString() : shared + QStringLiteral("/rtf-samples");
}

QStringList sampleFiles()
{
    QStringList files;
    const QString dir = samplesDir();
    QDirIterator it(dir, {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Not RTF: a fragment without the document group, as a writer emits it when asked
// for a part of a document. We refuse it with a message.
const QStringList kNotRtf = {QStringLiteral("pandoc/tables.rtf")};

// LibreOffice refuses these two (\bin data, once without a length); we read
// them, and their pictures are there.
// Samples whose only known differences are hidden text, which LibreOffice's
// text export shows.
const QStringList kHiddenText = {QStringLiteral("pandoc/formatting.rtf")};
const QStringList kLibreOfficeCannotLoad = {QStringLiteral("pandoc/image.rtf"),
                                            QStringLiteral("tika/testBinControlWord.rtf")};

int picturesIn(const QTextDocument& doc)
{
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            n += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
    return n;
}

Hunk H(std::initializer_list<const char*> from, std::initializer_list<const char*> to)
{
    Hunk h;
    for (const char* s : from)
        h.from << QString::fromUtf8(s);
    for (const char* s : to)
        h.to << QString::fromUtf8(s);
    return h;
}

struct Known
{
    const char* file;
    std::vector<Hunk> hunks; // LibreOffice's lines -> ours
};

// Where our text differs from LibreOffice's, file by file, and why.
std::vector<Known> knownDifferences()
{
    return {
        // LibreOffice keeps footnotes at the foot of the page and its text export
        // leaves them out; the editor has no pages, so the notes follow the body.
        {"pandoc/footnote.rtf",
         {H({}, {"1See Sahlins, Bateson, and Geertz for a complete bibliography.",
                 "2A complete bibliography will be found at the end of this chapter."})}},
        {"pandoc/writer.rtf",
         {H({},
            {"1 Here is the footnote. It can go anywhere after the footnote reference. It need not be placed "
             "at the end of the document.",
             "2 Here\xe2\x80\x99s the long note. This one contains multiple blocks.",
             "Subsequent blocks are indented to show that they belong to the footnote (as with list items).",
             "{ <code> }",
             "If you want, you can indent every line, but you can also be lazy and just indent the first "
             "line of each block.",
             "3 This is easier to type. Inline notes may contain links and ] verbatim characters, as well as "
             "[bracketed text].",
             "4 In quote.", "5 In list."})}},
        // Also: LibreOffice's text export leaves out text boxes; the editor has no
        // floating frames, so a text box's text follows the paragraph it is
        // anchored in.
        {"tika/testRTFVarious.rtf", {H({}, {"Here is a text box"}), H({}, {"1 This is a footnote."})}},
        // Hidden text (\v): LibreOffice's text export includes it, though neither
        // LibreOffice nor Word shows it; we do not show it either, but keep it
        // and write it back (kHiddenText).
        {"pandoc/formatting.rtf",
         {H({"This is a test of formatting. This is hidden: secret."},
            {"This is a test of formatting. This is hidden: ."})}},
        // LibreOffice drops everything of this table whose \itap levels skip one;
        // we keep the text, nested where the levels say.
        {"pandoc/table_nested_malformed_itap.rtf",
         {H({}, {"Parent before", "Child at skipped level", "Parent after", "Outer cell"})}},
        // Rows of four cells with one \cellx: LibreOffice keeps only the defined
        // cell of each row and loses the text of the others; we keep all cells.
        {"pandoc/table_simple.rtf", {H({}, {"B", "C", "D"}), H({}, {"F", "G", "H"})}},
        // \cell without a table row: LibreOffice runs the cells together into one
        // word; we keep them apart as a table.
        {"tika/testRTFTableCellSeparation2.rtf",
         {H({"Fax / Phone StationFax / Phone #"}, {"Fax / Phone Station", "Fax / Phone #"})}},
        // Unpaired surrogates: LibreOffice writes '?' and eats the space after the
        // first; we show U+FFFD and keep the text as it is.
        {"tika/testRTFInvalidUnicode.rtf",
         {H({"Unpaired hi ?here Unpaired lo ? here Mismatched pair ??here"},
            {"Unpaired hi \xef\xbf\xbd here Unpaired lo \xef\xbf\xbd here Mismatched pair "
             "\xef\xbf\xbd\xef\xbf\xbd here"})}},
        // Old paragraph numbering (\pn) with an \ls that names no list: LibreOffice
        // shows no numbers; we number and bullet the items as the \pn groups say.
        {"pandoc/list_legacy.rtf",
         {H({"A", "Numbered", "List", "A", "Bulleted", "List"},
            {"1. A", "2. Numbered", "3. List", "\xe2\x80\xa2 A", "\xe2\x80\xa2 Bulleted",
             "\xe2\x80\xa2 List"})}},
    };
}

// LibreOffice's text export draws bullets by list level (•, ◦, ▪ ...) whatever
// character the document gives them; the bullet glyph at the start of a line is
// therefore compared as one.
QStringList bulletsAlike(QStringList lines)
{
    for (QString& line : lines) {
        if (line.size() > 1 && (line.at(0) == QChar(0x25e6) || line.at(0) == QChar(0x25aa)) &&
            line.at(1) == u' ')
            line[0] = QChar(0x2022);
    }
    return lines;
}

// Our text without the footnotes that go out as notes, which LibreOffice's text
// export leaves out: they are the last paragraphs of the document.
QStringList withoutFootnotes(const QTextDocument& doc, QStringList lines)
{
    QStringList notes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().intProperty(prop::Footnote) > 0)
            notes += b.text().split(QChar(0x2028));
    }
    notes = normalized(notes);
    if (!notes.isEmpty() && lines.size() >= notes.size() && lines.mid(lines.size() - notes.size()) == notes)
        lines.resize(lines.size() - notes.size());
    return lines;
}

QString hunksAsCode(const std::vector<Hunk>& hunks)
{
    QStringList parts;
    auto list = [](const QStringList& l) {
        QStringList q;
        for (const QString& s : l)
            q << u'"' + QString(s).replace(u'"', QLatin1String("\\\"")) + u'"';
        return u'{' + q.join(QStringLiteral(", ")) + u'}';
    };
    for (const Hunk& h : hunks)
        parts << QStringLiteral("H(%1, %2)").arg(list(h.from), list(h.to));
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

TEST(Samples, OpenAndSurviveARoundTrip)
{
    ASSERT_FALSE(samplesDir().isEmpty());
    const QStringList files = sampleFiles();
    ASSERT_GE(files.size(), 60);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = orvane::test::readFile(samplesDir() + u'/' + file);
        ASSERT_FALSE(bytes.isEmpty());
        QTextDocument doc;
        QString error;
        if (kNotRtf.contains(file)) {
            EXPECT_FALSE(LeggiRtf(bytes, &doc, &error));
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ASSERT_TRUE(LeggiRtf(bytes, &doc, &error)) << error.toStdString();
        const QByteArray written = ScriviRtf(&doc);
        const auto again = load(written);
        ASSERT_TRUE(again);
        EXPECT_EQ(describe(again.get()).toStdString(), describe(&doc).toStdString());
        EXPECT_EQ(ScriviRtf(again.get()).toStdString(), written.toStdString());
    }
}

TEST(Samples, ShowTheTextLibreOfficeShows)
{
    ASSERT_FALSE(samplesDir().isEmpty());
    LibreOffice office;
    ASSERT_TRUE(office.available());

    // The samples and our output of each, converted in one run.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QStringList files = sampleFiles();
    QStringList inputs;
    std::map<QString, QStringList> ours, oursWithoutNotes;
    std::map<QString, int> pictures;
    for (const QString& file : files) {
        if (kNotRtf.contains(file))
            continue;
        const QString name = QString(file).replace(u'/', QLatin1String("__"));
        const QString original = work.filePath(name);
        ASSERT_TRUE(QFile::copy(samplesDir() + u'/' + file, original));
        inputs << original;
        QTextDocument doc;
        ASSERT_TRUE(LeggiRtf(orvane::test::readFile(original), &doc));
        ours[file] = bulletsAlike(normalized(textLines(&doc)));
        oursWithoutNotes[file] = withoutFootnotes(doc, ours[file]);
        pictures[file] = picturesIn(doc);
        const QString written = work.filePath(QStringLiteral("ours__") + name);
        ASSERT_TRUE(orvane::test::writeFile(written, ScriviRtf(&doc)));
        inputs << written;
    }
    const std::map<QString, QStringList> texts = office.toText(inputs, work.filePath(QStringLiteral("out")));

    std::map<QString, std::vector<Hunk>> known;
    for (const Known& k : knownDifferences())
        known[QString::fromLatin1(k.file)] = k.hunks;
    int same = 0;
    for (const QString& file : files) {
        if (kNotRtf.contains(file))
            continue;
        SCOPED_TRACE(file.toStdString());
        const QString name = QString(file).replace(u'/', QLatin1String("__"));
        const auto lo = texts.find(work.filePath(name));
        if (kLibreOfficeCannotLoad.contains(file)) {
            EXPECT_TRUE(lo == texts.end()) << "LibreOffice loads it now: compare its text";
            EXPECT_GE(pictures[file], 1);
        } else {
            EXPECT_TRUE(lo != texts.end()) << "LibreOffice could not load the sample";
        }
        const QStringList theirs = lo == texts.end() ? QStringList() : bulletsAlike(normalized(lo->second));
        const std::vector<Hunk> hunks = diffLines(theirs, ours[file]);
        same += hunks.empty() && lo != texts.end();
        EXPECT_TRUE(hunks == known[file]) << "differences: " << hunksAsCode(hunks).toStdString();

        // LibreOffice reads what we wrote as we show it. Where it could not read
        // the sample itself, it must still read our version of it.
        const auto back = texts.find(work.filePath(QStringLiteral("ours__") + name));
        ASSERT_TRUE(back != texts.end()) << "LibreOffice could not load our output";
        // Hidden text we kept is in LibreOffice's text of our file as in the sample's.
        const std::vector<Hunk> reread =
            diffLines(oursWithoutNotes[file], bulletsAlike(normalized(back->second)));
        std::vector<Hunk> hiddenShown;
        if (kHiddenText.contains(file)) {
            for (const Hunk& h : known[file])
                hiddenShown.push_back(Hunk{h.to, h.from});
        }
        EXPECT_TRUE(reread == hiddenShown)
            << "LibreOffice reads our output differently: " << hunksAsCode(reread).toStdString();
    }
    std::cout << same << " of " << files.size() - kNotRtf.size() - kLibreOfficeCannotLoad.size()
              << " samples that LibreOffice loads give exactly its text; it cannot load "
              << kLibreOfficeCannotLoad.size() << ", " << kNotRtf.size() << " is no RTF\n";
}

} // namespace
} // namespace orvane::rtf::test
