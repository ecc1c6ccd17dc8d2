#pragma once

// The ids the main window and the editor pane share, defined once (a header without a .cpp):
// the pane's toolbar and the pane itself, children of the main window; the commands the pane's
// toolbar and its Formato popup ask the main window's dispatcher for; the formatting commands
// the main window hands to the pane. IdShell.h and IdEditor.h name them for their own code.
namespace orvane::idcomandi {

// Children of the main window that the editor pane makes.
inline constexpr int BarraStrumenti = 12;
inline constexpr int Editor = 13;

// Commands of the main window's dispatcher, also on the pane's toolbar.
inline constexpr int Salva = 101;
inline constexpr int SalvaConNome = 102;
inline constexpr int Stampa = 103;
inline constexpr int Informazioni = 104;
inline constexpr int Apri = 110;
inline constexpr int Nuovo = 151;
inline constexpr int Aiuto = 154;
inline constexpr int ImpostaPagina = 157;
inline constexpr int Incolla = 40024;
inline constexpr int Copia = 40025;
inline constexpr int Taglia = 40027;

// Formatting commands, carried out by the pane.
inline constexpr int ElencoPuntato = 32777;
inline constexpr int PrimoColore = 32782;
inline constexpr int Carattere = 32806;
inline constexpr int Apice = 32808;
inline constexpr int ACapoAutomatico = 32810;

} // namespace orvane::idcomandi
