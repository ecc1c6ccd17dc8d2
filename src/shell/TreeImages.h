#pragma once

#include <QIcon>
#include <QList>

namespace orvane {

// The tree's picture strip: 26 positions, of which the tree uses nine. Each picture
// is an SVG drawn for the program and rendered at whatever size and pixel ratio the
// screen asks for; unused positions hold a null icon.
namespace immagine {
inline constexpr int PaginaVuota = 0;
inline constexpr int CartellaAperta = 1;
inline constexpr int CartellaChiusa = 7;
inline constexpr int Libro = 9;
inline constexpr int Avviso = 15;
inline constexpr int DuePersone = 16;
inline constexpr int FiguraVerde = 18;
inline constexpr int PaginaRighe = 20;
inline constexpr int CroceRossa = 23;
inline constexpr int Numero = 26;
} // namespace immagine

// The strip, built on first use and kept for the life of the process. An index
// outside 0 ... 25 gives a null icon.
const QList<QIcon>& ImmaginiAlbero();
QIcon ImmagineAlbero(int indice);

// The icon of a tree item: picture `normale`, and picture `selezionata` while the
// item is selected.
QIcon IconaVoce(int normale, int selezionata);

// An icon drawn from an SVG file at any size; null when the file is not a valid SVG.
QIcon IconaSvg(const QString& percorso);

} // namespace orvane
