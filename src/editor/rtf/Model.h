#pragma once

// The document as the reader understands it, before it becomes a QTextDocument.
// Tables need their whole structure (column boundaries of every row, merges) before
// a QTextTable can be made, so the reader collects paragraphs and tables here and the
// builder turns them into the document in one pass.

#include "Keywords.h"
#include "Properties.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace orvane::rtf {

// Character properties in RTF terms. Compared bytewise to share formats, so every
// field has a fixed size and the padding is zeroed by the constructor.
struct CharProps
{
    CharProps()
    {
        std::memset(static_cast<void*>(this), 0, sizeof(*this));
        reset();
    }
    void reset()
    {
        bold = italic = strike = hidden = caps = smallCaps = 0;
        underline = 0;
        vertical = 0;
        offset = 0;
        halfPoints = 24;
        font = -1;
        foreground = background = highlight = -1;
        link = -1;
        spacing = 0;
        footnote = 0;
        doubleStrike = 0;
        language = 0;
        pageField = 0;
    }
    bool operator==(const CharProps& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }

    uint8_t bold, italic, strike, hidden, caps, smallCaps;
    uint8_t underline; // UnderlineKind
    uint8_t vertical;  // 0 normal, 1 superscript, 2 subscript
    int16_t offset;    // \up (positive) or \dn (negative), half-points
    int16_t halfPoints;
    int32_t font;       // index into Model::fonts, -1 for none
    int32_t foreground; // colour table indices, -1 for automatic
    int32_t background;
    int32_t highlight;
    int32_t link;         // index into Model::links, -1 for none
    int32_t spacing;      // \expndtw, twips between letters
    int32_t footnote;     // the number of the footnote this mark stands for, 0 for none
    uint8_t doubleStrike; // \striked1
    int16_t language;     // \lang, 0 for none
    uint8_t pageField;    // CampoPagina: the characters show a page number or the page count
};

enum UnderlineKind : uint8_t
{
    UnderlineNone,
    UnderlineSingle,
    UnderlineDotted,
    UnderlineDashed,
    UnderlineWave,
    UnderlineDouble,
    UnderlineWords,
    UnderlineThick,
};

struct TabStop
{
    int32_t position = 0; // twips
    int32_t kind = 0;     // 0 left, 1 centre, 2 right, 3 decimal (no padding: compared as bytes)
    int32_t leader = 0;   // TabLeader
    bool operator==(const TabStop& o) const
    {
        return position == o.position && kind == o.kind && leader == o.leader;
    }
};

enum ListStyleKind : uint8_t
{
    ListBullet,
    ListCircle,
    ListSquare,
    ListDecimal,
    ListLowerAlpha,
    ListUpperAlpha,
    ListLowerRoman,
    ListUpperRoman,
    ListNone,
};

// What fills the room of a tab: \tldot, \tlmdot, \tlhyph, \tlul, \tlth, \tleq.
enum TabLeader : int32_t
{
    LeaderNone,
    LeaderDot,
    LeaderMiddleDot,
    LeaderHyphen,
    LeaderUnderline,
    LeaderThick,
    LeaderEqual,
};

struct BorderProps
{
    uint8_t style = 0;     // 0 unspecified, else QTextFrameFormat::BorderStyle + 1
    Kw word = Kw::Unknown; // the style word as the file gave it (\brdrs, \brdrth...)
    int width = 0;         // twips
    int color = -1;
    int space = 0; // \brsp, twips between the border and the text
    bool specified() const { return style != 0; }
    bool visible() const { return style > 1; }
    bool operator==(const BorderProps& o) const
    {
        return style == o.style && word == o.word && width == o.width && color == o.color && space == o.space;
    }
};

enum Side
{
    SideTop,
    SideLeft,
    SideBottom,
    SideRight,
};

// Paragraph properties in RTF terms (twips for lengths).
struct ParaProps
{
    void reset() { *this = ParaProps(); }

    uint8_t align = 0; // 0 left, 1 centre, 2 right, 3 justify
    bool inTable = false;
    bool pageBreakBefore = false;
    int section = 0; // on the first paragraph or table of a section after the first: its number
    bool keepNext = false;
    bool keep = false;
    int8_t widowControl = -1; // \widctlpar 1, \nowidctlpar 0, neither -1
    bool rightToLeft = false;
    int8_t outlineLevel = -1;
    int32_t nesting = 0; // \itap
    int32_t left = 0, right = 0, firstLine = 0;
    uint8_t indentsGiven = 0; // IndentLeft, IndentFirst: the paragraph said \li, \fi
    int32_t spaceBefore = 0, spaceAfter = 0;
    int32_t lineSpacing = 0; // \sl
    bool lineMultiple = false;
    bool contextualSpace = false;       // no space between paragraphs of one style (\contextualspace)
    int32_t style = 0;                  // \s
    int32_t tabs = -1;                  // index into Model::tabLists, -1 for none
    std::array<BorderProps, 4> borders; // \brdrt \brdrl \brdrb \brdrr, by Side
    int32_t background = -1;            // \cbpat
    int32_t patternColor = -1;          // \cfpat
    int32_t shading = 0;                // \shading, hundredths of a percent

