// The report of a stored assessment, written to a file: record, agent list, failures.

#include "AlTermine.h"
#include "FusoOrario.h"
#include "GeneraReport.h"
#include "ReportTestSupport.h"
#include "TestoRtf.h"

#include "Agenti.h"
#include "AgentiTesti.h"
#include "ElencoAgentiReport.h"
#include "ElencoDegliAgenti.h"
#include "ElencoVigente.h"
#include "Misure.h"
#include "OpenAndExec.h"
#include "Orologio.h"
#include "SalvaValutazione.h"
#include "StoreTestSupport.h"
#include "ValutazioneReport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::ArchivioReport;
using orvane::test::readFile;

namespace {

// Saves assessments in a database file, has GeneraReport fill a template and checks the bytes
// written, the result code and the messages meant for the user. A small template like this one
// lets the whole output be compared; the program's own is used where the complete report matters.
// Each name between > and < is replaced, while the square brackets stay and show where a value
// begins and ends. RigheAgenti takes the agent list apart again. Failures must return their own
// EsitoReport value and leave nothing beside the database, which Altri verifies.
const QByteArray Piccolo =
    "{\\rtf1\\ansi [>ambulatorio<][>note<][>ElencoAgenti<][>R_mansione<][>R_Classifica<]}";

// The agent list of a report as rows: a source's bold label as "[label]", then one row per
// agent with the text of each cell (the heading rows left out).
QList<QStringList> RigheAgenti(const QByteArray& rtf)
{
    QList<QStringList> righe;
    // One expression with two alternatives keeps labels and rows in document order: a source's
    // label fills group 1, a table row fills group 2. The dot has to match line ends because a row
    // spans several lines, and the lazy quantifiers stop at the first end found, so two rows are
    // never taken as one.
    static const QRegularExpression parte(
        QStringLiteral(R"(\\pard\\keepn\\sb160\\sa60 \{\\b (.*?)\}\\par|\\trowd(.*?)\\row\n)"),
        QRegularExpression::DotMatchesEverythingOption);
    // Takes the cell as raw RTF, so the expected texts in the tests carry escapes such as \'92.
    static const QRegularExpression cella(QStringLiteral(R"(\\fs18 (.*?)\\cell\n)"));
    auto it = parte.globalMatch(QString::fromLatin1(rtf));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is empty whenever the second alternative matched, which is how labels and rows
        // are told apart.
        if (!m.captured(1).isEmpty()) {
            righe << QStringList{QLatin1Char('[') + m.captured(1) + QLatin1Char(']')};
            continue;
        }
        // \trhdr marks the heading row that repeats on each page; it holds no agent.
        if (m.captured(2).contains(QLatin1String("\\trhdr")))
            continue;
        QStringList celle;
        auto c = cella.globalMatch(m.captured(2));
        while (c.hasNext())
            celle << c.next().captured(1);
        righe << celle;
    }
    return righe;
}

class Genera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        raccolta = archivio.raccolta(QStringLiteral("Prove"));
    }

    // The report of `id` filled into `modello`; empty when none was written.
    QByteArray Report(int id, const QByteArray& modello = Piccolo)
    {
        // One fixed name, so a second call in the same test replaces the file of the first.
        const QString file = archivio.percorso(QStringLiteral("report.rtf"));
        if (GeneraReport(archivio.segnalatore(), archivio.db(), id, file, modello) != EsitoReport::Scritto)
            return {};
        return readFile(file);
    }

    // Files in the program folder besides the database.
    QStringList Altri() const
    {
        // Hidden files are included, so a temporary file left behind by a failed write would show
        // up. Folders are not listed, which lets a test create one and still expect an empty
        // result.
        QStringList f = QDir(archivio.cartella()).entryList(QDir::Files | QDir::Hidden);
        f.removeAll(QStringLiteral("orvanedb.db"));
        return f;
    }

    ArchivioReport archivio;
    int raccolta = 0;
};

