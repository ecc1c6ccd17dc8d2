/*
 * Finds a Qt resource archive, either at the end of a program file or in a file of its own, maps
 * it into memory and registers it. Both entry points only work out offset and length;
 * registraMappa does the rest.
 */
#include "CaricoSetup.h"

#include <QFile>
#include <QResource>

#include <memory>
#include <vector>

namespace orvane {

namespace {

constexpr qint64 DimensioneCoda = 24;

// Mapped files are kept open for the life of the process: the resource system
// reads the archive in place.
bool registraMappa(std::unique_ptr<QFile> file, qint64 inizio, qint64 dimensione)
{
    uchar* dati = file->map(inizio, dimensione);
    // On failure the file object is destroyed on return, which also removes the mapping.
    if (!dati || !QResource::registerResource(dati))
        return false;
    static std::vector<std::unique_ptr<QFile>> aperti;
    aperti.push_back(std::move(file));
    return true;
}

} // namespace

bool RegistraCarico(const QString& programma)
{
    auto file = std::make_unique<QFile>(programma);
    if (!file->open(QIODevice::ReadOnly) || file->size() < DimensioneCoda)
        return false;
    const qint64 dimensione = file->size();
    file->seek(dimensione - DimensioneCoda);
    const QByteArray coda = file->read(DimensioneCoda);
    if (coda.size() != DimensioneCoda || !coda.endsWith("ORVCARIC"))
        return false;
    bool ok = false;
    const qint64 inizio = coda.left(16).toLongLong(&ok, 16);
    // The archive must start after the first byte and before the trailer.
    if (!ok || inizio <= 0 || inizio >= dimensione - DimensioneCoda)
        return false;
    // For a file of 100000 bytes with offset 73728, the archive is 100000 - 24 - 73728 = 26248
    // bytes long.
    return registraMappa(std::move(file), inizio, dimensione - DimensioneCoda - inizio);
}

bool RegistraCaricoDaFile(const QString& archivio)
{
    auto file = std::make_unique<QFile>(archivio);
    if (!file->open(QIODevice::ReadOnly) || file->size() == 0)
        return false;
    const qint64 dimensione = file->size();
    return registraMappa(std::move(file), 0, dimensione);
}

} // namespace orvane
