/*
 * Compares and sorts tree labels.
 */
#include "VociAlbero.h"

#include <algorithm>

namespace orvane {

bool PrimaNellAlbero(const QString& a, const QString& b)
{
    if (const int c = a.compare(b, Qt::CaseInsensitive))
        return c < 0;
    // Reached when only case differs: "Alfa" comes before "alfa", since A is 65 and a is 97.
    return a.compare(b, Qt::CaseSensitive) < 0;
}

void OrdinaComeAlbero(QList<VoceAlbero>& voci)
{
    std::stable_sort(voci.begin(), voci.end(), [](const VoceAlbero& a, const VoceAlbero& b) {
        return PrimaNellAlbero(a.etichetta, b.etichetta);
    });
}

} // namespace orvane
