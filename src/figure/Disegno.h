#pragma once

// What the pictures of the risk model share: each is laid out once in design units and scaled
// as a whole into the area it is given.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <string_view>

class QPainter;

namespace orvane::figura {

// The design rectangle scaled into `area`, centred, proportions kept.
QTransform Adatta(const QSizeF& design, const QRectF& area);

// The painter's font family at `pixel` design units.
QFont Carattere(const QPainter& pittore, qreal pixel, bool grassetto = false);

QString Testo(std::string_view utf8);

} // namespace orvane::figura
