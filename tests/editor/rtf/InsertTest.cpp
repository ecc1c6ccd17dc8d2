// Streaming RTF into a document at the cursor, as reports of a collection are
// put one after another into the editor.

#include "RtfTestSupport.h"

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

} // namespace
} // namespace orvane::rtf::test
