/*
 * Turns a stream of RTF tokens into a Model: run() pulls one token at a time and hands it to the
 * method for its kind, and these act according to the destination of the innermost group. Group
 * states stand on one stack and stories (body, notes, headers, text boxes) on another; closing a
 * group first ends its destination, then the stories opened in it, then its field. Text ends up in
 * the pending block of the current story as spans that point into a shared list of character
 * formats. Bytes of multi-byte code pages are held back and must be flushed before a token changes
 * the group state, since decoded characters go wherever that state points.
 */
#include "Reader.h"

#include "ReaderImpl.h"

#include <array>

namespace orvane::rtf {

Model readModel(QByteArrayView rtf, const KnownPicture& known)
{
    ReaderImpl reader(rtf, known);
    return reader.run();
}

ReaderImpl::ReaderImpl(QByteArrayView input, const KnownPicture& known)
    : m_tokens(input), m_knownPicture(known)
{
    // The bottom entry holds the defaults and belongs to no brace. closeGroup() stops before
    // popping it, so there is a current state even for text outside any group.
    m_stack.reserve(64);
    m_stack.emplace_back();
    m_rowDefs.resize(2);
    // The body story has group 0 and stays at the bottom: the loops that close stories stop when
    // one is left.
    m_stories.push_back(OpenStory{std::make_unique<Story>(m_model.body, m_rowDefs), StoryKind::Body, 0});
    m_model.colors.reserve(16);
}

Model ReaderImpl::run()
{
    while (!m_done) {
        const Token t = m_tokens.next();
        // One character can be spread over several tokens, as \'83\'41 is a single Shift-JIS
        // character, so Text and Hex tokens let the bytes pile up. Any other kind flushes them
        // before it is acted on, while font and destination are still those the bytes were read
        // under.
        if (!m_pendingBytes.isEmpty() && t.kind != TokenKind::Text && t.kind != TokenKind::Hex)
            flushBytes();
        // m_overflow counts the open groups beyond the limit while m_stack stays untouched. A
        // group opened inside the first skipped one makes it 2; two closing braces bring it back
        // to 0 and reading goes on in the state from before.
        if (m_overflow > 0) {
            // Inside groups nested too deep: only the braces count, and \bin
            // data must still be stepped over.
            if (t.kind == TokenKind::GroupOpen)
                ++m_overflow;
            else if (t.kind == TokenKind::GroupClose)
                --m_overflow;
            else if (t.kind == TokenKind::Word && t.text == "bin" && t.hasParam)
                m_tokens.binary(t.param);
            else if (t.kind == TokenKind::Text || t.kind == TokenKind::Hex || t.kind == TokenKind::Symbol ||
                     (t.kind == TokenKind::Word && t.text == "u"))
                m_model.deepTextDropped = true; // the user hears of it (AvvisoDiLettura)
            else if (t.kind == TokenKind::End)
                break;
            continue;
        }
        // Taken and cleared before the dispatch, so that only the token directly after the brace
        // sees it set; openGroup() sets it again for the next one.
        const bool groupStart = m_groupJustOpened;
        m_groupJustOpened = false;
        switch (t.kind) {
        case TokenKind::End:
            m_done = true;
            break;
        case TokenKind::GroupOpen:
            openGroup();
            break;
        case TokenKind::GroupClose:
            closeGroup();
            break;
        case TokenKind::Word:
            word(t);
            break;
        case TokenKind::Symbol:
            // \* marks a destination only at the start of a group; elsewhere
            // writers use it loosely and readers pass over it.
            if (t.byte == '*' && !groupStart)
                break;
            symbol(t.byte);
            break;
        case TokenKind::Hex:
            hexByte(t.byte);
            break;
        case TokenKind::Text:
            text(t.text);
            break;
        }
    }
    flushBytes();
    // Unclosed groups: end the destinations they opened, innermost first, so a
    // truncated file keeps its last picture, field or footnote.
    while (m_stack.size() > 1)
        closeGroup();
    // A story opened outside any group has group 0, which closeGroup() never reaches because the
    // stack keeps at least one entry. Such stories are closed here, before the body is finished.
    while (m_stories.size() > 1)
        closeStory(state().para, formatIndex());
    m_model.endsWithParagraphMark = story().finish(state().para, formatIndex());
    // \deff may come at any point and more than once, so the number is copied when all words have
    // been read.
    m_model.defaultFont = m_defaultFont;
    // A member is not moved on return by itself. The move leaves m_model emptied, so a reader is
    // good for one run.
    return std::move(m_model);
}

// A brace ends the skipping of fallback characters and cancels a \* still waiting for its word.
// The new group starts as a copy of the surrounding one, so its changes vanish when it closes.
void ReaderImpl::openGroup()
{
    m_skip = 0;
    m_ignorable = false;
    // The bottom entry counts too: 1000 open groups make 1001 entries, so the 1001st group is the
    // first to be skipped.
    if (int(m_stack.size()) > kMaxGroupDepth) {
        m_overflow = 1;
        return;
    }
    m_groupJustOpened = true;
    GroupState next = state();
    // The flags are not inherited. Otherwise each subgroup of a picture or field would end it
    // again at its own closing brace.
    next.opensDestination = false;
    next.opensField = false;
    m_stack.push_back(next);
}

void ReaderImpl::closeGroup()
{
    m_skip = 0;
    m_ignorable = false;
    if (m_stack.size() <= 1) {
        // A closing brace without its opening one; everything after the
        // document's group is not part of it.
        m_done = true;
        return;
    }
    // Popped before anything is ended, so that state() below means the surrounding group, which
    // receives the result. What the closing group had set is passed along in `closing`.
    GroupState closing = std::move(m_stack.back());
    m_stack.pop_back();
    if (closing.opensDestination)
        endDestination(closing);
    // The group's own format: its cached index is -1 when stale.
    while (m_stories.size() > 1 && m_stories.back().group >= m_stack.size())
        closeStory(closing.para, formatIndex(closing));
    if (closing.opensField && !m_fields.empty()) {
        // endField() runs while the field is still the last of m_fields, and after the group's
        // stories are closed.
        endField();
        m_fields.pop_back();
    }
    if (m_stack.size() == 1)
        m_done = true; // the document group is closed
}

// The story belongs to the innermost group and ends with it. Its text starts from default
// paragraph properties; those of the surrounding text come back when the group is popped.
void ReaderImpl::openStory(std::vector<Block>& root, StoryKind kind)
{
    m_stories.push_back(OpenStory{std::make_unique<Story>(root, m_rowDefs), kind, m_stack.size() - 1});
    state().para.reset();
}

void ReaderImpl::closeStory(const ParaProps& props, int markFormat)
{
    // Taken off the stack first: in the cases below story() must be the outer story, to which the
    // finished text box or note belongs.
    const OpenStory closing = std::move(m_stories.back());
    m_stories.pop_back();
    closing.story->finish(props, markFormat);
    switch (closing.kind) {
    case StoryKind::TextBox:
        if (!m_textBoxes.empty()) {
            story().addAfterParagraph(std::move(m_textBoxes.back()));
            m_textBoxes.pop_back();
        }
        break;
    case StoryKind::Note:
        footnoteEnd();
        break;
    case StoryKind::HeaderFooter:
        --m_headerFooterDepth;
        break;
    case StoryKind::Body:
        break;
    }
}

// Subgroups copy the destination but not the flag, so endDestination() runs once, when this very
// group closes.
void ReaderImpl::setDestination(Dest d)
{
    GroupState& s = state();
    s.dest = d;
    s.opensDestination = true;
}

void ReaderImpl::endDestination(const GroupState& closing)
{
    switch (closing.dest) {
    case Dest::FontTable:
        // The last font entry may lack its semicolon; one is supplied so that the entry is
        // completed like the others.
        if (m_fontNumber >= 0)
            fontTableText(u";");
        // The default font's charset is known now.
        refreshCodePage();
        break;
    case Dest::ColorTable:
        break;
    case Dest::Picture: {
        // Inside a skipped group the picture is not even decoded.
        if (m_stack.back().dest == Dest::Skip)
            break;
        Picture picture = makePicture(std::move(m_picture.source), m_pictureCache, m_knownPicture);
        m_picture = PictureContext();
        insertPicture(std::move(picture));
        break;
    }
    case Dest::LevelText:
        levelTextDone();
        break;
    case Dest::PnDef: {
        // The numbering words changed the closing group's copy of the paragraph. Just the
        // numbering fields are carried out to the surrounding paragraph; an indent or alignment
        // set inside the group is lost with it.
        ParaProps& p = state().para;
        p.hasPn = true;
        p.pnLevel = closing.para.pnLevel;
        p.pnStyle = closing.para.pnStyle;
        p.pnFont = closing.para.pnFont;
        p.pnStart = closing.para.pnStart;
        p.pnBefore = closing.para.pnBefore;
        p.pnAfter = closing.para.pnAfter;
        break;
    }
    case Dest::PnText:
        (m_pnTextAfter ? state().para.pnAfter : state().para.pnBefore) = m_destText.left(32);
        m_destText.clear();
        break;
    case Dest::ShapeName:
        m_shapeName = m_destText.trimmed();
        break;
    case Dest::InfoText:
    case Dest::InfoTime:
        infoDone(closing);
        break;
    default:
        break;
    }
}

// A negative number means the default font. A font that is not in the table, or has no code page
// of its own, falls back to the document's.
int ReaderImpl::codePageForFont(int fontNumber) const
{
    const auto it = m_fontByNumber.find(fontNumber < 0 ? m_defaultFont : fontNumber);
    if (it != m_fontByNumber.end()) {
        const FontDef& f = m_model.fonts[size_t(it->second)];
        if (f.codePage > 0)
            return f.codePage;
    }
    return m_docCodePage;
}

void ReaderImpl::refreshCodePage()
{
    state().codePage = codePageForFont(state().chars.font);
}

// Equal formats share one index: bold, plain, bold give 0, 1, 0. The index is cached in the group,
// so whoever changes s.chars must set charFormat to -1, or later text keeps the old format.
int ReaderImpl::formatIndex(GroupState& s)
{
    if (s.charFormat >= 0)
        return s.charFormat;
    const auto it = m_formats.find(s.chars);
    if (it != m_formats.end()) {
        s.charFormat = it->second;
    } else {
        s.charFormat = int(m_model.charProps.size());
        m_model.charProps.push_back(s.chars);
        m_formats.emplace(s.chars, s.charFormat);
    }
    return s.charFormat;
}

// Characters of the body go to the paragraph being read, in a span of the
// current character format.
void ReaderImpl::appendChar(char16_t c)
{
    Block& b = story().pending();
    const int format = formatIndex();
    // A new span starts at the end of the text with length 0 and grows by one for each character
    // appended, which keeps spans and text in step.
    if (newSpanNeeded(b, format))
        b.spans.push_back(Span{int(b.text.size()), 0, format, -1});
    b.text.append(QChar(c));
    ++b.spans.back().length;
}

// A span of its own after hidden text, so that the text is written back
// before it.
bool ReaderImpl::newSpanNeeded(const Block& b, int format)
{
    // With "ab", hidden "x", then "cd", one span exists when "x" is stored before span 1. Adding
    // "cd" to span 0 would move "x" behind it, so "cd" opens span 1. A picture's span is never
    // extended either, since it stands for one character.
    return b.spans.empty() || b.spans.back().format != format || b.spans.back().picture >= 0 ||
           (!b.hidden.empty() && b.hidden.back().beforeSpan == int(b.spans.size()));
}

void ReaderImpl::appendHidden(QStringView text)
{
    if (text.isEmpty())
        return;
    Block& b = story().pending();
    const int format = formatIndex();
    const int before = int(b.spans.size());
    // Hidden text arriving in pieces at the same place and in the same format is joined into one
    // run.
    if (b.hidden.empty() || b.hidden.back().beforeSpan != before || b.hidden.back().format != format)
        b.hidden.push_back(HiddenRun{before, format, QString()});
    b.hidden.back().text.append(text);
}

void ReaderImpl::bodyChar(char16_t c)
{
    switch (state().dest) {
    case Dest::Body:
        if (state().chars.hidden) {
            appendHidden(QStringView(&c, 1));
            return;
        }
        appendChar(c);
        return;
    default:
        destinationChar(c);
        return;
    }
}

void ReaderImpl::destinationChar(char16_t c)
{
    switch (state().dest) {
    case Dest::FontTable:
        fontTableText(QStringView(&c, 1));
        break;
    case Dest::FieldInst:
        if (!m_fields.empty())
            m_fields.back().instruction.append(QChar(c));
        break;
    case Dest::LevelText:
    case Dest::ShapeName:
    case Dest::PnText:
    case Dest::InfoText:
        m_destText.append(QChar(c));
        break;
    case Dest::ListText:
        if (c != '\t')
            story().pending().listText.append(QChar(c));
        break;
    default:
        break;
    }
}

void ReaderImpl::bodyBytes(std::string_view bytes)
{
    const GroupState& s = state();
    const CodePage& page = m_codePages.get(s.codePage);
    if (!page.singleByte()) {
        // The collected bytes are decoded together under one code page, so those of another page
        // must go out first.
        if (m_pendingCodePage != page.number())
            flushBytes();
        m_pendingCodePage = page.number();
        m_pendingBytes.append(bytes.data(), qsizetype(bytes.size()));
        return;
    }
    // A byte below the space is no text, nor is a character a code page maps a
    // byte to below it (the EBCDIC pages do so with printable bytes).
    auto isText = [](char16_t ch) { return ch >= 0x20 || ch == '\t'; };
    if (s.dest != Dest::Body) {
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (isText(b) && isText(page.map(b)))
                destinationChar(page.map(b));
        }
        return;
    }
    if (s.chars.hidden) {
        QString text;
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (isText(b) && isText(page.map(b)))
                text.append(QChar(page.map(b)));
        }
        appendHidden(text);
        return;
    }
    Block& block = story().pending();
    // The whole run shares one format, so it is looked up once here and not for each byte as in
    // appendChar().
    const int format = formatIndex();
    if (newSpanNeeded(block, format))
        block.spans.push_back(Span{int(block.text.size()), 0, format, -1});
    const qsizetype before = block.text.size();
    block.text.reserve(before + qsizetype(bytes.size()));
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (isText(b) && isText(page.map(b)))
            block.text.append(QChar(page.map(b)));
    }
    // Counted from the growth of the text, not from the bytes: 'a', 'b', 0x01, 'c' add 3. If every
    // byte was dropped, the span just opened is empty and is removed.
    block.spans.back().length += int(block.text.size() - before);
    if (block.spans.back().length == 0)
        block.spans.pop_back();
}

