#pragma once

// An assessment with every answer filled in, for the tests that need one: each answer away
// from the clear state and from its neighbours, so that a field written to or read from the
// wrong column shows. A test changes what it needs through the builder's calls and takes the
// record where an AssessmentData is wanted. Header only: the tests that use it link orvane_risk.

#include "AssessmentData.h"

#include <functional>
#include <string>
#include <utility>

namespace orvane::test {

class ValutazioneDiProva
{
public:
    ValutazioneDiProva()
    {
        m_d.Ambulatorio = "Ambulatorio di prova";
        m_d.Mansione = "Infermiere";
        m_d.Note = "Note";
        fonti([](int i, int& applicata, int& danno, int& contaminazione) {
            applicata = i % 2;
            danno = i % 4;
            contaminazione = (i + 1) % 4;
        });
        bande(2, 1, 1);
        f3([](int j, int& spuntato, int& scelta) {
            spuntato = 1 - j % 2;
            scelta = j % 2;
        });
        f4([](int j, int& spuntato, int& scelta) {
            spuntato = j % 2;
            scelta = j % 3;
        });
        f5([](int j, int& spuntato, int& scelta) {
            spuntato = 1;
            scelta = j % 2;
        });
    }

    ValutazioneDiProva& identita(std::string ambulatorio, std::string mansione, std::string note)
    {
        m_d.Ambulatorio = std::move(ambulatorio);
        m_d.Mansione = std::move(mansione);
        m_d.Note = std::move(note);
        return *this;
    }
    // The nine risk sources: whether each applies, and its D and C list indices.
    ValutazioneDiProva&
    fonti(const std::function<void(int i, int& applicata, int& danno, int& contaminazione)>& f)
    {
        for (int i = 0; i < NumeroFontiRischio; ++i)
            f(i, m_d.FDR_Check[i], m_d.FDR_D_Sel[i], m_d.FDR_C_Sel[i]);
        return *this;
    }
    // The bands of F1, F2 and F6.
    ValutazioneDiProva& bande(int f1, int f2, int f6)
    {
        m_d.F1_Sel = f1;
        m_d.F2_Sel = f2;
        m_d.F6_Sel = f6;
        return *this;
    }
    // The checklists of F3, F4 and F5: each item ticked or not, and its choice.
    using Voce = std::function<void(int j, int& spuntato, int& scelta)>;
    ValutazioneDiProva& f3(const Voce& f) { return lista(f, m_d.F3_Check, m_d.F3_Sel, NumeroRequisitiF3); }
    ValutazioneDiProva& f4(const Voce& f) { return lista(f, m_d.F4_Check, m_d.F4_Sel, NumeroProcedureF4); }
    ValutazioneDiProva& f5(const Voce& f) { return lista(f, m_d.F5_Check, m_d.F5_Sel, NumeroDpiF5); }
    // The computed values as a stored record carries them.
    ValutazioneDiProva& calcolati(const double (&fattori)[NumeroFattori], double rischioMassimo, int classe)
    {
        for (int k = 0; k < NumeroFattori; ++k)
            m_d.F_Value[k] = fattori[k];
        m_d.MaxRisk = rischioMassimo;
        m_d.RiskRange = classe;
        return *this;
    }

    const AssessmentData& record() const { return m_d; }
    operator AssessmentData() const { return m_d; }

private:
    ValutazioneDiProva& lista(const Voce& f, int* spuntati, int* scelte, int n)
    {
        for (int j = 0; j < n; ++j)
            f(j, spuntati[j], scelte[j]);
        return *this;
    }

    AssessmentData m_d;
};

} // namespace orvane::test