    // Lists: \ls and \ilvl, or the old \pn paragraph numbering.
    int32_t listOverride = -1; // -1: no \ls
    int32_t listLevel = 0;
    int32_t pnLevel = 0; // 0 none, 1-9 levels, 10 bullet (\pnlvlblt), 11 body (\pnlvlbody)
    uint8_t pnStyle = ListDecimal;
    bool hasPn = false;
    int32_t pnFont = -1;       // \pnf
    int32_t pnStart = 1;       // \pnstart
    QString pnBefore, pnAfter; // \pntxtb, \pntxta
};

struct Span
{
    int start = 0;
    int length = 0;
    int format = 0;   // index into Model::charProps
    int picture = -1; // index into Model::pictures; the text holds one U+FFFC
};

struct Table;

// Hidden text (\v): kept, not shown, and written back where it stood.
struct HiddenRun
{
    int beforeSpan = 0; // the index of the span it comes before; spans.size() at the end
    int format = 0;     // index into Model::charProps
    QString text;
};

// One paragraph, or one table in a container (body or table cell).
struct Block
{
    ParaProps props;
    QString text;
    std::vector<Span> spans;
    std::vector<HiddenRun> hidden;
    QString listText; // \listtext/\pntext, shown only when the paragraph is no list item
    std::unique_ptr<Table> table;
    int markFormat = -1; // character format at the paragraph mark (height of an empty line)
    int footnote = 0;    // the number of the footnote the paragraph belongs to, 0 for the body
};

// The widest right boundary a cell may have (\cellx), twips: four pages of 22 in.
inline constexpr int kMaxCellRight = 31680 * 4;

struct CellDef
{
    int right = 0; // \cellx, twips from the left margin
    std::array<BorderProps, 4> borders;
    int background = -1;                           // \clcbpat
    int patternColor = -1;                         // \clcfpat
    int shading = 0;                               // \clshdng, hundredths of a percent
    bool mergeFirst = false, merged = false;       // \clmgf / \clmrg
    bool vMergeFirst = false, vMerged = false;     // \clvmgf / \clvmrg
    uint8_t vertical = 0;                          // 0 top, 1 centre, 2 bottom
    std::array<int, 4> padding = {-1, -1, -1, -1}; // \clpad*, by Side; -1 for the row's
};

struct RowDef
{
    std::vector<CellDef> cells;
    int gap = -1; // \trgaph
    int left = 0; // \trleft
    uint8_t align = 0;
    bool header = false;
    bool keep = false;                  // \trkeep
    std::array<BorderProps, 4> borders; // \trbrdr*, for cells without borders of their own
    std::array<int, 4> padding = {-1, -1, -1, -1};
    // Words of the row's layout the reader does not model (cell spacing
    // \trspd*, height \trrh, widths \trwWidth...), as they came.
    QByteArray layoutWords;
};

struct Cell
{
    std::vector<Block> blocks;
};

struct Row
{
    std::vector<Cell> cells;
    RowDef def;
};

struct Table
{
    std::vector<Row> rows;
};

struct Picture
{
    QImage image;                            // what is shown
    QByteArray data;                         // the picture's bytes as they came
    QByteArray kind;                         // the RTF keyword of its type: "pngblip", "wmetafile8"...
    QByteArray key;                          // a digest of the bytes: names the document resource
    bool shown = true;                       // false: a placeholder stands for a format we cannot draw
    int pictureWidth = 0, pictureHeight = 0; // \picw \pich
    double width = 0, height = 0;            // shown size, pixels at 96 dpi
};

struct FontDef
{
    int number = 0; // \fN
    QString name;
    Kw family = Kw::fnil; // \froman, \fswiss...
    int charset = -1;
    int codePage = 0; // 0: the document's
};

