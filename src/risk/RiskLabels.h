#pragma once

// The texts the program shows for the values of an assessment, in UTF-8, indexed by the
// value they stand for. The wizard, the report and the agent dialogs all read them here so
// that one wording is used everywhere.

#include "AssessmentData.h"

#include <array>
#include <string_view>

namespace orvane {

// RiskSource, index 0 to 8.
inline constexpr std::array<std::string_view, NumeroFontiRischio> EtichetteFontiRischio{
    "Pazienti - Sangue",
    "Strumenti - Sangue",
    "Rifiuti - Sangue",
    "Superfici/oggetti contaminati - Sangue",
    "Pazienti - Altri liquidi corporei",
    "Superfici/oggetti contaminati - Altri liquidi corporei",
    "Pazienti - Tosse/aerosol e droplet",
    "Superfici/oggetti contaminati - Tosse/aerosol e droplet",
    "Impianto aeraulico - Aerosol",
};

// AgentType 1 to 4; element 0 is type 1.
inline constexpr int PrimoTipoAgente = 1;
inline constexpr std::array<std::string_view, 4> NomiTipiAgente{"Batteri", "Virus", "Parassiti", "Funghi"};

// Name of an agent type, empty for a number that is none.
constexpr std::string_view NomeTipoAgente(int tipo)
{
    const int i = tipo - PrimoTipoAgente;
    return i >= 0 && i < static_cast<int>(NomiTipiAgente.size()) ? NomiTipiAgente[static_cast<std::size_t>(i)]
                                                                 : std::string_view{};
}

// RiskClass 0 to 4.
inline constexpr std::array<std::string_view, RiskClass::Numero> NomiClassiRischio{
    "Accettabile", "Basso", "Medio", "Alto", "Inaccettabile"};
// What the report writes for a class it cannot name: a damaged row's RiskRange outside 0-4, or
// a source whose D or C lies outside 1-4.
inline constexpr std::string_view ClasseNonDeterminata = "non determinata";

// Radio-button texts of the single-choice factors, by band 0 to 2.
inline constexpr std::array<std::string_view, 3> EtichetteF1{"0 - 25", "26 - 75", "> 75"};
inline constexpr std::array<std::string_view, 3> EtichetteF2{
    "Meno di una volta a settimana", "1 o poche volte (2, 3) a settimana", "Giornaliera"};
// The first text really ends with a blank; it is shown as it is.
inline constexpr std::array<std::string_view, 3> EtichetteF6{
    "Tutto il personale esposto a rischio biologico ha ricevuto negli ultimi 5 anni la formazione e "
    "informazione specifica (n = 100%) ",
    "Solo parte del personale ha ricevuto negli ultimi 5 anni la formazione e informazione specifica "
    "(100% > n > 50%)",
    "Tra il personale esposto a rischio biologico meno della metà (n < 50%) ha ricevuto negli ultimi 5 "
    "anni la formazione e informazione specifica",
};

// Items of the checklist factors.
inline constexpr std::array<std::string_view, NumeroRequisitiF3> EtichetteF3{
    "Pavimenti e pareti lisce e lavabili",
    "Superfici di lavoro lavabili e impermeabili",
    "Presenza lavandini in ogni stanza",
    "Adeguato ricambio di aria naturale o artificiale",
    "Illuminazione adeguata",
    "Armadietti con compartimenti separati",
    "Presenza di tutte le attrezzature necessarie all'interno della stanza",
    "Manutenzione adeguata impianto di condizionamento",
    "Possibilità di sterilizzazione in Sede",
    "Presidi di disinfezione per cute e superfici all'interno di ogni stanza",
};
inline constexpr std::array<std::string_view, NumeroProcedureF4> EtichetteF4{
    "Igiene delle mani",
    "Uso DPI",
    "Gestione ricambio camici",
    "Gestione delle emergenze a rischio biologico",
    "Sanificazione periodica delle superfici e degli oggetti",
    "Sterilizzazione",
    "Stoccaggio e smaltimento rifiuti sanitari",
};
inline constexpr std::array<std::string_view, NumeroDpiF5> EtichetteF5{
    "Guanti monouso", "Facciali filtranti", "Occhiali - visiere -maschere per schizzi", "Camici",
    "Altri presidi sanitari"};

// Drop-down entries, in list order: the position is the stored state or index.
inline constexpr std::array<std::string_view, 2> VociStatoF3{"SI", "NO"};
inline constexpr std::array<std::string_view, 3> VociStatoF4{"FORMALIZZATE", "NON FORMALIZZATE", "ASSENTI"};
inline constexpr std::array<std::string_view, 2> VociStatoF5{"PRESENTI E CORRETTAMENTE UTILIZZATI",
                                                             "ASSENTI"};
inline constexpr std::array<std::string_view, 4> VociDannoContaminazione{"1", "2", "3", "4"};

} // namespace orvane
