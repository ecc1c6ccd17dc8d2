// Streaming RTF into a document at the cursor, as reports of a collection are
// put one after another into the editor.

#include "RtfTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QTextTable>

#include <gtest/gtest.h>

namespace orvane::rtf::test {
namespace {

QByteArray report(const char* name)
{
    return QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b Rapporto ") +
           name +
           "\\b0\\par\\pard Mansione: infermiere\\par"
           "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Fonte\\cell R\\cell\\row"
           "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Sangue\\cell 2.57\\cell\\row"
           "\\pard Rischio massimo " +
           name + "\\par}";
}

int tables(const QTextDocument& doc)
{
    int n = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        n += qobject_cast<QTextTable*>(f) != nullptr;
    return n;
}

TEST(Insert, ReportsFollowOneAnother)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    ASSERT_TRUE(InserisciRtf(report("uno"), c));
    ASSERT_TRUE(InserisciRtf(report("due"), c));
    ASSERT_TRUE(InserisciRtf(report("tre"), c));
    const QStringList expected = {
        QStringLiteral("Rapporto uno"),
        QStringLiteral("Mansione: infermiere"),
        QStringLiteral("Fonte"),
        QStringLiteral("R"),
        QStringLiteral("Sangue"),
        QStringLiteral("2.57"),
        QStringLiteral("Rischio massimo uno"),
    };
    QStringList all;
    for (const char* n : {"uno", "due", "tre"}) {
        for (QString line : expected)
            all << line.replace(QStringLiteral("uno"), QString::fromLatin1(n));
    }
    EXPECT_EQ(lines(&doc), all);
    EXPECT_EQ(tables(doc), 3);
    // Each report starts a paragraph of its own, with its own format.
    EXPECT_EQ(blockOf(&doc, QStringLiteral("Rapporto due")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(blockOf(&doc, QStringLiteral("Rapporto due")).text(), QStringLiteral("Rapporto due"));
    // The cursor ends after the last report.
    EXPECT_TRUE(c.atEnd());
}

TEST(Insert, JoinsTheParagraphAtTheCursorOrSplitsIt)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("AB"));
    QTextCursor c(&doc);
    c.setPosition(1);
    ASSERT_TRUE(InserisciRtf("{\\rtf1 x{\\b y}}", c));
    EXPECT_EQ(lines(&doc), QStringList{QStringLiteral("AxyB")});
    EXPECT_EQ(c.position(), 3);
    EXPECT_TRUE(formatOf(&doc, QStringLiteral("y")).fontWeight() >= QFont::Bold);

    // Text that ends with a paragraph mark ends the paragraph it was put into.
    ASSERT_TRUE(InserisciRtf("{\\rtf1 1\\par 2\\par}", c));
    EXPECT_EQ(lines(&doc), (QStringList{QStringLiteral("Axy1"), QStringLiteral("2"), QStringLiteral("B")}));
}

TEST(Insert, ReplacesTheSelectionInOneUndoStep)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("prima [segnaposto] dopo"));
    QTextCursor c = doc.find(QStringLiteral("[segnaposto]"));
    ASSERT_TRUE(c.hasSelection());
    ASSERT_TRUE(InserisciRtf("{\\rtf1\\trowd\\cellx1000\\intbl cella\\cell\\row}", c));
    EXPECT_EQ(lines(&doc),
              (QStringList{QStringLiteral("prima "), QStringLiteral("cella"), QStringLiteral(" dopo")}));
    EXPECT_EQ(tables(doc), 1);
    doc.undo();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("prima [segnaposto] dopo"));
}

TEST(Insert, RefusesWhatIsNotRtf)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("testo"));
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    QString error;
    EXPECT_FALSE(InserisciRtf("Rapporto", c, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("testo"));
}

// The same reports read in one go replace the document with what inserting them one after
// the other gives; entries that are not RTF are left out.
TEST(Insert, InSequenceGivesWhatInsertingOneAfterTheOtherGives)
{
    QTextDocument uno;
    QTextCursor c(&uno);
    for (const char* n : {"uno", "due", "tre"})
        ASSERT_TRUE(InserisciRtf(report(n), c));

    QTextDocument insieme;
    insieme.setPlainText(QStringLiteral("testo di prima"));
    QList<int> sentiti;
    const int letti =
        LeggiRtfInSequenza({"non RTF", report("uno"), report("due"), QByteArray(), report("tre")}, &insieme,
                           [&sentiti](int n) { sentiti.append(n); });
    EXPECT_EQ(letti, 3);
    EXPECT_EQ(sentiti, QList<int>({1, 2, 3}));
    EXPECT_EQ(lines(&insieme), lines(&uno));
    EXPECT_EQ(tables(insieme), 3);

    QTextDocument intatto;
    intatto.setPlainText(QStringLiteral("resta"));
    EXPECT_EQ(LeggiRtfInSequenza({"niente", QByteArray()}, &intatto), 0);
    EXPECT_EQ(intatto.toPlainText(), QStringLiteral("resta"));
}

// A picture the document already holds is taken from it, not decoded again: a collection's
// reports carry the same pictures.
TEST(Insert, APictureTheDocumentHoldsIsNotDecodedAgain)
{
    QImage blu(4, 3, QImage::Format_RGB32);
    blu.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(blu.save(&buffer, "PNG"));
    const QByteArray rtf = "{\\rtf1\\ansi Logo {\\pict\\pngblip\\picw4\\pich3 " + png.toHex() + "}\\par}";

    // The name the reader gives the picture, from a document that has never seen it.
    QTextDocument primo;
    ASSERT_TRUE(LeggiRtf(rtf, &primo));
    QString nome;
    for (QTextBlock b = primo.begin(); b.isValid() && nome.isEmpty(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                nome = it.fragment().charFormat().toImageFormat().name();
        }
    }
    ASSERT_FALSE(nome.isEmpty());
    EXPECT_EQ(primo.resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>().pixelColor(0, 0),
              QColor(Qt::blue));

    // A document that already shows a picture by that name keeps showing its own.
    QTextDocument secondo;
    QImage rosso(4, 3, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    secondo.addResource(QTextDocument::ImageResource, QUrl(nome), rosso);
    QTextCursor c(&secondo);
    ASSERT_TRUE(InserisciRtf(rtf, c));
    EXPECT_EQ(secondo.resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>().pixelColor(0, 0),
              QColor(Qt::red));
}

} // namespace
} // namespace orvane::rtf::test
