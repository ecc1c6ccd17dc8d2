#include "Disposizione.h"

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// A client rectangle and bar heights, and where each child goes, worked out by hand:
//   toolbar   (0, 0, W, Th + 1)
//   y0 = TBh, content height h = H - Th - SBh - 4
//   tree      (0, y0, W / 3, h)
//   editor    (W / 3 + 1, y0, W - (W / 3 + 1) - 1, h)
//   status    (0, H - SBh, W, SBh)
struct Caso
{
    const char* nome;
    QRect client;
    int altezzaClientBarra;  // Th
    int altezzaEsternaBarra; // TBh
    int altezzaStato;        // SBh
    QRect barraStrumenti;
    QRect albero;
    QRect editor;
    QRect barraStato;
};

const Caso Casi[] = {
    // 600 - 26 - 20 - 4 = 550 high; 900 / 3 = 300 wide, the editor 900 - 301 - 1 = 598.
    {"nine hundred by six hundred", QRect(0, 0, 900, 600), 26, 27, 20, QRect(0, 0, 900, 27),
     QRect(0, 27, 300, 550), QRect(301, 27, 598, 550), QRect(0, 580, 900, 20)},
    // 1001 / 3 = 333 (remainder 1 goes to the editor: 1001 - 334 - 1 = 666); 700 - 30 - 22 - 4 = 644.
    {"width with remainder one", QRect(0, 0, 1001, 700), 30, 31, 22, QRect(0, 0, 1001, 31),
     QRect(0, 31, 333, 644), QRect(334, 31, 666, 644), QRect(0, 678, 1001, 22)},
    // 1002 / 3 = 334, editor 1002 - 335 - 1 = 666. A toolbar whose outer height (26) is not its
    // client height + 1 (25): the content starts at the outer height, the toolbar is placed 25 high.
    {"outer toolbar height of its own", QRect(0, 0, 1002, 768), 24, 26, 18, QRect(0, 0, 1002, 25),
     QRect(0, 26, 334, 722), QRect(335, 26, 666, 722), QRect(0, 750, 1002, 18)},
    // Exactly the bars and the 4-pixel margin high: the content area is empty, nothing is
    // clamped or hidden. 4 / 3 = 1 wide tree, the editor 4 - 2 - 1 = 1.
    {"no room left for the content", QRect(0, 0, 4, 50), 26, 27, 20, QRect(0, 0, 4, 27), QRect(0, 27, 1, 0),
     QRect(2, 27, 1, 0), QRect(0, 30, 4, 20)},
    // Lower than the bars: the heights go below zero, as the arithmetic gives them.
    {"lower than the bars", QRect(0, 0, 300, 40), 26, 27, 20, QRect(0, 0, 300, 27), QRect(0, 27, 100, -10),
     QRect(101, 27, 198, -10), QRect(0, 20, 300, 20)},
};

} // namespace

TEST(Disposizione, WorkedExamples)
{
    for (const Caso& caso : Casi) {
        SCOPED_TRACE(caso.nome);
        const Disposizione d = CalcolaDisposizione(caso.client, caso.altezzaClientBarra,
                                                   caso.altezzaEsternaBarra, caso.altezzaStato);
        EXPECT_EQ(d.barraStrumenti, caso.barraStrumenti);
        EXPECT_EQ(d.albero, caso.albero);
        EXPECT_EQ(d.editor, caso.editor);
        EXPECT_EQ(d.barraStato, caso.barraStato);
    }
}
