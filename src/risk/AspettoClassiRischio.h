#pragma once

// How the risk classes and the risk matrix look wherever they are drawn: the colour and letter
// of each RiskClass and the labels of the matrix's axes. The wizard's picture and the report's
// picture are painted from this one table, so a user sees the same matrix in both.

#include "AssessmentData.h"
#include "RiskLabels.h"

#include <array>
#include <string_view>

namespace orvane {

struct ColoreRgb
{
    unsigned char r, g, b;
};

struct AspettoClasseRischio
{
    std::string_view nome; // as NomiClassiRischio
    char lettera;          // in the matrix cells and the legend
    ColoreRgb colore;
};

// RiskClass 0 to 4: light blue, green, yellow, orange, red.
inline constexpr std::array<AspettoClasseRischio, RiskClass::Numero> AspettoClassiRischio{{
    {NomiClassiRischio[0], 'A', {153, 204, 255}},
    {NomiClassiRischio[1], 'B', {0, 176, 80}},
    {NomiClassiRischio[2], 'C', {255, 230, 0}},
    {NomiClassiRischio[3], 'D', {255, 153, 0}},
    {NomiClassiRischio[4], 'E', {230, 0, 0}},
}};

// The P levels of the matrix's rows, from the top down, with their names and the value as the
// matrix writes it (decimal comma).
struct LivelloProbabilita
{
    double p;
    std::string_view nome;
    std::string_view valore;
};
inline constexpr std::array<LivelloProbabilita, 5> LivelliPMatrice{{
    {4.0, "Alta", "4"},
    {3.0, "Media", "3"},
    {2.0, "Bassa", "2"},
    {1.0, "Molto bassa", "1"},
    {0.5, "Estremamente bassa", "0,5"},
}};

// The D values of the matrix's columns, left to right, with their names.
struct LivelloDanno
{
    int d;
    std::string_view nome;
};
inline constexpr std::array<LivelloDanno, 4> ColonneDMatrice{{
    {1, "Basso"},
    {2, "Medio/Basso"},
    {3, "Medio/alto"},
    {4, "Alto"},
}};

} // namespace orvane
