/*
 * Fills a template by copying it to a device in pieces, behind a cursor that only moves forward.
 */
#include "CompilazioneReport.h"

#include <QIODevice>

namespace orvane {

namespace {

bool Scrivi(QIODevice& uscita, QByteArrayView byte)
{
    // A partial write counts as a failure.
    return byte.isEmpty() || uscita.write(byte.data(), byte.size()) == byte.size();
}

} // namespace

bool CompilaModello(QByteArrayView modello, const std::vector<Segnaposto>& segnaposto,
                    const std::function<QByteArray()>& elencoAgenti, QIODevice& uscita)
{
    qsizetype cursore = 0;
    QByteArray segno;
    for (const Segnaposto& s : segnaposto) {
        segno = '>' + s.nome + '<';
        const qsizetype dove = modello.indexOf(segno, cursore);
        if (dove < 0)
            continue;
        if (!Scrivi(uscita, modello.sliced(cursore, dove - cursore)))
            return false;
        const bool agenti = s.nome == NomeElencoAgenti;
        if (!Scrivi(uscita, agenti && elencoAgenti ? elencoAgenti() : s.valore))
            return false;
        // With "a>X<b" and the value "1", "a" and "1" are written and the cursor moves to 1 + 3 =
        // 4, leaving "b".
        cursore = dove + segno.size();
    }
    return Scrivi(uscita, modello.sliced(cursore));
}

} // namespace orvane
