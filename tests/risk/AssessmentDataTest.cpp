// The clear state of the record and the texts shown for its values.
#include "AssessmentData.h"
#include "RiskComputation.h"
#include "RiskLabels.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

void VerificaVuoto(const AssessmentData& d)
{
    EXPECT_TRUE(d.Ambulatorio.empty());
    EXPECT_TRUE(d.Mansione.empty());
    EXPECT_TRUE(d.Note.empty());
    for (int i = 0; i < NumeroFontiRischio; ++i) {
        EXPECT_EQ(d.FDR_Check[i], 0);
        EXPECT_EQ(d.FDR_D_Sel[i], 0);
        EXPECT_EQ(d.FDR_C_Sel[i], 0);
    }
    EXPECT_EQ(d.F1_Sel, 0);
    EXPECT_EQ(d.F2_Sel, 0);
    EXPECT_EQ(d.F6_Sel, 0);
    for (int j = 0; j < NumeroRequisitiF3; ++j) {
        EXPECT_EQ(d.F3_Check[j], 0);
        EXPECT_EQ(d.F3_Sel[j], 0);
    }
    for (int j = 0; j < NumeroProcedureF4; ++j) {
        EXPECT_EQ(d.F4_Check[j], 0);
        EXPECT_EQ(d.F4_Sel[j], 0);
    }
    for (int j = 0; j < NumeroDpiF5; ++j) {
        EXPECT_EQ(d.F5_Check[j], 0);
        EXPECT_EQ(d.F5_Sel[j], 0);
    }
    for (double f : d.F_Value) {
        EXPECT_EQ(f, 0.0);
    }
    EXPECT_EQ(d.MaxRisk, 0.0);
    EXPECT_EQ(d.RiskRange, 0);
}

TEST(AssessmentData, ClearState)
{
    VerificaVuoto(AssessmentData{});
    const AssessmentData predefinito; // members carry their own initialisers
    VerificaVuoto(predefinito);

    AssessmentData d;
    d.Mansione = "Infermiere";
    d.FDR_Check[8] = 1;
    d.F4_Sel[6] = 2;
    d.F_Value[5] = 1.0;
    d.RiskRange = 4;
    AzzeraValutazione(d);
    VerificaVuoto(d);
}

// The clear record reads as: nothing applies, every factor at its most favourable answer.
TEST(AssessmentData, ClearStateComputesToNothing)
{
    AssessmentData d;
    for (int factor = 1; factor <= NumeroFattori; ++factor) {
        AggiornaFattore(d, factor);
    }
    EXPECT_TRUE(CalcolaRischio(d).empty());
    EXPECT_TRUE(d == AssessmentData{});
    EXPECT_EQ(FormattaRisultato(d.MaxRisk, d.RiskRange), "0.00  - Accettabile");
}

// Non-ASCII labels must be UTF-8, whatever editor last saved the sources.
TEST(RiskLabels, AccentedLettersAreUtf8)
{
    EXPECT_EQ(EtichetteF3[8], "Possibilit\xC3\xA0 di sterilizzazione in Sede");
    EXPECT_NE(EtichetteF6[2].find("met\xC3\xA0 "), std::string_view::npos);
    EXPECT_EQ(NomeTipoAgente(1), "Batteri");
    EXPECT_EQ(NomeTipoAgente(4), "Funghi");
    EXPECT_EQ(NomeTipoAgente(0), "");
    EXPECT_EQ(NomeTipoAgente(5), "");
}

} // namespace
} // namespace orvane
