#pragma once

// The placeholders of the report template and their values for one assessment.
//
// A placeholder is ">name<" in the template; the report replaces each one, in the order of
// this list, at its first occurrence after the previous replacement. Values are RTF source
// text in code page 1252: numbers with a full stop whatever the locale, the identity texts
// escaped (TestoRtf), empty where the value is to vanish.

#include "AssessmentData.h"

#include <QByteArray>

#include <vector>

namespace orvane {

struct Segnaposto
{
    QByteArray nome;   // without ">" and "<"
    QByteArray valore; // empty for the agent list, which the report asks the store for
};

// The one placeholder whose value comes from the store, not from the record.
inline constexpr char NomeElencoAgenti[] = "ElencoAgenti";

// The 167 placeholders in template order, with their values for `dati`.
std::vector<Segnaposto> ValoriSegnaposto(const AssessmentData& dati);

// The risk of source `fonte` (0-8) as the report prints it, recomputed from the record in a
// fixed order: F1 + ... + F6 from 0.0, plus 1.0, times the double nearest 1/7, times C, times D.
// Computed for every source; the report shows it only for the active ones.
double RischioFonteReport(const AssessmentData& dati, int fonte);

} // namespace orvane
