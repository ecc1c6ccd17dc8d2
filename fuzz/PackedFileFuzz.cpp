// The installer's packed data file reader on any bytes. Every record it takes lies
// inside the input, and the records written back in the file's own form read back
// as the same records: names and contents are taken byte for byte.

#include "FuzzSupport.h"

#include "FileImpacchettato.h"

#include <QByteArray>

#include <cstdint>

namespace {

QByteArray packed(const orvane::FileImpacchettato& file)
{
    QByteArray out;
    for (const auto& record : file.record)
        out +=
            "<StartFileContents>" + record.nome + "</EndFileName>" + record.contenuto + "</EndFileContents>";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orvane::fuzz::startCore(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const orvane::FileImpacchettato file = orvane::LeggiFileImpacchettato(input);

    qsizetype taken = 0;
    for (const auto& record : file.record) {
        FUZZ_CHECK(input.contains(record.nome + "</EndFileName>" + record.contenuto + "</EndFileContents>"));
        taken += record.nome.size() + record.contenuto.size();
    }
    FUZZ_CHECK(taken <= input.size());

    const orvane::FileImpacchettato again = orvane::LeggiFileImpacchettato(packed(file));
    FUZZ_CHECK(!again.incompleto);
    FUZZ_CHECK(again.record.size() == file.record.size());
    for (qsizetype i = 0; i < file.record.size(); ++i) {
        FUZZ_CHECK(again.record[i].nome == file.record[i].nome);
        FUZZ_CHECK(again.record[i].contenuto == file.record[i].contenuto);
    }
    return 0;
}
