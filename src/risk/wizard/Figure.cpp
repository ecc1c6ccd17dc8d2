/*
 * Paints the risk matrix and the contamination scale with QPainter and wraps either one in a
 * Figura widget. Both drawing functions work in fixed design units; Adatta supplies the one
 * transform that fits those units into the caller's rectangle, so positions, fonts and pen widths
 * scale together. The matrix asks ClassificaRischio for the class of each cell while painting, and
 * the colour and letter helpers turn that class into what the cells and the legend show.
 * CellaMatriceRischio repeats the cell geometry of the drawing loop, so the two must change
 * together.
 */
#include "Figure.h"

#include "RiskComputation.h"
#include "RiskLabels.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvane {

namespace {

// Each picture is laid out once in design units and scaled as a whole into the area given.
constexpr QSizeF DesignMatrice(384, 292);
constexpr QSizeF DesignScala(240, 126);

// The design rectangle scaled into `area`, centred, proportions kept.
QTransform Adatta(const QSizeF& design, const QRectF& area)
{
    // The smaller ratio wins, so the whole picture fits and the other direction keeps a margin.
    // The 384 by 292 matrix in an area of 768 by 876 gives min(2, 3) = 2, x = 0 and y = (876 -
    // 584) / 2 = 146.
    const qreal scala = std::min(area.width() / design.width(), area.height() / design.height());
    const qreal x = area.left() + (area.width() - design.width() * scala) / 2;
    const qreal y = area.top() + (area.height() - design.height() * scala) / 2;
    return QTransform(scala, 0, 0, scala, x, y);
}

// Matrix layout, in design units.
constexpr qreal GrigliaX = 140;
constexpr qreal GrigliaY = 22;
// Four columns and five rows put the grid at x 140 to 380 and y 22 to 172, inside the 384 by 292
// design. Wider cells need a wider DesignMatrice too.
constexpr qreal CellaL = 60;
constexpr qreal CellaA = 30;

// The painter's current font with another size and weight, so the family stays the caller's. The
// size is in design units, because the painter's transform enlarges the text with the rest.
QFont Carattere(const QPainter& pittore, qreal pixel, bool grassetto = false)
{
    QFont f = pittore.font();
    // Truncation could turn a fraction into 0, and QFont takes only pixel sizes above zero.
    f.setPixelSize(std::max(1, int(pixel)));
    // Set in both cases: the painter's font may still be bold from the previous text.
    f.setBold(grassetto);
    // Scaled glyph outlines instead of hinted bitmaps keep the text sharp at any scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

// Indexed by the same row as LivelliPMatrice, so a change of order there must be repeated here.
const char* const NomiLivelliP[5] = {"Alta", "Media", "Bassa", "Molto bassa", "Estremamente bassa"};
// Written out as text because QString::number would show 0.5 with a point instead of the comma.
const char* const ValoriLivelliP[5] = {"4", "3", "2", "1", "0,5"};
const char* const NomiColonneD[4] = {"Basso", "Medio/Basso", "Medio/alto", "Alto"};

} // namespace

// A number outside the five classes gives white, so such a cell looks uncoloured.
QColor ColoreClasseRischio(int classe)
{
    switch (classe) {
    case RiskClass::Accettabile:
        return QColor(153, 204, 255);
    case RiskClass::Basso:
        return QColor(0, 176, 80);
    case RiskClass::Medio:
        return QColor(255, 230, 0);
    case RiskClass::Alto:
        return QColor(255, 153, 0);
    case RiskClass::Inaccettabile:
        return QColor(230, 0, 0);
    default:
        return QColor(255, 255, 255);
    }
}

// Counts up from 'A', so class 2 gives "C". Out of range gives an empty string, which draws
// nothing.
QString LetteraClasseRischio(int classe)
{
    return classe >= 0 && classe < RiskClass::Numero ? QString(QLatin1Char(char('A' + classe))) : QString();
}

// The result is in the coordinates of `area`, not in design units. With an area of 384 by 292 at
// the origin, row 1 and column 2 give x = 140 + 2 * 60 = 260 and y = 22 + 30 = 52, sized 60 by 30.
// Row and column are not checked against the grid.
QRectF CellaMatriceRischio(const QRectF& area, int riga, int colonna)
{
    const QRectF cella(GrigliaX + colonna * CellaL, GrigliaY + riga * CellaA, CellaL, CellaA);
    return Adatta(DesignMatrice, area).mapRect(cella);
}

void DisegnaMatriceRischio(QPainter& pittore, const QRectF& area)
{
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::TextAntialiasing);
    // Combined with the transform already set, not put in its place, so a caller may have moved or
    // scaled the painter beforehand.
    pittore.setTransform(Adatta(DesignMatrice, area), true);
    const QColor inchiostro(0, 0, 0);

