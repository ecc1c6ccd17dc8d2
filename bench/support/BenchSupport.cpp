/*
 * Prepares what benchmarks work on: a private copy of the shipped database, a sample assessment
 * and a collection to save it into. The copy comes first, as its path is the database the
 * collection is created in.
 */
#include "BenchSupport.h"

#include "Raccolte.h"

#include <QFile>

#include <string>

namespace orvane::bench {

CopiaDatabase::CopiaDatabase()
{
    const QString destinazione = m_dir.filePath(QStringLiteral("orvanedb.db"));
    if (m_dir.isValid() && QFile::copy(QStringLiteral(ORVANE_SHIPPED_DB), destinazione)) {
        // QFile::copy carries the source's permissions over, so a read-only shipped file would
        // give a copy that cannot be written.
        QFile::setPermissions(destinazione, QFile::ReadOwner | QFile::WriteOwner);
        m_percorso = destinazione;
    }
}

AssessmentData ValutazioneDiProva(int n)
{
    AssessmentData d;
    d.Ambulatorio = "Ambulatorio di Medicina Generale – Città di Castello";
    d.Mansione = "Infermiere professionale " + std::to_string(n);
    d.Note = "Prelievi ematici\ndue volte a settimana";
    for (int k = 0; k < NumeroFontiRischio; ++k) {
        d.FDR_Check[k] = 1;
        // n shifts the choice within 0 to 3: for k = 2, n = 1 gives 3 and n = 2 gives 0.
        d.FDR_D_Sel[k] = (k + n) % 4;
        d.FDR_C_Sel[k] = (k + 1) % 4;
    }
    for (int j = 0; j < NumeroRequisitiF3; ++j)
        d.F3_Check[j] = 1;
    for (int j = 0; j < NumeroProcedureF4; ++j)
        d.F4_Check[j] = 1;
    d.F_Value[0] = 0.5;
    d.F_Value[5] = 1.0;
    d.MaxRisk = 4.5;
    d.RiskRange = 2;
    return d;
}

int NuovaRaccoltaDiProva(const Segnalatore& segnala, const QString& database)
{
    CreaNuovaRaccolta(segnala, database, QStringLiteral("RaccoltaCompilata 1/1/2024-9:0"), 1,
                      QStringLiteral("B"));
    const ElencoVoci raccolte = ElencaRaccolte(segnala, database);
    // 0 means that no collection was listed.
    return raccolte.voci.isEmpty() ? 0 : raccolte.voci.first().id;
}

} // namespace orvane::bench
