// The values the report gives its placeholders, and how program text enters the RTF source.

#include "Segnaposto.h"
#include "TestoRtf.h"

#include <QMap>

#include <gtest/gtest.h>

#include <functional>

using namespace orvane;

namespace {

QMap<QByteArray, QByteArray> Valori(const AssessmentData& dati)
{
    QMap<QByteArray, QByteArray> m;
    for (const Segnaposto& s : ValoriSegnaposto(dati)) {
        EXPECT_FALSE(m.contains(s.nome)) << s.nome.constData();
        m.insert(s.nome, s.valore);
    }
    return m;
}

std::string S(const QByteArray& b)
{
    return b.toStdString();
}

TEST(TestoRtf, ShowsProgramTextAsTyped)
{
    const struct
    {
        const char* utf8;
        const char* rtf;
    } casi[] = {
        {"Studio Rossi", "Studio Rossi"},
        {"C:\\referti\\{bozza}", "C:\\\\referti\\\\\\{bozza\\}"},
        {"\\par}{\\b evil", "\\\\par\\}\\{\\\\b evil"},
        {"prima riga\nseconda\r\nterza\rquarta", "prima riga\\line seconda\\line terza\\line quarta"},
        {"a\tb", "a\\tab b"},
        {"Città è più", "Citt\\'e0 \\'e8 pi\\'f9"},
        {"€ – “x” …", "\\'80 \\'96 \\'93x\\'94 \\'85"},
        {"Ω", "\\u937?"},
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"}, // U+1F600 as its two UTF-16 units
        {"", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(S(TestoRtf(QString::fromUtf8(c.utf8))), c.rtf) << c.utf8;
}

TEST(ValoriSegnaposto, IdentityTextsAreEscaped)
{
    AssessmentData d;
    d.Ambulatorio = "Ambulatorio {Nord}";
    d.Mansione = "Medico \\ infermiere";
    d.Note = "Riga 1\nRiga 2 con \\b grassetto finto";
    const auto v = Valori(d);
    EXPECT_EQ(S(v["ambulatorio"]), "Ambulatorio \\{Nord\\}");
    EXPECT_EQ(S(v["mansione"]), "Medico \\\\ infermiere");
    EXPECT_EQ(S(v["note"]), "Riga 1\\line Riga 2 con \\\\b grassetto finto");
}

// One record per case, changed from the clear state by `prepara`; every listed placeholder
// must have the listed value.
struct Caso
{
    const char* nome;
    std::function<void(AssessmentData&)> prepara;
    std::vector<std::pair<const char*, const char*>> attesi;
};

TEST(ValoriSegnaposto, FollowTheRecord)
{
    const Caso casi[] = {
        {"clear record",
         [](AssessmentData&) {},
         {{"ambulatorio", ""},
          {"D_1", ""},
          {"C_9", ""},
          {"TD1", ""},
          {"T11", ""},
          {"R_1", ""},
          {"1_0", "X"},
          {"1_1", ""},
          {"2_0", "X"},
          {"6_0", "X"},
          {"3_0", "X"},
          {"3_1", ""},
          {"4_0", "X"},
          {"5_0", "X"},
          {"F30", ""},
          {"P_30", ""},
          {"ElencoAgenti", ""},
          {"R_mansione", "0.00"},
          {"R_Classifica", "Accettabile"}}},
        {"inactive source keeps its cells empty",
         [](AssessmentData& d) {
             d.FDR_D_Sel[3] = 3;
             d.FDR_C_Sel[3] = 3;
             d.F_Value[0] = 1.0;
         },
         {{"D_4", ""}, {"C_4", ""}, {"TD4", ""}, {"TC4", ""}, {"T41", ""}, {"T46", ""}, {"R_4", ""}}},
        {"first D and C entries give 1",
         [](AssessmentData& d) { d.FDR_Check[0] = 1; },
         {{"D_1", "1"}, {"C_1", "1"}, {"TD1", "1"}, {"TC1", "1"}, {"R_1", "0.14"}}},
        {"last source, D 4 and C 3",
         [](AssessmentData& d) {
             d.FDR_Check[8] = 1;
             d.FDR_D_Sel[8] = 3;
             d.FDR_C_Sel[8] = 2;
         },
         {{"D_9", "4"}, {"C_9", "3"}, {"TD9", "4"}, {"TC9", "3"}, {"D_8", ""}}},
        {"factor values with a full stop",
         [](AssessmentData& d) {
             d.FDR_Check[1] = 1;
             d.F_Value[0] = 0.5;
             d.F_Value[1] = 1.0;
             d.F_Value[2] = 0.0;
             d.F_Value[5] = 0.5;
         },
         {{"T21", "0.5"}, {"T22", "1.0"}, {"T23", "0.0"}, {"T24", "0.0"}, {"T26", "0.5"}}},
        {"a risk of 24/7 prints 3.43",
         [](AssessmentData& d) {
             d.FDR_Check[4] = 1;
             d.FDR_D_Sel[4] = 1;
             d.FDR_C_Sel[4] = 1;
             for (int f = 0; f < 5; ++f)
                 d.F_Value[f] = 1.0;
         },
         {{"R_5", "3.43"}, {"T55", "1.0"}, {"T56", "0.0"}}},
        {"highest risk, all factors 1",
         [](AssessmentData& d) {
             d.FDR_Check[0] = 1;
             d.FDR_D_Sel[0] = 3;
             d.FDR_C_Sel[0] = 3;
             for (double& f : d.F_Value)
                 f = 1.0;
         },
         {{"R_1", "16.00"}}},
        {"bands of F1, F2, F6",
         [](AssessmentData& d) {
             d.F1_Sel = 1;
             d.F2_Sel = 2;
             d.F6_Sel = 3; // no such band: no mark
         },
         {{"1_0", ""},
          {"1_1", "X"},
          {"1_2", ""},
          {"2_1", ""},
          {"2_2", "X"},
          {"6_0", ""},
          {"6_1", ""},
          {"6_2", ""}}},
        {"checklist values pick their row",
         [](AssessmentData& d) {
             d.F_Value[2] = 0.5;
             d.F_Value[3] = 1.0;
             d.F_Value[4] = 0.0;
         },
         {{"3_0", ""},
          {"3_1", "X"},
          {"3_2", ""},
          {"4_0", ""},
          {"4_1", ""},
          {"4_2", "X"},
          {"5_0", "X"},
          {"5_1", ""}}},
        {"a value outside 0, 0.5 and 1 marks no row",
         [](AssessmentData& d) {
             d.F_Value[2] = 0.25;
             d.F_Value[3] = 0.5000000001;
             d.F_Value[4] = -1.0;
         },
         {{"3_0", ""},
          {"3_1", ""},
          {"3_2", ""},
          {"4_0", ""},
          {"4_1", ""},
          {"4_2", ""},
          {"5_0", ""},
          {"5_1", ""},
          {"5_2", ""}}},
        {"items of F3",
         [](AssessmentData& d) {
             d.F3_Check[0] = 1;
             d.F3_Check[9] = 1;
             d.F3_Sel[9] = 1;
             d.F3_Sel[5] = 1; // not ticked: its answer does not show
         },
         {{"F30", "X"}, {"P_30", "SI"}, {"F39", "X"}, {"P_39", "NO"}, {"F35", ""}, {"P_35", ""}}},
        {"items of F4, answer 3 gives a mark and no state",
         [](AssessmentData& d) {
             for (int j = 0; j < 4; ++j) {
                 d.F4_Check[j] = 1;
                 d.F4_Sel[j] = j;
             }
             d.F4_Sel[6] = 2; // not ticked
         },
         {{"F40", "X"},
          {"P_40", "FORMALIZZATE"},
          {"P_41", "NON FORMALIZZATE"},
          {"P_42", "ASSENTI"},
          {"F43", "X"},
          {"P_43", ""},
          {"F46", ""},
          {"P_46", ""}}},
        {"items of F5",
         [](AssessmentData& d) {
             d.F5_Check[0] = d.F5_Check[4] = 1;
             d.F5_Sel[4] = 1;
         },
         {{"F50", "X"},
          {"P_50", "PRESENTI E CORRETTAMENTE UTILIZZATI"},
          {"F54", "X"},
          {"P_54", "ASSENTI"},
          {"F52", ""},
          {"P_52", ""}}},
        {"stored result, not recomputed",
         [](AssessmentData& d) {
             d.MaxRisk = 2.2857142857142856;
             d.RiskRange = RiskClass::Inaccettabile;
         },
         {{"R_mansione", "2.29"}, {"R_Classifica", "Inaccettabile"}}},
        {"class out of range prints nothing",
         [](AssessmentData& d) { d.RiskRange = 5; },
         {{"R_Classifica", ""}}},
        {"negative class prints nothing",
         [](AssessmentData& d) { d.RiskRange = -1; },
         {{"R_Classifica", ""}}},
    };
    for (const Caso& c : casi) {
        AssessmentData d;
        c.prepara(d);
        const auto v = Valori(d);
        for (const auto& [nome, valore] : c.attesi) {
            ASSERT_TRUE(v.contains(nome)) << c.nome << ": " << nome;
            EXPECT_EQ(S(v[nome]), valore) << c.nome << ": " << nome;
        }
    }
}

TEST(ValoriSegnaposto, RiskClassesByName)
{
    const char* nomi[] = {"Accettabile", "Basso", "Medio", "Alto", "Inaccettabile"};
    for (int c = 0; c < 5; ++c) {
        AssessmentData d;
        d.RiskRange = c;
        EXPECT_EQ(S(Valori(d)["R_Classifica"]), nomi[c]);
    }
}

TEST(RischioFonteReport, IsComputedInTheStatedOrderAlsoForInactiveSources)
{
    AssessmentData d;
    d.F_Value[0] = 0.5;
    d.F_Value[3] = 1.0;
    d.F_Value[5] = 0.5;
    d.FDR_D_Sel[2] = 3;
    d.FDR_C_Sel[2] = 1;
    const double atteso =
        (((0.0 + 0.5 + 0.0 + 0.0 + 1.0 + 0.0 + 0.5) + 1.0) * 0.14285714285714285) * 2.0 * 4.0;
    EXPECT_EQ(RischioFonteReport(d, 2), atteso); // bit for bit
    EXPECT_DOUBLE_EQ(RischioFonteReport(d, 2), 24.0 / 7.0);
    EXPECT_EQ(S(Valori(d)["R_3"]), ""); // inactive: computed, not shown
}

} // namespace
