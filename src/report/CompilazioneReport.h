#pragma once

// Filling a report template: one forward pass over its bytes.

#include "Segnaposto.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <vector>

class QIODevice;

namespace orvane {

// Writes `modello` to `uscita` with the placeholders replaced. Each placeholder of
// `segnaposto`, in order, is looked for from the end of the previous replacement onward: when
// found, the bytes before it and its value are written and the search goes on after it; when
// not found, nothing is written and the next one is looked for from the same place. So a
// missing placeholder costs one search, and one that stands before the previous replacement
// stays in the report as literal text. Every other byte of the template is copied unchanged.
//
// The value of the agent list comes from `elencoAgenti`, asked only when its placeholder is
// found. False when writing to `uscita` failed.
bool CompilaModello(QByteArrayView modello, const std::vector<Segnaposto>& segnaposto,
                    const std::function<QByteArray()>& elencoAgenti, QIODevice& uscita);

} // namespace orvane
