#include "RiskComputation.h"

#include "RiskLabels.h"

#include <charconv>
#include <cstddef>

namespace orvane {

namespace {

// The double nearest 1/7: F is (sum of the factors + 1) / 7 computed as a product.
constexpr double UnSettimo = 0.14285714285714285;

void AggiornaSceltaSingola(int banda, double& valore)
{
    switch (banda) {
    case 0:
        valore = 0.0;
        break;
    case 1:
        valore = 0.5;
        break;
    case 2:
        valore = 1.0;
        break;
    default:
        // Not a band of the page: keep what the record held.
        break;
    }
}

double PunteggioF3(int stato)
{
    return stato == 0 ? 1.0 : 0.0;
}

double PunteggioF4(int stato)
{
    if (stato == 0) {
        return 1.0;
    }
    if (stato == 1) {
        return 0.5;
    }
    return 0.0;
}

double PunteggioF5(int stato)
{
    return stato == 0 ? 1.0 : 0.0;
}

// Ratio of satisfied requirements over the checked items, or a negative number when no
// item is checked.
template <std::size_t N>
double Rapporto(const int (&check)[N], const int (&stato)[N], double (*punteggio)(int))
{
    int n = 0;
    double a = 0.0;
    for (std::size_t j = 0; j < N; ++j) {
        if (check[j] == 1) {
            ++n;
            a += punteggio(stato[j]);
        }
    }
    return n == 0 ? -1.0 : a / n;
}

// No item checked means no requirement is missing: the most favourable value, the same the
// clear state gives, and never a value left over from an earlier assessment.
constexpr double SenzaVoci = 0.0;

double ValoreF3(double r)
{
    if (r < 0.0) {
        return SenzaVoci;
    }
    if (r == 1.0) {
        return 0.0;
    }
    return r >= 0.66 ? 0.5 : 1.0;
}

double ValoreF4(double r)
{
    if (r < 0.0) {
        return SenzaVoci;
    }
    if (r >= 0.66) {
        return 0.0;
    }
    return r > 0.33 ? 0.5 : 1.0;
}

double ValoreF5(double r)
{
    if (r < 0.0) {
        return SenzaVoci;
    }
    if (r == 1.0) {
        return 0.0;
    }
    return r >= 0.5 ? 0.5 : 1.0;
}

} // namespace

void AggiornaFattore(AssessmentData& dati, int factor)
{
    double* const valori = dati.F_Value;
    switch (factor) {
    case 1:
        AggiornaSceltaSingola(dati.F1_Sel, valori[0]);
        break;
    case 2:
        AggiornaSceltaSingola(dati.F2_Sel, valori[1]);
        break;
    case 3:
        valori[2] = ValoreF3(Rapporto(dati.F3_Check, dati.F3_Sel, PunteggioF3));
        break;
    case 4:
        valori[3] = ValoreF4(Rapporto(dati.F4_Check, dati.F4_Sel, PunteggioF4));
        break;
    case 5:
        valori[4] = ValoreF5(Rapporto(dati.F5_Check, dati.F5_Sel, PunteggioF5));
        break;
    case 6:
        AggiornaSceltaSingola(dati.F6_Sel, valori[5]);
        break;
    default:
        break;
    }
}

std::vector<RiskRow> CalcolaRischio(AssessmentData& dati)
{
    const double* const f = dati.F_Value;
    // The order of the terms is part of the result; keep it.
    const double F = FattoreCombinato(f[5] + f[4] + f[3] + f[2] + f[1] + f[0]);

    std::vector<RiskRow> righe;
    double massimo = 0.0;
    int classe = RiskClass::Accettabile;
    for (int i = 0; i < NumeroFontiRischio; ++i) {
        if (dati.FDR_Check[i] != 1) {
            continue;
        }
        // Widened before adding one, so that no stored index can overflow.
        const double D = static_cast<double>(dati.FDR_D_Sel[i]) + 1.0;
        const double C = static_cast<double>(dati.FDR_C_Sel[i]) + 1.0;
        const double P = C * F;
        const double R = (D * C) * F;
        righe.push_back(RiskRow{i, D, C, P, R});
        // Strictly greater: among equal risks the lowest source decides the class.
        if (R > massimo) {
            massimo = R;
            classe = ClassificaRischio(P, D);
        }
    }
    dati.MaxRisk = massimo;
    dati.RiskRange = classe;
    return righe;
}

int ClassificaRischio(double P, double D)
{
    static constexpr int Matrice[4][5] = {
        {0, 1, 1, 2, 2},
        {0, 1, 2, 2, 3},
        {1, 2, 2, 3, 4},
        {1, 2, 3, 4, 4},
    };
    // Only D in [1, 5) truncates to a row; testing the range first also keeps the
    // conversion defined for any double.
    if (!(D >= 1.0 && D < 5.0)) {
        return RiskClass::Accettabile;
    }
    const int riga = static_cast<int>(D) - 1;
    int colonna = 4;
    if (P <= 0.5) {
        colonna = 0;
    } else if (P <= 1.0) {
        colonna = 1;
    } else if (P <= 2.0) {
        colonna = 2;
    } else if (P <= 3.0) {
        colonna = 3;
    }
    return Matrice[riga][colonna];
}

double FattoreCombinato(double sommaFattori)
{
    return (sommaFattori + 1.0) * UnSettimo;
}

FonteReport CalcolaFonteReport(const AssessmentData& dati, int fonte)
{
    double somma = 0.0;
    for (const double valore : dati.F_Value) {
        somma += valore;
    }
    const double F = FattoreCombinato(somma);
    // Widened before adding one, so that no stored index can overflow.
    const double D = static_cast<double>(dati.FDR_D_Sel[fonte]) + 1.0;
    const double C = static_cast<double>(dati.FDR_C_Sel[fonte]) + 1.0;
    const double P = F * C;
    const double R = P * D;
    const bool scala = D >= 1.0 && D <= 4.0 && C >= 1.0 && C <= 4.0;
    return FonteReport{D, C, P, R, scala ? ClassificaRischio(P, D) : -1};
}

std::string FormattaDecimali(double value, int decimals)
{
    // A negative count would mean printf's default; the program never asks for one.
    if (decimals < 0) {
        decimals = 0;
    }
    if (decimals > 40) {
        decimals = 40;
    }
    // Room for the largest double in fixed notation (309 digits), sign, point and decimals.
    char testo[400];
    const auto esito = std::to_chars(testo, testo + sizeof testo, value, std::chars_format::fixed, decimals);
    return std::string(testo, esito.ptr);
}

std::string FormattaValoreFattore(double value)
{
    return FormattaDecimali(value, 1);
}

std::string FormattaDannoContaminazione(double value)
{
    return FormattaDecimali(value, 0);
}

std::string FormattaProbabilitaRischio(double value)
{
    return FormattaDecimali(value, 2);
}

std::string FormattaRisultato(double maxRisk, int riskRange)
{
    std::string testo = FormattaDecimali(maxRisk, 2);
    testo += "  - ";
    testo += NomeClasseRischio(riskRange);
    return testo;
}

std::string_view NomeClasseRischio(int riskRange)
{
    if (riskRange < 0 || riskRange >= RiskClass::Numero) {
        return {};
    }
    return NomiClassiRischio[static_cast<std::size_t>(riskRange)];
}

} // namespace orvane
