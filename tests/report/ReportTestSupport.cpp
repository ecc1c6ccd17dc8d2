/*
 * Builds a temporary archive for the report tests and fills it through the same operations the
 * program uses, so the reports read records with a realistic history. Collections and agents come
 * first, since an assessment is saved with the id of its collection and its links hold agent ids.
 * Every operation gets a callback that appends to one shared list, from which a test can check
 * that the store had nothing to report. A failed step marks the test as failed, but the helpers
 * still return an id.
 */
#include "ReportTestSupport.h"

#include "Agenti.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvane::test {

ArchivioReport::ArchivioReport() : m_db(m_cartella.databasePath()), m_percorsoCartella(m_cartella.path()) {}

bool ArchivioReport::valido() const
{
    return m_cartella.isValid() && QFile::exists(m_db);
}

Segnalatore ArchivioReport::segnalatore()
{
    // The callback holds a pointer to this object, so it must not be called after the archive is
    // destroyed.
    return [this](const Segnalazione& s) { m_segnalazioni.append(s); };
}

int ArchivioReport::raccolta(const QString& nome)
{
    EXPECT_EQ(
        CreaNuovaRaccolta(segnalatore(), m_db, QStringLiteral("RaccoltaCompilata 1/1/2024-9:0"), 1, nome), 0);
    for (const VoceAlbero& v : ElencaRaccolte(segnalatore(), m_db).voci) {
        // Creation gives back no id here, so the collection is found by the end of its label. The
        // first match wins, so a test needs different names for its collections.
        if (v.etichetta.endsWith(QStringLiteral(" | ") + nome))
            return v.id;
    }
    ADD_FAILURE() << "collection not created";
    return 0;
}

int ArchivioReport::agente(const QString& nome, int tipo, int danno, const QString& note)
{
    int id = 0;
    EXPECT_EQ(CreaNuovoAgenteBiologico(segnalatore(), m_db, nome, tipo, danno, note, &id), 0);
    // Starts from 0, so a call that succeeds without filling in the id is noticed too.
    EXPECT_GT(id, 0);
    return id;
}

int ArchivioReport::valutazione(const AssessmentData& dati, int idRaccolta, const QList<Collegamento>& agenti,
                                const DatiValutazione* datiValutazione)
{
    // Agents are attached to the working id 0, as the wizard does; saving moves them.
    for (const Collegamento& c : agenti)
        EXPECT_EQ(SalvaLinkABPerFDRETipo(segnalatore(), m_db, c.tipo, c.fdr, c.idAgenti), 0);
    int id = 0;
    // The 0 is the working id under which the agents were just linked. Saving has to follow the
    // links, and the next assessment then starts with none of them.
    EXPECT_EQ(SalvaValutazione(segnalatore(), m_db, dati, 0, idRaccolta, &id, datiValutazione), 0);
    EXPECT_GT(id, 0);
    return id;
}

AssessmentData ValutazioneTipica()
{
    AssessmentData d;
    // Quotes, an en dash and an accented letter take the name through the encoding steps of
    // storage and RTF.
    d.Ambulatorio = "Ambulatorio di Medicina Generale \"San Rocco\" – Città di Castello";
    d.Mansione = "Infermiere professionale";
    d.Note = "Valutazione periodica; prelievi ematici due volte a settimana.";
    d.FDR_Check[0] = 1; // Pazienti - Sangue
    d.FDR_D_Sel[0] = 2;
    d.FDR_C_Sel[0] = 1;
    d.FDR_Check[1] = 1; // Strumenti - Sangue
    d.FDR_D_Sel[1] = 2;
    d.FDR_C_Sel[1] = 2;
    d.FDR_Check[6] = 1; // Pazienti - Tosse/aerosol e droplet
    d.FDR_D_Sel[6] = 1;
    d.FDR_C_Sel[6] = 2;
    d.F1_Sel = 1;
    d.F2_Sel = 2;
    for (int j = 0; j < NumeroRequisitiF3; ++j)
        d.F3_Check[j] = 1;
    d.F3_Sel[7] = 1; // one requirement missing of ten
    for (int j = 0; j < NumeroProcedureF4; ++j)
        d.F4_Check[j] = 1;
    d.F4_Sel[2] = 1;
    d.F4_Sel[5] = 2;
    d.F5_Check[0] = d.F5_Check[1] = d.F5_Check[3] = 1;
    d.F6_Sel = 1;
    // The factor values are written out here, not derived from the answers above. They add up to
    // 2.5, the sum used in the result below.
    d.F_Value[0] = 0.5;
    d.F_Value[1] = 1.0;
    d.F_Value[2] = 0.5;
    d.F_Value[3] = 0.0;
    d.F_Value[4] = 0.0;
    d.F_Value[5] = 0.5;
    // F = (2.5 + 1) / 7 = 0.5; the highest R is source 1: D 3, C 3, R 4.5, P 1.5, class Medio.
    d.MaxRisk = 4.5;
    d.RiskRange = RiskClass::Medio;
    return d;
}

} // namespace orvane::test
