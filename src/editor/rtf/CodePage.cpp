/*
 * Turns the bytes of a code page into UTF-16 and finds the Windows-1252 byte for a character. A
 * CodePage fills its 256-entry table once, in the constructor; single-byte pages decode from that
 * table and the others run a Qt decoder over the whole run of bytes. CodePages builds each page on
 * the first request and keeps it, so later requests for the same number skip that work.
 */
#include "CodePage.h"

#include <QStringDecoder>

namespace orvane::rtf {

namespace {

// Windows-1252 from 0x80 to 0x9f; the five holes map to the C1 controls, as the
// Windows conversion functions do.
constexpr char16_t kWindows1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

// An empty result means that no name is known, and the constructor then falls back to
// Windows-1252. A name returned here may still be one the converters lack, so it has to be probed.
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
    case 10000:
        return "macintosh";
    case 10001:
        return "x-mac-japanese";
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10029:
        return "x-mac-centraleurroman";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    // The offset gives the part number: 28605 - 28590 = 15, hence ISO-8859-15.
    if (cp >= 28591 && cp <= 28606)
        return "ISO-8859-" + QByteArray::number(cp - 28590);
    if ((cp >= 437 && cp <= 869) || cp == 1047)
        return "IBM" + QByteArray::number(cp);
    return {};
}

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
    case 77:
        return 10000;
    case 78:
        return 10001;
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

CodePage::CodePage(int number) : m_number(number)
{
    for (int b = 0; b < 128; ++b)
        m_table[b] = char16_t(b);
    // 1252 gets no converter name on purpose: its table is filled from the constants above.
    if (number != 1252)
        m_icuName = icuNameFor(number);
    QStringDecoder probe;
    if (!m_icuName.isEmpty())
        probe = QStringDecoder(m_icuName.constData(), QStringConverter::Flag::Stateless);
    // A default-constructed decoder is invalid, so this branch takes 1252 itself, numbers without
    // a name and names without a converter. From here on number() reports 1252.
    if (!probe.isValid()) {
        m_number = 1252;
        m_icuName.clear();
    }
    if (m_icuName.isEmpty()) {
        for (int b = 0x80; b < 0xa0; ++b)
            m_table[b] = kWindows1252High[b - 0x80];
        for (int b = 0xa0; b < 0x100; ++b)
            m_table[b] = char16_t(b);
        return;
    }
    m_singleByte = !isMultiByte(m_number);
    // Starts at 0 and overwrites the ASCII entries set above, because a page such as IBM1047
    // (EBCDIC) differs there too.
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        QStringDecoder one(m_icuName.constData(), QStringConverter::Flag::Stateless);
        const QString s = one(QByteArrayView(&byte, 1));
        // A byte that does not give exactly one UTF-16 unit by itself is marked U+FFFD.
        m_table[b] = s.size() == 1 ? char16_t(s.at(0).unicode()) : char16_t(0xfffd);
    }
}

void CodePage::decode(QByteArrayView bytes, QString& out) const
{
    if (m_singleByte) {
        for (char c : bytes)
            out.append(QChar(m_table[static_cast<unsigned char>(c)]));
        return;
    }
    QStringDecoder decoder(m_icuName.constData(), QStringConverter::Flag::Stateless);
    out.append(decoder(bytes));
}

// The map holds pointers, so a returned reference stays valid while further pages are added. The
// key is the number asked for, even when the page fell back to 1252.
const CodePage& CodePages::get(int number)
{
    auto it = m_pages.find(number);
    if (it == m_pages.end())
        it = m_pages.emplace(number, std::make_unique<CodePage>(number)).first;
    return *it->second;
}

// U+2014 is found at index 23 and gives 0x80 + 23 = 0x97. The C1 controls in the table are
// skipped, so U+0081 gives -1.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xa0 && c <= 0xff))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kWindows1252High[i] == c && !(c >= 0x80 && c < 0xa0))
            return 0x80 + i;
    }
    return -1;
}

} // namespace orvane::rtf
