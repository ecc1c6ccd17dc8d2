/*
 * Turns the letters of an RTF control word into its Kw value, gives the name back for a value, and
 * tells whether a word opens a destination. kEntries is the single source for all three answers:
 * the hash table serves the lookup by name, and two vectors indexed by the Kw value serve the
 * other two. Each of these is built from kEntries on the first call that needs it and is only read
 * after that. An unlisted word comes back as Kw::Unknown, which has neither a name nor the
 * destination flag.
 */
#include "Keywords.h"

#include <cstdint>
#include <vector>

namespace orvane::rtf {

namespace {

// A word that opens a destination: the group it starts holds text or data of its own, not
// text of the body.
constexpr bool kDestination = true;

// One row of the word list, and also one slot of the hash table. The default kw matters for the
// second use: a slot whose kw is Unknown counts as free, so a row must never carry Kw::Unknown, or
// the next colliding word would be written over it and lookups would stop there.
struct Entry
{
    // A view, not a copy: it points at the string literal in kEntries, which lasts as long as the
    // program, so slots and results can share it freely.
    std::string_view name;
    Kw kw = Kw::Unknown;
    bool destination = false;
};

// To add a word, give it an enumerator of its own in Kw and one row here; the lookups pick it up
// by themselves. The third value must be set for a word whose group holds something other than
// body text, since isDestination has no other source. The order of rows has no effect on results
// while names and values are unique. Enumerators such as operator_, template_, private_ and do_
// end in an underscore because the bare word is reserved in C++. Names are written without the
// backslash and without a numeric parameter, and their case counts.
constexpr Entry kEntries[] = {
    {"rtf", Kw::rtf},
    {"ansi", Kw::ansi},
    {"mac", Kw::mac},
    {"pc", Kw::pc},
    {"pca", Kw::pca},
    {"ansicpg", Kw::ansicpg},
    {"deff", Kw::deff},
    {"stshfloch", Kw::stshfloch},
    {"b", Kw::b},
    {"i", Kw::i},
    {"ul", Kw::ul},
    {"ulnone", Kw::ulnone},
    {"uld", Kw::uld},
    {"uldash", Kw::uldash},
    {"uldashd", Kw::uldashd},
    {"uldashdd", Kw::uldashdd},
    {"uldb", Kw::uldb},
    {"ulth", Kw::ulth},
    {"ulw", Kw::ulw},
    {"ulwave", Kw::ulwave},
    {"ulhwave", Kw::ulhwave},
    {"ululdbwave", Kw::ululdbwave},
    {"ulthd", Kw::ulthd},
    {"ulthdash", Kw::ulthdash},
    {"ulthdashd", Kw::ulthdashd},
    {"ulthdashdd", Kw::ulthdashdd},
    {"ulthldash", Kw::ulthldash},
    {"ulldash", Kw::ulldash},
    {"strike", Kw::strike},
    {"striked", Kw::striked},
    {"fs", Kw::fs},
    {"f", Kw::f},
    {"cf", Kw::cf},
    {"cb", Kw::cb},
    {"chcbpat", Kw::chcbpat},
    {"highlight", Kw::highlight},
    {"up", Kw::up},
    {"dn", Kw::dn},
    {"super", Kw::super},
    {"sub", Kw::sub},
    {"nosupersub", Kw::nosupersub},
    {"plain", Kw::plain},
    {"v", Kw::v},
    {"caps", Kw::caps},
    {"scaps", Kw::scaps},
    {"pard", Kw::pard},
    {"ql", Kw::ql},
    {"qc", Kw::qc},
    {"qr", Kw::qr},
    {"qj", Kw::qj},
    {"qd", Kw::qd},
    {"li", Kw::li},
    {"ri", Kw::ri},
    {"lin", Kw::lin},
    {"rin", Kw::rin},
    {"fi", Kw::fi},
    {"sb", Kw::sb},
    {"sa", Kw::sa},
    {"sl", Kw::sl},
    {"slmult", Kw::slmult},
    {"tx", Kw::tx},
    {"tb", Kw::tb},
    {"tqr", Kw::tqr},
    {"tqc", Kw::tqc},
    {"tqdec", Kw::tqdec},
    {"keep", Kw::keep},
    {"keepn", Kw::keepn},
    {"widctlpar", Kw::widctlpar},
    {"nowidctlpar", Kw::nowidctlpar},
    {"pagebb", Kw::pagebb},
    {"intbl", Kw::intbl},
    {"itap", Kw::itap},
    {"ls", Kw::ls},
    {"ilvl", Kw::ilvl},
    {"outlinelevel", Kw::outlinelevel},
    {"rtlpar", Kw::rtlpar},
    {"ltrpar", Kw::ltrpar},
    {"par", Kw::par},
    {"sect", Kw::sect},
    {"page", Kw::page},
    {"line", Kw::line},
    {"tab", Kw::tab},
    {"cell", Kw::cell},
    {"nestcell", Kw::nestcell},
    {"row", Kw::row},
    {"nestrow", Kw::nestrow},
    {"emdash", Kw::emdash},
    {"endash", Kw::endash},
    {"emspace", Kw::emspace},
    {"enspace", Kw::enspace},
    {"qmspace", Kw::qmspace},
    {"bullet", Kw::bullet},
    {"lquote", Kw::lquote},
    {"rquote", Kw::rquote},
    {"ldblquote", Kw::ldblquote},
    {"rdblquote", Kw::rdblquote},
    {"zwj", Kw::zwj},
    {"zwnj", Kw::zwnj},
    {"ltrmark", Kw::ltrmark},
    {"rtlmark", Kw::rtlmark},
    {"u", Kw::u},
    {"uc", Kw::uc},
    {"bin", Kw::bin},
    {"chftn", Kw::chftn},
    {"column", Kw::column},
    {"fcharset", Kw::fcharset},
    {"cpg", Kw::cpg},
    {"red", Kw::red},
    {"green", Kw::green},
    {"blue", Kw::blue},
    {"pngblip", Kw::pngblip},
    {"jpegblip", Kw::jpegblip},
    {"emfblip", Kw::emfblip},
    {"wmetafile", Kw::wmetafile},
    {"macpict", Kw::macpict},
    {"pmmetafile", Kw::pmmetafile},
    {"dibitmap", Kw::dibitmap},
    {"wbitmap", Kw::wbitmap},
    {"picw", Kw::picw},
    {"pich", Kw::pich},
    {"picwgoal", Kw::picwgoal},
    {"pichgoal", Kw::pichgoal},
    {"picscalex", Kw::picscalex},
    {"picscaley", Kw::picscaley},
    {"trowd", Kw::trowd},
    {"cellx", Kw::cellx},
    {"trgaph", Kw::trgaph},
    {"trleft", Kw::trleft},
    {"trqc", Kw::trqc},
    {"trql", Kw::trql},
    {"trqr", Kw::trqr},
    {"trhdr", Kw::trhdr},
    {"trkeep", Kw::trkeep},
    {"trpaddl", Kw::trpaddl},
    {"trpaddr", Kw::trpaddr},
    {"trpaddt", Kw::trpaddt},
    {"trpaddb", Kw::trpaddb},
    {"clbrdrt", Kw::clbrdrt},
    {"clbrdrl", Kw::clbrdrl},
    {"clbrdrb", Kw::clbrdrb},
    {"clbrdrr", Kw::clbrdrr},
    {"trbrdrt", Kw::trbrdrt},
    {"trbrdrl", Kw::trbrdrl},
    {"trbrdrb", Kw::trbrdrb},
    {"trbrdrr", Kw::trbrdrr},
    {"brdrt", Kw::brdrt},
    {"brdrb", Kw::brdrb},
    {"brdrl", Kw::brdrl},
    {"brdrr", Kw::brdrr},
    {"box", Kw::box},
    {"brdrs", Kw::brdrs},
    {"brdrth", Kw::brdrth},
    {"brdrdb", Kw::brdrdb},
    {"brdrdot", Kw::brdrdot},
    {"brdrdash", Kw::brdrdash},
    {"brdrdashd", Kw::brdrdashd},
    {"brdrdashdd", Kw::brdrdashdd},
    {"brdrdashsm", Kw::brdrdashsm},
    {"brdrnone", Kw::brdrnone},
    {"brdrnil", Kw::brdrnil},
    {"brdrhair", Kw::brdrhair},
    {"brdrw", Kw::brdrw},
    {"brdrcf", Kw::brdrcf},
    {"brdrtriple", Kw::brdrtriple},
    {"brdrengrave", Kw::brdrengrave},
    {"brdremboss", Kw::brdremboss},
    {"brdrinset", Kw::brdrinset},
    {"brdroutset", Kw::brdroutset},
    {"clcbpat", Kw::clcbpat},
    {"clcfpat", Kw::clcfpat},
    {"clshdng", Kw::clshdng},
    {"clvertalt", Kw::clvertalt},
    {"clvertalc", Kw::clvertalc},
    {"clvertalb", Kw::clvertalb},
    {"clmgf", Kw::clmgf},
    {"clmrg", Kw::clmrg},
    {"clvmgf", Kw::clvmgf},
    {"clvmrg", Kw::clvmrg},
    {"listid", Kw::listid},
    {"levelnfc", Kw::levelnfc},
    {"levelnfcn", Kw::levelnfcn},
    {"levelstartat", Kw::levelstartat},
    {"levelfollow", Kw::levelfollow},
    {"leveljc", Kw::leveljc},
    {"pnlvl", Kw::pnlvl},
    {"pnlvlblt", Kw::pnlvlblt},
    {"pnlvlbody", Kw::pnlvlbody},
    {"pnlvlcont", Kw::pnlvlcont},
    {"pndec", Kw::pndec},
    {"pnucltr", Kw::pnucltr},
    {"pnlcltr", Kw::pnlcltr},
    {"pnucrm", Kw::pnucrm},
    {"pnlcrm", Kw::pnlcrm},
    {"pnstart", Kw::pnstart},
    {"pnf", Kw::pnf},
    {"paperw", Kw::paperw},
    {"paperh", Kw::paperh},
    {"margl", Kw::margl},
    {"margr", Kw::margr},
    {"margt", Kw::margt},
    {"margb", Kw::margb},
    {"deftab", Kw::deftab},
    {"sectd", Kw::sectd},
    {"s", Kw::s},
    {"cs", Kw::cs},
    {"contextualspace", Kw::contextualspace},
    {"sbknone", Kw::sbknone},
    {"sbkcol", Kw::sbkcol},
    {"sbkpage", Kw::sbkpage},
    {"sbkeven", Kw::sbkeven},
    {"sbkodd", Kw::sbkodd},
    {"fonttbl", Kw::fonttbl, kDestination},
    {"colortbl", Kw::colortbl, kDestination},
    {"stylesheet", Kw::stylesheet, kDestination},
    {"info", Kw::info, kDestination},
    {"header", Kw::header, kDestination},
    {"headerl", Kw::headerl, kDestination},
    {"headerr", Kw::headerr, kDestination},
    {"headerf", Kw::headerf, kDestination},
    {"footer", Kw::footer, kDestination},
    {"footerl", Kw::footerl, kDestination},
    {"footerr", Kw::footerr, kDestination},
    {"footerf", Kw::footerf, kDestination},
    {"titlepg", Kw::titlepg},
    {"pgnrestart", Kw::pgnrestart},
    {"headery", Kw::headery},
    {"pgbrdrt", Kw::pgbrdrt},
    {"pgbrdrb", Kw::pgbrdrb},
    {"pgbrdrl", Kw::pgbrdrl},
    {"pgbrdrr", Kw::pgbrdrr},
    {"pgbrdropt", Kw::pgbrdropt},
    {"cols", Kw::cols},
    {"colsx", Kw::colsx},
    {"linebetcol", Kw::linebetcol},
    {"marglsxn", Kw::marglsxn},
    {"margrsxn", Kw::margrsxn},
    {"margtsxn", Kw::margtsxn},
    {"margbsxn", Kw::margbsxn},
    {"pgwsxn", Kw::pgwsxn},
    {"pghsxn", Kw::pghsxn},
    {"lndscpsxn", Kw::lndscpsxn},
    {"footery", Kw::footery},
    {"pgncont", Kw::pgncont},
    {"pgnstarts", Kw::pgnstarts},
    {"pgndec", Kw::pgndec},
    {"pgnucrm", Kw::pgnucrm},
    {"pgnlcrm", Kw::pgnlcrm},
    {"pgnucltr", Kw::pgnucltr},
    {"pgnlcltr", Kw::pgnlcltr},
    {"facingp", Kw::facingp},
    {"chpgn", Kw::chpgn},
    {"footnote", Kw::footnote, kDestination},
    {"pict", Kw::pict, kDestination},
    {"object", Kw::object, kDestination},
    {"result", Kw::result, kDestination},
    {"fldinst", Kw::fldinst, kDestination},
    {"fldrslt", Kw::fldrslt, kDestination},
    {"field", Kw::field, kDestination},
    {"pntext", Kw::pntext, kDestination},
    {"listtext", Kw::listtext, kDestination},
    {"pn", Kw::pn, kDestination},
    {"pntxta", Kw::pntxta, kDestination},
    {"pntxtb", Kw::pntxtb, kDestination},
    {"listtable", Kw::listtable, kDestination},
    {"listoverridetable", Kw::listoverridetable, kDestination},
    {"list", Kw::list, kDestination},
    {"listlevel", Kw::listlevel, kDestination},
    {"leveltext", Kw::leveltext, kDestination},
    {"levelnumbers", Kw::levelnumbers, kDestination},
    {"listname", Kw::listname, kDestination},
    {"listoverride", Kw::listoverride, kDestination},
    {"shppict", Kw::shppict, kDestination},
    {"nonshppict", Kw::nonshppict, kDestination},
    {"shp", Kw::shp, kDestination},
    {"shpinst", Kw::shpinst, kDestination},
    {"shprslt", Kw::shprslt, kDestination},
    {"shptxt", Kw::shptxt, kDestination},
    {"sn", Kw::sn, kDestination},
    {"sv", Kw::sv, kDestination},
    {"upr", Kw::upr, kDestination},
    {"ud", Kw::ud, kDestination},
    {"nesttableprops", Kw::nesttableprops, kDestination},
    {"nonesttables", Kw::nonesttables, kDestination},
    {"txe", Kw::txe, kDestination},
    {"xe", Kw::xe, kDestination},
    {"tc", Kw::tc, kDestination},
    {"annotation", Kw::annotation, kDestination},
    {"atnid", Kw::atnid, kDestination},
    {"atnauthor", Kw::atnauthor, kDestination},
    {"atndate", Kw::atndate, kDestination},
    {"atnref", Kw::atnref, kDestination},
    {"author", Kw::author, kDestination},
    {"title", Kw::title, kDestination},
    {"subject", Kw::subject, kDestination},
    {"operator", Kw::operator_, kDestination},
    {"keywords", Kw::keywords, kDestination},
    {"doccomm", Kw::doccomm, kDestination},
    {"comment", Kw::comment, kDestination},
    {"company", Kw::company, kDestination},
    {"manager", Kw::manager, kDestination},
    {"category", Kw::category, kDestination},
    {"buptim", Kw::buptim, kDestination},
    {"creatim", Kw::creatim, kDestination},
    {"printim", Kw::printim, kDestination},
    {"revtim", Kw::revtim, kDestination},
    {"hlinkbase", Kw::hlinkbase, kDestination},
    {"generator", Kw::generator, kDestination},
    {"template", Kw::template_, kDestination},
    {"docvar", Kw::docvar, kDestination},
    {"userprops", Kw::userprops, kDestination},
    {"private", Kw::private_, kDestination},
    {"revtbl", Kw::revtbl, kDestination},
    {"rsidtbl", Kw::rsidtbl, kDestination},
    {"filetbl", Kw::filetbl, kDestination},
    {"xmlnstbl", Kw::xmlnstbl, kDestination},
    {"do", Kw::do_, kDestination},
    {"bkmkstart", Kw::bkmkstart, kDestination},
    {"bkmkend", Kw::bkmkend, kDestination},
    {"falt", Kw::falt, kDestination},
    {"panose", Kw::panose, kDestination},
    {"fname", Kw::fname, kDestination},
    {"fontemb", Kw::fontemb, kDestination},
    {"fontfile", Kw::fontfile, kDestination},
    {"ftnsep", Kw::ftnsep, kDestination},
    {"ftnsepc", Kw::ftnsepc, kDestination},
    {"ftncn", Kw::ftncn, kDestination},
    {"aftnsep", Kw::aftnsep, kDestination},
    {"aftnsepc", Kw::aftnsepc, kDestination},
    {"aftncn", Kw::aftncn, kDestination},
    {"pgdsctbl", Kw::pgdsctbl, kDestination},
    {"background", Kw::background, kDestination},
    {"pnseclvl", Kw::pnseclvl, kDestination},
    {"datastore", Kw::datastore, kDestination},
    {"themedata", Kw::themedata, kDestination},
    {"colorschememapping", Kw::colorschememapping, kDestination},
    {"latentstyles", Kw::latentstyles, kDestination},
    {"picprop", Kw::picprop, kDestination},
    {"blipuid", Kw::blipuid, kDestination},
    {"listpicture", Kw::listpicture, kDestination},
    {"objdata", Kw::objdata, kDestination},
    {"objclass", Kw::objclass, kDestination},
    {"objname", Kw::objname, kDestination},
    {"htmltag", Kw::htmltag, kDestination},
    {"mhtmltag", Kw::mhtmltag, kDestination},
    {"lfolevel", Kw::lfolevel, kDestination},
    {"fnil", Kw::fnil},
    {"froman", Kw::froman},
    {"fswiss", Kw::fswiss},
    {"fmodern", Kw::fmodern},
    {"fscript", Kw::fscript},
    {"fdecor", Kw::fdecor},
    {"ftech", Kw::ftech},
    {"fbidi", Kw::fbidi},
    {"tldot", Kw::tldot},
    {"tlmdot", Kw::tlmdot},
    {"tlhyph", Kw::tlhyph},
    {"tlul", Kw::tlul},
    {"tlth", Kw::tlth},
    {"tleq", Kw::tleq},
    {"cbpat", Kw::cbpat},
    {"cfpat", Kw::cfpat},
    {"shading", Kw::shading},
    {"expndtw", Kw::expndtw},
    {"expnd", Kw::expnd},
    {"brsp", Kw::brsp},
    {"clpadl", Kw::clpadl},
    {"clpadr", Kw::clpadr},
    {"clpadt", Kw::clpadt},
    {"clpadb", Kw::clpadb},
    {"clpadfl", Kw::clpadfl},
    {"clpadfr", Kw::clpadfr},
    {"clpadft", Kw::clpadft},
    {"clpadfb", Kw::clpadfb},
    {"trpaddfl", Kw::trpaddfl},
    {"trpaddfr", Kw::trpaddfr},
    {"trpaddft", Kw::trpaddft},
    {"trpaddfb", Kw::trpaddfb},
    {"deflang", Kw::deflang},
    {"lang", Kw::lang},
    {"yr", Kw::yr},
    {"mo", Kw::mo},
    {"dy", Kw::dy},
    {"hr", Kw::hr},
    {"min", Kw::min},
    {"sec", Kw::sec},
    {"version", Kw::version},
    {"vern", Kw::vern},
    {"edmins", Kw::edmins},
    {"nofpages", Kw::nofpages},
    {"nofwords", Kw::nofwords},
    {"nofchars", Kw::nofchars},
    {"nofcharsws", Kw::nofcharsws},
    {"id", Kw::id},
};

} // namespace

namespace {

// Open addressing over an FNV-1a hash: the lookup runs for every control word.
class KeywordTable
{
public:
    // Places each row at the slot its hash points to or, when that is taken, at the next free one.
    // Nothing is ever removed, and that is what lets find() take a free slot as proof that a word
    // is absent.
    KeywordTable()
    {
        for (const Entry& e : kEntries) {
            size_t i = hash(e.name) & kMask;
            // Linear probing, with the mask bringing slot 2047 round to slot 0. The loop ends only
            // because free slots remain; a full table would keep it turning forever. It does not
            // compare names, so a word listed twice would fill two slots and find() would return
            // the row placed first.
            while (m_slots[i].kw != Kw::Unknown)
                i = (i + 1) & kMask;
            m_slots[i] = e;
        }
    }

