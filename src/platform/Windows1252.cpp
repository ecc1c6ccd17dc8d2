/*
 * Converts between single bytes and UTF-16 text through one table of the upper 128 characters:
 * decoding indexes it directly, encoding searches its first 32 entries backwards. DecodificaTesto
 * tries strict UTF-8 and falls back to the table, which cannot fail because each byte from 0x80 up
 * has an entry. No state is kept between calls.
 */
#include "Windows1252.h"

#include <QStringDecoder>

namespace orvane {

namespace {

// Bytes 0x80-0xFF. The row 0x80-0x9F is the Windows one; from 0xA0 on it is Latin-1.
constexpr char16_t kTabella[128] = {
    // 0x80
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    // 0x90
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
    // 0xA0
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, //
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, //
    // 0xB0
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, //
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, //
    // 0xC0
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, //
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, //
    // 0xD0
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, //
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, //
    // 0xE0
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, //
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, //
    // 0xF0
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, //
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, //
};

} // namespace

int byteWindows1252(char32_t c)
{
    if (c < 0x80)
        return int(c);
    if (c >= 0xA0 && c <= 0xFF)
        return int(c);
    // Only this row differs from the byte values, so 32 entries are enough to search: U+2019 is at
    // index 18 and gives 0x80 + 18 = 0x92.
    for (int i = 0; i < 32; ++i) {
        if (kTabella[i] == c)
            return 0x80 + i;
    }
    return -1;
}

const char16_t* tabellaWindows1252()
{
    return kTabella;
}

QString DaWindows1252(QByteArrayView byte)
{
    // One byte gives exactly one UTF-16 unit, so the loop overwrites the whole uninitialized
    // string.
    QString testo(byte.size(), Qt::Uninitialized);
    QChar* out = testo.data();
    for (qsizetype i = 0; i < byte.size(); ++i) {
        const auto b = static_cast<unsigned char>(byte[i]);
        out[i] = QChar(b < 0x80 ? char16_t(b) : kTabella[b - 0x80]);
    }
    return testo;
}

QByteArray AWindows1252(QStringView testo, bool* tuttoRappresentabile)
{
    QByteArray byte;
    byte.reserve(testo.size());
    bool tutto = true;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        int b = -1;
        // A lone surrogate matches neither branch and keeps b at -1, so it too becomes one '?'. An
        // "a", a surrogate pair and a "b" give the three bytes "a?b".
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate())
            ++i; // one character outside the BMP: one '?'
        else if (!c.isSurrogate())
            b = byteWindows1252(c.unicode());
        if (b < 0) {
            tutto = false;
            b = '?';
        }
        byte.append(static_cast<char>(b));
    }
    if (tuttoRappresentabile)
        *tuttoRappresentabile = tutto;
    return byte;
}

bool UTF8Valido(QByteArrayView byte)
{
    // Stateless makes a sequence cut off at the end an error instead of a wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // decode() is lazy: the conversion runs when its result becomes a QString, so hasError() means
    // something only after this line.
    QString scarto = decoder.decode(byte);
    Q_UNUSED(scarto);
    return !decoder.hasError();
}

QString DecodificaTesto(QByteArrayView byte)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString testo = decoder.decode(byte);
    if (!decoder.hasError())
        return testo;
    // The lone byte 0xE8 is not valid UTF-8 and is read here as "è"; 0xC3 0xA8 has already
    // returned above as the same letter.
    return DaWindows1252(byte);
}

} // namespace orvane
