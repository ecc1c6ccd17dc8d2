#include "Figura.h"

#include "MatriceRischio.h"
#include "ScalaContaminazione.h"

#include <QPainter>

#include <algorithm>

namespace orvane {

Figura::Figura(Tipo tipo, QWidget* parent) : QWidget(parent), m_tipo(tipo)
{
    // The picture keeps its proportions inside whatever room it gets, so it may grow with the
    // window but never claims room from the texts beside it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize Figura::sizeHint() const
{
    // The design size scaled to the dialog font.
    const qreal scala = std::max(1.0, fontMetrics().height() / 16.0);
    const QSizeF design =
        m_tipo == Tipo::MatriceRischio ? DimensioneMatriceRischio() : DimensioneScalaContaminazione();
    return (design * scala).toSize();
}

QSize Figura::minimumSizeHint() const
{
    return sizeHint() / 2;
}

void Figura::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    if (m_tipo == Tipo::MatriceRischio)
        DisegnaMatriceRischio(pittore, rect());
    else
        DisegnaScalaContaminazione(pittore, rect());
}

} // namespace orvane