TEST_F(Genera, ListsTheAgentsOfEachSourceInATableWithGroupMarksAndVaccine)
{
    using namespace TipoAgente;
    // The names carry braces, a backslash and an accented letter, all of which need escaping in
    // RTF. Beta gets neither group nor marks: its row must show group 2 and the note for an agent
    // added by the user.
    const int alfa = archivio.agente(QStringLiteral("Alfa"), Batteri, 3, QStringLiteral("(**),V,D"));
    const int beta = archivio.agente(QStringLiteral("Beta {ceppo}"), Batteri);
    const int virus = archivio.agente(QStringLiteral("Virus C:\\prova"), Virus, 3, QStringLiteral("(**),D"));
    const int fungo = archivio.agente(QStringLiteral("Fungo è"), Funghi, 2, QStringLiteral("A"));

    AssessmentData d;
    d.FDR_Check[0] = 1; // source 4 (FdrCode 105) stays inactive, but has an agent
    d.Ambulatorio = "Studio";
    // Each link entry is a source code, an agent type and the ids of the agents ticked there.
    const int id = archivio.valutazione(
        d, raccolta, {{101, Batteri, {alfa, beta}}, {101, Virus, {virus}}, {105, Funghi, {fungo}}});
    // Links of another assessment at the same source are not this report's.
    archivio.valutazione(d, raccolta, {{101, Batteri, {fungo}}});

    const QList<QStringList> righe = RigheAgenti(Report(id));
    // The marks are explained in the order D, V, (**), whatever order they were stored in: Alfa
    // has "(**),V,D". V also turns the last cell into yes. Within a source the bacteria come
    // before the viruses.
    const QList<QStringList> attese = {
        {QStringLiteral("[Pazienti \\endash  Sangue]")},
        {QStringLiteral("Alfa"), QStringLiteral("Batteri"), QStringLiteral("3"),
         QStringLiteral(
             "D \\'96 elenco dei lavoratori esposti da conservare per almeno 10 anni dalla cessazione "
             "dell\\'92ultima esposizione\\line V \\'96 vaccino efficace disponibile\\line (**) \\'96 "
             "rischio di infezione limitato: normalmente non veicolato dall\\'92aria"),
         QStringLiteral("S\\'cc")},
        {QStringLiteral("Beta \\{ceppo\\}"), QStringLiteral("Batteri"), QStringLiteral("2"),
         QStringLiteral("agente aggiunto dall\\'92utente, non compreso nell\\'92elenco ufficiale"),
         QStringLiteral("NO")},
        {QStringLiteral("Virus C:\\\\prova"), QStringLiteral("Virus"), QStringLiteral("3"),
         QStringLiteral(
             "D \\'96 elenco dei lavoratori esposti da conservare per almeno 10 anni dalla cessazione "
             "dell\\'92ultima esposizione\\line (**) \\'96 rischio di infezione limitato: normalmente "
             "non veicolato dall\\'92aria"),
         QStringLiteral("NO")},
        {QStringLiteral("[Pazienti \\endash  Altri liquidi corporei]")},
        {QStringLiteral("Fungo \\'e8"), QStringLiteral("Funghi"), QStringLiteral("2"),
         QStringLiteral("A \\'96 possibili effetti allergici"), QStringLiteral("NO")},
    };
    EXPECT_EQ(righe, attese);
    // A good report must not raise any message either.
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

// The agents read in one operation are those the count and name operations give source by
// source and type by type, whatever the links hold; a link of a type the program does not know
// still names its agent, last in its source.
TEST_F(Genera, TheLinksReadAtOnceGiveTheAgentsOfTheCountsAndNames)
{
    using namespace TipoAgente;
    const int a = archivio.agente(QStringLiteral("Alfa"), Batteri);
    const int b = archivio.agente(QStringLiteral("Beta"), Batteri);
    const int v = archivio.agente(QStringLiteral("Virus {x}"), Virus);
    const int p = archivio.agente(QStringLiteral("Parassita"), Parassiti);
    const int f = archivio.agente(QStringLiteral("Fungo"), Funghi);
    AssessmentData d;
    // Index 8 is source 109. Sources 101 and 104 get agents too but stay unticked, and must be
    // listed all the same.
    d.FDR_Check[8] = 1;
    // Ticked in an order other than the ids', at active and inactive sources.
    const int id = archivio.valutazione(d, raccolta,
                                        {{101, Batteri, {b, a}},
                                         {101, Funghi, {f}},
                                         {104, Virus, {v}},
                                         {104, Batteri, {a}},
                                         {109, Parassiti, {p, f, a}}});
    // What a damaged or older file may hold: a link of no known type, one of a source that
    // does not exist, one whose agent is gone from the catalogue.
    const QByteArray sql = "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                           QByteArray::number(id) + "," + QByteArray::number(v) + ",106,7);" +
                           "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                           QByteArray::number(id) + "," + QByteArray::number(v) + ",110,2);" +
                           "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                           QByteArray::number(id) + ",99999,107,1);";
    ASSERT_EQ(OpenAndExec(archivio.segnalatore(), archivio.db(), sql), 0);

    // The expected list is built the slow way, one query per source and one per type, and then
    // compared with the list read at once.
    QStringList attesi;
    for (int fdr = 101; fdr <= 109; ++fdr) {
        // Sources without agents get no label. For source 107, whose only agent is gone, the
        // answer of this count decides what is expected.
        if (ContaABPerFDR(archivio.segnalatore(), archivio.db(), id, fdr) <= 0)
            continue;
        // Source codes run from 101 to 109, so subtracting 101 gives the position of the label:
        // 106 is at 5.
        attesi << QLatin1Char('[') + QString::fromLatin1(EtichetteReportFonti[std::size_t(fdr - 101)]) +
                      QLatin1Char(']');
        for (int tipo = 1; tipo <= 4; ++tipo) {
            QString testo;
            if (TrovaABPerFDRETipo(archivio.segnalatore(), archivio.db(), id, fdr, tipo, testo) > 0) {
                // The text found is a heading, a colon, then the names joined by " - ". section
                // drops everything up to the first colon only, so a colon within a name survives:
                // "X: A - B" gives A and B.
                for (const QString& nome :
                     testo.section(QLatin1Char(':'), 1).split(QStringLiteral(" - "), Qt::SkipEmptyParts))
                    attesi << QString::fromLatin1(TestoRtf(nome.trimmed()));
            }
        }
        // The loop above asks for types 1 to 4 and cannot see the link of type 7, so its agent is
        // added by hand, after those of the known types.
        if (fdr == 106)
            attesi << QString::fromLatin1(TestoRtf(QStringLiteral("Virus {x}")));
    }
    const ValutazioneReport letta = LeggiValutazioneReport(archivio.segnalatore(), archivio.db(), id);
    ASSERT_EQ(letta.esito, 0);
    // Only the first cell of each row is kept, that is the label or the agent's name.
    QStringList nomi;
    for (const QStringList& r : RigheAgenti(ElencoAgentiReport(letta.agenti)))
        nomi << r.first();
    EXPECT_EQ(nomi, attesi);
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