void ReaderImpl::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    QString decoded;
    m_codePages.get(m_pendingCodePage).decode(m_pendingBytes, decoded);
    m_pendingBytes.clear();
    // Characters outside the basic plane pass as two surrogates in a row, each counting as one in
    // the span's length.
    for (QChar c : std::as_const(decoded)) {
        if (c.unicode() >= 0x20 || c == u'\t')
            bodyChar(c.unicode());
    }
}

void ReaderImpl::text(std::string_view bytes)
{
    // Fallback characters may be spread over tokens. With m_skip at 2, "?ab" leaves "b"; with 3, a
    // lone "?" leaves 2 to be taken from the tokens that follow.
    if (m_skip > 0) {
        const size_t n = std::min(size_t(m_skip), bytes.size());
        m_skip -= int(n);
        bytes.remove_prefix(n);
        if (bytes.empty())
            return;
    }
    m_ignorable = false;
    switch (state().dest) {
    case Dest::Body:
    case Dest::FontTable:
    case Dest::FieldInst:
    case Dest::ListText:
    case Dest::ShapeName:
    case Dest::PnText:
    case Dest::InfoText:
        bodyBytes(bytes);
        break;
    case Dest::LevelText:
        // Level numbers stand as bytes below 10; keep them as they are.
        for (char c : bytes)
            m_destText.append(QChar(m_codePages.get(state().codePage).map(static_cast<unsigned char>(c))));
        break;
    case Dest::ColorTable:
        colorTableText(bytes);
        break;
    case Dest::StyleSheet:
        styleSheetText(bytes);
        break;
    case Dest::Picture:
        pictureHex(bytes);
        break;
    default:
        break;
    }
}

