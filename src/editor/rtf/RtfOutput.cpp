#include "RtfOutput.h"

#include "CodePage.h"

#include <cstdio>

namespace orvane::rtf {

void RtfOutput::breakIfLong()
{
    if (m_column >= kLineLength)
        newline();
}

void RtfOutput::newline()
{
    m_out.append('\n');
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

void RtfOutput::putNumber(int value)
{
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d", value);
    m_out.append(buf, n);
    m_column += n;
}

void RtfOutput::word(const char* name)
{
    breakIfLong();
    put('\\');
    while (*name)
        put(*name++);
    m_delimit = true;
}

void RtfOutput::word(const char* name, int value)
{
    word(name);
    putNumber(value);
}

void RtfOutput::raw(const char* rtf)
{
    breakIfLong();
    while (*rtf)
        put(*rtf++);
    m_delimit = false;
}

void RtfOutput::text(QStringView text)
{
    static const char digits[] = "0123456789abcdef";
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (m_column >= kLineLength && (c == u' ' || m_column >= kLineLength + 40))
            newline();
        if (c >= 0x20 && c < 0x7f) {
            if (m_delimit) {
                put(' ');
                m_delimit = false;
            }
            if (c == u'\\' || c == u'{' || c == u'}')
                put('\\');
            put(char(c));
            continue;
        }
        switch (c) {
        case u'\t':
            word("tab");
            continue;
        case 0x2028:
            word("line");
            continue;
        case 0x00a0:
            raw("\\~");
            continue;
        case 0x00ad:
            raw("\\-");
            continue;
        case 0x2011:
            raw("\\_");
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0xfffc)
            continue;
        const int b = windows1252Byte(c);
        if (b >= 0x80) {
            put('\\');
            put('\'');
            put(digits[b >> 4]);
            put(digits[b & 15]);
            m_delimit = false;
            continue;
        }
        put('\\');
        put('u');
        putNumber(c > 0x7fff ? int(c) - 0x10000 : int(c));
        put('?');
        m_delimit = false;
    }
}

void RtfOutput::hex(QByteArrayView bytes)
{
    static const char digits[] = "0123456789abcdef";
    newline();
    int onLine = 0;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        m_out.append(digits[b >> 4]);
        m_out.append(digits[b & 15]);
        if (++onLine == 64) {
            m_out.append('\n');
            onLine = 0;
        }
    }
    m_column = onLine * 2;
    m_delimit = false;
    newline();
}

} // namespace orvane::rtf
