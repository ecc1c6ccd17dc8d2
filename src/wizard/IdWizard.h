#pragma once

// Fixed identifiers of the assessment wizard: its pages (their dialog resource numbers, also
// the wizard's page ids), help topics and the controls of each page. Every control carries its
// id as objectName; ids repeat between pages, so a control is looked up within its page.
namespace orvane::idwizard {

// Pages, in the order the wizard shows them.
inline constexpr int PaginaValutazione = 137;
inline constexpr int PaginaDanno = 138;
inline constexpr int PaginaFonti = 139;
inline constexpr int PaginaF1 = 130;
inline constexpr int PaginaF2 = 131;
inline constexpr int PaginaF3 = 134;
inline constexpr int PaginaF4 = 135;
inline constexpr int PaginaF5 = 136;
inline constexpr int PaginaF6 = 132;
inline constexpr int PaginaRischio = 140;
inline constexpr int NessunaPagina = -1;

// Help topics of the pages.
inline constexpr int GuidaValutazione = 100210;
inline constexpr int GuidaDanno = 100220;
inline constexpr int GuidaFonti = 100230;
inline constexpr int GuidaF1 = 100240;
inline constexpr int GuidaF2 = 100250;
inline constexpr int GuidaF3 = 100260;
inline constexpr int GuidaF4 = 100270;
inline constexpr int GuidaF5 = 100280;
inline constexpr int GuidaF6 = 100290;
inline constexpr int GuidaRischio = 100300;

// Page "Valutazione".
inline constexpr int Ambulatorio = 1009;
inline constexpr int Mansione = 1010;
inline constexpr int Note = 1054;
inline constexpr int MaxCaratteriAmbulatorio = 126;
inline constexpr int MaxCaratteriMansione = 126;
inline constexpr int MaxCaratteriNote = 254;
// Beyond the three texts: the exposed workers and the work phases (DATI_VALUTAZIONE).
inline constexpr int Lavoratori = 1090;
inline constexpr int Fasi = 1091;

// Single-choice factor pages: the radio button of band 0; bands 1 and 2 follow.
inline constexpr int PrimaFasciaF1 = 1000;
inline constexpr int PrimaFasciaF2 = 1003;
inline constexpr int PrimaFasciaF6 = 1006;

// Checklist factor pages: the check box and the list of item 0; the others follow.
inline constexpr int PrimaCasellaF3 = 1010;
inline constexpr int PrimaListaF3 = 1020;
inline constexpr int PrimaCasellaF4 = 1030;
inline constexpr int PrimaListaF4 = 1037;
inline constexpr int PrimaCasellaF5 = 1044;
inline constexpr int PrimaListaF5 = 1049;

// Page "Danno".
inline constexpr int TestoDanno = 1009;
inline constexpr int TestoContaminazione = 1010;
inline constexpr int ApprofondimentoDanno = 1056;
inline constexpr int ApprofondimentoContaminazione = 1058;

// Page "Fonti di rischio biologico", source 0 first; the lists and check boxes run on, the
// "<=" buttons do not.
inline constexpr int PrimaCasellaFonte = 1059;
inline constexpr int PrimaListaD = 1068;
inline constexpr int PrimaListaC = 1038;
inline constexpr int PulsantiAgenti[9] = {1055, 1056, 1057, 1058, 1077, 1078, 1079, 1080, 1081};
// The notice of agents of the 2008 list and its button «Aggiorna all'elenco vigente».
inline constexpr int AvvisoElenco = 1103;
inline constexpr int AggiornaElenco = 1104;

// Page "Rischio".
inline constexpr int ListaFattori = 1078;
inline constexpr int ListaLivelli = 1080;
inline constexpr int Risultato = 1079;
inline constexpr int MotivoRevisione = 1092;
inline constexpr int MaxCaratteriMotivo = 255;
// Beyond the fixed page: the programme of improvement measures and the warning about sources of
// high risk that have none.
inline constexpr int PulsanteMisure = 1083;
inline constexpr int AvvisoMisure = 1084;

} // namespace orvane::idwizard