    // Follows the same path as the constructor, from the hash slot onwards, until it meets the
    // word or a free slot. The match is exact and case-sensitive: "par" is found, "Par" and "pa"
    // are not. The caller passes the letters alone, since a number such as the 24 of \fs24 would
    // be hashed as part of the name.
    Kw find(std::string_view letters) const
    {
        // No end condition is needed as long as the table keeps a free slot. With fewer than 400
        // words in 2048 slots, less than a fifth is in use, so the runs of taken slots stay short.
        for (size_t i = hash(letters) & kMask;; i = (i + 1) & kMask) {
            const Entry& e = m_slots[i];
            // Tested before the name, because a free slot holds an empty name, not a word. This is
            // the way out for an unlisted word.
            if (e.kw == Kw::Unknown)
                return Kw::Unknown;
            // Different words can share a slot or a run of slots, so the hash alone proves nothing
            // and the whole name is compared.
            if (e.name == letters)
                return e.kw;
        }
    }

private:
    static constexpr size_t kSize = 2048; // a power of two, well above the number of words
    // All ones in the low 11 bits, so `& kMask` equals `% kSize`. This holds only for a power of
    // two: with another size some slots would never be reached.
    static constexpr size_t kMask = kSize - 1;

    // The constructor and find() must hash alike, or stored words would be looked for in the wrong
    // place. As an example, "b" hashes to 0xE70C2DE5, whose low 11 bits are 0x5E5, so its search
    // starts at slot 1509.
    static size_t hash(std::string_view s)
    {
        // Kept in 32 bits on purpose: unsigned arithmetic wraps modulo 2^32, as this form of
        // FNV-1a needs, while a size_t would give other values where it is 64 bits wide.
        uint32_t h = 2166136261u;
        // The cast to uint8_t makes bytes above 127 count as 128 to 255 whether char is signed or
        // not; a sign-extended byte would flip the upper bits of the hash as well.
        for (char c : s)
            h = (h ^ uint8_t(c)) * 16777619u;
        return h;
    }

