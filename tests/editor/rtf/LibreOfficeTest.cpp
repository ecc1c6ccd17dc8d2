// A file saved here opens in LibreOffice as it looked here: the same text, the
// same tables and the same pictures, pixel for pixel.

#include "LibreOffice.h"
#include "RichDocument.h"
#include "RtfTestSupport.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace orvane::rtf::test {
namespace {

// Counts nested tables too, as childFrames gives direct children alone and the walk goes down into
// each of them. The HTML export is searched for every table tag, whatever its depth, so both
// counts mean the same.
int tablesIn(const QTextDocument* doc)
{
    int n = 0;
    // A std::function and not auto, because the lambda has to call itself by name.
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* f) {
        for (QTextFrame* child : f->childFrames()) {
            n += qobject_cast<QTextTable*>(child) != nullptr;
            walk(child);
        }
    };
    walk(doc->rootFrame());
    return n;
}

// Lists the pictures in the order they stand in the text, one entry per image fragment, so that
// they can be paired by index with the img tags of the exported page. A picture whose resource is
// missing enters as a null image and keeps its place.
std::vector<QImage> imagesIn(const QTextDocument* doc)
{
    std::vector<QImage> images;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
            // Both sides are brought to ARGB32, since images of different formats can compare as
            // unequal with the same colours.
            images.push_back(qvariant_cast<QImage>(v).convertToFormat(QImage::Format_ARGB32));
        }
    }
    return images;
}

// Saves two documents with ScriviRtf, has LibreOffice export both files to HTML and to text, and
// compares the exports with the documents in memory. The HTML gives tables and pictures, the text
// export gives the lines.
TEST(LibreOffice, OpensOurFileWithItsTextTablesAndPictures)
{
    LibreOffice office;
    ASSERT_TRUE(office.available());
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());

    // Our rich document, and the report layout: a table per section.
    std::vector<std::pair<QString, std::unique_ptr<QTextDocument>>> docs;
    docs.emplace_back(QStringLiteral("rich"), richDocument());
    {
        // Two reports of a collection, streamed one after the other.
        auto reports = std::make_unique<QTextDocument>();
        // One cursor serves both reports: it is left after the first, so the second follows it.
        QTextCursor c(reports.get());
        const QImage formula = testImage(60, 20);
        QByteArray png;
        {
            // The scope closes the buffer before png is read.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            formula.save(&buffer, "PNG");
        }
        for (const char* who : {"Infermiere", "Medico"}) {
            // The first row ends its cells at 3000 and 9000, the second at 3000, 6000 and 9000, so
            // the first row's second cell covers two columns. The picture's goal of 900 by 300
            // twips is 60 by 20 pixels at 15 twips a pixel, the size asked of testImage, so the
            // picture is not scaled.
            const QByteArray rtf =
                QByteArray(
                    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                    "{\\colortbl;\\red217\\green217\\blue217;}"
                    "\\pard\\qc\\b\\fs28 Valutazione del rischio biologico\\b0\\fs20\\par"
                    "\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\br"
                    "drw10"
                    "\\clbrdrr\\brdrs\\brdrw10\\clcbpat1\\cellx3000\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs"
                    "\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx9000"
                    "\\pard\\intbl Mansione\\cell ") +
                who +
                "\\cell\\row\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl Pazienti "
                "\\endash  Sangue\\cell 3\\cell 2,57\\cell\\row"
                "\\pard\\qc{\\pict\\pngblip\\picwgoal900\\pichgoal300 " +
                png.toHex() + "}\\par\\pard Rischio massimo della mansione: 2.57\\par}";
            ASSERT_TRUE(InserisciRtf(rtf, c));
        }
        docs.emplace_back(QStringLiteral("reports"), std::move(reports));
    }
    QStringList inputs;
    for (const auto& [name, doc] : docs) {
        const QString path = work.filePath(name + QStringLiteral(".rtf"));
        ASSERT_TRUE(orvane::test::writeFile(path, ScriviRtf(doc.get())));
        inputs << path;
    }
    const QString out = work.filePath(QStringLiteral("html"));
    // The output directory is kept in a variable, as the img tags in the page name picture files
    // that are loaded from it below.
    const std::map<QString, QString> html = office.toHtml(inputs, out);
    // Stops here if an export is missing; at() below would throw for it.
    ASSERT_EQ(html.size(), inputs.size()) << "LibreOffice could not load our output";
    const std::map<QString, QStringList> text = office.toText(inputs, work.filePath(QStringLiteral("txt")));
    ASSERT_EQ(text.size(), inputs.size());

    for (size_t i = 0; i < docs.size(); ++i) {
        SCOPED_TRACE(docs[i].first.toStdString());
        const QTextDocument* ours = docs[i].second.get();
        // inputs was filled in the order of docs, so one index serves both.
        const QString page = html.at(inputs[int(i)]);

        // Text, list markers included.
        EXPECT_EQ(normalized(text.at(inputs[int(i)])).join(u'\n').toStdString(),
                  normalized(textLines(ours)).join(u'\n').toStdString());

        EXPECT_EQ(page.count(QStringLiteral("<table")), tablesIn(ours));

        // Pictures: as many, each at its size with its pixels.
        static const QRegularExpression img(
            QStringLiteral("<img src=\"([^\"]+)\"[^>]*width=\"(\\d+)\" height=\"(\\d+)\""));
        const std::vector<QImage> pictures = imagesIn(ours);
        int k = 0;
        // Tags and pictures are paired by order. The bound is checked before the index is used,
        // and the count after the loop catches a page with fewer pictures than the document.
        for (auto m = img.globalMatch(page); m.hasNext(); ++k) {
            const QRegularExpressionMatch one = m.next();
            ASSERT_LT(size_t(k), pictures.size());
            // The src is a percent-encoded name relative to the page, so it is decoded and looked
            // up in the export directory.
            const QImage exported =
                QImage(QDir(out).filePath(QUrl::fromPercentEncoding(one.captured(1).toUtf8())))
                    .convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(exported.size(), pictures[size_t(k)].size());
            EXPECT_TRUE(exported == pictures[size_t(k)]) << "picture " << k << " has other pixels";
        }
        EXPECT_EQ(size_t(k), pictures.size());
    }
}

