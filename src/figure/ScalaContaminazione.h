#pragma once

// The contamination scale: a table "Classificazione" / "Valore" with Molto bassa 1 ... Alta 4.

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace orvane {

QSizeF DimensioneScalaContaminazione();

// The scale fitted into `area` keeping its proportions.
void DisegnaScalaContaminazione(QPainter& pittore, const QRectF& area);

} // namespace orvane
