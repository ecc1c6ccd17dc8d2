/*
 * Draws round letter badges for agent types and wraps them in icons. BadgeDi holds the single
 * table of colours and letters, and both public functions ask it first, so a number outside 1 to 4
 * gives a null icon or paints nothing. The icon carries a MotoreBadge, which remembers just the
 * type number. When Qt wants the icon, the engine calls back into DisegnaBadgeTipoAgente with the
 * requested area.
 */
#include "IconeTipoAgente.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace orvane {

namespace {

struct Badge
{
    QColor fondo;
    QColor lettera;
    QChar iniziale;
};

// Returns false and leaves `*badge` untouched for an unknown type, so callers must check the
// result before using it.
bool BadgeDi(int tipo, Badge* badge)
{
    switch (tipo) {
    case 1:
        *badge = {QColor(255, 221, 0), Qt::black, QLatin1Char('B')};
        return true;
    case 2:
        *badge = {Qt::black, QColor(230, 0, 0), QLatin1Char('V')};
        return true;
    case 3:
        *badge = {QColor(0, 200, 220), Qt::white, QLatin1Char('P')};
        return true;
    case 4:
        *badge = {QColor(215, 0, 0), Qt::black, QLatin1Char('F')};
        return true;
    default:
        return false;
    }
}

// Painted at the size asked for instead of scaled from a bitmap.
class MotoreBadge : public QIconEngine
{
public:
    explicit MotoreBadge(int tipo) : m_tipo(tipo) {}

    void paint(QPainter* pittore, const QRect& area, QIcon::Mode modo, QIcon::State) override
    {
        pittore->save();
        if (modo == QIcon::Disabled)
            pittore->setOpacity(0.4);
        DisegnaBadgeTipoAgente(*pittore, area, m_tipo);
        pittore->restore();
    }

    QPixmap pixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato) override
    {
        QPixmap immagine(dimensione);
        // A new pixmap starts with undefined content; without this fill the corners around the
        // circle would show garbage.
        immagine.fill(Qt::transparent);
        QPainter pittore(&immagine);
        paint(&pittore, QRect(QPoint(0, 0), dimensione), modo, stato);
        return immagine;
    }

    QIconEngine* clone() const override { return new MotoreBadge(m_tipo); }

private:
    int m_tipo;
};

} // namespace

void DisegnaBadgeTipoAgente(QPainter& pittore, const QRectF& area, int tipo)
{
    Badge badge;
    if (!BadgeDi(tipo, &badge))
        return;
    const qreal lato = std::min(area.width(), area.height());
    if (lato <= 0)
        return;
    const QRectF cerchio(area.center().x() - lato / 2, area.center().y() - lato / 2, lato, lato);

    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::TextAntialiasing);
    // A thin dark rim keeps the light badges visible on a light tab.
    const qreal bordo = std::max<qreal>(1.0, lato / 16);
    pittore.setPen(QPen(QColor(60, 60, 60), bordo));
    pittore.setBrush(badge.fondo);
    // The pen straddles the outline, so the ellipse shrinks by half the rim to keep it inside the
    // square: a side of 32 gives a rim of 2 and an inset of 1.
    pittore.drawEllipse(cerchio.adjusted(bordo / 2, bordo / 2, -bordo / 2, -bordo / 2));

    QFont carattere = pittore.font();
    carattere.setBold(true);
    // A pixel size must be above zero: a side of 1 would truncate to 0, while 16 gives 9.
    carattere.setPixelSize(std::max(1, int(lato * 0.62)));
    pittore.setFont(carattere);
    pittore.setPen(badge.lettera);
    pittore.drawText(cerchio, Qt::AlignCenter, QString(badge.iniziale));
    pittore.restore();
}

QIcon IconaTipoAgente(int tipo)
{
    Badge badge;
    if (!BadgeDi(tipo, &badge))
        return QIcon();
    // QIcon takes ownership of the engine.
    return QIcon(new MotoreBadge(tipo));
}

} // namespace orvane
