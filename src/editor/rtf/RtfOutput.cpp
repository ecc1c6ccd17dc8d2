/*
 * Turns control words, groups, text and binary data into RTF bytes appended to one growing buffer.
 * A writer gets a pointer from room(), fills it and advances m_size itself; the pointer holds only
 * until the next room() call, which may move the buffer. m_column decides where lines break
 * between tokens. m_delimit remembers a control word just written, so its separating space goes
 * out only when printable text follows.
 */
#include "RtfOutput.h"

#include "CodePages.h"

#include <cstring>
#include <utility>

namespace orvane::rtf {

namespace {
constexpr char kDigits[] = "0123456789abcdef";
} // namespace

void RtfOutput::newline()
{
    *room(1) = '\n';
    ++m_size;
    m_column = 0;
    m_delimit = false; // the line end itself ends the control word
}

void RtfOutput::open()
{
    breakIfLong();
    put('{');
    m_delimit = false;
}

void RtfOutput::close()
{
    put('}');
    m_delimit = false;
}

// Negating as unsigned keeps the lowest int defined, and its 11 characters fit the buffer. No line
// may break here, or the number would be cut off its control word.
void RtfOutput::putNumber(int value)
{
    char buf[12];
    char* end = buf + sizeof buf;
    char* p = end;
    unsigned int v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        *--p = '-';
    const qsizetype n = end - p;
    std::memcpy(room(n), p, size_t(n));
    m_size += n;
    m_column += int(n);
}

// The line breaks before the backslash, never inside the word. No space follows yet: \b then \i
// needs none, while \b then the text "a" becomes "\b a" in text().
void RtfOutput::word(const char* name)
{
    breakIfLong();
    const qsizetype n = qsizetype(std::strlen(name));
    char* out = room(n + 1);
    out[0] = '\\';
    std::memcpy(out + 1, name, size_t(n));
    m_size += n + 1;
    m_column += int(n + 1);
    m_delimit = true;
}

void RtfOutput::word(const char* name, int value)
{
    word(name);
    putNumber(value);
}

void RtfOutput::raw(const char* rtf)
{
    raw(QByteArrayView(rtf, qsizetype(std::strlen(rtf))));
}

void RtfOutput::raw(QByteArrayView rtf)
{
    if (rtf.isEmpty())
        return; // (an empty view may hold no pointer for memcpy)
    // A piece that does not fit starts a new line but is never split.
    if (m_column > 0 && m_column + rtf.size() > kLineLength)
        newline();
    std::memcpy(room(rtf.size()), rtf.data(), size_t(rtf.size()));
    m_size += rtf.size();
    const qsizetype lineEnd = rtf.lastIndexOf('\n');
    // Only what follows the last line end counts: "ab\ncde" leaves column 6 - 2 - 1 = 3.
    m_column = lineEnd >= 0 ? int(rtf.size() - lineEnd - 1) : m_column + int(rtf.size());
    m_delimit = false;
}

void RtfOutput::text(QStringView text)
{
    // Worst case per character: "\u-12345?" (9 bytes) or a line end before it.
    char* out = room(text.size() * 10 + 16);
    char* const start = out;
    int column = m_column;
    bool delimit = m_delimit;
    auto flushWord = [&](const char* w, int len) {
        *out++ = '\\';
        std::memcpy(out, w, size_t(len));
        out += len;
        column += len + 1;
        delimit = true;
    };
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        // From column 200 the line ends at the next space, from 240 before any character. Readers
        // ignore the line end, so the space is still written after it.
        if (column >= kLineLength && (c == u' ' || column >= kLineLength + 40)) {
            *out++ = '\n';
            column = 0;
            delimit = false;
        }
        if (c >= 0x20 && c < 0x7f) {
            // A reader swallows one space after a control word, so a text space after \tab goes
            // out as two.
            if (delimit) {
                *out++ = ' ';
                ++column;
                delimit = false;
            }
            if (c == u'\\' || c == u'{' || c == u'}') {
                *out++ = '\\';
                ++column;
            }
            *out++ = char(c);
            ++column;
            continue;
        }
        switch (c) {
        case u'\t':
            flushWord("tab", 3);
            continue;
        case 0x2028:
            flushWord("line", 4);
            continue;
        case 0x00a0:
            *out++ = '\\';
            *out++ = '~';
            column += 2;
            delimit = false;
            continue;
        case 0x00ad:
            *out++ = '\\';
            *out++ = '-';
            column += 2;
            delimit = false;
            continue;
        case 0x2011:
            *out++ = '\\';
            *out++ = '_';
            column += 2;
            delimit = false;
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0xfffc)
            continue;
        const int b = m_unicodeOnly ? -1 : windows1252Byte(c);
        if (b >= 0x80) {
            *out++ = '\\';
            *out++ = '\'';
            *out++ = kDigits[b >> 4];
            *out++ = kDigits[b & 15];
            column += 4;
            delimit = false;
            continue;
        }
        int v = c > 0x7fff ? int(c) - 0x10000 : int(c);
        *out++ = '\\';
        *out++ = 'u';
        char buf[8];
        char* p = buf + sizeof buf;
        const bool negative = v < 0;
        unsigned int u = negative ? unsigned(-v) : unsigned(v);
        do {
            *--p = char('0' + u % 10);
            u /= 10;
        } while (u);
        if (negative)
            *--p = '-';
        const int n = int(buf + sizeof buf - p);
        std::memcpy(out, p, size_t(n));
        out += n;
        *out++ = '?';
        column += n + 3;
        delimit = false;
    }
    m_size += out - start;
    m_column = column;
    m_delimit = delimit;
}

