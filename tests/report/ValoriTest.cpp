// The values the report gives its placeholders, and how program text enters the RTF source.

#include "FusoOrario.h"
#include "Segnaposto.h"
#include "TestoRtf.h"

#include <QMap>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <limits>

#include <functional>

using namespace orvane;

namespace {

// Turns the list of placeholders into a map for lookup by name. The check comes before the
// insertion because QMap would quietly replace the earlier value, hiding a name that is given
// twice.
QMap<QByteArray, QByteArray> Valori(const AssessmentData& dati, const IdentitaReport& identita = {})
{
    QMap<QByteArray, QByteArray> m;
    for (const Segnaposto& s : ValoriSegnaposto(dati, identita)) {
        EXPECT_FALSE(m.contains(s.nome)) << s.nome.constData();
        m.insert(s.nome, s.valore);
    }
    return m;
}

// GoogleTest compares and prints standard strings readably, so a failure shows the RTF itself.
std::string S(const QByteArray& b)
{
    return b.toStdString();
}

using orvane::test::FusoOrario;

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

TEST(TestoRtf, ARunLongerThanAnyLineGetsBreakOpportunities)
{
    // Exactly the longest run that needs no break, so one more character is the first to need one.
    const std::string x(ParolaMassima, 'x');
    // U+200B, the zero-width space: a line may break there, but nothing is shown.
    const std::string zwsp = "\\u8203?";
    // A space or a line end starts the count again, so three full runs set apart by them get no
    // break. A break comes only when another character follows a full run: three runs and "z" take
    // three, and none is put at the very end. Before "è" it stands in front of the whole escape
    // and does not split it.
    const struct
    {
        std::string testo;
        std::string rtf;
    } casi[] = {
        {x, x},
        {x + " " + x + "\n" + x, x + " " + x + "\\line " + x},
        {x + "yy", x + zwsp + "yy"},
        {x + x + x + "z", x + zwsp + x + zwsp + x + zwsp + "z"},
        {x + "\xC3\xA8", x + zwsp + "\\'e8"},
    };
    // The message gives the length, since the texts are long rows of x that differ mainly in that.
    for (const auto& c : casi)
        EXPECT_EQ(S(TestoRtf(QString::fromStdString(c.testo))), c.rtf) << c.testo.size();
}

TEST(ValoriSegnaposto, IdentityTextsAreEscaped)
{
    AssessmentData d;
    d.Ambulatorio = "Ambulatorio {Nord}";
    d.Mansione = "Medico \\ infermiere";
    // The real line end must become \line while the typed \b stays visible text. Both look like
    // control words in the output, and just one of them is.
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
    // Receives a record in its default state and changes what the case is about.
    std::function<void(AssessmentData&)> prepara;
    // Only the placeholders listed here are checked; a case says nothing about the others.
    std::vector<std::pair<const char*, const char*>> attesi;
};

TEST(ValoriSegnaposto, FollowTheRecord)
{
    // Placeholder numbers for sources count from 1 and the arrays from 0, so FDR_Check[0] belongs
    // to D_1 and R_1. Checklist items keep their index from 0, as in F30. The results follow R = D
    // x C x F with F = (sum of the factors + 1) / 7: with all factors 0 and D and C at 1, R is
    // 1/7, printed as 0,14.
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
          // No checklist item is ticked: no row of F3, F4, F5 describes that, and a line says so.
          {"3_0", ""},
          {"3_1", ""},
          {"4_0", ""},
          {"5_0", ""},
          {"NessunaVoceF3", "Nessun requisito strutturale risulta applicabile: la classificazione non si "
                            "applica e nel calcolo F3 vale 0,0."},
          {"NessunaVoceF4", "Nessuna procedura operativa risulta applicabile: la classificazione non si "
                            "applica e nel calcolo F4 vale 0,0."},
          {"NessunaVoceF5", "Nessun dispositivo di protezione individuale risulta applicabile: la "
                            "classificazione non si applica e nel calcolo F5 vale 0,0."},
          {"F30", ""},
          {"P_30", ""},
          {"ElencoAgenti", ""},
          {"R_mansione", "0,00"},
          {"R_Classifica", "Accettabile"}}},
        {"inactive source keeps its cells empty",
         [](AssessmentData& d) {
             // The choices are set but the source is not ticked, so they are leftovers that must
             // not reach the report.
             d.FDR_D_Sel[3] = 3;
             d.FDR_C_Sel[3] = 3;
             d.F_Value[0] = 1.0;
         },
         {{"D_4", ""}, {"C_4", ""}, {"TD4", ""}, {"TC4", ""}, {"T41", ""}, {"T46", ""}, {"R_4", ""}}},
        {"first D and C entries give 1",
         [](AssessmentData& d) { d.FDR_Check[0] = 1; },
         {{"D_1", "1"}, {"C_1", "1"}, {"TD1", "1"}, {"TC1", "1"}, {"R_1", "0,14"}}},
        {"last source, D 4 and C 3",
         [](AssessmentData& d) {
             // The last position of the array, where an index that is off by one would show up.
             // D_8 checks that the neighbour stays empty.
             d.FDR_Check[8] = 1;
             d.FDR_D_Sel[8] = 3;
             d.FDR_C_Sel[8] = 2;
         },
         {{"D_9", "4"}, {"C_9", "3"}, {"TD9", "4"}, {"TC9", "3"}, {"D_8", ""}}},
        {"a damaged row with choices at the limits of int prints them one up, without overflow",
         [](AssessmentData& d) {
             // The level is the choice plus 1. For the largest int that sum does not fit in an
             // int, so it has to be formed in a wider type to give 2147483648.
             d.FDR_Check[0] = 1;
             d.FDR_D_Sel[0] = std::numeric_limits<int>::max();
             d.FDR_C_Sel[0] = std::numeric_limits<int>::min();
         },
         {{"D_1", "2147483648"}, {"C_1", "-2147483647"}}},
        {"factor values with the decimal comma",
         [](AssessmentData& d) {
             // In T21 the first digit is the source and the second the factor. The last factor, at
             // index 5, therefore appears as T26, and the ones not set here print as 0,0 rather
             // than staying empty.
             d.FDR_Check[1] = 1;
             d.F_Value[0] = 0.5;
             d.F_Value[1] = 1.0;
             d.F_Value[2] = 0.0;
             d.F_Value[5] = 0.5;
         },
         {{"T21", "0,5"}, {"T22", "1,0"}, {"T23", "0,0"}, {"T24", "0,0"}, {"T26", "0,5"}}},
        {"a risk of 24/7 prints 3,43",
         [](AssessmentData& d) {
             // Five factors at 1 give F = 6/7, and D 2 with C 2 gives R = 4 x 6/7 = 24/7 =
             // 3.428..., rounded up to 3,43. The sixth factor stays 0, which T56 confirms.
             d.FDR_Check[4] = 1;
             d.FDR_D_Sel[4] = 1;
             d.FDR_C_Sel[4] = 1;
             for (int f = 0; f < 5; ++f)
                 d.F_Value[f] = 1.0;
         },
         {{"R_5", "3,43"}, {"T55", "1,0"}, {"T56", "0,0"}}},
        {"highest risk, all factors 1",
         [](AssessmentData& d) {
             // With six factors at 1, F is 7/7 = 1, so R is 4 x 4 = 16, the top of the scale.
             d.FDR_Check[0] = 1;
             d.FDR_D_Sel[0] = 3;
             d.FDR_C_Sel[0] = 3;
             for (double& f : d.F_Value)
                 f = 1.0;
         },
         {{"R_1", "16,00"}}},
        {"bands of F1, F2, F6",
         [](AssessmentData& d) {
             // For these three factors the choice itself names the row: 1 marks 1_1. A choice
             // beyond the last row leaves the whole table unmarked rather than marking the nearest
             // one.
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
             // One ticked item is enough for the table to apply. The row then comes from the
             // factor's value: 0 marks the first, 0.5 the second and 1 the third. The sentence
             // about no applicable item must vanish at the same time.
             d.F3_Check[4] = d.F4_Check[0] = d.F5_Check[2] = 1;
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
          {"5_1", ""},
          {"NessunaVoceF3", ""},
          {"NessunaVoceF4", ""},
          {"NessunaVoceF5", ""}}},
        {"a value outside 0, 0.5 and 1 marks no row",
         [](AssessmentData& d) {
             // The comparison is exact, without tolerance: even 0.5000000001 is not taken for 0.5.
             // An item is ticked in each list, so the empty rows come from the values and not from
             // an empty checklist.
             d.F3_Check[0] = d.F4_Check[0] = d.F5_Check[0] = 1;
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
             // The tick gives the X and the answer gives the word: 0 is "SÌ", whose last letter is
             // \'cc in RTF, and 1 is "NO".
             d.F3_Check[0] = 1;
             d.F3_Check[9] = 1;
             d.F3_Sel[9] = 1;
             d.F3_Sel[5] = 1; // not ticked: its answer does not show
         },
         {{"F30", "X"}, {"P_30", "S\\'cc"}, {"F39", "X"}, {"P_39", "NO"}, {"F35", ""}, {"P_35", ""}}},
        {"items of F4, answer 3 gives a mark and no state",
         [](AssessmentData& d) {
             // Item j gets answer j, so four items cover the three known states and one answer
             // past them. The item without a known state keeps its X, since it was ticked.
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
             // Item 0 keeps its default answer 0, the favourable state, and item 4 has answer 1.
             // Item 2 is not ticked and stays blank.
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
             // No source is ticked, so a fresh calculation could not give this risk. Both values
             // must come from the record, and the number is rounded just for display.
             d.MaxRisk = 2.2857142857142856;
             d.RiskRange = RiskClass::Inaccettabile;
         },
         {{"R_mansione", "2,29"}, {"R_Classifica", "Inaccettabile"}}},
        {"class out of range is undetermined",
         [](AssessmentData& d) { d.RiskRange = 5; },
         {{"R_Classifica", "non determinata"}}},
        {"negative class is undetermined",
         [](AssessmentData& d) { d.RiskRange = -1; },
         {{"R_Classifica", "non determinata"}}},
        {"no F5 item ticked, stored value 1 from an older row",
         [](AssessmentData& d) {
             // The sentence quotes the stored 1,0 and not a fixed 0,0, because that is the value
             // the calculation used. The answer of an item that is not ticked counts for nothing.
             d.F_Value[4] = 1.0;
             d.F5_Sel[0] = 1; // not ticked
         },
         {{"5_2", ""},
          {"NessunaVoceF5", "Nessun dispositivo di protezione individuale risulta applicabile: la "
                            "classificazione non si applica e nel calcolo F5 vale 1,0."}}},
        // Sum of the factors 2: F = 3/7. D 4, C 2: P = 6/7, R = 24/7.
        {"results of an active source",
         [](AssessmentData& d) {
             // Source 4 is active and source 3 is not, so one record shows both forms. The
             // inactive one gets a note in italics, switched on and off with \i and \i0 instead of
             // a group. Where the note follows other text in a cell, \line puts it on its own
             // line.
             d.FDR_Check[3] = 1;
             d.FDR_D_Sel[3] = 3;
             d.FDR_C_Sel[3] = 1;
             d.F_Value[0] = 0.5;
             d.F_Value[3] = 1.0;
             d.F_Value[5] = 0.5;
         },
         {{"R_4", "3,43"},
          {"EsitoD_4", "4"},
          {"EsitoP_4", "0,86"},
          {"EsitoR_4", "3,43"},
          {"EsitoClasse_4", "Medio"},
          {"EsitoD_3", ""},
          {"EsitoP_3", ""},
          {"EsitoR_3", ""},
          {"EsitoClasse_3", "\\i non applicabile\\i0 "},
          {"NonApplicabile_3", "\\line \\i non applicabile\\i0 "},
          {"NonApplicabileT3", "\\line \\i non applicabile\\i0 "},
          {"NonApplicabile_4", ""},
          {"NonApplicabileT4", ""}}},
        // F = 1/7: D 2, C 2 and D 4, C 1 both give R = 4/7, with P 2/7 (Accettabile) and 1/7
        // (Basso): the rows show why the first source decides.
        {"a tie shows both classes",
         [](AssessmentData& d) {
             // Both selections at 1 mean D 2 and C 2, while 3 and 0 mean D 4 and C 1. The products
             // are equal, so the printed R agrees and only the probability and the class differ.
             d.FDR_Check[0] = d.FDR_Check[8] = 1;
             d.FDR_D_Sel[0] = 1;
             d.FDR_C_Sel[0] = 1;
             d.FDR_D_Sel[8] = 3;
             d.FDR_C_Sel[8] = 0;
         },
         {{"EsitoP_1", "0,29"},
          {"EsitoR_1", "0,57"},
          {"EsitoClasse_1", "Accettabile"},
          {"EsitoD_9", "4"},
          {"EsitoP_9", "0,14"},
          {"EsitoR_9", "0,57"},
          {"EsitoClasse_9", "Basso"}}},
        {"damage outside the scale has no class",
         [](AssessmentData& d) {
             // Selection 4 means level 5, one past the scale. The level is still printed, so the
             // reader can see why no class was found.
             d.FDR_Check[2] = 1;
             d.FDR_D_Sel[2] = 4;
         },
         {{"EsitoD_3", "5"}, {"EsitoClasse_3", "non determinata"}}},
    };
    for (const Caso& c : casi) {
        // A new record for each case, so no change made by an earlier one is carried along.
        AssessmentData d;
        c.prepara(d);
        const auto v = Valori(d);
        for (const auto& [nome, valore] : c.attesi) {
            // Looking up an unknown name in a constant QMap gives an empty value. Without this
            // check a misspelt placeholder would pass wherever "" is expected.
            ASSERT_TRUE(v.contains(nome)) << c.nome << ": " << nome;
            EXPECT_EQ(S(v[nome]), valore) << c.nome << ": " << nome;
        }
    }
}

