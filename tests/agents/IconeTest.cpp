// The badges of the agent tabs are drawn, at any size, in their type's colours.
#include "IconeTipoAgente.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(IconeTipoAgente, EachTypeHasItsBadgeColourAtAnySize)
{
    struct Caso
    {
        int tipo;
        QColor fondo;
    };
    // Sampled left of the centre, off the letter but inside the circle.
    for (const Caso caso : {Caso{1, QColor(255, 221, 0)}, Caso{2, Qt::black}, Caso{3, QColor(0, 200, 220)},
                            Caso{4, QColor(215, 0, 0)}}) {
        for (const int lato : {16, 48}) {
            SCOPED_TRACE(caso.tipo * 1000 + lato);
            const QImage immagine = IconaTipoAgente(caso.tipo).pixmap(lato, lato).toImage();
            ASSERT_EQ(immagine.width(), lato);
            const QColor fondo = immagine.pixelColor(int(lato * 0.2), lato / 2);
            EXPECT_NEAR(fondo.red(), caso.fondo.red(), 30);
            EXPECT_NEAR(fondo.green(), caso.fondo.green(), 30);
            EXPECT_NEAR(fondo.blue(), caso.fondo.blue(), 30);
            EXPECT_EQ(immagine.pixelColor(0, 0).alpha(), 0) << "corners stay transparent";
        }
    }
    EXPECT_TRUE(IconaTipoAgente(0).isNull());
    EXPECT_TRUE(IconaTipoAgente(5).isNull());
}

} // namespace
} // namespace orvane
