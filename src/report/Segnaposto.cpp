#include "Segnaposto.h"

#include "Orologio.h"
#include "RiskComputation.h"
#include "RiskLabels.h"
#include "TestoRtf.h"

#include <QDateTime>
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

// The level 1 to 4 of a stored choice 0 to 3. A damaged row can hold any number, up to
// INT_MAX, so the sum is taken wide.
QByteArray Livello(int scelta)
{
    return QByteArray::number(qint64(scelta) + 1);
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
// value outside 0, 0.5 and 1 marks no row. With no item ticked no row describes the answers
// ("all applicable items present" would claim what nobody said), so none is marked.
void RigheValore(std::vector<Segnaposto>& s, int fattore, double valore, bool voci)
{
    for (int r = 0; r < 3; ++r)
        s.push_back({Numero(fattore) + '_' + Numero(r), Segno(voci && valore == ValoriRighe[r])});
}

template <std::size_t N>
bool QualcheVoce(const int (&spunte)[N])
{
    for (const int spunta : spunte) {
        if (spunta != 0)
            return true;
    }
    return false;
}

// ">NessunaVoceFn<": the line that says, when no item of the checklist factor is ticked, that
// its classification does not apply and which value the computation took.
void NessunaVoce(std::vector<Segnaposto>& s, int fattore, const char* nessuna, bool voci, double valore)
{
    QByteArray testo;
    if (!voci) {
        testo = Testo(std::string(nessuna) + ": la classificazione non si applica e nel calcolo F" +
                      std::to_string(fattore) + " vale " + FormattaValoreFattore(valore) + ".");
    }
    s.push_back({Nome("NessunaVoceF", fattore), testo});
}

QByteArray NomeClasse(int classe)
{
    const std::string_view nome = NomeClasseRischio(classe);
    return Byte(nome.empty() ? ClasseNonDeterminata : nome);
}

} // namespace

std::vector<Segnaposto> ValoriSegnaposto(const AssessmentData& dati, const IdentitaReport& identita)
{
    std::vector<Segnaposto> s;
    s.reserve(210);

    // The running header names the job role and the clinic, so that each page of a
    // collection's reports can be told apart.
    std::string intestazione;
    for (const std::string* parte : {&dati.Mansione, &dati.Ambulatorio}) {
        if (!parte->empty())
            intestazione += " – " + *parte;
    }
    s.push_back({"Intestazione", Testo(intestazione)});

    s.push_back({"NomeValutazione", TestoRtf(identita.nomeValutazione)});
    s.push_back({"Raccolta", TestoRtf(identita.nomeRaccolta)});
    s.push_back({"DataValutazione", TestoRtf(DataValutazione(identita.nomeValutazione))});

    s.push_back({"ambulatorio", Testo(dati.Ambulatorio)});
    s.push_back({"mansione", Testo(dati.Mansione)});
    s.push_back({"note", Testo(dati.Note)});

    auto attiva = [&](int k) { return dati.FDR_Check[k] != 0; };
    auto valoreD = [&](int k) { return attiva(k) ? Livello(dati.FDR_D_Sel[k]) : QByteArray(); };
    auto valoreC = [&](int k) { return attiva(k) ? Livello(dati.FDR_C_Sel[k]) : QByteArray(); };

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
    const bool vociF3 = QualcheVoce(dati.F3_Check);
    NessunaVoce(s, 3, "Nessun requisito strutturale risulta applicabile", vociF3, dati.F_Value[2]);
    RigheValore(s, 3, dati.F_Value[2], vociF3);

    for (int j = 0; j < NumeroProcedureF4; ++j) {
        const bool spuntato = dati.F4_Check[j] != 0;
        s.push_back({Nome("F4", j), Segno(spuntato)});
        s.push_back({Nome("P_4", j), spuntato ? StatoF4(dati.F4_Sel[j]) : QByteArray()});
    }
    const bool vociF4 = QualcheVoce(dati.F4_Check);
    NessunaVoce(s, 4, "Nessuna procedura operativa risulta applicabile", vociF4, dati.F_Value[3]);
    RigheValore(s, 4, dati.F_Value[3], vociF4);

    for (int j = 0; j < NumeroDpiF5; ++j) {
        const bool spuntato = dati.F5_Check[j] != 0;
        s.push_back({Nome("F5", j), Segno(spuntato)});
        s.push_back({Nome("P_5", j),
                     spuntato
                         ? QByteArray(dati.F5_Sel[j] == 0 ? "PRESENTI E CORRETTAMENTE UTILIZZATI" : "ASSENTI")
                         : QByteArray()});
    }
    const bool vociF5 = QualcheVoce(dati.F5_Check);
    NessunaVoce(s, 5, "Nessun dispositivo di protezione individuale risulta applicabile", vociF5,
                dati.F_Value[4]);
    RigheValore(s, 5, dati.F_Value[4], vociF5);

    Bande(s, 6, dati.F6_Sel);

    for (int k = 0; k < NumeroFontiRischio; ++k) {
        const int i = k + 1;
        s.push_back({Nome("TD", i), valoreD(k)});
        s.push_back({Nome("TC", i), valoreC(k)});
        for (int f = 1; f <= NumeroFattori; ++f)
            s.push_back({Nome("T", i, f),
                         attiva(k) ? Byte(FormattaValoreFattore(dati.F_Value[f - 1])) : QByteArray()});
        s.push_back({Nome("R_", i),
                     attiva(k) ? Byte(FormattaDecimali(CalcolaFonteReport(dati, k).R, 2)) : QByteArray()});
    }

    // The results table: per applicable source D, P, R and the class the matrix gives them.
    for (int k = 0; k < NumeroFontiRischio; ++k) {
        const int i = k + 1;
        const FonteReport f = CalcolaFonteReport(dati, k);
        const bool a = attiva(k);
        s.push_back({Nome("EsitoD_", i), valoreD(k)});
        s.push_back({Nome("EsitoP_", i), a ? Byte(FormattaProbabilitaRischio(f.P)) : QByteArray()});
        s.push_back({Nome("EsitoR_", i), a ? Byte(FormattaProbabilitaRischio(f.R)) : QByteArray()});
        s.push_back({Nome("EsitoClasse_", i), a ? NomeClasse(f.classe) : QByteArray()});
    }

    s.push_back({"R_mansione", Byte(FormattaDecimali(dati.MaxRisk, 2))});
    // A damaged row's class outside 0-4 is said to be undetermined rather than left blank.
    s.push_back({"R_Classifica", NomeClasse(dati.RiskRange)});
    return s;
}

QString DataValutazione(const QString& nomeValutazione)
{
    const QDateTime utc = TempoDelNomeCompilato(nomeValutazione);
    return utc.isValid() ? utc.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace orvane
