#pragma once

// The writer's machinery: Writer.cpp walks the document (paragraphs, tables),
// WriterFormats.cpp gathers fonts, colours and lists and turns Qt formats into
// RTF words, WriterPictures.cpp writes pictures.

#include "Fasce.h"
#include "RtfOutput.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFrame>
#include <QTextTable>
#include <QVariant>

#include <array>
#include <cmath>
#include <vector>

class QTextDocument;
class QTextList;
class QTextTable;
class QTextImageFormat;

namespace orvane::rtf {

// Pixels at 96 dpi to twips. A length out of all reason (a format set by
// hand, NaN) saturates instead of leaving int's range.
inline int twips(double pixels)
{
    const double t = std::round(pixels * 15.0);
    if (!(t > -1e9))
        return t < 0 ? -1000000000 : 0;
    return t < 1e9 ? int(t) : 1000000000;
}

// A character format in RTF terms, relative to \plain (font 0, 12 pt).
struct RunProps
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false, italic = false, strike = false, doubleStrike = false, caps = false, smallCaps = false;
    const char* underline = nullptr; // "ul", "uld", "uldash", "ulwave", "uldb", "ulw", "ulth"
    int vertical = 0;                // 1 \super, 2 \sub
    int offset = 0;                  // \up (positive) or \dn, half-points
    int foreground = 0, background = 0;
    int spacing = 0;  // \expndtw, twips
    int language = 0; // \lang, 0 for the document's
    int scale = 100;  // \charscalex, per cent
    bool operator==(const RunProps& o) const
    {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
               strike == o.strike && doubleStrike == o.doubleStrike && caps == o.caps &&
               smallCaps == o.smallCaps && underline == o.underline && vertical == o.vertical &&
               offset == o.offset && foreground == o.foreground && background == o.background &&
               spacing == o.spacing && language == o.language && scale == o.scale;
    }
};

struct RunInfo
{
    QByteArray words;      // the format's control words, empty for plain text
    QString href;          // the link target of an anchor
    uint8_t pageField = 0; // CampoPagina
    bool image = false;
    bool unicodeText = false; // the font's character set is not Western
    bool symbol = false;      // the Symbol font: its bytes are glyph numbers
    bool glyphCodes = false;  // glyph codes of a symbol font, written as \uN (prop::GlyphCode)
    int footnote = 0;         // the footnote this text marks
    QVariantList hidden;      // the hidden text before the characters (prop::HiddenText)
};

// The cells of a table, looked up once: Qt builds a format for every question
// asked of a cell.
struct CellInfo
{
    QTextTableCell cell;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    int formatIndex = -1;
    bool filler = false;
};

struct TableCells
{
    explicit TableCells(QTextTable* t);
    const CellInfo& at(int r, int c) const { return cells[size_t(r * columns + c)]; }
    int rows = 0, columns = 0;
    std::vector<CellInfo> cells;
    std::vector<int> ends; // per row: the column after its last cell that is no filler
};

class WriterImpl
{
public:
    explicit WriterImpl(const QTextDocument* doc);
    QByteArray run();

private:
    // Writer.cpp
    void header();
    // Returns true when the frame holds a table.
    bool frameContents(QTextFrame::iterator it, int nesting, int width);
    // above: the space after the block above in the same frame, pixels.
    // end: the word that ends the paragraph, or none.
    void block(const QTextBlock& b, int nesting, const char* end, double above, bool endsSection = false);
    void runs(const QTextBlock& b);
    void hiddenText(const QVariantList& runs);
    // WriterNotes.cpp
    void collectFootnotes();
    bool isWrittenInNote(const QTextBlock& b) const;
    // Writes the mark and its note; false when no note belongs to the mark.
    bool footnote(const QTextFragment& mark, const RunInfo& info);
    void info();
    // width: the room the table has, twips.
    void table(QTextTable* t, int nesting, int width);
    void rowDefinition(QTextTable* t, const TableCells& cells, int row, const std::vector<int>& rights);
    static bool mergedAcross(const CellInfo& cell, int row);
    std::array<int, 4> paddingOf(const CellInfo& cell, const QTextTableFormat& tf) const;
    void cellPadding(const CellInfo& cell, const QTextTableFormat& tf, const std::array<int, 4>& row);
    const QByteArray& cellWords(const CellInfo& cell, const QTextTable* t, const QTextTableFormat& tf);
    std::vector<int> columnRights(QTextTable* t, int width) const;

    // WriterFormats.cpp
    int fontIndex(const QString& family);
    int listIndex(QTextList* list); // 1-based \ls
    int colorIndex(const QColor& c);
    int colorIndexOf(const QBrush& b);
    QString familyOf(const QTextCharFormat& f) const;
    RunProps runProps(const QTextCharFormat& f);
    static void writeRunProps(const RunProps& p, RtfOutput& out);
    // What the writer needs of a character format, made once per format.
    const RunInfo& runInfo(int formatIndex);
    void paragraphProps(const QTextBlock& b, double above);
    QByteArray blockWords(const QTextBlockFormat& f);
    static void tabWords(const QTextBlockFormat& f, RtfOutput& out);
    void borderWords(const QTextBlockFormat& f, RtfOutput& out);
    void fontTable();
    int charsetOf(const QString& family) const;
    // A font that reads its bytes as text: for what the Symbol font cannot show.
    int plainFont();
    void colorTable();
    void listTables();
    void listText(const QTextBlock& b);
    void storedListLevel(const QVariantList& level, int nfcOfList);

    // WriterPictures.cpp
    void picture(const QTextImageFormat& f);

    // WriterHeadersFooters.cpp
    // The running headers and footers, each as its destination group.
    QByteArray headersFooters();
    void numberingWords(const OpzioniSezione& sezione);
    void borderSide(const char* word, const QVariantList& border, RtfOutput& out);
    void runningTexts(int sezione);
    void sectionStart(int sezione, bool nuovaPagina);
    void pageField(const QTextFragment& fragment, const RunInfo& info);
    void sectionBookmarks();
    void endOfSection(RtfOutput& out) const;

    const QTextDocument* m_doc;
    const QTextDocument* m_body; // the document itself, whichever of its texts is going out
    RtfOutput m_out;
    QString m_defaultFamily;
    double m_defaultPointSize = 12;
    int m_textWidth = 9638;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    std::vector<QTextList*> m_lists;
    QHash<const QTextList*, int> m_listIndex;    // 1-based \ls
    QHash<int, int> m_sourceIndex;               // 1-based \ls by the file's \ls (prop::ListSource)
    QHash<int, RunInfo> m_runInfo;               // by character format index
    QHash<int, QByteArray> m_blockWords;         // by block format index
    QHash<qint64, QByteArray> m_cellWords;       // by table and cell format index
    QVariantMap m_fontProps;                     // the fonts' families and charsets as read
    QHash<int, std::vector<QTextBlock>> m_notes; // footnote paragraphs by number, of marked notes
    QSet<int> m_notesWritten;
    QSet<int> m_markPositions; // the marks in the body that go out as marks of their notes
    int m_inNote = 0;          // the number of the footnote being written, 0 in the body
    // The sections whose pages are counted through the bookmark at their end; the
    // section whose body or running texts are going out.
    std::vector<bool> m_segnalibroFine;
    // The paragraph in a table that holds the bookmark of the section the table ends.
    QTextBlock m_fineSezioneInTabella;
    int m_sezione = 0;
};

} // namespace orvane::rtf
