#pragma once

#include <QByteArrayView>

#include <string_view>

namespace orvane::rtf {

enum class TokenKind
{
    End,
    GroupOpen,
    GroupClose,
    Word,   // \letters, with an optional number
    Symbol, // \ followed by one other character
    Hex,    // \'hh
    Text,   // a run of plain bytes
};

struct Token
{
    TokenKind kind = TokenKind::End;
    std::string_view text; // the control word's letters, or the bytes of a text run
    int param = 0;
    bool hasParam = false;
    unsigned char byte = 0; // Symbol: the character; Hex: the byte
};

// Splits RTF into tokens. Line ends are dropped (they carry no meaning unless
// escaped, and then they come out as the Symbol '\n'); numbers saturate at the
// limits of int, so a run of digits cannot overflow.
class Tokenizer
{
public:
    explicit Tokenizer(QByteArrayView input)
        : m_p(input.data()), m_begin(input.data()), m_end(input.data() + input.size())
    {}

    Token next();
    // The n bytes after \binN (fewer at the end of the input).
    std::string_view binary(int n);
    qsizetype offset() const { return m_p - m_begin; }

private:
    const char* m_p;
    const char* m_begin;
    const char* m_end;
};

} // namespace orvane::rtf