TEST_F(Genera, TheTitlePageNamesTheAssessmentItsCollectionAndDate)
{
    int id = 0;
    {
        // The clock stands still only within this block. Its time is both in the generated name,
        // as 5/3/2024-9:7 without leading zeros, and in the date, as 05/03/2024, ore 09:07.
        const OrologioSeam::Fermo orologio(QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC), 1);
        id = archivio.valutazione(AssessmentData{}, raccolta);
    }
    // A collection without a typed name is known by its generated one.
    ASSERT_EQ(OpenAndExec(archivio.segnalatore(), archivio.db(),
                          "INSERT INTO LIBRETTO (Nome, DataCompilazione, Note) "
                          "VALUES ('RaccoltaCompilata 2/1/2025-8:0', '1', '')"),
              0);
    const int senzaNome = archivio.valutazione(AssessmentData{}, raccolta);
    // The assessment was saved in Prove; rewriting its link moves it to the collection just
    // inserted, which has the highest id.
    ASSERT_EQ(OpenAndExec(archivio.segnalatore(), archivio.db(),
                          "UPDATE LINK_QUESTIONARIO_LIBRETTO SET idLibretto=(SELECT max(_id) FROM LIBRETTO) "
                          "WHERE idQuestionario=" +
                              QByteArray::number(senzaNome)),
              0);

    const QByteArray modello = "{\\rtf1 [>NomeValutazione<][>Raccolta<][>DataValutazione<]}";
    // With the time zone fixed, the expected hour 09:07 does not depend on the machine running the
    // test.
    const test::FusoOrario utc("UTC");
    EXPECT_EQ(Report(id, modello).toStdString(),
              "{\\rtf1 [ValutazioneCompilata 5/3/2024-9:7][Prove][05/03/2024, ore 09:07]}");
    // Only the collection is looked for: this assessment was saved at the real time, so its name
    // and date change at each run.
    EXPECT_TRUE(Report(senzaNome, modello).contains("[RaccoltaCompilata 2/1/2025-8:0]"));
}

