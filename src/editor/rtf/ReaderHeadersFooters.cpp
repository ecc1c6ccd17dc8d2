// Running headers and footers, their options and the page fields in them.
#include "Fasce.h"
#include "ReaderImpl.h"

#include <algorithm>
#include <climits>

namespace orvane::rtf {

namespace {

// The page field an instruction names: its first word, whatever the switches.
uint8_t pageFieldKind(const QString& instruction)
{
    const QString name = instruction.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty).toUpper();
    if (name == QLatin1String("PAGE"))
        return NumeroPagina;
    if (name == QLatin1String("NUMPAGES"))
        return NumeroPagine;
    if (name == QLatin1String("SECTIONPAGES"))
        return NumeroPagineSezione;
    if (name == QLatin1String("PAGEREF") && instruction.trimmed()
                                                .section(u' ', 1, 1, QString::SectionSkipEmpty)
                                                .startsWith(QLatin1String(kSegnalibroFineSezione)))
        return NumeroPagineSezione;
    return NessunCampo;
}

} // namespace

bool ReaderImpl::headerFooterDestination(Kw kw)
{
    Fascia fascia = Fascia::Intestazione;
    PagineFascia pagine = PagineFascia::Tutte;
    switch (kw) {
    case Kw::headerl:
        pagine = PagineFascia::Sinistre;
        break;
    case Kw::headerr:
        pagine = PagineFascia::Destre;
        break;
    case Kw::headerf:
        pagine = PagineFascia::Prima;
        break;
    case Kw::footer:
        fascia = Fascia::PieDiPagina;
        break;
    case Kw::footerl:
        fascia = Fascia::PieDiPagina;
        pagine = PagineFascia::Sinistre;
        break;
    case Kw::footerr:
        fascia = Fascia::PieDiPagina;
        pagine = PagineFascia::Destre;
        break;
    case Kw::footerf:
        fascia = Fascia::PieDiPagina;
        pagine = PagineFascia::Prima;
        break;
    default:
        break;
    }
    // A header belongs to the body: none inside a footnote, a text box or another
    // header. The document keeps one of each kind, the first section's; the
    // others are skipped.
    if (m_stories.size() > 1 || m_headerFooterDepth > 0)
        return false;
    // Those of a later section are its own.
    std::deque<HeaderFooter>& list =
        m_section == 0 ? m_model.headersFooters : currentSection().headersFooters;
    for (const HeaderFooter& hf : list) {
        if (hf.footer == uint8_t(fascia) && hf.pages == uint8_t(pagine))
            return false;
    }
    list.push_back(HeaderFooter{uint8_t(fascia), uint8_t(pagine), {}});
    openStory(list.back().blocks, StoryKind::HeaderFooter);
    ++m_headerFooterDepth;
    return true;
}

bool ReaderImpl::pageWord(Kw kw, const Token& t)
{
    switch (kw) {
    case Kw::titlepg:
        if (m_section == 0)
            m_model.titlePage = toggle(t);
        else
            currentSection().titlePage = toggle(t);
        return true;
    case Kw::pgnrestart:
        currentSection().restart = true;
        return true;
    case Kw::headery:
        currentSection().headerY = t.hasParam ? std::clamp(t.param, 0, 31680) : 720;
        return true;
    case Kw::footery:
        currentSection().footerY = t.hasParam ? std::clamp(t.param, 0, 31680) : 720;
        return true;
    case Kw::pgwsxn:
        currentSection().paperW = t.hasParam ? std::clamp(t.param, 0, 31680) : 0;
        return true;
    case Kw::pghsxn:
        currentSection().paperH = t.hasParam ? std::clamp(t.param, 0, 31680) : 0;
        return true;
    case Kw::lndscpsxn:
        currentSection().landscape = toggle(t);
        return true;
    case Kw::cols:
        currentSection().columns = t.hasParam ? std::clamp(t.param, 1, 99) : 1;
        return true;
    case Kw::colsx:
        currentSection().columnSpace = t.hasParam ? std::clamp(t.param, 0, 31680) : 720;
        return true;
    case Kw::linebetcol:
        currentSection().lineBetween = toggle(t);
        return true;
    case Kw::marglsxn:
    case Kw::margrsxn:
    case Kw::margtsxn:
    case Kw::margbsxn:
        currentSection().margins[size_t(int(kw) - int(Kw::marglsxn))] =
            t.hasParam ? std::clamp(t.param, 0, 31680) : -1;
        // The first section's margins are also the page's (some writers give them
        // only there), which the document prints by.
        if (m_section == 0 && t.hasParam) {
            int& margin = kw == Kw::marglsxn   ? m_model.page.left
                          : kw == Kw::margrsxn ? m_model.page.right
                          : kw == Kw::margtsxn ? m_model.page.top
                                               : m_model.page.bottom;
            margin = std::clamp(t.param, 0, 31680);
        }
        return true;
    case Kw::pgncont:
        currentSection().restart = false;
        return true;
    case Kw::pgnstarts:
        currentSection().start = t.hasParam ? std::clamp(t.param, 0, 32767) : 1;
        return true;
    case Kw::pgndec:
    case Kw::pgnucrm:
    case Kw::pgnlcrm:
    case Kw::pgnucltr:
    case Kw::pgnlcltr:
        currentSection().format = uint8_t(int(kw) - int(Kw::pgndec));
        return true;
    case Kw::facingp:
        m_model.facingPages = toggle(t);
        return true;
    case Kw::chpgn:
        if (state().dest == Dest::Body)
            insertPageField(NumeroPagina);
        return true;
    default:
        return false;
    }
}

