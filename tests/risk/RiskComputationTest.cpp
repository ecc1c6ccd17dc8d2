// Rows, maximum risk and class of an assessment, and the classification matrix.
#include "RiskComputation.h"
#include "AssessmentData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace orvane {
namespace {

struct Fonte
{
    int indice;
    int D, C; // values 1-4 as the lists show them
};

AssessmentData Record(double valoreFattori, const std::vector<Fonte>& fonti)
{
    AssessmentData d;
    for (double& f : d.F_Value) {
        f = valoreFattori;
    }
    for (const Fonte& s : fonti) {
        d.FDR_Check[s.indice] = 1;
        d.FDR_D_Sel[s.indice] = s.D - 1;
        d.FDR_C_Sel[s.indice] = s.C - 1;
    }
    return d;
}

TEST(CalcolaRischio, NoApplicableSource)
{
    AssessmentData d = Record(1.0, {});
    d.FDR_D_Sel[0] = d.FDR_C_Sel[0] = 3; // rated but not applicable
    d.MaxRisk = 16.0;                    // left by an earlier run
    d.RiskRange = 4;
    EXPECT_TRUE(CalcolaRischio(d).empty());
    EXPECT_EQ(d.MaxRisk, 0.0);
    EXPECT_EQ(d.RiskRange, 0);
    EXPECT_EQ(FormattaRisultato(d.MaxRisk, d.RiskRange), "0.00  - Accettabile");
}

TEST(CalcolaRischio, AllFactorsFavourable)
{
    AssessmentData d = Record(0.0, {{5, 4, 4}});
    const std::vector<RiskRow> righe = CalcolaRischio(d);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].source, 5);
    EXPECT_EQ(righe[0].D, 4.0);
    EXPECT_EQ(righe[0].C, 4.0);
    EXPECT_DOUBLE_EQ(righe[0].P, 4.0 / 7.0);
    EXPECT_DOUBLE_EQ(righe[0].R, 16.0 / 7.0);
    EXPECT_EQ(d.MaxRisk, righe[0].R);
    EXPECT_EQ(d.RiskRange, 2);
    EXPECT_EQ(FormattaRisultato(d.MaxRisk, d.RiskRange), "2.29  - Medio");
}

TEST(CalcolaRischio, AllFactorsUnfavourable)
{
    AssessmentData d = Record(1.0, {{8, 4, 4}});
    const std::vector<RiskRow> righe = CalcolaRischio(d);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].P, 4.0);
    EXPECT_EQ(righe[0].R, 16.0);
    EXPECT_EQ(d.RiskRange, 4);
    EXPECT_EQ(FormattaRisultato(d.MaxRisk, d.RiskRange), "16.00  - Inaccettabile");
}

// Factor sum 2.5 makes F exactly 0.5, so P lands exactly on the band bounds.
TEST(CalcolaRischio, HalfFactorPutsPOnTheBandBounds)
{
    struct Caso
    {
        int D, C;
        double P;
        int classe;
    };
    const Caso casi[] = {
        {1, 1, 0.5, 0}, {2, 1, 0.5, 0}, {3, 1, 0.5, 1}, {4, 1, 0.5, 1},
        {1, 2, 1.0, 1}, {2, 2, 1.0, 1}, {3, 2, 1.0, 2}, {4, 2, 1.0, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << "D " << c.D << " C " << c.C);
        AssessmentData d = Record(0.0, {{0, c.D, c.C}});
        d.F_Value[0] = d.F_Value[2] = 1.0;
        d.F_Value[4] = 0.5;
        const std::vector<RiskRow> righe = CalcolaRischio(d);
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(righe[0].P, c.P);
        EXPECT_EQ(righe[0].R, c.D * c.P);
        EXPECT_EQ(d.RiskRange, c.classe);
    }
}

