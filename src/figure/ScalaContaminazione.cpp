/*
 * Paints a two-column table of fixed labels and the values 1 to 4, in design units that Adatta
 * scales into the area. The header's fill goes first, then the texts, then the lines, so the fill
 * cannot hide a line. DimensioneScalaContaminazione gives out the same size the drawing uses,
 * which lets a caller choose an area of matching shape.
 */
#include "ScalaContaminazione.h"

#include "Disegno.h"

#include <QPainter>

namespace orvane {

using figura::Adatta;
using figura::Carattere;

namespace {

constexpr QSizeF Design(240, 126);

} // namespace

QSizeF DimensioneScalaContaminazione()
{
    return Design;
}

void DisegnaScalaContaminazione(QPainter& pittore, const QRectF& area)
{
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::TextAntialiasing);
    pittore.setTransform(Adatta(Design, area), true);

    const qreal colonna1 = 150;
    const qreal colonna2 = Design.width() - colonna1;
    // Five equal bands, the header and four values: 126 / 5 = 25.2 units each, so the row of value
    // 2 starts at 50.4.
    const qreal riga = Design.height() / 5;
    const QColor inchiostro(0, 0, 0);

    pittore.fillRect(QRectF(0, 0, Design.width(), riga), QColor(217, 217, 217));
    pittore.setPen(inchiostro);
    pittore.setFont(Carattere(pittore, 12, true));
    pittore.drawText(QRectF(8, 0, colonna1 - 8, riga), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Classificazione"));
    pittore.drawText(QRectF(colonna1, 0, colonna2, riga), Qt::AlignCenter, QStringLiteral("Valore"));

    const char* const nomi[4] = {"Molto bassa", "Bassa", "Media", "Alta"};
    pittore.setFont(Carattere(pittore, 12));
    for (int i = 0; i < 4; ++i) {
        const qreal y = riga * (i + 1);
        pittore.drawText(QRectF(8, y, colonna1 - 8, riga), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(nomi[i]));
        pittore.drawText(QRectF(colonna1, y, colonna2, riga), Qt::AlignCenter, QString::number(i + 1));
    }

    pittore.setPen(QPen(inchiostro, 1));
    for (int i = 1; i < 5; ++i)
        pittore.drawLine(QPointF(0, riga * i), QPointF(Design.width(), riga * i));
    pittore.drawLine(QPointF(colonna1, 0), QPointF(colonna1, Design.height()));
    pittore.setPen(QPen(inchiostro, 2));
    // A pen 2 units wide spreads one unit to either side of its line; the inset of 1 keeps the
    // frame wholly inside the design rectangle.
    pittore.drawRect(QRectF(1, 1, Design.width() - 2, Design.height() - 2));
    pittore.restore();
}

} // namespace orvane
