/*
 * Puts numbers into statement text.
 */
#include "TestoSql.h"

namespace orvane {

QByteArray ConNumeri(const char* formato, std::initializer_list<qint64> numeri)
{
    QByteArray testo(formato);
    qsizetype da = 0;
    for (const qint64 n : numeri) {
        const qsizetype i = testo.indexOf("%d", da);
        // Numbers beyond the last mark are dropped.
        if (i < 0)
            break;
        const QByteArray cifre = QByteArray::number(n);
        testo.replace(i, 2, cifre);
        // The search resumes after the inserted digits; spare marks stay as text.
        da = i + cifre.size();
    }
    return testo;
}

} // namespace orvane
