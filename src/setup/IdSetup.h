#pragma once

// Dialog and control ids of the installer; each control's objectName is its id.
namespace orvane::ids::setup {

inline constexpr int DialogoCartella = 109;
inline constexpr int DialogoAvanzamento = 110;

inline constexpr int Ok = 1;
inline constexpr int Annulla = 2;
inline constexpr int CambiaCartella = 3;
inline constexpr int CampoCartella = 1005;
inline constexpr int RigaVersione = 1008; // version line in 109, last item in 110
inline constexpr int Barra = 1011;
inline constexpr int Animazione = 1012;

inline constexpr int LunghezzaCartella = 259;

} // namespace orvane::ids::setup