    // Axis P: title above the row labels, one label per row.
    pittore.setPen(inchiostro);
    pittore.setFont(Carattere(pittore, 12, true));
    pittore.drawText(QRectF(0, 0, GrigliaX - 6, GrigliaY - 4), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("P"));
    for (int r = 0; r < 5; ++r) {
        const QRectF riga(0, GrigliaY + r * CellaA, GrigliaX - 6, CellaA);
        pittore.setFont(Carattere(pittore, 10));
        // The label ends 24 units before the right edge of the row, which leaves that strip for
        // the bold value drawn next.
        pittore.drawText(riga.adjusted(0, 0, -24, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromUtf8(NomiLivelliP[r]));
        pittore.setFont(Carattere(pittore, 10, true));
        pittore.drawText(riga, Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(ValoriLivelliP[r]));
    }

    // The cells: the class of that P level and D, as the program classifies.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            const int classe = ClassificaRischio(LivelliPMatrice[r], ColonneDMatrice[c]);
            const QRectF cella(GrigliaX + c * CellaL, GrigliaY + r * CellaA, CellaL, CellaA);
            pittore.fillRect(cella, ColoreClasseRischio(classe));
            pittore.setPen(QPen(inchiostro, 1));
            pittore.drawRect(cella);
            pittore.setFont(Carattere(pittore, 13, true));
            pittore.drawText(cella, Qt::AlignCenter, LetteraClasseRischio(classe));
        }
    }
    // The thicker frame comes after the cells, otherwise their fills would cover its inner half.
    pittore.setPen(QPen(inchiostro, 2));
    pittore.drawRect(QRectF(GrigliaX, GrigliaY, 4 * CellaL, 5 * CellaA));

    // Axis D: value and name under each column, title below.
    const qreal sottoGriglia = GrigliaY + 5 * CellaA + 3;
    for (int c = 0; c < 4; ++c) {
        const QRectF colonna(GrigliaX + c * CellaL, sottoGriglia, CellaL, 14);
        pittore.setPen(inchiostro);
        pittore.setFont(Carattere(pittore, 10, true));
        pittore.drawText(colonna, Qt::AlignHCenter | Qt::AlignTop, QString::number(ColonneDMatrice[c]));
        pittore.setFont(Carattere(pittore, 9));
        pittore.drawText(colonna.translated(0, 13), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromUtf8(NomiColonneD[c]));
    }
    pittore.setFont(Carattere(pittore, 12, true));
    pittore.drawText(QRectF(GrigliaX, sottoGriglia + 28, 4 * CellaL, 16), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("D"));

    // Legend.
    const qreal legendaY = sottoGriglia + 50;
    pittore.setFont(Carattere(pittore, 10, true));
    pittore.drawText(QRectF(0, legendaY, DesignMatrice.width(), 14), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Livello di rischio:"));
    pittore.setFont(Carattere(pittore, 10));
    // Measured with the regular font, the one the names are drawn in; the loop switches to bold
    // for the letters, and this copy is not affected.
    const QFontMetricsF misure(pittore.font());
    qreal x = 0;
    qreal y = legendaY + 20;
    constexpr qreal Quadro = 16;
    for (int classe = 0; classe < RiskClass::Numero; ++classe) {
        const std::string_view classeNome = NomeClasseRischio(classe);
        // A string_view need not end in a null character, so its length is passed along.
        const QString nome = QString::fromUtf8(classeNome.data(), qsizetype(classeNome.size()));
        const qreal larghezza = Quadro + 4 + misure.horizontalAdvance(nome) + 10;
        // An entry that would cross the right edge starts a new row: at x = 300 an entry 90 wide
        // reaches 390, past 384, so it moves to x = 0 and y goes from 245 to 267. The test on x
        // keeps an overlong entry from leaving an empty row above it. A third row would end at
        // 305, below the design height of 292.
        if (x > 0 && x + larghezza > DesignMatrice.width()) {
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

// Five equal rows of 126 / 5 = 25.2 units, a grey header and four classes, with columns 150 and 90
// wide. The value shown is the position in the list plus one.
void DisegnaScalaContaminazione(QPainter& pittore, const QRectF& area)
{
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::TextAntialiasing);
    pittore.setTransform(Adatta(DesignScala, area), true);

    const qreal colonna1 = 150;
    const qreal colonna2 = DesignScala.width() - colonna1;
    const qreal riga = DesignScala.height() / 5;
    const QColor inchiostro(0, 0, 0);

    pittore.fillRect(QRectF(0, 0, DesignScala.width(), riga), QColor(217, 217, 217));
    pittore.setPen(inchiostro);
    pittore.setFont(Carattere(pittore, 12, true));
    pittore.drawText(QRectF(8, 0, colonna1 - 8, riga), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Classificazione"));
    pittore.drawText(QRectF(colonna1, 0, colonna2, riga), Qt::AlignCenter, QStringLiteral("Valore"));

    const char* const nomi[4] = {"Molto bassa", "Bassa", "Media", "Alta"};
    pittore.setFont(Carattere(pittore, 12));
    for (int i = 0; i < 4; ++i) {
        const qreal y = riga * (i + 1);
        pittore.drawText(QRectF(8, y, colonna1 - 8, riga), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(nomi[i]));
        pittore.drawText(QRectF(colonna1, y, colonna2, riga), Qt::AlignCenter, QString::number(i + 1));
    }

    pittore.setPen(QPen(inchiostro, 1));
    // Inner separators only; the outer edges belong to the frame below.
    for (int i = 1; i < 5; ++i)
        pittore.drawLine(QPointF(0, riga * i), QPointF(DesignScala.width(), riga * i));
    pittore.drawLine(QPointF(colonna1, 0), QPointF(colonna1, DesignScala.height()));
    pittore.setPen(QPen(inchiostro, 2));
    // Drawn one unit inside, so that the full width of the 2-unit pen stays within the design
    // rectangle.
    pittore.drawRect(QRectF(1, 1, DesignScala.width() - 2, DesignScala.height() - 2));
    pittore.restore();
}

Figura::Figura(Tipo tipo, QWidget* genitore) : QWidget(genitore), m_tipo(tipo)
{
    // The picture keeps its proportions inside whatever room it gets (see Adatta), so it may
    // grow with the window but never claims room from the texts beside it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize Figura::sizeHint() const
{
    // The design size scaled to the dialog font.
    const qreal scala = std::max(1.0, fontMetrics().height() / 16.0);
    const QSizeF design = m_tipo == Tipo::MatriceRischio ? DesignMatrice : DesignScala;
    return (design * scala).toSize();
}

QSize Figura::minimumSizeHint() const
{
    return sizeHint() / 2;
}

void Figura::paintEvent(QPaintEvent*)
{
    // The painter starts with the widget's own font, so the pictures use the family of the dialog
    // around them.
    QPainter pittore(this);
    if (m_tipo == Tipo::MatriceRischio)
        DisegnaMatriceRischio(pittore, rect());
    else
        DisegnaScalaContaminazione(pittore, rect());
}

} // namespace orvane