struct ListLevelDef
{
    uint8_t style = ListDecimal;
    int startAt = 1;
    QString prefix, suffix;
    char16_t bullet = 0;  // the character of a bullet level
    bool numbered = true; // the level text shows a number
    // The level text without its length: level numbers stand as characters 0 to 8.
    QString text;
    bool hasText = false;
    int left = 0, firstLine = 0;
    bool hasIndents = false; // the level gave \li or \fi
    int font = -1;           // \f of the level's marker, -1 for none
    int nfc = -1;            // \levelnfc as the file gave it, -1 for none
    int follow = 0;          // \levelfollow: 0 tab, 1 space, 2 nothing
    int jc = 0;              // \leveljc: 0 left, 1 centre, 2 right
};

struct ListDef
{
    int id = 0;
    std::vector<ListLevelDef> levels;
};

// An entry of \listoverridetable: the \ls number that paragraphs use for a list,
// with the numbering starts it overrides (-1: the list's own).
struct ListOverride
{
    int number = 0;
    int listId = 0;
    std::array<int, 9> startAt = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    int levels = 0; // \lfolevel groups seen
};

// A running header or footer (\header, \footer and their l/r/f variants).
struct HeaderFooter
{
    uint8_t footer = 0; // Fascia
    uint8_t pages = 0;  // PagineFascia
    std::vector<Block> blocks;
};

// Page size and margins in twips; 0 where the document said nothing.
struct PageSetup
{
    int width = 0, height = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
};

// A section's page numbering and, for the sections after the first, their own running
// texts and \titlepg; those of the first are the document's.
struct SectionProps
{
    bool titlePage = false;                     // \titlepg
    bool restart = false;                       // \pgnrestart
    int start = 1;                              // \pgnstarts
    uint8_t format = 0;                         // FormatoNumero
    int headerY = 720;                          // \headery: twips from the page's top to the header's
    int footerY = 720;                          // \footery: twips from the page's bottom to the footer's
    int paperW = 0;                             // \pgwsxn, twips; 0 when the section gives none
    int paperH = 0;                             // \pghsxn
    bool landscape = false;                     // \lndscpsxn
    std::array<BorderProps, 4> pageBorders;     // \pgbrdrt, \pgbrdrl, \pgbrdrb, \pgbrdrr
    int pageBorderOptions = 0;                  // \pgbrdropt
    uint8_t breakKind = 0;                      // InterruzioneSezione: \sbkpage, \sbknone...
    int columns = 1;                            // \colsN
    int columnSpace = 720;                      // \colsx, twips between columns
    bool lineBetween = false;                   // \linebetcol
    std::array<int, 4> margins{-1, -1, -1, -1}; // \marglsxn, \margrsxn, \margtsxn, \margbsxn; -1 none
    std::deque<HeaderFooter> headersFooters;
};

struct Model
{
    std::vector<Block> body;
    std::vector<CharProps> charProps;
    std::vector<Picture> pictures;
    std::vector<FontDef> fonts; // by position; fontIndex maps RTF numbers
    std::vector<QColor> colors; // invalid colour: automatic
    std::vector<QString> links;
    std::vector<std::vector<TabStop>> tabLists;
    std::vector<ListDef> lists;
    std::vector<ListOverride> listOverrides;
    std::vector<Block> notes; // footnotes, shown after the body
    // Stories read into them hold references to their blocks: a deque keeps them.
    std::deque<HeaderFooter> headersFooters;
    bool titlePage = false;            // \titlepg
    bool facingPages = false;          // \facingp
    SectionProps firstSection;         // the numbering of the first section
    std::deque<SectionProps> sections; // the sections after the first, from \sect
    int defaultFont = 0;               // \deff: the font number of text without \f
    int styleFont = -1;                // \stshfloch: the font of the styles' text, -1 for none
    PageSetup page;
    int defaultTab = 0; // \deftab, twips
    int language = -1;  // \deflang, -1 when the file gives none
    // The document properties of \info, in the order they came: the keyword of
    // each, with its text (QString), its time (QDateTime) or its number (int).
    std::vector<std::pair<Kw, QVariant>> info;
    QString generator; // the text of {\*\generator}: readers lay out a file by who wrote it
    // The document's compatibility options (\dntblnsbdb, \htmautsp...), as the
    // words came: readers lay out spaces, tables and lines by them.
    QByteArray compatibility;
    bool endsWithParagraphMark = false; // the last paragraph was closed by \par
    // The file has a character style "footnote reference" that raises its text:
    // LibreOffice draws the numbers of notes in it, Word their marks.
    bool footnoteReferenceRaised = false;
    bool deepTextDropped = false; // text stood in groups nested beyond kMaxGroupDepth
};

} // namespace orvane::rtf
