/*
 * Turns a QTextDocument into RTF bytes. run() walks the body first: frameContents() takes the
 * items of a frame in order and hands paragraphs to block() and tables to table(), which calls
 * frameContents() again for the contents of its cells, one nesting level deeper. block() writes
 * the paragraph's properties and then its characters through runs(). On the way, fonts, colours
 * and lists get their index numbers, so the header is made last and put in front. The methods
 * share the output buffer m_out and m_fineSezioneInTabella, which carries a section's closing
 * bookmark down into a table.
 */
#include "Writer.h"

#include "CodePages.h"
#include "Properties.h"
#include "Rtf.h"
#include "WriterImpl.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace orvane::rtf {

// A writer serves one call: the indexes it gathers belong to this document and end up in its
// header.
QByteArray writeDocument(const QTextDocument* doc)
{
    WriterImpl writer(doc);
    return writer.run();
}

namespace {

// Tells a block that can be dropped without loss. An empty block still has length 1, its
// separator. A list item shows a marker, and a page break, hidden text or FileParagraph is content
// of its own, so such blocks are written.
bool isPlainEmpty(const QTextBlock& b)
{
    if (b.length() > 1 || b.textList())
        return false;
    const QTextBlockFormat f = b.blockFormat();
    return f.pageBreakPolicy() == QTextFormat::PageBreak_Auto && !f.hasProperty(prop::HiddenText) &&
           !f.hasProperty(prop::FileParagraph);
}

} // namespace

WriterImpl::WriterImpl(const QTextDocument* doc) : m_doc(doc), m_body(doc)
{
    m_fontProps = doc->property(docprop::Fonts).toMap();
    const QFont font = doc->defaultFont();
    m_defaultFamily = font.family();
    // A QFont holds its size in points or in pixels and gives -1 for the other. Pixels count at 96
    // to the inch, so 16 px become 12 pt.
    if (font.pointSizeF() > 0)
        m_defaultPointSize = font.pointSizeF();
    else if (font.pixelSize() > 0)
        m_defaultPointSize = font.pixelSize() * 0.75;
}

QByteArray WriterImpl::run()
{
    // The body first: the font, colour and list tables of the header then hold
    // just what the body uses.
    fontIndex(m_defaultFamily);
    m_colors.emplace_back(); // index 0: automatic
    m_out.reserve(qsizetype(m_doc->characterCount()) * 2 + (1 << 16));
    // An A4 page 11906 twips wide with side margins of 1134 leaves 9638. Margins wider than the
    // page still leave 1440, so the columns computed from this width stay positive.
    const Pagina page = PaginaDelDocumento(m_doc);
    // In 64 bits: a page set by hand may hold any margins.
    m_textWidth =
        int(std::clamp<qint64>(qint64(page.larghezza) - page.sinistro - page.destro, 1440, 31680 * 4));
    // frameContents() looks up the note paragraphs and the end bookmarks of sections as it goes,
    // so this preparation comes before it.
    collectFootnotes();
    sectionBookmarks();
    frameContents(m_doc->rootFrame()->begin(), 0, m_textWidth);
    m_out.close();
    m_out.newline();
    const QByteArray body = m_out.take();
    // Made before header(), so that a font or colour it asks for by index still gets into the
    // tables.
    const QByteArray headersAndFooters = headersFooters();
    m_out = RtfOutput();
    header();
    QByteArray rtf = m_out.take();
    rtf.reserve(rtf.size() + headersAndFooters.size() + body.size());
    rtf.append(headersAndFooters);
    rtf.append(body);
    return rtf;
}

// Writes what stands before the body. The font table comes ahead of the list tables, which refer
// to fonts by number: listIndex() has registered those fonts during the body, and looking them up
// again adds none.
void WriterImpl::header()
{
    const QVariant language = m_doc->property(docprop::Language);
    m_out.raw("{\\rtf1\\ansi\\ansicpg1252\\deff0");
    m_out.word("deflang", language.isValid() ? std::clamp(language.toInt(), 1, 32767) : 1040);
    m_out.word("uc", 1);
    m_out.newline();
    fontTable();
    colorTable();
    if (m_doc->property(docprop::FootnoteStyle).toBool()) {
        m_out.raw("{\\stylesheet{\\*\\cs15\\additive\\super footnote reference;}}");
        m_out.newline();
    }
    listTables();
    const QString generator = m_doc->property(docprop::Generator).toString();
    if (!generator.isEmpty()) {
        m_out.raw("{\\*\\generator ");
        m_out.text(generator);
        m_out.raw(";}");
        m_out.newline();
    }
    info();
    const Pagina page = PaginaDelDocumento(m_doc);
    // A set of bits saying which page sizes to state. Without the property all of them are
    // written.
    const QVariant given = m_doc->property(docprop::PageGiven);
    const int sizes = given.isValid() ? given.toInt() : docprop::GivenAll;
    if (sizes & docprop::GivenSize) {
        m_out.word("paperw", page.larghezza);
        m_out.word("paperh", page.altezza);
    }
    if (sizes & docprop::GivenLeft)
        m_out.word("margl", page.sinistro);
    if (sizes & docprop::GivenRight)
        m_out.word("margr", page.destro);
    if (sizes & docprop::GivenTop)
        m_out.word("margt", page.alto);
    if (sizes & docprop::GivenBottom)
        m_out.word("margb", page.basso);
    const double tab = m_doc->defaultTextOption().tabStopDistance();
    if (tab > 0)
        m_out.word("deftab", twips(tab));
    m_out.word("viewkind", 4);
    m_out.words(m_doc->property(docprop::Compatibility).toByteArray());
    m_out.newline();
}

