/*
 * Paints a grid of risk classes with its axis labels and a legend, all in fixed design units that
 * Adatta maps onto the target area. The rows and columns come from LivelliPMatrice and
 * ColonneDMatrice, and each cell's class is computed while painting, so the picture follows the
 * classification without a table of its own. CellaMatriceRischio repeats the cell geometry of
 * DisegnaMatriceRischio, and the two must change together or callers will locate cells where they
 * are not drawn.
 */
#include "MatriceRischio.h"

#include "AspettoClassiRischio.h"
#include "Disegno.h"
#include "RiskComputation.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvane {

using figura::Adatta;
using figura::Carattere;
using figura::Testo;

namespace {

// Layout in design units.
constexpr QSizeF Design(384, 292);
// The space left of GrigliaX holds the row labels and the space above GrigliaY the P title. Row 2
// starts at 22 + 2 * 30 = 82. Design is not derived from these values, so larger cells or longer
// tables need it adjusted by hand.
constexpr qreal GrigliaX = 140;
constexpr qreal GrigliaY = 22;
constexpr qreal CellaL = 60;
constexpr qreal CellaA = 30;
constexpr int Righe = int(LivelliPMatrice.size());
constexpr int Colonne = int(ColonneDMatrice.size());

// Guards the array lookups below: a negative class cast to size_t would become a huge index.
bool ClasseValida(int classe)
{
    return classe >= 0 && classe < RiskClass::Numero;
}

} // namespace

QColor ColoreClasseRischio(int classe)
{
    if (!ClasseValida(classe))
        return QColor(255, 255, 255);
    const ColoreRgb c = AspettoClassiRischio[std::size_t(classe)].colore;
    return QColor(c.r, c.g, c.b);
}

QString LetteraClasseRischio(int classe)
{
    return ClasseValida(classe) ? QString(QLatin1Char(AspettoClassiRischio[std::size_t(classe)].lettera))
                                : QString();
}

QSizeF DimensioneMatriceRischio()
{
    return Design;
}

// The result is in the coordinates of `area`, without the transform a painter may already carry.
// With an area of 768 by 584 at the origin the scale is 2, so row 1, column 2 goes from (260, 52)
// in design units to (520, 104), 120 wide and 60 high. The indices are not checked against the
// tables.
QRectF CellaMatriceRischio(const QRectF& area, int riga, int colonna)
{
    const QRectF cella(GrigliaX + colonna * CellaL, GrigliaY + riga * CellaA, CellaL, CellaA);
    return Adatta(Design, area).mapRect(cella);
}