void RtfOutput::symbolText(QStringView text, int plainFont)
{
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        const int b = symbolByte(c);
        if (b < 0 && symbolCharacter(c) == c) {
            // Tabs, line breaks, and characters the reader takes as they are
            // (as \uN: a Windows-1252 byte would be a glyph number).
            const bool unicodeOnly = std::exchange(m_unicodeOnly, true);
            RtfOutput::text(QStringView(&qc, 1));
            m_unicodeOnly = unicodeOnly;
        } else if (b >= 0 && b < 0x7f && b != '\\' && b != '{' && b != '}') {
            // (Escaped, a backslash or brace reads as itself, not as the glyph.)
            const char ascii = char(b);
            RtfOutput::text(QString(QLatin1Char(ascii)));
        } else if (b >= 0) {
            breakIfLong();
            char* out = room(4);
            out[0] = '\\';
            out[1] = '\'';
            out[2] = kDigits[b >> 4];
            out[3] = kDigits[b & 15];
            m_size += 4;
            m_column += 4;
            m_delimit = false;
        } else {
            open();
            word("f", plainFont);
            const bool unicodeOnly = std::exchange(m_unicodeOnly, true);
            RtfOutput::text(QStringView(&qc, 1));
            m_unicodeOnly = unicodeOnly;
            close();
        }
    }
}

void RtfOutput::hex(QByteArrayView bytes)
{
    // Ends a control word just before, which the first digits could otherwise extend.
    newline();
    // Two digits per byte and a line end per 64 bytes: 130 bytes write 262 of the 264 reserved.
    char* out = room(bytes.size() * 2 + bytes.size() / 64 + 2);
    char* const start = out;
    int onLine = 0;
    for (char ch : bytes) {
        // Plain char may be signed, and a negative value would index outside kDigits.
        const auto b = static_cast<unsigned char>(ch);
        *out++ = kDigits[b >> 4];
        *out++ = kDigits[b & 15];
        if (++onLine == 64) {
            *out++ = '\n';
            onLine = 0;
        }
    }
    m_size += out - start;
    m_column = onLine * 2;
    m_delimit = false;
    newline();
}

} // namespace orvane::rtf
