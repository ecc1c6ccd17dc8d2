#pragma once

#include <QList>
#include <QRect>

#include <functional>
#include <utility>

class QWidget;

namespace orvane {

// The splash window: the program's picture, 208 x 292, centred on the primary
// screen in front of its owner. After `ritardo` milliseconds, or at the first mouse
// click on it, it travels 200 pixels right, down, left and up, doubles in size
// around its centre, stays 1.2 seconds and goes away. The animation holds the
// program: other windows repaint but take no input until it has ended.
//
// With the environment variable ORVANE_SENZA_SPLASH set (to anything) no splash is
// shown at all; tests and scripted runs use it.
void MostraSplash(QWidget* finestra, int ritardo);

inline constexpr int LarghezzaSplash = 208;
inline constexpr int AltezzaSplash = 292;

// The geometries the animation passes through from `inizio`: 80 moves of 10 pixels
// (20 right, 20 down, 20 left, 20 up), then the doubled rectangle.
QList<QRect> PassiSplash(const QRect& inizio);

// Test seam: the pauses of the animation (20 ms after each move, 1200 ms at the
// end) go through this function when one is set, instead of a real wait.
namespace SplashSeam {
void impostaAttesa(std::function<void(int millisecondi)> attesa);

// The wait set for the life of the object, the real one again however the scope ends.
class Attesa
{
public:
    explicit Attesa(std::function<void(int millisecondi)> attesa) { impostaAttesa(std::move(attesa)); }
    ~Attesa() { impostaAttesa(nullptr); }
    Attesa(const Attesa&) = delete;
    Attesa& operator=(const Attesa&) = delete;
};
} // namespace SplashSeam

} // namespace orvane
