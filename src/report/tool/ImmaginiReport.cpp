/*
 * Paints the two pictures of the report template, the formula panel and the risk matrix, at a
 * requested resolution. Each drawing function opens a canvas of its picture's size in points,
 * draws through the canvas's painter and takes the image out last. A line of a formula is a list
 * of styled pieces, measured first and then written from left to right. Both steps must use the
 * same fonts and the same device, or centred text would miss its place.
 */
#include "ImmaginiReport.h"

#include "MatriceRischio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvane::report {

namespace {

// Colours of the document: headings, frames and the fill of table headings.
const QColor Blu(31, 56, 100);
const QColor Azzurrino(238, 243, 250);

constexpr double PuntiPerMetro = 72.0 / 0.0254;

// The picture is drawn in points: the image starts out at 72 dpi, so that font sizes in points
// are units of the drawing, and the painter scales to the real resolution. Hinting would
// measure glyphs at the small size and draw them at the large one; without it both agree.
class Tela
{
public:
    // Sizes are rounded up so that no part of the drawing is cut off: 340 x 94 points at 240 dpi
    // are 1133.3 x 313.3 pixels and give an image of 1134 x 314.
    Tela(QSizeF punti, double dpi)
        : m_immagine(int(std::ceil(punti.width() * dpi / 72.0)), int(std::ceil(punti.height() * dpi / 72.0)),
                     QImage::Format_RGB32),
          m_dpi(dpi)
    {
        m_immagine.setDotsPerMeterX(int(PuntiPerMetro));
        m_immagine.setDotsPerMeterY(int(PuntiPerMetro));
        m_immagine.fill(Qt::white);
        m_painter.begin(&m_immagine);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.scale(dpi / 72.0, dpi / 72.0);
    }

    QPainter& painter() { return m_painter; }
    QPaintDevice* dispositivo() { return &m_immagine; }

