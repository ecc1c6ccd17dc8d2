// The measures read against the computed risk: grouping and order, the sources that lack a
// measure and the warning that names them. With every factor value 1.0, F is 1, so P = C and
// R = C x D: the expected values below follow from the matrix by hand.
#include "ProgrammaMisure.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

// A source to be marked applicable in a test record. D and C use the 1 to 4 scale that appears in
// the expected texts, not the zero-based one the record stores.
struct Fonte
{
    int indice;
    int D, C;
};

// Builds an assessment where just the listed sources apply and every factor value is 1.0. Entry
// {3, 4, 4} marks source 3 and stores selection 3 in both its lists, which gives P 4 and R 16.
AssessmentData Record(const std::vector<Fonte>& fonti)
{
    AssessmentData d;
    for (double& f : d.F_Value)
        f = 1.0;
    for (const Fonte& s : fonti) {
        d.FDR_Check[s.indice] = 1;
        // Selections are stored zero-based, so D 4 becomes 3.
        d.FDR_D_Sel[s.indice] = s.D - 1;
        d.FDR_C_Sel[s.indice] = s.C - 1;
    }
    return d;
}

// Builds a measure from the fields the grouping depends on. Without a date it has an empty
// deadline, and without a state it counts as planned. The tests recognise measures by id alone, so
// ids must differ within a case.
Misura M(int id, int fdr, std::string scadenza = {}, int stato = StatoMisura::Programmata)
{
    Misura m;
    m.id = id;
    m.idQuestionario = 7;
    m.fdr = fdr;
    m.Descrizione = "misura " + std::to_string(id);
    m.Stato = stato;
    m.Scadenza = std::move(scadenza);
    return m;
}

// Reduces a group to its ids in their present order, so one comparison checks both which measures
// it holds and how they are sorted.
std::vector<int> Ids(const GruppoMisure& g)
{
    std::vector<int> ids;
    for (const Misura& m : g.misure)
        ids.push_back(m.id);
    return ids;
}

TEST(RaggruppaMisure, RoleFirstThenSourcesByRiskThenSourcesThatNoLongerApply)
{
    // Source 0: D2 C2, R 4 Medio. Source 3: D4 C4, R 16 Inaccettabile. Source 6: D3 C3, R 9 Alto.
    AssessmentData d = Record({{0, 2, 2}, {3, 4, 4}, {6, 3, 3}});
    // With D 4 and C 4 this source would reach R 16 if it applied. Its group is still expected
    // with R 0 and class -1.
    d.FDR_D_Sel[8] = d.FDR_C_Sel[8] = 3; // rated, but not applicable
    d.MaxRisk = 0.0;                     // the groups show the computed risk, not a stored value
    // Measures 1, 3 and 5 share source 3 and are given out of date order: the expected 5, 1, 3
    // puts the earliest deadline first and the undated one last. Measure 6 names source 42, which
    // does not exist, so it falls back to the role's group.
    const std::vector<Misura> misure{M(1, 3, "2027-01-10"), M(2, FdrMansione), M(3, 3), M(4, 8),
                                     M(5, 3, "2026-05-01"), M(6, 42)};

    const std::vector<GruppoMisure> gruppi = RaggruppaMisure(d, misure);
    ASSERT_EQ(gruppi.size(), 5u);
    struct Atteso
    {
        int fdr;
        bool applicabile;
        double R;
        int classe;
        std::vector<int> ids;
    };
    // The role carries the highest R of the applicable sources. Sources 6 and 0 get a group even
    // with no measures, while source 8 appears only because measure 4 refers to it.
    const Atteso attesi[] = {
        {FdrMansione, true, 16.0, RiskClass::Inaccettabile, {2, 6}},
        {3, true, 16.0, RiskClass::Inaccettabile, {5, 1, 3}},
        {6, true, 9.0, RiskClass::Alto, {}},
        {0, true, 4.0, RiskClass::Medio, {}},
        {8, false, 0.0, -1, {4}},
    };
    for (std::size_t i = 0; i < gruppi.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gruppi[i].fdr, attesi[i].fdr);
        EXPECT_EQ(gruppi[i].applicabile, attesi[i].applicabile);
        EXPECT_DOUBLE_EQ(gruppi[i].R, attesi[i].R);
        EXPECT_EQ(gruppi[i].classe, attesi[i].classe);
        EXPECT_EQ(Ids(gruppi[i]), attesi[i].ids);
    }
}

TEST(RaggruppaMisure, EqualRiskKeepsSourceOrderAndNoSourceGivesOnlyTheRole)
{
    // Both sources have R 4, from 2 x 2 and from 1 x 4. They are passed as 2 then 1, so the
    // expected order can only come from the index.
    const std::vector<GruppoMisure> pari = RaggruppaMisure(Record({{2, 2, 2}, {1, 1, 4}}), {});
    ASSERT_EQ(pari.size(), 3u);
    EXPECT_EQ(pari[1].fdr, 1);
    EXPECT_EQ(pari[2].fdr, 2);

    // With no applicable source the maximum is 0, hence Accettabile, and the role's group still
    // holds its measure.
    const std::vector<GruppoMisure> nessuna = RaggruppaMisure(Record({}), {M(1, FdrMansione)});
    ASSERT_EQ(nessuna.size(), 1u);
    EXPECT_EQ(nessuna[0].classe, RiskClass::Accettabile);
    EXPECT_EQ(Ids(nessuna[0]), std::vector<int>{1});
}

