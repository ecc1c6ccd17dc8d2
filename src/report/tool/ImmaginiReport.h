#pragma once

// The two pictures of the report template, painted at build time: the formulas of the risk
// and the risk matrix with its legend. Both are drawn in points and rendered at `dpi`.

#include <QImage>
#include <QSizeF>

namespace orvane::report {

// Size in points (1/72 inch) at which the pictures are meant to be shown.
QSizeF DimensioneFormula();
QSizeF DimensioneMatrice();

// R = D x C x F, P = C x F and F = (F1 + ... + F6 + 1) / 7.
QImage DisegnaFormula(double dpi);

// The classes of the risk model at the five levels of P and the four of D, coloured by class,
// with the legend "Livello di rischio" below.
QImage DisegnaMatrice(double dpi);

} // namespace orvane::report
