#pragma once

// The two pictures of the wizard, painted rather than loaded, so that they stay sharp at any
// size and the risk matrix is, cell by cell, the classification the program computes with.

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace orvane {

// Colour of a RiskClass (0 to 4) on the matrix and in its legend: light blue, green, yellow,
// orange, red.
QColor ColoreClasseRischio(int classe);
// Letter of a RiskClass in the matrix and legend: "A" ... "E".
QString LetteraClasseRischio(int classe);

// The P levels of the matrix, from the top row down (Alta 4 ... Estremamente bassa 0,5), and
// the D values of its columns, left to right.
inline constexpr double LivelliPMatrice[5] = {4.0, 3.0, 2.0, 1.0, 0.5};
inline constexpr int ColonneDMatrice[4] = {1, 2, 3, 4};

// The risk matrix with its axes and legend, fitted into `area` keeping its proportions.
void DisegnaMatriceRischio(QPainter& pittore, const QRectF& area);
// Where DisegnaMatriceRischio(area) draws the cell of P row `riga` and D column `colonna`.
QRectF CellaMatriceRischio(const QRectF& area, int riga, int colonna);

// The contamination scale: a table "Classificazione" / "Valore" with Molto bassa 1 ... Alta 4,
// fitted into `area` keeping its proportions.
void DisegnaScalaContaminazione(QPainter& pittore, const QRectF& area);

// A widget that shows one of the pictures at the size its layout gives it.
class Figura : public QWidget
{
    Q_OBJECT

public:
    enum class Tipo
    {
        MatriceRischio,
        ScalaContaminazione
    };

    Figura(Tipo tipo, QWidget* genitore = nullptr);

    Tipo tipo() const { return m_tipo; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Tipo m_tipo;
};

} // namespace orvane
