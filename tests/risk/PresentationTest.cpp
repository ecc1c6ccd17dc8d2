// Texts of the values, which must read the same in every locale.
#include "AssessmentData.h"
#include "RiskComputation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace orvane {
namespace {

// Sets LC_NUMERIC for one test and puts the previous one back.
class LocaleNumerico
{
public:
    explicit LocaleNumerico(const char* nome)
    {
        const char* attuale = std::setlocale(LC_NUMERIC, nullptr);
        m_precedente = attuale != nullptr ? attuale : "C";
        m_attivo = std::setlocale(LC_NUMERIC, nome) != nullptr;
    }
    ~LocaleNumerico() { std::setlocale(LC_NUMERIC, m_precedente.c_str()); }
    LocaleNumerico(const LocaleNumerico&) = delete;
    LocaleNumerico& operator=(const LocaleNumerico&) = delete;
    bool attivo() const { return m_attivo; }

private:
    std::string m_precedente;
    bool m_attivo = false;
};

std::string Printf(const char* formato, double value)
{
    char testo[512];
    std::snprintf(testo, sizeof testo, formato, value);
    return testo;
}

TEST(Presentazione, HelpersUseTheirFormats)
{
    EXPECT_EQ(FormattaValoreFattore(0.0), "0.0");
    EXPECT_EQ(FormattaValoreFattore(0.5), "0.5");
    EXPECT_EQ(FormattaValoreFattore(1.0), "1.0");
    EXPECT_EQ(FormattaDannoContaminazione(1.0), "1");
    EXPECT_EQ(FormattaDannoContaminazione(4.0), "4");
    EXPECT_EQ(FormattaProbabilitaRischio(16.0 / 7.0), "2.29");
    EXPECT_EQ(FormattaProbabilitaRischio(4.0 / 7.0), "0.57");
    EXPECT_EQ(FormattaProbabilitaRischio(16.0), "16.00");
    EXPECT_EQ(FormattaRisultato(16.0 / 7.0, 2), "2.29  - Medio");
    EXPECT_EQ(FormattaRisultato(0.0, 0), "0.00  - Accettabile");
    EXPECT_EQ(FormattaRisultato(3.0, 1), "3.00  - Basso");
    EXPECT_EQ(FormattaRisultato(9.0, 3), "9.00  - Alto");
    EXPECT_EQ(FormattaRisultato(16.0, 4), "16.00  - Inaccettabile");
}

TEST(Presentazione, ClassNames)
{
    EXPECT_EQ(NomeClasseRischio(0), "Accettabile");
    EXPECT_EQ(NomeClasseRischio(1), "Basso");
    EXPECT_EQ(NomeClasseRischio(2), "Medio");
    EXPECT_EQ(NomeClasseRischio(3), "Alto");
    EXPECT_EQ(NomeClasseRischio(4), "Inaccettabile");
    // A damaged stored class must not read past the names.
    EXPECT_EQ(NomeClasseRischio(-1), "");
    EXPECT_EQ(NomeClasseRischio(5), "");
    EXPECT_EQ(FormattaRisultato(1.0, 7), "1.00  - ");
}

// Rounding is printf's in the C locale, ties and negative zero included.
TEST(Presentazione, RoundsLikePrintfInTheCLocale)
{
    LocaleNumerico c("C");
    ASSERT_TRUE(c.attivo());
    const double valori[] = {0.0,        -0.0,
                             0.005,      0.015,
                             0.125,      0.375,
                             2.5,        3.5,
                             0.05,       0.25,
                             1.005,      2.675,
                             16.0,       1e15,
                             1e20,       -2.5,
                             -0.0049,    4.0 / 7.0,
                             16.0 / 7.0, 1.0 / 3.0,
                             123456.785, 1.7976931348623157e308};
    const char* formati[] = {"%.0f", "%.1f", "%.2f", "%.6f"};
    for (double v : valori) {
        for (int decimali = 0; decimali < 4; ++decimali) {
            const int n = decimali == 3 ? 6 : decimali;
            EXPECT_EQ(FormattaDecimali(v, n), Printf(formati[decimali], v)) << v << " with " << n;
        }
    }
    // F for every factor sum the model can produce, with the displayed precisions.
    for (int meta = 0; meta <= 12; ++meta) {
        const double F = (meta * 0.5 + 1.0) * 0.14285714285714285;
        for (int DC = 1; DC <= 16; ++DC) {
            EXPECT_EQ(FormattaDecimali(DC * F, 2), Printf("%.2f", DC * F));
        }
    }
}

TEST(Presentazione, IgnoresAnItalianNumericLocale)
{
    LocaleNumerico italiano("it_IT.UTF-8");
    // tools/install-deps generates the locale, so its absence is a broken set-up, not a reason
    // to skip.
    ASSERT_TRUE(italiano.attivo()) << "locale it_IT.UTF-8 not installed: run tools/install-deps";
    // The locale is really in force: printf itself now writes a comma.
    ASSERT_EQ(Printf("%.2f", 16.0 / 7.0), "2,29");
    EXPECT_EQ(FormattaDecimali(16.0 / 7.0, 2), "2.29");
    EXPECT_EQ(FormattaValoreFattore(0.5), "0.5");
    EXPECT_EQ(FormattaProbabilitaRischio(1234567.0), "1234567.00");
    EXPECT_EQ(FormattaRisultato(16.0 / 7.0, 2), "2.29  - Medio");
}

} // namespace
} // namespace orvane
