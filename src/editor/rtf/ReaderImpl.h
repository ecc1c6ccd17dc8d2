#pragma once

// The reader's machinery, shared by its source files: Reader.cpp runs the token
// loop, groups and text; ReaderWords.cpp sends control words where they belong
// and opens destinations; ReaderFormats.cpp acts on the words of the body;
// ReaderHeaderTables.cpp reads fonts, colours and lists; ReaderRows.cpp reads
// the row definitions of tables.

#include "CodePages.h"
#include "Keywords.h"
#include "Model.h"
#include "Pictures.h"
#include "Story.h"
#include "Tokenizer.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvane::rtf {

enum class Dest : uint8_t
{
    Body,
    Skip,
    FontTable,
    ColorTable,
    Picture,
    FieldInst,
    ListTable,
    LevelText,
    ListOverrideTable,
    ListText,
    PnDef,
    PnText,     // \pntxtb or \pntxta in \pn
    StyleSheet, // \stylesheet: the page breaks its paragraph styles ask for
    Upr,
    ShapeInst,
    ShapeName,
    ShapeValue,
    Info,     // \info: the document properties
    InfoText, // a text property of \info (\title, \author...)
    InfoTime, // a time of \info (\creatim, \revtim...)
};

inline int clampInt(int v, int lo, int hi)
{
    return std::min(std::max(v, lo), hi);
}

// Numbers of the file are clamped to what their use allows, so that nothing
// computed from them overflows. Lengths are at most 22 inches (31680 twips),
// the largest page word processors offer; a list starts at most at 32767, as
// in their numbering dialogs.
inline constexpr int kMaxListNumber = 32767;

// A toggle word: on without a number, off with 0.
inline bool toggle(const Token& t)
{
    return !t.hasParam || t.param != 0;
}

struct GroupState
{
    Dest dest = Dest::Body;
    Dest outer = Dest::Body; // \upr: where its \ud part goes
    bool opensDestination = false;
    bool opensField = false;
    // Within {\*\nesttableprops}: the row words define a nested row. Some
    // writers put the nested cells' text there too, which is read as text.
    bool nestTableProps = false;
    int uc = 1;
    int codePage = 1252;
    int charFormat = -1; // cached index of `chars` in the model, -1 when stale
    CharProps chars;
    ParaProps para;
};

// A flow of text being read besides the body, and the group whose end closes
// it. One group may open more than one (a footnote and a text box in it): all
// of them end with it, so none goes on reading the text after the group.
enum class StoryKind : uint8_t
{
    Body,
    Note,
    TextBox,
    HeaderFooter,
};

struct OpenStory
{
    std::unique_ptr<Story> story;
    StoryKind kind = StoryKind::Body;
    size_t group = 0; // index in the group stack of the group that opened it
};

struct CharPropsHash
{
    size_t operator()(const CharProps& c) const noexcept { return qHashBits(&c, sizeof(CharProps)); }
};

struct FieldContext
{
    QString instruction;
    // A page field (CampoPagina) and where its result began in the paragraph
    // being read; -1 until its result opens.
    uint8_t pageField = 0;
    const Story* story = nullptr;
    qsizetype resultStart = -1;
    // Where any field's result began: a SYMBOL field whose result is empty
    // shows its character.
    const Story* resultStory = nullptr;
    qsizetype resultText = -1;
};

struct PictureContext
{
    PictureSource source;
    int nibble = -1; // the high half of a byte whose low half is still to come
};

class ReaderImpl
{
public:
    ReaderImpl(QByteArrayView input, const KnownPicture& known);
    Model run();

private:
    // Reader.cpp
    void openGroup();
    void closeGroup();
    void endDestination(const GroupState& closing);
    void text(std::string_view bytes);
    void pictureHex(std::string_view bytes);
    void hexByte(unsigned char byte);
    void symbol(unsigned char c);
    void bodyChar(char16_t c);
    void bodyBytes(std::string_view bytes);
    void flushBytes();
    void appendChar(char16_t c);
    void appendHidden(QStringView text);
    static bool newSpanNeeded(const Block& b, int format);
    void destinationChar(char16_t c);
    void insertPicture(Picture&& picture);
    // The index in the model of the group's character format, added when new.
    int formatIndex(GroupState& s);
    int formatIndex() { return formatIndex(state()); }
    GroupState& state() { return m_stack.back(); }
    Story& story() { return *m_stories.back().story; }
    // A story that the current group opens and its end closes.
    void openStory(std::vector<Block>& root, StoryKind kind);
    // Ends the innermost story: props and markFormat are those of its last paragraph.
    void closeStory(const ParaProps& props, int markFormat);
    void setDestination(Dest d);
    int codePageForFont(int fontNumber) const;
    void refreshCodePage();

