/*
 * Compares the icons of StileProgramma with those of a separate instance of its base style, at
 * several sizes and through a detached copy, then checks that a crowded menu bar really shows its
 * extension arrow.
 */
#include "StileProgramma.h"

#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace orvane;

// The extension buttons' pictures, asked for later, are the platform style's own; the
// other pictures pass through untouched.
TEST(StileProgramma, GivesTheBaseStylesPicturesWhenTheyAreDrawn)
{
    StileProgramma stile;
    // Created by name, so the expected pictures come from an instance that StileProgramma has not
    // wrapped.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(stile.baseStyle()->name()));
    ASSERT_TRUE(base);
    for (const QStyle::StandardPixmap icona :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
        const QIcon nostra = stile.standardIcon(icona);
        const QIcon attesa = base->standardIcon(icona);
        EXPECT_EQ(nostra.isNull(), attesa.isNull()) << icona;
        for (const int lato : {8, 16, 32}) {
            EXPECT_EQ(nostra.actualSize(QSize(lato, lato)), attesa.actualSize(QSize(lato, lato))) << icona;
            EXPECT_EQ(nostra.pixmap(lato, lato).toImage(), attesa.pixmap(lato, lato).toImage())
                << icona << lato;
        }
        // A copy made before the first drawing draws the same.
        const QIcon copia = stile.standardIcon(icona);
        QIcon staccata = copia;
        // QIcon shares its data between copies; as copia still holds it, detach has to clone the
        // icon engine, and the clone must draw too.
        staccata.detach();
        EXPECT_EQ(staccata.pixmap(16, 16).toImage(), attesa.pixmap(16, 16).toImage()) << icona;
    }
}

TEST(StileProgramma, AMenuBarTooNarrowShowsItsArrow)
{
    StileProgramma* stile = new StileProgramma;
    QMenuBar barra;
    barra.setStyle(stile);
    // QWidget::setStyle takes no ownership, so the bar is made the parent and deletes the style.
    stile->setParent(&barra);
    // Twelve entries cannot fit in 120 pixels, which forces the extension button to appear.
    for (int i = 0; i < 12; ++i)
        barra.addMenu(QStringLiteral("&Voce %1").arg(i));
    barra.resize(120, barra.sizeHint().height());
    barra.show();
    QToolButton* freccia = nullptr;
    for (QToolButton* b : barra.findChildren<QToolButton*>()) {
        // The search also returns hidden buttons, so only a visible one counts.
        if (b->isVisible())
            freccia = b;
    }
    ASSERT_NE(freccia, nullptr);
    EXPECT_FALSE(freccia->icon().pixmap(16, 16).isNull());
}
