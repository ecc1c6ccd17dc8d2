// The writer: what it writes reads back to the same document, and the file is
// clean RTF that other word processors take.

#include "Properties.h"
#include "RichDocument.h"
#include "RtfTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace orvane::rtf::test {
namespace {

TEST(Writer, WhatItWritesReadsBackTheSame)
{
    const auto original = richDocument();
    const QByteArray rtf = ScriviRtf(original.get());
    const auto again = load(rtf);
    ASSERT_TRUE(again);
    EXPECT_EQ(describe(again.get()).toStdString(), describe(original.get()).toStdString());
    // And a second pass changes nothing at all.
    EXPECT_EQ(ScriviRtf(again.get()).toStdString(), rtf.toStdString());
}

TEST(Writer, WritesCleanRtf)
{
    const auto doc = richDocument();
    const QByteArray rtf = ScriviRtf(doc.get());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040"));
    int depth = 0, minimum = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char ch = rtf.at(i);
        ASSERT_TRUE(uchar(ch) < 0x80) << "byte " << i << " is not ASCII";
        if (ch == '\\') {
            ++i; // an escaped brace or backslash
            continue;
        }
        if (ch == '{')
            ++depth;
        if (ch == '}')
            minimum = std::min(minimum, --depth);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(minimum, 0);
    for (const QByteArray& line : rtf.split('\n'))
        EXPECT_LE(line.size(), 250) << line.left(80).constData();
    // Windows-1252 as \'hh, the rest as \uN with a fallback that readers skip.
    EXPECT_TRUE(rtf.contains("citt\\'e0 \\'80"));
    EXPECT_TRUE(rtf.contains("\\u937?"));
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")); // U+1F600 as its surrogates
    EXPECT_TRUE(rtf.contains("\\{graffe\\} \\\\"));
    EXPECT_TRUE(rtf.contains("\\pngblip"));
}

TEST(Writer, KeepsPicturesAsTheyCame)
{
    // A metafile cannot be drawn here; it shows as a placeholder and goes out
    // again byte for byte, with its sizes.
    const QByteArray wmf = "0100090000036e00000000000300000000000300000000000000";
    const QByteArray rtf =
        "{\\rtf1 a{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 " + wmf + "}b}";
    const auto doc = load(rtf);
    ASSERT_TRUE(doc);
    const QTextCharFormat f = formatOf(doc.get(), QString(QChar(0xfffc)));
    ASSERT_TRUE(f.isImageFormat());
    EXPECT_DOUBLE_EQ(f.toImageFormat().width(), 96);
    EXPECT_DOUBLE_EQ(f.toImageFormat().height(), 48);
    const QByteArray out = ScriviRtf(doc.get());
    EXPECT_TRUE(out.contains("\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720"))
        << out.constData();
    EXPECT_TRUE(out.contains(wmf));

    // A JPEG keeps its bytes too; a picture the editor made goes out as PNG.
    QImage image = testImage(16, 8);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
    }
    const auto withJpeg = load("{\\rtf1{\\pict\\jpegblip\\picwgoal480\\pichgoal240 " + jpeg.toHex() + "}}");
    ASSERT_TRUE(withJpeg);
    const QByteArray jpegOut = ScriviRtf(withJpeg.get());
    EXPECT_TRUE(jpegOut.contains("\\jpegblip"));
    EXPECT_TRUE(QByteArray(jpegOut).replace('\n', "").contains(jpeg.toHex()));
}

} // namespace
} // namespace orvane::rtf::test
