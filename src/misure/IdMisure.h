#pragma once

// Fixed identifiers of the improvement measures dialogs: dialog resources, controls and the help
// topic. Every control carries its id as objectName.
namespace orvane::idmisure {

// Dialogs.
inline constexpr int DialogoMisure = 170;
inline constexpr int DialogoMisura = 171;

// Buttons both dialogs share.
inline constexpr int Ok = 1;
inline constexpr int Chiudi = 2; // "Chiudi" in the list, "Annulla" in the form
inline constexpr int Guida = 1095;

// The list of measures.
inline constexpr int Elenco = 1200;
inline constexpr int Nuova = 1201;
inline constexpr int Modifica = 1202;
inline constexpr int Elimina = 1203;
inline constexpr int Avviso = 1204;
inline constexpr int Intestazione = 1205;

// The form of one measure.
inline constexpr int Fonte = 1210;
inline constexpr int Descrizione = 1211;
inline constexpr int Tipo = 1212;
inline constexpr int Stato = 1213;
inline constexpr int Responsabile = 1214;
inline constexpr int ConScadenza = 1215;
inline constexpr int Scadenza = 1216;
inline constexpr int Caratteri = 1217;
inline constexpr int ScadenzaRegistrata = 1218;

// Help topic of both dialogs.
inline constexpr int ArgomentoMisure = 101400;

} // namespace orvane::idmisure
