/*
 * Shortens text by characters, not UTF-16 units.
 */
#include "Testi.h"

namespace orvane {

QString TagliaCaratteri(const QString& testo, int massimo)
{
    if (massimo <= 0)
        return QString();
    if (testo.size() <= massimo)
        return testo;
    qsizetype unita = 0;
    for (int caratteri = 0; caratteri < massimo && unita < testo.size(); ++caratteri) {
        const bool coppia =
            testo[unita].isHighSurrogate() && unita + 1 < testo.size() && testo[unita + 1].isLowSurrogate();
        // With massimo 2, a letter followed by a surrogate pair gives 1, then 3 units.
        unita += coppia ? 2 : 1;
    }
    return testo.left(unita);
}

} // namespace orvane
