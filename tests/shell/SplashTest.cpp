/*
 * Checks the splash window from its computed route to its deletion. The fixture swaps the
 * animation's pauses for a hook that notes each requested wait and the window's position at that
 * moment, so a run takes no real time and can be compared with PassiSplash. The tests start the
 * animation by click or by timer, then let the event loop delete the window.
 */
#include "Splash.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

class SplashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable has to be unset before MostraSplash runs, because with it set no splash is
        // created.
        qunsetenv("ORVANE_SENZA_SPLASH");
        SplashSeam::impostaAttesa([this](int ms) {
            attese.append(ms);
            // Tests fill the pointer after MostraSplash; once the window is deleted it turns null
            // and no position is noted.
            if (splash)
                posizioni.append(splash->geometry());
        });
    }
    void TearDown() override
    {
        // The hook captured this fixture, which dies after the test, so it is replaced by an empty
        // function.
        SplashSeam::impostaAttesa({});
        qputenv("ORVANE_SENZA_SPLASH", "1");
    }

    QWidget* trova(QWidget& finestra)
    {
        return finestra.findChild<QWidget*>(QStringLiteral("Orvane_Splash"));
    }

    QList<int> attese;
    QList<QRect> posizioni;
    QPointer<QWidget> splash;
};

} // namespace

TEST(SplashSteps, TheSquareRouteThenTheDoubledWindow)
{
    // Twenty steps of 10 pixels per side: 100 + 20 * 10 = 300 at index 19, and index 79 is back at
    // the start.
    const QList<QRect> passi = PassiSplash(QRect(100, 200, 208, 292));
    ASSERT_EQ(passi.size(), 81);
    EXPECT_EQ(passi[0].topLeft(), QPoint(110, 200));
    EXPECT_EQ(passi[19].topLeft(), QPoint(300, 200));
    EXPECT_EQ(passi[39].topLeft(), QPoint(300, 400));
    EXPECT_EQ(passi[59].topLeft(), QPoint(100, 400));
    EXPECT_EQ(passi[79].topLeft(), QPoint(100, 200));
    for (qsizetype i = 0; i < 80; ++i)
        EXPECT_EQ(passi[i].size(), QSize(208, 292)) << i;
    // Twice as large around the same centre.
    EXPECT_EQ(passi[80], QRect(100 - 104, 200 - 146, 416, 584));
}

TEST_F(SplashTest, CentredOnThePrimaryScreenAndDrawn)
{
    QWidget finestra;
    MostraSplash(&finestra, 60000);
    splash = trova(finestra);
    ASSERT_NE(splash, nullptr);
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    // On a 1920 x 1080 screen the corner is ((1920 - 208) / 2, (1080 - 292) / 2) = (856, 394).
    EXPECT_EQ(splash->geometry(), QRect((schermo.width() - 208) / 2, (schermo.height() - 292) / 2,
                                        LarghezzaSplash, AltezzaSplash));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    // The picture covers the fill colour.
    const QImage immagine = splash->grab().toImage();
    EXPECT_NE(immagine.pixelColor(104, 40), QColor(127, 127, 0));
    EXPECT_TRUE(attese.isEmpty());
}

TEST_F(SplashTest, AClickStartsTheAnimationBeforeTheDelay)
{
    QWidget finestra;
    MostraSplash(&finestra, 60000);
    splash = trova(finestra);
    ASSERT_NE(splash, nullptr);
    const QRect inizio = splash->geometry();

    QTest::mouseClick(splash, Qt::LeftButton);

    // 80 moves with a pause each, then the doubled window stays 1.2 seconds.
    ASSERT_EQ(attese.size(), 81);
    // The list is already complete here, so the whole animation runs inside the click.
    EXPECT_EQ(attese.count(20), 80);
    EXPECT_EQ(attese.constLast(), 1200);
    EXPECT_EQ(posizioni, PassiSplash(inizio));
    QTRY_VERIFY(splash.isNull());
}

TEST_F(SplashTest, TheTimerStartsTheAnimation)
{
    QWidget finestra;
    MostraSplash(&finestra, 10);
    splash = trova(finestra);
    ASSERT_NE(splash, nullptr);
    QTRY_COMPARE(attese.size(), 81);
    QTRY_VERIFY(splash.isNull());
}

TEST_F(SplashTest, SwitchedOffByTheEnvironment)
{
    qputenv("ORVANE_SENZA_SPLASH", "1");
    QWidget finestra;
    MostraSplash(&finestra, 10);
    EXPECT_EQ(trova(finestra), nullptr);
}

TEST_F(SplashTest, ItsTextsStayInsideTheFrame)
{
    QWidget finestra;
    MostraSplash(&finestra, 60000);
    splash = trova(finestra);
    ASSERT_NE(splash, nullptr);
    const QImage immagine = splash->grab().toImage();
    // Equal widths mean one image pixel per logical pixel, which the coordinates below rely on.
    ASSERT_EQ(immagine.width(), LarghezzaSplash);
    // The frame is drawn 5.5 pixels in from each side; the light texts must not reach it.
    int fuori = 0;
    for (int y = 150; y < immagine.height() - 8; ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            // With a width of 208 this skips columns 9 to 198 and leaves nine at each edge.
            if (x > 8 && x < immagine.width() - 9)
                continue;
            fuori += immagine.pixelColor(x, y).red() > 150;
        }
    }
    EXPECT_EQ(fuori, 0);
}
