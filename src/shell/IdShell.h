#pragma once

#include "IdComandi.h"
#include "IdGuida.h"

// Fixed numeric identifiers of the shell: child windows, menu commands, dialog
// controls and help topics. Every control or action that has one carries it as its
// objectName, so code and tests find it by number.
namespace orvane::ids {

// The ids the editor pane shares with the main window, defined in IdComandi.h.
using idcomandi::ACapoAutomatico;
using idcomandi::Aiuto;
using idcomandi::Apice;
using idcomandi::Apri;
using idcomandi::BarraStrumenti;
using idcomandi::Copia;
using idcomandi::Editor;
using idcomandi::ElencoPuntato;
using idcomandi::ImpostaPagina;
using idcomandi::Incolla;
using idcomandi::Informazioni;
using idcomandi::Nuovo;
using idcomandi::PrimoColore;
using idcomandi::Salva;
using idcomandi::SalvaConNome;
using idcomandi::Stampa;
using idcomandi::Taglia;
inline constexpr int TipoCarattere = idcomandi::Carattere;

// Children of the main window.
inline constexpr int Albero = 14;
inline constexpr int BarraStato = 15;

// Menu commands of the main window alone.
inline constexpr int Esci = 105;
inline constexpr int Impostazioni = 152;
// Beyond the fixed menu: the preview of a print job and the PDF export.
inline constexpr int AnteprimaStampa = 158;
inline constexpr int EsportaPdf = 159;
// Beyond the fixed menu: the database's backup and its restore.
inline constexpr int BackupDatabase = 162;
inline constexpr int RipristinaBackup = 163;

// The tree's right-click menu.
inline constexpr int Visualizza = 134;
inline constexpr int Elimina = 136;
inline constexpr int Rinomina = 156;
// Beyond the fixed menu: copies of an assessment.
inline constexpr int Duplica = 160;
inline constexpr int DuplicaIn = 161;
inline constexpr int MisureMiglioramento = 180; // on an assessment
inline constexpr int DatiRaccolta = 181;        // on a collection: "Dati dell'unità produttiva..."

// Dialog controls.
inline constexpr int Ok = 1;
inline constexpr int Annulla = 2;
inline constexpr int CampoNome = 1009;
inline constexpr int TestoContratto = 1091;
inline constexpr int Guida = 1095;
inline constexpr int SceltaAccetto = 1096;
inline constexpr int SceltaNonAccetto = 1097;
inline constexpr int CasellaAzzera = 1098;
inline constexpr int ListaRaccolte = 1120;
inline constexpr int TestoRipristino = 1121;
// "Dati dell'unità produttiva...".
inline constexpr int CampoRagioneSociale = 1130;
inline constexpr int CampoIndirizzo = 1131;
inline constexpr int CampoDatoreLavoro = 1132;
inline constexpr int CampoRspp = 1133;
inline constexpr int CampoMedicoCompetente = 1134;
inline constexpr int CampoRls = 1135;
inline constexpr int CasellaConsultazioneRls = 1136;
inline constexpr int DataConsultazioneRls = 1137;

// Dialog resources.
inline constexpr int DialogoNomeRaccolta = 133;
inline constexpr int DialogoImpostazioni = 153;
inline constexpr int DialogoDuplicaIn = 170;
inline constexpr int DialogoRipristino = 171;
inline constexpr int DialogoDatiRaccolta = 172;

// Help topics.
inline constexpr int ArgomentoGuida = idguida::ArgomentoGuida;
inline constexpr int ArgomentoNuovoAgente = 100400;
inline constexpr int ArgomentoAgenti = 100500;
inline constexpr int ArgomentoImpostazioni = 100600;
inline constexpr int ArgomentoNomeRaccolta = 100700;
inline constexpr int ArgomentoDuplica = 100800;
inline constexpr int ArgomentoBackup = 100810;
inline constexpr int ArgomentoRipristino = 100820;
inline constexpr int ArgomentoDatiRaccolta = 100830;
inline constexpr int ArgomentoBibliografia = 115860;

} // namespace orvane::ids
