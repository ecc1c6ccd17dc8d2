#pragma once

#include <QIcon>

class QPainter;
class QRectF;

namespace orvane {

// The badge of an agent type on its tab: a filled circle with the type's initial, drawn at
// whatever size the tab asks for, so it stays sharp on any screen. Types 1 to 4: yellow with a
// black "B", black with a red "V", cyan with a white "P", red with a black "F". Any other
// number gives a null icon.
QIcon IconaTipoAgente(int tipo);

// Paints the badge of `tipo` into `area` (the largest centred circle that fits).
void DisegnaBadgeTipoAgente(QPainter& pittore, const QRectF& area, int tipo);

} // namespace orvane
