/*
 * Computes the rectangles of the main window's children from plain numbers, without touching a
 * widget, so the same input gives the same layout.
 */
#include "Disposizione.h"

namespace orvane {

Disposizione CalcolaDisposizione(const QRect& client, int altezzaClientBarra, int altezzaEsternaBarra,
                                 int altezzaStato)
{
    // Windows-style edges: right and bottom are one past the last pixel.
    const int sinistra = client.left();
    const int alto = client.top();
    const int destra = client.left() + client.width();
    const int basso = client.top() + client.height();
    const int larghezza = destra - sinistra;

    Disposizione d;
    d.barraStrumenti = QRect(sinistra, alto, larghezza, altezzaClientBarra + 1);

    // For a 900 x 600 client at 0,0 with bar heights 30 and 31 and a status bar of 20: y0 = 31, b
    // = 600 - 30 + 31 - 20 = 581, and the content is 581 - 31 - 4 = 546 high.
    const int y0 = alto + altezzaEsternaBarra;
    const int b = basso - altezzaClientBarra + y0 - altezzaStato;
    const int altezzaContenuto = b - y0 - 4;

    d.albero = QRect(sinistra, y0, larghezza / 3, altezzaContenuto);
    // With the same 900 pixels the tree is 300 wide, x1 is 301 and the editor gets 900 - 301 - 1 =
    // 598.
    const int x1 = larghezza / 3 + 1;
    d.editor = QRect(x1, y0, destra - x1 - 1, altezzaContenuto);
    d.barraStato = QRect(sinistra, basso - altezzaStato, larghezza, altezzaStato);
    return d;
}

} // namespace orvane
