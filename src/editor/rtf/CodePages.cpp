#include "CodePages.h"

#include "Windows1252.h"

#include <QStringDecoder>

namespace orvane::rtf {

namespace {

// The Symbol font's encoding (Greek letters and mathematical signs) in Unicode.
// Bytes it leaves undefined keep their place in the private use area, where
// Windows puts symbol fonts.
constexpr char16_t kSymbol[224] = {
    // 0x20
    0x0020,
    0x0021,
    0x2200,
    0x0023,
    0x2203,
    0x0025,
    0x0026,
    0x220b,
    0x0028,
    0x0029,
    0x2217,
    0x002b,
    0x002c,
    0x2212,
    0x002e,
    0x002f,
    0x0030,
    0x0031,
    0x0032,
    0x0033,
    0x0034,
    0x0035,
    0x0036,
    0x0037,
    0x0038,
    0x0039,
    0x003a,
    0x003b,
    0x003c,
    0x003d,
    0x003e,
    0x003f,
    // 0x40
    0x2245,
    0x0391,
    0x0392,
    0x03a7,
    0x0394,
    0x0395,
    0x03a6,
    0x0393,
    0x0397,
    0x0399,
    0x03d1,
    0x039a,
    0x039b,
    0x039c,
    0x039d,
    0x039f,
    0x03a0,
    0x0398,
    0x03a1,
    0x03a3,
    0x03a4,
    0x03a5,
    0x03c2,
    0x03a9,
    0x039e,
    0x03a8,
    0x0396,
    0x005b,
    0x2234,
    0x005d,
    0x22a5,
    0x005f,
    // 0x60
    0x203e,
    0x03b1,
    0x03b2,
    0x03c7,
    0x03b4,
    0x03b5,
    0x03c6,
    0x03b3,
    0x03b7,
    0x03b9,
    0x03d5,
    0x03ba,
    0x03bb,
    0x03bc,
    0x03bd,
    0x03bf,
    0x03c0,
    0x03b8,
    0x03c1,
    0x03c3,
    0x03c4,
    0x03c5,
    0x03d6,
    0x03c9,
    0x03be,
    0x03c8,
    0x03b6,
    0x007b,
    0x007c,
    0x007d,
    0x223c,
    0xf07f,
    // 0x80
    0xf080,
    0xf081,
    0xf082,
    0xf083,
    0xf084,
    0xf085,
    0xf086,
    0xf087,
    0xf088,
    0xf089,
    0xf08a,
    0xf08b,
    0xf08c,
    0xf08d,
    0xf08e,
    0xf08f,
    0xf090,
    0xf091,
    0xf092,
    0xf093,
    0xf094,
    0xf095,
    0xf096,
    0xf097,
    0xf098,
    0xf099,
    0xf09a,
    0xf09b,
    0xf09c,
    0xf09d,
    0xf09e,
    0xf09f,
    // 0xa0
    0x20ac,
    0x03d2,
    0x2032,
    0x2264,
    0x2044,
    0x221e,
    0x0192,
    0x2663,
    0x2666,
    0x2665,
    0x2660,
    0x2194,
    0x2190,
    0x2191,
    0x2192,
    0x2193,
    0x00b0,
    0x00b1,
    0x2033,
    0x2265,
    0x00d7,
    0x221d,
    0x2202,
    0x2022,
    0x00f7,
    0x2260,
    0x2261,
    0x2248,
    0x2026,
    0x23d0,
    0x23af,
    0x21b5,
    // 0xc0
    0x2135,
    0x2111,
    0x211c,
    0x2118,
    0x2297,
    0x2295,
    0x2205,
    0x2229,
    0x222a,
    0x2283,
    0x2287,
    0x2284,
    0x2282,
    0x2286,
    0x2208,
    0x2209,
    0x2220,
    0x2207,
    0x00ae,
    0x00a9,
    0x2122,
    0x220f,
    0x221a,
    0x22c5,
    0x00ac,
    0x2227,
    0x2228,
    0x21d4,
    0x21d0,
    0x21d1,
    0x21d2,
    0x21d3,
    // 0xe0
    0x25ca,
    0x2329,
    0x00ae,
    0x00a9,
    0x2122,
    0x2211,
    0x239b,
    0x239c,
    0x239d,
    0x23a1,
    0x23a2,
    0x23a3,
    0x23a7,
    0x23a8,
    0x23a9,
    0x23aa,
    0xf0f0,
    0x232a,
    0x222b,
    0x2320,
    0x23ae,
    0x2321,
    0x239e,
    0x239f,
    0x23a0,
    0x23a4,
    0x23a5,
    0x23a6,
    0x23ab,
    0x23ac,
    0x23ad,
    0xf0ff,
};

QByteArray icuNameFor(int cp)
{
    if (cp >= 1250 && cp <= 1258)
        return "windows-" + QByteArray::number(cp);
    switch (cp) {
    case 874:
        return "windows-874";
    case 932:
        return "windows-31j";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1361:
        return "johab";
    // The Mac code pages. Those ICU lacks take the page they extend or that
    // places their letters alike: Shift-JIS for Japanese, Big5, EUC-KR and
    // GB2312 for Chinese and Korean, Mac Roman for the Latin variants, Mac
    // Cyrillic for Ukrainian, TIS-620 for Thai, ISO 8859 for Arabic and Hebrew.
    case 10000:
    case 10010: // Romanian
    case 10079: // Icelandic
    case 10082: // Croatian
        return "macintosh";
    case 10001:
        return "Shift_JIS";
    case 10002:
        return "Big5";
    case 10003:
        return "EUC-KR";
    case 10004:
        return "ISO-8859-6";
    case 10005:
        return "ISO-8859-8";
    case 10006:
        return "x-mac-greek";
    case 10007:
    case 10017:
        return "x-mac-cyrillic";
    case 10008:
        return "GBK";
    case 10021:
        return "TIS-620";
    case 10029:
        return "x-mac-centraleurroman";
    case 10081:
        return "x-mac-turkish";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    if (cp >= 28591 && cp <= 28606)
        return "ISO-8859-" + QByteArray::number(cp - 28590);
    if ((cp >= 437 && cp <= 869) || cp == 1047)
        return "IBM" + QByteArray::number(cp);
    return {};
}

// Pages where one character can take more than one byte. For these decode() must see the whole
// run, since a lead byte means nothing without the bytes after it.
bool isMultiByte(int cp)
{
    return cp == 932 || cp == 936 || cp == 949 || cp == 950 || cp == 1361 || cp == 65001 ||
           (cp >= 10001 && cp <= 10003) || cp == 10008;
}

} // namespace

int codePageForCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2: // symbol fonts: the bytes are glyph numbers, kept as Windows-1252
        return 1252;
    // The Mac character sets.
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 82: // Mac Johab: Korean as Windows writes it
        return 1361;
    case 83:
        return 10005;
    case 84:
        return 10004;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 87:
        return 10021;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

// Both accepted ranges lead to the same 224 entries: 0x61 and 0xf061 each give index 0x41, which
// holds U+03B1, the small alpha. Control characters below 0x20 lie outside the table and come back
// unchanged.
char16_t symbolCharacter(char16_t c)
{
    if (c >= 0x20 && c <= 0xff)
        return kSymbol[c - 0x20];
    if (c >= 0xf020 && c <= 0xf0ff) // the same byte as Windows hands it on
        return kSymbol[c - 0xf020];
    return c;
}

int symbolByte(char16_t c)
{
    static const auto bytes = [] {
        std::map<char16_t, int> m;
        for (int b = 0xff; b >= 0x20; --b) // the lowest byte wins where two read alike
            m[kSymbol[b - 0x20]] = b;
        return m;
    }();
    const auto it = bytes.find(c);
    return it == bytes.end() ? -1 : it->second;
}

bool isSymbolFamily(QStringView family)
{
    return family.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

CodePage::CodePage(int number) : m_number(number)
{
    for (int b = 0; b < 128; ++b)
        m_table[b] = char16_t(b);
    if (number == kSymbolCodePage) {
        for (int b = 0x20; b < 0x100; ++b)
            m_table[b] = kSymbol[b - 0x20];
        return;
    }
    if (number != 1252)
        m_icuName = icuNameFor(number);
    QStringDecoder probe;
    if (!m_icuName.isEmpty())
        probe = QStringDecoder(m_icuName.constData(), QStringConverter::Flag::Stateless);
    if (!probe.isValid()) {
        m_number = 1252;
        m_icuName.clear();
    }
    if (m_icuName.isEmpty()) {
        const char16_t* high = tabellaWindows1252();
        for (int b = 0x80; b < 0x100; ++b)
            m_table[b] = high[b - 0x80];
        return;
    }
    m_singleByte = !isMultiByte(m_number);
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        QStringDecoder one(m_icuName.constData(), QStringConverter::Flag::Stateless);
        const QString s = one(QByteArrayView(&byte, 1));
        // ICU answers a byte it cannot map with SUB (U+001A) or nothing: the
        // text keeps a replacement character in its place.
        const bool mapped = s.size() == 1 && (s.at(0) != QChar(0x1a) || b == 0x1a);
        m_table[b] = mapped ? char16_t(s.at(0).unicode()) : char16_t(0xfffd);
    }
}

void CodePage::decode(QByteArrayView bytes, QString& out) const
{
    if (m_singleByte) {
        for (char c : bytes)
            out.append(QChar(m_table[static_cast<unsigned char>(c)]));
        return;
    }
    // A line feed after the bytes ends a sequence they leave open, which ICU
    // would otherwise drop in silence; it is taken off again. Bytes ICU cannot
    // map come out as SUB (U+001A): both become replacement characters.
    QByteArray input(bytes.data(), bytes.size());
    input.append('\n');
    QStringDecoder decoder(m_icuName.constData(), QStringConverter::Flag::Stateless);
    QString decoded = decoder(input);
    if (decoded.endsWith(u'\n'))
        decoded.chop(1);
    if (!bytes.contains('\x1a'))
        decoded.replace(QChar(0x1a), QChar(0xfffd));
    out.append(decoded);
}

// Each page is held through a unique_ptr, so references handed out earlier survive later
// insertions. They end with the CodePages object.
const CodePage& CodePages::get(int number)
{
    auto it = m_pages.find(number);
    if (it == m_pages.end())
        it = m_pages.emplace(number, std::make_unique<CodePage>(number)).first;
    return *it->second;
}

// The range test comes first, so U+0085 gives -1 whatever the table holds, while U+20AC lies above
// the range and goes on to the lookup.
int windows1252Byte(char16_t c)
{
    // The C1 controls stand for the holes of the code page; as text they go
    // out as \uN, so no reader takes them for Windows specials.
    if (c >= 0x80 && c < 0xa0)
        return -1;
    return byteWindows1252(c);
}

} // namespace orvane::rtf