// Each version has its report: the revision, its date and reason, the next review three years
// on; an earlier version says it is no longer in force and still names its collection.
TEST_F(Genera, EveryVersionHasItsReportWithItsRevision)
{
    const test::FusoOrario utc("UTC");
    int prima = 0, seconda = 0;
    {
        OrologioSeam::fissa(QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC), 1);
        // Frees the clock at the end of the block, even when a failed ASSERT leaves the test
        // early; otherwise the tests that follow would run with a clock standing still.
        const test::AlTermine orologio(&OrologioSeam::libera);
        prima = archivio.valutazione(AssessmentData{}, raccolta);
        // The clock moves on before the second save, so that each version has its own date and its
        // own review three years later.
        OrologioSeam::fissa(QDateTime(QDate(2025, 6, 1), QTime(10, 0), Qt::UTC), 2);
        // Saving on top of prima makes a new version, whose id comes back in seconda. The row of
        // prima stays, as its own report below proves.
        ASSERT_EQ(SalvaValutazione(archivio.segnalatore(), archivio.db(), AssessmentData{}, prima, raccolta,
                                   &seconda, nullptr, QStringLiteral("Nuovo {reparto}")),
                  0);
    }
    const QByteArray modello = "{\\rtf1 [>Raccolta<][>Revisione<][>ProssimaRevisione<]}";
    // The second version is number 1, since numbering starts from 0. The reason typed by the user
    // is escaped like any other text.
    EXPECT_EQ(Report(seconda, modello).toStdString(),
              "{\\rtf1 [Prove][n. 1 del 01/06/2025 (Nuovo \\{reparto\\})][entro il 01/06/2028 (art. 271, "
              "comma 3, del "
              "D.Lgs. 81/2008) e comunque in occasione di modifiche dell\\'92attivit\\'e0 significative per "
              "il rischio]}");
    // The replaced version keeps its own number, date and review date, 2024 plus three years, and
    // adds in bold which revision took its place.
    EXPECT_EQ(
        Report(prima, modello).toStdString(),
        "{\\rtf1 [Prove][n. 0 del 05/03/2024 (Prima emissione)\\line \\b Versione non pi\\'f9 in vigore: "
        "sostituita dalla revisione n. 1.\\b0 ][entro il 05/03/2027 (art. 271, comma 3, del D.Lgs. 81/2008) "
        "e "
        "comunque in occasione di modifiche dell\\'92attivit\\'e0 significative per il rischio]}");
}

TEST_F(Genera, ATableThatCannotBeReadIsReportedAndGivesNoReport)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    ASSERT_EQ(OpenAndExec(archivio.segnalatore(), archivio.db(), "DROP TABLE LINK_AB_CHECHED"), 0);
    // The result is the same as for an id without a row; what tells the two apart is the message,
    // which here must exist and name the table.
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("r.rtf")), Piccolo),
              EsitoReport::ValutazioneAssente);
    // Half the data would look like a report without agents: the failure is said instead.
    ASSERT_FALSE(archivio.segnalazioni().isEmpty());
    EXPECT_TRUE(archivio.segnalazioni().first().testo.contains(QStringLiteral("LINK_AB_CHECHED")))
        << archivio.segnalazioni().first().testo.toStdString();
    EXPECT_TRUE(Altri().isEmpty());
}

