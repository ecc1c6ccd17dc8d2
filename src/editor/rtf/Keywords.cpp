#include "Keywords.h"

#include <cstdint>
#include <vector>

namespace orvane::rtf {

namespace {

struct Entry
{
    std::string_view name;
    Kw kw = Kw::Unknown;
};

constexpr Entry kEntries[] = {
    {"rtf", Kw::rtf},
    {"ansi", Kw::ansi},
    {"mac", Kw::mac},
    {"pc", Kw::pc},
    {"pca", Kw::pca},
    {"ansicpg", Kw::ansicpg},
    {"deff", Kw::deff},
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
    {"fonttbl", Kw::fonttbl},
    {"colortbl", Kw::colortbl},
    {"stylesheet", Kw::stylesheet},
    {"info", Kw::info},
    {"header", Kw::header},
    {"headerl", Kw::headerl},
    {"headerr", Kw::headerr},
    {"headerf", Kw::headerf},
    {"footer", Kw::footer},
    {"footerl", Kw::footerl},
    {"footerr", Kw::footerr},
    {"footerf", Kw::footerf},
    {"titlepg", Kw::titlepg},
    {"facingp", Kw::facingp},
    {"chpgn", Kw::chpgn},
    {"footnote", Kw::footnote},
    {"pict", Kw::pict},
    {"object", Kw::object},
    {"result", Kw::result},
    {"fldinst", Kw::fldinst},
    {"fldrslt", Kw::fldrslt},
    {"field", Kw::field},
    {"pntext", Kw::pntext},
    {"listtext", Kw::listtext},
    {"pn", Kw::pn},
    {"pntxta", Kw::pntxta},
    {"pntxtb", Kw::pntxtb},
    {"listtable", Kw::listtable},
    {"listoverridetable", Kw::listoverridetable},
    {"list", Kw::list},
    {"listlevel", Kw::listlevel},
    {"leveltext", Kw::leveltext},
    {"levelnumbers", Kw::levelnumbers},
    {"listname", Kw::listname},
    {"listoverride", Kw::listoverride},
    {"shppict", Kw::shppict},
    {"nonshppict", Kw::nonshppict},
    {"shp", Kw::shp},
    {"shpinst", Kw::shpinst},
    {"shprslt", Kw::shprslt},
    {"shptxt", Kw::shptxt},
    {"sn", Kw::sn},
    {"sv", Kw::sv},
    {"upr", Kw::upr},
    {"ud", Kw::ud},
    {"nesttableprops", Kw::nesttableprops},
    {"nonesttables", Kw::nonesttables},
    {"txe", Kw::txe},
    {"xe", Kw::xe},
    {"tc", Kw::tc},
    {"annotation", Kw::annotation},
    {"atnid", Kw::atnid},
    {"atnauthor", Kw::atnauthor},
    {"atndate", Kw::atndate},
    {"atnref", Kw::atnref},
    {"author", Kw::author},
    {"title", Kw::title},
    {"subject", Kw::subject},
    {"operator", Kw::operator_},
    {"keywords", Kw::keywords},
    {"doccomm", Kw::doccomm},
    {"comment", Kw::comment},
    {"company", Kw::company},
    {"manager", Kw::manager},
    {"category", Kw::category},
    {"buptim", Kw::buptim},
    {"creatim", Kw::creatim},
    {"printim", Kw::printim},
    {"revtim", Kw::revtim},
    {"hlinkbase", Kw::hlinkbase},
    {"generator", Kw::generator},
    {"template", Kw::template_},
    {"docvar", Kw::docvar},
    {"userprops", Kw::userprops},
    {"private", Kw::private_},
    {"revtbl", Kw::revtbl},
    {"rsidtbl", Kw::rsidtbl},
    {"filetbl", Kw::filetbl},
    {"xmlnstbl", Kw::xmlnstbl},
    {"do", Kw::do_},
    {"bkmkstart", Kw::bkmkstart},
    {"bkmkend", Kw::bkmkend},
    {"falt", Kw::falt},
    {"panose", Kw::panose},
    {"fname", Kw::fname},
    {"fontemb", Kw::fontemb},
    {"fontfile", Kw::fontfile},
    {"ftnsep", Kw::ftnsep},
    {"ftnsepc", Kw::ftnsepc},
    {"ftncn", Kw::ftncn},
    {"aftnsep", Kw::aftnsep},
    {"aftnsepc", Kw::aftnsepc},
    {"aftncn", Kw::aftncn},
    {"pgdsctbl", Kw::pgdsctbl},
    {"background", Kw::background},
    {"pnseclvl", Kw::pnseclvl},
    {"datastore", Kw::datastore},
    {"themedata", Kw::themedata},
    {"colorschememapping", Kw::colorschememapping},
    {"latentstyles", Kw::latentstyles},
    {"picprop", Kw::picprop},
    {"blipuid", Kw::blipuid},
    {"listpicture", Kw::listpicture},
    {"objdata", Kw::objdata},
    {"objclass", Kw::objclass},
    {"objname", Kw::objname},
    {"htmltag", Kw::htmltag},
    {"mhtmltag", Kw::mhtmltag},
    {"lfolevel", Kw::lfolevel},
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
    KeywordTable()
    {
        for (const Entry& e : kEntries) {
            size_t i = hash(e.name) & kMask;
            while (m_slots[i].kw != Kw::Unknown)
                i = (i + 1) & kMask;
            m_slots[i] = e;
        }
    }

    Kw find(std::string_view letters) const
    {
        for (size_t i = hash(letters) & kMask;; i = (i + 1) & kMask) {
            const Entry& e = m_slots[i];
            if (e.kw == Kw::Unknown)
                return Kw::Unknown;
            if (e.name == letters)
                return e.kw;
        }
    }

private:
    static constexpr size_t kSize = 2048; // a power of two, well above the number of words
    static constexpr size_t kMask = kSize - 1;

    static size_t hash(std::string_view s)
    {
        uint32_t h = 2166136261u;
        for (char c : s)
            h = (h ^ uint8_t(c)) * 16777619u;
        return h;
    }

    Entry m_slots[kSize] = {};
};

} // namespace

Kw keywordFor(std::string_view letters)
{
    static const KeywordTable table;
    return table.find(letters);
}

std::string_view keywordName(Kw kw)
{
    static const auto names = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : kEntries) {
            if (size_t(e.kw) >= n.size())
                n.resize(size_t(e.kw) + 1);
            n[size_t(e.kw)] = e.name;
        }
        return n;
    }();
    return size_t(kw) < names.size() ? names[size_t(kw)] : std::string_view();
}

