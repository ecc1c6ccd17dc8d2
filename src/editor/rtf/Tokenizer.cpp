/*
 * Reads RTF bytes front to back, one token per call, with a single read position as the only state
 * that changes. Text in a token is a view into the input, so the input must outlive it. Raw data
 * after a \bin word has to be fetched with binary() before the next call of next(), which would
 * read those bytes as RTF. At the end of the input, further calls keep returning End.
 */
#include "Tokenizer.h"

#include <climits>

namespace orvane::rtf {

namespace {

inline bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Token Tokenizer::next()
{
    Token t;
    for (;;) {
        if (m_p >= m_end)
            return t;
        const char c = *m_p;
        if (c == '\r' || c == '\n') {
            ++m_p;
            continue;
        }
        if (c == '{') {
            ++m_p;
            t.kind = TokenKind::GroupOpen;
            return t;
        }
        if (c == '}') {
            ++m_p;
            t.kind = TokenKind::GroupClose;
            return t;
        }
        if (c != '\\') {
            const char* start = m_p;
            while (m_p < m_end) {
                const char d = *m_p;
                if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n')
                    break;
                ++m_p;
            }
            t.kind = TokenKind::Text;
            t.text = std::string_view(start, size_t(m_p - start));
            return t;
        }
        // A backslash.
        ++m_p;
        if (m_p >= m_end)
            return t;
        const char d = *m_p;
        if (isLetter(d)) {
            const char* start = m_p;
            while (m_p < m_end && isLetter(*m_p))
                ++m_p;
            t.kind = TokenKind::Word;
            t.text = std::string_view(start, size_t(m_p - start));
            // A minus sign belongs to the number only when a digit follows: \li-720 has the
            // parameter -720, while \li-x leaves "-x" as text.
            if (m_p < m_end && (isDigit(*m_p) || (*m_p == '-' && m_p + 1 < m_end && isDigit(m_p[1])))) {
                const bool negative = *m_p == '-';
                if (negative)
                    ++m_p;
                long long value = 0;
                while (m_p < m_end && isDigit(*m_p)) {
                    // Growth stops once the value passes INT_MAX, so it stays far inside long
                    // long; the remaining digits are still consumed and do not turn into text.
                    if (value <= INT_MAX)
                        value = value * 10 + (*m_p - '0');
                    ++m_p;
                }
                if (negative)
                    value = -value;
                if (value > INT_MAX)
                    value = INT_MAX;
                if (value < INT_MIN)
                    value = INT_MIN;
                t.param = int(value);
                t.hasParam = true;
            }
            // One space ends the word and is part of it; a second space is text.
            if (m_p < m_end && *m_p == ' ')
                ++m_p;
            return t;
        }
        if (d == '\'') {
            // Both digits are checked against the end of the input before they are read. \'e9
            // gives 14 * 16 + 9 = 233.
            const int hi = m_p + 1 < m_end ? hexValue(m_p[1]) : -1;
            const int lo = m_p + 2 < m_end ? hexValue(m_p[2]) : -1;
            if (hi >= 0 && lo >= 0) {
                m_p += 3;
                t.kind = TokenKind::Hex;
                t.byte = static_cast<unsigned char>(hi * 16 + lo);
                return t;
            }
            // A broken escape: drop the quote and read on.
            ++m_p;
            continue;
        }
        ++m_p;
        t.kind = TokenKind::Symbol;
        // After an escaped CR LF, the LF is left over and dropped as an ordinary line end.
        t.byte = static_cast<unsigned char>(d == '\r' ? '\n' : d);
        return t;
    }
}

std::string_view Tokenizer::binary(int n)
{
    // A zero or negative count leaves the read position where it is.
    if (n <= 0)
        return {};
    const qsizetype left = m_end - m_p;
    const qsizetype take = n < left ? n : left;
    std::string_view bytes(m_p, size_t(take));
    m_p += take;
    return bytes;
}

} // namespace orvane::rtf
