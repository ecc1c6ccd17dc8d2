#include "ReaderImpl.h"

#include <algorithm>
#include <iterator>

namespace orvane::rtf {

namespace {

// Words that place a paragraph in a frame of its own on the page. The editor
// keeps the paragraph in the text; the words go out again as they came. Sorted.
constexpr std::string_view kFrameWords[] = {
    "absh",      "abslock",   "absnoovrlp", "absw",      "dfrmtxtx",   "dfrmtxty", "dxfrtext",
    "frmtxbtlr", "frmtxlrtb", "frmtxlrtbv", "frmtxtbrl", "frmtxtbrlv", "nowrap",   "phcol",
    "phmrg",     "phpg",      "posnegx",    "posnegy",   "posx",       "posxc",    "posxi",
    "posxl",     "posxo",     "posxr",      "posy",      "posyb",      "posyc",    "posyil",
    "posyin",    "posyout",   "posyt",      "pvmrg",     "pvpara",     "pvpg",
};

bool isFrameWord(std::string_view word)
{
    return std::binary_search(std::begin(kFrameWords), std::end(kFrameWords), word);
}

} // namespace

namespace {

// The target of a HYPERLINK field instruction: its first argument, with a
// "\l" bookmark as the fragment.
QString hyperlinkTarget(const QString& instruction)
{
    QStringList tokens;
    const qsizetype n = instruction.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && instruction.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString token;
        if (instruction.at(i) == u'"') {
            ++i;
            while (i < n && instruction.at(i) != u'"')
                token.append(instruction.at(i++));
            ++i;
            tokens.append(token.isEmpty() ? QStringLiteral("\"\"") : token);
        } else {
            while (i < n && !instruction.at(i).isSpace())
                token.append(instruction.at(i++));
            tokens.append(token);
        }
    }
    if (tokens.isEmpty() || tokens.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return {};
    QString url, anchor;
    for (qsizetype k = 1; k < tokens.size(); ++k) {
        const QString& tok = tokens.at(k);
        if (tok.startsWith(u'\\') && tok.size() == 2) {
            const QChar sw = tok.at(1).toLower();
            if (sw == u'l' && k + 1 < tokens.size())
                anchor = tokens.at(++k);
            else if ((sw == u'o' || sw == u't') && k + 1 < tokens.size())
                ++k;
            continue;
        }
        if (url.isEmpty())
            url = tok == QLatin1String("\"\"") ? QString() : tok;
    }
    if (!anchor.isEmpty())
        url += u'#' + anchor;
    return url;
}

// Options of the document that change how word processors lay it out; they
// take no number. Sorted.
constexpr std::string_view kCompatibilityWords[] = {
    "alntblind",
    "bdbfhdr",
    "brkfrm",
    "dntblnsbdb",
    "expshrtn",
    "ftnlytwnine",
    "htmautsp",
    "lnbrkrule",
    "lytcalctblwd",
    "lytprtmet",
    "lyttblrtgr",
    "msmcap",
    "nobrkwrptbl",
    "nogrowautofit",
    "noindnmbrts",
    "nolead",
    "nolnhtadjtbl",
    "nospaceforul",
    "noultrlspc",
    "noxlattoyen",
    "oldas",
    "oldlinewrap",
    "otblrul",
    "splytwnine",
    "sprsbsp",
    "sprslnsp",
    "sprsspbf",
    "sprstsp",
    "subfontbysize",
    "swpbdr",
    "transmf",
    "truncatefontheight",
    "truncex",
    "useltbaln",
    "usenormstyforlist",
    "wpjst",
    "wpsp",
    "wraptrsp",
};

bool isCompatibilityWord(std::string_view word)
{
    return std::binary_search(std::begin(kCompatibilityWords), std::end(kCompatibilityWords), word);
}

} // namespace

void ReaderImpl::word(const Token& t)
{
    const Kw kw = keywordFor(t.text);
    if (kw == Kw::bin) {
        const std::string_view data = m_tokens.binary(t.hasParam ? t.param : 0);
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (state().dest == Dest::Picture)
            m_picture.source.data.append(data.data(), qsizetype(data.size()));
        return;
    }
    if (m_skip > 0) {
        --m_skip; // a control word stands for one fallback character
        return;
    }
    const bool ignorable = m_ignorable;
    m_ignorable = false;
    GroupState& s = state();
    if (s.dest == Dest::Skip)
        return;
    if (kw == Kw::Unknown && s.dest == Dest::Body && m_stack.size() == 2 && !t.hasParam &&
        isCompatibilityWord(t.text) && m_model.compatibility.size() < 1024) {
        m_model.compatibility.append('\\');
        m_model.compatibility.append(t.text.data(), qsizetype(t.text.size()));
        return;
    }
    if (kw == Kw::uc) {
        s.uc = t.hasParam ? clampInt(t.param, 0, 16) : 1;
        return;
    }
    if (kw == Kw::u) {
        if (t.hasParam)
            unicodeChar(t.param);
        return;
    }
    // A character style stands in the style sheet as {\*\csN ...}.
    if (ignorable && !(kw == Kw::cs && s.dest == Dest::StyleSheet)) {
        if (!ignorableDestination(kw))
            setDestination(Dest::Skip);
        return;
    }
    if (destinationWord(kw, t))
        return;
    if (isDestination(kw)) {
        if (!bodyDestination(kw, t))
            setDestination(Dest::Skip);
        return;
    }
    if (charWord(kw, t) || paraWord(kw, t) || specialWord(kw, t) || pageWord(kw, t))
        return;
    if (kw == Kw::Unknown && isFrameWord(t.text)) {
        QByteArray& words = s.para.frameWords;
        if (words.size() < 256) {
            words.append('\\');
            words.append(t.text.data(), qsizetype(t.text.size()));
            if (t.hasParam)
                words.append(QByteArray::number(t.param));
        }
        return;
    }
    rowWord(kw, t);
}

bool ReaderImpl::destinationWord(Kw kw, const Token& t)
{
    GroupState& s = state();
    switch (s.dest) {
    case Dest::Upr:
        if (kw == Kw::ud)
            s.dest = s.outer;
        return true;
    case Dest::FontTable:
        fontTableWord(kw, t);
        return true;
    case Dest::ColorTable:
        colorTableWord(kw, t);
        return true;
    case Dest::Picture:
        pictureWord(kw, t);
        return true;
    case Dest::ListTable:
        listTableWord(kw, t);
        return true;
    case Dest::ListOverrideTable:
        listOverrideWord(kw, t);
        return true;
    case Dest::StyleSheet:
        // A paragraph style's page break: its paragraphs start a page, though
        // they may not say so themselves.
        if (kw == Kw::s || kw == Kw::cs) {
            m_styleNumber = kw == Kw::s ? (t.hasParam ? t.param : 0) : -1;
            m_charStyle = kw == Kw::cs;
            m_styleSuper = false;
            m_destText.clear();
        } else if (kw == Kw::super || (kw == Kw::up && (!t.hasParam || t.param > 0))) {
            m_styleSuper = true;
        } else if (kw == Kw::pagebb && m_styleNumber >= 0 && m_pageBreakStyles.size() < 4096 && toggle(t))
            m_pageBreakStyles.insert(m_styleNumber);
        else if (isDestination(kw))
            setDestination(Dest::Skip);
        return true;
    case Dest::PnDef:
        if (kw == Kw::pntxta || kw == Kw::pntxtb) {
            setDestination(Dest::PnText);
            m_pnTextAfter = kw == Kw::pntxta;
            m_destText.clear();
        } else if (isDestination(kw)) {
            setDestination(Dest::Skip);
        } else {
            pnWord(kw, t, s.para);
        }
        return true;
    case Dest::PnText:
        if (isDestination(kw))
            setDestination(Dest::Skip);
        return true;
    case Dest::ShapeInst:
        if (kw == Kw::sn) {
            setDestination(Dest::ShapeName);
            m_destText.clear();
        } else if (kw == Kw::sv) {
            setDestination(Dest::ShapeValue);
        } else if (kw == Kw::shptxt) {
            // A text box: its paragraphs follow the paragraph that holds it, so
            // that its text stays in the document.
            setDestination(Dest::Body);
            m_textBoxes.emplace_back();
            openStory(m_textBoxes.back(), StoryKind::TextBox);
            m_shapeHasPicture = true; // the shape's result is the same text again
        } else if (isDestination(kw)) {
            setDestination(Dest::Skip);
        }
        return true;
    case Dest::ShapeValue:
        if (kw == Kw::pict && m_shapeName == QLatin1String("pib")) {
            setDestination(Dest::Picture);
            m_picture = PictureContext();
        } else if (isDestination(kw)) {
            setDestination(Dest::Skip);
        }
        return true;
    case Dest::FieldInst:
    case Dest::LevelText:
    case Dest::ListText:
    case Dest::ShapeName:
        if (kw == Kw::tab && state().dest == Dest::LevelText) {
            m_destText.append(u'\t');
            return true;
        }
        if (kw == Kw::field)
            return true; // a field inside an instruction: its result is part of the text
        if (isDestination(kw) && kw != Kw::fldrslt && kw != Kw::fldinst)
            setDestination(Dest::Skip);
        return true;
    case Dest::Info:
    case Dest::InfoText:
    case Dest::InfoTime:
        if (!infoWord(kw, t) && isDestination(kw))
            setDestination(Dest::Skip);
        return true;
    case Dest::Body:
    case Dest::Skip:
        break;
    }
    return false;
}

bool ReaderImpl::ignorableDestination(Kw kw)
{
    GroupState& s = state();
    if (s.dest == Dest::Upr) {
        if (kw != Kw::ud)
            return false;
        s.dest = s.outer;
        return true;
    }
    if (kw == Kw::ud)
        return true; // the Unicode text, read where it stands
    if (s.dest == Dest::Info)
        return infoWord(kw, Token());
    if (s.dest != Dest::Body)
        return false;
    switch (kw) {
    case Kw::shppict:
        return true;
    case Kw::generator:
        setDestination(Dest::InfoText);
        m_infoField = kw;
        m_destText.clear();
        return true;
    case Kw::footnote:
        footnoteStart();
        return true;
    case Kw::fldinst:
        if (m_fields.empty())
            return false;
        setDestination(Dest::FieldInst);
        return true;
    case Kw::listtable:
        setDestination(Dest::ListTable);
        return true;
    case Kw::listoverridetable:
        setDestination(Dest::ListOverrideTable);
        return true;
    case Kw::pn:
        setDestination(Dest::PnDef);
        return true;
    case Kw::nesttableprops:
        state().nestTableProps = true;
        return true;
    case Kw::shpinst:
        setDestination(Dest::ShapeInst);
        return true;
    default:
        return false;
    }
}

bool ReaderImpl::bodyDestination(Kw kw, const Token&)
{
    GroupState& s = state();
    switch (kw) {
    case Kw::fonttbl:
        setDestination(Dest::FontTable);
        m_fontNumber = -1;
        m_destText.clear();
        return true;
    case Kw::colortbl:
        setDestination(Dest::ColorTable);
        m_colorRed = m_colorGreen = m_colorBlue = -1;
        return true;
    case Kw::pict:
        setDestination(Dest::Picture);
        m_picture = PictureContext();
        return true;
    case Kw::footnote:
        footnoteStart();
        return true;
    case Kw::info:
        setDestination(Dest::Info);
        return true;
    case Kw::header:
    case Kw::headerl:
    case Kw::headerr:
    case Kw::headerf:
    case Kw::footer:
    case Kw::footerl:
    case Kw::footerr:
    case Kw::footerf:
        return headerFooterDestination(kw);
    case Kw::field:
        startField();
        return true;
    case Kw::fldinst:
        if (m_fields.empty())
            return false;
        setDestination(Dest::FieldInst);
        return true;
    case Kw::fldrslt:
        fieldResult();
        return true;
    case Kw::pntext:
    case Kw::listtext:
        setDestination(Dest::ListText);
        story().pending().listText.clear();
        return true;
    case Kw::pn:
        setDestination(Dest::PnDef);
        return true;
    case Kw::listtable:
        setDestination(Dest::ListTable);
        return true;
    case Kw::listoverridetable:
        setDestination(Dest::ListOverrideTable);
        return true;
    case Kw::stylesheet:
        setDestination(Dest::StyleSheet);
        m_styleNumber = 0;
        return true;
    case Kw::shppict:
    case Kw::object:
    case Kw::result:
        return true;
    case Kw::shp:
        m_shapeHasPicture = false;
        return true;
    case Kw::shpinst:
        setDestination(Dest::ShapeInst);
        return true;
    case Kw::shprslt:
        return !m_shapeHasPicture;
    case Kw::upr:
        s.outer = s.dest;
        setDestination(Dest::Upr);
        return true;
    case Kw::ud:
        return true;
    case Kw::nesttableprops:
        state().nestTableProps = true;
        return true;
    default:
        return false;
    }
}

void ReaderImpl::startField()
{
    m_fields.emplace_back();
    state().opensField = true;
}

void ReaderImpl::fieldResult()
{
    if (m_fields.empty())
        return;
    m_fields.back().resultStory = &story();
    m_fields.back().resultText = story().pending().text.size();
    if (pageFieldResult())
        return;
    const QString target = hyperlinkTarget(m_fields.back().instruction);
    if (target.isEmpty())
        return;
    GroupState& s = state();
    s.chars.link = int(m_model.links.size());
    m_model.links.push_back(target);
    s.charFormat = -1;
}

bool ReaderImpl::inGlyphFont() const
{
    const auto it = m_fontByNumber.find(m_stack.back().chars.font);
    if (it == m_fontByNumber.end())
        return false;
    const FontDef& font = m_model.fonts[size_t(it->second)];
    return font.charset == 2 && !isSymbolFamily(font.name);
}

void ReaderImpl::unicodeChar(int value)
{
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0xffff)
        value = 0xfffd;
    auto c = char16_t(value);
    if (state().codePage == kSymbolCodePage)
        c = symbolCharacter(c);
    if (state().dest == Dest::LevelText) {
        m_destText.append(QChar(c)); // level numbers may come as \u0 to \u8
    } else if (c < 0x20 && c != '\t') {
        // A control character as \uN is no text, in the body or in the list
        // text, font name or field instruction it would reach.
    } else if (c < 0x100 && inGlyphFont()) {
        // A code of a symbol font other than Symbol: the letter it is, kept
        // apart from the font's bytes (glyphCode).
        GroupState& s = state();
        s.chars.glyphCode = 1;
        s.charFormat = -1;
        bodyChar(c);
        s.chars.glyphCode = 0;
        s.charFormat = -1;
    } else {
        bodyChar(c);
    }
    m_skip = state().uc;
}

