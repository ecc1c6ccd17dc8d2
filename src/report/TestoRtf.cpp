#include "TestoRtf.h"

#include "Windows1252.h"

namespace orvane {

namespace {

void AggiungiEsadecimale(QByteArray& rtf, unsigned char byte)
{
    static const char cifre[] = "0123456789abcdef";
    rtf += "\\'";
    rtf += cifre[byte >> 4];
    rtf += cifre[byte & 0x0f];
}

void AggiungiUnicode(QByteArray& rtf, QStringView unita)
{
    for (const QChar c : unita) {
        rtf += "\\u";
        // The number is a signed 16-bit one: U+FB01 is 64257 and goes out as -1279.
        rtf += QByteArray::number(static_cast<qint16>(c.unicode()));
        rtf += '?';
    }
}

} // namespace

QByteArray TestoRtf(QStringView testo)
{
    QByteArray rtf;
    rtf.reserve(testo.size() + testo.size() / 8);
    qsizetype senzaPause = 0; // characters since the last blank or line break
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029') {
            senzaPause = 0;
        } else if (++senzaPause > ParolaMassima) {
            // Laying out a word longer than a line takes time that grows with the square of its
            // length: a text from a restored file can hold one of any length.
            rtf += "\\u8203?";
            senzaPause = 1;
        }
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            rtf += '\\';
            rtf += char(c);
            continue;
        case u'\r':
            if (i + 1 < testo.size() && testo[i + 1] == u'\n')
                ++i;
            [[fallthrough]];
        case u'\n':
        case u'\u2028':
        case u'\u2029':
            rtf += "\\line ";
            continue;
        case u'\t':
            rtf += "\\tab ";
            continue;
        default:
            break;
        }
        if (c >= 0x20 && c < 0x7f) {
            rtf += char(c);
            continue;
        }
        // A surrogate pair is one character: it has no byte in the code page.
        const qsizetype lunghezza =
            QChar::isHighSurrogate(c) && i + 1 < testo.size() && QChar::isLowSurrogate(testo[i + 1].unicode())
                ? 2
                : 1;
        const QStringView carattere = testo.mid(i, lunghezza);
        i += lunghezza - 1;
        bool rappresentabile = false;
        const QByteArray byte = AWindows1252(carattere, &rappresentabile);
        if (rappresentabile && byte.size() == 1 && static_cast<unsigned char>(byte[0]) >= 0x80)
            AggiungiEsadecimale(rtf, static_cast<unsigned char>(byte[0]));
        else
            AggiungiUnicode(rtf, carattere);
    }
    return rtf;
}

} // namespace orvane
