/*
 * Splits a block of bytes into name and contents records by searching forward for three text
 * markers. A position moves past each finished record, so no byte is read as part of two records,
 * and records with equal names are all kept, in order.
 */
#include "FileImpacchettato.h"

namespace orvane {

FileImpacchettato LeggiFileImpacchettato(QByteArrayView byte)
{
    static constexpr QByteArrayView inizio("<StartFileContents>");
    static constexpr QByteArrayView fineNome("</EndFileName>");
    static constexpr QByteArrayView fineContenuto("</EndFileContents>");

    FileImpacchettato risultato;
    qsizetype pos = 0;
    while (true) {
        const qsizetype start = byte.indexOf(inizio, pos);
        if (start < 0)
            break;
        const qsizetype nomeDa = start + inizio.size();
        const qsizetype nomeA = byte.indexOf(fineNome, nomeDa);
        if (nomeA < 0) {
            risultato.incompleto = true;
            break;
        }
        // With a record at 0 named "a.txt" and holding "hi", the name starts at 19 and ends at 24,
        // the contents run from 38 to 40, and the next search starts at 58.
        const qsizetype contenutoDa = nomeA + fineNome.size();
        const qsizetype contenutoA = byte.indexOf(fineContenuto, contenutoDa);
        if (contenutoA < 0) {
            risultato.incompleto = true;
            break;
        }
        risultato.record.append({byte.sliced(nomeDa, nomeA - nomeDa).toByteArray(),
                                 byte.sliced(contenutoDa, contenutoA - contenutoDa).toByteArray()});
        pos = contenutoA + fineContenuto.size();
    }
    return risultato;
}

} // namespace orvane