// The mark of a footnote in the text, and again at the start of the note: the
// note's number, marked as standing for it. A text box's paragraphs join the
// text after the paragraph it stands in, and a mark in one is only its number.
// In a note that no mark calls
// (it stays a paragraph of the text) the note's own mark is only its number:
// as a mark of the text it would stand for another note.
void ReaderImpl::footnoteMark()
{
    // Hidden text is left out, and so is a mark in it: counted, it would give
    // the marks after it numbers that the text shown does not explain.
    if (state().chars.hidden)
        return;
    const bool inNote = !m_noteStarts.empty();
    // A text box's paragraphs go after the paragraph it stands in, behind the marks that
    // follow it there: a mark in it is its number only, the one the next mark would have,
    // and counts none (counted, it would take a number before marks that come before it).
    const bool inTextBox = std::any_of(m_stories.begin(), m_stories.end(),
                                       [](const OpenStory& s) { return s.kind == StoryKind::TextBox; });
    if (inTextBox && !inNote) {
        const CharProps before = state().chars;
        state().chars.footnote = 0;
        state().charFormat = -1;
        for (QChar c : QString::number(m_footnotes + 1))
            bodyChar(c.unicode());
        state().chars = before;
        state().charFormat = -1;
        return;
    }
    const int number = std::max(inNote || m_headerFooterDepth > 0 ? m_footnotes : ++m_footnotes, 1);
    const bool mark = !inNote || m_footnotes > m_lastNote;
    CharProps& chars = state().chars;
    const int32_t before = chars.footnote;
    chars.footnote = mark ? number : 0;
    state().charFormat = -1;
    for (QChar c : QString::number(number))
        bodyChar(c.unicode());
    chars.footnote = before;
    state().charFormat = -1;
}