// The blocks and tables of a frame (the document, or a table cell) in order.
// Qt puts an empty block before a table that starts a frame and after one that
// ends it; the reader makes those itself, so they are not written.
bool WriterImpl::frameContents(QTextFrame::iterator it, int nesting, int width)
{
    struct Item
    {
        QTextBlock block;
        QTextFrame* frame = nullptr;
    };
    // Gathered first because an item is treated by its neighbours: whether it is the last, and
    // whether a table or a new section follows.
    std::vector<Item> items;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* f = it.currentFrame())
            items.push_back(Item{QTextBlock(), f});
        else
            items.push_back(Item{it.currentBlock(), nullptr});
    }
    const bool inCell = nesting > 0;
    const char* end = nesting > 1 ? "nestcell" : nesting == 1 ? "cell" : "par";
    // Returned to table(), which repeats the row definition after cells that held a nested table.
    bool tables = false;
    // The space after the block above, which the reader adds to the space
    // before the next one; none at the start of a frame or after a table.
    double above = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const bool last = i + 1 == items.size();
        if (nesting == 0 && m_doc == m_body) {
            // A table keeps its section number and page break in the frame's format, a paragraph
            // in the block's. A missing number reads as 0, which starts no section.
            const int sezione = item.frame ? item.frame->format().intProperty(prop::Sezione)
                                           : item.block.blockFormat().intProperty(prop::Sezione);
            const int interruzione = item.frame
                                         ? item.frame->format().intProperty(QTextFormat::PageBreakPolicy)
                                         : item.block.blockFormat().intProperty(QTextFormat::PageBreakPolicy);
            if (sezione > 0 && sezione < NumeroSezioni(m_doc))
                sectionStart(sezione, interruzione & QTextFormat::PageBreak_AlwaysBefore);
        }
        // The last paragraph of a section at the document's level holds the bookmark
        // that counts its pages: for a table that ends it, the table's last one (a
        // paragraph of its own after the table would read back as one more).
        bool endsSection = false;
        if (nesting == 0 && m_doc == m_body && size_t(m_sezione) < m_segnalibroFine.size() &&
            m_segnalibroFine[size_t(m_sezione)]) {
            // A section ends at the last item, or where the next item carries a valid section
            // number.
            if (last) {
                endsSection = true;
            } else {
                const Item& next = items[i + 1];
                const int sezione = next.frame ? next.frame->format().intProperty(prop::Sezione)
                                               : next.block.blockFormat().intProperty(prop::Sezione);
                endsSection = sezione > 0 && sezione < NumeroSezioni(m_doc);
            }
        }
        if (item.frame) {
            above = 0;
            if (auto* t = qobject_cast<QTextTable*>(item.frame)) {
                // block() writes the bookmark when it meets this paragraph, however deep in the
                // table, and then clears the member.
                if (endsSection)
                    m_fineSezioneInTabella = t->lastCursorPosition().block();
                table(t, nesting + 1, width);
                tables = true;
                // Still valid here means that block() did not meet the paragraph, so the bookmark
                // goes into a paragraph of its own below.
                endsSection = endsSection && m_fineSezioneInTabella.isValid();
                m_fineSezioneInTabella = QTextBlock();
            } else {
                // A frame that is not a table has no form of its own in the output: its contents
                // are written at the same nesting level.
                tables = frameContents(item.frame->begin(), nesting, width) || tables;
            }
            if (endsSection) {
                m_out.word("pard");
                m_out.word("plain");
                endOfSection(m_out);
                m_out.word("par");
                m_out.newline();
            }
            // A cell must be ended by \cell or \nestcell even when a table or frame is its last
            // item. The last paragraph cannot do it here, so an empty one is written for it.
            if (last && inCell) {
                m_out.word("pard");
                m_out.word("intbl");
                if (nesting > 1)
                    m_out.word("itap", nesting);
                m_out.word(end);
            }
            continue;
        }
        if (i == 0 && !last && items[1].frame && isPlainEmpty(item.block))
            continue;
        if (nesting == 0 && isWrittenInNote(item.block))
            continue;
        // The last paragraph of a cell ends with the cell's own word in place of \par; both would
        // leave an extra empty paragraph in the cell.
        block(item.block, nesting, inCell && last ? end : "par", above, endsSection);
        above = item.block.blockFormat().bottomMargin();
    }
    return tables;
}

