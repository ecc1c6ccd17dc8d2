// The RTF reader on any bytes, the writer on what was read, the reader again.
// What the writer gives back must be RTF that reads to the same text. (Not the
// same bytes on a second write: formats that garbage leaves half-defined, such
// as a font number the font table does not hold, settle on the first write.)
// Inserted into a paragraph, the input must leave the text around the cursor
// in place.

#include "FuzzSupport.h"

#include "Rtf.h"
#include "TextDump.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orvane::fuzz::startGui(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvane::rtf;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    QTextDocument first;
    if (!LeggiRtf(input, &first))
        return 0;
    const QByteArray written = ScriviRtf(&first);
    FUZZ_CHECK(SembraRtf(written));
    QTextDocument second;
    FUZZ_CHECK(LeggiRtf(written, &second));
    FUZZ_CHECK(textLines(&second) == textLines(&first));

    QTextDocument host;
    QTextCursor c(&host);
    c.insertText(QStringLiteral("ab"));
    c.setPosition(1);
    FUZZ_CHECK(InserisciRtf(input, c));
    const QString text = host.toPlainText();
    FUZZ_CHECK(text.startsWith(u'a') && text.endsWith(u'b'));
    return 0;
}
