#pragma once

namespace orvane::bench {

// Frees what the benchmarks kept between runs (windows, files) while the application object
// still exists: widgets cannot outlive it.
void LiberaRisorse();

} // namespace orvane::bench