void ReaderImpl::footnoteStart()
{
    // A note holds no note of its own: what another \footnote starts in it is
    // a paragraph of the same note, so it keeps the note's mark and its place
    // in the text.
    if (!m_noteStarts.empty()) {
        endParagraph();
        return;
    }
    openStory(m_model.notes, StoryKind::Note);
    m_noteStarts.push_back(int(m_model.notes.size()));
}

// The paragraphs of the note just read belong to the mark before it; a note
// without a mark of its own stays a paragraph after the body.
void ReaderImpl::footnoteEnd()
{
    if (m_noteStarts.empty())
        return;
    const int start = m_noteStarts.back();
    m_noteStarts.pop_back();
    const bool marked = m_footnotes > m_lastNote;
    m_lastNote = m_footnotes;
    if (!marked)
        return;
    // A note is paragraphs: a table in one gives the paragraphs of its cells,
    // in reading order, so that they stay in the note.
    std::vector<Block> note(std::make_move_iterator(m_model.notes.begin() + start),
                            std::make_move_iterator(m_model.notes.end()));
    m_model.notes.resize(size_t(start));
    Story::limitNesting(note, 0);
    for (Block& b : note) {
        b.footnote = m_footnotes;
        m_model.notes.push_back(std::move(b));
    }
}

