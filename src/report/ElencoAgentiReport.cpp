#include "ElencoAgentiReport.h"

#include "AgentiTesti.h"
#include "ElencoDegliAgenti.h"
#include "TestoRtf.h"

#include <algorithm>

namespace orvane {

QByteArray ElencoAgentiReport(const QList<AgenteCollegato>& agenti)
{
    QByteArray rtf;
    for (int fonte = 0; fonte < NumeroFontiRischio; ++fonte) {
        const int fdr = FdrCodeDi(fonte);
        const bool presente = std::any_of(agenti.begin(), agenti.end(),
                                          [fdr](const AgenteCollegato& a) { return a.fdr == fdr; });
        if (!presente)
            continue;
        rtf += " \\b ";
        rtf += EtichetteReportFonti[std::size_t(fonte)];
        rtf += " \\line ";
        rtf += " \\b0 ";
        for (int tipo = TipoAgente::Batteri; tipo <= TipoAgente::Funghi; ++tipo) {
            QString testo;
            for (const AgenteCollegato& a : agenti) {
                if (a.fdr == fdr && a.tipo == tipo)
                    testo += QStringLiteral(" - ") + a.nome + MarcaElencoAgente(a);
            }
            if (testo.isEmpty())
                continue;
            rtf += TestoRtf(IntestazioneTipoAgente(tipo) + testo);
            rtf += " \\line ";
        }
    }
    // After a blank line, the list the names come from.
    if (!rtf.isEmpty())
        rtf += " \\line " + TestoRtf(NotaElencoAgenti(agenti));
    return rtf;
}

} // namespace orvane