    // The empty braces give every slot the defaults of Entry, so the whole table starts out free
    // before the constructor's body fills it.
    Entry m_slots[kSize] = {};
};

} // namespace

// Returns Kw::Unknown for a word that is not in kEntries, so callers need to handle that value as
// an ordinary result.
Kw keywordFor(std::string_view letters)
{
    // Built on the first call, and once only even if several threads arrive together, as the
    // language guarantees for local statics. Being static also keeps its 2048 slots off the stack
    // and spares refilling them for each word.
    static const KeywordTable table;
    return table.find(letters);
}

// The reverse of keywordFor, by direct indexing with the numeric value of kw. The view returned
// points at a literal and stays valid; it is empty for Kw::Unknown and for any value that has no
// row.
std::string_view keywordName(Kw kw)
{
    static const auto names = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : kEntries) {
            // The vector grows to the highest value met so far: a row with value 7 arriving when
            // the size is 3 makes it 8, and the gaps hold empty views. Rows can therefore come in
            // any order. Should two rows share a value, the later name replaces the earlier.
            if (size_t(e.kw) >= n.size())
                n.resize(size_t(e.kw) + 1);
            n[size_t(e.kw)] = e.name;
        }
        return n;
    }();
    // Values above the last listed one lie outside the vector, hence the check before indexing.
    return size_t(kw) < names.size() ? names[size_t(kw)] : std::string_view();
}

// Answers from the flag in kEntries alone. Unknown gives false, the same as an ordinary word such
// as \b, so a caller that must treat unlisted words differently has to test for Kw::Unknown
// itself.
bool isDestination(Kw kw)
{
    static const auto destinations = [] {
        std::vector<bool> d;
        for (const Entry& e : kEntries) {
            if (size_t(e.kw) >= d.size())
                d.resize(size_t(e.kw) + 1);
            // The flag is only ever raised: resize() fills new places with false, and a row
            // without the flag leaves its place alone. If rows shared a value, one flagged row
            // would be enough.
            if (e.destination)
                d[size_t(e.kw)] = true;
        }
        return d;
    }();
    // The size test comes first and short-circuits, so a value past the end reads as false instead
    // of indexing outside the vector.
    return size_t(kw) < destinations.size() && destinations[size_t(kw)];
}

} // namespace orvane::rtf
