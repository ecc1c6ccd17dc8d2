#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace orvane {

// A packed data file is records with no header, lengths or checksum:
//   "<StartFileContents>" name "</EndFileName>" contents "</EndFileContents>"
// Bytes before the first start marker and between records are ignored. Name and
// contents are taken byte for byte, zero bytes included; there is no escaping, so
// contents cannot hold the end marker.
struct RecordImpacchettato
{
    QByteArray nome;
    QByteArray contenuto;
};

struct FileImpacchettato
{
    QList<RecordImpacchettato> record;
    // A start marker was found whose name or contents marker is missing: that last
    // record has no known end and is not taken.
    bool incompleto = false;
};

// Pure over the bytes: no file, no Qt state, so a fuzzer can call it on anything.
FileImpacchettato LeggiFileImpacchettato(QByteArrayView byte);

} // namespace orvane
