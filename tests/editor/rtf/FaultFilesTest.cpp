// Files that once crashed the reader or the writer, or made them compute with
// numbers out of range (tests/data/rtf). Every file there is read, written and
// read again; the sanitizer build turns a fault of memory or arithmetic into a
// failure. Some files also say what a sound reader makes of them.

#include "RtfTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvane::rtf::test {
namespace {

QString faultFilesDir()
{
    return QStringLiteral(ORVANE_TEST_DATA "/rtf");
}

QByteArray faultFile(const QString& name)
{
    QFile f(faultFilesDir() + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FaultFiles, EveryFileReadsWritesAndReadsBackWithTheSameText)
{
    const QStringList names = QDir(faultFilesDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << "no files in " << faultFilesDir().toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = faultFile(name);
        ASSERT_FALSE(bytes.isEmpty());
        const auto first = load(bytes);
        ASSERT_TRUE(first);
        const QByteArray written = ScriviRtf(first.get());
        ASSERT_TRUE(SembraRtf(written));
        const auto second = load(written);
        ASSERT_TRUE(second);
        // Empty lines as well: a paragraph lost in writing is a fault even when empty.
        EXPECT_EQ(textLines(second.get()), textLines(first.get()));
        // Inserted into a paragraph, the file takes the other path of the builder.
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("prima dopo"));
        c.setPosition(6);
        EXPECT_TRUE(InserisciRtf(bytes, c));
        EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("prima ")))
            << doc.toPlainText().toStdString();
        EXPECT_TRUE(doc.toPlainText().endsWith(QStringLiteral("dopo"))) << doc.toPlainText().toStdString();
    }
}

struct TextCase
{
    const char* file;
    QStringList expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.file;
}

class FaultFileText : public ::testing::TestWithParam<TextCase>
{};

TEST_P(FaultFileText, ReadsAsASoundReaderShowsIt)
{
    const QByteArray bytes = faultFile(QString::fromLatin1(GetParam().file));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(lines(bytes), GetParam().expected);
}