// Picture data: hexadecimal digits, blanks and line ends between them ignored.
void ReaderImpl::pictureHex(std::string_view bytes)
{
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 10; ++i)
            t[size_t('0' + i)] = int8_t(i);
        for (int i = 0; i < 6; ++i) {
            t[size_t('a' + i)] = int8_t(10 + i);
            t[size_t('A' + i)] = int8_t(10 + i);
        }
        return t;
    }();
    QByteArray& data = m_picture.source.data;
    const qsizetype old = data.size();
    // Half the new characters, plus one for a digit left over from the token before: a carried
    // digit and three new ones need 3 / 2 + 1 = 2 bytes.
    const qsizetype need = old + qsizetype(bytes.size() / 2) + 1;
    // Picture data comes in many short lines. Doubling the capacity avoids copying all earlier
    // data at each of them.
    if (data.capacity() < need)
        data.reserve(std::max(need, data.capacity() * 2));
    data.resize(need);
    char* out = data.data() + old;
    // A byte may be split between two tokens: "a" at the end of one and "b" at the start of the
    // next give 0xab.
    int nibble = m_picture.nibble;
    for (char c : bytes) {
        const int v = table[static_cast<unsigned char>(c)];
        if (v < 0)
            continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            *out++ = char(nibble << 4 | v);
            nibble = -1;
        }
    }
    data.resize(out - data.data());
    m_picture.nibble = nibble;
}