TEST_F(Genera, WithoutAgentsTheListSaysSo)
{
    AssessmentData d;
    // The source is ticked but has no agents: the list is then a single sentence, without the
    // source's label.
    d.FDR_Check[2] = 1;
    d.Note = "Nessun agente";
    d.MaxRisk = 1.29;
    d.RiskRange = RiskClass::Basso;
    const int id = archivio.valutazione(d, raccolta);
    // The clinic was never set, so its brackets stay empty. The risk 1.29 is printed with a
    // decimal comma.
    EXPECT_EQ(
        Report(id).toStdString(),
        "{\\rtf1\\ansi [][Nessun agente][\\pard\\sa120\\qj Nessun agente biologico \\'e8 stato associato "
        "alle fonti di rischio della mansione.\\par\n][1,29][Basso]}");
}

TEST_F(Genera, FillsEveryPlaceholderOfTheProgramsTemplate)
{
    const int alfa = archivio.agente(QStringLiteral("Alfa"), TipoAgente::Batteri);
    const int id =
        archivio.valutazione(test::ValutazioneTipica(), raccolta, {{102, TipoAgente::Batteri, {alfa}}});
    const QString file = archivio.percorso(QStringLiteral("_emplate_1.rtf"));
    // No template is passed, so the program's own is used.
    ASSERT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id, file), EsitoReport::Scritto);
    const QByteArray report = readFile(file);

    // A placeholder that nobody filled would still stand between > and <. Searching for the
    // pattern also catches names added to the template later, with no list to keep up to date
    // here.
    static const QRegularExpression segnaposto(QStringLiteral(">[A-Za-z0-9_]+<"));
    EXPECT_FALSE(QString::fromLatin1(report).contains(segnaposto));
    EXPECT_TRUE(report.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(report.contains("Infermiere professionale"));
    EXPECT_TRUE(report.contains("Citt\\'e0 di Castello"));
    // Source 102 was never ticked; having an agent is enough for its label to appear.
    EXPECT_TRUE(report.contains("{\\b Strumenti \\endash  Sangue}\\par"));
    EXPECT_TRUE(report.contains("\\fs18 Alfa\\cell"));
    EXPECT_TRUE(report.contains("4,50"));
    EXPECT_TRUE(report.contains("Medio"));
    // Nothing but the report may remain, so no temporary file is left after a success either.
    EXPECT_EQ(Altri(), QStringList{QStringLiteral("_emplate_1.rtf")});
}

TEST_F(Genera, ReplacesAnExistingFile)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    const QString file = archivio.percorso(QStringLiteral("report.rtf"));
    // Longer than the new report on purpose: if the old file were written over without being cut,
    // the x's would still be at the end and the last check would fail.
    ASSERT_TRUE(test::writeFile(file, QByteArray(100000, 'x')));
    ASSERT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id, file, Piccolo), EsitoReport::Scritto);
    EXPECT_TRUE(readFile(file).endsWith("][0,00][Accettabile]}"));
}

TEST_F(Genera, NoReportForAnIdWithoutRow)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta); // a blank row does give one
    EXPECT_FALSE(Report(id).isEmpty());
    // The first report is removed so that the check on the folder speaks only of the call that
    // fails.
    QFile::remove(archivio.percorso(QStringLiteral("report.rtf")));

    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id + 1,
                           archivio.percorso(QStringLiteral("report.rtf")), Piccolo),
              EsitoReport::ValutazioneAssente);
    EXPECT_TRUE(Altri().isEmpty());
    // A missing row is told through the result alone, without a message, unlike a table that
    // cannot be read.
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

TEST_F(Genera, NoReportFromADatabaseThatCannotBeRead)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    // Accepts any result but a written report, since only the absence of the file matters here.
    EXPECT_NE(GeneraReport(archivio.segnalatore(), archivio.percorso(QStringLiteral("altro.db")), id,
                           archivio.percorso(QStringLiteral("report.rtf")), Piccolo),
              EsitoReport::Scritto);
    // This also means that altro.db must not have been created by trying to open it.
    EXPECT_TRUE(Altri().isEmpty());
}

