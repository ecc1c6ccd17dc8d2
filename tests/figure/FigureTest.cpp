// The risk matrix as drawn: every cell in the colour of its class, at any size.
#include "MatriceRischio.h"
#include "ScalaContaminazione.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(MatriceRischio, EachCellShowsTheClassOfItsLevelAndDamage)
{
    // Rows from the top: P 4, 3, 2, 1, 0,5; columns D 1 to 4.
    constexpr int Atteso[5][4] = {
        {2, 3, 4, 4}, {2, 2, 3, 4}, {1, 2, 2, 3}, {1, 1, 2, 2}, {0, 0, 1, 1},
    };
    for (const QSize dimensione : {QSize(360, 292), QSize(1080, 876), QSize(200, 300)}) {
        SCOPED_TRACE(dimensione.width());
        QImage immagine(dimensione, QImage::Format_ARGB32);
        immagine.fill(Qt::white);
        const QRectF area(QPointF(0, 0), QSizeF(dimensione));
        {
            QPainter pittore(&immagine);
            DisegnaMatriceRischio(pittore, area);
        }
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 4; ++c) {
                const QRectF cella = CellaMatriceRischio(area, r, c);
                ASSERT_TRUE(area.contains(cella));
                // Near a corner, clear of the border and of the letter.
                const QPoint punto =
                    (cella.topLeft() + QPointF(cella.width() * 0.15, cella.height() * 0.3)).toPoint();
                EXPECT_EQ(immagine.pixelColor(punto), ColoreClasseRischio(Atteso[r][c]))
                    << "row " << r << " col " << c;
            }
        }
    }
    const QStringList lettere{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                              QStringLiteral("D"), QStringLiteral("E")};
    for (int classe = 0; classe < 5; ++classe)
        EXPECT_EQ(LetteraClasseRischio(classe), lettere[classe]);
}

TEST(ScalaContaminazione, IsDrawnWithinItsArea)
{
    QImage immagine(QSize(480, 300), QImage::Format_ARGB32);
    immagine.fill(Qt::transparent);
    {
        QPainter pittore(&immagine);
        DisegnaScalaContaminazione(pittore, QRectF(0, 0, 480, 300));
    }
    // Fitted to the width and centred: the band above stays empty, the heading row below it
    // is filled.
    EXPECT_EQ(immagine.pixelColor(240, 5).alpha(), 0);
    EXPECT_EQ(immagine.pixelColor(240, 49), QColor(217, 217, 217));
}

} // namespace
} // namespace orvane