const TextCase kTextCases[] = {
    // An empty bullet item, then a table row whose paragraph is a bullet item
    // too: Qt deleted the list the builder still held when the table took its
    // block. The empty item is the file's own and stays.
    {"list-freed-by-table.rtf", {QString::fromUtf16(u"    \u2022 "), QString::fromUtf16(u"    \u2022 x")}},
    // The footnote's group ends with its character format not yet in the model;
    // its list text is the marker of an empty paragraph.
    {"footnote-closed-with-stale-format.rtf", {QStringLiteral("x\t")}},
    // A list starting at the largest int: its numbers do not wrap to negative.
    {"list-start-at-int-limit.rtf", {QStringLiteral("32767.\ta"), QStringLiteral("32768.\tb")}},
    {"margins-at-int-limit.rtf", {QStringLiteral("x")}},
    // Control characters in a level text are no part of the marker (once they
    // were shown, and lost when the file was written back).
    {"list-marker-with-control-characters.rtf", {QStringLiteral("    1. a")}},
    // The same for control characters that come as \uN in a list text.
    {"list-text-with-control-characters.rtf", {QStringLiteral("ab\tc")}},
    // An EBCDIC code page maps printable bytes to line feeds and other controls.
    {"code-page-mapping-bytes-to-control-characters.rtf", {QStringLiteral("AB")}},
    // A second note that no mark calls (it runs to the end of the file) is body
    // text: it stands before the notes, where the writer puts it back.
    {"note-without-mark-after-a-marked-one.rtf",
     {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral(";")}},
    // Two marks, the note belonging to the second: the first, without a note,
    // once went out as text, and the second read back as mark "1".
    {"second-mark-of-two-with-the-note.rtf", {QStringLiteral("12"), QStringLiteral("i")}},
    // The first row's cell spans both columns and starts with a nested table.
    // Making room for that table once cleared the cell's format, spans and
    // all: the writer then wrote the nested table a second time for the column
    // the cell covers.
    {"nested-table-in-merged-cell.rtf", {QStringLiteral("x")}},
    // A second \footnote inside an unclosed note, in the note's own group: its
    // text is a paragraph of that note, which keeps its mark. Once the second
    // note closed alone, the first lost its mark and became body text, and its
    // own mark "1" went out as a new mark that read back as "2".
    {"note-inside-an-unclosed-note.rtf",
     {QString::fromUtf16(u"et\u201a\u00d11"), QStringLiteral("regenti bioog1ilepara il"),
      QStringLiteral("ron l")}},
    // A note no mark calls is body text; the mark inside it, "1" again after
    // the first note, is text as well and not a second mark.
    {"mark-in-a-note-without-mark.rtf", {QStringLiteral("a1"), QStringLiteral("1b"), QStringLiteral("x")}},
    // A text box's paragraphs join the text: a mark in it is its number only,
    // the text's next one, "2" (once it read as "1", and back as "2").
    {"mark-in-a-text-box.rtf", {QStringLiteral("a1"), QStringLiteral("2b"), QStringLiteral("x")}},
    // The text box's paragraph goes after the one it stands in, behind the
    // mark that follows it there: that mark is "1" (once the box's mark took
    // 1 and the text's 2, and both read back the other way round).
    {"mark-in-a-text-box-before-a-mark.rtf",
     {QStringLiteral("ac1"), QStringLiteral("b1"), QStringLiteral("n")}},
    // One group that opens two text boxes, or a note and a text box: both end
    // with it. Once only the last one did, and the text after the group went on
    // into the other one (lost with it, or read as part of the note).
    {"two-text-boxes-in-one-group.rtf", {QStringLiteral("x c"), QStringLiteral("a"), QStringLiteral("b")}},
    // A paragraph's list text goes before its first character, here a
    // footnote mark. Once it took the mark's format and joined the mark, which
    // then went out as text: the second mark read back as "1".
    {"list-text-before-a-footnote-mark.rtf", {QStringLiteral("e\t12")}},
    // A hidden mark is left out with its text, and counts no number: the mark
    // shown is "1" (once "2", which read back as "1").
    {"hidden-footnote-mark.rtf", {QStringLiteral("1")}},
    // A note of one empty paragraph keeps it when written (once the paragraph
    // went out without its \par and the reader dropped it).
    {"note-of-an-empty-paragraph.rtf", {QStringLiteral("1")}},
    // A table in a note gives its cells' paragraphs to the note (once it went
    // out after the notes, in the text).
    {"table-in-a-note.rtf", {QStringLiteral("1"), QStringLiteral("."), QStringLiteral("1")}},
    {"text-box-in-a-note.rtf", {QStringLiteral("x1 c"), QStringLiteral("a"), QStringLiteral("b")}},
    // Characters of the Symbol font go out as the bytes the font draws them
    // with, and one it lacks (U+2022 in a run of its own) in another font (once
    // "\u2022" went out as Windows-1252 \'95 and read back as U+F095, "\u2234"
    // as an escaped backslash).
    // A cell beyond its row's definition, after a boundary at the widest a
    // \cellx may be: it once got a boundary wider still, which the writer wrote
    // and the reader cut back, and the empty cells of the next row were lost.
    {"cell-beyond-the-row-at-the-widest-boundary.rtf", {QStringLiteral("c")}},
    // A cell merged across the columns of a grid that another row made: once
    // written as one wide cell, it read back with a column less.
    {"merged-cell-over-a-column-of-its-own.rtf", {QStringLiteral("l")}},
    // The old numbering from 3: Qt numbers its lists from 1, so the numbers
    // are text, as for a list of the file's that starts elsewhere (once the
    // paragraphs showed 1 and 2, and read back as 3 and 4).
    {"old-numbering-from-three.rtf", {QStringLiteral("3.\ta"), QStringLiteral("4.\tb"), QStringLiteral("c")}},
    // A paragraph outside the old numbering ends it: the next numbered one is
    // 1 again, and is written as a list of its own (once as the same list,
    // which read back numbered on, as 2).
    {"old-numbering-again-after-a-plain-paragraph.rtf",
     {QStringLiteral("    1 a"), QStringLiteral("b"), QStringLiteral("    1 c")}},
    // A bullet of the old numbering between two numbered paragraphs of its
    // level ends their run too (once the last one read back as 2).
    {"old-numbering-again-after-a-bullet.rtf",
     {QStringLiteral("    1 a"), QString::fromUtf16(u"    \u2022 b"), QStringLiteral("    1 c")}},
    // A ";" after the number is the marker's (once it went out in the level
    // text, was taken for the text's end and lost).
    {"marker-with-a-semicolon.rtf", {QStringLiteral("    1; a")}},
    // A tab in a marker's text is text: only the bytes 0 to 8 stand for level
    // numbers (once the tab went out as a number of level 10 and was lost).
    {"list-marker-text-with-a-tab.rtf", {QStringLiteral("    \t1 *")}},
    // The same tab as a control word in a level's text (once dropped).
    {"list-level-text-with-a-tab-word.rtf", {QStringLiteral("    \t1. a")}},
    // A number format beyond the codes a level may have is decimal (once it
    // went out as 255, no number, and read back as the bare list text "1\t").
    {"list-level-number-format-beyond-the-codes.rtf", {QStringLiteral("    1 ")}},
    // A section that a footer counts the pages of ends with a table: the
    // bookmark at its end goes into the table's last paragraph (once into a
    // paragraph of its own after the table, which read back as one more).
    {"section-ending-with-a-table-counted-by-a-footer.rtf",
     {QString::fromUtf16(u"\u00ff"), QStringLiteral("t")}},
    {"symbol-font-characters.rtf",
     {QString::fromUtf16(u"\u2022\ta\u00d7b\u2026c\u00f7d\u03b1\u2234"),
      QString::fromUtf16(u"\u2022\u20ac")}},
};

INSTANTIATE_TEST_SUITE_P(Files, FaultFileText, ::testing::ValuesIn(kTextCases));

TEST(FaultFiles, PageNumbersOutOfRangeAreClampedAndWrittenBack)
{
    const auto doc = load(faultFile(QStringLiteral("margins-at-int-limit.rtf")));
    ASSERT_TRUE(doc);
    const Pagina page = PaginaDelDocumento(doc.get());
    EXPECT_EQ(page.sinistro, 31680);
    EXPECT_EQ(page.destro, 31680);
    const QByteArray written = ScriviRtf(doc.get());
    EXPECT_TRUE(written.contains("\\margl31680\\margr31680")) << written.constData();
}

} // namespace
} // namespace orvane::rtf::test
