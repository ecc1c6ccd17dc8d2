#pragma once

#include <QByteArray>
#include <QStringView>

namespace orvane::rtf {

// Bytes of an RTF file as they are written: control words, groups and escaped
// text, with line breaks between tokens so no line grows much beyond kLineLength
// (a line end between tokens means nothing to a reader).
class RtfOutput
{
public:
    static constexpr int kLineLength = 200;

    RtfOutput() = default;
    void reserve(qsizetype bytes) { m_out.resize(std::max(m_out.size(), bytes)); }

    void open();
    void close();
    // "\name" or "\nameN".
    void word(const char* name);
    void word(const char* name, int value);
    // Ready-made RTF, written as it is (it must not end in a control word that
    // the next text could lengthen).
    void raw(const char* rtf);
    void raw(QByteArrayView rtf);
    // Ready-made control words: the text after them is set off with a space.
    void words(QByteArrayView rtf)
    {
        if (rtf.isEmpty())
            return;
        raw(rtf);
        m_delimit = true;
    }
    // Text, escaped: ASCII as it is, Windows-1252 as \'hh, the rest as \uN?.
    void text(QStringView text);
    // Text in a font of another character set: a reader takes its \'hh bytes
    // in that font's code page, so all but ASCII goes out as \uN?.
    void setUnicodeOnly(bool on) { m_unicodeOnly = on; }
    // Text in the Symbol font, which a reader takes in that font's own encoding:
    // each character as the byte the font draws it with; one the font lacks in a
    // group of its own in `plainFont`, so that it reads back as itself.
    void symbolText(QStringView text, int plainFont);
    // Bytes as hexadecimal digits, broken into lines.
    void hex(QByteArrayView bytes);
    void newline();

    QByteArray take()
    {
        m_out.resize(m_size);
        m_size = 0;
        return std::move(m_out);
    }

private:
    // Room for n more bytes; returns where they go.
    char* room(qsizetype n)
    {
        if (m_size + n > m_out.size())
            m_out.resize(std::max<qsizetype>(m_out.size() * 2, m_size + n + 256));
        return m_out.data() + m_size;
    }
    void put(char c)
    {
        *room(1) = c;
        ++m_size;
        ++m_column;
    }
    void putNumber(int value);
    void breakIfLong()
    {
        if (m_column >= kLineLength)
            newline();
    }

    QByteArray m_out; // m_size bytes used
    qsizetype m_size = 0;
    int m_column = 0;
    bool m_delimit = false; // the last token was a control word a letter or digit could extend
    bool m_unicodeOnly = false;
};

} // namespace orvane::rtf
