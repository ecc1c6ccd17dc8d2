// A collection's report as one document: the summary rows worked out by hand, and the parts.

#include "ReportRaccolta.h"
#include "AlTermine.h"
#include "DatiRaccolta.h"
#include "FusoOrario.h"
#include "GeneraReport.h"
#include "ReportTestSupport.h"
#include "Rtf.h"

#include "AgentiTesti.h"
#include "Orologio.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Takes a complete document, header included, so calling it on each part also proves that the part
// can be read by itself. Text that cannot be read fails the test without stopping it.
QString Testo(const QByteArray& rtf)
{
    QTextDocument documento;
    EXPECT_TRUE(rtf::LeggiRtf(rtf, &documento));
    return documento.toPlainText();
}

// Gives each test a fresh archive with one collection and four agents, under a fixed clock and
// time zone. The tests add their own assessments, so nothing stored by one is seen by another.
class Raccolta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps GoogleTest from running the test body, so no test works on an
        // archive without a database. TearDown runs all the same.
        ASSERT_TRUE(archivio.valido());
        // Must come before anything is saved, because the row's date follows from the time of
        // saving. This instant is the "05/03/2024, ore 09:07" expected below.
        OrologioSeam::fissa(QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC), 1);
        raccolta = archivio.raccolta(QStringLiteral("Studio Nord"));
        using namespace TipoAgente;
        // The marks are chosen to separate the lists: hbv has both D and V, hiv has D without V,
        // tbc has V without D, and asp is group 2 with neither.
        hbv = archivio.agente(QStringLiteral("Virus dell'epatite B"), Virus, 3, QStringLiteral("(**),V,D"));
        hiv = archivio.agente(QStringLiteral("Virus della immunodeficienza umana"), Virus, 3,
                              QStringLiteral("(**),D"));
        tbc = archivio.agente(QStringLiteral("Mycobacterium tuberculosis"), Batteri, 3, QStringLiteral("V"));
        asp = archivio.agente(QStringLiteral("Aspergillus fumigatus"), Funghi, 2, QStringLiteral("A"));
    }
    // Ends the fixed time, which would otherwise carry over into tests run later in the same
    // process.
    void TearDown() override { OrologioSeam::libera(); }

    test::ArchivioReport archivio;
    // Keeps the expected hour independent of the machine's zone. In Rome the same instant would be
    // shown as 10:07.
    const test::FusoOrario utc{"UTC"};
    int raccolta = 0;
    int hbv = 0, hiv = 0, tbc = 0, asp = 0;
};

// F1 to F6 0.5, 1, 0.5, 0.5, 0.5, 0.5: the sum 3.5, F = (3.5 + 1) / 7 = 9/14. "Pazienti – Sangue"
// D 3, C 2: P = 18/14 = 1.29 (band 1 to 2), class Medio; "Pazienti – Tosse" D 3, C 3: P = 27/14
// = 1.93, R = 81/14 = 5.79, class Medio. The stored result is 5.79, Medio; the highest class
// among the sources is Medio too.
AssessmentData Medico()
{
    AssessmentData d;
    d.Mansione = "Medico";
    d.Ambulatorio = "Ambulatorio A";
    const double f[] = {0.5, 1.0, 0.5, 0.5, 0.5, 0.5};
    for (int i = 0; i < 6; ++i)
        d.F_Value[i] = f[i];
    // Positions 0 and 6 are the sources that the agent links call 101 and 107.
    d.FDR_Check[0] = d.FDR_Check[6] = 1;
    // Selections count from 0 and levels from 1, so 2 stands for D 3.
    d.FDR_D_Sel[0] = d.FDR_D_Sel[6] = 2;
    d.FDR_C_Sel[0] = 1;
    d.FDR_C_Sel[6] = 2;
    // The record carries the rounded 5.79 and not 81/14. The row is later compared with exactly
    // this value, which shows that it takes the stored result and does not work it out again.
    d.MaxRisk = 5.79;
    d.RiskRange = RiskClass::Medio;
    return d;
}

TEST_F(Raccolta, TheSummaryRowOfAnAssessmentWorkedOutByHand)
{
    const DatiValutazione esposti{2, QStringLiteral("Visite")};
    // Source 107 receives agents under two types, so the row has to gather them across types as
    // well as across sources.
    const int id = archivio.valutazione(Medico(), raccolta,
                                        {{101, TipoAgente::Virus, {hbv, hiv}},
                                         {107, TipoAgente::Batteri, {tbc}},
                                         {107, TipoAgente::Funghi, {asp}}},
                                        &esposti);
    // The record is read back from the database rather than passed on from memory, so saving,
    // loading and summarising are tested as one path.
    const RigaRiepilogo r =
        CalcolaRigaRiepilogo(LeggiValutazioneReport(archivio.segnalatore(), archivio.db(), id));
    EXPECT_EQ(r.mansione, QStringLiteral("Medico"));
    EXPECT_EQ(r.ambulatorio, QStringLiteral("Ambulatorio A"));
    EXPECT_EQ(r.lavoratori, 2);
    EXPECT_DOUBLE_EQ(r.R, 5.79);
    EXPECT_EQ(r.classe, RiskClass::Medio);
    EXPECT_EQ(r.classePiuAlta, RiskClass::Medio);
    // The names follow the order of the links. Aspergillus is linked too, but its group 2 keeps it
    // out.
    EXPECT_EQ(r.gruppi3e4, (QStringList{QStringLiteral("Virus dell'epatite B"),
                                        QStringLiteral("Virus della immunodeficienza umana"),
                                        QStringLiteral("Mycobacterium tuberculosis")}));
    EXPECT_EQ(r.vaccinazioni, (QStringList{QStringLiteral("Virus dell'epatite B"),
                                           QStringLiteral("Mycobacterium tuberculosis")}));
    EXPECT_EQ(r.data, QStringLiteral("05/03/2024, ore 09:07"));

    // No source applies: no class among them; no workers given.
    AssessmentData vuota;
    // No source is ticked and no exposure data is passed to the save.
    vuota.Mansione = "Addetto alle pulizie";
    const RigaRiepilogo n = CalcolaRigaRiepilogo(
        LeggiValutazioneReport(archivio.segnalatore(), archivio.db(), archivio.valutazione(vuota, raccolta)));
    // The class is -1 because 0 is already a real class, Accettabile, and would read as a result.
    EXPECT_EQ(n.classePiuAlta, -1);
    EXPECT_EQ(n.lavoratori, 0);
    EXPECT_TRUE(n.gruppi3e4.isEmpty());
}