// The class is that of the source with the highest R (the first of equals), not the
// highest class and not a class of R itself.
TEST(CalcolaRischio, ClassComesFromTheSourceHoldingTheMaximum)
{
    struct Caso
    {
        const char* nome;
        std::vector<Fonte> fonti;
        int classe;
    };
    // With F = 1/7: D 2 C 2 has R 0.571 and class 0; D 4 C 1 has the same R and class 1;
    // D 3 C 1 has R 0.429 and class 1.
    const Caso casi[] = {
        {"higher R with lower class wins", {{0, 3, 1}, {4, 2, 2}}, 0},
        {"equal R: lower index decides (class 0 first)", {{1, 2, 2}, {6, 4, 1}}, 0},
        {"equal R: lower index decides (class 1 first)", {{1, 4, 1}, {6, 2, 2}}, 1},
        {"maximum in the middle", {{0, 1, 1}, {3, 4, 4}, {7, 2, 2}}, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        AssessmentData d = Record(0.0, c.fonti);
        const std::vector<RiskRow> righe = CalcolaRischio(d);
        ASSERT_EQ(righe.size(), c.fonti.size());
        double massimo = 0.0;
        for (std::size_t k = 0; k < righe.size(); ++k) {
            EXPECT_EQ(righe[k].source, c.fonti[k].indice);
            EXPECT_EQ(righe[k].D, c.fonti[k].D);
            EXPECT_EQ(righe[k].C, c.fonti[k].C);
            massimo = std::max(massimo, righe[k].R);
        }
        EXPECT_EQ(d.MaxRisk, massimo);
        EXPECT_EQ(d.RiskRange, c.classe);
    }
}

TEST(CalcolaRischio, RowsFollowSourceOrderAndSkipUncheckedSources)
{
    AssessmentData d = Record(0.5, {{8, 1, 2}, {2, 3, 3}, {0, 2, 4}});
    d.FDR_Check[5] = 2; // only 1 marks a source as applicable
    d.FDR_D_Sel[5] = d.FDR_C_Sel[5] = 3;
    const std::vector<RiskRow> righe = CalcolaRischio(d);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].source, 0);
    EXPECT_EQ(righe[1].source, 2);
    EXPECT_EQ(righe[2].source, 8);
    // F = (3.0 + 1.0) / 7
    EXPECT_DOUBLE_EQ(righe[1].P, 3.0 * 4.0 / 7.0);
    EXPECT_DOUBLE_EQ(righe[1].R, 9.0 * 4.0 / 7.0);
}

TEST(CalcolaRischio, ChangesOnlyMaxRiskAndRiskRange)
{
    AssessmentData d = Record(0.5, {{1, 4, 3}, {6, 2, 2}});
    d.F_Value[3] = 1.0;
    d.F1_Sel = 2; // answers that disagree with the factor values stay as they are
    d.F3_Check[4] = 1;
    d.F3_Sel[4] = 1;
    d.FDR_D_Sel[0] = 3;
    d.Mansione = "Medico";
    d.MaxRisk = -1.0;
    d.RiskRange = 9;
    AssessmentData atteso = d;
    CalcolaRischio(d);
    atteso.MaxRisk = d.MaxRisk;
    atteso.RiskRange = d.RiskRange;
    EXPECT_TRUE(d == atteso);
    EXPECT_GT(d.MaxRisk, 0.0);
}

// Upper bounds of the P bands are inclusive: each bound and the next double above it.
TEST(ClassificaRischio, MatrixCellsAndBounds)
{
    const int matrice[4][5] = {
        {0, 1, 1, 2, 2},
        {0, 1, 2, 2, 3},
        {1, 2, 2, 3, 4},
        {1, 2, 3, 4, 4},
    };
    const double inf = std::numeric_limits<double>::infinity();
    auto sopra = [inf](double x) { return std::nextafter(x, inf); };
    struct Punto
    {
        double P;
        int colonna;
    };
    const Punto punti[] = {
        {-1.0, 0}, {0.0, 0},        {0.25, 0}, {0.5, 0},  {sopra(0.5), 1}, {0.75, 1},
        {1.0, 1},  {sopra(1.0), 2}, {1.5, 2},  {2.0, 2},  {sopra(2.0), 3}, {2.5, 3},
        {3.0, 3},  {sopra(3.0), 4}, {4.0, 4},  {16.0, 4},
    };
    for (int D = 1; D <= 4; ++D) {
        for (const Punto& p : punti) {
            SCOPED_TRACE(::testing::Message() << "D " << D << " P " << p.P);
            const int atteso = matrice[D - 1][p.colonna];
            EXPECT_EQ(ClassificaRischio(p.P, D), atteso);
            // D is truncated, so any fraction keeps the row.
            EXPECT_EQ(ClassificaRischio(p.P, D + 0.999), atteso);
        }
    }
}

