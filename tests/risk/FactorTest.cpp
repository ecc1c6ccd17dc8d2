// Factor values from the answers of each factor page.
#include "AssessmentData.h"
#include "RiskComputation.h"
#include "ValutazioneDiProva.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace orvane {
namespace {

// A record with every answer away from the clear state, so that a stray write shows.
AssessmentData RecordPieno()
{
    // The f3 callback checks items 0, 3, 6 and 9 and gives them the choices 0, 1, 0 and 1, so both
    // answers occur among the checked items and also among the unchecked ones.
    return test::ValutazioneDiProva()
        .identita("Ambulatorio Sud", "Infermiere", "Note")
        .bande(1, 2, 1)
        .f3([](int j, int& spuntato, int& scelta) {
            spuntato = j % 3 == 0;
            scelta = j % 2;
        })
        .calcolati({0.25, 0.25, 0.25, 0.25, 0.25, 0.25}, 7.5, 3); // no factor can compute to 0.25
}

// Compares the whole record before and after the call, so a write to an answer, a text, another
// factor or the result fails the test even though no field is named here.
TEST(AggiornaFattore, ChangesOnlyItsOwnFactorValue)
{
    for (int factor = 1; factor <= NumeroFattori; ++factor) {
        SCOPED_TRACE(factor);
        AssessmentData d = RecordPieno();
        AssessmentData atteso = d;
        AggiornaFattore(d, factor);
        // Needed because the next line copies the new value into the expected record: a call that
        // wrote nothing would otherwise pass the comparison.
        EXPECT_NE(d.F_Value[factor - 1], 0.25);
        atteso.F_Value[factor - 1] = d.F_Value[factor - 1];
        EXPECT_TRUE(d == atteso);
    }
}

TEST(AggiornaFattore, FactorNumberOutsideOneToSixChangesNothing)
{
    // 0 and 7 lie just outside the range. With the factor - 1 indexing used here they would fall
    // on entries -1 and 6 of a six-entry array.
    for (int factor : {0, 7, -1, 100}) {
        AssessmentData d = RecordPieno();
        const AssessmentData prima = d;
        AggiornaFattore(d, factor);
        EXPECT_TRUE(d == prima) << factor;
    }
}

// F1, F2 and F6: band -> value; a band the page cannot produce keeps the old value.
TEST(AggiornaFattore, SingleChoiceBands)
{
    struct Caso
    {
        int band;
        double atteso;
    };
    // -1 and 3 are the nearest bands outside 0 to 2, and 1000 is far out. Their expected 0.25 is
    // the value preset below, which shows that nothing was written.
    const Caso casi[] = {{0, 0.0}, {1, 0.5}, {2, 1.0}, {-1, 0.25}, {3, 0.25}, {1000, 0.25}};
    for (int factor : {1, 2, 6}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(::testing::Message() << "F" << factor << " band " << c.band);
            AssessmentData d;
            // A new record already holds 0.0, so without this preset band 0 would pass even if the
            // call did nothing.
            d.F_Value[factor - 1] = 0.25;
            (factor == 1 ? d.F1_Sel : factor == 2 ? d.F2_Sel : d.F6_Sel) = c.band;
            AggiornaFattore(d, factor);
            EXPECT_EQ(d.F_Value[factor - 1], c.atteso);
        }
    }
}

// States of the checked items, in order from item 0; every other item is left unchecked
// holding the given state, which must never count.
template <int N>
double ValoreChecklist(int factor, int (&check)[N], int (&stato)[N], AssessmentData& d,
                       const std::vector<int>& statiSpuntati, int statoNonSpuntati)
{
    // check and stato must be arrays inside d itself, because AggiornaFattore reads the answers
    // from d. N is deduced from them, so one helper serves checklists of different lengths; states
    // beyond N would be ignored.
    for (int j = 0; j < N; ++j) {
        const bool spuntato = j < static_cast<int>(statiSpuntati.size());
        check[j] = spuntato ? 1 : 0;
        stato[j] = spuntato ? statiSpuntati[static_cast<std::size_t>(j)] : statoNonSpuntati;
    }
    d.F_Value[factor - 1] = 0.25;
    AggiornaFattore(d, factor);
    return d.F_Value[factor - 1];
}

struct CasoChecklist
{
    std::vector<int> stati;
    double atteso;
};

// Runs each case once for every state given to the unchecked items. The expected value is the same
// each time, so a result that depends on an unchecked item fails in at least one run.
void VerificaChecklist(int factor, const std::vector<CasoChecklist>& casi,
                       std::initializer_list<int> nonSpuntati)
{
    for (const CasoChecklist& c : casi) {
        for (int statoNonSpuntati : nonSpuntati) {
            SCOPED_TRACE(::testing::Message() << "F" << factor << ", " << c.stati.size()
                                              << " checked, unchecked state " << statoNonSpuntati);
            // A new record for each run, so no answers carry over from the previous case.
            AssessmentData d;
            double valore = 0.0;
            if (factor == 3) {
                valore = ValoreChecklist(3, d.F3_Check, d.F3_Sel, d, c.stati, statoNonSpuntati);
            } else if (factor == 4) {
                valore = ValoreChecklist(4, d.F4_Check, d.F4_Sel, d, c.stati, statoNonSpuntati);
            } else {
                // Any factor other than 3 or 4 ends up here, so callers must pass only 3, 4 or 5.
                valore = ValoreChecklist(5, d.F5_Check, d.F5_Sel, d, c.stati, statoNonSpuntati);
            }
            EXPECT_EQ(valore, c.atteso);
        }
    }
}