// Writes one paragraph. The order matters: \pard and \plain reset the state, the properties then
// say what differs from it, the characters follow, and the closing word comes last because it
// applies what was said to the paragraph. A null `end` leaves the paragraph open.
void WriterImpl::block(const QTextBlock& b, int nesting, const char* end, double above, bool endsSection)
{
    if (b.textList())
        listText(b);
    m_out.word("pard");
    m_out.word("plain");
    if (nesting > 0)
        m_out.word("intbl");
    if (nesting > 1)
        m_out.word("itap", nesting);
    paragraphProps(b, above);
    if (m_fineSezioneInTabella.isValid() && b == m_fineSezioneInTabella) {
        // At the paragraph's start: a bookmark just before a cell's end makes
        // other readers drop the cell's text.
        endOfSection(m_out);
        m_fineSezioneInTabella = QTextBlock();
    }
    runs(b);
    hiddenText(b.blockFormat().property(prop::HiddenText).toList());
    if (b.length() <= 1 || b.textList()) {
        // An empty paragraph's height comes from the format of its mark, and
        // so do a list item's number's font and size.
        m_out.words(runInfo(b.charFormatIndex()).words);
    }
    if (endsSection)
        endOfSection(m_out);
    if (end)
        m_out.word(end);
    m_out.newline();
}

// Writes the characters of a block, fragment by fragment. A link's field stays open across
// neighbouring fragments with the same target, so a link that is partly bold is one field; it is
// closed when the target changes or the block ends. The three braces close \field, \fldrslt and
// the group inside it.
void WriterImpl::runs(const QTextBlock& b)
{
    QString link;
    int previousFormat = -1;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const RunInfo& info = runInfo(frag.charFormatIndex());
        // Once before the characters: a run Qt keeps in two fragments of one
        // format holds the hidden text once.
        if (!info.hidden.isEmpty() && frag.charFormatIndex() != previousFormat)
            hiddenText(info.hidden);
        previousFormat = frag.charFormatIndex();
        if (info.href != link) {
            if (!link.isEmpty())
                m_out.raw("}}}");
            link = info.href;
            if (!link.isEmpty()) {
                m_out.raw("{\\field{\\*\\fldinst{HYPERLINK \"");
                // A quote would end the field's argument early: a"b is written as a%22b.
                QString target = link;
                target.replace(u'"', QLatin1String("%22"));
                m_out.text(target);
                m_out.raw("\"}}{\\fldrslt{");
            }
        }
        if (info.pageField) {
            pageField(frag, info);
            continue;
        }
        if (info.image) {
            const QTextImageFormat image = frag.charFormat().toImageFormat();
            // Equal pictures side by side share one fragment, with one character for each picture.
            for (int k = 0; k < frag.length(); ++k)
                picture(image);
            continue;
        }
        // When footnote() returns false, the mark is written below as ordinary text.
        if (info.footnote > 0 && footnote(frag, info))
            continue;
        if (info.glyphCodes) {
            // As bytes, readers would take the codes for the font's private characters.
            m_out.open();
            m_out.words(info.words);
            for (QChar c : frag.text()) {
                m_out.word("u", int(int16_t(c.unicode())));
                m_out.raw("?");
            }
            m_out.close();
            continue;
        }
        // Must be switched off again after the fragment, since m_out also writes text in other
        // fonts.
        m_out.setUnicodeOnly(info.unicodeText);
        if (info.symbol) {
            m_out.open();
            m_out.words(info.words);
            m_out.symbolText(frag.text(), plainFont());
            m_out.close();
        } else if (info.words.isEmpty()) {
            // With no words to say, the state left by \plain already fits and no group is needed.
            m_out.text(frag.text());
        } else {
            m_out.open();
            m_out.words(info.words);
            m_out.text(frag.text());
            m_out.close();
        }
        m_out.setUnicodeOnly(false);
    }
    if (!link.isEmpty())
        m_out.raw("}}}");
}

