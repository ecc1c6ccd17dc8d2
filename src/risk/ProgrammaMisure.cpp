/*
 * Recomputes the risk of each source from the stored answers, groups the measures by the source
 * they address, and derives from those groups which high-risk sources have no measure and the
 * warning that names them. RaggruppaMisure does the central work; FontiSenzaMisure filters its
 * groups and AvvisoFontiSenzaMisure words the result. Nothing is kept between calls, and the
 * caller's record and measures stay unchanged. The factor values are taken from F_Value as stored,
 * so they must already match the answers.
 */
#include "ProgrammaMisure.h"

#include "RiskComputation.h"
#include "RiskLabels.h"

#include <algorithm>
#include <cctype>

namespace orvane {

namespace {

bool PrimaPerScadenza(const Misura& a, const Misura& b)
{
    // ISO dates sort as text; an empty deadline goes after every set one.
    if (a.Scadenza.empty() != b.Scadenza.empty())
        return !a.Scadenza.empty();
    if (a.Scadenza != b.Scadenza)
        return a.Scadenza < b.Scadenza;
    // Reached with equal deadlines or with both empty. Measures not yet stored share id 0 and
    // compare equal, so only a stable sort keeps their given order.
    return a.id < b.id;
}

struct RischioFonte
{
    bool applicabile = false;
    double R = 0.0;
    int classe = -1;
};

// The computed risk of every source, from a copy: the caller's record keeps its stored values.
std::array<RischioFonte, NumeroFontiRischio> RischiFonti(const AssessmentData& dati, double* massimo,
                                                         int* classeMassima)
{
    AssessmentData copia = dati;
    std::array<RischioFonte, NumeroFontiRischio> rischi{};
    // Only applicable sources yield a row; the others keep false, 0.0 and -1. With all factors 0,
    // F is 1/7: D = 4 and C = 4 give P = 0.57 and R = 2.29, class Medio.
    for (const RiskRow& r : CalcolaRischio(copia))
        rischi[std::size_t(r.source)] = {true, r.R, ClassificaRischio(r.P, r.D)};
    if (massimo)
        *massimo = copia.MaxRisk;
    if (classeMassima)
        *classeMassima = copia.RiskRange;
    return rischi;
}

bool FonteValida(int fdr)
{
    return fdr >= 0 && fdr < NumeroFontiRischio;
}

} // namespace

std::vector<GruppoMisure> RaggruppaMisure(const AssessmentData& dati, const std::vector<Misura>& misure)
{
    double massimo = 0.0;
    int classeMassima = 0;
    const auto rischi = RischiFonti(dati, &massimo, &classeMassima);

    std::array<std::vector<Misura>, NumeroFontiRischio> perFonte;
    // With no applicable source the role shows 0.0 and Accettabile.
    GruppoMisure mansione{FdrMansione, true, massimo, classeMassima, {}};
    for (const Misura& m : misure) {
        // The range test guards the array index: a stray fdr such as 12 lands in the role's group,
        // its own value unchanged.
        if (FonteValida(m.fdr))
            perFonte[std::size_t(m.fdr)].push_back(m);
        else
            mansione.misure.push_back(m);
    }

    std::vector<int> applicabili, altre;
    for (int k = 0; k < NumeroFontiRischio; ++k) {
        if (rischi[std::size_t(k)].applicabile)
            applicabili.push_back(k);
        else if (!perFonte[std::size_t(k)].empty())
            altre.push_back(k);
    }
    // The indices were collected in ascending order, so stability leaves the lower source first
    // when R is equal.
    std::stable_sort(applicabili.begin(), applicabili.end(),
                     [&](int a, int b) { return rischi[std::size_t(a)].R > rischi[std::size_t(b)].R; });

    std::vector<GruppoMisure> gruppi;
    gruppi.push_back(std::move(mansione));
    for (int k : applicabili) {
        const RischioFonte& r = rischi[std::size_t(k)];
        // Each source is in just one of the two lists, so its measures are moved out only once.
        gruppi.push_back({k, true, r.R, r.classe, std::move(perFonte[std::size_t(k)])});
    }
    for (int k : altre)
        gruppi.push_back({k, false, 0.0, -1, std::move(perFonte[std::size_t(k)])});
    for (GruppoMisure& g : gruppi)
        std::stable_sort(g.misure.begin(), g.misure.end(), PrimaPerScadenza);
    return gruppi;
}

std::vector<int> FontiSenzaMisure(const AssessmentData& dati, const std::vector<Misura>& misure)
{
    std::vector<int> fonti;
    for (const GruppoMisure& g : RaggruppaMisure(dati, misure)) {
        if (g.fdr != FdrMansione && g.applicabile && g.classe >= RiskClass::Alto && g.misure.empty())
            fonti.push_back(g.fdr);
    }
    return fonti;
}

std::string AvvisoFontiSenzaMisure(const AssessmentData& dati, const std::vector<Misura>& misure)
{
    const std::vector<int> fonti = FontiSenzaMisure(dati, misure);
    if (fonti.empty())
        return {};
    // FontiSenzaMisure returns indices alone, so the classes are computed again from the same
    // record.
    const auto rischi = RischiFonti(dati, nullptr, nullptr);
    std::string testo = fonti.size() == 1
                            ? "Attenzione: nessuna misura di miglioramento è programmata per la fonte di "
                              "rischio di classe Alto o Inaccettabile: "
                            : "Attenzione: nessuna misura di miglioramento è programmata per le fonti di "
                              "rischio di classe Alto o Inaccettabile: ";
    for (std::size_t i = 0; i < fonti.size(); ++i) {
        if (i > 0)
            testo += "; ";
        testo += EtichetteFontiRischio[std::size_t(fonti[i])];
        testo += " (";
        testo += NomeClasseRischio(rischi[std::size_t(fonti[i])].classe);
        testo += ")";
    }
    testo += ".";
    return testo;
}

std::string_view NomeFonteMisura(int fdr)
{
    if (fdr == FdrMansione)
        return NomeInteraMansione;
    return FonteValida(fdr) ? EtichetteFontiRischio[std::size_t(fdr)] : std::string_view{};
}

std::string DataItaliana(const std::string& iso)
{
    const auto cifre = [&](std::size_t da, std::size_t quante) {
        return std::all_of(iso.begin() + std::ptrdiff_t(da), iso.begin() + std::ptrdiff_t(da + quante),
                           [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    // The length is tested first because cifre reads at fixed positions. Only the shape is
    // checked: "2025-03-07" becomes "07/03/2025", and "2025-99-99" would become "99/99/2025".
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-' || !cifre(0, 4) || !cifre(5, 2) || !cifre(8, 2))
        return iso;
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

} // namespace orvane