TEST(ValoriSegnaposto, RiskClassesByName)
{
    const char* nomi[] = {"Accettabile", "Basso", "Medio", "Alto", "Inaccettabile"};
    // The names stand in the order of the class numbers, from 0 for the mildest to 4 for the
    // worst.
    for (int c = 0; c < 5; ++c) {
        AssessmentData d;
        d.RiskRange = c;
        EXPECT_EQ(S(Valori(d)["R_Classifica"]), nomi[c]);
    }
}

TEST(ValoriSegnaposto, TitlePageNamesTheAssessmentItsCollectionAndDate)
{
    AssessmentData d;
    // The generated name holds UTC and the title page shows local time. In March Rome is one hour
    // ahead, so 9:07 becomes 10:07. The object has to exist before the values are asked for.
    const FusoOrario roma("Europe/Rome");
    const auto v = Valori(d, {QStringLiteral("ValutazioneCompilata 5/3/2024-9:7"),
                              QString::fromUtf8("Studio {Nord} – sede"),
                              {},
                              {},
                              {},
                              0});
    EXPECT_EQ(S(v["NomeValutazione"]), "ValutazioneCompilata 5/3/2024-9:7");
    // Text from the user is escaped on the title page too: the braces stay visible and the dash
    // becomes \'96.
    EXPECT_EQ(S(v["Raccolta"]), "Studio \\{Nord\\} \\'96 sede");
    EXPECT_EQ(S(v["DataValutazione"]), "05/03/2024, ore 10:07");
}

