#pragma once

// Text from the program (identity texts, agent names) as it goes into the RTF source of a
// report, so that it shows exactly as typed: the report is single-byte Windows-1252.

#include <QByteArray>
#include <QStringView>

namespace orvane {

// Backslash and braces escaped (\\ \{ \}), line breaks (CR LF, CR, LF, U+2028, U+2029) as
// \line and tabs as \tab; printable ASCII as it is; other characters of code page 1252 as
// \'hh and every other character as \uN? (N the signed UTF-16 unit, '?' for readers without
// Unicode). A run of more than ParolaMassima characters without a blank or line break, longer
// than any line of the report, gets a zero-width space (\u8203?) after every ParolaMassima of
// them, where the line would break anyway: the time to lay out a word grows with the square of its
// length. The result is plain ASCII and holds no group and no control word of its own making
// besides those.
QByteArray TestoRtf(QStringView testo);

inline constexpr qsizetype ParolaMassima = 200;

} // namespace orvane
