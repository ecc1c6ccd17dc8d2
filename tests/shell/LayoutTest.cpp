/*
 * Checks CalcolaDisposizione, without any widget, on a width divisible by three and on one that is
 * not.
 */
#include "Disposizione.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(Layout, TheNineHundredBySixHundredExample)
{
    // Toolbar of client height 26 (27 once placed), status bar 20 high.
    const Disposizione d = CalcolaDisposizione(QRect(0, 0, 900, 600), 26, 27, 20);
    EXPECT_EQ(d.barraStrumenti, QRect(0, 0, 900, 27));
    // Content from y 27 to 600 - 26 + 27 - 20 = 581, less 4.
    EXPECT_EQ(d.albero, QRect(0, 27, 300, 550));
    EXPECT_EQ(d.editor, QRect(301, 27, 598, 550));
    EXPECT_EQ(d.barraStato, QRect(0, 580, 900, 20));
}

TEST(Layout, WidthsNotDivisibleByThreeAreCutDown)
{
    // 1001 / 3 is cut to 333 and the editor takes the remainder: 333 + 1 + 666 + 1 = 1001.
    const Disposizione d = CalcolaDisposizione(QRect(0, 0, 1001, 700), 30, 31, 22);
    EXPECT_EQ(d.albero.width(), 333);
    EXPECT_EQ(d.editor.left(), 334);
    EXPECT_EQ(d.editor.width(), 1001 - 334 - 1);
    // The outer height 31 cancels out, leaving 644.
    EXPECT_EQ(d.albero.height(), 700 - 30 + 31 - 22 - 31 - 4);
    EXPECT_EQ(d.editor.height(), d.albero.height());
}
