#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <map>
#include <memory>

namespace orvane::rtf {

// The Windows code page that an \fcharset value stands for; 0 when the charset
// names none (DEFAULT_CHARSET), so the document's \ansicpg applies.
int codePageForCharset(int charset);

// The code page number of the Symbol font's own encoding (as Windows numbers it).
constexpr int kSymbolCodePage = 42;

// A character of the Symbol font, by byte or as the private-use character
// U+F0xx that stands for that byte, in Unicode; other characters as they are.
char16_t symbolCharacter(char16_t c);

// The byte of the Symbol font that reads as `c` (symbolCharacter), or -1 when
// the font has none: such a character must be written in another font.
int symbolByte(char16_t c);

// True for the family the reader reads in the Symbol font's encoding.
bool isSymbolFamily(QStringView family);

// Decodes the bytes of one Windows (or Mac/DOS) code page. Single-byte pages go
// through a table of 256 entries, the rest through the ICU converters that Qt
// uses for the encoding names.
class CodePage
{
public:
    explicit CodePage(int number);

    int number() const { return m_number; }
    bool singleByte() const { return m_singleByte; }
    char16_t map(unsigned char byte) const { return m_table[byte]; }
    // Decodes a run of bytes of a multi-byte page (a lead byte at the end that
    // lacks its trail byte becomes U+FFFD).
    void decode(QByteArrayView bytes, QString& out) const;

private:
    int m_number;
    bool m_singleByte = true;
    QByteArray m_icuName;
    std::array<char16_t, 256> m_table{};
};

// One reader's code pages, made when first asked for. Unknown numbers fall back
// to Windows-1252, the document default.
class CodePages
{
public:
    const CodePage& get(int number);

private:
    std::map<int, std::unique_ptr<CodePage>> m_pages;
};

// The Windows-1252 byte for a character, or -1 when the page has none.
int windows1252Byte(char16_t c);

} // namespace orvane::rtf
