#pragma once

// The risk matrix: the class of every P level and D value, as the program classifies, in the
// colours and letters of AspettoClassiRischio, with its axes and the legend of the classes.
// One painter for the wizard's page and the report's picture.

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace orvane {

// Colour and letter ("A" ... "E") of a RiskClass (0 to 4); white and empty for any other value.
QColor ColoreClasseRischio(int classe);
QString LetteraClasseRischio(int classe);

// The matrix's own proportions: an area of this shape is filled without margins.
QSizeF DimensioneMatriceRischio();

// The matrix with its axes and legend, fitted into `area` keeping its proportions, in the
// painter's font family.
void DisegnaMatriceRischio(QPainter& pittore, const QRectF& area);
// Where DisegnaMatriceRischio(area) draws the cell of P row `riga` (LivelliPMatrice) and D
// column `colonna` (ColonneDMatrice).
QRectF CellaMatriceRischio(const QRectF& area, int riga, int colonna);

} // namespace orvane
