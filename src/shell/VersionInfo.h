#pragma once

#include <QString>

namespace orvane {

// The values of the program's version record that the About box reads, by number.
namespace voceversione {
inline constexpr int FileDescription = 1;
inline constexpr int FileVersion = 2;
inline constexpr int LegalCopyright = 3;
inline constexpr int ProductName = 4;
inline constexpr int CompanyName = 5;
} // namespace voceversione

// Reads value `numero` (1 to 5) of the version record into `valore`. The record is
// compiled into the program, so it is always there. Returns 1 when the value exists,
// is not empty and fits a buffer of `dimensioneBuffer` characters with its
// terminating zero (so at most dimensioneBuffer - 1 characters); otherwise 0, with
// `valore` left as it was.
int LeggiInfoVersione(int numero, QString& valore, int dimensioneBuffer);

} // namespace orvane
