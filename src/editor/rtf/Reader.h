#pragma once

#include "Model.h"
#include "Pictures.h"

#include <QByteArrayView>

namespace orvane::rtf {

// Reads RTF into the model. Never fails: unknown words are ignored, broken
// input yields what was read up to the break. Groups deeper than kMaxGroupDepth
// are skipped whole.
// `known` names pictures the caller already has decoded (see KnownPicture).
Model readModel(QByteArrayView rtf, const KnownPicture& known = {});

constexpr int kMaxGroupDepth = 1000;

} // namespace orvane::rtf
