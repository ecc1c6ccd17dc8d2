#pragma once

// Numeric ids of the editor pane's windows and commands. They are the object names
// of the pane, its toolbar and its actions, so code and tests find them by id.
namespace orvane::editor {

inline constexpr int IdBarraStrumenti = 12;
inline constexpr int IdEditor = 13;

// Commands carried out by the main window's dispatcher; the pane's toolbar and its
// Formato popup only ask for them (EditorPane::comandoRichiesto).
inline constexpr int CmdSalva = 101;
inline constexpr int CmdSalvaConNome = 102;
inline constexpr int CmdStampa = 103;
inline constexpr int CmdInformazioni = 104;
inline constexpr int CmdApri = 110;
inline constexpr int CmdNuovo = 151;
inline constexpr int CmdAiuto = 154;
inline constexpr int CmdImpostaPagina = 157;
inline constexpr int CmdIncolla = 40024;
inline constexpr int CmdCopia = 40025;
inline constexpr int CmdTaglia = 40027;

// Formatting commands, carried out by the pane itself (EseguiComandoFormato).
inline constexpr int CmdElencoPuntato = 32777;
inline constexpr int CmdPrimoColore = 32782; // 16 colours, 32782 ... 32797
inline constexpr int CmdUltimoColore = 32797;
inline constexpr int CmdAutomatico = 32798;
inline constexpr int CmdGrassetto = 32799;
inline constexpr int CmdCorsivo = 32800;
inline constexpr int CmdMenuColori = 32801;
inline constexpr int CmdSottolineato = 32802;
inline constexpr int CmdAllineaSinistra = 32803;
inline constexpr int CmdAllineaCentro = 32804;
inline constexpr int CmdAllineaDestra = 32805;
inline constexpr int CmdCarattere = 32806;
inline constexpr int CmdApice = 32808;
inline constexpr int CmdPedice = 32809;
inline constexpr int CmdACapoAutomatico = 32810;

// True for every id that EseguiComandoFormato accepts (the ids between that carry
// no command are accepted and do nothing).
constexpr bool ComandoFormato(int id)
{
    return id == CmdElencoPuntato || (id >= CmdPrimoColore && id <= CmdCarattere) ||
           (id >= CmdApice && id <= CmdACapoAutomatico);
}

} // namespace orvane::editor
