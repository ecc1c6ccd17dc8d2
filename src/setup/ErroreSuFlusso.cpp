/*
 * Prints a failure message in the local 8-bit encoding and flushes the stream before returning.
 */
#include "ErroreSuFlusso.h"

namespace orvane {

void ScriviErrore(std::FILE* flusso, const QString& testo, const QString& titolo)
{
    const QString riga = titolo.isEmpty() ? testo : titolo + QStringLiteral(": ") + testo;
    std::fputs(qPrintable(riga + QLatin1Char('\n')), flusso);
    std::fflush(flusso);
}

} // namespace orvane
