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

int tablesIn(const QTextDocument* doc)
{
    int n = 0;
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* f) {
        for (QTextFrame* child : f->childFrames()) {
            n += qobject_cast<QTextTable*>(child) != nullptr;
            walk(child);
        }
    };
    walk(doc->rootFrame());
    return n;
}

std::vector<QImage> imagesIn(const QTextDocument* doc)
{
    std::vector<QImage> images;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
            images.push_back(qvariant_cast<QImage>(v).convertToFormat(QImage::Format_ARGB32));
        }
    }
    return images;
}

TEST(LibreOffice, OpensOurFileWithItsTextTablesAndPictures)
{
    LibreOffice office;
    if (!office.available())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());

    // Our rich document, and the report layout: a table per section.
    std::vector<std::pair<QString, std::unique_ptr<QTextDocument>>> docs;
    docs.emplace_back(QStringLiteral("rich"), richDocument());
    {
        // Two reports of a collection, streamed one after the other.
        auto reports = std::make_unique<QTextDocument>();
        QTextCursor c(reports.get());
        const QImage formula = testImage(60, 20);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            formula.save(&buffer, "PNG");
        }
        for (const char* who : {"Infermiere", "Medico"}) {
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
    const std::map<QString, QString> html = office.toHtml(inputs, out);
    ASSERT_EQ(html.size(), inputs.size()) << "LibreOffice could not load our output";
    const std::map<QString, QStringList> text = office.toText(inputs, work.filePath(QStringLiteral("txt")));
    ASSERT_EQ(text.size(), inputs.size());

    for (size_t i = 0; i < docs.size(); ++i) {
        SCOPED_TRACE(docs[i].first.toStdString());
        const QTextDocument* ours = docs[i].second.get();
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
        for (auto m = img.globalMatch(page); m.hasNext(); ++k) {
            const QRegularExpressionMatch one = m.next();
            ASSERT_LT(size_t(k), pictures.size());
            const QImage exported =
                QImage(QDir(out).filePath(QUrl::fromPercentEncoding(one.captured(1).toUtf8())))
                    .convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(exported.size(), pictures[size_t(k)].size());
            EXPECT_TRUE(exported == pictures[size_t(k)]) << "picture " << k << " has other pixels";
        }
        EXPECT_EQ(size_t(k), pictures.size());
    }
}

// The headers and footers we write are LibreOffice's on every page, with their
// page fields counting.
TEST(LibreOffice, PrintsOurHeadersAndFootersOnEveryPage)
{
    LibreOffice office;
    if (!office.available())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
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
    if (pdf.empty() && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(pdf.size(), 1u) << "LibreOffice could not load our output";
    const QStringList pages = pdf.begin()->second;
    ASSERT_EQ(pages.size(), 3) << pages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pages[0], QStringLiteral("Copertina uno Senza numero"));
    EXPECT_EQ(pages[1], QStringLiteral("Relazione sul rischio due Pagina 2 di 3"));
    EXPECT_EQ(pages[2], QStringLiteral("Relazione sul rischio tre Pagina 3 di 3"));
}

} // namespace
} // namespace orvane::rtf::test