    // Ends the painting and replaces the 72 dpi used for layout with the real resolution, 9449
    // dots per metre for 240 dpi. Call it last: the painter is no longer active afterwards.
    QImage fine()
    {
        m_painter.end();
        const int dpm = int(std::lround(m_dpi / 0.0254));
        m_immagine.setDotsPerMeterX(dpm);
        m_immagine.setDotsPerMeterY(dpm);
        return m_immagine;
    }

private:
    QImage m_immagine;
    double m_dpi;
    // Declared after the image, so destroyed before it: a painter must not outlive the device it
    // paints on.
    QPainter m_painter;
};

QFont Carattere(const QString& famiglia, double punti, bool grassetto = false, bool corsivo = false)
{
    QFont f(famiglia);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont Sans(double punti, bool grassetto = false)
{
    return Carattere(QStringLiteral("Liberation Sans"), punti, grassetto);
}

// --- formulas -------------------------------------------------------------------------------

// A piece of a formula: a variable (italic), an operator or number (upright) or an index
// (small, below the line).
struct Pezzo
{
    enum Stile
    {
        Variabile,
        Diritto,
        Indice
    };
    QString testo;
    Stile stile;
};

constexpr double CorpoFormula = 14.0;

QFont CaratterePezzo(Pezzo::Stile stile)
{
    const QString serif = QStringLiteral("Liberation Serif");
    switch (stile) {
    case Pezzo::Variabile:
        return Carattere(serif, CorpoFormula, false, true);
    case Pezzo::Indice:
        return Carattere(serif, CorpoFormula * 0.68);
    case Pezzo::Diritto:
        break;
    }
    return Carattere(serif, CorpoFormula);
}

// Adds up the advances exactly as Scrivi moves its x, so a change to the fonts or spacing of one
// must be made in the other. An empty list is 0 wide.
double Larghezza(const QList<Pezzo>& pezzi, QPaintDevice* dispositivo)
{
    double w = 0;
    for (const Pezzo& p : pezzi)
        w += QFontMetricsF(CaratterePezzo(p.stile), dispositivo).horizontalAdvance(p.testo);
    return w;
}

void Scrivi(QPainter& painter, const QList<Pezzo>& pezzi, double x, double linea)
{
    for (const Pezzo& p : pezzi) {
        const QFont f = CaratterePezzo(p.stile);
        painter.setFont(f);
        // An index sits 14 * 0.22 = 3.08 points below the baseline; y grows downwards.
        const double y = p.stile == Pezzo::Indice ? linea + CorpoFormula * 0.22 : linea;
        painter.drawText(QPointF(x, y), p.testo);
        x += QFontMetricsF(f, painter.device()).horizontalAdvance(p.testo);
    }
}

void ScriviCentrato(QPainter& painter, const QList<Pezzo>& pezzi, double centro, double linea)
{
    Scrivi(painter, pezzi, centro - Larghezza(pezzi, painter.device()) / 2, linea);
}

Pezzo V(const char* s)
{
    return {QString::fromUtf8(s), Pezzo::Variabile};
}
Pezzo D(const char* s)
{
    return {QString::fromUtf8(s), Pezzo::Diritto};
}

} // namespace

// In points. The horizontal positions in DisegnaFormula follow the width, but its baselines and
// the fraction bar are fixed numbers, so a new height means moving those by hand.
QSizeF DimensioneFormula()
{
    return {340, 94};
}

QSizeF DimensioneMatrice()
{
    // One design unit of the painter to the point: its 10-unit labels print at 10 points.
    return DimensioneMatriceRischio();
}

QImage DisegnaFormula(double dpi)
{
    const QSizeF dim = DimensioneFormula();
    Tela tela(dim, dpi);
    QPainter& p = tela.painter();

    QPainterPath cornice;
    // The inset of 1 point keeps the outer half of the 0.8 point frame line inside the picture.
    cornice.addRoundedRect(QRectF(1, 1, dim.width() - 2, dim.height() - 2), 6, 6);
    p.fillPath(cornice, Azzurrino);
    p.setPen(QPen(Blu, 0.8));
    p.drawPath(cornice);
    // Text is drawn with the pen's colour, so without this the formulas would come out in the
    // frame's blue.
    p.setPen(Qt::black);

    const QString per = QStringLiteral(" \u00d7 ");
    const QString uguale = QStringLiteral(" = ");
    const QString piu = QStringLiteral(" + ");
    // The two upper formulas are centred at 106.25 and 340 - 106.25 = 233.75, at equal distances
    // from the middle.
    const double terzo = dim.width() / 3.2;

    ScriviCentrato(p,
                   {V("R"),
                    {uguale, Pezzo::Diritto},
                    V("D"),
                    {per, Pezzo::Diritto},
                    V("C"),
                    {per, Pezzo::Diritto},
                    V("F")},
                   terzo, 30);
    ScriviCentrato(p, {V("P"), {uguale, Pezzo::Diritto}, V("C"), {per, Pezzo::Diritto}, V("F")},
                   dim.width() - terzo, 30);

    // F = (F1 + ... + F6 + 1) / 7, as a fraction.
    QList<Pezzo> numeratore;
    // Each index is followed by a plus, the sixth one too, which leads on to the final 1.
    for (int i = 1; i <= 6; ++i) {
        numeratore.append(V("F"));
        numeratore.append({QString::number(i), Pezzo::Indice});
        numeratore.append({piu, Pezzo::Diritto});
    }
    numeratore.append(D("1"));
    const QList<Pezzo> sinistra{V("F"), {uguale, Pezzo::Diritto}};
    const double wSinistra = Larghezza(sinistra, tela.dispositivo());
    // The 8 extra points let the bar stand out 4 points on each side of the numerator, which is
    // why the numerator starts at xf + 4.
    const double wFrazione = Larghezza(numeratore, tela.dispositivo()) + 8;
    const double x0 = (dim.width() - wSinistra - wFrazione) / 2;
    const double barra = 66;
    // The baseline lies 4.62 points below the bar, so that the bar meets "F =" at about half the
    // height of its letters.
    Scrivi(p, sinistra, x0, barra + CorpoFormula * 0.33);
    const double xf = x0 + wSinistra;
    Scrivi(p, numeratore, xf + 4, barra - 6);
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(xf, barra), QPointF(xf + wFrazione, barra));
    ScriviCentrato(p, {D("7")}, xf + wFrazione / 2, barra + CorpoFormula + 3);
    return tela.fine();
}

// The same size makes both the canvas and the target rectangle, so the matrix fills the picture
// with no margin.
QImage DisegnaMatrice(double dpi)
{
    const QSizeF dim = DimensioneMatrice();
    Tela tela(dim, dpi);
    QPainter& p = tela.painter();
    p.setFont(Sans(10));
    DisegnaMatriceRischio(p, QRectF(QPointF(0, 0), dim));
    return tela.fine();
}

} // namespace orvane::report