TEST(ClassificaRischio, DamageOutsideOneToFourIsAcceptable)
{
    const double fuori[] = {0.0,
                            0.999,
                            -1.0,
                            -4.0,
                            5.0,
                            5.5,
                            100.0,
                            1e300,
                            -1e300,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double D : fuori) {
        for (double P : {0.25, 1.0, 4.0, 16.0}) {
            EXPECT_EQ(ClassificaRischio(P, D), 0) << "D " << D << " P " << P;
        }
    }
}

// The per-source values the report prints, worked out by hand: F = (F1 + ... + F6 + 1) / 7,
// P = F x C, R = P x D, and the class from the matrix.
TEST(CalcolaFonteReport, WorkedExamples)
{
    const struct
    {
        const char* nome;
        double fattori[6];
        int D, C;
        double P, R;
        int classe;
    } casi[] = {
        // Sum 2: F = 3/7, P = 6/7, R = 24/7 (prints 3.43); P in (0.5, 1] with D 4 is Medio.
        {"sum 2", {0.5, 0.0, 0.0, 1.0, 0.0, 0.5}, 4, 2, 0.8571428571428571, 3.4285714285714284, 2},
        // All factors 1: F = 1, P = C.
        {"all factors 1", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 4, 4, 4.0, 16.0, 4},
        // Sum 2.5: F = 0.5 exactly, P = 0.5 on the lowest band's bound: Basso for D 3.
        {"F one half", {0.5, 1.0, 0.5, 0.0, 0.0, 0.5}, 3, 1, 0.5, 1.5, 1},
        // All factors 0: F = 1/7; D 2, C 2 gives P 2/7 and R 4/7, Accettabile.
        {"all factors 0", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 2, 2, 0.2857142857142857, 0.5714285714285714, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        AssessmentData d;
        std::copy(std::begin(c.fattori), std::end(c.fattori), d.F_Value);
        d.FDR_D_Sel[7] = c.D - 1;
        d.FDR_C_Sel[7] = c.C - 1; // not applicable: the report computes it all the same
        const FonteReport f = CalcolaFonteReport(d, 7);
        EXPECT_EQ(f.D, c.D);
        EXPECT_EQ(f.C, c.C);
        EXPECT_EQ(f.P, c.P);
        EXPECT_EQ(f.R, c.R);
        EXPECT_EQ(f.classe, c.classe);
    }
}

TEST(CalcolaFonteReport, SumsFromF1WhereTheWizardSumsFromF6)
{
    // Factor values a damaged or hand-edited row may hold: the two summation orders round
    // differently, and each caller keeps its own.
    AssessmentData d;
    const double fattori[6] = {0.7, 0.1, 0.7, 0.0, 0.66, 0.1};
    std::copy(std::begin(fattori), std::end(fattori), d.F_Value);
    d.FDR_Check[0] = 1;
    d.FDR_D_Sel[0] = 3;
    d.FDR_C_Sel[0] = 3;
    EXPECT_EQ(CalcolaFonteReport(d, 0).R, 7.451428571428572);
    EXPECT_EQ(CalcolaRischio(d).at(0).R, 7.45142857142857);
}

TEST(CalcolaFonteReport, DamageOrContaminationOutsideTheScaleHasNoClass)
{
    const struct
    {
        int dSel, cSel;
    } casi[] = {{4, 0}, {-1, 0}, {0, 4}, {0, -1}, {99, 99}};
    for (const auto& c : casi) {
        AssessmentData d;
        d.FDR_D_Sel[2] = c.dSel;
        d.FDR_C_Sel[2] = c.cSel;
        EXPECT_EQ(CalcolaFonteReport(d, 2).classe, -1) << c.dSel << " " << c.cSel;
    }
    AssessmentData limiti;
    limiti.FDR_D_Sel[2] = 3;
    limiti.FDR_C_Sel[2] = 3;
    EXPECT_EQ(CalcolaFonteReport(limiti, 2).classe, 2); // D 4, C 4, F 1/7: P 4/7
}

TEST(FattoreCombinato, IsTheSumPlusOneOverSeven)
{
    EXPECT_EQ(FattoreCombinato(0.0), 0.14285714285714285);
    EXPECT_EQ(FattoreCombinato(2.5), 0.5);
    EXPECT_EQ(FattoreCombinato(6.0), 1.0);
}

} // namespace
} // namespace orvane