bool isDestination(Kw kw)
{
    switch (kw) {
    case Kw::fonttbl:
    case Kw::colortbl:
    case Kw::stylesheet:
    case Kw::info:
    case Kw::header:
    case Kw::headerl:
    case Kw::headerr:
    case Kw::headerf:
    case Kw::footer:
    case Kw::footerl:
    case Kw::footerr:
    case Kw::footerf:
    case Kw::footnote:
    case Kw::pict:
    case Kw::object:
    case Kw::result:
    case Kw::fldinst:
    case Kw::fldrslt:
    case Kw::field:
    case Kw::pntext:
    case Kw::listtext:
    case Kw::pn:
    case Kw::pntxta:
    case Kw::pntxtb:
    case Kw::listtable:
    case Kw::listoverridetable:
    case Kw::list:
    case Kw::listlevel:
    case Kw::leveltext:
    case Kw::levelnumbers:
    case Kw::listname:
    case Kw::listoverride:
    case Kw::shppict:
    case Kw::nonshppict:
    case Kw::shp:
    case Kw::shpinst:
    case Kw::shprslt:
    case Kw::shptxt:
    case Kw::sn:
    case Kw::sv:
    case Kw::upr:
    case Kw::ud:
    case Kw::nesttableprops:
    case Kw::nonesttables:
    case Kw::txe:
    case Kw::xe:
    case Kw::tc:
    case Kw::annotation:
    case Kw::atnid:
    case Kw::atnauthor:
    case Kw::atndate:
    case Kw::atnref:
    case Kw::author:
    case Kw::title:
    case Kw::subject:
    case Kw::operator_:
    case Kw::keywords:
    case Kw::doccomm:
    case Kw::comment:
    case Kw::company:
    case Kw::manager:
    case Kw::category:
    case Kw::buptim:
    case Kw::creatim:
    case Kw::printim:
    case Kw::revtim:
    case Kw::hlinkbase:
    case Kw::generator:
    case Kw::template_:
    case Kw::docvar:
    case Kw::userprops:
    case Kw::private_:
    case Kw::revtbl:
    case Kw::rsidtbl:
    case Kw::filetbl:
    case Kw::xmlnstbl:
    case Kw::do_:
    case Kw::bkmkstart:
    case Kw::bkmkend:
    case Kw::falt:
    case Kw::panose:
    case Kw::fname:
    case Kw::fontemb:
    case Kw::fontfile:
    case Kw::ftnsep:
    case Kw::ftnsepc:
    case Kw::ftncn:
    case Kw::aftnsep:
    case Kw::aftnsepc:
    case Kw::aftncn:
    case Kw::pgdsctbl:
    case Kw::background:
    case Kw::pnseclvl:
    case Kw::datastore:
    case Kw::themedata:
    case Kw::colorschememapping:
    case Kw::latentstyles:
    case Kw::picprop:
    case Kw::blipuid:
    case Kw::listpicture:
    case Kw::objdata:
    case Kw::objclass:
    case Kw::objname:
    case Kw::htmltag:
    case Kw::mhtmltag:
    case Kw::lfolevel:
        return true;
    default:
        return false;
    }
}

} // namespace orvane::rtf
