// The report's placeholder scan on any template, with the values of any record.
//
// Input: the template, then NUL, Ambulatorio, NUL, Mansione, NUL, Note, NUL and
// bytes for the record's numbers. Checks: the values are plain ASCII RTF with
// no group of their own; a template whose placeholders stand for themselves
// comes out unchanged; an identity text escaped for the report reads back, in
// the RTF reader, as the text it was.

#include "FuzzSupport.h"

#include "CompilazioneReport.h"
#include "RiskComputation.h"
#include "Rtf.h"
#include "Segnaposto.h"
#include "TestoRtf.h"
#include "TextDump.h"

#include <QBuffer>
#include <QTextDocument>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Record numbers as bytes: small values either side of the valid ones.
class Numbers
{
public:
    explicit Numbers(QByteArrayView bytes) : m_bytes(bytes) {}
    int next()
    {
        const auto b = uint8_t(m_i < m_bytes.size() ? m_bytes[m_i] : 0);
        ++m_i;
        return int8_t(b);
    }
    double nextReal()
    {
        static const double values[] = {0.0,   0.5,    1.0,
                                        -1.0,  2.5,    std::numeric_limits<double>::quiet_NaN(),
                                        1e308, -1e308, std::numeric_limits<double>::infinity()};
        return values[size_t(next() & 0xff) % std::size(values)];
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_i = 0;
};

orvane::AssessmentData record(const QList<QByteArray>& parts)
{
    orvane::AssessmentData d;
    d.Ambulatorio = parts.value(1).toStdString();
    d.Mansione = parts.value(2).toStdString();
    d.Note = parts.value(3).toStdString();
    Numbers n(parts.value(4));
    for (int i = 0; i < orvane::NumeroFontiRischio; ++i) {
        d.FDR_Check[i] = n.next();
        d.FDR_D_Sel[i] = n.next();
        d.FDR_C_Sel[i] = n.next();
    }
    d.F1_Sel = n.next();
    d.F2_Sel = n.next();
    for (int i = 0; i < orvane::NumeroRequisitiF3; ++i) {
        d.F3_Check[i] = n.next();
        d.F3_Sel[i] = n.next();
    }
    for (int i = 0; i < orvane::NumeroProcedureF4; ++i) {
        d.F4_Check[i] = n.next();
        d.F4_Sel[i] = n.next();
    }
    for (int i = 0; i < orvane::NumeroDpiF5; ++i) {
        d.F5_Check[i] = n.next();
        d.F5_Sel[i] = n.next();
    }
    d.F6_Sel = n.next();
    for (double& f : d.F_Value)
        f = n.nextReal();
    d.MaxRisk = n.nextReal();
    d.RiskRange = n.next();
    return d;
}

// Plain ASCII, and every brace escaped: the value opens and closes no group. Line feeds
// pass: the tables a value holds break their source lines after each row and cell, and a
// reader skips them.
bool plainRtf(const QByteArray& v)
{
    for (qsizetype i = 0; i < v.size(); ++i) {
        const auto c = uint8_t(v[i]);
        if (c >= 0x80 || (c < 0x20 && c != '\n'))
            return false;
        if (c == '\\')
            ++i;
        else if (c == '{' || c == '}')
            return false;
    }
    return true;
}

// The text as the reader gives it back: line breaks as line ends, characters
// that are no text (controls, the object mark, non-characters) as the reader
// treats them.
QString asRead(const QString& typed)
{
    QString out;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const char16_t c = typed[i].unicode();
        if (c == u'\r' && i + 1 < typed.size() && typed[i + 1] == u'\n')
            continue;
        if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029)
            out += u'\n';
        else if (c < 0x20 && c != u'\t')
            continue;
        else if (c == 0xfffc || c == 0xfdd0 || c == 0xfdd1 || c == 0xfffe || c == 0xffff)
            out += QChar(0xfffd);
        else
            out += QChar(c);
    }
    return out;
}

void checkEscaped(const std::string& utf8)
{
    const QString typed = QString::fromStdString(utf8);
    const QByteArray escaped = orvane::TestoRtf(typed);
    FUZZ_CHECK(plainRtf(escaped));
    QTextDocument doc;
    FUZZ_CHECK(orvane::rtf::LeggiRtf("{\\rtf1\\ansi " + escaped + '}', &doc));
    // Less the zero-width spaces that break runs longer than a line.
    QString read = orvane::rtf::textLines(&doc).join(u'\n');
    QString expected = asRead(typed);
    read.remove(QChar(0x200b));
    expected.remove(QChar(0x200b));
    FUZZ_CHECK(read == expected);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orvane::fuzz::startGui(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    const QByteArray modello = parts.value(0);
    const orvane::AssessmentData dati = record(parts);

    std::vector<orvane::Segnaposto> valori = orvane::ValoriSegnaposto(dati);
    for (const orvane::Segnaposto& s : valori)
        FUZZ_CHECK(plainRtf(s.valore));
    for (int fonte = 0; fonte < orvane::NumeroFontiRischio; ++fonte)
        (void)orvane::CalcolaFonteReport(dati, fonte);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    auto agenti = [] { return QByteArray("\\par agenti\\par"); };
    FUZZ_CHECK(orvane::CompilaModello(modello, valori, agenti, out));

    // Placeholders that stand for themselves: the template comes out as it was.
    for (orvane::Segnaposto& s : valori)
        s.valore = '>' + s.nome + '<';
    QBuffer same;
    same.open(QIODevice::WriteOnly);
    FUZZ_CHECK(orvane::CompilaModello(modello, valori, {}, same));
    FUZZ_CHECK(same.data() == modello);

    checkEscaped(dati.Ambulatorio);
    checkEscaped(dati.Mansione);
    checkEscaped(dati.Note);
    return 0;
}
