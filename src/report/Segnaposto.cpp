#include "Segnaposto.h"

#include "RiskComputation.h"
#include "TestoRtf.h"

#include <QString>

#include <string>
#include <string_view>

namespace orvane {

namespace {

// The values of the rows of the classification tables of F3, F4 and F5.
constexpr double ValoriRighe[3] = {0.0, 0.5, 1.0};

QByteArray Testo(const std::string& utf8)
{
    return TestoRtf(QString::fromStdString(utf8));
}

QByteArray Byte(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray Numero(int n)
{
    return QByteArray::number(n);
}

QByteArray Segno(bool vero)
{
    return vero ? QByteArray("X") : QByteArray();
}

QByteArray Nome(const char* prefisso, int a)
{
    return prefisso + Numero(a);
}

QByteArray Nome(const char* prefisso, int a, int b)
{
    return prefisso + Numero(a) + Numero(b);
}

QByteArray StatoF4(int risposta)
{
    switch (risposta) {
    case 0:
        return "FORMALIZZATE";
    case 1:
        return "NON FORMALIZZATE";
    case 2:
        return "ASSENTI";
    default:
        return {}; // a state the wizard cannot store: nothing rather than a guess
    }
}

// ">N_0<" ... ">N_2<" for a single-choice factor: X in the chosen band.
void Bande(std::vector<Segnaposto>& s, int fattore, int scelta)
{
    for (int r = 0; r < 3; ++r)
        s.push_back({Numero(fattore) + '_' + Numero(r), Segno(scelta == r)});
}

// ">N_0<" ... ">N_2<" for a checklist factor: X in the row whose value the factor holds, so a
// value outside 0, 0.5 and 1 marks no row.
void RigheValore(std::vector<Segnaposto>& s, int fattore, double valore)
{
    for (int r = 0; r < 3; ++r)
        s.push_back({Numero(fattore) + '_' + Numero(r), Segno(valore == ValoriRighe[r])});
}

} // namespace

double RischioFonteReport(const AssessmentData& dati, int fonte)
{
    double somma = 0.0;
    for (double valore : dati.F_Value)
        somma += valore;
    somma += 1.0;
    const double f = somma * 0.14285714285714285;
    const double c = double(dati.FDR_C_Sel[fonte] + 1);
    const double d = double(dati.FDR_D_Sel[fonte] + 1);
    return f * c * d;
}

std::vector<Segnaposto> ValoriSegnaposto(const AssessmentData& dati)
{
    std::vector<Segnaposto> s;
    s.reserve(167);

    s.push_back({"ambulatorio", Testo(dati.Ambulatorio)});
    s.push_back({"mansione", Testo(dati.Mansione)});
    s.push_back({"note", Testo(dati.Note)});

    auto attiva = [&](int k) { return dati.FDR_Check[k] != 0; };
    auto valoreD = [&](int k) { return attiva(k) ? Numero(dati.FDR_D_Sel[k] + 1) : QByteArray(); };
    auto valoreC = [&](int k) { return attiva(k) ? Numero(dati.FDR_C_Sel[k] + 1) : QByteArray(); };

    for (int k = 0; k < NumeroFontiRischio; ++k) {
        s.push_back({Nome("D_", k + 1), valoreD(k)});
        s.push_back({Nome("C_", k + 1), valoreC(k)});
    }

    s.push_back({NomeElencoAgenti, {}});

    Bande(s, 1, dati.F1_Sel);
    Bande(s, 2, dati.F2_Sel);

    for (int j = 0; j < NumeroRequisitiF3; ++j) {
        const bool spuntato = dati.F3_Check[j] != 0;
        s.push_back({Nome("F3", j), Segno(spuntato)});
        s.push_back(
            {Nome("P_3", j), spuntato ? QByteArray(dati.F3_Sel[j] == 0 ? "SI" : "NO") : QByteArray()});
    }
    RigheValore(s, 3, dati.F_Value[2]);

    for (int j = 0; j < NumeroProcedureF4; ++j) {
        const bool spuntato = dati.F4_Check[j] != 0;
        s.push_back({Nome("F4", j), Segno(spuntato)});
        s.push_back({Nome("P_4", j), spuntato ? StatoF4(dati.F4_Sel[j]) : QByteArray()});
    }
    RigheValore(s, 4, dati.F_Value[3]);

    for (int j = 0; j < NumeroDpiF5; ++j) {
        const bool spuntato = dati.F5_Check[j] != 0;
        s.push_back({Nome("F5", j), Segno(spuntato)});
        s.push_back({Nome("P_5", j),
                     spuntato
                         ? QByteArray(dati.F5_Sel[j] == 0 ? "PRESENTI E CORRETTAMENTE UTILIZZATI" : "ASSENTI")
                         : QByteArray()});
    }
    RigheValore(s, 5, dati.F_Value[4]);

    Bande(s, 6, dati.F6_Sel);

    for (int k = 0; k < NumeroFontiRischio; ++k) {
        const int i = k + 1;
        s.push_back({Nome("TD", i), valoreD(k)});
        s.push_back({Nome("TC", i), valoreC(k)});
        for (int f = 1; f <= NumeroFattori; ++f)
            s.push_back({Nome("T", i, f),
                         attiva(k) ? Byte(FormattaValoreFattore(dati.F_Value[f - 1])) : QByteArray()});
        s.push_back({Nome("R_", i),
                     attiva(k) ? Byte(FormattaDecimali(RischioFonteReport(dati, k), 2)) : QByteArray()});
    }

    s.push_back({"R_mansione", Byte(FormattaDecimali(dati.MaxRisk, 2))});
    // NomeClasseRischio is empty outside 0-4, so a damaged row prints no class rather than
    // reading past the names.
    s.push_back({"R_Classifica", Byte(NomeClasseRischio(dati.RiskRange))});
    return s;
}

} // namespace orvane
