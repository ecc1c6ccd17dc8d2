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

// The risk matrix with its legend, from the same painter as the wizard's result page.
QImage DisegnaMatrice(double dpi);

} // namespace orvane::report