void ReaderImpl::pictureWord(Kw kw, const Token& t)
{
    PictureSource& p = m_picture.source;
    const int v = t.hasParam ? t.param : 0;
    switch (kw) {
    case Kw::pngblip:
    case Kw::jpegblip:
    case Kw::emfblip:
    case Kw::macpict:
        p.kind = QByteArray(t.text.data(), qsizetype(t.text.size()));
        break;
    case Kw::wmetafile:
    case Kw::pmmetafile:
    case Kw::dibitmap:
    case Kw::wbitmap:
        p.kind = QByteArray(t.text.data(), qsizetype(t.text.size())) + QByteArray::number(v);
        break;
    // Pixels or hundredths of a millimetre, twips, per cent: no picture is
    // shown larger than the largest page, however it is scaled.
    case Kw::picw:
        p.pictureWidth = clampInt(v, 0, 100000);
        break;
    case Kw::pich:
        p.pictureHeight = clampInt(v, 0, 100000);
        break;
    case Kw::picwgoal:
        p.goalWidth = clampInt(v, 0, 31680);
        break;
    case Kw::pichgoal:
        p.goalHeight = clampInt(v, 0, 31680);
        break;
    case Kw::picscalex:
        p.scaleX = clampInt(v, 0, 1000);
        break;
    case Kw::picscaley:
        p.scaleY = clampInt(v, 0, 1000);
        break;
    default:
        if (isDestination(kw))
            setDestination(Dest::Skip);
        break;
    }
}

} // namespace orvane::rtf
