#pragma once

// The builder's machinery: Builder.cpp makes paragraphs, formats and lists,
// BuilderTables.cpp makes tables.

#include "ListNumbers.h"
#include "Model.h"
#include "TableGrid.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <map>
#include <optional>
#include <unordered_map>

namespace orvane::rtf {

// Twips (1/1440 inch) to pixels at 96 dpi, the unit of the document's lengths.
inline double px(int twips)
{
    return twips / 15.0;
}

// Puts the paragraphs and tables of a model into a document at a cursor.
class DocumentBuilder
{
public:
    DocumentBuilder(Model& model, QTextDocument* doc) : m_model(model), m_doc(doc), m_numbering(model)
    {
        for (size_t i = 0; i < model.fonts.size(); ++i)
            m_fontByNumber.emplace(model.fonts[i].number, int(i));
        m_charFormats.resize(model.charProps.size());
        m_pictureNames.resize(model.pictures.size());
    }

    enum class First
    {
        NewCell,  // the cursor is in the one block of a table cell just made
        Fresh,    // the cursor's block is empty and ours: give it the paragraph's format
        Keep,     // the cursor is inside a paragraph of the document: join it
        NewBlock, // start a new block
    };
    // Puts the blocks in at the cursor, the first one as `first` says; returns
    // how the next block starts.
    First blocks(std::vector<Block>& blocks, QTextCursor& c, First first);

    // Page fields stay fields only where a page is known when they print: in the
    // headers and footers. In the body, where typing next to them would join the
    // field, they are the text they showed.
    void keepPageFields() { m_pageFields = true; }

private:
    const QTextCharFormat& charFormat(int index);
    QVariantList listLevels(int ls);
    QVariantList hiddenBefore(const Block& b, size_t& next, int span);
    // Text without a meaning of its own: no picture, footnote mark or page field.
    bool plainText(const Span& span) const;
    // spaceAbove: the space after the paragraph above, twips, added to this one's.
    QTextBlockFormat blockFormat(const ParaProps& p, bool inList, int listIndent, bool markerAsText,
                                 bool rule, int spaceAbove);
    void tabStops(const ParaProps& p, bool markerAsText, QTextBlockFormat& b);
    void borders(const ParaProps& p, bool rule, QTextBlockFormat& b);
    QTextImageFormat imageFormat(const Span& span);
    void spans(Block& b, QTextCursor& c);
    // BuilderTables.cpp
    // spaceBefore, spaceAfter: the space after the paragraph before the table and
    // before the one after it, twips.
    // paragraphBefore: the block the cursor stands in holds a paragraph of the file.
    void table(Table& t, const ParaProps& props, QTextCursor& c, int spaceBefore, int spaceAfter,
               bool paragraphBefore);
    QColor color(int index) const;
    // A background under a pattern of `shading` hundredths of a percent.
    static QColor shaded(const QColor& background, const QColor& pattern, int shading);
    // BuilderTables.cpp
    QTextTableCellFormat cellFormat(const GridCell& g);
    void cellBorders(const GridCell& g, QTextTableCellFormat& cf);
    enum class ListKind
    {
        None,
        Qt,   // a QTextList numbers the paragraph
        Text, // the marker goes in as text
    };
    // The list a paragraph belongs to; key: its \ls, or -1 for the old numbering.
    ListKind listOf(const ParaProps& p, QTextListFormat& format, int& levelIndent, int& key, QString& marker);
    void applyList(int key, QTextCursor& c, const QTextListFormat& format);

    Model& m_model;
    QTextDocument* m_doc;
    std::unordered_map<int, int> m_fontByNumber;
    std::vector<std::optional<QTextCharFormat>> m_charFormats;
    std::map<int, QVariantList> m_listLevels; // by \ls
    std::vector<QString> m_pictureNames;
    // (\ls or -1 for \pn, level). Qt deletes a list when its last block leaves
    // it (a table put in at that block, a block added to another list), so the
    // pointer must see that.
    std::map<std::pair<int, int>, QPointer<QTextList>> m_lists;
    // The next number of each level of the old numbering shown as text (one that starts
    // elsewhere than 1, which Qt's lists cannot); it ends where the old numbering ends.
    std::map<int, int> m_pnNext;
    bool m_pnAsText = false; // the paragraph being built is such an item
    int m_pnRuns = 0;        // runs of the old numbering begun as Qt lists
    ListNumbering m_numbering;
    bool m_pageFields = false;
};

} // namespace orvane::rtf