TEST_F(Genera, TheMeasuresOfTheAssessmentOnlyFollowTheResult)
{
    const QByteArray modello = "{\\rtf1\\ansi [>R_Classifica<][>ElencoMisure<]}";
    const int id = archivio.valutazione(test::ValutazioneTipica(), raccolta);
    // A second assessment with the same data, so that only the link to its id can keep its measure
    // out of the first one's report.
    const int altra = archivio.valutazione(test::ValutazioneTipica(), raccolta);
    // Without the table (a file as shipped) the programme is simply empty.
    EXPECT_TRUE(Report(id, modello).contains("non \\'e8 stata programmata alcuna misura"));
    // The table of measures is not there yet, and this first save has to succeed all the same. The
    // second field is the id of the assessment.
    ASSERT_EQ(CreaMisura(archivio.segnalatore(), archivio.db(),
                         {0, altra, 1, "Di un'altra valutazione", 0, 0, "", ""}),
              0);
    ASSERT_EQ(CreaMisura(archivio.segnalatore(), archivio.db(),
                         {0, id, 1, "Aghi {retrattili}", TipoMisura::Tecnica, StatoMisura::Attuata, "", ""}),
              0);
    const QByteArray report = Report(id, modello);
    EXPECT_TRUE(report.startsWith("{\\rtf1\\ansi [Medio][")) << report.left(60).toStdString();
    EXPECT_TRUE(report.contains("Aghi \\{retrattili\\}"));
    EXPECT_FALSE(report.contains("altra valutazione"));
    // The section ends with a closed paragraph, so whatever the template puts after it starts on a
    // new line.
    EXPECT_TRUE(report.endsWith("\\par\n]}"));
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

TEST_F(Genera, MeasuresThatCannotBeReadGiveNoReportRatherThanNoneShown)
{
    const int id = archivio.valutazione(test::ValutazioneTipica(), raccolta);
    // A table with the right name but without the needed columns makes the reading fail. A table
    // that is absent counts instead as no measures, as the test above shows.
    test::DbDiretto(archivio.db()).esegui("CREATE TABLE MISURE (_id INTEGER PRIMARY KEY)");
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("report.rtf")), Piccolo),
              EsitoReport::ValutazioneAssente);
    EXPECT_TRUE(Altri().isEmpty());
    ASSERT_EQ(archivio.segnalazioni().size(), 1);
    // The title names the operation that failed, and it is the only message: the failure is not
    // reported a second time further up.
    EXPECT_EQ(archivio.segnalazioni()[0].titolo, QStringLiteral("ElencaMisure"));
}

TEST_F(Genera, AMissingTemplateIsReportedAndWritesNothing)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    // An empty template stands for one that could not be loaded.
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("r.rtf")), QByteArray()),
              EsitoReport::ModelloMancante);
    ASSERT_EQ(archivio.segnalazioni().size(), 1);
    const Segnalazione& s = archivio.segnalazioni().first();
    EXPECT_EQ(s.titolo, QStringLiteral("TEMPLATE.RTF"));
    EXPECT_EQ(s.testo, QStringLiteral("Impossibile caricare la risorsa "));
    // Only a warning: the assessment itself is intact and just the report is missing.
    EXPECT_EQ(s.gravita, Gravita::Avviso);
    EXPECT_TRUE(Altri().isEmpty());
}

TEST_F(Genera, AFileThatCannotBeCreatedIsNoReport)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    // The missing folder is not created: the write fails and the result says so.
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("manca/report.rtf")), Piccolo),
              EsitoReport::FileNonScritto);
    // A folder where the file should be: it cannot be replaced.
    ASSERT_TRUE(QDir(archivio.cartella()).mkdir(QStringLiteral("cartella.rtf")));
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("cartella.rtf")), Piccolo),
              EsitoReport::FileNonScritto);
    EXPECT_TRUE(Altri().isEmpty());
    // A failed write is told by the result alone, which leaves the wording to the caller.
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