// In each group 0 is the favourable answer, which is also the clear state. ASSENTI is 2 and
// belongs to F4, ASSENTE is 1 and belongs to F5; they are not interchangeable.
constexpr int SI = 0, NO = 1;
constexpr int FORM = 0, NONFORM = 1, ASSENTI = 2;
constexpr int PRESENTI = 0, ASSENTE = 1;

TEST(AggiornaFattore, F3StructuralRequirements)
{
    // The score is the share of checked items answered SI. Only a full share gives 0.0, so nine
    // out of ten still gives 0.5; two out of three stays just above the 0.66 limit, and six out of
    // ten falls below it to 1.0.
    VerificaChecklist(3,
                      {
                          {{SI, SI, SI, SI, SI, SI, SI, SI, SI, SI}, 0.0},
                          {{SI, SI, SI, SI, SI, SI, SI, NO, NO, NO}, 0.5}, // 0.7
                          {{SI, SI, SI, SI, SI, SI, NO, NO, NO, NO}, 1.0}, // 0.6
                          {{SI, SI, NO}, 0.5},                             // 0.667 is above 0.66
                          {{SI, NO, NO}, 1.0},
                          {{SI, SI, SI, SI, SI, SI, SI, SI, SI, NO}, 0.5}, // 0.9: not all satisfied
                          {{NO}, 1.0},
                          {{SI}, 0.0},
                          {{7, 1}, 1.0}, // a state other than "SI" scores nothing
                      },
                      {SI, NO});
}

TEST(AggiornaFattore, F4OperatingProcedures)
{
    // FORM counts 1, NONFORM one half and ASSENTI nothing, averaged over the checked items: three
    // NONFORM and one FORM make 2.5 / 4 = 0.625. Unlike F3, a full score is not needed for 0.0,
    // since two FORM out of three are enough.
    VerificaChecklist(4,
                      {
                          {{FORM, ASSENTI, ASSENTI}, 0.5},             // 0.333 is above 0.33
                          {{NONFORM, ASSENTI, ASSENTI}, 1.0},          // 0.167
                          {{NONFORM, NONFORM, NONFORM, FORM}, 0.5},    // 0.625
                          {{FORM, FORM, NONFORM}, 0.0},                // 0.833
                          {{FORM, FORM, ASSENTI}, 0.0},                // 0.667 reaches 0.66
                          {{FORM, NONFORM, ASSENTI}, 0.5},             // 0.5
                          {{NONFORM, NONFORM, NONFORM}, 0.5},          // 0.5
                          {{ASSENTI, ASSENTI, ASSENTI, ASSENTI}, 1.0}, // 0.0
                          {{FORM, FORM, FORM, FORM, FORM, FORM, FORM}, 0.0},
                          {{FORM, ASSENTI, ASSENTI, ASSENTI}, 1.0}, // 0.25
                      },
                      {FORM, ASSENTI});
}

TEST(AggiornaFattore, F5ProtectiveEquipment)
{
    // The score is the share of checked items that are PRESENTI. One out of two is enough for 0.5,
    // two out of five is not, and 0.0 needs them all.
    VerificaChecklist(5,
                      {
                          {{PRESENTI, ASSENTE}, 0.5},
                          {{PRESENTI, PRESENTI}, 0.0},
                          {{ASSENTE, ASSENTE}, 1.0},
                          {{PRESENTI, PRESENTI, ASSENTE, ASSENTE, ASSENTE}, 1.0},   // 0.4
                          {{PRESENTI, PRESENTI, PRESENTI, ASSENTE, ASSENTE}, 0.5},  // 0.6
                          {{PRESENTI, PRESENTI, PRESENTI, PRESENTI, ASSENTE}, 0.5}, // 0.8
                      },
                      {PRESENTI, ASSENTE});
}

// With nothing checked no requirement is missing: 0.0, never the value an earlier
// assessment left in the record.
TEST(AggiornaFattore, ChecklistWithNothingCheckedIsZero)
{
    // The inner empty braces are a single case with no checked states, so all the items are
    // unchecked and there is no share to compute.
    VerificaChecklist(3, {{{}, 0.0}}, {SI, NO});
    VerificaChecklist(4, {{{}, 0.0}}, {FORM, ASSENTI});
    VerificaChecklist(5, {{{}, 0.0}}, {PRESENTI, ASSENTE});

    // One record goes through all three factors here, starting from 1.0, a value a real
    // computation can leave behind, instead of the helper's 0.25.
    AssessmentData d;
    d.F_Value[2] = d.F_Value[3] = d.F_Value[4] = 1.0; // carried over
    d.F4_Sel[0] = ASSENTI;                            // unchecked
    for (int factor : {3, 4, 5}) {
        AggiornaFattore(d, factor);
    }
    EXPECT_EQ(d.F_Value[2], 0.0);
    EXPECT_EQ(d.F_Value[3], 0.0);
    EXPECT_EQ(d.F_Value[4], 0.0);
    // The unchecked answer is ignored in the computation but must not be reset by it.
    EXPECT_EQ(d.F4_Sel[0], ASSENTI);
}

} // namespace
} // namespace orvane
