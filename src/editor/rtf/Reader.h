#pragma once

#include "Model.h"

#include <QByteArrayView>

namespace orvane::rtf {

// Reads RTF into the model. Never fails: unknown words are ignored, broken
// input yields what was read up to the break. Groups deeper than kMaxGroupDepth
// are skipped whole.
Model readModel(QByteArrayView rtf);

constexpr int kMaxGroupDepth = 1000;

} // namespace orvane::rtf