void WriterImpl::hiddenText(const QVariantList& runs)
{
    for (const QVariant& v : runs) {
        const QVariantList run = v.toList();
        // An entry is a pair of text and character format; anything else is passed over.
        if (run.size() != 2)
            continue;
        const QTextCharFormat f = run.at(1).value<QTextFormat>().toCharFormat();
        RtfOutput words;
        writeRunProps(runProps(f), words);
        const int charset = charsetOf(familyOf(f));
        m_out.open();
        // \v stands inside the group, so the hiding ends with the closing brace.
        m_out.word("v");
        m_out.words(words.take());
        if (isSymbolFamily(familyOf(f))) {
            m_out.symbolText(run.at(0).toString(), plainFont());
        } else {
            m_out.setUnicodeOnly(charset != 0 && charset != 2);
            m_out.text(run.at(0).toString());
            m_out.setUnicodeOnly(false);
        }
        m_out.close();
    }
}

// Gives the right edge of each column in twips, counted from the table's left. With a width of
// 9000, columns of 100 px, 20 percent and variable width take 1500, 1800 and the remaining 5700,
// so the edges are 1500, 3300 and 9000.
std::vector<int> WriterImpl::columnRights(QTextTable* t, int width) const
{
    const int columns = t->columns();
    const QTextTableFormat tf = t->format();
    QList<QTextLength> constraints = tf.columnWidthConstraints();
    // Widths that do not match the number of columns are ignored, and the columns share the width
    // equally.
    if (constraints.size() != columns)
        constraints = QList<QTextLength>(columns, QTextLength());
    std::vector<double> w(size_t(columns), 0);
    double used = 0;
    int variable = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength& l = constraints.at(c);
        if (l.type() == QTextLength::FixedLength)
            w[size_t(c)] = l.rawValue() * 15.0;
        else if (l.type() == QTextLength::PercentageLength)
            w[size_t(c)] = l.rawValue() * width / 100.0;
        else {
            ++variable;
            continue;
        }
        used += w[size_t(c)];
    }
    if (variable > 0) {
        // Columns without a width share what is left, with at least 360 twips each, even if the
        // table then grows wider than its place.
        const double share = std::max(360.0, (width - used) / variable);
        for (int c = 0; c < columns; ++c) {
            if (constraints.at(c).type() == QTextLength::VariableLength)
                w[size_t(c)] = share;
        }
    }
    std::vector<int> rights;
    double right = 0;
    for (double x : w) {
        // The sum is kept unrounded so that rounding errors do not add up. The minimum of 60 keeps
        // the edges rising.
        right += std::max(x, 60.0);
        rights.push_back(int(std::lround(right)));
    }
    return rights;
}

// Writes the rows in order. An outermost row has its definition before its cells; a nested row has
// it after them, inside \nesttableprops.
void WriterImpl::table(QTextTable* t, int nesting, int width)
{
    const std::vector<int> rights = columnRights(t, width);
    const TableCells cells(t);
    const auto emptyCell = [&] {
        m_out.word("pard");
        m_out.word("intbl");
        if (nesting > 1)
            m_out.word("itap", nesting);
        m_out.word(nesting > 1 ? "nestcell" : "cell");
        m_out.newline();
    };
    if (nesting == 1 && (t->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
        // The reader gives a page break just before a table to the table.
        m_out.word("pard");
        m_out.word("plain");
        m_out.word("page");
        m_out.newline();
    }
    for (int r = 0; r < cells.rows; ++r) {
        if (nesting == 1)
            rowDefinition(t, cells, r, rights);
        bool nested = false;
        for (int c = 0; c < cells.ends[size_t(r)];) {
            const CellInfo& cell = cells.at(r, c);
            const int span = std::max(1, cell.columnSpan);
            const int last = std::min(c + span, cells.columns) - 1;
            // With edges at 1500, 3300 and 9000, a cell over the last two columns is 9000 - 1500 =
            // 7500 wide. Tables inside the cell are laid out in this width.
            const int cellWidth = rights[size_t(last)] - (c > 0 ? rights[size_t(c - 1)] : 0);
            if (cell.row != r) {
                // Covered by the cell above: an empty cell merged with it.
                emptyCell();
            } else {
                nested = frameContents(cell.cell.begin(), nesting, cellWidth) || nested;
                // The cells a merged cell covers, empty (rowDefinition).
                for (int k = c; mergedAcross(cell, r) && k < last; ++k)
                    emptyCell();
            }
            // Goes on after the merged columns, and by at least one column, so the loop ends.
            c = std::max(c + 1, cell.column + span);
        }
        if (nesting == 1) {
            if (nested)
                rowDefinition(t, cells, r, rights); // Word wants the row after nested cells
            m_out.word("row");
        } else {
            // Readers that do not know nested tables skip this group, and take the \par of the
            // \nonesttables group as the end of the row.
            m_out.raw("{\\*\\nesttableprops");
            rowDefinition(t, cells, r, rights);
            m_out.word("nestrow");
            m_out.close();
            m_out.raw("{\\nonesttables\\par}");
        }
        m_out.newline();
    }
}

} // namespace orvane::rtf