// Agents of the 2008 list that the list in force no longer holds are marked wherever the report
// lists them, and the list closes by naming the list in force and, when needed, the mark.
TEST_F(Genera, TheListOfAgentsMarksThoseOfThe2008ListAndNamesTheListInForce)
{
    using namespace TipoAgente;
    // Has to come before the search by name below, which looks for an agent of the list in force.
    ASSERT_EQ(AggiungiElencoVigente(archivio.segnalatore(), archivio.db()), 0);
    // These are row ids in the catalogue of the test database; the checks on the names below would
    // fail if they pointed to other agents.
    constexpr int Coronaviridae = 281;
    constexpr int CandidaAlbicans = 3; // the same in both lists
    const int propria = archivio.agente(QStringLiteral("Agente proprio"), Batteri);
    test::DbDiretto d(archivio.db());
    // Looked up by the start of its name, since its id is given only when the list in force is
    // added.
    const int sars2 =
        int(d.intero("SELECT _id FROM AGENTIBIOLOGICI WHERE Nome LIKE 'Sindrome respiratoria acuta grave%'"));
    // Holds one agent of each kind: one found only in the 2008 list, one of the user's own, one
    // present in both lists. Only the first may carry the mark.
    const int vecchia = archivio.valutazione(
        AssessmentData{}, raccolta,
        {{107, Virus, {Coronaviridae}}, {101, Batteri, {propria}}, {101, Funghi, {CandidaAlbicans}}});
    const int aggiornata = archivio.valutazione(AssessmentData{}, raccolta, {{107, Virus, {sars2}}});

    // Each name as its cell of the agents' table writes it, with what follows it: the mark, or
    // the end of the cell.
    const auto riga = [](const QString& testo) { return " " + TestoRtf(testo) + "\\cell"; };
    const QByteArray vigente =
        TestoRtf(QStringLiteral("Elenco di riferimento: Allegato XLVI del D.Lgs. 81/2008 "
                                "nel testo vigente, sostituito dal D.I. 27 dicembre 2021."));
    const QByteArray spiegazione =
        TestoRtf(QStringLiteral("Gli agenti contrassegnati \u00AB(elenco 2008)\u00BB"));
    // One assessment with the texts its list must contain and those it must not.
    struct Caso
    {
        int id;
        QList<QByteArray> presenti;
        QList<QByteArray> assenti;
    };
    // The updated assessment has no agent to mark, so "elenco 2008" may appear nowhere in its
    // list, neither as a mark nor in the explanation. The line naming the list in force is
    // required in both cases.
    for (const Caso& c :
         {Caso{vecchia,
               {riga(QStringLiteral("Coronaviridae (elenco 2008)")), riga(QStringLiteral("Agente proprio")),
                riga(QStringLiteral("Candida albicans")), vigente, spiegazione},
               {}},
          Caso{aggiornata,
               {riga(QStringLiteral("Sindrome respiratoria acuta grave da coronavirus 2 (SARS-CoV-2)")),
                vigente},
               {"elenco 2008", spiegazione}}}) {
        SCOPED_TRACE(c.id);
        // Reads the data and builds the list directly, without template or file, so a failure here
        // concerns the list alone.
        const ValutazioneReport letta = LeggiValutazioneReport(archivio.segnalatore(), archivio.db(), c.id);
        ASSERT_EQ(letta.esito, 0);
        const QByteArray testo = ElencoAgentiReport(letta.agenti);
        for (const QByteArray& atteso : c.presenti)
            EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
        for (const QByteArray& escluso : c.assenti)
            EXPECT_FALSE(testo.contains(escluso)) << escluso.toStdString();
    }

    // The introduction of the whole report cites the list in force.
    const QByteArray completo = Report(aggiornata, CaricaModelloReport());
    EXPECT_TRUE(completo.contains("sostituito dal D.I. 27 dicembre 2021 (G.U. n. 43 del 21 febbraio 2022)"));
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

} // namespace
