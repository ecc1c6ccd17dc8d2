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

    RtfOutput() { m_out.reserve(1 << 16); }

    void open();
    void close();
    // "\name" or "\nameN".
    void word(const char* name);
    void word(const char* name, int value);
    // Ready-made RTF, written as it is (it must not end in a control word that
    // the next text could lengthen).
    void raw(const char* rtf);
    // Text, escaped: ASCII as it is, Windows-1252 as \'hh, the rest as \uN?.
    void text(QStringView text);
    // Bytes as hexadecimal digits, broken into lines.
    void hex(QByteArrayView bytes);
    void newline();

    QByteArray take() { return std::move(m_out); }
    qsizetype size() const { return m_out.size(); }

private:
    void breakIfLong();
    void put(char c)
    {
        m_out.append(c);
        ++m_column;
    }
    void putNumber(int value);

    QByteArray m_out;
    int m_column = 0;
    bool m_delimit = false; // the last token was a control word a letter or digit could extend
};

} // namespace orvane::rtf
