#pragma once

// One assessment in memory. Every member bears the name of its QUESTIONARIO column; the
// numbered columns (FDR_Check_0 ... FDR_Check_8 and so on) are the arrays below, index =
// column suffix. Standard library only: the store, the wizard and the report all build on it.

#include <string>

namespace orvane {

inline constexpr int NumeroFontiRischio = 9;
inline constexpr int NumeroRequisitiF3 = 10;
inline constexpr int NumeroProcedureF4 = 7;
inline constexpr int NumeroDpiF5 = 5;
inline constexpr int NumeroFattori = 6;

// Input limits of the identity texts, in characters.
inline constexpr int MaxCaratteriAmbulatorio = 127;
inline constexpr int MaxCaratteriMansione = 127;
inline constexpr int MaxCaratteriNote = 255;

// A risk source is known to the agent links by its FdrCode, 101 + source index.
inline constexpr int PrimoFdrCode = 101;
constexpr int FdrCodeDi(int fonte)
{
    return PrimoFdrCode + fonte;
}

// RiskClass values, as stored in RiskRange.
namespace RiskClass {
inline constexpr int Accettabile = 0;
inline constexpr int Basso = 1;
inline constexpr int Medio = 2;
inline constexpr int Alto = 3;
inline constexpr int Inaccettabile = 4;
inline constexpr int Numero = 5;
} // namespace RiskClass

// Every member has an initialiser, so a default-constructed record is already in the clear
// state (texts empty, integers 0, reals 0.0), exactly like AssessmentData{}.
struct AssessmentData
{
    std::string Ambulatorio; // UTF-8
    std::string Mansione;    // UTF-8, required by the wizard
    std::string Note;        // UTF-8

    int FDR_Check[NumeroFontiRischio]{}; // 1 when source i applies
    int FDR_D_Sel[NumeroFontiRischio]{}; // list index 0-3, D = index + 1
    int FDR_C_Sel[NumeroFontiRischio]{}; // list index 0-3, C = index + 1

    int F1_Sel{}; // band 0-2
    int F2_Sel{}; // band 0-2

    int F3_Check[NumeroRequisitiF3]{};
    int F3_Sel[NumeroRequisitiF3]{}; // 0 "SI", 1 "NO"
    int F4_Check[NumeroProcedureF4]{};
    int F4_Sel[NumeroProcedureF4]{}; // 0 "FORMALIZZATE", 1 "NON FORMALIZZATE", 2 "ASSENTI"
    int F5_Check[NumeroDpiF5]{};
    int F5_Sel[NumeroDpiF5]{}; // 0 "PRESENTI E CORRETTAMENTE UTILIZZATI", 1 "ASSENTI"

    int F6_Sel{}; // band 0-2

    double F_Value[NumeroFattori]{}; // F1 ... F6: 0.0, 0.5 or 1.0
    double MaxRisk{};                // highest R among the applicable sources
    int RiskRange{};                 // RiskClass of the source holding MaxRisk

    bool operator==(const AssessmentData&) const = default;
};

// Puts a record back into the clear state (the option Azzera).
inline void AzzeraValutazione(AssessmentData& dati)
{
    dati = AssessmentData{};
}

} // namespace orvane
