#pragma once

// The risk model: factor values from the answers, then P and R for every applicable risk
// source, the highest R and its class. Plain computation on the record, standard library only.

#include "AssessmentData.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One applicable risk source as computed: source index (RiskSource 0-8), D, C, P, R.
struct RiskRow
{
    int source;
    double D, C, P, R;
};

// Recomputes F_Value[factor - 1] from the answers of that factor (1 to 6); nothing else
// changes. Any other factor number does nothing.
void AggiornaFattore(AssessmentData& dati, int factor);

// Rows of the applicable sources in source order; sets MaxRisk and RiskRange and nothing else.
std::vector<RiskRow> CalcolaRischio(AssessmentData& dati);

// RiskClass (0-4) of one source from its probability P and damage D.
int ClassificaRischio(double P, double D);

// The combined factor F from the sum of the six factor values: (sum + 1.0) times the double
// nearest 1/7. Callers sum in the order their results depend on.
double FattoreCombinato(double sommaFattori);

// One source as the report prints it, recomputed from a stored record in the report's own
// order: F1 + ... + F6 summed from 0.0, F = FattoreCombinato(sum), P = F x C, R = P x D, with
// D and C the selections plus one. Computed for every source, active or not. It can differ
// from CalcolaRischio's row only in the last bit, which never changes a printed value.
struct FonteReport
{
    double D, C, P, R;
    // ClassificaRischio(P, D), or -1 when D or C lies outside 1-4, which only a damaged row can
    // hold: such a source has no class.
    int classe;
};
FonteReport CalcolaFonteReport(const AssessmentData& dati, int fonte);

// Fixed-point text with the given number of decimals, as printf's "%.Nf" prints it in the C
// locale whatever the process locale is: the texts go into SQL statements and the report.
std::string FormattaDecimali(double value, int decimals);

std::string FormattaValoreFattore(double value);              // "%.1f"
std::string FormattaDannoContaminazione(double value);        // "%.0f", D and C
std::string FormattaProbabilitaRischio(double value);         // "%.2f", P and R
std::string FormattaRisultato(double maxRisk, int riskRange); // "%.2f  - %s"

// Name of a RiskClass; empty for a value outside 0-4, which a damaged row could hold.
std::string_view NomeClasseRischio(int riskRange);

} // namespace orvane