    // ReaderWords.cpp and ReaderFormats.cpp
    void word(const Token& t);
    // The words of a destination other than the body; false when the body's
    // words apply.
    bool destinationWord(Kw kw, const Token& t);
    bool ignorableDestination(Kw kw);
    bool bodyDestination(Kw kw, const Token& t);
    bool charWord(Kw kw, const Token& t);
    bool underlineWord(Kw kw, const Token& t);
    bool paraWord(Kw kw, const Token& t);
    bool specialWord(Kw kw, const Token& t);
    bool characterWord(Kw kw);
    bool documentWord(Kw kw, const Token& t);
    bool tabWord(Kw kw, const Token& t);
    void endParagraph();
    void sectionStart(bool content);
    void pictureWord(Kw kw, const Token& t);
    void unicodeChar(int value);
    void footnoteMark();
    void startField();
    void fieldResult();
    void footnoteStart();
    void footnoteEnd();

    // ReaderInfo.cpp
    bool infoWord(Kw kw, const Token& t);
    void infoDone(const GroupState& closing);

    // ReaderHeadersFooters.cpp
    bool headerFooterDestination(Kw kw);
    bool pageWord(Kw kw, const Token& t);
    bool pageFieldResult();
    void endField();
    void insertPageField(uint8_t kind);
    void insertSymbolField(const QString& instruction);

    // ReaderHeaderTables.cpp and ReaderRows.cpp
    void fontTableWord(Kw kw, const Token& t);
    void fontTableText(QStringView text);
    void colorTableWord(Kw kw, const Token& t);
    void colorTableText(std::string_view bytes);
    void styleSheetText(std::string_view bytes);
    void listTableWord(Kw kw, const Token& t);
    void levelTextDone();
    void listOverrideWord(Kw kw, const Token& t);
    void pnWord(Kw kw, const Token& t, ParaProps& para);
    bool rowWord(Kw kw, const Token& t);
    bool cellWord(Kw kw, const Token& t);
    bool borderWord(Kw kw, const Token& t);
    RowDef& rowDefining();

    Tokenizer m_tokens;
    Model m_model;
    CodePages m_codePages;
    std::vector<GroupState> m_stack;
    std::vector<OpenStory> m_stories;
    std::vector<FieldContext> m_fields;
    std::deque<std::vector<Block>> m_textBoxes; // the paragraphs of text boxes being read
    std::unordered_map<CharProps, int, CharPropsHash> m_formats;
    std::unordered_map<int, int> m_fontByNumber; // RTF font number -> index in m_model.fonts

    int m_docCodePage = 1252;
    int m_defaultFont = 0;
    int m_skip = 0;           // fallback characters after \uN still to skip
    int m_overflow = 0;       // groups opened beyond kMaxGroupDepth
    bool m_ignorable = false; // the last token was \* at the start of a group
    bool m_groupJustOpened = false;
    bool m_done = false;
    int m_footnotes = 0;
    int m_lastNote = 0;            // the mark the last note read belongs to
    bool m_sectionStarted = false; // a \sect ended the last section
    bool m_sectionNewPage = true;  // the section starts on a new page (\sbkpage, the default)
    int m_headerFooterDepth = 0;   // header or footer groups open around the text being read
    int m_section = 0;             // the section being read: 0 the first, then one per \sect
    SectionProps& currentSection()
    {
        return m_section == 0 ? m_model.firstSection : m_model.sections[size_t(m_section - 1)];
    }

    QByteArray m_pendingBytes; // text of a multi-byte code page, decoded in one go
    int m_pendingCodePage = 0;

    PictureContext m_picture;
    PictureCache m_pictureCache;
    KnownPicture m_knownPicture;
    QString m_destText; // text of the destination being read (font name, level text...)
    QString m_shapeName;
    bool m_shapeHasPicture = false;

    // Row definitions by nesting level, and the one \trowd last started.
    std::vector<RowDef> m_rowDefs;
    int m_definingLevel = 1;
    CellDef m_cellDef;
    // What the border words (\brdrs, \brdrw...) apply to: the last \clbrdr*,
    // \trbrdr* or paragraph border word named it.
    enum class BorderTarget
    {
        None,
        Cell,
        Row,
        Paragraph,    // one side of the paragraph
        ParagraphBox, // all four sides of the paragraph (\box)
        Page,         // one side of the section's page (\pgbrdrt...)
    };
    BorderTarget m_borderTarget = BorderTarget::None;
    Side m_borderSide = SideTop;
    // The borders the border words change: one, or the four of a \box.
    template <class F>
    void changeBorders(F change);
    BorderProps* border();
    Kw m_infoField = Kw::Unknown;       // the \info property being read
    std::array<int, 6> m_infoTime = {}; // \yr \mo \dy \hr \min \sec
    std::vector<int> m_noteStarts;      // where the footnotes being read begin in Model::notes
    int m_tabKind = 0;
    int m_tabLeader = 0;
    QHash<QByteArray, int> m_tabListIndex; // tab stop lists by their bytes
    int m_colorRed = -1, m_colorGreen = -1, m_colorBlue = -1;
    int m_fontNumber = -1;
    bool m_pnTextAfter = false; // the \pn text being read is \pntxta
    int m_styleNumber = 0;      // the style being read in \stylesheet, -1 for none of paragraphs
    bool m_charStyle = false;   // the style being read is a character style (\cs)
    bool m_styleSuper = false;  // and it raises its text (\super, \up)
    std::unordered_set<int> m_pageBreakStyles; // paragraph styles with \pagebb
};

} // namespace orvane::rtf