TEST(ValoriSegnaposto, TheCompanyAndItsPeopleOrThatTheyWereNotGiven)
{
    AssessmentData d;
    d.Mansione = "Infermiere";
    d.Ambulatorio = "Studio {Nord}";
    // The address is empty, the doctor's name is two blanks and the last name is empty. Each must
    // lead to the same wording as a value never given.
    const DatiRaccolta r{QStringLiteral("Studio Rossi"), QString(),
                         QStringLiteral("Dott. Rossi"),  QStringLiteral("Ing. Verdi"),
                         QStringLiteral("  "),           QString(),
                         QStringLiteral("2026-02-20")};
    const FusoOrario roma("Europe/Rome");
    // The instant is 09:07 UTC on 5 March 2026, which is the same day in Rome. The revision has
    // number 2 and the comment shown in brackets after its date.
    const Revisione revisione{
        7, 5, 2, QDateTime(QDate(2026, 3, 5), QTime(9, 7), Qt::UTC), QStringLiteral("Nuovo ambulatorio"), 1};
    // The last value is the number of the newest revision. It is 3 and this is revision 2, so the
    // text must warn that a newer one has taken its place.
    auto v = Valori(d, {QString(), QString(), r, {3, QStringLiteral("Prelievi")}, revisione, 3});
    const std::pair<const char*, const char*> attesi[] = {
        {"TitoloDocumento", "Valutazione del rischio biologico \\'96 Infermiere"},
        {"Intestazione", "Infermiere \\'96 Studio \\{Nord\\}"},
        {"RagioneSociale", "Studio Rossi"},
        {"Indirizzo", "\\i non indicato\\i0 "},
        {"DatoreLavoro", "Dott. Rossi"},
        {"Lavoratori", "3"},
        {"Fasi", "Prelievi"},
        {"DataConsultazioneRLS", "20/02/2026"},
        {"FirmaDatoreLavoro", "Dott. Rossi"},
        {"FirmaRSPP", "Ing. Verdi"},
        {"FirmaMedicoCompetente", "\\i non indicato\\i0 "}, // blanks are no name
        {"FirmaRLS", "\\i non indicato\\i0 "},
        {"Revisione",
         "n. 2 del 05/03/2026 (Nuovo ambulatorio)\\line \\b Versione non pi\\'f9 in vigore: sostituita "
         "dalla revisione n. 3.\\b0 "},
        // Three years on (art. 271, comma 3).
        {"ProssimaRevisione",
         "entro il 05/03/2029 (art. 271, comma 3, del D.Lgs. 81/2008) e comunque in occasione "
         "di modifiche dell\\'92attivit\\'e0 significative per il rischio"},
    };
    // This map is not constant, so an unknown name yields an empty value. Every expected text here
    // has content, so such a name still fails the comparison.
    for (const auto& [nome, valore] : attesi)
        EXPECT_EQ(S(v[nome]), valore) << nome;

    // Nothing given: each says so.
    v = Valori(AssessmentData{});
    // No value opens a group of its own, whatever it holds: the template's groups stay as they are.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        // Escaped backslashes have to go first. In \\{ the brace is a real one after an escaped
        // backslash; removing \{ first would take it away and leave a lone backslash, hiding the
        // group this check looks for.
        const QByteArray senzaEscape =
            QByteArray(it.value()).replace("\\\\", "").replace("\\{", "").replace("\\}", "");
        EXPECT_FALSE(senzaEscape.contains('{') || senzaEscape.contains('}')) << it.key().constData();
    }
    // The ending of the Italian word agrees with each field, so the texts differ and are checked
    // one by one.
    EXPECT_EQ(S(v["Lavoratori"]), "\\i non indicato\\i0 ");
    EXPECT_EQ(S(v["Fasi"]), "\\i non indicate\\i0 ");
    EXPECT_EQ(S(v["RagioneSociale"]), "\\i non indicata\\i0 ");
    EXPECT_EQ(S(v["DataConsultazioneRLS"]), "\\i data non indicata\\i0 ");
}