TEST(FontiSenzaMisure, OnlyApplicableSourcesOfClassAltoOrInaccettabileWithoutAMeasureOfTheirOwn)
{
    // Source 3 Inaccettabile (R 16), 6 Alto (R 9), 0 Medio (R 4); 8 would be Inaccettabile but
    // does not apply.
    AssessmentData d = Record({{0, 2, 2}, {6, 3, 3}, {3, 4, 4}});
    d.FDR_D_Sel[8] = d.FDR_C_Sel[8] = 3;
    struct Caso
    {
        const char* nome;
        std::vector<Misura> misure;
        std::vector<int> attese;
    };
    // The last case puts measures on a Medio source and on one that does not apply, so sources 3
    // and 6 both stay uncovered.
    const Caso casi[] = {
        {"no measure at all", {}, {3, 6}},
        {"a measure of the whole role covers no source", {M(1, FdrMansione)}, {3, 6}},
        {"a planned measure covers its source", {M(1, 6)}, {3}},
        {"a completed measure covers its source too", {M(1, 3, {}, StatoMisura::Attuata)}, {6}},
        {"both covered", {M(1, 3), M(2, 6)}, {}},
        {"measures elsewhere change nothing", {M(1, 0), M(2, 8)}, {3, 6}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FontiSenzaMisure(d, c.misure), c.attese);
    }
}

TEST(AvvisoFontiSenzaMisure, NamesEachSourceWithItsClass)
{
    const AssessmentData una = Record({{2, 4, 3}, {0, 1, 1}}); // source 2: P 3, D 4 -> Inaccettabile
    EXPECT_EQ(AvvisoFontiSenzaMisure(una, {}),
              "Attenzione: nessuna misura di miglioramento è programmata per la fonte di rischio di classe "
              "Alto o Inaccettabile: Rifiuti - Sangue (Inaccettabile).");

    // Source 4 is listed first but has the lower R, so the text must name source 7 before it. Two
    // sources also call for the plural wording and a semicolon between the names.
    const AssessmentData due = Record({{4, 3, 3}, {7, 4, 4}}); // 7 Inaccettabile (16), 4 Alto (9)
    EXPECT_EQ(
        AvvisoFontiSenzaMisure(due, {}),
        "Attenzione: nessuna misura di miglioramento è programmata per le fonti di rischio di classe "
        "Alto o Inaccettabile: Superfici/oggetti contaminati - Tosse/aerosol e droplet (Inaccettabile); "
        "Pazienti - Altri liquidi corporei (Alto).");

    EXPECT_EQ(AvvisoFontiSenzaMisure(due, {M(1, 4), M(2, 7)}), "");
    EXPECT_EQ(AvvisoFontiSenzaMisure(Record({{0, 2, 2}}), {}), "") << "Medio asks for no warning";
}

TEST(NomiMisure, LabelsOfStoredValuesAndOfValuesThatAreNone)
{
    // The whole role has a label of its own, apart from sources 0 to 8. Values outside the known
    // ones give an empty text rather than a read past the names.
    EXPECT_EQ(NomeFonteMisura(FdrMansione), "Intera mansione");
    EXPECT_EQ(NomeFonteMisura(0), "Pazienti - Sangue");
    EXPECT_EQ(NomeFonteMisura(8), "Impianto aeraulico - Aerosol");
    EXPECT_EQ(NomeFonteMisura(9), "");
    EXPECT_EQ(NomeFonteMisura(-2), "");
    EXPECT_EQ(NomeTipoMisura(TipoMisura::SorveglianzaSanitaria), "Sorveglianza sanitaria");
    EXPECT_EQ(NomeTipoMisura(6), "");
    EXPECT_EQ(NomeStatoMisura(StatoMisura::Attuata), "Attuata");
    EXPECT_EQ(NomeStatoMisura(-1), "");
}

TEST(DataItaliana, IsoDatesTurnedAndAnythingElseKept)
{
    // Only a full yyyy-mm-dd date is turned round. A missing zero, other separators, a letter
    // among the digits or one extra character each leave the text exactly as it was.
    const std::pair<std::string, std::string> casi[] = {
        {"2026-03-05", "05/03/2026"},   {"1999-12-31", "31/12/1999"}, {"", ""},
        {"2026-3-5", "2026-3-5"},       {"2026/03/05", "2026/03/05"}, {"20a6-03-05", "20a6-03-05"},
        {"2026-03-051", "2026-03-051"},
    };
    for (const auto& [iso, atteso] : casi)
        EXPECT_EQ(DataItaliana(iso), atteso) << iso;
}

} // namespace
} // namespace orvane