// What the editor cannot show but must not lose: each case is a small file,
// saved twice by us; LibreOffice must take the same properties from our file as
// from the original. `patterns` pick the properties out of LibreOffice's flat
// OpenDocument (the first group, or the whole match); `shows` must be among the
// original's, so that a case cannot pass by matching nothing.
struct KeptCase
{
    // Shown in failure messages through SCOPED_TRACE.
    const char* name;
    const char* body;
    // Regular expressions in UTF-8; the matches of several patterns go into one list.
    std::vector<const char*> patterns;
    // Substrings, looked for in the values of the original only.
    std::vector<const char*> shows;
};

// Leaves its outer group open: the test appends the case's body and the closing brace. Colour 1 is
// 31, 56, 100, which is the #1f3864 the cases look for.
const char kKeptHeader[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
    "{\\f1\\fswiss\\fcharset204 Arial;}{\\f2\\fnil\\fcharset2 Wingdings;}}"
    "{\\colortbl;\\red31\\green56\\blue100;}";

// The expected values are the file's twips in LibreOffice's units, with its rounding. A border of
// 30 twips is 1.5pt, 15 shows as 0.74pt and 10 as 0.51pt. Letter spacing of 40 twips is 40/1440,
// 0.028in; cell padding of 120 and 240 gives 0.0833in and 0.1667in. The negative table indent
// takes in the gap as well as the row's left edge: -500 - 120 = -620 twips, -0.4306in.
const KeptCase kKeptCases[] = {
    {"paragraph borders with their colours and widths",
     "\\pard\\brdrt\\brdrs\\brdrw30\\brdrcf1\\brsp40\\brdrl\\brdrdb\\brdrw15\\brdrr\\brdrdot\\brdrb\\brdrs\\b"
     "rdrw15"
     "\\brdrcf1\\brsp60 bordered\\par\\pard\\box\\brdrs\\brdrw10 boxed\\par",
     {"fo:border(?:-[a-z]+)?=\"([^\"]*)\"", "fo:padding(?:-[a-z]+)?=\"([^\"]*)\""},
     {"1.5pt solid #1f3864", "double"}},
    {"the report's subtitle and heading rules",
     "\\pard\\qc\\sa240\\brdrb\\brdrs\\brdrw15\\brdrcf1\\brsp60 Subtitle\\par"
     "\\pard\\keepn\\sb360\\sa120\\brdrb\\brdrs\\brdrw10\\brdrcf1\\brsp20 Heading\\par\\pard text\\par",
     {"fo:border-bottom=\"([^\"]*)\"", "fo:padding-bottom=\"([^\"]*)\""},
     {"0.74pt solid #1f3864", "0.51pt solid #1f3864"}},
    {"paragraph shading",
     "\\pard\\cbpat1 shaded\\par\\pard\\cbpat1\\brdrb\\brdrs shaded and ruled\\par",
     {"fo:background-color=\"([^\"]*)\""},
     {"#1f3864"}},
    {"tab leaders",
     "\\pard\\tqr\\tldot\\tx5000 a\\tab b\\par\\pard\\tlhyph\\tx3000 c\\tab d\\par",
     {"style:leader-(?:text|style)=\"([^\"]*)\"", "<style:tab-stop [^>]*>"},
     {"dotted", "-"}},
    {"letter spacing", "\\pard{\\expndtw40 spaced}\\par", {"fo:letter-spacing=\"([^\"]*)\""}, {"0.028in"}},
    {"double and word underline, double strike",
     "\\pard{\\uldb double} {\\ulw two words} {\\striked1 struck}\\par",
     {"style:text-underline-(?:type|mode|style)=\"([^\"]*)\"",
      "style:text-line-through-(?:type|mode|style)=\"([^\"]*)\""},
     {"double", "skip-white-space"}},
    {"bullet characters",
     "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\'96;}{\\levelnumbers;"
     "}"
     "\\fi-360\\li720}{\\listname "
     ";}\\listid1}{\\list\\listtemplateid2{\\listlevel\\levelnfc23{\\leveltext\\'01"
     "\\u10003 ?;}{\\levelnumbers;}\\fi-360\\li720}{\\listname "
     ";}\\listid2}{\\list\\listtemplateid3{\\listlevel"
     "\\levelnfc23{\\leveltext\\'01\\u9642 ?;}{\\levelnumbers;}\\fi-360\\li720}{\\listname ;}\\listid3}}"
     "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}{\\listoverride\\listid2"
     "\\listoverridecount0\\ls2}{\\listoverride\\listid3\\listoverridecount0\\ls3}}"
     "\\pard\\ls1\\fi-360\\li720 dash\\par\\pard\\ls2\\fi-360\\li720 check\\par\\pard\\ls3\\fi-360\\li720 "
     "square\\par",
     {"text:bullet-char=\"([^\"]*)\""},
     {"\xe2\x80\x93", "\xe2\x9c\x93", "\xe2\x96\xaa"}},
    {"font families and character sets",
     "\\pard{\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2} {\\f2 \\'a7} {\\f0 roman}\\par",
     {"style:font-family-generic=\"([^\"]*)\"", "style:font-charset=\"([^\"]*)\"",
      "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
     {"roman", "swiss", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"}},
    {"footnotes as a word processor and as pandoc write them",
     "\\pard Word{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Word note.}\\par"
     "\\pard Pandoc{\\super\\chftn}{\\*\\footnote\\chftn\\~\\plain\\pard Pandoc note.}\\par",
     {"<text:note-body>(.*?)</text:note-body>"},
     {"Word note.", "Pandoc note."}},
    {"cell padding of a LibreOffice table",
     "\\trowd\\trpaddl0\\trpaddr0\\clpadt120\\clpadft3\\clpadr120\\clpadfr3\\cellx3000\\clpadt240\\clpadft3"
     "\\clpadr120\\clpadfr3\\cellx6000\\pard\\intbl A\\cell B\\cell\\row\\pard\\par",
     {"fo:padding(?:-[a-z]+)?=\"([^\"]*)\"", "<style:table-properties[^>]*>"},
     {"0.0833in", "0.1667in"}},
    {"a negative table indent",
     "\\trowd\\trleft-500\\trgaph120\\cellx3000\\pard\\intbl A\\cell\\row\\pard\\par",
     {"<style:table-properties[^>]*>"},
     {"-0.4306in"}},
    {"RTF's page and tab when the file gives none",
     "\\pard a\\tab b\\par",
     {"<style:page-layout-properties[^>]*>", "style:tab-stop-distance=\"([^\"]*)\""},
     {"8.5in", "0.5in"}},
    {"document properties and language",
     "{\\info{\\title Il titolo}{\\author Autrice}{\\creatim\\yr2021\\mo5\\dy6\\hr7\\min8}}"
     "\\pard{\\lang1031 Hallo}\\par",
     {"<dc:title>([^<]*)", "<meta:initial-creator>([^<]*)", "<meta:creation-date>([^<]*)",
      "fo:language=\"([^\"]*)\""},
     {"Il titolo", "Autrice", "2021-05-06T07:08:00", "de"}},
};

// Collects what the patterns match as a sorted list without duplicates, so two exports compare
// equal when the same values occur in them, however often and in whatever order.
QStringList propertiesIn(const QString& odt, const std::vector<const char*>& patterns)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QStringList values;
    for (const char* pattern : patterns) {
        // The dot has to match line breaks, as a note body can run over several lines of XML.
        const QRegularExpression re(QString::fromUtf8(pattern),
                                    QRegularExpression::DotMatchesEverythingOption);
        for (auto m = re.globalMatch(odt); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            // A pattern with a group gives the group, one without gives the whole match.
            QString value = one.lastCapturedIndex() >= 1 ? one.captured(1) : one.captured(0);
            // Tags inside a group, such as the spans in a note body, are markup and go. A whole
            // match may itself be a tag, like a tab stop with its attributes, and removing it
            // would leave nothing to compare.
            if (one.lastCapturedIndex() >= 1)
                value.remove(tags);
            values << value.trimmed();
        }
    }
    values.removeDuplicates();
    values.sort();
    return values;
}

// Loads and saves each case twice, then has LibreOffice export the original and our second file
// and compares the chosen properties.
TEST(LibreOffice, TakesFromOurFileWhatTheEditorCannotShow)
{
    LibreOffice office;
    ASSERT_TRUE(office.available());
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QStringList inputs;
    for (size_t i = 0; i < std::size(kKeptCases); ++i) {
        const QByteArray original = QByteArray(kKeptHeader) + kKeptCases[i].body + "}";
        QByteArray ours = original;
        // The second pass reads what the first wrote, so a property that we write but do not read
        // back is lost here and shows.
        for (int pass = 0; pass < 2; ++pass) {
            const auto doc = load(ours);
            ASSERT_TRUE(doc) << kKeptCases[i].name;
            ours = ScriviRtf(doc.get());
        }
        const QString name = QStringLiteral("case%1").arg(i);
        // Case i puts its original at 2 * i and our file at 2 * i + 1. The base names, case0 and
        // case0_ours, differ, so neither export overwrites the other.
        inputs << work.filePath(name + QStringLiteral(".rtf"))
               << work.filePath(name + QStringLiteral("_ours.rtf"));
        ASSERT_TRUE(orvane::test::writeFile(inputs[inputs.size() - 2], original));
        ASSERT_TRUE(orvane::test::writeFile(inputs.last(), ours));
    }
    const std::map<QString, QString> odt = office.toFlatOdt(inputs, work.filePath(QStringLiteral("fodt")));
    ASSERT_EQ(odt.size(), size_t(inputs.size())) << "LibreOffice could not load a file";
    for (size_t i = 0; i < std::size(kKeptCases); ++i) {
        const KeptCase& kept = kKeptCases[i];
        SCOPED_TRACE(kept.name);
        const QStringList theirs = propertiesIn(odt.at(inputs[int(2 * i)]), kept.patterns);
        const QStringList ours = propertiesIn(odt.at(inputs[int(2 * i + 1)]), kept.patterns);
        for (const char* shown : kept.shows) {
            const QString want = QString::fromUtf8(shown);
            EXPECT_TRUE(
                std::any_of(theirs.begin(), theirs.end(), [&](const QString& v) { return v.contains(want); }))
                << "the original does not show " << shown << ": " << theirs.join(u' ').toStdString();
        }
        // Equal both ways: a value we add fails as much as one we drop.
        EXPECT_EQ(ours.join(u'\n').toStdString(), theirs.join(u'\n').toStdString());
    }
}

// The headers and footers we write are LibreOffice's on every page, with their
// page fields counting.
TEST(LibreOffice, PrintsOurHeadersAndFootersOnEveryPage)
{
    LibreOffice office;
    ASSERT_TRUE(office.available());
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // With \titlepg the first page takes \headerf and \footerf, the others \header and \footer.
    // Both fields carry the stored result 1, so a 2 or 3 in the PDF can come only from LibreOffice
    // computing them.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\titlepg"
                           "{\\headerf\\pard\\qc Copertina\\par}{\\footerf\\pard Senza numero\\par}"
                           "{\\header\\pard\\qr Relazione sul rischio\\par}"
                           "{\\footer\\pard\\qc Pagina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} di "
                           "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"
                           "\\pard uno\\par\\page due\\par\\page tre\\par}";
    QTextDocument doc;
    ASSERT_TRUE(LeggiRtf(rtf, &doc));
    const QString path = work.filePath(QStringLiteral("fasce.rtf"));
    ASSERT_TRUE(orvane::test::writeFile(path, ScriviRtf(&doc)));

    const std::map<QString, QStringList> pdf =
        office.toPdfPages({path}, work.filePath(QStringLiteral("pdf")));
    ASSERT_EQ(pdf.size(), 1u) << "LibreOffice could not load our output";
    const QStringList pages = pdf.begin()->second;
    // Two \page words make three pages.
    ASSERT_EQ(pages.size(), 3) << pages.join(QStringLiteral(" | ")).toStdString();
    // Blanks are folded, so header, body and footer stand on one line in the order pdftotext reads
    // them.
    EXPECT_EQ(pages[0], QStringLiteral("Copertina uno Senza numero"));
    EXPECT_EQ(pages[1], QStringLiteral("Relazione sul rischio due Pagina 2 di 3"));
    EXPECT_EQ(pages[2], QStringLiteral("Relazione sul rischio tre Pagina 3 di 3"));
}

} // namespace
} // namespace orvane::rtf::test