// Beside the result, the highest class among the sources, and a warning when it is above the
// result's; F = 1/7 throughout (all factors 0).
TEST(ValoriSegnaposto, TheHighestClassAmongTheSourcesStandsBesideTheResult)
{
    // The levels are written from 1, as in the report, and the result's class is given by hand.
    // This allows a result milder than one of its sources, which is the case that needs the
    // warning.
    const struct
    {
        const char* caso;
        std::vector<std::array<int, 3>> fonti; // index, D level, C level
        int classeRisultato;
        // Just the beginning is compared, since a warning may follow it.
        const char* inizio;
        bool avviso;
    } casi[] = {
        {"no source applies", {}, 0, "Nessuna fonte di rischio risulta applicabile", false},
        // D 4 C 1: P 1/7, Basso; D 2 C 2: R 4/7 too, P 2/7, Accettabile. The result is the
        // first source with the highest R.
        {"a milder result than a source",
         {{{0, 2, 2}}, {{8, 4, 1}}},
         0,
         "\\b Classe pi\\'f9 alta tra le fonti di rischio: Basso (Impianto aeraulico \\'96 Aerosol).\\b0 ",
         true},
        {"the result is the highest",
         {{{0, 4, 1}}},
         1,
         "\\b Classe pi\\'f9 alta tra le fonti di rischio: Basso (Pazienti \\'96 Sangue).\\b0 ",
         false},
        {"a tie names both",
         {{{0, 4, 1}}, {{1, 4, 1}}},
         1,
         "\\b Classe pi\\'f9 alta tra le fonti di rischio: Basso (Pazienti \\'96 Sangue, Strumenti \\'96 "
         "Sangue).\\b0 ",
         false},
    };
    for (const auto& c : casi) {
        AssessmentData d;
        for (const auto& [k, dl, cl] : c.fonti) {
            d.FDR_Check[k] = 1;
            // Turns a level into the selection the record stores, which counts from 0.
            d.FDR_D_Sel[k] = dl - 1;
            d.FDR_C_Sel[k] = cl - 1;
        }
        // Set apart from the sources, because the warning compares the stored class with the
        // highest one found among them. In the second case that is 0, Accettabile, against 1,
        // Basso.
        d.RiskRange = c.classeRisultato;
        const std::string testo = S(Valori(d)["ClassePiuAlta"]);
        // A search that may match only at position 0, in effect a test for the beginning of the
        // text.
        EXPECT_EQ(testo.rfind(c.inizio, 0), 0u) << c.caso << ": " << testo;
        // The article is cited in the warning alone, so its presence has to match `avviso` in both
        // directions: a warning without cause fails as well.
        EXPECT_EQ(testo.find("art. 271, comma 4") != std::string::npos, c.avviso) << c.caso;
    }
}

