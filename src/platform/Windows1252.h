#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orvane {

// Windows-1252, the single-byte code page of the program's older files and database
// rows. Bytes 0x00-0x7F are ASCII, 0xA0-0xFF are Latin-1, 0x80-0x9F carry the Windows
// specials (0x80 "€", 0x85 "…", 0x92 "’" ...); the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters U+0081 etc.,
// as Windows itself maps them, so every byte string survives a round trip.

// The character of each byte 0x80-0xFF: tabellaWindows1252()[b - 0x80].
const char16_t* tabellaWindows1252();

// The byte of a character, or -1 when the code page has none.
int byteWindows1252(char32_t c);

QString DaWindows1252(QByteArrayView byte);

// Characters the code page cannot hold become '?' (one per character, also for a
// character outside the BMP); *tuttoRappresentabile says whether any did.
QByteArray AWindows1252(QStringView testo, bool* tuttoRappresentabile = nullptr);

// UTF-8 when the bytes are valid UTF-8 (so also plain ASCII), Windows-1252 otherwise.
// A UTF-8 byte order mark is kept as U+FEFF.
QString DecodificaTesto(QByteArrayView byte);

// True when the bytes are valid UTF-8.
bool UTF8Valido(QByteArrayView byte);

} // namespace orvane