void DisegnaMatriceRischio(QPainter& pittore, const QRectF& area)
{
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::TextAntialiasing);
    // Combining with the current transform, rather than replacing it, keeps the caller's own
    // scaling and offset in force.
    pittore.setTransform(Adatta(Design, area), true);
    const QColor inchiostro(0, 0, 0);

    // Axis P: title above the row labels, one name and value per row.
    pittore.setPen(inchiostro);
    pittore.setFont(Carattere(pittore, 12, true));
    pittore.drawText(QRectF(0, 0, GrigliaX - 6, GrigliaY - 4), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("P"));
    for (int r = 0; r < Righe; ++r) {
        const LivelloProbabilita& livello = LivelliPMatrice[std::size_t(r)];
        const QRectF riga(0, GrigliaY + r * CellaA, GrigliaX - 6, CellaA);
        pittore.setFont(Carattere(pittore, 10));
        // The name ends 24 units before the value, at 110 against 134, so the two right-aligned
        // texts share the row without overlapping.
        pittore.drawText(riga.adjusted(0, 0, -24, 0), Qt::AlignRight | Qt::AlignVCenter, Testo(livello.nome));
        pittore.setFont(Carattere(pittore, 10, true));
        pittore.drawText(riga, Qt::AlignRight | Qt::AlignVCenter, Testo(livello.valore));
    }

    // The cells: the class of that P level and D, as the program classifies.
    for (int r = 0; r < Righe; ++r) {
        for (int c = 0; c < Colonne; ++c) {
            const int classe =
                ClassificaRischio(LivelliPMatrice[std::size_t(r)].p, ColonneDMatrice[std::size_t(c)].d);
            const QRectF cella(GrigliaX + c * CellaL, GrigliaY + r * CellaA, CellaL, CellaA);
            pittore.fillRect(cella, ColoreClasseRischio(classe));
            pittore.setPen(QPen(inchiostro, 1));
            pittore.drawRect(cella);
            pittore.setFont(Carattere(pittore, 13, true));
            pittore.drawText(cella, Qt::AlignCenter, LetteraClasseRischio(classe));
        }
    }
    // The thicker frame comes after the cells, whose fills and thin outlines would otherwise cover
    // its inner half.
    pittore.setPen(QPen(inchiostro, 2));
    pittore.drawRect(QRectF(GrigliaX, GrigliaY, Colonne * CellaL, Righe * CellaA));

    // Axis D: value and name under each column, title below.
    const qreal sottoGriglia = GrigliaY + Righe * CellaA + 3;
    for (int c = 0; c < Colonne; ++c) {
        const LivelloDanno& danno = ColonneDMatrice[std::size_t(c)];
        const QRectF colonna(GrigliaX + c * CellaL, sottoGriglia, CellaL, 14);
        pittore.setPen(inchiostro);
        pittore.setFont(Carattere(pittore, 10, true));
        pittore.drawText(colonna, Qt::AlignHCenter | Qt::AlignTop, QString::number(danno.d));
        pittore.setFont(Carattere(pittore, 9));
        pittore.drawText(colonna.translated(0, 13), Qt::AlignHCenter | Qt::AlignTop, Testo(danno.nome));
    }
    pittore.setFont(Carattere(pittore, 12, true));
    pittore.drawText(QRectF(GrigliaX, sottoGriglia + 28, Colonne * CellaL, 16),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("D"));

    // Legend, wrapped to the picture's width.
    const qreal legendaY = sottoGriglia + 50;
    pittore.setFont(Carattere(pittore, 10, true));
    pittore.drawText(QRectF(0, legendaY, Design.width(), 14), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Livello di rischio:"));
    pittore.setFont(Carattere(pittore, 10));
    // Measured with the same regular font that draws the names below; a different size or weight
    // there would make the wrapping wrong.
    const QFontMetricsF misure(pittore.font());
    qreal x = 0;
    qreal y = legendaY + 20;
    constexpr qreal Quadro = 16;
    for (int classe = 0; classe < RiskClass::Numero; ++classe) {
        const QString nome = Testo(AspettoClassiRischio[std::size_t(classe)].nome);
        // An entry is the square, a gap of 4, the name and 10 units of space after it: a name 70
        // wide takes 100. Starting at x = 300 it would reach 400, past 384, so it moves to the
        // next line, 22 units down. The test for x > 0 keeps an entry wider than the picture from
        // leaving an empty line before it.
        const qreal larghezza = Quadro + 4 + misure.horizontalAdvance(nome) + 10;
        if (x > 0 && x + larghezza > Design.width()) {
            x = 0;
            y += Quadro + 6;
        }
        const QRectF quadro(x, y, Quadro, Quadro);
        pittore.fillRect(quadro, ColoreClasseRischio(classe));
        pittore.setPen(QPen(inchiostro, 1));
        pittore.drawRect(quadro);
        pittore.setFont(Carattere(pittore, 10, true));
        pittore.drawText(quadro, Qt::AlignCenter, LetteraClasseRischio(classe));
        pittore.setFont(Carattere(pittore, 10));
        pittore.drawText(QRectF(x + Quadro + 4, y, larghezza, Quadro), Qt::AlignLeft | Qt::AlignVCenter,
                         nome);
        x += larghezza;
    }
    pittore.restore();
}

} // namespace orvane