TEST(DataValutazione, ComesFromTheGeneratedName)
{
    // The names hold day and month without leading zeros, and the report adds them. A date that
    // does not exist, hour 24, an absent time or any other wording gives an empty text instead of
    // a guess.
    const struct
    {
        const char* nome;
        const char* data;
    } casi[] = {
        {"ValutazioneCompilata 5/3/2024-9:7", "05/03/2024, ore 10:07"},
        // The name holds UTC: half past eleven at night on New Year's Eve is already the new year
        // in Rome.
        {"ValutazioneCompilata 31/12/2025-23:30", "01/01/2026, ore 00:30"},
        {"ValutazioneCompilata 29/2/2024-0:0", "29/02/2024, ore 01:00"},
        {"ValutazioneCompilata 1/7/2024-12:0", "01/07/2024, ore 14:00"}, // summer time
        {"ValutazioneCompilata 29/2/2023-0:0", ""},                      // no such day
        {"ValutazioneCompilata 5/3/2024-24:0", ""},
        {"ValutazioneCompilata 5/3/2024", ""},
        {"Valutazione del 5 marzo", ""},
        {"", ""},
    };
    // Rome is one hour ahead of UTC in winter and two in summer, so 12:00 becomes 14:00 in July.
    // The zone has to be in force for the whole loop.
    const FusoOrario roma("Europe/Rome");
    for (const auto& c : casi)
        EXPECT_EQ(DataValutazione(QString::fromUtf8(c.nome)).toStdString(), c.data) << c.nome;
}

} // namespace
