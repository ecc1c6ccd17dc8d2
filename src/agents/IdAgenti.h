#pragma once

// Fixed identifiers of the two agent dialogs: dialog resources, controls, menu command and help
// topics. Every control carries its id as objectName.
namespace orvane::idagenti {

// Dialogs.
inline constexpr int DialogoAgenti = 141;
inline constexpr int DialogoNuovoAgente = 142;
inline constexpr int DialogoAggiornamento = 143; // "Aggiorna all'elenco vigente"

// Agent selection dialog.
inline constexpr int Aggiungi = 1055;
inline constexpr int Schede = 1099;
inline constexpr int Lista = 1080;
inline constexpr int FonteRischio = 1100;
inline constexpr int Ok = 1082;
inline constexpr int Guida = 1095;
inline constexpr int Annulla = 1083;
inline constexpr int Elimina = 136; // the entry of the list's right-click menu

// New agent dialog (OK, "?" and Annulla share the ids above).
inline constexpr int Nome = 1009;
inline constexpr int Tipo = 1084;
inline constexpr int Classificazione = 1085;
inline constexpr int NotaA = 1086;
inline constexpr int NotaD = 1087;
inline constexpr int NotaT = 1088;
inline constexpr int NotaV = 1089;
inline constexpr int NotaAsterischi = 1090;

// Update to the list in force (OK, "?" and Annulla share the ids above).
inline constexpr int ElencoSostituzioni = 1101;
inline constexpr int ElencoDanni = 1102;

// Help topics.
inline constexpr int ArgomentoNuovoAgente = 100400;
inline constexpr int ArgomentoAgenti = 100500;
inline constexpr int ArgomentoElenchi = 100510; // the two lists of agents and the update

// The name field takes at most this many characters.
inline constexpr int MaxCaratteriNomeAgente = 127;

} // namespace orvane::idagenti
