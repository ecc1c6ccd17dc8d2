/*
 * Builds the sample document through one QTextCursor that moves from top to bottom, so the order
 * of the calls is the order of the content. Each paragraph begins by inserting a block with its
 * format, and its text follows in runs whose formats start from a fresh plain(), so that a run
 * differs from its neighbours only in what it sets. Lists depend on how the next block is
 * inserted, and the tables are filled through cursors of their own while the main cursor waits
 * inside the outer table. The picture is drawn in code and registered as a resource before the
 * text refers to it.
 */
#include "RichDocument.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace orvane::rtf::test {

// Sets only family and size and leaves all else unset. Callers change their own copy, so nothing
// carries over from one run to the next.
QTextCharFormat plain(double points)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Liberation Sans")});
    f.setFontPointSize(points);
    return f;
}

// The content differs from corner to corner, so a picture that comes back mirrored, turned or
// cropped does not match.
QImage testImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so it has to be filled before
    // anything is painted on it.
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(200, 30, 40));
    // Taking w - w / 2 rather than w / 2 reaches the edge for odd sizes too: with w = 5 the
    // rectangle starts at 2 and is 3 wide.
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(20, 90, 200, 128));
    p.drawLine(0, h - 1, w - 1, 0);
    return image;
}

// The caller owns the document. The cursor, the lists and the tables all refer to it and must not
// outlive it.
std::unique_ptr<QTextDocument> richDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    // Differs from plain() in both family and size, so a run that loses its own font shows up as
    // different instead of falling back to the same look.
    doc->setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 12));
    QTextCursor c(doc.get());

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setBottomMargin(8);
    // A new document already holds one empty block. The title formats that one, since inserting
    // another would leave an empty paragraph on top.
    c.setBlockFormat(centred);
    QTextCharFormat title = plain(16);
    title.setFontWeight(QFont::Bold);
    // The format of the paragraph mark is separate from that of the text and has to be set on its
    // own.
    c.setBlockCharFormat(title);
    c.insertText(QStringLiteral("Valutazione del rischio biologico"), title);
    {
        QTextBlockFormat ruled = centred;
        // setBlockFormat() replaces the whole format, so the ruler is added to a copy that already
        // has the alignment and margin of the title.
        ruled.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                          QTextLength(QTextLength::PercentageLength, 100));
        c.setBlockFormat(ruled);
    }

    QTextBlockFormat body;
    body.setAlignment(Qt::AlignJustify);
    body.setLeftMargin(24);
    body.setRightMargin(12);
    // A negative indent hangs the first line: it starts at 24 - 12 = 12, the following lines at
    // 24.
    body.setTextIndent(-12);
    body.setTopMargin(12); // the 8 after the title and 4 of its own
    body.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    c.insertBlock(body, plain());
    c.insertText(QStringLiteral("Normale, "), plain());
    QTextCharFormat f = plain();
    f.setFontItalic(true);
    c.insertText(QStringLiteral("corsivo, "), f);
    f = plain();
    f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    c.insertText(QStringLiteral("sottolineato, "), f);
    f = plain();
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    c.insertText(QStringLiteral("ondulato, "), f);
    f = plain();
    f.setFontStrikeOut(true);
    c.insertText(QStringLiteral("barrato, "), f);
    f = plain(9);
    f.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    c.insertText(QStringLiteral("mono 9, "), f);
    f = plain();
    f.setForeground(QColor(200, 0, 0));
    f.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral("colori, "), f);
    f = plain();
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("apice"), f);
    f = plain();
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("pedice"), f);
    f = plain();
    f.setBaselineOffset(100.0 * 6 / 22); // \up6 at 11 pt
    c.insertText(QStringLiteral("alzato "), f);
    f = plain();
    f.setFontCapitalization(QFont::SmallCaps);
    c.insertText(QStringLiteral("maiuscoletto "), f);
    f = plain();
    f.setAnchor(true);
    // The query and fragment signs are there to show that the address survives as a whole.
    f.setAnchorHref(QStringLiteral("https://www.example.org/a?b=1&c=2#parte"));
    f.setForeground(QColor(0, 0, 255));
    c.insertText(QStringLiteral("collegamento"), f);
    // Braces and backslash are RTF syntax and need escaping, the emoji lies outside the 16-bit
    // range and takes a surrogate pair, and U+2028 breaks the line without starting a new block.
    c.insertText(QStringLiteral(" e caratteri: città € “virgolette” Ω 日本 \U0001F600 {graffe} \\ \ttab") +
                     QChar(0x2028) + QStringLiteral("a capo\u00a0nbsp\u00adsoft"),
                 plain());

    QTextBlockFormat tabs;
    // Three stops of different types, and three tabs in the text below, so each stop is used once.
    tabs.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                          QTextOption::Tab(192, QTextOption::RightTab),
                          QTextOption::Tab(288, QTextOption::CenterTab)});
    tabs.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // A fixed height in place of the percentage used above, so both kinds of line spacing occur.
    tabs.setLineHeight(20, QTextBlockFormat::FixedHeight);
    c.insertBlock(tabs, plain());
    c.insertText(QStringLiteral("a\tb\tc\td"), plain());

    // An empty paragraph of a small font: its height must survive.
    c.insertBlock(QTextBlockFormat(), plain(6));

    // Lists: bullets with a nested numbered level, and a second list.
    QTextBlockFormat item;
    c.insertBlock(item, plain());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    QTextList* firstList = c.createList(bullets);
    c.insertText(QStringLiteral("primo punto"), plain());
    // Without arguments the new block takes over the current block format, list membership
    // included, so it becomes the next item.
    c.insertBlock();
    c.insertText(QStringLiteral("secondo punto"), plain());
    // The passed format belongs to no list, so this block leaves the bullets and can start a list
    // of its own.
    c.insertBlock(item, plain());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    numbers.setNumberSuffix(QStringLiteral(")"));
    c.createList(numbers);
    c.insertText(QStringLiteral("sotto uno"), plain());
    c.insertBlock();
    c.insertText(QStringLiteral("sotto due"), plain());
    c.insertBlock(item, plain());
    // Joins the first list again after the nested one. Its item number is 2, counted from zero,
    // because the nested items belong to another list.
    firstList->add(c.block());
    c.insertText(QStringLiteral("terzo punto"), plain());
    // A paragraph outside any list separates the bullets from the Roman list.
    c.insertBlock(QTextBlockFormat(), plain());
    c.insertText(QStringLiteral("fuori elenco"), plain());
    c.insertBlock(item, plain());
    QTextListFormat roman;
    roman.setStyle(QTextListFormat::ListUpperRoman);
    roman.setIndent(1);
    c.createList(roman);
    c.insertText(QStringLiteral("romano"), plain());

    // A picture the editor added (a QImage resource, not from RTF).
    c.insertBlock(QTextBlockFormat(), plain());
    // The name has to equal the one set on the image format below, or the picture would not be
    // found.
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("incollata:1")), testImage(40, 30));
    QTextImageFormat pic;
    pic.setName(QStringLiteral("incollata:1"));
    // Shown at twice its 40 by 30 pixels, so the display size has to be kept apart from the pixel
    // size.
    pic.setWidth(80);
    pic.setHeight(60);
    c.insertText(QStringLiteral("figura "), plain());
    c.insertImage(pic);

    // A table: header row, widths, merged cells, shading, borders, a nested table.
    c.insertBlock(QTextBlockFormat(), plain());
    c.insertText(QStringLiteral("prima della tabella"), plain());
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setMargin(0);
    tf.setHeaderRowCount(1);
    tf.setAlignment(Qt::AlignLeft);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 120),
                                  QTextLength(QTextLength::FixedLength, 60),
                                  QTextLength(QTextLength::FixedLength, 60)});
    QTextTable* t = c.insertTable(3, 3, tf);
    // Arguments are row, column, rows, columns: the header cell covers columns 1 and 2, and the
    // next call joins rows 1 and 2 of column 0.
    t->mergeCells(0, 1, 1, 2);
    t->mergeCells(1, 0, 2, 1);
    const char* texts[3][3] = {{"Fonte", "D e C", ""}, {"Pazienti", "3", "2"}, {"", "4", "1"}};
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            QTextTableCell cell = t->cellAt(r, col);
            // For a covered position cellAt() returns the covering cell: (0, 2) yields column 1
            // and (2, 0) yields row 1. Without the skip, (2, 0) would format "Pazienti" a second
            // time and lose its middle alignment.
            if (cell.row() != r || cell.column() != col)
                continue;
            QTextTableCellFormat cf;
            cf.setLeftPadding(7.2);
            cf.setRightPadding(7.2);
            cf.setTopPadding(0);
            cf.setBottomPadding(0);
            cf.setBorder(0.67);
            cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            cf.setBorderBrush(QColor(0, 0, 0));
            if (r == 0)
                cf.setBackground(QColor(0xd9, 0xd9, 0xd9));
            if (r == 1 && col == 0)
                cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            cell.setFormat(cf);
            QTextCursor cc = cell.firstCursorPosition();
            QTextBlockFormat cb;
            cb.setAlignment(col == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
            cc.setBlockFormat(cb);
            QTextCharFormat cfmt = plain(10);
            if (r == 0)
                cfmt.setFontWeight(QFont::Bold);
            cc.insertText(QString::fromUtf8(texts[r][col]), cfmt);
            // One cell gets a second paragraph, so a cell with more than one block is covered.
            if (r == 2 && col == 2) {
                cc.insertBlock(cb, plain(10));
                cc.insertText(QStringLiteral("seconda riga"), plain(10));
            }
        }
    }
    {
        // The end of the cell, so the nested table comes after the text "4" instead of before it.
        QTextCursor cc = t->cellAt(2, 1).lastCursorPosition();
        QTextTableFormat inner = tf;
        // The copy brings along the header row of the outer table, which would turn the only row
        // here into a header.
        inner.setHeaderRowCount(0);
        inner.setColumnWidthConstraints(
            {QTextLength(QTextLength::FixedLength, 25), QTextLength(QTextLength::FixedLength, 25)});
        QTextTable* n = cc.insertTable(1, 2, inner);
        for (int col = 0; col < 2; ++col) {
            QTextTableCell cell = n->cellAt(0, col);
            QTextTableCellFormat cf;
            cf.setLeftPadding(1);
            cf.setRightPadding(1);
            cf.setTopPadding(0);
            cf.setBottomPadding(0);
            cf.setBorder(1);
            // Dotted and green against solid and black outside, so inner and outer cell formats
            // cannot be mistaken for each other.
            cf.setBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
            cf.setBorderBrush(QColor(0, 128, 0));
            cell.setFormat(cf);
            cell.firstCursorPosition().insertText(col ? QStringLiteral("n2") : QStringLiteral("n1"),
                                                  plain(8));
        }
    }
    // insertTable() left this cursor in the first cell. Without the move the closing text would
    // land in the table instead of after it.
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("dopo la tabella"), plain());
    return doc;
}

} // namespace orvane::rtf::test