void ReaderImpl::hexByte(unsigned char byte)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    m_ignorable = false;
    switch (state().dest) {
    case Dest::LevelText:
        // Low bytes are level numbers and lengths, not characters, so they bypass the code page.
        m_destText.append(QChar(byte < 0x20 ? char16_t(byte) : m_codePages.get(state().codePage).map(byte)));
        break;
    case Dest::Body:
    case Dest::FontTable:
    case Dest::FieldInst:
    case Dest::ListText:
    case Dest::ShapeName:
    case Dest::PnText:
    case Dest::InfoText: {
        // Goes the same way as plain text, so a lead byte written in hex joins a second byte that
        // follows as text.
        const char c = char(byte);
        bodyBytes(std::string_view(&c, 1));
        break;
    }
    default:
        break;
    }
}

void ReaderImpl::symbol(unsigned char c)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (c == '*') {
        m_ignorable = true;
        return;
    }
    m_ignorable = false;
    const Dest d = state().dest;
    if (d == Dest::Skip || d == Dest::Upr)
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        bodyChar(c);
        break;
    case '~':
        bodyChar(0x00a0);
        break;
    case '-':
        bodyChar(0x00ad);
        break;
    case '_':
        bodyChar(0x2011);
        break;
    // A backslash before a line end acts as \par, and like it ends a paragraph only in the body.
    case '\n':
        if (d == Dest::Body)
            endParagraph();
        break;
    case '\t':
        bodyChar('\t');
        break;
    default:
        break;
    }
}

void ReaderImpl::insertPicture(Picture&& picture)
{
    const GroupState& s = state();
    if (s.dest == Dest::Skip || s.dest == Dest::FontTable || s.dest == Dest::ColorTable ||
        s.dest == Dest::ListTable)
        return;
    if (s.dest == Dest::ShapeValue)
        m_shapeHasPicture = true;
    Block& b = story().pending();
    // The picture takes one place in the text, the object replacement character, with a span of
    // length 1 whose last field is its index in m_model.pictures. The index is the size before the
    // push below.
    const int format = formatIndex();
    b.spans.push_back(Span{int(b.text.size()), 1, format, int(m_model.pictures.size())});
    b.text.append(QChar(0xfffc));
    m_model.pictures.push_back(std::move(picture));
}

} // namespace orvane::rtf
