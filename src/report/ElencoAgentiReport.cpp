#include "ElencoAgentiReport.h"

#include "Agenti.h"
#include "TestoRtf.h"

namespace orvane {

QByteArray ElencoAgentiReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario)
{
    QByteArray rtf;
    for (int fonte = 0; fonte < NumeroFontiRischio; ++fonte) {
        const int fdr = FdrCodeDi(fonte);
        if (ContaABPerFDR(segnala, databasePath, idQuestionario, fdr) <= 0)
            continue;
        rtf += " \\b ";
        rtf += EtichetteReportFonti[std::size_t(fonte)];
        rtf += " \\line ";
        rtf += " \\b0 ";
        for (int tipo = TipoAgente::Batteri; tipo <= TipoAgente::Funghi; ++tipo) {
            QString testo;
            if (TrovaABPerFDRETipo(segnala, databasePath, idQuestionario, fdr, tipo, testo) > 0) {
                rtf += TestoRtf(testo);
                rtf += " \\line ";
            }
        }
    }
    return rtf;
}

} // namespace orvane