// The characters of a page field carry its kind, so that printing can fill it in
// and the writer can give the field back.
void ReaderImpl::insertPageField(uint8_t kind)
{
    GroupState& s = state();
    const uint8_t was = s.chars.pageField;
    s.chars.pageField = kind;
    s.charFormat = -1;
    appendChar(u'1');
    s.chars.pageField = was;
    s.charFormat = -1;
}

bool ReaderImpl::pageFieldResult()
{
    FieldContext& f = m_fields.back();
    f.pageField = pageFieldKind(f.instruction);
    if (f.pageField == NessunCampo)
        return false;
    GroupState& s = state();
    s.chars.pageField = f.pageField;
    s.charFormat = -1;
    f.story = &story();
    f.resultStart = story().pending().text.size();
    return true;
}

// SYMBOL code [\f "font"] [\u]: the character of the code in that font, for
// a field whose result shows nothing. Symbol fonts other than Symbol keep
// their codes as Latin text, as their bytes are read (ReaderHeaderTables.cpp).
void ReaderImpl::insertSymbolField(const QString& instruction)
{
    const QStringList words = instruction.simplified().split(u' ');
    if (words.size() < 2 || words.at(0).compare(QLatin1String("SYMBOL"), Qt::CaseInsensitive) != 0)
        return;
    bool ok = false;
    const QString& code = words.at(1);
    int value = code.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? code.mid(2).toInt(&ok, 16)
                                                                          : code.toInt(&ok, 10);
    if (!ok || value < 0x20 || value > 0xffff)
        return;
    QString family;
    bool unicode = false;
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (words.at(i) == QLatin1String("\\u"))
            unicode = true;
        if (words.at(i) != QLatin1String("\\f") || i + 1 >= words.size())
            continue;
        // The family may hold blanks: it runs to its closing quote.
        QString name = words.at(++i);
        if (name.startsWith(u'"')) {
            while (!name.endsWith(u'"') && i + 1 < words.size())
                name += u' ' + words.at(++i);
            name = name.mid(1, name.size() - (name.size() > 1 && name.endsWith(u'"') ? 2 : 1));
        }
        family = name;
    }
    auto c = char16_t(value);
    if (!unicode && value > 0xff)
        return; // a double-byte code: not read
    if (!unicode && value >= 0x80)
        c = m_codePages.get(1252).map(static_cast<unsigned char>(value));
    GroupState& s = state();
    const int32_t font = s.chars.font;
    if (!family.isEmpty() && m_model.fonts.size() < 4096) {
        auto it = std::find_if(m_model.fonts.begin(), m_model.fonts.end(),
                               [&family](const FontDef& f) { return f.name == family; });
        if (it == m_model.fonts.end()) {
            // A font of its own, numbered after the file's.
            FontDef def;
            def.name = family;
            for (const FontDef& f : m_model.fonts)
                def.number = std::max(def.number, f.number < INT_MAX ? f.number + 1 : f.number);
            if (m_fontByNumber.count(def.number))
                return;
            m_fontByNumber[def.number] = int(m_model.fonts.size());
            it = m_model.fonts.insert(m_model.fonts.end(), def);
        }
        s.chars.font = it->number;
        if (isSymbolFamily(family) && !unicode)
            c = symbolCharacter(char16_t(value));
    }
    s.charFormat = -1;
    bodyChar(c);
    s.chars.font = font;
    s.charFormat = -1;
}

// A page field with no result, or an empty one, still needs a character to stand
// in the text.
void ReaderImpl::endField()
{
    const FieldContext& f = m_fields.back();
    if (state().dest != Dest::Body)
        return;
    if (f.resultStory != &story() || story().pending().text.size() == f.resultText)
        insertSymbolField(f.instruction);
    if (f.resultStart < 0) {
        const uint8_t kind = pageFieldKind(f.instruction);
        if (kind != NessunCampo)
            insertPageField(kind);
    } else if (f.pageField != NessunCampo && f.story == &story() &&
               story().pending().text.size() == f.resultStart) {
        insertPageField(f.pageField);
    }
}

} // namespace orvane::rtf
