#pragma once

#include <QByteArray>

#include <initializer_list>

namespace orvane {

// Statement text with program numbers in place of its "%d" marks, in order, as signed decimal.
// Only numbers enter a statement this way; user text is always a bound parameter.
QByteArray ConNumeri(const char* formato, std::initializer_list<qint64> numeri);

} // namespace orvane
