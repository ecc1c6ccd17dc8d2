#pragma once

#include "IdComandi.h"

// Numeric ids of the editor pane's windows and commands. They are the object names
// of the pane, its toolbar and its actions, so code and tests find them by id. Those
// the main window shares are defined in IdComandi.h.
namespace orvane::editor {

inline constexpr int IdBarraStrumenti = idcomandi::BarraStrumenti;
inline constexpr int IdEditor = idcomandi::Editor;

// Commands carried out by the main window's dispatcher; the pane's toolbar and its
// Formato popup only ask for them (EditorPane::comandoRichiesto).
inline constexpr int CmdSalva = idcomandi::Salva;
inline constexpr int CmdSalvaConNome = idcomandi::SalvaConNome;
inline constexpr int CmdStampa = idcomandi::Stampa;
inline constexpr int CmdInformazioni = idcomandi::Informazioni;
inline constexpr int CmdApri = idcomandi::Apri;
inline constexpr int CmdNuovo = idcomandi::Nuovo;
inline constexpr int CmdAiuto = idcomandi::Aiuto;
inline constexpr int CmdImpostaPagina = idcomandi::ImpostaPagina;
inline constexpr int CmdIncolla = idcomandi::Incolla;
inline constexpr int CmdCopia = idcomandi::Copia;
inline constexpr int CmdTaglia = idcomandi::Taglia;

// Formatting commands, carried out by the pane itself (EseguiComandoFormato).
inline constexpr int CmdElencoPuntato = idcomandi::ElencoPuntato;
inline constexpr int CmdPrimoColore = idcomandi::PrimoColore; // 16 colours, 32782 ... 32797
inline constexpr int CmdUltimoColore = 32797;
inline constexpr int CmdAutomatico = 32798;
inline constexpr int CmdGrassetto = 32799;
inline constexpr int CmdCorsivo = 32800;
inline constexpr int CmdMenuColori = 32801;
inline constexpr int CmdSottolineato = 32802;
inline constexpr int CmdAllineaSinistra = 32803;
inline constexpr int CmdAllineaCentro = 32804;
inline constexpr int CmdAllineaDestra = 32805;
inline constexpr int CmdCarattere = idcomandi::Carattere;
inline constexpr int CmdApice = idcomandi::Apice;
inline constexpr int CmdPedice = 32809;
inline constexpr int CmdACapoAutomatico = idcomandi::ACapoAutomatico;

// True for every id that EseguiComandoFormato accepts (the ids between that carry
// no command are accepted and do nothing).
constexpr bool ComandoFormato(int id)
{
    return id == CmdElencoPuntato || (id >= CmdPrimoColore && id <= CmdCarattere) ||
           (id >= CmdApice && id <= CmdACapoAutomatico);
}

} // namespace orvane::editor
