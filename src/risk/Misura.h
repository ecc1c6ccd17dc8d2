#pragma once

// One improvement measure of an assessment: what is to be done about a risk source (or about the
// job role as a whole), of which kind, by whom and by when, and how far it has got. Every member
// bears the name of its MISURE column. Standard library only, like the assessment record.

#include "AssessmentData.h"

#include <array>
#include <string>
#include <string_view>

namespace orvane {

// The source a measure addresses: a RiskSource index 0-8, or the whole job role.
inline constexpr int FdrMansione = -1;

// Kinds of measure, as stored in Tipo.
namespace TipoMisura {
inline constexpr int Tecnica = 0;
inline constexpr int Organizzativa = 1;
inline constexpr int Procedurale = 2;
inline constexpr int Formazione = 3;
inline constexpr int Dpi = 4;
inline constexpr int SorveglianzaSanitaria = 5;
inline constexpr int Numero = 6;
} // namespace TipoMisura

// How far a measure has got, as stored in Stato.
namespace StatoMisura {
inline constexpr int Programmata = 0;
inline constexpr int InCorso = 1;
inline constexpr int Attuata = 2;
inline constexpr int Numero = 3;
} // namespace StatoMisura

// Input limits, in characters.
inline constexpr int MaxCaratteriDescrizioneMisura = 1023;
inline constexpr int MaxCaratteriResponsabileMisura = 127;

struct Misura
{
    int id = 0;              // MISURE._id, 0 for a measure not yet stored
    int idQuestionario = 0;  // QUESTIONARIO._id of its assessment
    int fdr = FdrMansione;   // RiskSource index, or FdrMansione
    std::string Descrizione; // UTF-8
    int Tipo = TipoMisura::Tecnica;
    int Stato = StatoMisura::Programmata;
    std::string Responsabile; // UTF-8
    std::string Scadenza;     // ISO date "yyyy-mm-dd", or empty when none is set

    bool operator==(const Misura&) const = default;
};

// Labels, indexed by the stored value.
inline constexpr std::array<std::string_view, TipoMisura::Numero> NomiTipiMisura{
    "Tecnica", "Organizzativa", "Procedurale", "Formazione e informazione", "DPI", "Sorveglianza sanitaria"};
inline constexpr std::array<std::string_view, StatoMisura::Numero> NomiStatiMisura{"Programmata", "In corso",
                                                                                   "Attuata"};
inline constexpr std::string_view NomeInteraMansione = "Intera mansione";

// The label of a stored value; empty for a value that is none (a row written elsewhere), so that
// nothing is read past the tables.
constexpr std::string_view NomeTipoMisura(int tipo)
{
    return tipo >= 0 && tipo < TipoMisura::Numero ? NomiTipiMisura[std::size_t(tipo)] : std::string_view{};
}
constexpr std::string_view NomeStatoMisura(int stato)
{
    return stato >= 0 && stato < StatoMisura::Numero ? NomiStatiMisura[std::size_t(stato)]
                                                     : std::string_view{};
}

} // namespace orvane
