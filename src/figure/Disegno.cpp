#include "Disegno.h"

#include <QPainter>

#include <algorithm>

namespace orvane::figura {

QTransform Adatta(const QSizeF& design, const QRectF& area)
{
    const qreal scala = std::min(area.width() / design.width(), area.height() / design.height());
    const qreal x = area.left() + (area.width() - design.width() * scala) / 2;
    const qreal y = area.top() + (area.height() - design.height() * scala) / 2;
    return QTransform(scala, 0, 0, scala, x, y);
}

QFont Carattere(const QPainter& pittore, qreal pixel, bool grassetto)
{
    QFont f = pittore.font();
    f.setPixelSize(std::max(1, int(pixel)));
    f.setBold(grassetto);
    // Scaled glyph outlines instead of hinted bitmaps keep the text sharp at any scale, and
    // measure the same at the design size as where they are drawn.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QString Testo(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace orvane::figura