TEST_F(Raccolta, OneDocumentCoverRolesAndOneSignaturePage)
{
    const DatiRaccolta studio{QStringLiteral("Studio Rossi"),  QStringLiteral("Via Roma 1"),
                              QStringLiteral("Dott. Rossi"),   QStringLiteral("Ing. Verdi"),
                              QStringLiteral("Dott.ssa Neri"), QStringLiteral("Sig. Gialli"),
                              QStringLiteral("2026-02-20")};
    ASSERT_EQ(SalvaDatiRaccolta(archivio.segnalatore(), archivio.db(), raccolta, studio), 0);
    // The first role has an agent and the second has none, so the report is built from both kinds.
    const int a = archivio.valutazione(Medico(), raccolta, {{101, TipoAgente::Virus, {hbv}}});
    AssessmentData infermiere = Medico();
    infermiere.Mansione = "Infermiere";
    const int b = archivio.valutazione(infermiere, raccolta);

    // The unknown id stands between the two good ones, which shows that a gap does not end the run
    // and that b still follows a.
    const ReportRaccolta r =
        GeneraReportRaccolta(archivio.segnalatore(), archivio.db(), {a, b + 100, b}, CaricaModelloReport());
    EXPECT_EQ(r.valutazioni, 2); // the missing one left out
    // Cover, two roles and signatures make four. The check is fatal because the parts are reached
    // by index below.
    ASSERT_EQ(r.parti.size(), 4);

    const QString copertina = Testo(r.parti[0]);
    for (const char* atteso : {"Studio Rossi", "Via Roma 1", "Dott. Rossi", "Ing. Verdi", "Indice",
                               "Mansione: Medico \u2013 Ambulatorio A", "Mansione: Infermiere",
                               "Riepilogo delle mansioni valutate", "2. Premessa e metodo",
                               "3. Danno, probabilità e contaminazione presunta"})
        EXPECT_TRUE(copertina.contains(QString::fromUtf8(atteso))) << atteso;
    // Sections 2 and 3 hold for every role and stand once, in the cover part. Section 4 depends on
    // the role and must not slip in there.
    EXPECT_FALSE(copertina.contains(QStringLiteral("4. Fonti di rischio")));

    for (int i : {1, 2}) {
        const QString mansione = Testo(r.parti[i]);
        EXPECT_TRUE(mansione.contains(QStringLiteral("1. Dati identificativi")));
        EXPECT_TRUE(mansione.contains(QStringLiteral("8. Esito della valutazione")));
        EXPECT_TRUE(mansione.contains(QStringLiteral("9. Misure di prevenzione e protezione")));
        // The role parts keep the section numbers of a single report but leave out what the
        // collection's document gives once: the method and the signatures.
        EXPECT_FALSE(mansione.contains(QStringLiteral("2. Premessa e metodo"))) << i;
        EXPECT_FALSE(mansione.contains(QStringLiteral("10. Sottoscrizione"))) << i;
        // Its own section: page numbers restart, the header names the role.
        EXPECT_TRUE(r.parti[i].contains("\\sectd\\pgnrestart"));
    }
    // Searched in the RTF source, where \'96 is the en dash of code page 1252. The closing \par
    // shows that the header line ends right after the surgery's name.
    EXPECT_TRUE(
        r.parti[1].contains("Valutazione del rischio biologico \\'96 Medico \\'96 Ambulatorio A\\par"));

    const QString firme = Testo(r.parti[3]);
    // The signatures open their own part. The consultation date, stored as 2026-02-20, must appear
    // here in the Italian form.
    EXPECT_TRUE(firme.startsWith(QStringLiteral("10. Sottoscrizione del documento")));
    for (const char* atteso : {"Dott. Rossi", "Ing. Verdi", "Dott.ssa Neri", "Sig. Gialli", "20/02/2026"})
        EXPECT_TRUE(firme.contains(QString::fromUtf8(atteso))) << atteso;
    // Covers the whole run from SetUp on: even the unknown id was passed over without a report
    // from the store.
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

} // namespace
